// AutomaticTermination without a window: activation and its refusals, the record it keeps, the
// ticks (countdown, warning, the moment), the sequence over its jobs with the lists each job gets,
// the exit request and what it tells, and an end during the sequence.
#include "../ui/main/ui_fakes.h"
#include "engine/automatic_termination.h"
#include "engine/program_state.h"
#include "engine/tick_schedule.h"
#include "startup/registry.h"
#include "support/fake_jobs.h"
#include "support/memory_registry.h"
#include "support/test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// The clock stands at Monday 15 June 2026, 12:00:00; the settings terminate today at 12:10:00 (log
// off), with the countdown, the warning five minutes before, folder clearing of two folders and the
// ejection of drives E and F. The journal records what the termination tells, in order, and the
// session exit.
class Controller : public ::testing::Test
{
protected:
    Controller()
    {
        TerminationSettingsRecord& t = state.TerminationSettings;
        t.Countdown = true;
        t.Deactivation = true;
        t.UseDate = true;
        t.Day = 15;
        t.Month = 6;
        t.Year = 2026;
        t.Hour = 12;
        t.Minute = 10;
        t.WarningMessage.Enabled = true;
        t.WarningMessage.Minutes = 5;
        t.Folders = {true, {QStringLiteral("/tmp/one"), QStringLiteral("/tmp/two")}};
        t.Eject = {true, QStringLiteral("EF")};
        services.alarm = &alarm;
        termination.setJobFactory(jobs.factory());
        auto note = [this](const QString& text) { journal.append(text); };
        QObject::connect(&termination, &AutomaticTermination::activatedChanged, &termination,
                         [note](bool on) { note(QStringLiteral("activated %1").arg(on)); });
        QObject::connect(&termination, &AutomaticTermination::warningDue, &termination,
                         [note] { note(QStringLiteral("warning")); });
        QObject::connect(&termination, &AutomaticTermination::folderClearingStarted, &termination,
                         [this, note](FolderClearingJob* job) {
                             note(QStringLiteral("Form6"));
                             clearingJob = job;
                         });
        QObject::connect(&termination, &AutomaticTermination::diskEjectionStarted, &termination,
                         [note] { note(QStringLiteral("Form7")); });
        QObject::connect(&termination, &AutomaticTermination::exitRequested, &termination,
                         [this, note](std::int32_t flags) {
                             terminatingAtSignal = state.bTerminating;
                             note(QStringLiteral("exitRequested %1").arg(flags));
                         });
        QObject::connect(&termination, &AutomaticTermination::countdownChanged, &termination,
                         [this](const QString& text) { countdown = text; });
    }

    QDateTime at(int h, int m, int s) const { return QDateTime(QDate(2026, 6, 15), QTime(h, m, s)); }

    Journal journal;
    FakeClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0))};
    FakePrompts prompts;
    MemoryRegistry backend;
    clsReg reg{backend};
    FakeSessionExit sessionExit{journal};
    FakeShell shell;
    FakeAlarm alarm;
    Services services{clock, prompts, reg, sessionExit, shell};
    ProgramState state;
    FakeJobs jobs;
    AutomaticTermination termination{state, services};
    QString countdown;
    bool terminatingAtSignal = false;
    QPointer<FolderClearingJob> clearingJob;
};

} // namespace

TEST_F(Controller, ActivatesFromTheSettingsAndKeepsItsOwnRecord)
{
    EXPECT_EQ(termination.activate(), ActivationCheck::Accepted);
    EXPECT_TRUE(termination.isActivated());
    EXPECT_TRUE(state.bATActivated);
    EXPECT_TRUE(termination.schedule().terminationActive());
    EXPECT_EQ(countdown, QStringLiteral(" 00:10:00"));
    EXPECT_EQ(journal, QStringList{QStringLiteral("activated 1")});

    // Settings changed meanwhile do not reach the record in force.
    state.TerminationSettings.Minute = 30;
    state.TerminationSettings.Folders.List = {QStringLiteral("/elsewhere")};
    EXPECT_EQ(termination.ActiveTermination().Minute, 10);

    termination.deactivate();
    EXPECT_FALSE(termination.isActivated());
    EXPECT_FALSE(state.bATActivated);
    EXPECT_FALSE(termination.schedule().terminationActive());
    EXPECT_EQ(journal, (QStringList{QStringLiteral("activated 1"), QStringLiteral("activated 0")}));
}

