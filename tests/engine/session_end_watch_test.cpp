// After a plain request that a session manager took: the program waits for the session to end, and
// an end that was cancelled (the session manager's signal, or the session still running after the
// bounded wait) is told and followed by the deactivation rules. On the fake clock.
#include "engine/automatic_termination.h"
#include "engine/program_state.h"
#include "engine/session_end_watch.h"
#include "engine/tick_schedule.h"
#include "platform/session_end_signals.h"
#include "platform/termination_types.h"
#include "settings/registry.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <cctype>

#include <string>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// Monday 15 June 2026, 12:00:00; the settings log off today at 12:10:00, deactivation allowed, no
// warning. The Xfce session manager takes every request and lets the session's programs cancel it.
class SessionEnd : public ::testing::Test
{
protected:
    SessionEnd()
    {
        TerminationSettingsRecord& t = state.TerminationSettings;
        t.Deactivation = true;
        t.UseDate = true;
        t.Day = 15;
        t.Month = 6;
        t.Year = 2026;
        t.Hour = 12;
        t.Minute = 10;
        services.notifications = &notifications;
        services.eventLog = &history;
        services.sessionEndSignals = &endSignals;
        sessionExit.result = SessionExitResult{true, QString(), QStringLiteral("org.xfce.SessionManager")};
        sessionExit.result.cancellable = true;
        auto alarm = std::make_unique<FakeAlarm>();
        waitAlarm = alarm.get();
        watch = std::make_unique<SessionEndWatch>(state, services, termination, std::move(alarm));
        QObject::connect(&termination, &AutomaticTermination::exitRequested, &termination,
                         [this] { journal.append(QStringLiteral("exitRequested")); });
        QObject::connect(&termination, &AutomaticTermination::warningDue, &termination,
                         [this] { journal.append(QStringLiteral("warning")); });
        QObject::connect(watch.get(), &SessionEndWatch::sessionEnded, watch.get(),
                         [this] { journal.append(QStringLiteral("sessionEnded")); });
    }

    // The termination's moment has come: the request goes out as the sequence's last step sends it.
    void terminate(std::int32_t flags)
    {
        ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
        clock.set(QDateTime(QDate(2026, 6, 15), QTime(12, 10, 0)));
        termination.requestExit(flags);
    }
    // The wait runs out with the session still there.
    void waitRunsOut()
    {
        ASSERT_TRUE(waitAlarm->armedAt.has_value());
        clock.set(*waitAlarm->armedAt);
        waitAlarm->ring();
    }
    // The messages shown once the event loop has run.
    QStringList messagesShown()
    {
        QCoreApplication::processEvents();
        return prompts.texts();
    }

    Journal journal;
    FakeClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0))};
    FakePrompts prompts;
    MemoryRegistry backend;
    SettingsStore reg{backend};
    FakeSessionExit sessionExit{journal};
    FakeShell shell;
    FakeNotifications notifications{journal};
    FakeEventLog history;
    SessionEndSignals endSignals;
    Services services{clock, prompts, reg, sessionExit, shell};
    ProgramState state;
    AutomaticTermination termination{state, services};
    FakeAlarm* waitAlarm = nullptr;
    std::unique_ptr<SessionEndWatch> watch;
};

} // namespace

TEST_F(SessionEnd, APlainRequestTheSessionManagerTookWaitsForTheSessionToEnd)
{
    terminate(kTypeLogOff);
    EXPECT_TRUE(watch->isWaiting());
    EXPECT_TRUE(termination.isTerminating());
    // The program stays: nothing tells the windows to unload.
    EXPECT_FALSE(journal.contains(QStringLiteral("exitRequested")));
    ASSERT_TRUE(waitAlarm->armedAt.has_value());
    EXPECT_EQ(clock.now().secsTo(*waitAlarm->armedAt), SessionEndWatch::kCancelledAfter.count());
    // The session ends (its bus closes): the program ends with it, and nothing is said.
    Q_EMIT endSignals.busClosed();
    EXPECT_TRUE(journal.contains(QStringLiteral("sessionEnded")));
    EXPECT_FALSE(watch->isWaiting());
    EXPECT_FALSE(waitAlarm->armedAt.has_value());
    EXPECT_TRUE(messagesShown().isEmpty());
}

