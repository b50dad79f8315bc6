#include "ui/main/main_window.h"

#include "engine/activation.h"
#include "engine/automatic_termination.h"
#include "engine/display_texts.h"
#include "engine/program_state.h"
#include "platform/clock.h"
#include "platform/notifications.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "ui/actions/warning_dialog.h"
#include "ui/actions/warning_notification.h"
#include "ui/common/controls.h"
#include "ui/common/help_file.h"
#include "ui/common/menus.h"
#include "ui/common/program_icon.h"
#include "ui/common/twips.h"
#include "ui/common/twips_layout.h"
#include "ui/common/window_helpers.h"
#include "ui/main/password_box.h"
#include "ui/main/side_windows.h"
#include "ui/main/tray_icon.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>

namespace haltbox {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// MainWindow's controls. frmInstructions and frmActivated share one place; the display shows one of them.
constexpr ControlRow kForm1Controls[] = {
    {.kind = K::Frame, .name = "frmAT", .place = {120, 0, 5055, 855}},
    {.kind = K::Picture, .name = "imgAT", .place = {120, 240, 480, 480}, .parent = "frmAT"},
    {.kind = K::Label,
     .name = "lblAT",
     .place = {720, 360, 4215, 255},
     .parent = "frmAT",
     .alignment = kCentre},

    {.kind = K::Frame, .name = "frmInstructions", .place = {120, 840, 5055, 3615}},
    {.kind = K::Picture,
     .name = "imgInstructions",
     .place = {120, 240, 480, 480},
     .parent = "frmInstructions"},
    {.kind = K::Label,
     .name = "Label1",
     .place = {720, 360, 4215, 255},
     .caption = QT_TRANSLATE_NOOP("haltbox::MainWindow", "Welcome to HaltBox."),
     .parent = "frmInstructions"},
    {.kind = K::Label,
     .name = "Label2",
     .place = {720, 960, 4215, 615},
     .caption = QT_TRANSLATE_NOOP(
         "haltbox::MainWindow",
         "Click the 'Settings...' button below to set options regarding Automatic Termination."),
     .parent = "frmInstructions"},
    {.kind = K::Label,
     .name = "Label3",
     .place = {720, 1800, 4215, 615},
     .caption = QT_TRANSLATE_NOOP(
         "haltbox::MainWindow",
         "Once options have been set, click the 'Activate'  button to activate Automatic Termination."),
     .parent = "frmInstructions"},
    {.kind = K::Label,
     .name = "Label4",
     .place = {720, 2640, 4215, 615},
     .caption =
         QT_TRANSLATE_NOOP("haltbox::MainWindow", "Click the 'Menu >' button to display the HaltBox menu."),
     .parent = "frmInstructions"},

    {.kind = K::Frame, .name = "frmActivated", .place = {120, 840, 5055, 3615}},
    {.kind = K::Label,
     .name = "lblWho",
     .place = {120, 240, 4815, 495},
     .parent = "frmActivated",
     .alignment = kCentre},
    {.kind = K::Label,
     .name = "lblDeac",
     .place = {120, 720, 4815, 495},
     .parent = "frmActivated",
     .alignment = kCentre},
    {.kind = K::Separator, .place = {120, 1300, 4815, 30}, .parent = "frmActivated"},
    {.kind = K::Label,
     .name = "lblPasswordText",
     .place = {120, 1460, 735, 255},
     .caption = QT_TRANSLATE_NOOP("haltbox::MainWindow", "&Password:"),
     .parent = "frmActivated",
     .alignment = Qt::AlignLeft | Qt::AlignVCenter,
     .buddy = "txtPassword"},
    {.kind = K::TextBox, .name = "txtPassword", .place = {960, 1440, 2895, 285}, .parent = "frmActivated"},
    {.kind = K::Button,
     .name = "btnForgot",
     .place = {3960, 1440, 975, 285},
     .caption = QT_TRANSLATE_NOOP("haltbox::MainWindow", "&Forgot?"),
     .parent = "frmActivated"},
    {.kind = K::Separator, .place = {120, 1920, 4815, 30}, .parent = "frmActivated"},
    {.kind = K::Label,
     .name = "lblTermination",
     .place = {120, 2160, 4815, 255},
     .parent = "frmActivated",
     .alignment = kCentre,
     .border = true},
    {.kind = K::Frame, .name = "frmCountdown", .place = {120, 2520, 4815, 975}, .parent = "frmActivated"},
    {.kind = K::Label,
     .name = "lblCountdown",
     .place = {120, 240, 4575, 615},
     .caption = "00:00:00",
     .parent = "frmCountdown",
     .alignment = kCentre},

    {.kind = K::Frame, .name = "frmButtons", .place = {120, 4440, 3255, 735}},
    {.kind = K::Button,
     .name = "btnActivate",
     .place = {120, 240, 1455, 375},
     .caption = QT_TRANSLATE_NOOP("haltbox::MainWindow", "&Activate"),
     .toolTip = QT_TRANSLATE_NOOP("haltbox::MainWindow", "Toggle activation of Automatic Termination"),
     .parent = "frmButtons"},
    {.kind = K::Button,
     .name = "btnSettings",
     .place = {1680, 240, 1455, 375},
     .caption = QT_TRANSLATE_NOOP("haltbox::MainWindow", "&Settings..."),
     .toolTip = QT_TRANSLATE_NOOP("haltbox::MainWindow", "Options regarding Automatic Termination"),
     .parent = "frmButtons"},
    {.kind = K::Frame, .name = "frmMenu", .place = {3480, 4440, 1695, 735}},
    {.kind = K::Button,
     .name = "btnMenu",
     .place = {120, 240, 1455, 375},
     .caption = QT_TRANSLATE_NOOP("haltbox::MainWindow", "&Menu >"),
     .toolTip = QT_TRANSLATE_NOOP("haltbox::MainWindow", "Click to display the menu"),
     .parent = "frmMenu"},

    {.kind = K::Label,
     .name = "lblCurrentTime",
     .place = {120, 5280, 3255, 255},
     .toolTip = QT_TRANSLATE_NOOP("haltbox::MainWindow", "Current Date and Time"),
     .alignment = kCentre,
     .border = true},
};

} // namespace

