// The moment that moves: the phases of an Automatic Termination, snoozes and their limits, the
// warning's stages on the wall clock (late ticks and sleep), and a trigger that finds or withdraws
// its moment. Everything on the fake clock and alarm.
#include "engine/automatic_termination.h"
#include "engine/countdown.h"
#include "engine/program_state.h"
#include "engine/trigger.h"
#include "settings/registry.h"
#include "settings/system_layer.h"
#include "support/fake_jobs.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/test_support.h"

#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// Turns a list of C string literals into a QStringList, read as UTF-8, so that an expected journal
// can be written inline in a case and compared with the journal.
QStringList strings(const std::vector<const char*>& items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

// Shorthand for a QTime, used where the case tables need a time inside an aggregate initializer.
QTime hms(int h, int m, int s)
{
    return QTime(h, m, s);
}

// A trigger whose moment the test sets, and which tells the engine when it changes.
class FakeTrigger final : public Trigger
{
public:
    // Always accepts, so activation is never refused on the trigger's account and the tests see
    // only the engine's own decisions.
    ActivationCheck check(const QDateTime&) const override { return ActivationCheck::Accepted; }
    // Ignores the time it is asked about and returns whatever set() stored last; an invalid
    // QDateTime means the trigger has no moment.
    QDateTime moment(const QDateTime&) override { return m_moment; }
    // Keeps the engine's callback; the engine registers it while activating, which the phase test
    // checks through watched().
    void watch(std::function<void()> changed) override { m_changed = std::move(changed); }

    // Stores the moment in UTC, or an invalid QDateTime to withdraw it, then calls the engine's
    // callback at once, so the phase, alarm and journal have already changed by the time set()
    // returns.
    void set(const QDateTime& moment)
    {
        m_moment = moment.isValid() ? moment.toUTC() : QDateTime();
        if (m_changed)
            m_changed();
    }
    // True once the engine has registered its callback through watch().
    bool watched() const { return static_cast<bool>(m_changed); }

private:
    QDateTime m_moment;
    std::function<void()> m_changed;
};

// 15 June 2026 in UTC; the settings end the session today at 12:20:00 (log off), with a warning ten
// minutes before, snoozes of 10 minutes allowed twice. The journal records what the termination
// tells: each warning with its stage's minutes (and "last" for the urgent one), withdrawn warnings,
// the notification's closing, snoozes and the exit request.
class MovingMoment : public ::testing::Test
{
protected:
    // Builds a session that starts at 12:00:00, twenty minutes before the moment, so the first
    // alarm is set for the warning at 12:10:00.
    MovingMoment()
    {
        TerminationSettingsRecord& t = state.TerminationSettings;
        t.Deactivation = true;
        t.UseDate = true;
        t.Day = 15;
        t.Month = 6;
        t.Year = 2026;
        t.Hour = 12;
        t.Minute = 20;
        t.WarningMessage.Enabled = true;
        t.WarningMessage.Minutes = 10;
        t.Snooze = {true, 10, 2};
        // Steps of the sequence run through the fake jobs; a test sets jobs.holdSteps to keep them
        // from finishing.
        termination.setJobFactory(jobs.factory());
        // The journal line carries the stage's minutes and marks the urgent stage, for example
        // "warning 10 last" when no stages are set. The termination is the connection's context,
        // so the lambda is disconnected when the termination is destroyed.
        QObject::connect(&termination, &AutomaticTermination::warningDue, &termination, [this] {
            journal << QStringLiteral("warning %1%2")
                           .arg(termination.warningStageMinutes())
                           .arg(termination.isLastWarningStage() ? QStringLiteral(" last") : QString());
        });
        QObject::connect(&termination, &AutomaticTermination::warningWithdrawn, &termination,
                         [this] { journal << QStringLiteral("withdrawn"); });
        // Records the clock's time at the request, to the second, so a snooze shows up as a later
        // exit such as "exit at 12:30:00".
        QObject::connect(&termination, &AutomaticTermination::exitRequested, &termination,
                         [this](std::int32_t) { journal << QStringLiteral("exit at ") + time(); });
    }

    // Seconds only, so the few milliseconds that ring() adds never show in the journal.
    QString time() const { return clock.now().toString(u"HH:mm:ss"); }
    // Builds a local time; with the zone member set to UTC, local time and UTC agree, and the
    // journal's times equal the moments stored in UTC.
    void setAt(QTime t) { clock.set(QDateTime(QDate(2026, 6, 15), t)); }
    // Gives "never" when no alarm is armed, otherwise the armed time in local time to the second,
    // for direct comparison with a case's expectation.
    QString armed() const
    {
        return alarm.armedAt ? alarm.armedAt->toLocalTime().toString(u"HH:mm:ss") : QStringLiteral("never");
    }
    // The alarm rings where it is set, a few milliseconds late.
    void ring()
    {
        ASSERT_TRUE(alarm.armedAt.has_value());
        clock.set(alarm.armedAt->addMSecs(3));
        alarm.ring();
    }
    // The engine is told of the sleep first, the clock then jumps, and the wake comes last, so
    // what the engine sees is a wake after a jump rather than an alarm.
    void sleepUntil(QTime t)
    {
        sleepWatch.sleep();
        setAt(t);
        sleepWatch.wake();
    }
    // Installs the pairs as text values of the system layer's policies; each call replaces the
    // system layer as a whole.
    void policies(const std::vector<std::pair<const char*, const char*>>& values)
    {
        SystemLayer layer;
        for (const auto& [name, value] : values)
            layer.policies.push_back(
                SettingsStore::textValue(QString::fromUtf8(name), QString::fromUtf8(value)));
        reg.setSystemLayer(layer);
    }

    // Declared first, so the time zone is set before the clock and every other member are built,
    // and restored after they are gone.
    ScopedTimeZone zone{"UTC"};
    Journal journal;
    FakeClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0))};
    FakePrompts prompts;
    MemoryRegistry backend;
    SettingsStore reg{backend};
    // The session exit fake writes to a journal of its own, so the journal the tests compare holds
    // only the signals connected above and the notification fake's lines.
    Journal exits;
    FakeSessionExit sessionExit{exits};
    FakeShell shell;
    FakeAlarm alarm;
    FakeSleepWatch sleepWatch;
    FakeNotifications notifications{journal};
    FakeEventLog history;
    // The arguments go by position in Services' constructor; three of them are left null here.
    Services services{clock,   prompts,        reg,    sessionExit, shell,   nullptr, nullptr,
                      nullptr, &notifications, &alarm, &sleepWatch, &history};
    ProgramState state;
    FakeJobs jobs;
    // Declared last, so everything it uses is built before it and destroyed after it.
    AutomaticTermination termination{state, services};
};

