/*
 * The program's main window: it builds its controls from a twips table and two menus that share
 * their command actions, then follows AutomaticTermination's signals to switch between the
 * instructions view and the activated view, keep the clock, countdown and termination texts
 * current, and show or withdraw the warning dialog. User commands (activate, deactivate with a
 * password, snooze, the immediate commands, the tray double-click) are handed to
 * AutomaticTermination after the confirmations that ProgramState's options ask for. When a tray is
 * available, minimising hides the window to the tray. Every way of closing ends in unloadWindows,
 * which sets m_unloaded once; most handlers check that flag, so nothing acts after the teardown.
 */
#include "ui/main/main_window.h"

#include "engine/activation.h"
#include "engine/automatic_termination.h"
#include "engine/display_texts.h"
#include "engine/program_state.h"
#include "platform/clock.h"
#include "platform/notifications.h"
#include "platform/power_actions.h"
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
// Used only by labels whose text is set at run time: the state, who, deactivation, termination,
// countdown and current-time labels.
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// MainWindow's controls. frmInstructions and frmActivated share one place; the display shows one of them.
constexpr ControlRow kMainWindowControls[] = {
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
    // Qt asks each installed factory about objects it needs an interface for. Only a widget whose
    // class name is MainWindow's gets the window role. Returning null leaves every other object to
    // other factories and to Qt's defaults.
    if (className != QLatin1String(MainWindow::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    // Qt's accessibility cache keeps the interface a factory returns and deletes it when the
    // object goes away.
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// The parent, once the main window's accessible interface is known: before the window is built, so
// that no interface of a plain widget is made for it on the way.
QWidget* withWindowRole(QWidget* parent)
{
    // A function-local static is initialised once per process, and thread-safely, so the factory
    // is installed exactly once however many main windows are built.
    static const bool installed = [] {
        QAccessible::installFactory(&mainWindowAccessible);
        return true;
    }();
    // The flag exists only to run the initialiser; the cast keeps the compiler from warning that
    // it is unused.
    static_cast<void>(installed);
    return parent;
}

} // namespace

// The parent passes through withWindowRole so the factory is in place before QWidget's constructor
// runs. The flags give a title bar with a title, a system menu, and minimise and close buttons;
// MSWindowsFixedSizeDialogHint gives a border that cannot be resized on Windows.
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
    // This comes before buildControls: child widgets inherit the window's font, so the captions
    // measured while the controls are built are measured in the form font.
    applyFormFont(this);
    buildControls();
    buildMenus();
    // From here on, the display follows the termination object: a clock tick refreshes the time
    // label and a change of activation switches the views.
    connect(&m_termination, &AutomaticTermination::clockTicked, this, &MainWindow::clockTick);
    connect(&m_termination, &AutomaticTermination::activatedChanged, this, &MainWindow::changeActivated);
    // The countdown text goes straight into its label without passing through this window. The
    // label has a fixed size, so a new text causes no relayout.
    connect(&m_termination, &AutomaticTermination::countdownChanged, m_countdownLabel, &QLabel::setText);
    connect(&m_termination, &AutomaticTermination::warningDue, this, &MainWindow::showWarning);
    connect(&m_termination, &AutomaticTermination::warningWithdrawn, this, &MainWindow::closeWarning);
    // The moment is shown only in the activated view. While the window is deactivated, that label
    // sits in a hidden frame and is left alone.
    connect(&m_termination, &AutomaticTermination::momentChanged, this, [this] {
        if (m_termination.isActivated())
            setFittedText(m_terminationLabel, terminationText(m_termination.ActiveTermination()));
    });
    connect(&m_termination, &AutomaticTermination::folderClearingStarted, this,
            &MainWindow::showFolderClearing);
    connect(&m_termination, &AutomaticTermination::diskEjectionStarted, this, &MainWindow::showDiskEjection);
    // The lambda discards unload()'s result. If unload asks and is refused, the window simply
    // stays.
    connect(&m_termination, &AutomaticTermination::exitRequested, this, [this] { unload(); });
    // The clock runs from construction on. hideEvent stops it and showEvent starts it again.
    m_termination.startClock();
    // The handler outlives the window where the notifications do: it checks that the window is there.
    if (m_services.notifications != nullptr)
        m_services.notifications->onAction([self = QPointer<MainWindow>(this)](const QString& key) {
            // Only the snooze key counts, and only while this window exists and is not unloaded;
            // the snooze is requested with no minute count given.
            if (!self.isNull() && !self->m_unloaded && key == QLatin1String(kSnoozeAction))
                self->m_termination.snooze(std::nullopt, CommandOrigin::Notification);
        });

    // Load.
    m_tray.add(trayTip(false), m_trayMenu);
    connect(&m_tray, &TrayIcon::doubleClicked, this, &MainWindow::trayDoubleClick);
    connect(&m_tray, &TrayIcon::becameAvailable, this, &MainWindow::trayBecameAvailable);
    // Fills the time label at once rather than waiting for the first tick.
    clockTick();
    // Hides both frames. changeActivated then shows the one that matches the current activation.
    showViews(true, false);
    changeActivated(m_termination.isActivated());
}

// m_warning is a guarded pointer to a dialog made without a parent, so the window's children do
// not include it. If the dialog is already gone, the pointer is null and the delete does nothing.
MainWindow::~MainWindow()
{
    delete m_warning;
}

void MainWindow::buildControls()
{
    // The window's own size in twips, set before any control is placed inside it.
    setTwipsSize(this, 5295, 5655);
    // Builds every row of the table as a child of this window and looks each one up by name with
    // the expected widget type.
    const Controls c = makeControls(this, kMainWindowControls);
    m_stateFrame = c.get<QGroupBox>("frmAT");
    m_stateLabel = c.get<QLabel>("lblAT");
    m_instructionsFrame = c.get<QGroupBox>("frmInstructions");
    m_activatedFrame = c.get<QGroupBox>("frmActivated");
    m_activatedByLabel = c.get<QLabel>("lblWho");
    m_deactivationLabel = c.get<QLabel>("lblDeac");
    m_passwordLabel = c.get<QLabel>("lblPasswordText");
    m_passwordEdit = c.get<QLineEdit>("txtPassword");
    m_forgotButton = c.get<QPushButton>("btnForgot");
    m_terminationLabel = c.get<QLabel>("lblTermination");
    m_countdownFrame = c.get<QGroupBox>("frmCountdown");
    m_countdownLabel = c.get<QLabel>("lblCountdown");
    m_buttonsFrame = c.get<QGroupBox>("frmButtons");
    m_activateButton = c.get<QPushButton>("btnActivate");
    m_settingsButton = c.get<QPushButton>("btnSettings");
    m_menuFrame = c.get<QGroupBox>("frmMenu");
    m_menuButton = c.get<QPushButton>("btnMenu");
    m_currentTimeLabel = c.get<QLabel>("lblCurrentTime");

    // Passing the table's caption through setFittedText makes a longer translation widen the label
    // and the window instead of being cut off.
    setFittedText(m_passwordLabel, m_passwordLabel->text());
    // Once the password box has had the focus, Enter anywhere in the window (see keyPressEvent)
    // clicks the Activate/Deactivate button.
    auto* passwordBox = new PasswordBox(m_passwordEdit);
    connect(passwordBox, &PasswordBox::focused, this, [this] {
        m_activateIsDefault = true;
        m_activateButton->setDefault(true);
    });
    // The countdown uses its own large bold font rather than the form font. With word wrap off,
    // "00:00:00" stays on one line.
    QFont countdownFont(QStringLiteral("Arial"));
    countdownFont.setPointSizeF(27.75);
    countdownFont.setBold(true);
    m_countdownLabel->setFont(countdownFont);
    m_countdownLabel->setWordWrap(false);
    // The two labels that change every second paint their own background, so a new text repaints
    // the label alone and not the frames behind it.
    m_countdownLabel->setAutoFillBackground(true);
    // Painting their own background means a new text repaints only the label and not the frames
    // behind it.
    m_currentTimeLabel->setAutoFillBackground(true);
    // Their size is fixed, so a new text asks for no layout of the window either.
    m_countdownLabel->setFixedSize(m_countdownLabel->size());
    m_currentTimeLabel->setFixedSize(m_currentTimeLabel->size());

    connect(m_activateButton, &QPushButton::clicked, this, &MainWindow::activateOrDeactivate);
    connect(m_forgotButton, &QPushButton::clicked, this, &MainWindow::remindPassword);
    connect(m_settingsButton, &QPushButton::clicked, this, &MainWindow::openSettings);
    connect(m_menuButton, &QPushButton::clicked, this, &MainWindow::openMenu);
}

// Each action is parented to the window, so it lives as long as the window and can sit in both
// menus at once.
void MainWindow::buildMenus()
{
    // Each command is one action, shown in the main menu and in the tray menu alike; the two menus
    // differ only in their own items (the tray's "Show", each one's "Cancel") and their order.
    const auto command = [this](const char* name, const QString& text) {
        // The object name lets an action be found by name among the window's children.
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    m_advancedSettingsAction = command("mnuAdvancedSettings", tr("Ad&vanced Settings..."));
    QAction* aboutAction = command("mnuAbout", tr("&About HaltBox"));
    QAction* helpAction = command("mnuHelp", tr("HaltBox &Help"));
    m_hideAction = command("mnuHide", tr("H&ide HaltBox"));
    m_exitAction = command("mnuExit", tr("E&xit HaltBox"));

    // The main menu, opened by btnMenu.
    m_mainMenu = new QMenu(this);
    m_mainMenu->setObjectName(QStringLiteral("mnuMenu"));
    // No handler is connected to Cancel; choosing it only closes the menu.
    addItem(m_mainMenu, "mnuCancel", tr("&Cancel"));
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(m_advancedSettingsAction);
    m_mainMenu->addSeparator();
    m_mainMenu->addActions({aboutAction, helpAction});
    m_mainMenu->addSeparator();
    QMenu* haltBoxNowMenu = addSubmenu(m_mainMenu, "mnuHaltBoxNow", tr("HaltBox &Now"));
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(m_hideAction);
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(m_exitAction);

    // The tray menu, opened by the tray icon.
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("smnuMenu"));
    addItem(m_trayMenu, "smnuCancel", tr("&Cancel"));
    // Starts hidden, with a placeholder of 10 minutes. offerSnoozeInTray sets its visibility,
    // state and real minutes each time the tray menu opens.
    m_smnuSnooze = addItem(m_trayMenu, "smnuSnooze", tr("Sn&ooze %1 min").arg(10));
    m_smnuSnooze->setVisible(false);
    connect(m_smnuSnooze, &QAction::triggered, this, &MainWindow::snoozeFromWindow);
    connect(m_trayMenu, &QMenu::aboutToShow, this, &MainWindow::offerSnoozeInTray);
    m_trayMenu->addSeparator();
    // Show exists only in the tray menu, and Hide is in both. changeHidden keeps exactly one of
    // the two enabled.
    m_showAction = addItem(m_trayMenu, "smnuShow", tr("&Show HaltBox"));
    m_trayMenu->addAction(m_hideAction);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(m_advancedSettingsAction);
    m_trayMenu->addSeparator();
    m_trayMenu->addActions({aboutAction, helpAction});
    m_trayMenu->addSeparator();
    QMenu* trayHaltBoxNowMenu = addSubmenu(m_trayMenu, "smnuHBN", tr("HaltBox &Now"));
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(m_exitAction);

    // The two "HaltBox Now" submenus: "&Force" with the forced commands, a line, the plain ones.
    QMenu* mnuForce = addSubmenu(haltBoxNowMenu, "mnuForce", tr("&Force"));
    // The separators get object names so they can be found by name like the items.
    haltBoxNowMenu->addSeparator()->setObjectName(QStringLiteral("mnuHaltBoxNowLine1"));
    QMenu* smnuHBNForce = addSubmenu(trayHaltBoxNowMenu, "smnuHBNForce", tr("&Force"));
    trayHaltBoxNowMenu->addSeparator()->setObjectName(QStringLiteral("smnuHBNLine1"));
    // The forced ones first, since their submenu leads; each menu lists reboot, log off, shut down.
    for (const bool forced : {true, false}) {
        for (const HaltBoxNowCommand& c : haltBoxNowCommands()) {
            if (c.forced != forced)
                continue;
            // A single action goes into the main menu's submenu and the tray's alike, so one
            // triggered connection serves both menus.
            QAction* action = command(c.item.toLatin1().constData(), c.caption);
            (forced ? mnuForce : haltBoxNowMenu)->addAction(action);
            (forced ? smnuHBNForce : trayHaltBoxNowMenu)->addAction(action);
            connect(action, &QAction::triggered, this, [this, &c] { haltBoxNow(c); });
        }
    }
    // Below the plain ones, a line and the actions after which the session goes on: the same line and
    // commands in both menus.
    auto* line2 = new QAction(this);
    // The separator here is one shared action rather than two addSeparator calls, so the same
    // named line appears in both submenus.
    line2->setSeparator(true);
    line2->setObjectName(QStringLiteral("mnuHBNLine2"));
    haltBoxNowMenu->addAction(line2);
    trayHaltBoxNowMenu->addAction(line2);
    for (const SessionKeepingAction& row : sessionKeepingActions()) {
        QAction* action =
            command((QStringLiteral("mnuHBN") + row.itemName).toLatin1().constData(), row.menuText());
        haltBoxNowMenu->addAction(action);
        trayHaltBoxNowMenu->addAction(action);
        // The table's integer code is converted once. It is kept with its action in
        // m_keepingActions so that showKeepingActionAvailability can relabel each item later.
        const auto code = static_cast<SessionAction>(row.code);
        connect(action, &QAction::triggered, this, [this, code] { haltBoxNowKeepingSession(code); });
        m_keepingActions.append({code, action});
    }
    // Gives the items their first labels. Without a power-actions service, each one is marked as
    // not available.
    showKeepingActionAvailability();
    // The power service may answer asynchronously: opening either submenu asks it again, and its
    // availabilityChanged signal relabels the items.
    if (m_services.powerActions != nullptr) {
        connect(m_services.powerActions, &PowerActions::availabilityChanged, this,
                &MainWindow::showKeepingActionAvailability);
        // Asked when a menu that lists them opens; the items follow the answers.
        for (QMenu* menu : {haltBoxNowMenu, trayHaltBoxNowMenu})
            connect(menu, &QMenu::aboutToShow, m_services.powerActions, &PowerActions::refreshAvailability);
    }

    connect(m_advancedSettingsAction, &QAction::triggered, this, &MainWindow::openAdvancedSettings);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::openAbout);
    connect(helpAction, &QAction::triggered, this, &MainWindow::openHelp);
    connect(m_hideAction, &QAction::triggered, this, &MainWindow::hideChosen);
    connect(m_showAction, &QAction::triggered, this, &MainWindow::showFromTray);
    connect(m_exitAction, &QAction::triggered, this, &MainWindow::exitProgram);
}

