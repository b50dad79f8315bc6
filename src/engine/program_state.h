#pragma once

#include "settings/settings.h"

namespace haltbox {

class Autostart;
class Clock;
class DesktopNotifications;
class DriveService;
class EventLog;
class FolderBrowser;
class PowerActions;
class Prompts;
class SettingsStore;
class SessionEndSignals;
class SessionExit;
class Shell;
class SleepWatch;
class WallClockAlarm;

// The program's settings records, which live for the whole run, and how it was started. One instance
// is made in main and handed to the windows; tests make their own. Whether Automatic Termination is
// activated or ending is AutomaticTermination's own (`isActivated()`, `isTerminating()`).
struct ProgramState : StoredSettings
{
    bool startHidden = false; // started with "M"
};

// The operating-system services the program uses, built once in main. Tests hand in fakes.
struct Services
{
    Clock& clock;
    Prompts& prompts;
    SettingsStore& reg;
    SessionExit& sessionExit;
    Shell& shell;
    // Services of the settings dialogs and the termination's side actions; null where a test or a
    // system has none.
    DriveService* drives = nullptr;
    Autostart* autostart = nullptr;
    FolderBrowser* folderBrowser = nullptr;
    DesktopNotifications* notifications = nullptr; // the warning also as a desktop notification
    // When the main window wakes: an alarm on the wall clock (null: a timer over `clock`), and the
    // news of sleep (null: none).
    WallClockAlarm* alarm = nullptr;
    SleepWatch* sleepWatch = nullptr;
    // The program's history in the system log (null: none).
    EventLog* eventLog = nullptr;
    // What the session says of its end after a request its session manager took (null: nothing).
    SessionEndSignals* sessionEndSignals = nullptr;
    // Sleep and lock (null: the system offers neither).
    PowerActions* powerActions = nullptr;
};

} // namespace haltbox
