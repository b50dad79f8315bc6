#include "ui/windows/program_windows.h"

#include "engine/program_state.h"
#include "ui/actions/disk_ejection_window.h"
#include "ui/actions/folder_clearing_window.h"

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

void ProgramWindows::runFolderClearing(QWidget* parent, std::function<void()> finished)
{
    auto* form6 = new Form6(m_state.ActiveTermination.Folders.List, parent);
    m_form6 = form6;
    QObject::connect(form6, &QObject::destroyed, [finished = std::move(finished)] { finished(); });
    form6->open();
}

void ProgramWindows::runDiskEjection(QWidget* parent, std::function<void()> finished)
{
    auto* form7 = new Form7(m_state.ActiveTermination.Eject.Drives, m_services.drives, parent);
    m_form7 = form7;
    QObject::connect(form7, &QObject::destroyed, [finished = std::move(finished)] { finished(); });
    form7->open();
}

// ---- Closing ----------------------------------------------------------------------------------

void ProgramWindows::closeAll()
{
    // In the order the main window's unload closes them: Form2, (the settings dialogs,) the
    // splash, Form6, Form7. A closed window deletes itself, which also ends its step of the
    // termination sequence.
    for (QPointer<QWidget>* window : {&m_form2, &m_splash, &m_form6, &m_form7}) {
        if (QWidget* open = window->data()) {
            open->close();
            delete open; // at once, also when no event loop runs any more
        }
    }
}

} // namespace haltbox
