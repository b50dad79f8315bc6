// AutomaticTermination without a window: activation and its refusals, deactivation under its rules,
// the record it keeps, the ticks on the wall clock (countdown, warning, the moment, clock changes and
// sleep), the sequence over its jobs with the lists each job gets, the exit request and what it tells,
// and an end during the sequence.
#include "engine/automatic_termination.h"
#include "engine/program_state.h"
#include "engine/tick_schedule.h"
#include "settings/registry.h"
#include "settings/system_layer.h"
#include "support/fake_jobs.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/test_support.h"

#include <QCoreApplication>

#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

QStringList strings(const std::vector<const char*>& items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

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
                             terminatingAtSignal = termination.isTerminating();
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
    SettingsStore reg{backend};
    FakeSessionExit sessionExit{journal};
    FakeShell shell;
    FakeAlarm alarm;
    FakeSleepWatch sleepWatch;
    FakeNotifications notifications{journal};
    FakeEventLog history;
    Services services{clock,   prompts,        reg,    sessionExit, shell,   nullptr, nullptr,
                      nullptr, &notifications, &alarm, &sleepWatch, &history};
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
    EXPECT_TRUE(termination.isActivated());
    EXPECT_TRUE(termination.terminationTimerActive());
    EXPECT_EQ(countdown, QStringLiteral(" 00:10:00"));
    EXPECT_EQ(journal, QStringList{QStringLiteral("activated 1")});

    // Settings changed meanwhile do not reach the record in force.
    state.TerminationSettings.Minute = 30;
    state.TerminationSettings.Folders.List = {QStringLiteral("/elsewhere")};
    EXPECT_EQ(termination.ActiveTermination().Minute, 10);

    EXPECT_EQ(termination.deactivate(QString()), DeactivationResult::Deactivated);
    EXPECT_FALSE(termination.isActivated());
    EXPECT_FALSE(termination.isActivated());
    EXPECT_FALSE(termination.terminationTimerActive());
    EXPECT_EQ(journal, (QStringList{QStringLiteral("activated 1"), QStringLiteral("notification close"),
                                    QStringLiteral("activated 0")}));
}

TEST_F(Controller, ARefusedMomentLeavesItDeactivated)
{
    state.TerminationSettings.Day = 14;
    EXPECT_EQ(termination.activate(), ActivationCheck::DatePassed);
    state.TerminationSettings.Day = 15;
    state.TerminationSettings.Hour = 11;
    EXPECT_EQ(termination.activate(), ActivationCheck::TimePassed);
    EXPECT_FALSE(termination.isActivated());
    EXPECT_FALSE(termination.terminationTimerActive());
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
    EXPECT_EQ(termination.activateAtStartup(startup), ActivationCheck::Accepted);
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
    EXPECT_FALSE(termination.terminationTimerActive());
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
    EXPECT_FALSE(termination.isTerminating());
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

// A refused exit without a reason still says that the session could not be ended.
TEST_F(Controller, ARefusedExitWithoutAReasonStillSaysSo)
{
    sessionExit.result = {false, QString()};
    EXPECT_TRUE(termination.requestExit(1));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("information"));
    EXPECT_FALSE(prompts.shown[0].text.isEmpty());
}

// ---- Refusals -----------------------------------------------------------------------------------

// Each way to activate, while one is activated already or the session is ending: refused as such,
// and the Automatic Termination in force is left as it is.
TEST_F(Controller, AnActivationWhileActivatedOrEndingIsRefused)
{
    ActiveTerminationRecord other = activeTerminationFrom(state.TerminationSettings);
    other.Hour = 13;
    const struct
    {
        const char* name;
        std::function<ActivationCheck()> activate;
    } ways[] = {
        {"from the settings", [this] { return termination.activate(); }},
        {"at start-up", [&] { return termination.activateAtStartup(other); }},
        {"from the command line", [&] { return termination.activate(other); }},
    };
    jobs.holdSteps = true;
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    for (const bool ending : {false, true}) {
        if (ending) {
            clock.set(at(12, 10, 0));
            termination.tick(); // the sequence runs
        }
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.name) + (ending ? ", ending" : ""));
            const QStringList before = journal;
            EXPECT_EQ(way.activate(), ActivationCheck::AlreadyActivated);
            EXPECT_EQ(journal, before);
            EXPECT_EQ(termination.ActiveTermination().Hour, 12);
        }
    }
    // The command line's refusal is in the history.
    EXPECT_EQ(history.lines.count(QStringLiteral("refused: activation, already activated (command line)")),
              2);
}

