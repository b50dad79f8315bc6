#pragma once

#include "ui/main/side_windows.h"

#include <QPointer>
#include <QWidget>

namespace haltbox {

struct ProgramState;
struct Services;
class SettingsDialog;

// The program's side windows as the running program opens them. Each window is built when it is
// first shown, never at start-up, and unloaded when it closes.
class ProgramWindows final : public SideWindows
{
public:
    ProgramWindows(ProgramState& state, Services& services);
    ~ProgramWindows() override;

    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    void showAbout(QWidget* parent) override;
    void showSettings(QWidget* parent) override;
    void showAdvancedSettings(QWidget* parent) override;
    void showFolderClearing(QWidget* parent, FolderClearingJob& job) override;
    void showDiskEjection(QWidget* parent, DiskEjectionJob& job) override;
    void showSplash() override;
    void closeAll() override;

private:
    ProgramState& m_state;
    Services& m_services;
    QPointer<SettingsDialog> m_settings;         // AutomaticTerminationSettings while it is open
    QPointer<SettingsDialog> m_advancedSettings; // AdvancedSettings while it is open
    // The side actions and the about windows while they are open; each deletes itself (later) on
    // closing.
    QPointer<QWidget> m_aboutBox;
    QPointer<QWidget> m_splash;
    QPointer<QWidget> m_folderClearing;
    QPointer<QWidget> m_diskEjection;
};

} // namespace haltbox
