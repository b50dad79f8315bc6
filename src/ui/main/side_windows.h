#pragma once

class QWidget;

namespace haltbox {

class DiskEjectionJob;
class FolderClearingJob;

// The program's secondary windows as the main window and the start-up reach them: the about box,
// the two settings dialogs, folder clearing, disk ejection and the splash. The modal dialogs return
// when their window has closed. Folder clearing and disk ejection only show a job of the
// termination sequence: they return at once, and their window closes when the job has finished;
// nothing waits for the window.
class SideWindows
{
public:
    virtual ~SideWindows() = default;

    virtual void showAbout(QWidget* parent) = 0;            // AboutBox, modal
    virtual void showSettings(QWidget* parent) = 0;         // AutomaticTerminationSettings, modal
    virtual void showAdvancedSettings(QWidget* parent) = 0; // AdvancedSettings, modal
    virtual void showFolderClearing(QWidget* parent,
                                    FolderClearingJob& job) = 0;              // FolderClearingWindow, modal
    virtual void showDiskEjection(QWidget* parent, DiskEjectionJob& job) = 0; // DiskEjectionWindow, modal
    virtual void showSplash() = 0; // SplashScreen, topmost; closes itself
    // Closes every one of them that is open: AboutBox, AutomaticTerminationSettings, AdvancedSettings,
    // SplashScreen, FolderClearingWindow, DiskEjectionWindow.
    virtual void closeAll() = 0;
};

} // namespace haltbox