WarningDialog* MainWindow::warningDialog() const
{
    return m_warning.data();
}

// ---- Display switches -------------------------------------------------------------------------

void MainWindow::changeActivated(bool activated)
{
    // The record is read once. For a deactivation it may still describe the termination that has
    // just ended, but only the activated branch uses it.
    const ActiveTerminationRecord& a = m_termination.ActiveTermination();
    if (activated) {
        m_activateButton->setText(tr("&Deactivate"));
        setFittedText(m_stateLabel, stateText(true));
        m_activatedByLabel->setText(whoText(a));
        m_deactivationLabel->setText(deactivationText(a));
        setFittedText(m_terminationLabel, terminationText(a));
        showViews(false, false);
        // The countdown frame appears only when the active termination counts down.
        m_countdownFrame->setVisible(a.Countdown);

        // A password is needed only when protection is on and deactivation is allowed. Otherwise
        // the box is disabled and painted in the button colour so it looks inactive.
        const bool p = a.PasswordProtect.Enabled && a.Deactivation;
        m_passwordLabel->setEnabled(p);
        // Cleared on every switch so that an earlier entry never carries over.
        m_passwordEdit->clear();
        m_passwordEdit->setEnabled(p);
        QPalette palette = m_passwordEdit->palette();
        palette.setColor(QPalette::Base, this->palette().color(p ? QPalette::Base : QPalette::Button));
        m_passwordEdit->setPalette(palette);
        // A password that a policy gives as a hash has no reminder: it cannot be shown back.
        m_forgotButton->setEnabled(p && a.PasswordProtect.PasswordHash.isEmpty());

        // The button now reads Deactivate and works only if the termination allows deactivation.
        // Settings, Exit and Advanced Settings stay off while it is active; unloadWindows also
        // refuses to quit then.
        m_activateButton->setEnabled(a.Deactivation);
        m_settingsButton->setEnabled(false);
        for (QAction* item : {m_exitAction, m_advancedSettingsAction})
            item->setEnabled(false);
        m_tray.modify(trayTip(true));
    } else {
        // Back to the instructions view, with every blocked command enabled again.
        m_activateButton->setText(tr("&Activate"));
        setFittedText(m_stateLabel, stateText(false));
        showViews(false, true);
        m_settingsButton->setEnabled(true);
        for (QAction* item : {m_exitAction, m_advancedSettingsAction})
            item->setEnabled(true);
        m_tray.modify(trayTip(false));
    }
}