namespace {

// The main window as a screen reader sees it: a window (a plain widget would be a "filler").
QAccessibleInterface* mainWindowAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(MainWindow::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// The parent, once the main window's accessible interface is known: before the window is built, so
// that no interface of a plain widget is made for it on the way.
QWidget* withWindowRole(QWidget* parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(&mainWindowAccessible);
        return true;
    }();
    static_cast<void>(installed);
    return parent;
}

} // namespace

MainWindow::MainWindow(ProgramState& state, Services& services, AutomaticTermination& termination,
                       SideWindows& sideWindows, TrayIcon& tray, QWidget* parent)
    : QWidget(withWindowRole(parent), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state), m_services(services), m_termination(termination), m_side(sideWindows), m_tray(tray),
      m_programDirectory(QCoreApplication::applicationDirPath())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("HaltBox"));
    setWindowIcon(programIcon());
    applyFormFont(this);
    buildControls();
    buildMenus();
    connect(&m_termination, &AutomaticTermination::clockTicked, this, &MainWindow::clockTick);
    connect(&m_termination, &AutomaticTermination::activatedChanged, this, &MainWindow::changeActivated);
    connect(&m_termination, &AutomaticTermination::countdownChanged, m_lblCountdown, &QLabel::setText);
    connect(&m_termination, &AutomaticTermination::warningDue, this, &MainWindow::showWarning);
    connect(&m_termination, &AutomaticTermination::folderClearingStarted, this,
            &MainWindow::showFolderClearing);
    connect(&m_termination, &AutomaticTermination::diskEjectionStarted, this, &MainWindow::showDiskEjection);
    connect(&m_termination, &AutomaticTermination::exitRequested, this, [this] { unload(); });
    m_termination.startClock();

    // Load.
    m_tray.add(trayTip(false), m_smnuMenu);
    connect(&m_tray, &TrayIcon::doubleClicked, this, &MainWindow::trayDoubleClick);
    connect(&m_tray, &TrayIcon::becameAvailable, this, &MainWindow::trayBecameAvailable);
    clockTick();
    showViews(true, false);
    changeActivated(m_termination.isActivated());
}

