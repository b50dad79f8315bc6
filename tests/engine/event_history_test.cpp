// The program's history in the system log, at the engine: each event of a termination (activation
// from each origin, the warning, the exit request and its result, a deactivation, every refusal)
// gives exactly one line, which never holds the custom message or the password; the start-up
// options' switch (sulogd) turns it off. And the lines of the system files' problems.
#include "engine/automatic_termination.h"
#include "engine/event_history.h"
#include "engine/program_state.h"
#include "engine/session_commands.h"
#include "platform/termination_types.h"
#include "settings/registry.h"
#include "settings/system_layer.h"
#include "support/fake_jobs.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// The two values are distinctive, so any line that leaked them would fail the contains checks
// below.
const QString kMessage = QStringLiteral("Custom words for the lab");
const QString kPassword = QStringLiteral("s3cret-Pass");

// One program at Monday 15 June 2026, 12:00:00 (UTC): the settings log off today at 12:10:00, warn
// five minutes before with a custom message, and protect the deactivation with a password.
struct Rig
{
    Rig()
    {
        TerminationSettingsRecord& t = state.TerminationSettings;
        t.Deactivation = true;
        t.UseDate = true;
        t.Day = 15;
        t.Month = 6;
        t.Year = 2026;
        t.Hour = 12;
        t.Minute = 10;
        t.WarningMessage = {true, 5, true, kMessage};
        t.PasswordProtect.Enabled = true;
        t.PasswordProtect.Password = kPassword;
        // The alarm and the event log are attached by pointer after Services is built. log.lines
        // then collects each history line the engine writes.
        services.alarm = &alarm;
        services.eventLog = &log;
        termination.setJobFactory(jobs.factory());
    }

    Journal journal;
    FakeClock clock;
    FakePrompts prompts;
    MemoryRegistry backend;
    SettingsStore reg{backend};
    FakeSessionExit sessionExit{journal};
    FakeShell shell;
    FakeAlarm alarm;
    FakeEventLog log;
    // Members are built in declaration order. Services needs the fakes declared above it,
    // termination needs state and services, and commands needs termination and clock, so moving a
    // member up could hand a constructor an unbuilt object.
    Services services{clock, prompts, reg, sessionExit, shell};
    ProgramState state;
    FakeJobs jobs;
    AutomaticTermination termination{state, services};
    SessionCommands commands{state, termination, clock};
};

// Lines from before are cleared, so only the lines written by act are compared with line.
struct Case
{
    const char* name;
    std::function<void(Rig&)> before; // not recorded
    std::function<void(Rig&)> act;
    QString line;
};

// The settings' moment as it appears in a line: the type word, then the ISO time with its UTC
// offset.
const QString kMoment = QStringLiteral("logoff at 2026-06-15T12:10:00+00:00");

std::vector<Case> cases()
{
    auto activated = [](Rig& r) { r.termination.activate(); };
    auto nothing = [](Rig&) {};
    return {
        {"activation from the window", nothing, activated,
         QStringLiteral("activated: %1 (window)").arg(kMoment)},
        {"activation at start-up", nothing,
         [](Rig& r) { r.termination.activateAtStartup(activeTerminationFrom(r.state.TerminationSettings)); },
         QStringLiteral("activated: %1 (start-up)").arg(kMoment)},
        {"activation from the command line", nothing,
         [](Rig& r) {
             // The arguments are type word, force and time. Forced reboot at 12:30 becomes "forced
             // reboot at ... (command line)".
             EXPECT_EQ(r.commands.activate(QStringLiteral("reboot"), true, QStringLiteral("12:30")).answer,
                       CommandAnswer::Done);
         },
         QStringLiteral("activated: forced reboot at 2026-06-15T12:30:00+00:00 (command line)")},
        {"warning", activated,
         [](Rig& r) {
             // 12:05 is five minutes before 12:10, so this tick is the one that shows the warning.
             r.clock.set(QDateTime(QDate(2026, 6, 15), QTime(12, 5, 0)));
             r.termination.tick();
         },
         QStringLiteral("warning shown: ") + kMoment},
        {"exit request accepted", nothing,
         [](Rig& r) {
             // The fields are accepted, reason and route. An accepted request names its route
             // after "via".
             r.sessionExit.result = {true, {}, QStringLiteral("org.freedesktop.login1")};
             // Force is added to the type as a flag, which the line prints as "shutdown, forced".
             r.termination.requestExit(kTypeShutdown + kForceFlag);
         },
         QStringLiteral("exit requested: shutdown, forced, via org.freedesktop.login1: accepted")},
        {"exit request refused", nothing,
         [](Rig& r) {
             // A refused request carries a reason but no route, so its line has no "via" part.
             r.sessionExit.result = {false, QStringLiteral("no session manager answered")};
             r.termination.requestExit(kTypeLogOff);
         },
         QStringLiteral("exit requested: logoff, plain: refused: no session manager answered")},
        {"deactivation from the window", activated, [](Rig& r) { r.termination.deactivate(kPassword); },
         QStringLiteral("deactivated (window)")},
        {"deactivation from the command line", activated,
         [](Rig& r) { EXPECT_EQ(r.commands.cancel(kPassword).answer, CommandAnswer::Done); },
         QStringLiteral("deactivated (command line)")},
        {"refused: moment passed", [](Rig& r) { r.state.TerminationSettings.Hour = 11; }, activated,
         QStringLiteral("refused: activation, the moment has passed (window)")},
        {"refused: already activated", activated,
         [](Rig& r) { r.commands.activate(QStringLiteral("reboot"), false, QStringLiteral("12:30")); },
         QStringLiteral("refused: activation, already activated (command line)")},
        {"refused: fixed by policy",
         [](Rig& r) {
             // A policy value for attype in the system layer fixes the moment and type, so the
             // command-line activation is refused.
             SystemLayer layer;
             layer.policies.push_back(
                 SettingsStore::textValue(QStringLiteral("attype"), QStringLiteral("1")));
             r.reg.setSystemLayer(layer);
         },
         [](Rig& r) { r.commands.activate(QStringLiteral("reboot"), false, QStringLiteral("12:30")); },
         QStringLiteral("refused: activation, the moment and type are fixed by policy (command line)")},
        {"refused: deactivation forbidden",
         [](Rig& r) {
             // Deactivation is forbidden before activating, so the later cancel is refused even
             // with the right password.
             r.state.TerminationSettings.Deactivation = false;
             r.termination.activate();
         },
         [](Rig& r) { r.commands.cancel(kPassword); },
         QStringLiteral("refused: deactivation forbidden (command line)")},
        {"refused: wrong password", activated, [](Rig& r) { r.commands.cancel(QStringLiteral("guess")); },
         QStringLiteral("refused: deactivation, wrong password (command line)")},
    };
}

} // namespace

