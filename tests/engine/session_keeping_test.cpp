// AutomaticTermination with an action after which the session goes on (suspend ... lock), over fake
// sleep and lock: the engine leaves the moment behind before it asks, never asks again after the
// wake, refuses an action the machine does not offer, and waits for a lifted block within its minutes.
#include "engine/automatic_termination.h"
#include "engine/program_state.h"
#include "settings/registry.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// Monday 15 June 2026, 12:00:00; the settings suspend today at 12:10:00, with the warning five
// minutes before and at most 5 minutes' wait for a lifted block.
class KeepingSession : public ::testing::Test
{
protected:
    KeepingSession()
    {
        TerminationSettingsRecord& t = state.TerminationSettings;
        t.Deactivation = true;
        t.UseDate = true;
        t.Day = 15;
        t.Month = 6;
        t.Year = 2026;
        t.Hour = 12;
        t.Minute = 10;
        t.WarningMessage.Enabled = true;
        t.WarningMessage.Minutes = 5;
        t.TerminationType.Type = kTypeSessionKeeping;
        t.TerminationType.Action = static_cast<std::int32_t>(SessionAction::Suspend);
        t.TerminationType.InhibitMinutes = 5;
        services.powerActions = &power;
        termination = std::make_unique<AutomaticTermination>(state, services);
        QObject::connect(termination.get(), &AutomaticTermination::activatedChanged, termination.get(),
                         [this](bool on) { journal.append(QStringLiteral("activated %1").arg(on)); });
        QObject::connect(
            termination.get(), &AutomaticTermination::exitRequested, termination.get(),
            [this](std::int32_t flags) { journal.append(QStringLiteral("exit %1").arg(flags)); });
    }

    QDateTime at(int h, int m, int s) const { return QDateTime(QDate(2026, 6, 15), QTime(h, m, s)); }
    // The clock moves to the moment and the alarm rings.
    void reachTheMoment()
    {
        clock.set(at(12, 10, 0));
        alarm.ring();
    }
    PowerActionResult blocked() const
    {
        PowerActionResult r;
        r.reason = QStringLiteral("Writer holds a block on sleep");
        r.blockedByInhibitor = true;
        return r;
    }

    Journal journal;
    FakeClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0))};
    FakePrompts prompts;
    MemoryRegistry backend;
    SettingsStore reg{backend};
    FakeSessionExit sessionExit{journal};
    FakeShell shell;
    FakeAlarm alarm;
    FakeSleepWatch sleepWatch;
    FakeNotifications notifications{journal};
    FakeEventLog history;
    FakePowerActions power{journal};
    Services services{clock,   prompts,        reg,    sessionExit, shell,   nullptr, nullptr,
                      nullptr, &notifications, &alarm, &sleepWatch, &history};
    ProgramState state;
    std::unique_ptr<AutomaticTermination> termination;
};

} // namespace

TEST_F(KeepingSession, LeavesTheMomentBehindThenAsksOnceAndNeverAgainAfterTheWake)
{
    ASSERT_EQ(termination->activate(), ActivationCheck::Accepted);
    reachTheMoment();
    // Deactivated (and the warning's notification closed) before the request; no session exit.
    EXPECT_EQ(journal, QStringList({QStringLiteral("activated 1"), QStringLiteral("notification close"),
                                    QStringLiteral("activated 0"), QStringLiteral("powerAction 1")}));
    EXPECT_FALSE(termination->isActivated());
    EXPECT_FALSE(termination->isTerminating());
    EXPECT_FALSE(termination->terminationTimerActive());
    EXPECT_TRUE(sessionExit.requests.isEmpty());
    EXPECT_TRUE(history.lines.last().startsWith(QStringLiteral("requested: suspend, via fake: accepted")))
        << history.lines.join(u'\n').toStdString();

    // The machine sleeps and wakes an hour later: nothing is asked again.
    sleepWatch.sleep();
    clock.set(at(13, 10, 0));
    sleepWatch.wake();
    alarm.ring();
    termination->tick();
    EXPECT_EQ(power.requests, QList<SessionAction>{SessionAction::Suspend});
    // The program lives on: it can be activated again.
    state.TerminationSettings.Hour = 14;
    EXPECT_EQ(termination->activate(), ActivationCheck::Accepted);
}