// ---- Snoozes on the wall clock ------------------------------------------------------------------

struct SnoozeCase
{
    const char* name;
    std::optional<QTime> warnAt; // the alarm rings for the warning first (its moment)
    QTime snoozeAt;
    // No value asks for the configured snooze of 10 minutes; 0 and 121 are cases the engine
    // refuses.
    std::optional<int> minutes;
    SnoozeResult result;
    const char* armedAfter; // where the alarm is set after the snooze
    // The expected journal, including the "snooze" marker the test writes just before calling
    // snooze(), which shows what happened before and after it.
    std::vector<const char*> journal;
};

// Lets gtest name each case by its name in messages instead of dumping its bytes; gtest finds it
// by argument-dependent lookup, hence [[maybe_unused]].
[[maybe_unused]] void PrintTo(const SnoozeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Snoozes : public MovingMoment, public ::testing::WithParamInterface<SnoozeCase>
{
};

TEST_P(Snoozes, MoveTheMomentAndTheWarning)
{
    const SnoozeCase& c = GetParam();
    // At 12:00 with the moment at 12:20 and a ten-minute warning, activation arms the alarm for
    // 12:10.
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    if (c.warnAt) {
        ring();
        ASSERT_EQ(time(), c.warnAt->toString(u"HH:mm:ss"));
    }
    // The clock jumps to the snooze's time without ringing the alarm, as if the user had acted
    // while the alarm waited.
    setAt(c.snoozeAt);
    journal << QStringLiteral("snooze");
    EXPECT_EQ(termination.snooze(c.minutes, CommandOrigin::Window), c.result);
    // For example, a default snooze at 12:15 moves the moment to 12:30, so the alarm is set for
    // its warning at 12:20.
    EXPECT_EQ(armed(), QString::fromUtf8(c.armedAfter));
    // Then the clock runs on: each alarm as it is set, until the exit.
    for (int i = 0; i < 4 && alarm.armedAt; ++i)
        ring();
    EXPECT_EQ(journal, strings(c.journal));
    EXPECT_EQ(termination.phase(), TerminationPhase::Ended);
}

// Traces: a snooze at 12:15 moves the moment past the open warning's window, so the warning is
// closed and withdrawn and shown again at 12:20. A snooze of 3 at 12:15 gives 12:23, still within
// ten minutes, so the warning is shown again at once with nothing withdrawn. At 12:20:01 the
// moment has passed, so the snooze is refused and the exit happens at once. Refused minutes leave
// the first alarm at 12:10.
INSTANTIATE_TEST_SUITE_P(
    MovingMoment, Snoozes,
    ::testing::Values(
        SnoozeCase{"BeforeTheWarning",
                   std::nullopt,
                   hms(12, 2, 0),
                   std::nullopt,
                   SnoozeResult::Snoozed,
                   "12:20:00",
                   {"snooze", "warning 10 last", "exit at 12:30:00"}},
        SnoozeCase{"BetweenTheWarningAndTheMoment",
                   hms(12, 10, 0),
                   hms(12, 15, 0),
                   std::nullopt,
                   SnoozeResult::Snoozed,
                   "12:20:00",
                   {"warning 10 last", "snooze", "notification close", "withdrawn", "warning 10 last",
                    "exit at 12:30:00"}},
        SnoozeCase{"InTheLastSecond",
                   hms(12, 10, 0),
                   hms(12, 19, 59),
                   std::nullopt,
                   SnoozeResult::Snoozed,
                   "12:20:00",
                   {"warning 10 last", "snooze", "notification close", "withdrawn", "warning 10 last",
                    "exit at 12:30:00"}},
        // Shorter than the warning: the moment stays inside it, and the warning shows it at once.
        SnoozeCase{"ShorterThanTheWarning",
                   hms(12, 10, 0),
                   hms(12, 15, 0),
                   3,
                   SnoozeResult::Snoozed,
                   "12:23:00",
                   {"warning 10 last", "snooze", "warning 10 last", "exit at 12:23:00"}},
        // The moment's alarm is late (a wake from sleep): the moment is taken, not put off.
        SnoozeCase{"AfterTheMomentItIsTooLate",
                   hms(12, 10, 0),
                   hms(12, 20, 1),
                   std::nullopt,
                   SnoozeResult::AlreadyEnding,
                   "never",
                   {"warning 10 last", "snooze", "exit at 12:20:01"}},
        SnoozeCase{"NoMinutes",
                   std::nullopt,
                   hms(12, 2, 0),
                   0,
                   SnoozeResult::InvalidMinutes,
                   "12:10:00",
                   {"snooze", "warning 10 last", "exit at 12:20:00"}},
        SnoozeCase{"TooManyMinutes",
                   std::nullopt,
                   hms(12, 2, 0),
                   121,
                   SnoozeResult::InvalidMinutes,
                   "12:10:00",
                   {"snooze", "warning 10 last", "exit at 12:20:00"}}));

TEST_F(MovingMoment, EachSnoozeIsInTheHistoryAndTheStatusShowsTheNewMoment)
{
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    // At 12:05 the warning has not opened yet, so each snooze only moves the moment.
    setAt(hms(12, 5, 0));
    // Clears whatever activation wrote, so only the snoozes' lines remain to compare.
    history.lines.clear();
    // 12:20 plus 10 gives 12:30, then plus 5 gives 12:35; with two snoozes allowed the third is
    // refused, and the refusal is also in the history, with its origin.
    EXPECT_EQ(termination.snooze(std::nullopt, CommandOrigin::CommandLine), SnoozeResult::Snoozed);
    EXPECT_EQ(termination.snooze(5, CommandOrigin::Notification), SnoozeResult::Snoozed);
    EXPECT_EQ(termination.snooze(std::nullopt, CommandOrigin::Window), SnoozeResult::LimitReached);
    EXPECT_FALSE(termination.canSnooze());
    EXPECT_EQ(termination.snoozesTaken(), 2);
    EXPECT_EQ(
        history.lines,
        (QStringList{
            QStringLiteral("snoozed: 10 min, 1 of 2, now logoff at 2026-06-15T12:30:00+00:00 (command line)"),
            QStringLiteral("snoozed: 5 min, 2 of 2, now logoff at 2026-06-15T12:35:00+00:00 (notification)"),
            QStringLiteral("refused: snooze (window)")}));
    // The active record is rewritten with the moved moment as well, not only the engine's current
    // moment.
    const ActiveTerminationRecord& active = termination.ActiveTermination();
    EXPECT_EQ(QTime(active.Hour, active.Minute, active.Second), hms(12, 35, 0));
    EXPECT_EQ(termination.currentMoment(), QDateTime(QDate(2026, 6, 15), hms(12, 35, 0), Qt::UTC));
}

// ---- The limits of a snooze ---------------------------------------------------------------------

struct LimitCase
{
    const char* name;
    bool enabled;
    bool deactivation;
    std::vector<std::pair<const char*, const char*>> policies;
    std::int16_t backstopMinutes;      // the policy's grace for the system's backstop
    std::vector<SnoozeResult> results; // of snoozes of 10 minutes at 12:05, in order
    // The engine's current moment, as a time of day, after all of the case's snoozes.
    QTime momentAfter;
};

[[maybe_unused]] void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SnoozeLimits : public MovingMoment, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(SnoozeLimits, AreKept)
{
    const LimitCase& c = GetParam();
    policies(c.policies);
    TerminationSettingsRecord& t = state.TerminationSettings;
    t.Snooze.Enabled = c.enabled;
    // A count of 5 unless a policy says otherwise, so the count is only reached in a case that
    // takes six snoozes.
    t.Snooze.Count = 5;
    t.Deactivation = c.deactivation;
    state.StartupTerminationSettings.BackstopMinutes = c.backstopMinutes;
    // What the policies fix is what the settings hold, as the load gives them.
    for (const auto& [name, value] : c.policies) {
        const QString n = QString::fromUtf8(name);
        if (n == u"asnzen")
            t.Snooze.Enabled = QString::fromUtf8(value) == u"1";
        if (n == u"asnzcn")
            t.Snooze.Count = static_cast<std::int16_t>(QString::fromUtf8(value).toInt());
        if (n == u"adeaca")
            t.Deactivation = QString::fromUtf8(value) != u"0";
    }
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    setAt(hms(12, 5, 0));
    std::vector<SnoozeResult> results;
    // canSnooze() is asked before each snooze and must agree with whether that snooze succeeds, so
    // the offer and the result never disagree.
    for (std::size_t i = 0; i < c.results.size(); ++i) {
        const bool offered = termination.canSnooze();
        results.push_back(termination.snooze(std::nullopt, CommandOrigin::Window));
        EXPECT_EQ(offered, results.back() == SnoozeResult::Snoozed) << "snooze " << i;
    }
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(termination.currentMoment().time(), c.momentAfter);
}

// Traces: five snoozes of 10 take 12:20 to 13:10, and the sixth reaches the limit. With a policy
// count of 2, 12:20 goes to 12:30 and then 12:40. With a grace of 15 the first snooze gives 12:30,
// the second is cut to the 5 minutes left, giving 12:35, and the third finds the latest moment
// already reached.
INSTANTIATE_TEST_SUITE_P(
    MovingMoment, SnoozeLimits,
    ::testing::Values(LimitCase{"NotAllowed", false, true, {}, 0, {SnoozeResult::NotAllowed}, hms(12, 20, 0)},
                      LimitCase{"AsManyAsTheCountSays",
                                true,
                                true,
                                {},
                                0,
                                {SnoozeResult::Snoozed, SnoozeResult::Snoozed, SnoozeResult::Snoozed,
                                 SnoozeResult::Snoozed, SnoozeResult::Snoozed, SnoozeResult::LimitReached},
                                hms(13, 10, 0)},
                      // The user's own snoozes do not get round a policy that forbids deactivation.
                      LimitCase{"DeactivationForbiddenByPolicy",
                                true,
                                false,
                                {{"adeaca", "0"}},
                                0,
                                {SnoozeResult::NotAllowed},
                                hms(12, 20, 0)},
                      LimitCase{"APolicyAllowsThemWhereDeactivationIsForbidden",
                                true,
                                false,
                                {{"adeaca", "0"}, {"asnzen", "1"}, {"asnzmi", "10"}, {"asnzcn", "2"}},
                                0,
                                {SnoozeResult::Snoozed, SnoozeResult::Snoozed, SnoozeResult::LimitReached},
                                hms(12, 40, 0)},
                      // A policy's moment: no snooze past it without a backstop's grace.
                      LimitCase{"APolicyMomentWithoutGrace",
                                true,
                                true,
                                {{"atthou", "12"}, {"asnzen", "1"}, {"asnzmi", "10"}, {"asnzcn", "5"}},
                                0,
                                {SnoozeResult::LatestMoment},
                                hms(12, 20, 0)},
                      // With a grace of 15 minutes: one snooze of 10, one cut to 5, then none.
                      LimitCase{"APolicyMomentAndItsGrace",
                                true,
                                true,
                                {{"atthou", "12"}, {"asnzen", "1"}, {"asnzmi", "10"}, {"asnzcn", "5"}},
                                15,
                                {SnoozeResult::Snoozed, SnoozeResult::Snoozed, SnoozeResult::LatestMoment},
                                hms(12, 35, 0)},
                      // The policy fixes the moment, but not the snoozes: the user's own count nothing.
                      LimitCase{"APolicyMomentAndTheUsersSnoozes",
                                true,
                                true,
                                {{"atthou", "12"}},
                                15,
                                {SnoozeResult::NotAllowed},
                                hms(12, 20, 0)}));

// ---- The warning's stages -----------------------------------------------------------------------

struct StageEvent
{
    // Ring fires 3 ms late through ring(), LateRing four seconds late, and Sleep jumps the clock
    // to the event's time through a sleep and a wake.
    enum Kind { Ring, LateRing, Sleep } kind;
    QTime at = {}; // Sleep: the time of the clock then
};

struct StageCase
{
    const char* name;
    const char* stages; // as stored
    std::vector<StageEvent> events;
    // The expected journal, including the test's own "ring", "late ring" and "woke" markers
    // written before each event.
    std::vector<const char*> journal;
};

[[maybe_unused]] void PrintTo(const StageCase& c, std::ostream* os)
{
    *os << c.name;
}

class Stages : public MovingMoment, public ::testing::WithParamInterface<StageCase>
{
};

TEST_P(Stages, OpenOnceEachOnTheirAlarms)
{
    const StageCase& c = GetParam();
    // Set before activation, so the stages are read when the alarms are planned.
    state.TerminationSettings.WarningMessage.Stages = QString::fromUtf8(c.stages);
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    for (const StageEvent& e : c.events) {
        switch (e.kind) {
        case StageEvent::Ring:
            // Logged before ringing, so the journal shows where each alarm was set; with "5,1"
            // those times are 12:10, 12:15, 12:19 and the moment at 12:20.
            journal << QStringLiteral("ring ") + armed();
            ring();
            break;
        case StageEvent::LateRing:
            // The alarm's tick comes four seconds late.
            ASSERT_TRUE(alarm.armedAt.has_value());
            journal << QStringLiteral("late ring ") + armed();
            clock.set(alarm.armedAt->addSecs(4));
            alarm.ring();
            break;
        case StageEvent::Sleep:
            journal << QStringLiteral("woke ") + e.at.toString(u"HH:mm:ss");
            sleepUntil(e.at);
            break;
        }
    }
    EXPECT_EQ(journal, strings(c.journal));
}

// A wake at 12:19:30 has passed both the 5 and the 1 stage, yet only the latest one, the urgent
// stage, opens. Stage text that is not accepted leaves a single ten-minute warning, which is then
// the last stage.
INSTANTIATE_TEST_SUITE_P(
    MovingMoment, Stages,
    ::testing::Values(
        StageCase{"TenFiveOne",
                  "5,1",
                  {{StageEvent::Ring}, {StageEvent::Ring}, {StageEvent::Ring}, {StageEvent::Ring}},
                  {"ring 12:10:00", "warning 10", "ring 12:15:00", "warning 5", "ring 12:19:00",
                   "warning 1 last", "ring 12:20:00", "exit at 12:20:00"}},
        StageCase{"ALateTickStillOpensItsStage",
                  "5,1",
                  {{StageEvent::Ring}, {StageEvent::LateRing}, {StageEvent::Ring}},
                  {"ring 12:10:00", "warning 10", "late ring 12:15:00", "warning 5", "ring 12:19:00",
                   "warning 1 last"}},
        StageCase{"ASleepAcrossTwoStagesOpensOnce",
                  "5,1",
                  {{StageEvent::Ring}, {StageEvent::Sleep, hms(12, 19, 30)}, {StageEvent::Ring}},
                  {"ring 12:10:00", "warning 10", "woke 12:19:30", "warning 1 last", "ring 12:20:00",
                   "exit at 12:20:00"}},
        StageCase{"ASleepAcrossTheFirstStagesOpensOnce",
                  "5,1",
                  {{StageEvent::Sleep, hms(12, 16, 0)}, {StageEvent::Ring}},
                  {"woke 12:16:00", "warning 5", "ring 12:19:00", "warning 1 last"}},
        StageCase{"NotDescendingIsNoStages",
                  "1,5",
                  {{StageEvent::Ring}, {StageEvent::Ring}},
                  {"ring 12:10:00", "warning 10 last", "ring 12:20:00", "exit at 12:20:00"}},
        StageCase{"NotBelowTheWarningIsNoStages",
                  "10",
                  {{StageEvent::Ring}, {StageEvent::Ring}},
                  {"ring 12:10:00", "warning 10 last", "ring 12:20:00", "exit at 12:20:00"}},
        StageCase{"NotANumberIsNoStages",
                  "5,x",
                  {{StageEvent::Ring}, {StageEvent::Ring}},
                  {"ring 12:10:00", "warning 10 last", "ring 12:20:00", "exit at 12:20:00"}}));

TEST_F(MovingMoment, EachStageIsInTheHistoryOnce)
{
    // One stage of 5 minutes, so the first ring opens the warning at 12:10 and the second opens
    // the stage at 12:15.
    state.TerminationSettings.WarningMessage.Stages = QStringLiteral("5");
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    ring();
    ring();
    // A second tick in the same second brings the warning to the front again, without a new line.
    termination.tick();
    // The first stage is recorded as "warning shown" and a later stage as "warning stage"; the
    // extra tick adds neither.
    EXPECT_EQ(
        history.lines.filter(QStringLiteral("warning")),
        (QStringList{QStringLiteral("warning shown: logoff at 2026-06-15T12:20:00+00:00"),
                     QStringLiteral("warning stage: 5 min before logoff at 2026-06-15T12:20:00+00:00")}));
}

struct StageTextCase
{
    const char* text;
    int minutes;
    // No value means the text is refused as a whole.
    std::optional<std::vector<int>> stages;
};

TEST(WarningStages, AreReadOnlyAsWholeDescendingMinutesBelowTheWarning)
{
    // Spaces around numbers are allowed, and an empty text gives no stages; more than four,
    // repeats, ascending order, a value not below the warning, zero or less, an empty item,
    // decimals, a sign, or a warning of 0 minutes all refuse the whole text.
    const std::vector<StageTextCase> cases{
        {"", 10, std::vector<int>{}},
        {"5,1", 10, std::vector<int>{5, 1}},
        {" 9 , 3 ", 10, std::vector<int>{9, 3}},
        {"8,6,4,2", 10, std::vector<int>{8, 6, 4, 2}},
        {"9,7,5,3,1", 10, std::nullopt}, // more than four
        {"5,5", 10, std::nullopt},
        {"1,5", 10, std::nullopt},
        {"10", 10, std::nullopt},
        {"0", 10, std::nullopt},
        {"-1", 10, std::nullopt},
        {"5,", 10, std::nullopt},
        {"2.5", 10, std::nullopt},
        {"+5", 10, std::nullopt},
        {"5", 0, std::nullopt},
    };
    for (const StageTextCase& c : cases)
        EXPECT_EQ(parseWarningStages(QString::fromUtf8(c.text), c.minutes), c.stages) << c.text;
    // Refused stage text leaves only the warning's own minutes; accepted stages follow those
    // minutes; a disabled warning gives no stages at all.
    WarningMessageRecord w{true, 10, false, {}, QStringLiteral("5,x")};
    EXPECT_EQ(warningStageMinutes(w), std::vector<int>{10});
    w.Stages = QStringLiteral("5,1");
    EXPECT_EQ(warningStageMinutes(w), (std::vector<int>{10, 5, 1}));
    w.Enabled = false;
    EXPECT_TRUE(warningStageMinutes(w).empty());
}

// ---- Phases and a trigger that finds and withdraws its moment -----------------------------------

TEST_F(MovingMoment, APhaseWithoutAMomentNeverActs)
{
    // The engine owns the trigger once the factory returns it, so the test keeps a plain pointer
    // to drive it afterwards.
    FakeTrigger* trigger = nullptr;
    termination.setTriggerFactory([&trigger](const ActiveTerminationRecord&) {
        auto t = std::make_unique<FakeTrigger>();
        trigger = t.get();
        return t;
    });
    EXPECT_EQ(termination.phase(), TerminationPhase::Off);
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->watched());
    EXPECT_EQ(termination.phase(), TerminationPhase::Waiting);
    // Without a moment nothing is armed, though the phase has left Off.
    EXPECT_EQ(armed(), QStringLiteral("never"));
    // Ticks, a clock change and a wake find no moment: nothing happens.
    termination.tick();
    setAt(hms(23, 0, 0));
    alarm.clockSet();
    sleepWatch.wake();
    // The snooze is refused because there is no moment to move.
    EXPECT_EQ(termination.snooze(std::nullopt, CommandOrigin::Window), SnoozeResult::NoMoment);
    EXPECT_EQ(termination.phase(), TerminationPhase::Waiting);
    EXPECT_EQ(journal, QStringList());

    // The trigger finds its moment inside the warning's minutes: the warning opens at once.
    setAt(hms(12, 15, 0));
    trigger->set(QDateTime(QDate(2026, 6, 15), hms(12, 20, 0)));
    EXPECT_EQ(termination.phase(), TerminationPhase::Counting);
    EXPECT_EQ(armed(), QStringLiteral("12:20:00"));
    EXPECT_EQ(journal, QStringList{QStringLiteral("warning 10 last")});

    // The moment is withdrawn (the user came back): the warning closes, and nothing is armed.
    trigger->set(QDateTime());
    EXPECT_EQ(termination.phase(), TerminationPhase::Waiting);
    EXPECT_EQ(armed(), QStringLiteral("never"));
    EXPECT_EQ(journal, (QStringList{QStringLiteral("warning 10 last"), QStringLiteral("notification close"),
                                    QStringLiteral("withdrawn")}));

    // A later moment counts again, and acts at its moment.
    journal.clear();
    // From 12:15, a moment of 12:40 sets the alarm for its warning at 12:30; the first ring opens
    // the warning and the second exits.
    trigger->set(QDateTime(QDate(2026, 6, 15), hms(12, 40, 0)));
    EXPECT_EQ(armed(), QStringLiteral("12:30:00"));
    ring();
    ring();
    EXPECT_EQ(journal, (QStringList{QStringLiteral("warning 10 last"), QStringLiteral("exit at 12:40:00")}));
    EXPECT_EQ(termination.phase(), TerminationPhase::Ended);
}