MainWindow::~MainWindow()
{
    delete m_warning;
}

void MainWindow::buildControls()
{
    setTwipsSize(this, 5295, 5655);
    const Controls c = makeControls(this, kForm1Controls);
    m_frmAT = c.get<QGroupBox>("frmAT");
    m_lblAT = c.get<QLabel>("lblAT");
    m_frmInstructions = c.get<QGroupBox>("frmInstructions");
    m_frmActivated = c.get<QGroupBox>("frmActivated");
    m_lblWho = c.get<QLabel>("lblWho");
    m_lblDeac = c.get<QLabel>("lblDeac");
    m_lblPasswordText = c.get<QLabel>("lblPasswordText");
    m_txtPassword = c.get<QLineEdit>("txtPassword");
    m_btnForgot = c.get<QPushButton>("btnForgot");
    m_lblTermination = c.get<QLabel>("lblTermination");
    m_frmCountdown = c.get<QGroupBox>("frmCountdown");
    m_lblCountdown = c.get<QLabel>("lblCountdown");
    m_frmButtons = c.get<QGroupBox>("frmButtons");
    m_btnActivate = c.get<QPushButton>("btnActivate");
    m_btnSettings = c.get<QPushButton>("btnSettings");
    m_frmMenu = c.get<QGroupBox>("frmMenu");
    m_btnMenu = c.get<QPushButton>("btnMenu");
    m_lblCurrentTime = c.get<QLabel>("lblCurrentTime");

    setFittedText(m_lblPasswordText, m_lblPasswordText->text());
    auto* passwordBox = new PasswordBox(m_txtPassword);
    connect(passwordBox, &PasswordBox::focused, this, [this] {
        m_activateIsDefault = true;
        m_btnActivate->setDefault(true);
    });
    QFont countdownFont(QStringLiteral("Arial"));
    countdownFont.setPointSizeF(27.75);
    countdownFont.setBold(true);
    m_lblCountdown->setFont(countdownFont);
    m_lblCountdown->setWordWrap(false);
    // The two labels that change every second paint their own background, so a new text repaints
    // the label alone and not the frames behind it.
    m_lblCountdown->setAutoFillBackground(true);
    m_lblCurrentTime->setAutoFillBackground(true);
    // Their size is fixed, so a new text asks for no layout of the window either.
    m_lblCountdown->setFixedSize(m_lblCountdown->size());
    m_lblCurrentTime->setFixedSize(m_lblCurrentTime->size());

    connect(m_btnActivate, &QPushButton::clicked, this, &MainWindow::activateOrDeactivate);
    connect(m_btnForgot, &QPushButton::clicked, this, &MainWindow::remindPassword);
    connect(m_btnSettings, &QPushButton::clicked, this, &MainWindow::openSettings);
    connect(m_btnMenu, &QPushButton::clicked, this, &MainWindow::openMenu);
}

