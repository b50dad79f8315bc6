// The process watch of Linux on real processes the test starts: the start time read from the stat
// file, a child and a process that is not a child each watched to their end, an id whose start
// differs refused, every process of one name, and the engine's warning after a real end.
#include "engine/automatic_termination.h"
#include "engine/program_state.h"
#include "platform/clock.h"
#include "platform/linux/pidfd_process_watch.h"
#include "platform/linux/timerfd_alarm.h"
#include "settings/registry.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <memory>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// A process started for the test, killed when the test ends.
struct Started
{
    qint64 pid = 0;
    ~Started()
    {
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
};

// `sleep` started through a shell that ends at once: the sleep is then nobody's child here.
qint64 startOrphanSleep()
{
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("sleep 300 >/dev/null 2>&1 & echo $!")});
    if (!shell.waitForFinished(10000))
        return 0;
    const qint64 pid = shell.readAllStandardOutput().trimmed().toLongLong();
    // The shell tells the id before the child has become `sleep`.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    const bool isSleep = waitFor([&comm] {
        if (!comm.open(QIODevice::ReadOnly))
            return false;
        const bool named = comm.readAll().trimmed() == "sleep";
        comm.close();
        return named;
    });
    return isSleep ? pid : 0;
}

} // namespace

TEST(ProcessStartTicks, ReadsTheTwentySecondFieldAfterTheName)
{
    struct Case
    {
        const char* stat;
        std::optional<quint64> start;
    };
    const Case cases[] = {
        {"42 (sleep) S 1 42 42 0 -1 4194560 100 0 0 0 0 0 0 0 20 0 1 0 123456 5000 100", 123456},
        // A name with blanks and parentheses of its own.
        {"42 (a) b (c) R 1 42 42 0 -1 4194560 100 0 0 0 0 0 0 0 20 0 1 0 777 5000 100", 777},
        {"42 (short) S 1 2 3", std::nullopt},
        {"no parenthesis at all", std::nullopt},
        {"42 (x) S 1 42 42 0 -1 4194560 100 0 0 0 0 0 0 0 20 0 1 0 notanumber 5000", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(processStartTicks(QByteArray(c.stat)), c.start) << c.stat;
}

TEST(PidfdProcessWatch, WatchesAChildAndAProcessThatIsNoChildToTheirEnd)
{
    PidfdProcessWatch watch;
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("300")});
    ASSERT_TRUE(child.waitForStarted());
    Started orphan{startOrphanSleep()};
    ASSERT_GT(orphan.pid, 0);

    const qint64 childPid = child.processId();
    QList<qint64> ended;
    QObject::connect(&watch, &ProcessWatch::ended, &watch, [&ended](qint64 pid) { ended.append(pid); });
    for (const qint64 pid : {childPid, orphan.pid}) {
        const std::optional<SeenProcess> seen = watch.process(pid);
        ASSERT_TRUE(seen.has_value()) << pid;
        EXPECT_EQ(seen->name, QStringLiteral("sleep"));
        // The same id with another start is another process: never watched.
        SeenProcess other = *seen;
        other.startTicks += 1;
        EXPECT_FALSE(watch.watch(other)) << pid;
        EXPECT_TRUE(watch.watch(*seen)) << pid;
    }
    child.kill();
    EXPECT_TRUE(waitFor([&] { return ended.contains(childPid); }));
    ::kill(static_cast<pid_t>(orphan.pid), SIGKILL);
    EXPECT_TRUE(waitFor([&] { return ended.contains(orphan.pid); }));
    EXPECT_EQ(ended.size(), 2);
    child.waitForFinished();
    // Gone: nothing to watch any more.
    EXPECT_FALSE(watch.process(childPid).has_value());
}

TEST(PidfdProcessWatch, FindsEveryProcessOfOneNameAndNoOtherUsers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QStringLiteral("hbxwait%1").arg(QCoreApplication::applicationPid());
    const QString program = dir.filePath(name);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QProcess one;
    QProcess two;
    one.start(program, {QStringLiteral("300")});
    two.start(program, {QStringLiteral("300")});
    ASSERT_TRUE(one.waitForStarted() && two.waitForStarted());

    PidfdProcessWatch watch;
    std::vector<SeenProcess> found = watch.processesNamed(name);
    ASSERT_EQ(found.size(), 2U);
    QList<qint64> pids{found[0].pid, found[1].pid};
    std::sort(pids.begin(), pids.end());
    QList<qint64> expected{one.processId(), two.processId()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pids, expected);
    EXPECT_TRUE(watch.processesNamed(name + QStringLiteral("x")).empty());

    // Processes of another user are not this user's: a watch for the user nobody has sees none.
    PidfdProcessWatch other(QStringLiteral("/proc"), 65533U);
    EXPECT_TRUE(other.processesNamed(name).empty());
    EXPECT_FALSE(other.process(one.processId()).has_value());
    one.kill();
    two.kill();
    one.waitForFinished();
    two.waitForFinished();
}

// The engine on the real clock, alarm and process watch: a `sleep` child and a process that is no
// child, each killed, bring the warning in the next whole second.
TEST(PidfdProcessWatch, TheEndOfARealProcessOpensTheWarning)
{
    for (const bool isChild : {true, false}) {
        QProcess child;
        Started orphan;
        qint64 pid = 0;
        if (isChild) {
            child.start(QStringLiteral("sleep"), {QStringLiteral("300")});
            ASSERT_TRUE(child.waitForStarted());
            pid = child.processId();
        } else {
            orphan.pid = startOrphanSleep();
            pid = orphan.pid;
        }
        ASSERT_GT(pid, 0);

        Journal journal;
        SystemClock clock;
        FakePrompts prompts;
        MemoryRegistry backend;
        SettingsStore reg{backend};
        FakeSessionExit sessionExit{journal};
        FakeShell shell;
        TimerfdAlarm alarm;
        TimerfdAlarm lookAlarm;
        PidfdProcessWatch processes;
        Services services{clock, prompts, reg, sessionExit, shell};
        services.alarm = &alarm;
        services.triggerAlarm = &lookAlarm;
        services.processes = &processes;
        ProgramState state;
        AutomaticTermination termination{state, services};
        bool warned = false;
        QObject::connect(&termination, &AutomaticTermination::warningDue, &termination,
                         [&] { warned = true; });

        ActiveTerminationRecord a;
        a.Deactivation = true;
        a.WarningMessage.Enabled = true;
        a.WarningMessage.Minutes = 5;
        a.TerminationType.Type = kTypeShutdown;
        a.Trigger.Kind = kTriggerProgramEnds;
        a.ProcessId = pid;
        a.ProcessStart = processes.process(pid)->startTicks;
        ASSERT_EQ(termination.activate(a), ActivationCheck::Accepted) << isChild;
        EXPECT_EQ(termination.waitingFor(), QStringLiteral("sleep (%1)").arg(pid));

        const QDateTime killed = clock.utcNow();
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        ASSERT_TRUE(waitFor([&] { return warned; })) << isChild;
        // The moment: the next whole second after the end, plus the warning's five minutes.
        const QDateTime moment = termination.currentMoment().toUTC();
        EXPECT_GT(moment, killed.addSecs(5 * 60));
        EXPECT_LE(moment, killed.addSecs(5 * 60 + 2));
        EXPECT_TRUE(sessionExit.requests.isEmpty());
        termination.end();
        if (isChild)
            child.waitForFinished();
    }
}