// Exactly one frame is shown unless hideAll is set: (false, true) shows the instructions, (false,
// false) the activated view, and (true, either) neither. Enabled follows visible, so the hidden
// frame's controls take no input.
void MainWindow::showViews(bool hideAll, bool showInstructions)
{
    const bool instructions = !hideAll && showInstructions;
    const bool activated = !hideAll && !showInstructions;
    m_instructionsFrame->setVisible(instructions);
    m_instructionsFrame->setEnabled(instructions);
    m_activatedFrame->setVisible(activated);
    m_activatedFrame->setEnabled(activated);
}

// The Hide and Show items mirror the window's state, so the tray offers only the command that
// makes sense.
void MainWindow::changeHidden(bool hidden)
{
    m_hideAction->setEnabled(!hidden);
    m_showAction->setEnabled(hidden);
}

// setTickingText measures the label again only when more than the digits change, so the label does
// not shift from second to second.
void MainWindow::clockTick()
{
    setTickingText(m_currentTimeLabel, currentTimeText(m_services.clock.now()));
}

// ---- Activation and deactivation --------------------------------------------------------------

void MainWindow::activateOrDeactivate()
{
    // A click queued before the teardown does nothing after it.
    if (m_unloaded)
        return;
    if (m_termination.isActivated()) {
        // The typed password goes to the termination. Only a wrong password gets a message here,
        // with the box refocused and its text selected; any other result shows through the
        // termination's signals.
        if (m_termination.deactivate(m_passwordEdit->text(), CommandOrigin::Window) ==
            DeactivationResult::WrongPassword) {
            m_passwordEdit->setFocus();
            m_passwordEdit->selectAll();
            m_services.prompts.information(wrongPasswordText(), this);
        }
        return;
    }
    // The question is asked only when the option is set; answering no leaves everything as it is.
    if (m_state.ConfirmOptions.Activation && !m_services.prompts.question(activationQuestion(), this))
        return;
    // Only these five refusals produce a message. Any other result gets none here, and a
    // successful activation switches the view through activatedChanged.
    const ActivationCheck check = m_termination.activate();
    if (check == ActivationCheck::DatePassed || check == ActivationCheck::TimePassed ||
        check == ActivationCheck::NotAvailable || check == ActivationCheck::NoSuchProgram ||
        check == ActivationCheck::NoIdleSource)
        m_services.prompts.information(activationRefusalText(check), this);
}