TEST_F(MovingMoment, ARecordWithoutAMomentWaitsInsteadOfActing)
{
    // Built from the fixture's settings, so everything but the year is a valid record.
    ActiveTerminationRecord active = activeTerminationFrom(state.TerminationSettings);
    active.Year = 10000; // past the calendar's years: no moment
    ASSERT_FALSE(terminationMoment(active).isValid());
    // The start-up path must handle a record without a moment in the same way as a trigger without
    // one: waiting, with nothing armed.
    termination.activateAtStartup(active);
    EXPECT_EQ(termination.phase(), TerminationPhase::Waiting);
    EXPECT_EQ(armed(), QStringLiteral("never"));
    termination.tick();
    EXPECT_EQ(journal, QStringList());
}

TEST_F(MovingMoment, ThePhasesOfOneTermination)
{
    // Folder clearing gives the sequence a step, and holding the steps keeps it from finishing, so
    // the Sequence phase can be seen.
    state.TerminationSettings.Folders.Enabled = true;
    jobs.holdSteps = true;
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    EXPECT_EQ(termination.phase(), TerminationPhase::Counting);
    // The first ring opens the warning at 12:10 and the second reaches the moment at 12:20, which
    // starts the sequence.
    ring();
    ring();
    // Folder clearing runs.
    EXPECT_EQ(termination.phase(), TerminationPhase::Sequence);
    // Once the sequence runs, a snooze is refused as already ending.
    EXPECT_EQ(termination.snooze(std::nullopt, CommandOrigin::Window), SnoozeResult::AlreadyEnding);
    termination.end();
    EXPECT_EQ(termination.phase(), TerminationPhase::Ended);
}

} // namespace
