#include "ui/windows/program_windows.h"

#include "engine/about_rules.h"
#include "engine/program_state.h"
#include "platform/clock.h"
#include "ui/about/about_box.h"
#include "ui/about/splash.h"
#include "ui/actions/disk_ejection_window.h"
#include "ui/actions/folder_clearing_window.h"
#include "ui/common/window_helpers.h"
#include "ui/settings/settings_dialog.h"

#include <memory>
#include <random>

namespace haltbox {

ProgramWindows::ProgramWindows(ProgramState& state, Services& services) : m_state(state), m_services(services)
{
}

ProgramWindows::~ProgramWindows()
{
    closeAll();
    // No event loop runs any more to delete what closed: what is left goes now. No window is being
    // destroyed at this point (the guarded pointers of those that were are already null).
    for (QPointer<QWidget>* window : {&m_aboutBox, &m_splash, &m_folderClearing, &m_diskEjection})
        delete window->data();
}

// ---- About box and splash ---------------------------------------------------------------------

void ProgramWindows::showAbout(QWidget* parent)
{
    if (!m_aboutBox.isNull())
        return;
    // The logo is drawn from a generator seeded with the seconds since midnight.
    std::mt19937 generator(
        static_cast<std::mt19937::result_type>(secondsSinceMidnight(m_services.clock.now())));
    auto* aboutBox = new AboutBox(
        m_services.shell, [generator]() mutable { return std::generate_canonical<double, 32>(generator); },
        parent);
    m_aboutBox = aboutBox;
    aboutBox->exec();
}

void ProgramWindows::showSplash()
{
    if (!m_splash.isNull())
        return;
    auto* splash = new SplashScreen(m_services.clock);
    m_splash = splash;
    splash->show();
}

// ---- Settings dialogs -------------------------------------------------------------------------

namespace {

// Opens a settings dialog modally, built afresh, and unloads it when it closes. A dialog that is
// already open is brought to the front instead of opening a second copy.
template <typename Dialog>
void runSettingsDialog(QPointer<SettingsDialog>& open, ProgramState& state, Services& services,
                       QWidget* parent)
{
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    const std::unique_ptr<Dialog> dialog = std::make_unique<Dialog>(state, services, parent);
    open = dialog.get();
    dialog->load();
    // A dialog of the main window opens over it, as the window manager may leave it anywhere.
    dialog->adjustSize();
    centreOnParent(dialog.get());
    dialog->exec();
    open = nullptr;
}

} // namespace

void ProgramWindows::showSettings(QWidget* parent)
{
    runSettingsDialog<AutomaticTerminationSettings>(m_settings, m_state, m_services, parent);
}

void ProgramWindows::showAdvancedSettings(QWidget* parent)
{
    runSettingsDialog<AdvancedSettings>(m_advancedSettings, m_state, m_services, parent);
}

// ---- Steps of the termination sequence --------------------------------------------------------

void ProgramWindows::showFolderClearing(QWidget* parent, FolderClearingJob& job)
{
    auto* folderClearing = new FolderClearingWindow(job, parent);
    m_folderClearing = folderClearing;
    folderClearing->open();
}

void ProgramWindows::showDiskEjection(QWidget* parent, DiskEjectionJob& job)
{
    auto* diskEjection = new DiskEjectionWindow(job, parent);
    m_diskEjection = diskEjection;
    diskEjection->open();
}

// ---- Closing ----------------------------------------------------------------------------------

void ProgramWindows::closeAll()
{
    // In the order the main window's unload closes them: AboutBox, AutomaticTerminationSettings,
    // AdvancedSettings, the splash, FolderClearingWindow, DiskEjectionWindow. A closed side window deletes
    // itself later, from the event loop (it may be inside one of its own calls now); nothing goes on from its
    // end.
    const auto closeNow = [](QPointer<QWidget>& window) {
        if (QWidget* open = window.data()) {
            open->close();
            open->deleteLater();
        }
    };
    closeNow(m_aboutBox);
    for (SettingsDialog* dialog : {m_settings.data(), m_advancedSettings.data()}) {
        if (dialog != nullptr)
            dialog->requestClose();
    }
    for (QPointer<QWidget>* window : {&m_splash, &m_folderClearing, &m_diskEjection})
        closeNow(*window);
}

} // namespace haltbox