TEST_F(Controller, ARefusedMomentLeavesItDeactivated)
{
    state.TerminationSettings.Day = 14;
    EXPECT_EQ(termination.activate(), ActivationCheck::DatePassed);
    state.TerminationSettings.Day = 15;
    state.TerminationSettings.Hour = 11;
    EXPECT_EQ(termination.activate(), ActivationCheck::TimePassed);
    EXPECT_FALSE(termination.isActivated());
    EXPECT_FALSE(termination.schedule().terminationActive());
    EXPECT_TRUE(journal.isEmpty());
    // The refused record is the one in force, as the window shows it.
    EXPECT_EQ(termination.ActiveTermination().Hour, 11);
}

TEST_F(Controller, AStartupRecordIsTakenUnchanged)
{
    ActiveTerminationRecord startup;
    startup.Year = 2026;
    startup.Month = 6;
    startup.Day = 16;
    startup.Hour = 8;
    startup.Name = {true, QStringLiteral("Boot")};
    termination.prepareStartupActivation(startup);
    EXPECT_TRUE(termination.startupActivationPrepared());
    EXPECT_EQ(termination.activate(), ActivationCheck::Accepted);
    EXPECT_FALSE(termination.startupActivationPrepared());
    EXPECT_EQ(termination.ActiveTermination().Name.Text, QStringLiteral("Boot"));
    EXPECT_EQ(termination.ActiveTermination().Day, 16);
    EXPECT_TRUE(termination.isActivated());
}

// The warning at its minute, then at the moment the jobs in order (each with its own copy of the
// lists), then the exit request with the record's flags, and only then the news of it.
TEST_F(Controller, RunsTheWholeTerminationInOrder)
{
    jobs.holdSteps = true;
    termination.activate();
    clock.set(at(12, 5, 0));
    termination.tick();
    EXPECT_EQ(countdown, QStringLiteral(" 00:05:00"));
    state.TerminationSettings.Folders.List = {QStringLiteral("/elsewhere")};

    clock.set(at(12, 10, 0));
    termination.tick();
    EXPECT_FALSE(termination.schedule().terminationActive());
    EXPECT_EQ(journal, (QStringList{QStringLiteral("activated 1"), QStringLiteral("warning"),
                                    QStringLiteral("Form6")}));
    ASSERT_FALSE(clearingJob.isNull());
    EXPECT_EQ(jobs.folderLists,
              (QList<QStringList>{{QStringLiteral("/tmp/one"), QStringLiteral("/tmp/two")}}));
    termination.tick(); // a late tick starts nothing new
    EXPECT_EQ(journal.count(QStringLiteral("Form6")), 1);

    jobs.finishStep();
    EXPECT_EQ(journal.last(), QStringLiteral("Form7"));
    EXPECT_EQ(jobs.driveLists, QStringList{QStringLiteral("EF")});
    EXPECT_TRUE(sessionExit.requests.isEmpty());
    jobs.finishStep();
    EXPECT_EQ(journal.mid(4),
              (QStringList{QStringLiteral("exitWindows 0"), QStringLiteral("exitRequested 0")}));
    EXPECT_TRUE(terminatingAtSignal);
    EXPECT_TRUE(termination.isTerminating());
    // The finished jobs go once the event loop runs.
    EXPECT_FALSE(clearingJob.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clearingJob.isNull());
}

// The program ends while a job runs: the job stops, and no session exit follows, whatever the job
// says afterwards.
TEST_F(Controller, AnEndDuringTheSequenceRequestsNothing)
{
    jobs.holdSteps = true;
    termination.activate();
    clock.set(at(12, 10, 0));
    termination.tick();
    ASSERT_FALSE(clearingJob.isNull());
    termination.end();
    EXPECT_TRUE(clearingJob->isStopped());
    jobs.finishStep();
    termination.tick();
    termination.requestExit(0);
    EXPECT_TRUE(sessionExit.requests.isEmpty());
    EXPECT_FALSE(state.bTerminating);
    EXPECT_FALSE(journal.join(u' ').contains(QStringLiteral("Form7")));
    EXPECT_TRUE(termination.hasEnded());
}

// A refused exit is reported (above every window) and still ends the program.
TEST_F(Controller, ARefusedExitIsReportedAndStillTold)
{
    sessionExit.result = {false, QStringLiteral("refused: no reply")};
    termination.requestExit(6);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("refused: no reply")});
    EXPECT_EQ(prompts.shown.value(0).owner, nullptr);
    EXPECT_EQ(journal, (QStringList{QStringLiteral("exitWindows 6"), QStringLiteral("exitRequested 6")}));
}
