#include "ui/main/main_window.h"

#include "engine/activation.h"
#include "engine/countdown.h"
#include "engine/display_texts.h"
#include "engine/exit_windows.h"
#include "engine/program_state.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "startup/dates.h"
#include "ui/actions/warning_dialog.h"
#include "ui/common/program_icon.h"
#include "ui/common/twips.h"
#include "ui/common/window_helpers.h"
#include "ui/main/password_box.h"
#include "ui/main/side_windows.h"
#include "ui/main/tray_icon.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

namespace haltbox {

namespace {

constexpr int kTimerInterval = 980;

QGroupBox* addFrame(QWidget* parent, const char* name, const QRect& place)
{
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(place);
    return frame;
}

QLabel* addLabel(QWidget* parent, const char* name, const QRect& place, const QString& text = QString(),
                 Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

QLabel* addPicture(QWidget* parent, const char* name, const QRect& place)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(place);
    picture->setPixmap(programIcon().pixmap(place.size()));
    return picture;
}

QPushButton* addButton(QWidget* parent, const char* name, const QRect& place, const QString& text,
                       const QString& tip = QString())
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setAutoDefault(false);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

void addSeparator(QWidget* parent, const QRect& place)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(place);
}

QAction* addItem(QMenu* menu, const char* name, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* addSubmenu(QMenu* menu, const char* name, const QString& title)
{
    QMenu* sub = menu->addMenu(title);
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

} // namespace

Form1::Form1(ProgramState& state, Services& services, SideWindows& sideWindows, TrayIcon& tray,
             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_state(state), m_services(services), m_side(sideWindows), m_tray(tray),
      m_programDirectory(QCoreApplication::applicationDirPath())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("HaltBox"));
    setWindowIcon(programIcon());
    applyFormFont(this);
    buildControls();
    buildMenus();

    // Load.
    m_tray.add(trayTip(false), m_smnuMenu);
    connect(&m_tray, &TrayIcon::doubleClicked, this, &Form1::trayDoubleClick);
    clockTick();
    m_frmInstructions->move(twipsToPixels(this, 120), twipsToPixels(this, 840));
    m_frmActivated->move(twipsToPixels(this, 120), twipsToPixels(this, 840));
    changeBigForms(true, false);
    changeActivated(m_state.bATActivated);
}

Form1::~Form1()
{
    delete m_warning;
}

void Form1::buildControls()
{
    const auto tw = [this](int l, int t, int w, int h) { return twipsRect(this, l, t, w, h); };
    setFixedSize(twipsToPixels(this, 5295), twipsToPixels(this, 5655));

    m_frmAT = addFrame(this, "frmAT", tw(120, 0, 5055, 855));
    addPicture(m_frmAT, "imgAT", tw(120, 240, 480, 480));
    m_lblAT = addLabel(m_frmAT, "lblAT", tw(720, 360, 4215, 255));

    m_frmInstructions = addFrame(this, "frmInstructions", tw(120, 840, 5055, 3615));
    addPicture(m_frmInstructions, "imgInstructions", tw(120, 240, 480, 480));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    addLabel(m_frmInstructions, "Label1", tw(720, 360, 4215, 255), QStringLiteral("Welcome to HaltBox."),
             left);
    addLabel(m_frmInstructions, "Label2", tw(720, 960, 4215, 615),
             QStringLiteral(
                 "Click the 'Settings...' button below to set options regarding Automatic Termination."),
             left);
    addLabel(m_frmInstructions, "Label3", tw(720, 1800, 4215, 615),
             QStringLiteral("Once options have been set, click the 'Activate'  button to activate Automatic "
                            "Termination."),
             left);
    addLabel(m_frmInstructions, "Label4", tw(720, 2640, 4215, 615),
             QStringLiteral("Click the 'Menu >' button to display the HaltBox menu."), left);

    m_frmActivated = addFrame(this, "frmActivated", tw(120, 840, 5055, 3615));
    m_lblWho = addLabel(m_frmActivated, "lblWho", tw(120, 240, 4815, 495));
    m_lblDeac = addLabel(m_frmActivated, "lblDeac", tw(120, 720, 4815, 495));
    addSeparator(m_frmActivated, tw(120, 1300, 4815, 30));
    m_lblPasswordText = addLabel(m_frmActivated, "lblPasswordText", tw(120, 1460, 735, 255),
                                 QStringLiteral("&Password:"), Qt::AlignLeft | Qt::AlignVCenter);
    m_txtPassword = new QLineEdit(m_frmActivated);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setGeometry(tw(960, 1440, 2895, 285));
    setFittedText(m_lblPasswordText, m_lblPasswordText->text());
    m_lblPasswordText->setBuddy(m_txtPassword);
    auto* passwordBox = new PasswordBox(m_txtPassword);
    connect(passwordBox, &PasswordBox::focused, this, [this] {
        m_activateIsDefault = true;
        m_btnActivate->setDefault(true);
    });
    m_btnForgot =
        addButton(m_frmActivated, "btnForgot", tw(3960, 1440, 975, 285), QStringLiteral("&Forgot?"));
    addSeparator(m_frmActivated, tw(120, 1920, 4815, 30));
    m_lblTermination = addLabel(m_frmActivated, "lblTermination", tw(120, 2160, 4815, 255));
    m_lblTermination->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_frmCountdown = addFrame(m_frmActivated, "frmCountdown", tw(120, 2520, 4815, 975));
    m_lblCountdown =
        addLabel(m_frmCountdown, "lblCountdown", tw(120, 240, 4575, 615), QStringLiteral("00:00:00"));
    QFont countdownFont(QStringLiteral("Arial"));
    countdownFont.setPointSizeF(27.75);
    countdownFont.setBold(true);
    m_lblCountdown->setFont(countdownFont);
    m_lblCountdown->setWordWrap(false);
    // The two labels that change every second paint their own background, so a new text repaints
    // the label alone and not the frames behind it.
    m_lblCountdown->setAutoFillBackground(true);

    m_frmButtons = addFrame(this, "frmButtons", tw(120, 4440, 3255, 735));
    m_btnActivate =
        addButton(m_frmButtons, "btnActivate", tw(120, 240, 1455, 375), QStringLiteral("&Activate"),
                  QStringLiteral("Toggle activation of Automatic Termination"));
    m_btnSettings =
        addButton(m_frmButtons, "btnSettings", tw(1680, 240, 1455, 375), QStringLiteral("&Settings..."),
                  QStringLiteral("Options regarding Automatic Termination"));
    m_frmMenu = addFrame(this, "frmMenu", tw(3480, 4440, 1695, 735));
    m_btnMenu = addButton(m_frmMenu, "btnMenu", tw(120, 240, 1455, 375), QStringLiteral("&Menu >"),
                          QStringLiteral("Click to display the menu"));

    m_lblCurrentTime = addLabel(this, "lblCurrentTime", tw(120, 5280, 3255, 255));
    m_lblCurrentTime->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblCurrentTime->setToolTip(QStringLiteral("Current Date and Time"));
    m_lblCurrentTime->setAutoFillBackground(true);

    connect(m_btnActivate, &QPushButton::clicked, this, &Form1::btnActivate_Click);
    connect(m_btnForgot, &QPushButton::clicked, this, &Form1::btnForgot_Click);
    connect(m_btnSettings, &QPushButton::clicked, this, &Form1::btnSettings_Click);
    connect(m_btnMenu, &QPushButton::clicked, this, &Form1::btnMenu_Click);

    m_tmrHaltBox = new QTimer(this);
    m_tmrHaltBox->setObjectName(QStringLiteral("tmrHaltBox"));
    m_tmrHaltBox->setInterval(kTimerInterval);
    connect(m_tmrHaltBox, &QTimer::timeout, this, &Form1::tick);
    m_tmrCurrentTime = new QTimer(this);
    m_tmrCurrentTime->setObjectName(QStringLiteral("tmrCurrentTime"));
    m_tmrCurrentTime->setInterval(kTimerInterval);
    connect(m_tmrCurrentTime, &QTimer::timeout, this, &Form1::clockTick);
    m_tmrCurrentTime->start();
}

void Form1::buildMenus()
{
    // The main menu, opened by btnMenu.
    m_mnuMenu = new QMenu(this);
    m_mnuMenu->setObjectName(QStringLiteral("mnuMenu"));
    addItem(m_mnuMenu, "mnuCancel", QStringLiteral("&Cancel"));
    m_mnuMenu->addSeparator();
    m_mnuAdvancedSettings =
        addItem(m_mnuMenu, "mnuAdvancedSettings", QStringLiteral("Ad&vanced Settings..."));
    m_mnuMenu->addSeparator();
    QAction* mnuAbout = addItem(m_mnuMenu, "mnuAbout", QStringLiteral("&About HaltBox"));
    QAction* mnuHelp = addItem(m_mnuMenu, "mnuHelp", QStringLiteral("HaltBox &Help"));
    m_mnuMenu->addSeparator();
    QMenu* mnuHaltBoxNow = addSubmenu(m_mnuMenu, "mnuHaltBoxNow", QStringLiteral("&HaltBox Now"));
    m_mnuMenu->addSeparator();
    QAction* mnuHide = addItem(m_mnuMenu, "mnuHide", QStringLiteral("H&ide HaltBox"));
    m_mnuMenu->addSeparator();
    m_mnuExit = addItem(m_mnuMenu, "mnuExit", QStringLiteral("E&xit HaltBox"));

    // The tray menu, opened by the tray icon.
    m_smnuMenu = new QMenu(this);
    m_smnuMenu->setObjectName(QStringLiteral("smnuMenu"));
    addItem(m_smnuMenu, "smnuCancel", QStringLiteral("&Cancel"));
    m_smnuMenu->addSeparator();
    m_smnuShow = addItem(m_smnuMenu, "smnuShow", QStringLiteral("&Show HaltBox"));
    m_smnuHide = addItem(m_smnuMenu, "smnuHide", QStringLiteral("H&ide HaltBox"));
    m_smnuMenu->addSeparator();
    m_smnuAdvancedSettings =
        addItem(m_smnuMenu, "smnuAdvancedSettings", QStringLiteral("Ad&vanced Settings..."));
    m_smnuMenu->addSeparator();
    QAction* smnuAbout = addItem(m_smnuMenu, "smnuAbout", QStringLiteral("&About HaltBox"));
    QAction* smnuHelp = addItem(m_smnuMenu, "smnuHelp", QStringLiteral("HaltBox &Help"));
    m_smnuMenu->addSeparator();
    QMenu* smnuHBN = addSubmenu(m_smnuMenu, "smnuHBN", QStringLiteral("&HaltBox Now"));
    m_smnuMenu->addSeparator();
    m_smnuExit = addItem(m_smnuMenu, "smnuExit", QStringLiteral("E&xit HaltBox"));

    // The two "HaltBox Now" submenus: "&Force" with the forced commands, a line, the plain ones.
    QMenu* mnuForce = addSubmenu(mnuHaltBoxNow, "mnuForce", QStringLiteral("&Force"));
    mnuHaltBoxNow->addSeparator()->setObjectName(QStringLiteral("mnuHaltBoxNowLine1"));
    QMenu* smnuHBNForce = addSubmenu(smnuHBN, "smnuHBNForce", QStringLiteral("&Force"));
    smnuHBN->addSeparator()->setObjectName(QStringLiteral("smnuHBNLine1"));
    const auto& commands = haltBoxNowCommands();
    const auto captionOf = [](const HaltBoxNowCommand& c) {
        switch (c.flags & 3) {
        case 0:
            return QStringLiteral("&Log Off");
        case 1:
            return QStringLiteral("&Shutdown");
        default:
            return QStringLiteral("&Reboot");
        }
    };
    // The forced ones first, since their submenu leads; each menu lists reboot, log off, shut down.
    for (const bool forced : {true, false}) {
        for (const HaltBoxNowCommand& command : commands) {
            if (command.forced != forced)
                continue;
            QMenu* mainMenu = forced ? mnuForce : mnuHaltBoxNow;
            QMenu* trayMenu = forced ? smnuHBNForce : smnuHBN;
            QAction* item = mainMenu->addAction(captionOf(command));
            item->setObjectName(command.item);
            QAction* trayItem = trayMenu->addAction(captionOf(command));
            trayItem->setObjectName(command.trayItem);
            const HaltBoxNowCommand* c = &command;
            connect(item, &QAction::triggered, this, [this, c] { haltBoxNow(*c); });
            connect(trayItem, &QAction::triggered, this, [this, c] { haltBoxNow(*c); });
        }
    }

    // Each tray item does what its namesake in the main menu does.
    connect(m_mnuAdvancedSettings, &QAction::triggered, this, &Form1::mnuAdvancedSettings_Click);
    connect(m_smnuAdvancedSettings, &QAction::triggered, this, &Form1::mnuAdvancedSettings_Click);
    connect(mnuAbout, &QAction::triggered, this, &Form1::mnuAbout_Click);
    connect(smnuAbout, &QAction::triggered, this, &Form1::mnuAbout_Click);
    connect(mnuHelp, &QAction::triggered, this, &Form1::mnuHelp_Click);
    connect(smnuHelp, &QAction::triggered, this, &Form1::mnuHelp_Click);
    connect(mnuHide, &QAction::triggered, this, &Form1::mnuHide_Click);
    connect(m_smnuHide, &QAction::triggered, this, &Form1::mnuHide_Click);
    connect(m_smnuShow, &QAction::triggered, this, &Form1::smnuShow_Click);
    connect(m_mnuExit, &QAction::triggered, this, &Form1::mnuExit_Click);
    connect(m_smnuExit, &QAction::triggered, this, &Form1::mnuExit_Click);
}

Form5* Form1::warningDialog() const
{
    return m_warning.data();
}

// ---- Display switches -------------------------------------------------------------------------

void Form1::changeActivated(bool bActivated)
{
    const ActiveTerminationRecord& a = m_state.ActiveTermination;
    if (bActivated) {
        m_btnActivate->setText(QStringLiteral("&Deactivate"));
        setFittedText(m_lblAT, stateText(true));
        m_lblWho->setText(whoText(a));
        m_lblDeac->setText(deactivationText(a));
        setFittedText(m_lblTermination, terminationText(a));
        changeBigForms(false, false);
        m_frmCountdown->setVisible(a.Countdown);

        const bool p = a.PasswordProtect.Enabled && a.Deactivation;
        m_lblPasswordText->setEnabled(p);
        m_txtPassword->clear();
        m_txtPassword->setEnabled(p);
        QPalette palette = m_txtPassword->palette();
        palette.setColor(QPalette::Base, this->palette().color(p ? QPalette::Base : QPalette::Button));
        m_txtPassword->setPalette(palette);
        m_btnForgot->setEnabled(p);

        m_btnActivate->setEnabled(a.Deactivation);
        m_btnSettings->setEnabled(false);
        for (QAction* item : {m_mnuExit, m_smnuExit, m_mnuAdvancedSettings, m_smnuAdvancedSettings})
            item->setEnabled(false);
        m_tray.modify(trayTip(true));
    } else {
        m_btnActivate->setText(QStringLiteral("&Activate"));
        setFittedText(m_lblAT, stateText(false));
        changeBigForms(false, true);
        m_btnSettings->setEnabled(true);
        for (QAction* item : {m_mnuExit, m_smnuExit, m_mnuAdvancedSettings, m_smnuAdvancedSettings})
            item->setEnabled(true);
        m_tray.modify(trayTip(false));
    }
}

void Form1::changeBigForms(bool HIDEALL, bool showINSTRUCTIONS)
{
    const bool instructions = !HIDEALL && showINSTRUCTIONS;
    const bool activated = !HIDEALL && !showINSTRUCTIONS;
    m_frmInstructions->setVisible(instructions);
    m_frmInstructions->setEnabled(instructions);
    m_frmActivated->setVisible(activated);
    m_frmActivated->setEnabled(activated);
}

void Form1::changeHidden(bool bHidden)
{
    m_smnuHide->setEnabled(!bHidden);
    m_smnuShow->setEnabled(bHidden);
}

void Form1::clockTick()
{
    setFittedText(m_lblCurrentTime, currentTimeText(m_services.clock.now()));
}

// ---- Activation and deactivation --------------------------------------------------------------

void Form1::btnActivate_Click()
{
    if (m_unloaded)
        return;
    if (m_state.bStartupActivation) {
        // Start-up has filled and tested ActiveTermination already: use it as it is.
        m_state.bStartupActivation = false;
        activateNow();
        return;
    }
    if (m_state.bATActivated) {
        if (!deactivationPasswordAccepted(m_state.ActiveTermination.PasswordProtect, m_txtPassword->text())) {
            m_txtPassword->setFocus();
            m_txtPassword->selectAll();
            m_services.prompts.information(wrongPasswordText(), this);
            return;
        }
        m_tmrHaltBox->stop();
        changeActivated(false);
        m_state.bATActivated = false;
        return;
    }
    if (m_state.ConfirmOptions.Activation && !m_services.prompts.question(activationQuestion(), this))
        return;
    m_state.ActiveTermination = activeTerminationFrom(m_state.TerminationSettings);
    const ActivationCheck check = checkActivationMoment(m_state.ActiveTermination, m_services.clock.now());
    if (check != ActivationCheck::Accepted) {
        m_services.prompts.information(activationRefusalText(check), this);
        return;
    }
    activateNow();
}

void Form1::activateNow()
{
    changeActivated(true);
    m_state.bATActivated = true;
    m_previousTick.reset();
    m_tmrHaltBox->start();
    tick();
}

void Form1::btnForgot_Click()
{
    const PasswordProtectRecord& protect = m_state.ActiveTermination.PasswordProtect;
    const QString given = m_services.prompts.input(reminderPrompt(protect.Question), QString(), this);
    if (given.isEmpty())
        return;
    m_services.prompts.information(reminderResultText(protect, given), this);
    m_txtPassword->setFocus();
    m_txtPassword->selectAll();
}

// ---- Countdown and termination ----------------------------------------------------------------

void Form1::tick()
{
    if (m_unloaded)
        return;
    const QDateTime now = wholeSeconds(m_services.clock.now());
    const TickDecision d = decideTick(m_state.ActiveTermination, now, m_previousTick);
    m_previousTick = now;
    if (d.countdown)
        m_lblCountdown->setText(*d.countdown);
    if (d.openWarning)
        showWarning();
    if (d.startSequence)
        runTerminationSequence();
}

void Form1::showWarning()
{
    // A dialog already open is only brought to the front; its close countdown goes on.
    if (m_warning.isNull())
        m_warning = new Form5(m_state.ActiveTermination);
    m_warning->show();
    setTopmost(true, m_warning);
}

void Form1::runTerminationSequence()
{
    const ActiveTerminationRecord& a = m_state.ActiveTermination;
    m_tmrHaltBox->stop();
    if (a.Folders.Enabled) {
        m_side.runFolderClearing(this);
        QCoreApplication::processEvents();
    }
    // The program may have been ended by the system while a side window ran.
    if (m_unloaded)
        return;
    if (!a.Eject.Drives.isEmpty() && a.Eject.Enabled) {
        m_side.runDiskEjection(this);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    if (m_unloaded)
        return;
    terminateNow(exitFlags(a.TerminationType));
}

void Form1::terminateNow(std::int32_t flags)
{
    m_state.bTerminating = true;
    exitWindows(m_services.sessionExit, m_services.prompts, flags, this);
    unload();
}

void Form1::haltBoxNow(const HaltBoxNowCommand& command)
{
    if (m_unloaded)
        return;
    if (haltBoxNowNeedsConfirmation(command, m_state.ConfirmOptions) &&
        !m_services.prompts.question(command.question, this))
        return;
    terminateNow(command.flags);
}

void Form1::trayDoubleClick()
{
    if (m_unloaded)
        return;
    const ActiveTerminationRecord& a = m_state.ActiveTermination;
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

void Form1::btnSettings_Click()
{
    m_side.showSettings(this);
}

QPoint Form1::btnMenuPopupPoint() const
{
    return {m_frmMenu->x() + m_btnMenu->x() + m_btnMenu->width() / 2,
            m_frmMenu->y() + m_btnMenu->y() + m_btnMenu->height() / 2};
}

void Form1::btnMenu_Click()
{
    m_mnuMenu->popup(mapToGlobal(btnMenuPopupPoint()));
}

void Form1::mnuAdvancedSettings_Click()
{
    m_side.showAdvancedSettings(this);
}

void Form1::mnuAbout_Click()
{
    m_side.showAbout(this);
}

void Form1::mnuHelp_Click()
{
    const QString directory = helpDirectory(m_programDirectory);
    const QString path = directory + helpFileName();
    if (!QFileInfo(path).isFile()) {
        m_services.prompts.information(helpMissingText(directory), this);
        return;
    }
    if (!m_services.shell.open(QUrl::fromLocalFile(path)))
        m_services.prompts.information(helpOpenFailedText(), this);
}

void Form1::mnuHide_Click()
{
    hideToTray();
}

void Form1::smnuShow_Click()
{
    show();
    changeHidden(false);
}

void Form1::mnuExit_Click()
{
    unload();
}

void Form1::hideToTray()
{
    if (!m_tray.isAvailable()) {
        // Nothing could bring a hidden window back: it stays reachable on the task bar.
        showMinimized();
        return;
    }
    hide();
    changeHidden(true);
}

void Form1::changeEvent(QEvent* event)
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

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_unloaded)
        return;
    clockTick();
    m_tmrCurrentTime->start();
}

void Form1::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Nobody sees the clock of a hidden window; it is brought up to date as the window shows.
    if (!event->spontaneous())
        m_tmrCurrentTime->stop();
}

void Form1::keyPressEvent(QKeyEvent* event)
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

void Form1::closeEvent(QCloseEvent* event)
{
    if (m_unloaded || unload())
        event->accept();
    else
        event->ignore();
}

bool Form1::unload()
{
    return unloadWindows(true);
}

void Form1::endBySignal()
{
    unloadWindows(false);
}

bool Form1::unloadWindows(bool askFirst)
{
    if (m_unloaded)
        return true;
    if (askFirst && !m_state.bTerminating) {
        if (m_state.bATActivated) {
            m_services.prompts.information(quitWhileActivatedText(), this);
            return false;
        }
        if (m_state.ConfirmOptions.Quitting && !m_services.prompts.question(quitQuestion(), this))
            return false;
    }
    m_unloaded = true;
    m_tmrHaltBox->stop();
    m_tmrCurrentTime->stop();
    m_mnuMenu->close();
    m_smnuMenu->close();
    m_side.closeAll();
    if (!m_warning.isNull())
        m_warning->close();
    m_tray.remove();
    hide();
    Q_EMIT unloaded();
    return true;
}

} // namespace haltbox
