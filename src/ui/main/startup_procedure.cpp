#include "ui/main/startup_procedure.h"

#include "engine/program_state.h"
#include "platform/clock.h"
#include "platform/termination_signals.h"
#include "startup/command_line.h"
#include "startup/settings.h"
#include "startup/startup_activation.h"
#include "ui/main/main_window.h"
#include "ui/main/side_windows.h"
#include "ui/main/tray_icon.h"

#include <QApplication>

namespace haltbox {

QString argumentText(const QStringList& arguments)
{
    return arguments.mid(1).join(u' ');
}

void showMainWindow(Form1& form)
{
    if (form.isUnloaded())
        return;
    form.showNormal();
    form.changeHidden(false);
    form.raise();
    form.activateWindow();
}

RunningProgram runStartup(const QString& text, ProgramState& state, Services& services,
                          SideWindows& sideWindows, TrayIcon& tray, TerminationSignals* signals)
{
    // The main window hides to the tray and the warning may be the only window: the program ends
    // when the main window unloads, not when its last visible window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    const StartupSwitches switches = parseSwitches(text);
    if (switches.showSplash)
        sideWindows.showSplash();

    static_cast<StoredSettings&>(state) = loadSettings(services.reg, services.clock);
    state.bStartHidden = switches.startHidden;
    state.bStartupActivation = false;
    if (switches.activateAtStartup) {
        if (auto active = startupActivation(state.StartupTerminationSettings, services.clock.now())) {
            state.ActiveTermination = *active;
            state.bStartupActivation = true;
        }
    }

    RunningProgram program;
    program.form = std::make_unique<Form1>(state, services, sideWindows, tray);
    Form1* form = program.form.get();
    // Queued, so that an end reached during start-up quits once the event loop runs.
    QObject::connect(form, &Form1::unloaded, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    if (signals != nullptr)
        QObject::connect(signals, &TerminationSignals::terminationRequested, form, &Form1::endBySignal);

    form->show();
    if (state.bStartHidden) {
        // Only the tray icon stays; without a tray the window waits minimised instead.
        if (tray.isAvailable())
            form->hide();
        else
            form->showMinimized();
    }
    if (state.bStartupActivation)
        form->btnActivate_Click();
    return program;
}

} // namespace haltbox