// Each row runs twice, with event logging on and then off. It gets a fresh Rig each time, so no
// state from one row reaches the next.
TEST(EventHistory, EachEventGivesOneLineAndTheSwitchTurnsThemOff)
{
    for (const bool logging : {true, false}) {
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(c.name) + (logging ? "" : ", sulogd=0"));
            auto rig = std::make_unique<Rig>();
            rig->state.StartupOptions.LogEvents = logging;
            c.before(*rig);
            // Clears whatever the setup step wrote, so only the action's lines remain to be
            // checked.
            rig->log.lines.clear();
            c.act(*rig);
            if (!logging) {
                EXPECT_EQ(rig->log.lines, QStringList());
                continue;
            }
            // Exactly one line, equal to the expected one; a second line for the same event would
            // fail.
            EXPECT_EQ(rig->log.lines, QStringList{c.line});
            for (const QString& line : rig->log.lines) {
                EXPECT_FALSE(line.contains(kMessage)) << line.toStdString();
                EXPECT_FALSE(line.contains(kPassword)) << line.toStdString();
            }
        }
    }
}

TEST(EventHistory, SystemFileProblemLinesNameTheFileAndTheValue)
{
    // The fields are file, key and problem. An empty key is left out, as in the second call. The
    // two files give different prefixes: "policy problem" and "machine settings problem".
    EXPECT_EQ(
        systemProblemLine({QStringLiteral("/etc/xdg/Morvane/HaltBox/policies.reg"), QStringLiteral("stthou"),
                           QStringLiteral("it must be a whole number from 0 to 23, not \"25\"")}),
        QStringLiteral("policy problem: /etc/xdg/Morvane/HaltBox/policies.reg: stthou: it must be a whole "
                       "number from 0 to 23, not \"25\""));
    EXPECT_EQ(
        systemProblemLine({QStringLiteral("/etc/xdg/Morvane/HaltBox/machine.reg"), QString(),
                           QStringLiteral("line 3: not a key")}),
        QStringLiteral("machine settings problem: /etc/xdg/Morvane/HaltBox/machine.reg: line 3: not a key"));
}

// The lines of the actions that keep the session, the snooze, the stages and the repetition: one
// line each, stable English, the action's command word; a refusal says why and whether a program
// blocked it.
TEST(EventHistory, LinesOfTheSessionKeepingEvents)
{
    // UTC pins the +00:00 offset in every expected line.
    ScopedTimeZone zone("UTC");
    ActiveTerminationRecord a;
    a.Year = 2026;
    a.Month = 6;
    a.Day = 15;
    a.Hour = 22;
    a.TerminationType.Type = kTypeShutdown;
    a.RepeatDays = 0b0111110; // Monday to Friday
    PowerActionResult blocked;
    // The blanks around the reason are trimmed in the line. The expected line does not mention the
    // inhibitor flag.
    blocked.reason = QStringLiteral("  Operation inhibited  ");
    blocked.blockedByInhibitor = true;
    // The fields are accepted, reason and route, as in the exit results above.
    const PowerActionResult taken{true, QString(), QStringLiteral("logind Suspend")};
    const struct
    {
        QString line;
        const char* expected;
    } cases[] = {
        {nextOccurrenceLine(a),
         "next occurrence: shutdown at 2026-06-15T22:00:00+00:00 (repeating Mon Tue Wed Thu Fri)"},
        {warningStageLine(a, 1), "warning stage: 1 min before shutdown at 2026-06-15T22:00:00+00:00"},
        {warningStageLine(a, 5), "warning stage: 5 min before shutdown at 2026-06-15T22:00:00+00:00"},
        {snoozedLine(a, 10, 2, 3, CommandOrigin::CommandLine),
         "snoozed: 10 min, 2 of 3, now shutdown at 2026-06-15T22:00:00+00:00 (command line)"},
        {sessionKeepingRequestLine(static_cast<std::int32_t>(SessionAction::Suspend), taken),
         "requested: suspend, via logind Suspend: accepted"},
        {sessionKeepingRequestLine(static_cast<std::int32_t>(SessionAction::SuspendThenHibernate), blocked),
         "requested: suspend-then-hibernate: refused: Operation inhibited"},
        {sessionKeepingRequestLine(static_cast<std::int32_t>(SessionAction::Lock), PowerActionResult{}),
         "requested: lock: refused"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, QString::fromUtf8(c.expected));
}
