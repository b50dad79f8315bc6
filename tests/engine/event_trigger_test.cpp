// The triggers that wait for an event, through AutomaticTermination on the fake clock: the end of
// programs (by name, by id, reused ids, a program that comes only later) and the user away (counted
// from the activation, withdrawn by input), with the optional latest moment.
#include "engine/automatic_termination.h"
#include "engine/program_state.h"
#include "engine/trigger.h"
#include "settings/registry.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// Monday 15 June 2026, 12:00:00 in Berlin; shut down with a warning five minutes before, no folders
// and no drives.
class EventTriggers : public ::testing::Test
{
protected:
    EventTriggers()
    {
        TerminationSettingsRecord& t = state.TerminationSettings;
        t.Deactivation = true;
        t.UseDate = true;
        t.Day = 15;
        t.Month = 6;
        t.Year = 2026;
        t.Hour = 12;
        t.Minute = 30;
        t.TerminationType.Type = kTypeShutdown;
        t.WarningMessage.Enabled = true;
        t.WarningMessage.Minutes = 5;
        services.processes = &processes;
        services.idle = &idle;
        services.triggerAlarm = &lookAlarm;
        QObject::connect(&termination, &AutomaticTermination::warningDue, &termination,
                         [this] { journal.append(QStringLiteral("warning")); });
        QObject::connect(&termination, &AutomaticTermination::warningWithdrawn, &termination,
                         [this] { journal.append(QStringLiteral("withdrawn")); });
    }

    QDateTime at(int h, int m, int s, int ms = 0) const
    {
        return QDateTime(QDate(2026, 6, 15), QTime(h, m, s, ms));
    }
    // The clock goes to the main alarm's moment, and the alarm rings.
    void ringMainAlarm()
    {
        ASSERT_TRUE(alarm.armedAt.has_value());
        clock.set(*alarm.armedAt);
        alarm.ring();
    }
    ActiveTerminationRecord startupRecord(std::int32_t kind)
    {
        ActiveTerminationRecord a;
        copySharedFields(a, state.TerminationSettings);
        a.Trigger.Kind = kind;
        return a;
    }

    ScopedTimeZone zone{"Europe/Berlin"};
    Journal journal;
    FakeClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0))};
    FakePrompts prompts;
    MemoryRegistry backend;
    SettingsStore reg{backend};
    FakeSessionExit sessionExit{journal};
    FakeShell shell;
    FakeAlarm alarm;
    FakeAlarm lookAlarm;
    FakeSleepWatch sleepWatch;
    FakeNotifications notifications{journal};
    FakeProcessWatch processes;
    FakeIdleMonitor idle;
    Services services{clock,   prompts,        reg,    sessionExit, shell, nullptr, nullptr,
                      nullptr, &notifications, &alarm, &sleepWatch};
    ProgramState state;
    AutomaticTermination termination{state, services};
};

} // namespace

TEST_F(EventTriggers, ANameFiresOnlyAfterItsLastProcessEnded)
{
    processes.start(QStringLiteral("firefox"), 4242);
    processes.start(QStringLiteral("firefox"), 4243);
    state.TerminationSettings.Trigger.Kind = kTriggerProgramEnds;
    state.TerminationSettings.Trigger.Programs = {QStringLiteral("firefox")};

    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    // Nothing is due while both run: no alarm, no moment.
    EXPECT_FALSE(alarm.armedAt.has_value());
    EXPECT_EQ(termination.waitingFor(), QStringLiteral("firefox (4242), firefox (4243)"));
    EXPECT_EQ(termination.triggerKind(), QStringLiteral("process"));

    clock.set(at(12, 0, 4));
    processes.end(4242);
    EXPECT_FALSE(alarm.armedAt.has_value());
    EXPECT_FALSE(termination.currentMoment().isValid());

    // The last one ends at 12:00:10.5: the moment is the next whole second plus the warning's minutes,
    // and the warning opens in that next second.
    clock.set(at(12, 0, 10, 500));
    processes.end(4243);
    EXPECT_EQ(termination.currentMoment(), at(12, 5, 11));
    EXPECT_EQ(alarm.armedAt, at(12, 0, 11));
    EXPECT_TRUE(termination.waitingFor().isEmpty());
    ringMainAlarm();
    EXPECT_EQ(journal.count(QStringLiteral("warning")), 1);
    EXPECT_EQ(termination.triggerReason(),
              QStringLiteral("firefox (4243) ended at 12:00; shutting down at 12:05"));
    EXPECT_EQ(alarm.armedAt, at(12, 5, 11));
    EXPECT_TRUE(sessionExit.requests.isEmpty());
    ringMainAlarm();
    EXPECT_EQ(sessionExit.requests, QList<std::int32_t>{kTypeShutdown});
}

// A manual activation needs the program running; an id counts only with the start it was seen with.
TEST_F(EventTriggers, ManualActivationsOfProgramsThatDoNotRunAreRefused)
{
    processes.start(QStringLiteral("render"), 4242, 100);
    struct Case
    {
        const char* what;
        QStringList names;
        qint64 pid;
        quint64 start;
        ActivationCheck expected;
    };
    const Case cases[] = {
        {"a name that matches nothing", {QStringLiteral("backup")}, 0, 0, ActivationCheck::NoSuchProgram},
        {"a name that matches",
         {QStringLiteral("backup"), QStringLiteral("render")},
         0,
         0,
         ActivationCheck::Accepted},
        {"the id as seen", {}, 4242, 100, ActivationCheck::Accepted},
        {"the id given to a later process", {}, 4242, 99, ActivationCheck::NoSuchProgram},
        {"an id nobody has", {}, 4343, 100, ActivationCheck::NoSuchProgram},
    };
    for (const Case& c : cases) {
        ActiveTerminationRecord a = startupRecord(kTriggerProgramEnds);
        a.Trigger.Programs = c.names;
        a.ProcessId = c.pid;
        a.ProcessStart = c.start;
        EXPECT_EQ(termination.activate(a), c.expected) << c.what;
        EXPECT_EQ(termination.isActivated(), c.expected == ActivationCheck::Accepted) << c.what;
        if (termination.isActivated())
            termination.deactivate(QString());
    }
    EXPECT_TRUE(processes.watched.isEmpty());
}