// An empty answer ends the reminder with no message. Otherwise reminderResultText decides what is
// shown, and the focus returns to the password box with its text selected, ready to be retyped.
void MainWindow::remindPassword()
{
    const PasswordProtectRecord& protect = m_termination.ActiveTermination().PasswordProtect;
    const QString given = m_services.prompts.input(reminderPrompt(protect.Question), QString(), this);
    if (given.isEmpty())
        return;
    m_services.prompts.information(reminderResultText(protect, given), this);
    m_passwordEdit->setFocus();
    m_passwordEdit->selectAll();
}

// ---- Countdown and termination ----------------------------------------------------------------

void MainWindow::tick()
{
    if (!m_unloaded)
        m_termination.tick();
}

// snoozeMinutes is 0 when no snooze is possible now. The first call builds the dialog and asks
// which programs would lose work. Later calls refresh the texts only when the stage or the moment
// has changed. Every call offers the snooze, shows the dialog and puts it on top.
void MainWindow::showWarning()
{
    const ActiveTerminationRecord& active = m_termination.ActiveTermination();
    const bool urgent = m_termination.isLastWarningStage();
    const int snoozeMinutes = m_termination.canSnooze() ? m_termination.snoozeMinutes() : 0;
    // A dialog already open is brought to the front with the texts of now (a later stage, a moment
    // put off); its close countdown goes on.
    if (m_warning.isNull()) {
        // No parent: the dialog is a top-level window of its own and is deleted in the destructor
        // if it still exists.
        m_warning = new WarningDialog(active);
        m_warning->setReason(m_termination.triggerReason());
        connect(m_warning, &WarningDialog::snoozeRequested, this, &MainWindow::snoozeFromWindow);
        notifyWarning(m_services.notifications, m_warning, active, urgent, snoozeMinutes);
        // The programs that would lose work, as the login manager lists them: the answer fills the
        // dialog if it is still open.
        if (m_services.powerActions != nullptr) {
            // The dialog is the connection's context, so if it is destroyed before the answer
            // comes, Qt drops the connection. The single-shot flag disconnects after the first
            // answer, so a later listing made for another dialog does not reach this one.
            WarningDialog* dialog = m_warning;
            connect(
                m_services.powerActions, &PowerActions::inhibitorsListed, dialog,
                [dialog](const QList<InhibitorInfo>& inhibitors) { dialog->showInhibitors(inhibitors); },
                Qt::SingleShotConnection);
            m_services.powerActions->listInhibitors();
        }
    } else if (m_termination.warningStage() != m_warningStage || active.Moment != m_warningMoment) {
        // A later stage, or the moment put off: the texts and the notification again. A second tick in
        // the same second only brings the dialog forward.
        m_warning->showTermination(active);
        notifyWarning(m_services.notifications, nullptr, active, urgent, snoozeMinutes);
    }
    // These are recorded after either branch, so the next call compares against what the dialog
    // shows now.
    m_warningStage = m_termination.warningStage();
    m_warningMoment = active.Moment;
    m_warning->offerSnooze(snoozeMinutes);
    m_warning->show();
    setTopmost(true, m_warning);
}

