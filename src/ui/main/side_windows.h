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

    virtual void showAbout(QWidget* parent) = 0;                                  // Form2, modal
    virtual void showSettings(QWidget* parent) = 0;                               // Form3, modal
    virtual void showAdvancedSettings(QWidget* parent) = 0;                       // Form4, modal
    virtual void showFolderClearing(QWidget* parent, FolderClearingJob& job) = 0; // Form6, modal
    virtual void showDiskEjection(QWidget* parent, DiskEjectionJob& job) = 0;     // Form7, modal
    virtual void showSplash() = 0; // frmSplash, topmost; closes itself
    // Closes every one of them that is open: Form2, Form3, Form4, frmSplash, Form6, Form7.
    virtual void closeAll() = 0;
};

} // namespace haltbox