TEST_F(EventTriggers, AStartupRecordWaitsForItsProgramToAppearLookingOnceAMinute)
{
    ActiveTerminationRecord a = startupRecord(kTriggerProgramEnds);
    a.Trigger.Programs = {QStringLiteral("render")};
    ASSERT_EQ(termination.activateAtStartup(a), ActivationCheck::Accepted);
    EXPECT_EQ(termination.waitingFor(), QStringLiteral("render"));
    // Three minutes without it: one look a minute, on the wall clock, and nothing due.
    for (int minute = 1; minute <= 3; ++minute) {
        ASSERT_EQ(lookAlarm.armedAt, at(12, minute, 0)) << minute;
        const int looks = processes.looks;
        clock.set(*lookAlarm.armedAt);
        lookAlarm.ring();
        EXPECT_EQ(processes.looks, looks + 1);
        EXPECT_FALSE(alarm.armedAt.has_value());
        EXPECT_TRUE(journal.isEmpty()) << journal.join(u',').toStdString();
    }
    processes.start(QStringLiteral("render"), 777);
    clock.set(*lookAlarm.armedAt);
    lookAlarm.ring();
    EXPECT_EQ(processes.watched, QList<qint64>{777});
    EXPECT_FALSE(alarm.armedAt.has_value());
    clock.set(at(12, 4, 30));
    processes.end(777);
    ringMainAlarm();
    EXPECT_EQ(journal, QStringList{QStringLiteral("warning")});
    EXPECT_EQ(clock.now(), at(12, 4, 31));
}

TEST_F(EventTriggers, TheLatestMomentOnlyBringsTheEndEarlier)
{
    processes.start(QStringLiteral("render"), 4242);
    state.TerminationSettings.Trigger = {kTriggerProgramEnds, {QStringLiteral("render")}, 60, true};
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    // Until the program ends, the date and time stand: 12:30, its warning at 12:25.
    EXPECT_EQ(termination.currentMoment(), at(12, 30, 0));
    EXPECT_EQ(alarm.armedAt, at(12, 25, 0));
    // It ends at 12:27: the latest moment still comes first.
    clock.set(at(12, 27, 0));
    processes.end(4242);
    EXPECT_EQ(termination.currentMoment(), at(12, 30, 0));

    // A latest moment that has passed is refused like any moment.
    termination.deactivate(QString());
    processes.start(QStringLiteral("render"), 4243);
    state.TerminationSettings.Minute = 10;
    EXPECT_EQ(termination.activate(), ActivationCheck::TimePassed);
}

TEST_F(EventTriggers, IdleCountsFromTheActivationAndInputWithdrawsTheMoment)
{
    state.TerminationSettings.Trigger = {kTriggerIdle, {}, 10, false};
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    EXPECT_EQ(idle.threshold, std::chrono::milliseconds(10 * 60 * 1000));
    EXPECT_EQ(termination.triggerKind(), QStringLiteral("idle"));
    EXPECT_FALSE(alarm.armedAt.has_value());

    // Away since before the activation: the ten minutes count from the activation.
    idle.idle(at(11, 0, 0).toUTC());
    EXPECT_EQ(termination.currentMoment(), at(12, 15, 1));
    ringMainAlarm();
    EXPECT_EQ(clock.now(), at(12, 10, 1));
    EXPECT_EQ(journal, QStringList{QStringLiteral("warning")});

    // Input during the warning: the moment goes, the warning with it, and the wait goes on.
    clock.set(at(12, 12, 0));
    idle.input();
    EXPECT_EQ(journal, (QStringList{QStringLiteral("warning"), QStringLiteral("notification close"),
                                    QStringLiteral("withdrawn")}));
    EXPECT_TRUE(termination.isActivated());
    EXPECT_FALSE(termination.currentMoment().isValid());
    EXPECT_FALSE(alarm.armedAt.has_value());

    // Away again from 12:13: warned at 12:23:01, the end at 12:28:01.
    idle.idle(at(12, 13, 0).toUTC());
    EXPECT_EQ(termination.currentMoment(), at(12, 28, 1));
    ringMainAlarm();
    EXPECT_EQ(journal.count(QStringLiteral("warning")), 2);
    ringMainAlarm();
    EXPECT_EQ(sessionExit.requests, QList<std::int32_t>{kTypeShutdown});
}

TEST_F(EventTriggers, AWakeRestartsTheCount)
{
    state.TerminationSettings.Trigger = {kTriggerIdle, {}, 10, false};
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    clock.set(at(13, 0, 0));
    sleepWatch.wake();
    idle.idle(at(12, 5, 0).toUTC());
    EXPECT_EQ(termination.currentMoment(), at(13, 15, 1));
}

TEST_F(EventTriggers, WithoutAnIdleSourceTheIdleTriggerIsRefused)
{
    idle.name.clear();
    state.TerminationSettings.Trigger = {kTriggerIdle, {}, 10, false};
    EXPECT_EQ(termination.activate(), ActivationCheck::NoIdleSource);
    EXPECT_FALSE(termination.isActivated());
    EXPECT_FALSE(activationRefusalText(ActivationCheck::NoIdleSource).isEmpty());
}