TEST_F(KeepingSession, AnActionTheMachineDoesNotOfferIsRefusedAtActivation)
{
    struct Case
    {
        ActionAvailability answer;
        ActivationCheck expected;
    };
    const Case cases[] = {
        {ActionAvailability::Yes, ActivationCheck::Accepted},
        {ActionAvailability::Unknown, ActivationCheck::Accepted},
        {ActionAvailability::NeedsAuthentication, ActivationCheck::NotAvailable},
        {ActionAvailability::No, ActivationCheck::NotAvailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        power.answers[static_cast<int>(SessionAction::Suspend)] = c.answer;
        EXPECT_EQ(termination->activate(), c.expected);
        EXPECT_EQ(termination->isActivated(), c.expected == ActivationCheck::Accepted);
        termination->deactivate(QString());
    }
    // Without any sleep and lock at all.
    services.powerActions = nullptr;
    AutomaticTermination without(state, services);
    EXPECT_EQ(without.activate(), ActivationCheck::NotAvailable);
}

struct BlockCase
{
    const char* name;
    int minutes;         // the record's wait for a lifted block
    int liftedAfterSecs; // when the block is lifted, after the refusal
    int expectedRequests;
    bool reported; // the refusal is shown to the user
};

class KeepingSessionBlocked : public KeepingSession, public ::testing::WithParamInterface<BlockCase>
{
};

TEST_P(KeepingSessionBlocked, AsksAgainOnlyWhenTheBlockIsLiftedWithinTheMinutes)
{
    const BlockCase& c = GetParam();
    state.TerminationSettings.TerminationType.InhibitMinutes = static_cast<std::int16_t>(c.minutes);
    power.answerLater = true;
    ASSERT_EQ(termination->activate(), ActivationCheck::Accepted);
    reachTheMoment();
    ASSERT_EQ(power.requests.size(), 1);
    power.answer(SessionAction::Suspend, blocked());
    // Nothing is asked while the block is held.
    EXPECT_EQ(power.requests.size(), 1);

    clock.set(at(12, 10, 0).addSecs(c.liftedAfterSecs));
    Q_EMIT power.sleepBlockLifted();
    EXPECT_EQ(power.requests.size(), c.expectedRequests);
    if (c.expectedRequests == 2) {
        power.answer(SessionAction::Suspend, power.result);
        // A second lift after the answer asks nothing more.
        Q_EMIT power.sleepBlockLifted();
        EXPECT_EQ(power.requests.size(), 2);
    }
    const bool shown = std::any_of(prompts.shown.begin(), prompts.shown.end(), [](const auto& p) {
        return p.kind == QStringLiteral("exclamation") &&
               p.text ==
                   QStringLiteral("HaltBox could not suspend the computer: Writer holds a block on sleep.");
    });
    EXPECT_EQ(shown, c.reported);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepingSessionBlocked,
                         ::testing::Values(BlockCase{"LiftedWithin", 5, 120, 2, false},
                                           BlockCase{"LiftedAtTheLastSecond", 5, 300, 2, false},
                                           BlockCase{"LiftedTooLate", 5, 301, 1, true},
                                           BlockCase{"NoWait", 0, 10, 1, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(KeepingSession, ARefusalForAnyOtherReasonIsShownAtOnce)
{
    power.result = {false, QStringLiteral("systemd-logind refused it"), QString()};
    ASSERT_EQ(termination->activate(), ActivationCheck::Accepted);
    reachTheMoment();
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.last().text,
              QStringLiteral("HaltBox could not suspend the computer: systemd-logind refused it."));
    EXPECT_TRUE(history.lines.last().contains(QStringLiteral("refused: systemd-logind refused it")));
    Q_EMIT power.sleepBlockLifted();
    EXPECT_EQ(power.requests.size(), 1);
}
