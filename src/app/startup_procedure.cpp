#include "app/startup_procedure.h"

#include "engine/automatic_termination.h"
#include "engine/event_history.h"
#include "engine/program_state.h"
#include "engine/session_end_watch.h"
#include "platform/autostart.h"
#include "platform/clock.h"
#include "platform/desktop_id.h"
#include "platform/notifications.h"
#include "platform/prompts.h"
#include "platform/termination_signals.h"
#include "settings/command_line.h"
#include "settings/registry.h"
#include "settings/settings.h"
#include "settings/settings_save.h"
#include "settings/startup_activation.h"
#include "settings/system_layer.h"
#include "settings/system_settings_watch.h"
#include "ui/common/window_helpers.h"
#include "ui/main/main_window.h"
#include "ui/main/side_windows.h"
#include "ui/main/tray_icon.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace haltbox {

namespace {

// The system asks the program to end (a termination signal), at whatever moment: the main window
// ends in order, every window still waiting for an answer (a message of the start-up, a question,
// a modal dialog) is answered as declined so that its nested event loop returns, and the event loop
// quits. Asked again, it does all that again: nothing is left that could keep the process alive.
void endOnRequest(MainWindow* form)
{
    form->endBySignal();
    closeShownWindows(form);
    QCoreApplication::exit(0);
}

// An administrator changed a system file while the program runs: said once per change, without
// waiting for an answer. A desktop notification where there is one and it cannot take the place of
// the warning's; a message otherwise.
void tellSystemSettingsChanged(MainWindow* form, Services& services, const AutomaticTermination& termination)
{
    const QString text = systemSettingsChangedText();
    if (services.notifications != nullptr && !termination.isActivated()) {
        Notice notice;
        notice.summary = QStringLiteral("HaltBox");
        notice.body = text;
        services.notifications->show(notice);
        return;
    }
    QMetaObject::invokeMethod(
        form, [form, &prompts = services.prompts, text] { prompts.information(text, form); },
        Qt::QueuedConnection);
}

} // namespace

QString systemSettingsChangedText()
{
    return QCoreApplication::translate("haltbox::StartupProcedure",
                                       "The administrator has changed HaltBox's system settings. The change "
                                       "applies the next time you log in.");
}

RunningProgram::RunningProgram() = default;
RunningProgram::RunningProgram(RunningProgram&&) noexcept = default;
RunningProgram& RunningProgram::operator=(RunningProgram&&) noexcept = default;
RunningProgram::~RunningProgram()
{
    // The window first: it is a view of the termination.
    form.reset();
}

QString argumentText(const QStringList& arguments)
{
    return arguments.mid(1).join(u' ');
}