TEST_F(Controller, ACommandMayNotChooseWhatAPolicyFixes)
{
    SystemLayer layer;
    layer.policies = {SettingsStore::textValue(QStringLiteral("attype"), QStringLiteral("1"))};
    reg.setSystemLayer(layer);
    ActiveTerminationRecord command = activeTerminationFrom(state.TerminationSettings);
    EXPECT_EQ(termination.activate(command), ActivationCheck::FixedByPolicy);
    EXPECT_FALSE(termination.isActivated());
    // The window's settings already hold the policy's values: it activates.
    EXPECT_EQ(termination.activate(), ActivationCheck::Accepted);
}

struct DeactivationCase
{
    const char* name;
    bool allowed;                 // the settings allow deactivation
    const char* password;         // the password that protects it, or none
    std::optional<QString> given; // what the command carries
    bool ending;                  // the sequence runs
    DeactivationResult result;
    const char* historyLine; // the line the history gains, or none
};

[[maybe_unused]] void PrintTo(const DeactivationCase& c, std::ostream* os)
{
    *os << c.name;
}

class Deactivation : public Controller, public ::testing::WithParamInterface<DeactivationCase>
{
};

TEST_P(Deactivation, FollowsTheRulesOfTheTerminationInForce)
{
    const DeactivationCase& c = GetParam();
    state.TerminationSettings.Deactivation = c.allowed;
    state.TerminationSettings.PasswordProtect.Enabled = c.password != nullptr;
    state.TerminationSettings.PasswordProtect.Password = QString::fromUtf8(c.password);
    jobs.holdSteps = true;
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    // Settings changed after the activation do not change its rules.
    state.TerminationSettings.Deactivation = !c.allowed;
    state.TerminationSettings.PasswordProtect.Enabled = c.password == nullptr;
    if (c.ending) {
        clock.set(at(12, 10, 0));
        termination.tick();
    }
    history.lines.clear();
    journal.clear();

    EXPECT_EQ(termination.deactivate(c.given, CommandOrigin::CommandLine), c.result);
    const bool deactivated = c.result == DeactivationResult::Deactivated;
    EXPECT_EQ(termination.isActivated(), !deactivated);
    EXPECT_EQ(termination.terminationTimerActive(), !deactivated && !c.ending);
    // A deactivation takes the warning's notification away; a refusal leaves everything as it was.
    const QStringList closed{QStringLiteral("notification close"), QStringLiteral("activated 0")};
    EXPECT_EQ(journal, deactivated ? closed : QStringList());
    const QStringList line{QString::fromUtf8(c.historyLine)};
    EXPECT_EQ(history.lines, c.historyLine != nullptr ? line : QStringList());
    if (c.ending) {
        // The sequence goes on to the session exit.
        jobs.finishStep();
        jobs.finishStep();
        EXPECT_EQ(sessionExit.requests, QList<std::int32_t>{0});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controller, Deactivation,
    ::testing::Values(DeactivationCase{"Allowed", true, nullptr, QString(), false,
                                       DeactivationResult::Deactivated, "deactivated (command line)"},
                      DeactivationCase{"AllowedWithoutAnyPasswordGiven", true, nullptr, std::nullopt, false,
                                       DeactivationResult::Deactivated, "deactivated (command line)"},
                      DeactivationCase{"RightPassword", true, "Secret", QStringLiteral("Secret"), false,
                                       DeactivationResult::Deactivated, "deactivated (command line)"},
                      DeactivationCase{"LetterCaseCounts", true, "Secret", QStringLiteral("secret"), false,
                                       DeactivationResult::WrongPassword,
                                       "refused: deactivation, wrong password (command line)"},
                      DeactivationCase{"EmptyPasswordIsWrong", true, "Secret", QString(), false,
                                       DeactivationResult::WrongPassword,
                                       "refused: deactivation, wrong password (command line)"},
                      DeactivationCase{"NoPasswordYetIsAskedFor", true, "Secret", std::nullopt, false,
                                       DeactivationResult::PasswordRequired, nullptr},
                      DeactivationCase{"Forbidden", false, nullptr, QString(), false,
                                       DeactivationResult::Forbidden,
                                       "refused: deactivation forbidden (command line)"},
                      DeactivationCase{"ForbiddenEvenWithThePassword", false, "Secret",
                                       QStringLiteral("Secret"), false, DeactivationResult::Forbidden,
                                       "refused: deactivation forbidden (command line)"},
                      DeactivationCase{"WhileTheSequenceRuns", true, nullptr, QString(), true,
                                       DeactivationResult::AlreadyEnding, nullptr}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(Controller, NothingToDeactivate)
{
    EXPECT_EQ(termination.deactivate(QString()), DeactivationResult::NotActivated);
    EXPECT_TRUE(journal.isEmpty());
}

// ---- One session exit ---------------------------------------------------------------------------

// A second request while the first is under way (a command queued meanwhile, or one given while the
// first one's refusal is shown) is refused: the session ends the way asked first, and the program
// hears of it once.
TEST_F(Controller, ASecondExitRequestIsRefused)
{
    sessionExit.result = {false, QStringLiteral("refused: no reply")};
    bool secondAccepted = true;
    QMetaObject::invokeMethod(
        &termination, [&] { secondAccepted = termination.requestExit(5); }, Qt::QueuedConnection);
    prompts.onShown = [&](const FakePrompts::Shown&) { EXPECT_FALSE(termination.requestExit(1)); };
    EXPECT_TRUE(termination.requestExit(2));
    EXPECT_EQ(journal, (QStringList{QStringLiteral("exitWindows 2"), QStringLiteral("exitRequested 2")}));
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(secondAccepted);
    EXPECT_EQ(sessionExit.requests, QList<std::int32_t>{2});
    EXPECT_EQ(journal, (QStringList{QStringLiteral("exitWindows 2"), QStringLiteral("exitRequested 2")}));
}

// A HaltBox Now command while the sequence runs ends the session; the sequence then asks no more.
TEST_F(Controller, TheSequenceAsksNothingAfterAnotherRequest)
{
    jobs.holdSteps = true;
    termination.activate();
    clock.set(at(12, 10, 0));
    termination.tick();
    EXPECT_TRUE(termination.requestExit(6));
    jobs.finishStep();
    jobs.finishStep();
    EXPECT_EQ(sessionExit.requests, QList<std::int32_t>{6});
}

// ---- Timing on the wall clock -------------------------------------------------------------------

namespace {

// One thing that happens to the termination, at a time of 15 June 2026.
struct Event
{
    enum Kind {
        Activate,   // from the settings
        Deactivate, // without a password
        Tick,       // a tick of tmrHaltBox
        Ring,       // the alarm rings where it is set (a few milliseconds late)
        SetClock,   // the clock is set to `at`
        Sleep,      // the machine sleeps until `at`
        ShowClock,  // a window shows the clock
        Armed,      // the journal gains where the alarm is set
    } kind;
    QTime at = {};
};

struct TimingCase
{
    const char* name;
    std::int16_t warningMinutes;
    QTime moment; // the termination moment
    std::vector<Event> events;
    std::vector<const char*> journal;
};

[[maybe_unused]] void PrintTo(const TimingCase& c, std::ostream* os)
{
    *os << c.name;
}

QTime hms(int h, int m, int s, int ms = 0)
{
    return QTime(h, m, s, ms);
}

} // namespace

class Timing : public Controller, public ::testing::WithParamInterface<TimingCase>
{
protected:
    void run(const Event& e)
    {
        const QDateTime when(QDate(2026, 6, 15), e.at);
        switch (e.kind) {
        case Event::Activate:
            clock.set(when);
            termination.activate();
            break;
        case Event::Deactivate:
            termination.deactivate(QString());
            break;
        case Event::Tick:
            clock.set(when);
            termination.tick();
            break;
        case Event::Ring:
            ASSERT_TRUE(alarm.armedAt.has_value());
            clock.set(alarm.armedAt->addMSecs(2));
            alarm.ring();
            break;
        case Event::SetClock:
            clock.set(when);
            alarm.clockSet();
            break;
        case Event::Sleep:
            sleepWatch.sleep();
            clock.set(when);
            sleepWatch.wake();
            break;
        case Event::ShowClock:
            termination.startClock();
            break;
        case Event::Armed:
            journal << (alarm.armedAt
                            ? QStringLiteral("armed ") + alarm.armedAt->toLocalTime().toString(u"HH:mm:ss")
                            : QStringLiteral("armed never"));
            break;
        }
    }
};

TEST_P(Timing, WarnsAndEndsAtTheirSeconds)
{
    ScopedTimeZone zone("UTC");
    const TimingCase& c = GetParam();
    TerminationSettingsRecord& s = state.TerminationSettings;
    s.Folders.Enabled = false;
    s.Eject.Enabled = false;
    s.WarningMessage.Minutes = c.warningMinutes;
    s.Hour = static_cast<std::int16_t>(c.moment.hour());
    s.Minute = static_cast<std::int16_t>(c.moment.minute());
    s.Second = static_cast<std::int16_t>(c.moment.second());
    QObject::connect(&termination, &AutomaticTermination::countdownChanged, &termination,
                     [this](const QString& text) { journal << QStringLiteral("countdown") + text; });
    QObject::connect(&termination, &AutomaticTermination::clockTicked, &termination,
                     [this] { journal << QStringLiteral("clock ") + clock.now().toString(u"HH:mm:ss.zzz"); });
    for (const Event& e : c.events)
        run(e);
    EXPECT_EQ(journal, strings(c.journal));
}

INSTANTIATE_TEST_SUITE_P(
    Controller, Timing,
    ::testing::Values(
        TimingCase{"TheCurrentSecondIsAcceptedAndItsFirstTickEnds",
                   5,
                   hms(12, 0, 0),
                   {{Event::Activate, hms(12, 0, 0, 700)}},
                   {"activated 1", "countdown 00:00:00", "warning", "exitWindows 0", "exitRequested 0"}},
        TimingCase{"ALateTickDoesNotLoseTheWarning",
                   5,
                   hms(12, 10, 0),
                   {{Event::Activate, hms(12, 4, 59)}, {Event::Tick, hms(12, 5, 2)}},
                   {"activated 1", "countdown 00:05:01", "countdown 00:04:58", "warning"}},
        TimingCase{"ActivatedInsideTheWarningsMinutesWarnsAtOnce",
                   5,
                   hms(12, 10, 0),
                   {{Event::Activate, hms(12, 5, 1)}},
                   {"activated 1", "countdown 00:04:59", "warning"}},
        TimingCase{"ANewActivationHasNoTickBefore",
                   5,
                   hms(12, 10, 0),
                   {{Event::Activate, hms(12, 4, 59)}, {Event::Deactivate}, {Event::Activate, hms(12, 5, 3)}},
                   {"activated 1", "countdown 00:05:01", "notification close", "activated 0", "activated 1",
                    "countdown 00:04:57", "warning"}},
        TimingCase{"ZeroWarningMinutesWarnThenEnd",
                   0,
                   hms(12, 10, 0),
                   {{Event::Activate, hms(12, 9, 59)}, {Event::Tick, hms(12, 10, 0)}},
                   {"activated 1", "countdown 00:00:01", "countdown 00:00:00", "warning", "exitWindows 0",
                    "exitRequested 0"}},
        TimingCase{"ShownItTicksAsEachSecondBegins",
                   5,
                   hms(12, 10, 0),
                   {{Event::ShowClock},
                    {Event::Activate, hms(12, 0, 0, 400)},
                    {Event::Armed},
                    {Event::Ring},
                    {Event::Armed},
                    {Event::Ring},
                    {Event::Armed}},
                   {"activated 1", "countdown 00:10:00", "armed 12:00:01", "clock 12:00:01.002",
                    "countdown 00:09:59", "armed 12:00:02", "clock 12:00:02.002", "countdown 00:09:58",
                    "armed 12:00:03"}},
        TimingCase{"HiddenItWakesAtTheWarningThenAtTheMoment",
                   5,
                   hms(12, 10, 0),
                   {{Event::Activate, hms(12, 0, 0)},
                    {Event::Armed},
                    {Event::Ring},
                    {Event::Armed},
                    {Event::Ring},
                    {Event::Armed}},
                   {"activated 1", "countdown 00:10:00", "armed 12:05:00", "countdown 00:05:00", "warning",
                    "armed 12:10:00", "countdown 00:00:00", "exitWindows 0", "exitRequested 0",
                    "armed never"}},
        TimingCase{"ClockSetForwardBeforeTheWarning",
                   5,
                   hms(12, 10, 0),
                   {{Event::Activate, hms(12, 0, 0)}, {Event::SetClock, hms(12, 3, 0)}, {Event::Armed}},
                   {"activated 1", "countdown 00:10:00", "countdown 00:07:00", "armed 12:05:00"}},
        TimingCase{"ClockSetForwardPastTheWarning",
                   5,
                   hms(12, 10, 0),
                   {{Event::Activate, hms(12, 0, 0)}, {Event::SetClock, hms(12, 7, 0)}, {Event::Armed}},
                   {"activated 1", "countdown 00:10:00", "countdown 00:03:00", "warning", "armed 12:10:00"}},
        TimingCase{"ClockSetForwardPastTheMomentWarnsFirst",
                   5,
                   hms(12, 10, 0),
                   {{Event::Activate, hms(12, 0, 0)}, {Event::SetClock, hms(12, 30, 0)}},
                   {"activated 1", "countdown 00:10:00", "countdown 00:00:00", "warning", "exitWindows 0",
                    "exitRequested 0"}},
        TimingCase{"ClockSetBack",
                   5,
                   hms(12, 10, 0),
                   {{Event::Activate, hms(12, 0, 0)}, {Event::SetClock, hms(11, 0, 0)}, {Event::Armed}},
                   {"activated 1", "countdown 00:10:00", "countdown 01:10:00", "armed 12:05:00"}},
        TimingCase{"SleptBeforeTheWarning",
                   5,
                   hms(12, 10, 0),
                   {{Event::Activate, hms(12, 0, 0)}, {Event::Sleep, hms(12, 4, 0)}, {Event::Armed}},
                   {"activated 1", "countdown 00:10:00", "countdown 00:06:00", "armed 12:05:00"}},
        TimingCase{"SleptAcrossTheWarning",
                   5,
                   hms(12, 10, 0),
                   {{Event::Activate, hms(12, 0, 0)}, {Event::Sleep, hms(12, 8, 0)}, {Event::Armed}},
                   {"activated 1", "countdown 00:10:00", "countdown 00:02:00", "warning", "armed 12:10:00"}},
        TimingCase{"SleptAcrossBoth",
                   5,
                   hms(12, 10, 0),
                   {{Event::Activate, hms(12, 0, 0)}, {Event::Sleep, hms(18, 0, 0)}},
                   {"activated 1", "countdown 00:10:00", "countdown 00:00:00", "warning", "exitWindows 0",
                    "exitRequested 0"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A repeating record: activated at its next occurrence on the mask's days; after an action that
// keeps the session it is put in force again at the occurrence after that; an occurrence that a sleep
// passes is skipped at the wake, never caught up; across the end of summer time each occurrence stays
// at its time of day.
TEST_F(Controller, ARepeatingRecordMovesOnAndSkipsWhatASleepPassed)
{
    ScopedTimeZone zone("Europe/Berlin");
    const auto local = [](int month, int day, int h, int m) {
        return QDateTime(QDate(2026, month, day), QTime(h, m, 0));
    };
    const auto moment = [this] {
        const ActiveTerminationRecord& a = termination.ActiveTermination();
        return QDateTime(QDate(a.Year, a.Month, a.Day), QTime(a.Hour, a.Minute, a.Second));
    };
    TerminationSettingsRecord& t = state.TerminationSettings;
    t.UseDate = true;
    t.Day = 1; // a date long past, which repetition does not use
    t.Month = 1;
    t.Year = 2020;
    t.RepeatDays = 0x7f;              // every day
    clock.set(local(10, 23, 12, 20)); // Friday, after today's 12:10
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    EXPECT_EQ(moment(), local(10, 24, 12, 10));

    // The action at Saturday's occurrence keeps the session: Sunday's follows, one hour more away on
    // the time line as summer time ends that night.
    clock.set(local(10, 24, 12, 10));
    ASSERT_TRUE(termination.putInForceAtNextOccurrence(clock.now()));
    EXPECT_EQ(moment(), local(10, 25, 12, 10));
    EXPECT_EQ(
        history.lines.last(),
        QStringLiteral("next occurrence: logoff at 2026-10-25T12:10:00+01:00 (repeating Sun Mon Tue Wed "
                       "Thu Fri Sat)"));
    EXPECT_TRUE(termination.terminationTimerActive());

    // Asleep from Saturday to Monday 13:00: Sunday's and Monday's occurrences are skipped.
    journal.clear();
    clock.set(local(10, 26, 13, 0));
    sleepWatch.wake();
    EXPECT_EQ(moment(), local(10, 27, 12, 10));
    EXPECT_TRUE(termination.isActivated());
    EXPECT_FALSE(journal.contains(QStringLiteral("warning")));
    EXPECT_FALSE(journal.contains(QStringLiteral("Form6")));
    EXPECT_TRUE(sessionExit.requests.isEmpty());

    // A wake before the next occurrence changes nothing.
    clock.set(local(10, 27, 9, 0));
    sleepWatch.wake();
    EXPECT_EQ(moment(), local(10, 27, 12, 10));

    // An occurrence passed while asleep, with the moment given earlier than the clock: the later wins.
    clock.set(local(10, 28, 8, 0));
    ASSERT_TRUE(termination.putInForceAtNextOccurrence(local(10, 27, 12, 10)));
    EXPECT_EQ(moment(), local(10, 28, 12, 10));
}

// A record that does not repeat, or nothing activated: nothing to put in force again.
TEST_F(Controller, OnlyARepeatingActivationIsPutInForceAgain)
{
    EXPECT_FALSE(termination.putInForceAtNextOccurrence(clock.now()));
    ASSERT_EQ(termination.activate(), ActivationCheck::Accepted);
    EXPECT_FALSE(termination.putInForceAtNextOccurrence(clock.now()));
    EXPECT_EQ(termination.ActiveTermination().Day, 15);
    // A wake after the moment of a record that does not repeat still acts: it was not missed.
    clock.set(at(12, 30, 0));
    sleepWatch.wake();
    EXPECT_TRUE(journal.contains(QStringLiteral("Form6")));
}