void MainWindow::buildMenus()
{
    // Each command is one action, shown in the main menu and in the tray menu alike; the two menus
    // differ only in their own items (the tray's "Show", each one's "Cancel") and their order.
    const auto command = [this](const char* name, const QString& text) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    m_mnuAdvancedSettings = command("mnuAdvancedSettings", tr("Ad&vanced Settings..."));
    QAction* mnuAbout = command("mnuAbout", tr("&About HaltBox"));
    QAction* mnuHelp = command("mnuHelp", tr("HaltBox &Help"));
    m_mnuHide = command("mnuHide", tr("H&ide HaltBox"));
    m_mnuExit = command("mnuExit", tr("E&xit HaltBox"));

    // The main menu, opened by btnMenu.
    m_mnuMenu = new QMenu(this);
    m_mnuMenu->setObjectName(QStringLiteral("mnuMenu"));
    addItem(m_mnuMenu, "mnuCancel", tr("&Cancel"));
    m_mnuMenu->addSeparator();
    m_mnuMenu->addAction(m_mnuAdvancedSettings);
    m_mnuMenu->addSeparator();
    m_mnuMenu->addActions({mnuAbout, mnuHelp});
    m_mnuMenu->addSeparator();
    QMenu* mnuHaltBoxNow = addSubmenu(m_mnuMenu, "mnuHaltBoxNow", tr("HaltBox &Now"));
    m_mnuMenu->addSeparator();
    m_mnuMenu->addAction(m_mnuHide);
    m_mnuMenu->addSeparator();
    m_mnuMenu->addAction(m_mnuExit);

    // The tray menu, opened by the tray icon.
    m_smnuMenu = new QMenu(this);
    m_smnuMenu->setObjectName(QStringLiteral("smnuMenu"));
    addItem(m_smnuMenu, "smnuCancel", tr("&Cancel"));
    m_smnuMenu->addSeparator();
    m_smnuShow = addItem(m_smnuMenu, "smnuShow", tr("&Show HaltBox"));
    m_smnuMenu->addAction(m_mnuHide);
    m_smnuMenu->addSeparator();
    m_smnuMenu->addAction(m_mnuAdvancedSettings);
    m_smnuMenu->addSeparator();
    m_smnuMenu->addActions({mnuAbout, mnuHelp});
    m_smnuMenu->addSeparator();
    QMenu* smnuHBN = addSubmenu(m_smnuMenu, "smnuHBN", tr("HaltBox &Now"));
    m_smnuMenu->addSeparator();
    m_smnuMenu->addAction(m_mnuExit);

    // The two "HaltBox Now" submenus: "&Force" with the forced commands, a line, the plain ones.
    QMenu* mnuForce = addSubmenu(mnuHaltBoxNow, "mnuForce", tr("&Force"));
    mnuHaltBoxNow->addSeparator()->setObjectName(QStringLiteral("mnuHaltBoxNowLine1"));
    QMenu* smnuHBNForce = addSubmenu(smnuHBN, "smnuHBNForce", tr("&Force"));
    smnuHBN->addSeparator()->setObjectName(QStringLiteral("smnuHBNLine1"));
    // The forced ones first, since their submenu leads; each menu lists reboot, log off, shut down.
    for (const bool forced : {true, false}) {
        for (const HaltBoxNowCommand& c : haltBoxNowCommands()) {
            if (c.forced != forced)
                continue;
            QAction* action = command(c.item.toLatin1().constData(), c.caption);
            (forced ? mnuForce : mnuHaltBoxNow)->addAction(action);
            (forced ? smnuHBNForce : smnuHBN)->addAction(action);
            connect(action, &QAction::triggered, this, [this, &c] { haltBoxNow(c); });
        }
    }

    connect(m_mnuAdvancedSettings, &QAction::triggered, this, &MainWindow::openAdvancedSettings);
    connect(mnuAbout, &QAction::triggered, this, &MainWindow::openAbout);
    connect(mnuHelp, &QAction::triggered, this, &MainWindow::openHelp);
    connect(m_mnuHide, &QAction::triggered, this, &MainWindow::hideChosen);
    connect(m_smnuShow, &QAction::triggered, this, &MainWindow::showFromTray);
    connect(m_mnuExit, &QAction::triggered, this, &MainWindow::exitProgram);
}

WarningDialog* MainWindow::warningDialog() const
{
    return m_warning.data();
}

// ---- Display switches -------------------------------------------------------------------------

void MainWindow::changeActivated(bool activated)
{
    const ActiveTerminationRecord& a = m_termination.ActiveTermination();
    if (activated) {
        m_btnActivate->setText(tr("&Deactivate"));
        setFittedText(m_lblAT, stateText(true));
        m_lblWho->setText(whoText(a));
        m_lblDeac->setText(deactivationText(a));
        setFittedText(m_lblTermination, terminationText(a));
        showViews(false, false);
        m_frmCountdown->setVisible(a.Countdown);

        const bool p = a.PasswordProtect.Enabled && a.Deactivation;
        m_lblPasswordText->setEnabled(p);
        m_txtPassword->clear();
        m_txtPassword->setEnabled(p);
        QPalette palette = m_txtPassword->palette();
        palette.setColor(QPalette::Base, this->palette().color(p ? QPalette::Base : QPalette::Button));
        m_txtPassword->setPalette(palette);
        // A password that a policy gives as a hash has no reminder: it cannot be shown back.
        m_btnForgot->setEnabled(p && a.PasswordProtect.PasswordHash.isEmpty());

        m_btnActivate->setEnabled(a.Deactivation);
        m_btnSettings->setEnabled(false);
        for (QAction* item : {m_mnuExit, m_mnuAdvancedSettings})
            item->setEnabled(false);
        m_tray.modify(trayTip(true));
    } else {
        m_btnActivate->setText(tr("&Activate"));
        setFittedText(m_lblAT, stateText(false));
        showViews(false, true);
        m_btnSettings->setEnabled(true);
        for (QAction* item : {m_mnuExit, m_mnuAdvancedSettings})
            item->setEnabled(true);
        m_tray.modify(trayTip(false));
    }
}