void MainWindow::closeWarning()
{
    // While the guarded pointer still holds the dialog after close(), the next showWarning reuses
    // it and refreshes it rather than building a new one.
    if (!m_warning.isNull())
        m_warning->close();
}

void MainWindow::snoozeFromWindow()
{
    if (!m_unloaded)
        m_termination.snooze(std::nullopt, CommandOrigin::Window);
}

void MainWindow::offerSnoozeInTray()
{
    // The item is shown only while a termination with snooze enabled is active. It is enabled only
    // if a snooze is possible at the moment, and its text carries the current minute count.
    const bool offered = m_termination.isActivated() && m_termination.ActiveTermination().Snooze.Enabled;
    m_smnuSnooze->setVisible(offered);
    m_smnuSnooze->setEnabled(offered && m_termination.canSnooze());
    if (offered)
        m_smnuSnooze->setText(tr("Sn&ooze %1 min").arg(m_termination.snoozeMinutes()));
}

void MainWindow::showFolderClearing(FolderClearingJob* job)
{
    // The job must not be null; it is dereferenced and handed on by reference.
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
    // Whether to ask depends on both the command and the confirm options. Declining the question
    // cancels the command.
    if (haltBoxNowNeedsConfirmation(command, m_state.ConfirmOptions) &&
        !m_services.prompts.question(command.question, this))
        return;
    terminateNow(command.flags);
}