namespace {

struct UncancellableCase
{
    const char* name;
    std::int32_t flags;
    SessionExitResult result;
};

class UncancellableRequest : public SessionEnd, public ::testing::WithParamInterface<UncancellableCase>
{
};

} // namespace

TEST_P(UncancellableRequest, EndsTheProgramAsBefore)
{
    const UncancellableCase& c = GetParam();
    sessionExit.result = c.result;
    termination.requestExit(c.flags);
    EXPECT_TRUE(journal.contains(QStringLiteral("exitRequested")));
    EXPECT_FALSE(watch->isWaiting());
    EXPECT_FALSE(waitAlarm->armedAt.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    SessionEnd, UncancellableRequest,
    ::testing::Values(
        UncancellableCase{"logind", kTypeLogOff, {true, QString(), QStringLiteral("org.freedesktop.login1")}},
        UncancellableCase{
            "forced", kTypeReboot + kForceFlag, {true, QString(), QStringLiteral("org.freedesktop.login1")}},
        UncancellableCase{"refused", kTypeShutdown, {false, QStringLiteral("no"), QString()}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SessionEnd, ACancelledEndIsToldInAMessageAndANotification)
{
    struct Case
    {
        std::int32_t flags;
        bool bySessionManager; // its own signal; else the wait runs out
        const char* text;
    };
    const Case cases[] = {
        {kTypeLogOff, true, "The log off was cancelled, probably by a program with unsaved work"},
        {kTypeLogOff, false, "The log off was cancelled, probably by a program with unsaved work"},
        {kTypeShutdown, true, "The shutdown was cancelled, probably by a program with unsaved work"},
        {kTypeReboot, false, "The reboot was cancelled, probably by a program with unsaved work"},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.flags) + (c.bySessionManager ? " signal" : " wait");
        prompts.shown.clear();
        notifications.notices.clear();
        history.lines.clear();
        clock.set(QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0)));
        terminate(c.flags);
        ASSERT_TRUE(watch->isWaiting()) << where;
        if (c.bySessionManager)
            Q_EMIT endSignals.endCancelled();
        else
            waitRunsOut();
        EXPECT_FALSE(watch->isWaiting()) << where;
        EXPECT_FALSE(termination.isTerminating()) << where;
        EXPECT_EQ(messagesShown(), QStringList{QString::fromUtf8(c.text)}) << where;
        ASSERT_EQ(notifications.notices.size(), 1) << where;
        EXPECT_EQ(notifications.notices.constFirst().body, QString::fromUtf8(c.text)) << where;
        EXPECT_TRUE(
            history.lines.contains(QStringLiteral("exit cancelled: %1, plain, via org.xfce.SessionManager")
                                       .arg(c.flags == kTypeLogOff     ? QStringLiteral("logoff")
                                            : c.flags == kTypeShutdown ? QStringLiteral("shutdown")
                                                                       : QStringLiteral("reboot"))))
            << where << history.lines.join(u'|').toStdString();
        // A later signal or alarm finds nothing waiting and says nothing more.
        Q_EMIT endSignals.endCancelled();
        waitAlarm->ring();
        EXPECT_EQ(messagesShown().size(), 1) << where;
    }
}

namespace {

struct CancelledEndCase
{
    const char* name;
    bool deactivation;
    bool password;
    int warningMinutes; // 0: no warning
    bool activatedAfter;
    int minutesAhead; // of the new moment, when activated again
};
const CancelledEndCase kCancelledEndCases[] = {
    {"deactivation allowed", true, false, 5, false, 0},
    {"deactivation with a password", true, true, 5, true, 5},
    {"deactivation forbidden", false, false, 3, true, 3},
    {"forbidden, no warning", false, false, 0, true, 1},
};

class CancelledEnd : public SessionEnd, public ::testing::WithParamInterface<CancelledEndCase>
{
};

} // namespace