void MainWindow::showViews(bool hideAll, bool showInstructions)
{
    const bool instructions = !hideAll && showInstructions;
    const bool activated = !hideAll && !showInstructions;
    m_frmInstructions->setVisible(instructions);
    m_frmInstructions->setEnabled(instructions);
    m_frmActivated->setVisible(activated);
    m_frmActivated->setEnabled(activated);
}

void MainWindow::changeHidden(bool bHidden)
{
    m_mnuHide->setEnabled(!bHidden);
    m_smnuShow->setEnabled(bHidden);
}

void MainWindow::clockTick()
{
    setTickingText(m_lblCurrentTime, currentTimeText(m_services.clock.now()));
}

// ---- Activation and deactivation --------------------------------------------------------------

void MainWindow::activateOrDeactivate()
{
    if (m_unloaded)
        return;
    if (m_termination.isActivated()) {
        if (m_termination.deactivate(m_txtPassword->text(), CommandOrigin::Window) ==
            DeactivationResult::WrongPassword) {
            m_txtPassword->setFocus();
            m_txtPassword->selectAll();
            m_services.prompts.information(wrongPasswordText(), this);
        }
        return;
    }
    if (m_state.ConfirmOptions.Activation && !m_services.prompts.question(activationQuestion(), this))
        return;
    const ActivationCheck check = m_termination.activate();
    if (check == ActivationCheck::DatePassed || check == ActivationCheck::TimePassed)
        m_services.prompts.information(activationRefusalText(check), this);
}

void MainWindow::remindPassword()
{
    const PasswordProtectRecord& protect = m_termination.ActiveTermination().PasswordProtect;
    const QString given = m_services.prompts.input(reminderPrompt(protect.Question), QString(), this);
    if (given.isEmpty())
        return;
    m_services.prompts.information(reminderResultText(protect, given), this);
    m_txtPassword->setFocus();
    m_txtPassword->selectAll();
}

// ---- Countdown and termination ----------------------------------------------------------------

void MainWindow::tick()
{
    if (!m_unloaded)
        m_termination.tick();
}

void MainWindow::showWarning()
{
    // A dialog already open is only brought to the front; its close countdown goes on.
    if (m_warning.isNull()) {
        m_warning = new WarningDialog(m_termination.ActiveTermination());
        notifyWarning(m_services.notifications, m_warning, m_termination.ActiveTermination());
    }
    m_warning->show();
    setTopmost(true, m_warning);
}

void MainWindow::showFolderClearing(FolderClearingJob* job)
{
    if (!m_unloaded)
        m_side.showFolderClearing(this, *job);
}

void MainWindow::showDiskEjection(DiskEjectionJob* job)
{
    if (!m_unloaded)
        m_side.showDiskEjection(this, *job);
}

void MainWindow::terminateNow(std::int32_t flags)
{
    // The termination requests the exit, then tells this window to unload.
    m_termination.requestExit(flags);
}

void MainWindow::haltBoxNow(const HaltBoxNowCommand& command)
{
    if (m_unloaded)
        return;
    if (haltBoxNowNeedsConfirmation(command, m_state.ConfirmOptions) &&
        !m_services.prompts.question(command.question, this))
        return;
    terminateNow(command.flags);
}

