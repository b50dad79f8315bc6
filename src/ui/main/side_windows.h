#pragma once

class QWidget;

namespace haltbox {

// The program's secondary windows as the main window and the start-up reach them: the about box,
// the two settings dialogs, folder clearing, disk ejection and the splash. The modal ones return when
// their window has closed.
class SideWindows
{
public:
    virtual ~SideWindows() = default;

    virtual void showAbout(QWidget* parent) = 0;            // Form2, modal, owned by parent
    virtual void showSettings(QWidget* parent) = 0;         // Form3, modal, owned by parent
    virtual void showAdvancedSettings(QWidget* parent) = 0; // Form4, modal, owned by parent
    virtual void runFolderClearing(QWidget* parent) = 0;    // Form6, modal, owned by parent
    virtual void runDiskEjection(QWidget* parent) = 0;      // Form7, modal, owned by parent
    virtual void showSplash() = 0;                          // frmSplash, topmost; closes itself
    // Closes every one of them that is open: Form2, Form3, Form4, frmSplash, Form6, Form7.
    virtual void closeAll() = 0;
};

// Side windows that do nothing, until the windows themselves exist.
class NoSideWindows final : public SideWindows
{
public:
    void showAbout(QWidget*) override {}
    void showSettings(QWidget*) override {}
    void showAdvancedSettings(QWidget*) override {}
    void runFolderClearing(QWidget*) override {}
    void runDiskEjection(QWidget*) override {}
    void showSplash() override {}
    void closeAll() override {}
};

} // namespace haltbox
