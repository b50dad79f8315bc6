#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace haltbox {

struct ProgramState;
struct Services;
class AutomaticTermination;
class SessionEndWatch;
class SideWindows;
class TrayIcon;
class MainWindow;
class TerminationSignals;

// What the running program says when an administrator has changed a system file.
QString systemSettingsChangedText();

// The text behind the program's path: the arguments joined by single blanks.
QString argumentText(const QStringList& arguments);

// What the start-up leaves running: the Automatic Termination and its main window, a view of it.
// The program ends when form emits MainWindow::unloaded().
struct RunningProgram
{
    RunningProgram();
    RunningProgram(RunningProgram&&) noexcept;
    RunningProgram& operator=(RunningProgram&&) noexcept;
    ~RunningProgram();

    std::unique_ptr<AutomaticTermination> termination;
    std::unique_ptr<MainWindow> form;
    // After a plain request that the session manager took: the program stays until the session ends.
    std::unique_ptr<SessionEndWatch> sessionEnd;
};

// The start-up procedure: reads the switches of the argument text, shows the splash unless "NS",
// loads the settings, prepares a start-up activation for "ATA", shows the main window (hidden again
// for "M") and activates a prepared start-up activation without asking. The application then quits
// once the main window has unloaded; `signals`, when given, ends the main window in order.
// A later start in the session asked for the main window: it comes back in its normal state, in
// front and focused, as from the tray icon. Nothing once the window has unloaded.
void showMainWindow(MainWindow& form);

RunningProgram runStartup(const QString& argumentText, ProgramState& state, Services& services,
                          SideWindows& sideWindows, TrayIcon& tray, TerminationSignals* signals = nullptr);

// Runs the event loop of a started program until it ends; returns at once when the program ended
// during its start-up.
int runEventLoop(const RunningProgram& program);

} // namespace haltbox