void showMainWindow(MainWindow& form)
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

    // One read of the store, which waits a few seconds at most for a busy store: a termination
    // signal that arrives meanwhile waits in its pipe and is acted on as the event loop starts.
    SettingsLoadReport load;
    services.reg.setSystemLayer(readSystemLayer());
    // What the system files hold that is not used goes to standard error too, for whoever started
    // the program from a terminal or reads the session's log.
    const QString systemProblems = systemProblemLines(services.reg.systemLayer().problems);
    if (!systemProblems.isEmpty()) {
        std::fputs(systemProblems.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    }
    static_cast<StoredSettings&>(state) = loadSettings(services.reg, services.clock, &load);
    // In the history too, once the settings say whether it is kept.
    for (const SystemProblem& problem : services.reg.systemLayer().problems)
        recordEvent(services, state.StartupOptions, EventSeverity::Warning, systemProblemLine(problem));
    // Which policy applies to this user: the one for everyone, or a group's.
    if (!services.reg.systemLayer().policies.empty())
        recordEvent(services, state.StartupOptions, EventSeverity::Info,
                    QStringLiteral("policy in force: ") + policyInForce(services.reg.systemLayer()));
    // The start-up entry follows the stored options: a save that was cut off between the entry and
    // the store leaves the entry a step behind, on the safe side, and this puts it right.
    if (services.autostart != nullptr && !load.unreadable()) {
        QString ignored;
        reconcileAutostart(*services.autostart, state.StartupOptions, &ignored);
    }
    state.startHidden = switches.startHidden;

    RunningProgram program;
    program.termination = std::make_unique<AutomaticTermination>(state, services);
    // Only the start-up record as the user stored it may end the session: never defaults that stand
    // in for a store that is unreadable, missing or incomplete.
    bool passedToday = false;
    std::optional<ActiveTerminationRecord> startupRecord;
    if (switches.activateAtStartup && startupRecordStored(load, state.StartupTerminationSettings)) {
        // A policy's moment that has passed still ends a later session, some minutes after its start.
        const std::optional<int> late = lateStartMinutes(load, state.StartupTerminationSettings);
        startupRecord =
            startupActivation(state.StartupTerminationSettings, services.clock.now(), late, &passedToday);
    }
    program.form = std::make_unique<MainWindow>(state, services, *program.termination, sideWindows, tray);
    MainWindow* form = program.form.get();
    // Queued, so that an end reached during start-up quits once the event loop runs.
    QObject::connect(form, &MainWindow::unloaded, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    if (signals != nullptr)
        QObject::connect(signals, &TerminationSignals::terminationRequested, form,
                         [form] { endOnRequest(form); });
    // A session end that a program cancelled brings the program back as its rules say; the session
    // bus closing is the end of the session, and of the program.
    program.sessionEnd = std::make_unique<SessionEndWatch>(state, services, *program.termination);
    QObject::connect(program.sessionEnd.get(), &SessionEndWatch::sessionEnded, form,
                     [form] { endOnRequest(form); });
    // The system files as read now stay in force for this run; a change is only told.
    auto* watch = new SystemSettingsWatch(form);
    QObject::connect(watch, &SystemSettingsWatch::changed, form,
                     [form, &services, termination = program.termination.get()] {
                         tellSystemSettingsChanged(form, services, *termination);
                     });

    if (!state.startHidden) {
        form->show();
    } else if (tray.isAvailable()) {
        // Only the tray icon: the window is not even made on the screen until the user asks for it.
        // (Shown and hidden again in one step, it could be left as an empty frame that nothing draws.)
        // Its clock, started for a window that shows, rests.
        program.termination->stopClock();
    } else {
        // No tray yet: with the session the panel often starts after the program. The window stays
        // unmade meanwhile; a tray that comes in time takes the program as above, and without one the
        // window waits minimised on the task bar instead, so that the program stays reachable.
        program.termination->stopClock();
        QTimer::singleShot(tray.arrivalWait(), form, [form, &tray] {
            if (!tray.isAvailable() && !form->isUnloaded() && !form->isVisible())
                form->showMinimized();
        });
    }
    // Activated once the window shows it, so that it hears the first tick (and a warning due at once).
    if (startupRecord)
        program.termination->activateAtStartup(*startupRecord);
    else if (passedToday && services.notifications != nullptr) {
        // The user's own start-up moment has passed today: said, so that the session is not
        // believed to be managed.
        Notice notice;
        notice.summary = QStringLiteral("HaltBox");
        notice.body = QCoreApplication::translate(
            "haltbox::Startup", "Today's moment for Automatic Termination at start-up has "
                                "already passed, so Automatic Termination was not activated.");
        notice.iconName = desktopEntryId();
        services.notifications->show(notice);
    }
    // Each system file that is not used is said once, the same way.
    for (const QString& notice : services.reg.systemLayer().notices) {
        QMetaObject::invokeMethod(
            form, [form, &prompts = services.prompts, notice] { prompts.information(notice, form); },
            Qt::QueuedConnection);
    }
    if (load.unreadable()) {
        // Once the event loop runs, so that the window is up and a termination signal is heard while
        // the message waits for its answer.
        const QString notice = storeUnreadableText(load, switches.activateAtStartup);
        QMetaObject::invokeMethod(
            form, [form, &prompts = services.prompts, notice] { prompts.information(notice, form); },
            Qt::QueuedConnection);
    }
    return program;
}

int runEventLoop(const RunningProgram& program)
{
    // The program may have ended during the start-up already (a termination signal while a start-up
    // message waited, or a session exit requested at once): a quit asked for before the event loop
    // ran would be lost, and the process would wait for ever without a window.
    if (program.form == nullptr || program.form->isUnloaded())
        return 0;
    return QApplication::exec();
}

} // namespace haltbox
