#include "ui/windows/program_windows.h"

#include "engine/about_rules.h"
#include "engine/program_state.h"
#include "platform/clock.h"
#include "ui/about/about_box.h"
#include "ui/about/splash.h"
#include "ui/actions/disk_ejection_window.h"
#include "ui/actions/folder_clearing_window.h"

#include <random>

namespace haltbox {

ProgramWindows::ProgramWindows(ProgramState& state, Services& services) : m_state(state), m_services(services)
{
}

ProgramWindows::~ProgramWindows()
{
    closeAll();
}

// ---- About box and splash ---------------------------------------------------------------------

void ProgramWindows::showAbout(QWidget* parent)
{
    if (!m_form2.isNull())
        return;
    // The logo is drawn from a generator seeded with the seconds since midnight.
    std::mt19937 generator(
        static_cast<std::mt19937::result_type>(secondsSinceMidnight(m_services.clock.now())));
    auto* form2 = new Form2(
        m_services.shell, [generator]() mutable { return std::generate_canonical<double, 32>(generator); },
        parent);
    m_form2 = form2;
    form2->exec();
}

void ProgramWindows::showSplash()
{
    if (!m_splash.isNull())
        return;
    auto* splash = new frmSplash(m_services.clock);
    m_splash = splash;
    splash->show();
}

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