TEST_P(CancelledEnd, FollowsTheDeactivationRules)
{
    const CancelledEndCase& c = GetParam();
    TerminationSettingsRecord& t = state.TerminationSettings;
    t.TerminationType.Type = kTypeShutdown;
    t.Deactivation = c.deactivation;
    t.PasswordProtect.Enabled = c.password;
    t.PasswordProtect.Password = QStringLiteral("secret");
    t.WarningMessage.Enabled = c.warningMinutes > 0;
    t.WarningMessage.Minutes = static_cast<std::int16_t>(c.warningMinutes);
    terminate(kTypeShutdown);
    clock.advanceMSecs(20'500); // the session manager answers some seconds later
    Q_EMIT endSignals.endCancelled();
    EXPECT_EQ(termination.isActivated(), c.activatedAfter) << c.name;
    if (!c.activatedAfter) {
        EXPECT_FALSE(termination.terminationTimerActive()) << c.name;
        return;
    }
    const ActiveTerminationRecord& a = termination.ActiveTermination();
    // The same termination, its moment the warning's minutes from now (whole seconds).
    EXPECT_EQ(a.TerminationType.Type, kTypeShutdown) << c.name;
    EXPECT_EQ(a.Deactivation, c.deactivation) << c.name;
    EXPECT_EQ(a.PasswordProtect.Enabled, c.password) << c.name;
    ASSERT_TRUE(a.Moment.has_value()) << c.name;
    EXPECT_EQ(*a.Moment, QDateTime(QDate(2026, 6, 15), QTime(12, 10, 20)).addSecs(c.minutesAhead * 60))
        << c.name;
    EXPECT_EQ(a.Minute, 10 + c.minutesAhead) << c.name;
    EXPECT_TRUE(termination.terminationTimerActive()) << c.name;
    // With a warning, it opens at once; when the moment comes, the request goes out again.
    EXPECT_EQ(journal.contains(QStringLiteral("warning")), c.warningMinutes > 0) << c.name;
    const qsizetype requestsBefore = sessionExit.requests.size();
    clock.set(*a.Moment);
    termination.tick();
    EXPECT_EQ(sessionExit.requests.size(), requestsBefore + 1) << c.name;
    EXPECT_TRUE(watch->isWaiting()) << c.name;
    EXPECT_TRUE(termination.isTerminating()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rules, CancelledEnd, ::testing::ValuesIn(kCancelledEndCases),
                         [](const auto& caseInfo) {
                             std::string name = caseInfo.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_F(SessionEnd, ACancelBeforeTheSessionManagersAnswerStillCounts)
{
    // The session manager may say that the end was cancelled before its answer to the request has
    // been read; a cancel signal outside any request counts for nothing.
    Q_EMIT endSignals.endCancelled();
    sessionExit.onExit = [this] { Q_EMIT endSignals.endCancelled(); };
    terminate(kTypeLogOff);
    EXPECT_FALSE(watch->isWaiting());
    EXPECT_FALSE(termination.isActivated());
    EXPECT_EQ(messagesShown(), QStringList{QStringLiteral(
                                   "The log off was cancelled, probably by a program with unsaved work")});
    // The next request waits again.
    sessionExit.onExit = nullptr;
    clock.set(QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0)));
    terminate(kTypeLogOff);
    EXPECT_TRUE(watch->isWaiting());
}

TEST_F(SessionEnd, ACancelledHaltBoxNowLeavesItDeactivated)
{
    // Not activated: a plain HaltBox Now that a program cancelled is told, and nothing is activated.
    termination.requestExit(kTypeReboot);
    ASSERT_TRUE(watch->isWaiting());
    waitRunsOut();
    EXPECT_FALSE(termination.isActivated());
    EXPECT_FALSE(termination.isTerminating());
    EXPECT_EQ(messagesShown(), QStringList{QStringLiteral(
                                   "The reboot was cancelled, probably by a program with unsaved work")});
}