void MainWindow::trayDoubleClick()
{
    if (m_unloaded)
        return;
    const ActiveTerminationRecord& a = m_termination.ActiveTermination();
    if (!a.DoubleClickTermination) {
        showNormal();
        changeHidden(false);
        raise();
        activateWindow();
        setFocus();
        return;
    }
    if (m_state.ConfirmOptions.DoubleClickTermination &&
        !m_services.prompts.question(doubleClickQuestion(a.TerminationType), this))
        return;
    terminateNow(exitFlags(a.TerminationType));
}

// ---- Buttons and menus ------------------------------------------------------------------------

void MainWindow::openSettings()
{
    m_side.showSettings(this);
}

QPoint MainWindow::btnMenuPopupPoint() const
{
    return {m_frmMenu->x() + m_btnMenu->x() + m_btnMenu->width() / 2,
            m_frmMenu->y() + m_btnMenu->y() + m_btnMenu->height() / 2};
}

void MainWindow::openMenu()
{
    m_mnuMenu->popup(mapToGlobal(btnMenuPopupPoint()));
}

void MainWindow::openAdvancedSettings()
{
    m_side.showAdvancedSettings(this);
}

void MainWindow::openAbout()
{
    m_side.showAbout(this);
}

void MainWindow::openHelp()
{
    const QString directory = helpDirectory(m_programDirectory);
    const QString path = directory + helpFileName();
    if (!QFileInfo(path).isFile()) {
        m_services.prompts.information(helpMissingText(directory), this);
        return;
    }
    openHelpFile(path, m_services.shell, m_services.prompts, this);
}

void MainWindow::hideChosen()
{
    hideToTray();
}

void MainWindow::showFromTray()
{
    show();
    changeHidden(false);
}

void MainWindow::exitProgram()
{
    unload();
}

void MainWindow::hideToTray()
{
    if (!m_tray.isAvailable()) {
        // Nothing could bring a hidden window back: it stays reachable on the task bar.
        m_waitingForTray = true;
        showMinimized();
        return;
    }
    hide();
    changeHidden(true);
}

void MainWindow::trayBecameAvailable()
{
    if (m_unloaded || !isMinimized() || !(m_waitingForTray || m_state.bStartHidden))
        return;
    m_waitingForTray = false;
    hide();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    changeHidden(true);
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || m_unloaded || !m_tray.isAvailable())
        return;
    // Minimising hides the window to the tray; it comes back in its normal state.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isMinimized() || m_unloaded)
                return;
            hide();
            setWindowState(windowState() & ~Qt::WindowMinimized);
            changeHidden(true);
        },
        Qt::QueuedConnection);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_unloaded)
        return;
    clockTick();
    m_termination.startClock();
    // The countdown too has rested while hidden.
    if (m_termination.terminationTimerActive())
        tick();
}

void MainWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Nobody sees the clock of a hidden window; it is brought up to date as the window shows.
    if (!event->spontaneous())
        m_termination.stopClock();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter clicks the default button, unless the focus is on another button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool onButton = qobject_cast<QAbstractButton*>(focusWidget()) != nullptr;
    if (enter && !onButton && event->modifiers() == Qt::NoModifier && m_activateIsDefault &&
        m_btnActivate->isEnabled() && m_btnActivate->isVisible()) {
        m_btnActivate->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- Closing ----------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_unloaded || unload())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::unload()
{
    return unloadWindows(true);
}

void MainWindow::endBySignal()
{
    unloadWindows(false);
}

bool MainWindow::unloadWindows(bool askFirst)
{
    if (m_unloaded)
        return true;
    if (askFirst && !m_termination.isTerminating()) {
        if (m_termination.isActivated()) {
            m_services.prompts.information(quitWhileActivatedText(), this);
            return false;
        }
        if (m_state.ConfirmOptions.Quitting && !m_services.prompts.question(quitQuestion(), this))
            return false;
    }
    m_unloaded = true;
    // A termination sequence that is still running ends here, without a session exit.
    m_termination.end();
    m_mnuMenu->close();
    m_smnuMenu->close();
    m_side.closeAll();
    if (!m_warning.isNull())
        m_warning->close();
    // A warning of a termination that will not come goes too; at the termination the session ends.
    if (m_services.notifications != nullptr && !m_termination.isTerminating())
        m_services.notifications->close();
    m_tray.remove();
    hide();
    Q_EMIT unloaded();
    return true;
}

} // namespace haltbox
