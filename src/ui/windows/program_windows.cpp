#include "ui/windows/program_windows.h"

#include "engine/program_state.h"
#include "ui/settings/settings_dialog.h"

#include <memory>

namespace haltbox {

ProgramWindows::ProgramWindows(ProgramState& state, Services& services) : m_state(state), m_services(services)
{
}

ProgramWindows::~ProgramWindows()
{
    closeAll();
}

// ---- About box and splash ---------------------------------------------------------------------

void ProgramWindows::showAbout(QWidget*) {}

void ProgramWindows::showSplash() {}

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
    dialog->exec();
    open = nullptr;
}

} // namespace

void ProgramWindows::showSettings(QWidget* parent)
{
    runSettingsDialog<Form3>(m_settings, m_state, m_services, parent);
}

void ProgramWindows::showAdvancedSettings(QWidget* parent)
{
    runSettingsDialog<Form4>(m_advancedSettings, m_state, m_services, parent);
}

// ---- Steps of the termination sequence --------------------------------------------------------

void ProgramWindows::runFolderClearing(QWidget*, std::function<void()> finished)
{
    finished();
}

void ProgramWindows::runDiskEjection(QWidget*, std::function<void()> finished)
{
    finished();
}

// ---- Closing ----------------------------------------------------------------------------------

void ProgramWindows::closeAll()
{
    for (SettingsDialog* dialog : {m_settings.data(), m_advancedSettings.data()}) {
        if (dialog != nullptr)
            dialog->requestClose();
    }
}

} // namespace haltbox