void MainWindow::showKeepingActionAvailability()
{
    // Each item is relabelled from the power service's answer: "needs your password", "not
    // available", or the plain text. Whether it is enabled comes separately from the termination's
    // own check.
    for (const auto& [code, action] : m_keepingActions) {
        const SessionKeepingAction* row = findSessionKeepingAction(static_cast<std::int32_t>(code));
        const ActionAvailability answer = m_services.powerActions != nullptr
                                              ? m_services.powerActions->availability(code)
                                              : ActionAvailability::No;
        QString text = row->menuText();
        if (answer == ActionAvailability::NeedsAuthentication)
            text = tr("%1 (needs your password)").arg(text);
        else if (answer == ActionAvailability::No)
            text = tr("%1 (not available on this machine)").arg(text);
        action->setText(text);
        action->setEnabled(m_termination.sessionKeepingActionAvailable(code));
    }
}

void MainWindow::haltBoxNowKeepingSession(SessionAction action)
{
    if (m_unloaded)
        return;
    // An unknown code is ignored. The question is asked only when the HaltBoxNow confirm option is
    // set.
    const SessionKeepingAction* row = findSessionKeepingAction(static_cast<std::int32_t>(action));
    if (row == nullptr)
        return;
    if (m_state.ConfirmOptions.HaltBoxNow && !m_services.prompts.question(row->questionText(), this))
        return;
    m_termination.requestSessionKeepingAction(action);
}

