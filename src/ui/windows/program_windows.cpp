#include "ui/windows/program_windows.h"

#include "engine/program_state.h"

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

void ProgramWindows::showSettings(QWidget*) {}

void ProgramWindows::showAdvancedSettings(QWidget*) {}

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

void ProgramWindows::closeAll() {}

} // namespace haltbox
