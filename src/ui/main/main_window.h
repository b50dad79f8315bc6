#pragma once

#include "engine/manual_commands.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace haltbox {

struct ProgramState;
struct Services;
class AutomaticTermination;
class DiskEjectionJob;
class FolderClearingJob;
class SideWindows;
class TrayIcon;
class WarningDialog;

// The main window, a view of the Automatic Termination: its state, the activated view with the
// deactivation password and the countdown, the clock, the main menu and the tray menu. It passes
// the user's commands on, with their questions and messages, and opens the side windows that show
// the termination's jobs. Closing it ends the program, under its closing rules.
class MainWindow final : public QWidget
{
    Q_OBJECT
public:
    // Builds the window and runs its load: the tray icon is put in place and the display matches
    // whether the termination is activated.
    MainWindow(ProgramState& state, Services& services, AutomaticTermination& termination,
               SideWindows& sideWindows, TrayIcon& tray, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The display switches.
    void changeActivated(bool activated);
    void showViews(bool hideAll, bool showInstructions);
    void changeHidden(bool hidden);

    // One tick of the termination timer tmrHaltBox (the termination decides), and of the clock
    // tmrCurrentTime. Both timers run on the wall clock: the clock at each change of the second while
    // the window is shown; the termination timer with it, and while the window is hidden only at the
    // warning and the termination moments.
    void tick();
    void clockTick();
    AutomaticTermination& termination() const { return m_termination; }

    // Unloads the window under the closing rules: refused while activated, the quit question when
    // the settings ask for it, neither once a session exit has been requested. When it goes ahead it
    // closes every other window, removes the tray icon and emits unloaded(). True when unloaded.
    bool unload();
    bool isUnloaded() const { return m_unloaded; }

    // Hides the window to the tray icon (minimises it instead when the desktop has no tray).
    void hideToTray();

    // Where the help file is looked for; the program's directory unless a test says otherwise.
    void setProgramDirectory(const QString& directory) { m_programDirectory = directory; }

    // Where the main menu opens, in the window's coordinates: the centre of btnMenu.
    QPoint btnMenuPopupPoint() const;

    // One of the six "HaltBox Now" commands: its question when the settings ask for it, then the
    // session exit and the end of the program.
    void haltBoxNow(const HaltBoxNowCommand& command);

    WarningDialog* warningDialog() const;
    QMenu* mnuMenu() const { return m_mainMenu; }
    QMenu* smnuMenu() const { return m_trayMenu; }

public Q_SLOTS:
    void activateOrDeactivate();
    void remindPassword();
    void openSettings();
    void openMenu();
    void openAdvancedSettings();
    void openAbout();
    void openHelp();
    void hideChosen();
    void exitProgram();
    void showFromTray();
    // The double click on the tray icon: shows the window, or terminates when the active settings
    // enable Double Click Termination.
    void trayDoubleClick();
    // A termination signal from the system: the program ends in order, without questions.
    void endBySignal();
    // A notification area appeared: a window that waits minimised for want of one (started with
    // "M", or hidden) moves to it.
    void trayBecameAvailable();

Q_SIGNALS:
    // The window has unloaded; the program ends.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void showWarning();
    void showFolderClearing(FolderClearingJob* job);
    void showDiskEjection(DiskEjectionJob* job);
    void terminateNow(std::int32_t flags);
    bool unloadWindows(bool askFirst);

    ProgramState& m_state;
    Services& m_services;
    AutomaticTermination& m_termination;
    SideWindows& m_side;
    TrayIcon& m_tray;

    QGroupBox* m_stateFrame = nullptr;
    QLabel* m_stateLabel = nullptr;
    QGroupBox* m_instructionsFrame = nullptr;
    QGroupBox* m_activatedFrame = nullptr;
    QLabel* m_activatedByLabel = nullptr;
    QLabel* m_deactivationLabel = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QPushButton* m_forgotButton = nullptr;
    QLabel* m_terminationLabel = nullptr;
    QGroupBox* m_countdownFrame = nullptr;
    QLabel* m_countdownLabel = nullptr;
    QGroupBox* m_buttonsFrame = nullptr;
    QPushButton* m_activateButton = nullptr;
    QPushButton* m_settingsButton = nullptr;
    QGroupBox* m_menuFrame = nullptr;
    QPushButton* m_menuButton = nullptr;
    QLabel* m_currentTimeLabel = nullptr;

    QMenu* m_mainMenu = nullptr;
    QMenu* m_trayMenu = nullptr;
    // The commands of both menus (one action each), and the tray's own "Show".
    QAction* m_advancedSettingsAction = nullptr;
    QAction* m_hideAction = nullptr;
    QAction* m_exitAction = nullptr;
    QAction* m_showAction = nullptr;

    QPointer<WarningDialog> m_warning;
    QString m_programDirectory;
    bool m_activateIsDefault = false;
    bool m_unloaded = false;
    bool m_waitingForTray = false; // minimised only because there was no notification area
};

} // namespace haltbox