void MainWindow::trayDoubleClick()
{
    if (m_unloaded)
        return;
    const ActiveTerminationRecord& a = m_termination.ActiveTermination();
    // Without double-click termination, a double-click only brings the window back. showNormal
    // also undoes a minimised state.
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
    // An action after which the session goes on is taken now; the activation stays as it is.
    if (const SessionKeepingAction* keeping = sessionKeepingAction(a.TerminationType)) {
        m_termination.requestSessionKeepingAction(static_cast<SessionAction>(keeping->code));
        return;
    }
    // Otherwise the termination type's exit flags start a full termination.
    terminateNow(exitFlags(a.TerminationType));
}

// ---- Buttons and menus ------------------------------------------------------------------------

void MainWindow::openSettings()
{
    m_side.showSettings(this);
}

QPoint MainWindow::btnMenuPopupPoint() const
{
    // The centre of btnMenu in window coordinates. The button is a child of frmMenu, so the
    // frame's offset is added: a frame at x 300 and a button at x 10, 120 wide, give x 300 + 10 +
    // 60 = 370.
    return {m_menuFrame->x() + m_menuButton->x() + m_menuButton->width() / 2,
            m_menuFrame->y() + m_menuButton->y() + m_menuButton->height() / 2};
}

void MainWindow::openMenu()
{
    // popup() does not block, unlike exec(): the window keeps running while the menu is open.
    m_mainMenu->popup(mapToGlobal(btnMenuPopupPoint()));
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
    // If the file is missing, the message names the directory where it was looked for, and nothing
    // is opened.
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
    // m_waitingForTray lets trayBecameAvailable finish the hide once a tray appears.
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
    // The hide is completed only if the window is still minimised and it was either waiting for a
    // tray or set to start hidden. Clearing the minimised flag makes the window come back from the
    // tray in its normal state.
    if (m_unloaded || !isMinimized() || !(m_waitingForTray || m_state.startHidden))
        return;
    m_waitingForTray = false;
    hide();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    changeHidden(true);
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Without a tray this returns, so a window minimised by hideToTray stays on the task bar.
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || m_unloaded || !m_tray.isAvailable())
        return;
    // Minimising hides the window to the tray; it comes back in its normal state.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The hide runs after the state change has been handled. The lambda checks again
            // because the window may have been restored or unloaded in between.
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
    // Refreshes the time shown at once, since the clock was stopped while the window was hidden.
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
    // Enter counts only with no modifiers and with the focus off any button. It also needs the
    // password box to have had the focus and Activate to be enabled and visible.
    if (enter && !onButton && event->modifiers() == Qt::NoModifier && m_activateIsDefault &&
        m_activateButton->isEnabled() && m_activateButton->isVisible()) {
        m_activateButton->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- Closing ----------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A refused unload ignores the event, so the window stays open; once the window is unloaded,
    // every close is accepted.
    if (m_unloaded || unload())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::unload()
{
    // unload asks the user first; endBySignal, below, tears down without asking.
    return unloadWindows(true);
}

void MainWindow::endBySignal()
{
    unloadWindows(false);
}

bool MainWindow::unloadWindows(bool askFirst)
{
    // A second call does nothing more and reports success, so closeEvent after an unload is
    // accepted.
    if (m_unloaded)
        return true;
    // The questions are skipped during a termination. Otherwise an active termination refuses the
    // quit, and the Quitting option adds a confirmation.
    if (askFirst && !m_termination.isTerminating()) {
        if (m_termination.isActivated()) {
            m_services.prompts.information(quitWhileActivatedText(), this);
            return false;
        }
        if (m_state.ConfirmOptions.Quitting && !m_services.prompts.question(quitQuestion(), this))
            return false;
    }
    // Set before the teardown so that signals and queued calls arriving during it meet the guards.
    m_unloaded = true;
    // A termination sequence that is still running ends here, without a session exit.
    m_termination.end();
    m_mainMenu->close();
    m_trayMenu->close();
    m_side.closeAll();
    if (!m_warning.isNull())
        m_warning->close();
    // A warning of a termination that will not come goes too; at the termination the session ends.
    if (m_services.notifications != nullptr && !m_termination.isTerminating())
        m_services.notifications->close();
    // The tray icon goes before the hide, so nothing remains that could show the window again.
    m_tray.remove();
    hide();
    Q_EMIT unloaded();
    return true;
}

} // namespace haltbox
