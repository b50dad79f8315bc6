#pragma once

#include <functional>

class QWidget;

namespace haltbox {

// The program's secondary windows as the main window and the start-up reach them: the about box,
// the two settings dialogs, folder clearing, disk ejection and the splash. The modal dialogs return
// when their window has closed. Folder clearing and disk ejection are steps of the termination
// sequence: they return at once, and call `finished` once, when their window has closed (whatever
// closed it, closeAll() too; possibly before they return).
class SideWindows
{
public:
    virtual ~SideWindows() = default;

    virtual void showAbout(QWidget* parent) = 0;            // Form2, modal, owned by parent
    virtual void showSettings(QWidget* parent) = 0;         // Form3, modal, owned by parent
    virtual void showAdvancedSettings(QWidget* parent) = 0; // Form4, modal, owned by parent
    virtual void runFolderClearing(QWidget* parent, std::function<void()> finished) = 0; // Form6, modal
    virtual void runDiskEjection(QWidget* parent, std::function<void()> finished) = 0;   // Form7, modal
    virtual void showSplash() = 0; // frmSplash, topmost; closes itself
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
    void runFolderClearing(QWidget*, std::function<void()> finished) override { finished(); }
    void runDiskEjection(QWidget*, std::function<void()> finished) override { finished(); }
    void showSplash() override {}
    void closeAll() override {}
};

} // namespace haltbox
