// The command line's commands against a running program on a bus of the test's own: the program is
// AutomaticTermination on a fake clock in Berlin's time zone behind DbusSessionInstance, the command
// runs as the short-lived process would (runSessionCommand over DbusCommandClient) on another thread.
// Each form of the moment, the refusals and their exit codes, the --status lines, a start when no
// program runs (in this process, and the real program in a process of its own).
#include "engine/automatic_termination.h"
#include "engine/program_state.h"
#include "engine/session_commands.h"
#include "platform/linux/dbus_command_client.h"
#include "platform/linux/dbus_session_instance.h"
#include "platform/linux/display_reach.h"
#include "platform/translations.h"
#include "settings/registry.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/private_bus.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <future>
#include <memory>

using namespace haltbox;
using namespace haltbox::test;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// What a command did: its exit code and what it printed.
struct Ran
{
    int exitCode = -1;
    QString out;
    QString err;
};

QString readAll(std::FILE* file)
{
    std::rewind(file);
    QByteArray text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, static_cast<qsizetype>(n));
    std::fclose(file);
    return QString::fromLocal8Bit(text);
}

// A terminal whose user types the given passwords in turn; nothing when there is no terminal.
class ScriptedPasswords final : public PasswordReader
{
public:
    std::optional<QString> read(const QString&) override
    {
        ++asked;
        if (!terminal || typed.isEmpty())
            return std::nullopt;
        return typed.takeFirst();
    }
    bool terminal = true;
    QStringList typed;
    int asked = 0;
};

// A start that the test carries out on the window thread (the program's thread).
class InProcessStarter final : public ProgramStarter
{
public:
    explicit InProcessStarter(std::function<void()> start, QObject* context)
        : m_start(std::move(start)), m_context(context)
    {
    }
    DisplayReach displayReach() override { return display; }
    bool start() override
    {
        ++starts;
        QMetaObject::invokeMethod(m_context, m_start, Qt::QueuedConnection);
        return true;
    }
    std::atomic<int> starts{0};
    DisplayReach display;

private:
    std::function<void()> m_start;
    QObject* m_context;
};

// The clock stands at Sunday 29 March 2026, 01:00:00 in Berlin, an hour before the clocks jump from
// 02:00 to 03:00. The settings: log off plainly at 18:00 today, deactivation allowed, a warning
// 5 minutes before, two folders to clear.
class SessionCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(bus.start(&error)) << error.toStdString();
        clock.set(QDateTime(QDate(2026, 3, 29), QTime(1, 0, 0)));
        TerminationSettingsRecord& t = state.TerminationSettings;
        t.Deactivation = true;
        t.UseDate = true;
        t.Day = 29;
        t.Month = 3;
        t.Year = 2026;
        t.Hour = 18;
        t.WarningMessage = {true, 5, false, QString()};
        t.Folders = {true, {u"/tmp/one"_s, u"/tmp/two"_s}};
        services.alarm = &alarm;
        services.notifications = &notifications;
        stored = state.TerminationSettings;
    }

    void TearDown() override
    {
        program.reset();
        for (const QString& name : connectionNames)
            QDBusConnection::disconnectFromBus(name);
    }

    QDBusConnection connection()
    {
        const QString name = u"commands-%1"_s.arg(connectionNames.size());
        connectionNames.append(name);
        return QDBusConnection::connectToBus(bus.address(), name);
    }

    // The running program of the session, answering the user `owner`.
    void startProgram(uid_t owner = ::getuid())
    {
        program = std::make_unique<DbusSessionInstance>(connection(), owner);
        ASSERT_EQ(program->claim(), SessionInstance::Claim::Ours);
        program->setCommandHandler(&commands);
    }

    // Runs the command line `args` as its own process would, off the program's thread.
    Ran run(const QStringList& args, ProgramStarter* starter = nullptr)
    {
        return runWith(args, 10s, starter, true);
    }

    // The same, with the command waiting `timeout` for each answer; `programAnswers` false keeps the
    // program's thread busy until the command has ended, as a program that hangs meanwhile.
    Ran runWith(const QStringList& args, std::chrono::milliseconds timeout, ProgramStarter* starter,
                bool programAnswers)
    {
        const SessionCommand command = parseSessionCommand(args);
        EXPECT_TRUE(command.usageError.isEmpty()) << command.usageError.toStdString();
        DbusCommandClient client(connection(), ::getuid(), timeout);
        InProcessStarter none([] {}, &context);
        ProgramStarter& start = starter != nullptr ? *starter : none;
        auto ran = std::async(std::launch::async, [&] {
            Ran r;
            std::FILE* out = std::tmpfile();
            std::FILE* err = std::tmpfile();
            r.exitCode = runSessionCommand(command, client, passwords, start, exits, reg, clock, out, err);
            r.out = readAll(out);
            r.err = readAll(err);
            return r;
        });
        if (programAnswers)
            EXPECT_TRUE(waitFor([&] { return ran.wait_for(0s) == std::future_status::ready; }, 30s));
        else
            EXPECT_EQ(ran.wait_for(30s), std::future_status::ready);
        return ran.get();
    }

    ScopedTimeZone zone{"Europe/Berlin"};
    PrivateBus bus{u"session"_s};
    QStringList connectionNames;
    Journal journal;
    FakeClock clock;
    FakePrompts prompts;
    MemoryRegistry backend;
    SettingsStore reg{backend};
    FakeSessionExit sessionExit{journal};
    FakeShell shell;
    FakeAlarm alarm;
    FakeNotifications notifications{journal};
    FakePowerActions power{journal};
    Services services{clock, prompts, reg, sessionExit, shell};
    ProgramState state;
    TerminationSettingsRecord stored;
    AutomaticTermination termination{state, services};
    SessionCommands commands{state, termination, clock};
    std::unique_ptr<DbusSessionInstance> program;
    ScriptedPasswords passwords;
    FakeSessionExit exits{journal, {false, u"not here"_s}}; // tells --status where a plain request would go
    QObject context;
};

QString notActivatedLines()
{
    return u"activated=no\nmoment=\ntype=\nforced=\nseconds_left=\nsaves_work=\npolicy=none\nsnoozes=\ntrigger=\nwaiting_for=\n"_s;
}

// saves_work says whether the programs may save first: only a plain request that a desktop session
// manager takes lets them.
struct SavesWorkCase
{
    const char* name;
    QStringList args;
    std::optional<SessionManagerKind> manager;
    const char* savesWork;
};

class SavesWork : public SessionCommandsTest, public ::testing::WithParamInterface<SavesWorkCase>
{
};

struct WhenCase
{
    const char* name;
    QStringList args;
    const char* moment; // as --status gives it
    qint64 secondsLeft;
    const char* shown; // the moment as people read it in the C locale
};

class EachMoment : public SessionCommandsTest, public ::testing::WithParamInterface<WhenCase>
{
};

} // namespace

TEST_P(SavesWork, OnlyWhereTheDesktopsSessionManagerTakesAPlainRequest)
{
    const SavesWorkCase& c = GetParam();
    exits.plainManager = c.manager;
    startProgram();
    const Ran activated = run(c.args);
    ASSERT_EQ(activated.exitCode, cmdexit::kOk) << activated.err.toStdString();

    const Ran status = run({u"--status"_s});
    EXPECT_EQ(status.exitCode, cmdexit::kOk);
    EXPECT_TRUE(status.out.contains(u"\nsaves_work=%1\n"_s.arg(QLatin1StringView(c.savesWork))))
        << status.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    StatusLines, SavesWork,
    ::testing::Values(
        SavesWorkCase{"PlainWithXfce", {u"--logoff"_s, u"+30"_s}, SessionManagerKind::Xfce, "yes"},
        SavesWorkCase{"PlainWithKde", {u"--reboot"_s, u"+30"_s}, SessionManagerKind::Kde, "yes"},
        SavesWorkCase{"PlainWithoutManager", {u"--shutdown"_s, u"+30"_s}, std::nullopt, "no"},
        SavesWorkCase{
            "ForcedWithXfce", {u"--logoff"_s, u"--force"_s, u"+30"_s}, SessionManagerKind::Xfce, "no"}),
    [](const ::testing::TestParamInfo<SavesWorkCase>& row) { return std::string(row.param.name); });

TEST_P(EachMoment, ActivatesTheRunningProgramFromTheSettingsAndTellsItsState)
{
    const WhenCase& c = GetParam();
    startProgram();
    const Ran activated = run(c.args);
    EXPECT_EQ(activated.exitCode, cmdexit::kOk) << activated.err.toStdString();
    EXPECT_EQ(activated.out,
              u"Automatic Termination activated: Shutting down on %1.\n"_s.arg(QLatin1StringView(c.shown)));
    EXPECT_EQ(activated.err, QString());
    ASSERT_TRUE(termination.isActivated());

    const Ran status = run({u"--status"_s});
    EXPECT_EQ(status.exitCode, cmdexit::kOk);
    EXPECT_EQ(
        status.out,
        u"activated=yes\nmoment=%1\ntype=shutdown\nforced=no\nseconds_left=%2\nsaves_work=no\npolicy=none\nsnoozes=0\ntrigger=moment\nwaiting_for=\n"_s
            .arg(QLatin1StringView(c.moment))
            .arg(c.secondsLeft));

    // The type and the moment come from the command, everything else from the settings, which stay
    // as they were: in the program and in the store.
    const ActiveTerminationRecord& a = termination.ActiveTermination();
    EXPECT_EQ(a.TerminationType.Type, kTypeShutdown);
    EXPECT_EQ(a.Folders.List, stored.Folders.List);
    EXPECT_EQ(a.WarningMessage.Minutes, 5);
    EXPECT_TRUE(a.Deactivation);
    EXPECT_EQ(state.TerminationSettings.Hour, stored.Hour);
    EXPECT_EQ(state.TerminationSettings.TerminationType.Type, stored.TerminationType.Type);
    EXPECT_TRUE(backend.valueNames().isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Berlin, EachMoment,
    ::testing::Values(
        WhenCase{"TimeToday", {u"--shutdown"_s, u"01:30:15"_s}, "2026-03-29T01:30:15+01:00", 1815,
                 "Sunday 29 Mar 2026 at 01:30:15"},
        // Inside the skipped hour: the first instant after the gap.
        WhenCase{"TimeTodayInTheSkippedHour", {u"--shutdown"_s, u"02:30"_s}, "2026-03-29T03:00:00+02:00", 3600,
                 "Sunday 29 Mar 2026 at 03:00:00"},
        WhenCase{"DateAndTimeAsTwoArguments", {u"--shutdown"_s, u"2026-03-30"_s, u"08:00"_s},
                 "2026-03-30T08:00:00+02:00", 108000, "Monday 30 Mar 2026 at 08:00:00"},
        // In the hour that repeats: its first occurrence.
        WhenCase{"DateAndTimeAsOneArgument", {u"--shutdown"_s, u"2026-10-25 02:30"_s}, "2026-10-25T02:30:00+02:00",
                 18145800, "Sunday 25 Oct 2026 at 02:30:00"},
        // Real minutes, across the jump of the clocks.
        WhenCase{"MinutesFromNow", {u"--shutdown"_s, u"+120"_s}, "2026-03-29T04:00:00+02:00", 7200,
                 "Sunday 29 Mar 2026 at 04:00:00"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

// The actions after which the session goes on: taken where the system offers them (or has not
// answered yet), refused with exit code 10 where it does not; --status names them by their words.
struct KeepingCase
{
    const char* name;
    const char* word;
    std::optional<ActionAvailability> answer; // nothing: the system offers no sleep or lock at all
    int exitCode;
};

class KeepingActions : public SessionCommandsTest, public ::testing::WithParamInterface<KeepingCase>
{
};

TEST_P(KeepingActions, AreTakenWhereOfferedAndRefusedWithExitCode10Elsewhere)
{
    const KeepingCase& c = GetParam();
    const QString word = QString::fromLatin1(c.word);
    const std::optional<std::int32_t> code = commandActionFromName(word);
    ASSERT_TRUE(code.has_value());
    if (c.answer) {
        power.answers.insert(*code, *c.answer);
        services.powerActions = &power;
    }
    startProgram();
    const Ran activated = run({u"--"_s + word, u"+30"_s});
    EXPECT_EQ(activated.exitCode, c.exitCode) << activated.err.toStdString();
    if (c.exitCode != cmdexit::kOk) {
        EXPECT_EQ(activated.err, u"haltbox: %1 is not available on this machine.\n"_s.arg(word));
        EXPECT_FALSE(termination.isActivated());
        EXPECT_EQ(run({u"--status"_s}).out, notActivatedLines());
        return;
    }
    // The action's own words, with the moment as people read it.
    EXPECT_TRUE(activated.out.startsWith(u"Automatic Termination activated: "_s))
        << activated.out.toStdString();
    EXPECT_TRUE(activated.out.endsWith(u" on Sunday 29 Mar 2026 at 01:30:00.\n"_s))
        << activated.out.toStdString();
    EXPECT_EQ(run({u"--status"_s}).out,
              u"activated=yes\nmoment=2026-03-29T01:30:00+01:00\ntype=%1\nforced=no\nseconds_left=1800\n"
              u"saves_work=no\npolicy=none\nsnoozes=0\ntrigger=moment\nwaiting_for=\n"_s.arg(word));
    const TerminationTypeRecord& type = termination.ActiveTermination().TerminationType;
    EXPECT_EQ(type.Type, kTypeSessionKeeping);
    EXPECT_EQ(type.Action, *code);
    EXPECT_FALSE(type.Force);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CommandLine, KeepingActions,
    ::testing::Values(
        KeepingCase{"Suspend", "suspend", ActionAvailability::Yes, cmdexit::kOk},
        KeepingCase{"Hibernate", "hibernate", ActionAvailability::Yes, cmdexit::kOk},
        KeepingCase{"HybridSleep", "hybrid-sleep", ActionAvailability::Yes, cmdexit::kOk},
        KeepingCase{"SuspendThenHibernate", "suspend-then-hibernate", ActionAvailability::Yes, cmdexit::kOk},
        KeepingCase{"Lock", "lock", ActionAvailability::Yes, cmdexit::kOk},
        // Not asked yet: taken, and the request at the moment tells.
        KeepingCase{"SuspendNotAskedYet", "suspend", ActionAvailability::Unknown, cmdexit::kOk},
        KeepingCase{"HibernateNotOffered", "hibernate", ActionAvailability::No, cmdexit::kNotAvailable},
        KeepingCase{"SuspendNeedsPassword", "suspend", ActionAvailability::NeedsAuthentication,
                    cmdexit::kNotAvailable},
        KeepingCase{"LockWithoutSystem", "lock", std::nullopt, cmdexit::kNotAvailable}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

TEST(ExitCodes, NotAvailableIsTen)
{
    EXPECT_EQ(cmdexit::kNotAvailable, 10);
    EXPECT_EQ(commandExitCode(CommandAnswer::NotAvailable), 10);
}

TEST_F(SessionCommandsTest, AForcedActivationSaysSo)
{
    startProgram();
    const Ran activated = run({u"--reboot"_s, u"--force"_s, u"+1"_s});
    EXPECT_EQ(activated.exitCode, cmdexit::kOk);
    EXPECT_EQ(
        activated.out,
        u"Automatic Termination activated: Forcefully Rebooting on Sunday 29 Mar 2026 at 01:01:00.\n"_s);
    EXPECT_EQ(
        run({u"--status"_s}).out,
        u"activated=yes\nmoment=2026-03-29T01:01:00+01:00\ntype=reboot\nforced=yes\nseconds_left=60\nsaves_work=no\npolicy=none\nsnoozes=0\ntrigger=moment\nwaiting_for=\n"_s);
    EXPECT_EQ(exitFlags(termination.ActiveTermination().TerminationType), kTypeReboot + kForceFlag);
}

struct LanguageCase
{
    const char* name;
    QLocale locale;
    QStringList args;
    QString said;
};

class InALanguage : public SessionCommandsTest, public ::testing::WithParamInterface<LanguageCase>
{
protected:
    void TearDown() override
    {
        removeTranslations(*QCoreApplication::instance());
        QLocale::setDefault(m_locale);
        SessionCommandsTest::TearDown();
    }

    const QLocale m_locale;
};

// People read the type in their words and the moment in their locale; scripts read --status, the
// same in every language.
TEST_P(InALanguage, TheActivationIsToldInItAndTheStatusStaysForScripts)
{
    const LanguageCase& c = GetParam();
    installTranslations(*QCoreApplication::instance(), c.locale);
    QLocale::setDefault(c.locale);
    startProgram();
    const Ran activated = run(c.args);
    EXPECT_EQ(activated.exitCode, cmdexit::kOk) << activated.err.toStdString();
    EXPECT_EQ(activated.out, c.said + u'\n');
    EXPECT_EQ(run({u"--status"_s}).out,
              u"activated=yes\nmoment=2026-03-29T01:30:15+01:00\ntype=%1\nforced=%2\nseconds_left="
              u"1815\nsaves_work=no\npolicy=none\nsnoozes=0\n"
              u"trigger=moment\nwaiting_for=\n"_s.arg(c.args.first().mid(2),
                                                      c.args.contains(u"--force"_s) ? u"yes"_s : u"no"_s));
}

INSTANTIATE_TEST_SUITE_P(
    SessionCommands, InALanguage,
    ::testing::Values(
        LanguageCase{"German",
                     QLocale(QLocale::German, QLocale::Germany),
                     {u"--shutdown"_s, u"01:30:15"_s},
                     u"Automatische Beendigung aktiviert: Herunterfahren am Sonntag 29.03.26 um 01:30:15."_s},
        LanguageCase{
            "GermanForced",
            QLocale(QLocale::German, QLocale::Germany),
            {u"--reboot"_s, u"--force"_s, u"01:30:15"_s},
            u"Automatische Beendigung aktiviert: Erzwungener Neustart am Sonntag 29.03.26 um 01:30:15."_s},
        LanguageCase{
            "French",
            QLocale(QLocale::French, QLocale::France),
            {u"--logoff"_s, u"01:30:15"_s},
            u"Arrêt automatique activé\u00a0: Fermeture de session le dimanche 29/03/2026 à 01:30:15."_s},
        LanguageCase{"BritishEnglish",
                     QLocale(QLocale::English, QLocale::UnitedKingdom),
                     {u"--shutdown"_s, u"01:30:15"_s},
                     u"Automatic Termination activated: Shutting down on Sunday 29/03/2026 at 01:30:15."_s}),
    [](const ::testing::TestParamInfo<LanguageCase>& row) { return std::string(row.param.name); });

TEST_F(SessionCommandsTest, APassedMomentIsRefusedWithTheDialogsMessage)
{
    startProgram();
    const Ran time = run({u"--logoff"_s, u"00:59:59"_s});
    EXPECT_EQ(time.exitCode, cmdexit::kMomentPassed);
    EXPECT_EQ(time.err, u"haltbox: "_s + activationRefusalText(ActivationCheck::TimePassed) + u'\n');
    const Ran date = run({u"--logoff"_s, u"2026-03-28 23:00"_s});
    EXPECT_EQ(date.exitCode, cmdexit::kMomentPassed);
    EXPECT_EQ(date.err, u"haltbox: "_s + activationRefusalText(ActivationCheck::DatePassed) + u'\n');
    // "+0" is the moment passing now, no time for the warning: refused like any passed moment.
    const Ran now = run({u"--logoff"_s, u"+0"_s});
    EXPECT_EQ(now.exitCode, cmdexit::kMomentPassed);
    EXPECT_EQ(now.err, u"haltbox: "_s + activationRefusalText(ActivationCheck::TimePassed) + u'\n');
    EXPECT_FALSE(termination.isActivated());
    // The current second itself has not passed.
    EXPECT_EQ(run({u"--logoff"_s, u"01:00:00"_s}).exitCode, cmdexit::kOk);
}

TEST_F(SessionCommandsTest, AnActivationWhileActivatedIsRefusedAndChangesNothing)
{
    startProgram();
    ASSERT_EQ(run({u"--shutdown"_s, u"+60"_s}).exitCode, cmdexit::kOk);
    const Ran again = run({u"--logoff"_s, u"--force"_s, u"+5"_s});
    EXPECT_EQ(again.exitCode, cmdexit::kAlreadyActivated);
    EXPECT_EQ(again.err, u"haltbox: Automatic Termination is already activated.\n"_s);
    EXPECT_EQ(again.out, QString());
    EXPECT_EQ(
        run({u"--status"_s}).out,
        u"activated=yes\nmoment=2026-03-29T03:00:00+02:00\ntype=shutdown\nforced=no\nseconds_left=3600\nsaves_work=no\npolicy=none\nsnoozes=0\ntrigger=moment\nwaiting_for=\n"_s);
}

// A policy that fixes the moment or the type refuses every activation from the command line, on the
// running program and before any program is started; a policy of anything else does not.
TEST_F(SessionCommandsTest, APolicyOfTheMomentOrTheTypeRefusesTheCommandLine)
{
    const struct
    {
        const char* value;
        bool refused;
    } cases[] = {{"attype", true}, {"attypf", true}, {"atthou", true},  {"atddda", true},
                 {"atdwkd", true}, {"atdusd", true}, {"awmsen", false}, {"adeaca", false}};
    InProcessStarter starter([this] { startProgram(); }, &context);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        reg.setSystemLayer({{}, {SettingsStore::textValue(QString::fromUtf8(c.value), u"1"_s)}, {}});
        const bool running = program != nullptr;
        const Ran ran = run({u"--reboot"_s, u"+30"_s}, &starter);
        if (c.refused) {
            EXPECT_EQ(ran.exitCode, cmdexit::kFixedByPolicy);
            EXPECT_EQ(ran.err, u"haltbox: "_s + fixedByPolicyText() + u'\n');
            EXPECT_FALSE(termination.isActivated());
            EXPECT_EQ(program != nullptr, running); // nothing was started for it
        } else {
            EXPECT_EQ(ran.exitCode, cmdexit::kOk) << ran.err.toStdString();
            ASSERT_EQ(run({u"--cancel"_s}).exitCode, cmdexit::kOk);
        }
    }
}

TEST_F(SessionCommandsTest, CancelDeactivatesAndStatusThenSaysNotActivated)
{
    startProgram();
    ASSERT_EQ(run({u"--shutdown"_s, u"+60"_s}).exitCode, cmdexit::kOk);
    const Ran cancelled = run({u"--cancel"_s});
    EXPECT_EQ(cancelled.exitCode, cmdexit::kOk);
    EXPECT_EQ(cancelled.out, u"Automatic Termination deactivated.\n"_s);
    EXPECT_FALSE(termination.isActivated());
    EXPECT_EQ(passwords.asked, 0);
    EXPECT_TRUE(journal.contains(u"notification close"_s));
    const Ran status = run({u"--status"_s});
    EXPECT_EQ(status.exitCode, cmdexit::kNotActivated);
    EXPECT_EQ(status.out, notActivatedLines());
    const Ran again = run({u"--cancel"_s});
    EXPECT_EQ(again.exitCode, cmdexit::kNotActivated);
    EXPECT_EQ(again.err, u"haltbox: Automatic Termination is not activated.\n"_s);
}

struct ForbiddenCase
{
    const char* name;
    const char* policy; // the policy that forbids it, or none: the user's own settings do
    const char* refusal;
};

[[maybe_unused]] void PrintTo(const ForbiddenCase& c, std::ostream* os)
{
    *os << c.name;
}

class ForbiddenDeactivation : public SessionCommandsTest, public ::testing::WithParamInterface<ForbiddenCase>
{
};

// Forbidden by the user's own settings, or by the administrator's policy, which is named.
TEST_P(ForbiddenDeactivation, CancelIsRefused)
{
    const ForbiddenCase& c = GetParam();
    state.TerminationSettings.Deactivation = false;
    state.TerminationSettings.PasswordProtect = {true, u"secret"_s, false, QString(), QString()};
    SystemLayer layer;
    if (c.policy != nullptr)
        layer.policies = {SettingsStore::textValue(QString::fromUtf8(c.policy), u"0"_s)};
    reg.setSystemLayer(layer);
    startProgram();
    ASSERT_EQ(run({u"--shutdown"_s, u"+60"_s}).exitCode, cmdexit::kOk);
    const Ran cancelled = run({u"--cancel"_s});
    EXPECT_EQ(cancelled.exitCode, cmdexit::kDeactivationForbidden);
    EXPECT_EQ(cancelled.err, QString::fromUtf8(c.refusal));
    EXPECT_EQ(passwords.asked, 0);
    EXPECT_TRUE(termination.isActivated());
}

INSTANTIATE_TEST_SUITE_P(
    SessionCommandsTest, ForbiddenDeactivation,
    ::testing::Values(ForbiddenCase{"BySettings", nullptr,
                                    "haltbox: You cannot deactivate Automatic Termination.\n"},
                      ForbiddenCase{"ByPolicy", "adeaca",
                                    "haltbox: Your administrator does not allow Automatic Termination to be "
                                    "deactivated.\n"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SessionCommandsTest, ThePasswordIsAskedOnTheTerminalAndCheckedByTheProgram)
{
    state.TerminationSettings.PasswordProtect = {true, u"Secret"_s, true, u"Q"_s, u"A"_s};
    startProgram();
    ASSERT_EQ(run({u"--shutdown"_s, u"+60"_s}).exitCode, cmdexit::kOk);

    passwords.typed = {u"secret"_s}; // letter case counts
    const Ran wrong = run({u"--cancel"_s});
    EXPECT_EQ(wrong.exitCode, cmdexit::kWrongPassword);
    EXPECT_EQ(wrong.err, u"haltbox: "_s + wrongPasswordText() + u'\n');
    EXPECT_TRUE(termination.isActivated());

    passwords.typed = {QString()};
    EXPECT_EQ(run({u"--cancel"_s}).exitCode, cmdexit::kWrongPassword);
    EXPECT_TRUE(termination.isActivated());

    passwords.terminal = false;
    const Ran noTerminal = run({u"--cancel"_s});
    EXPECT_EQ(noTerminal.exitCode, cmdexit::kNoTerminal);
    EXPECT_TRUE(noTerminal.err.startsWith(u"haltbox: A password is needed"_s))
        << noTerminal.err.toStdString();
    EXPECT_TRUE(termination.isActivated());

    passwords.terminal = true;
    passwords.typed = {u"Secret"_s};
    const Ran right = run({u"--cancel"_s});
    EXPECT_EQ(right.exitCode, cmdexit::kOk);
    EXPECT_FALSE(termination.isActivated());
    EXPECT_EQ(passwords.asked, 4);
}

TEST_F(SessionCommandsTest, AReaderWithoutATerminalGivesNoPassword)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "secret\n", 7), 7);
    TerminalPasswordReader reader(fds[0]);
    EXPECT_EQ(reader.read(u"Deactivation password: "_s), std::nullopt);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(TerminalPasswordReader, ReadsALineWithoutEchoAndPutsTheTerminalBack)
{
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(slave, &before), 0);
    ASSERT_NE(before.c_lflag & ECHO, 0u);
    // The user types once the echo is off (what is typed before the prompt is discarded).
    TerminalPasswordReader reader(slave);
    auto typed =
        std::async(std::launch::async, [&reader] { return reader.read(u"Deactivation password: "_s); });
    ASSERT_TRUE(waitFor([&] {
        termios now{};
        return ::tcgetattr(slave, &now) == 0 && (now.c_lflag & ECHO) == 0;
    }));
    ASSERT_EQ(::write(master, "Se cret\n", 8), 8);
    ASSERT_TRUE(waitFor([&] { return typed.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(typed.get(), std::optional<QString>(u"Se cret"_s));
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    // Nothing of the password came back on the terminal.
    pollfd waiting{master, POLLIN, 0};
    QByteArray shown;
    while (::poll(&waiting, 1, 0) == 1 && (waiting.revents & POLLIN) != 0) {
        char buffer[256];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        shown.append(buffer, n);
    }
    EXPECT_FALSE(shown.contains("cret")) << shown.toStdString();
    ::close(slave);
    ::close(master);
}

TEST_F(SessionCommandsTest, AProgramOfAnotherUserIsToldNothingAndDoesNothing)
{
    startProgram(::getuid() + 1);
    const Ran status = run({u"--status"_s});
    EXPECT_EQ(status.exitCode, cmdexit::kNoAnswer);
    EXPECT_TRUE(status.err.startsWith(u"haltbox: HaltBox did not answer"_s)) << status.err.toStdString();
    const Ran activated = run({u"--shutdown"_s, u"+60"_s});
    EXPECT_EQ(activated.exitCode, cmdexit::kNoAnswer);
    EXPECT_TRUE(activated.err.contains(u"only from its own user"_s)) << activated.err.toStdString();
    EXPECT_FALSE(termination.isActivated());
}

// A command that gave up waiting said that nothing was done: the program, taking the call up later,
// does nothing either.
TEST_F(SessionCommandsTest, ACallTakenUpAfterTheCommandGaveUpIsNotCarriedOut)
{
    startProgram();
    const Ran activated = runWith({u"--shutdown"_s, u"+30"_s}, 300ms, nullptr, false);
    EXPECT_EQ(activated.exitCode, cmdexit::kNoAnswer) << activated.err.toStdString();
    // The program answers its calls in the order they came: once this one is answered, the late
    // one has been taken up.
    EXPECT_EQ(run({u"--status"_s}).exitCode, cmdexit::kNotActivated);
    EXPECT_FALSE(termination.isActivated());

    ASSERT_EQ(run({u"--shutdown"_s, u"+30"_s}).exitCode, cmdexit::kOk);
    EXPECT_EQ(runWith({u"--cancel"_s}, 300ms, nullptr, false).exitCode, cmdexit::kNoAnswer);
    EXPECT_EQ(run({u"--status"_s}).exitCode, cmdexit::kOk);
    EXPECT_TRUE(termination.isActivated());
}

// Without the session bus (a process of cron, or root's) nobody can be asked: that is no answer,
// never "not activated", and no program is started for an activation.
TEST_F(SessionCommandsTest, WithoutASessionBusEveryCommandIsNoAnswer)
{
    InProcessStarter starter([this] { startProgram(); }, &context);
    const QString name = u"no-bus"_s;
    connectionNames.append(name);
    DbusCommandClient client(
        QDBusConnection::connectToBus(u"unix:path=%1/no-bus"_s.arg(test::processTempDir()), name),
        ::getuid());
    for (const QStringList& args :
         {QStringList{u"--status"_s}, QStringList{u"--cancel"_s}, QStringList{u"--reboot"_s, u"+30"_s}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int exitCode = runSessionCommand(parseSessionCommand(args), client, passwords, starter, exits,
                                               reg, clock, out, err);
        EXPECT_EQ(exitCode, cmdexit::kNoAnswer);
        EXPECT_EQ(readAll(out), QString());
        EXPECT_EQ(readAll(err),
                  u"haltbox: The session bus cannot be reached, so no HaltBox of this session can "
                  u"be asked; nothing was done.\n"_s);
    }
    EXPECT_EQ(starter.starts, 0);
}

// Where a program started now would find no display it ends at once: none is started, and the
// command says why at once instead of waiting for it.
TEST_F(SessionCommandsTest, AnActivationStartsNoProgramWhereNoDisplayIsReached)
{
    InProcessStarter starter([this] { startProgram(); }, &context);
    const struct
    {
        QStringList unreachable;
        const char* refusal;
    } cases[] = {
        {{},
         "haltbox: HaltBox cannot be started here: no display is named (neither DISPLAY nor WAYLAND_DISPLAY "
         "is set); nothing was done.\n"},
        {{u"WAYLAND_DISPLAY=wayland-9"_s, u"DISPLAY=:99"_s},
         "haltbox: HaltBox cannot be started here: the display cannot be opened (WAYLAND_DISPLAY=wayland-9, "
         "DISPLAY=:99); nothing was done.\n"},
    };
    for (const auto& c : cases) {
        starter.display = {false, c.unreachable};
        const Ran ran = run({u"--logoff"_s, u"+30"_s}, &starter);
        EXPECT_EQ(ran.exitCode, cmdexit::kNoAnswer);
        EXPECT_EQ(ran.err, QString::fromUtf8(c.refusal));
        EXPECT_EQ(ran.out, QString());
    }
    EXPECT_EQ(starter.starts, 0);
    EXPECT_EQ(program, nullptr);
    // A running program needs no display of the command's.
    startProgram();
    EXPECT_EQ(run({u"--logoff"_s, u"+30"_s}, &starter).exitCode, cmdexit::kOk);
}

TEST_F(SessionCommandsTest, WithoutAProgramStatusAndCancelSayNotActivated)
{
    const Ran status = run({u"--status"_s});
    EXPECT_EQ(status.exitCode, cmdexit::kNotActivated);
    EXPECT_EQ(status.out, notActivatedLines());
    const Ran cancelled = run({u"--cancel"_s});
    EXPECT_EQ(cancelled.exitCode, cmdexit::kNotActivated);
}

TEST_F(SessionCommandsTest, AnActivationStartsTheProgramWhenNoneRuns)
{
    InProcessStarter starter([this] { startProgram(); }, &context);
    // A passed moment starts nothing.
    EXPECT_EQ(run({u"--logoff"_s, u"00:30"_s}, &starter).exitCode, cmdexit::kMomentPassed);
    EXPECT_EQ(starter.starts, 0);
    EXPECT_EQ(program, nullptr);

    const Ran activated = run({u"--logoff"_s, u"2026-03-29"_s, u"12:00"_s}, &starter);
    EXPECT_EQ(activated.exitCode, cmdexit::kOk) << activated.err.toStdString();
    EXPECT_EQ(starter.starts, 1);
    EXPECT_TRUE(termination.isActivated());
    EXPECT_EQ(
        run({u"--status"_s}).out,
        u"activated=yes\nmoment=2026-03-29T12:00:00+02:00\ntype=logoff\nforced=no\nseconds_left=36000\nsaves_work=no\npolicy=none\nsnoozes=0\ntrigger=moment\nwaiting_for=\n"_s);
    // Now one runs: the next command starts none.
    EXPECT_EQ(run({u"--cancel"_s}, &starter).exitCode, cmdexit::kOk);
    EXPECT_EQ(starter.starts, 1);
}

TEST_F(SessionCommandsTest, TheRealProgramIsStartedHiddenAndActivated)
{
    // The program in a process of its own, on this bus, with a store in this test's folder and no
    // system bus: it ends the session of nobody; the test ends it with a termination signal.
    const QString programFile = qEnvironmentVariable("HALTBOX_TEST_BINARY_DIR") + u"/haltbox"_s;
    ASSERT_TRUE(QFileInfo(programFile).isExecutable()) << programFile.toStdString();
    const QByteArray sessionBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toLocal8Bit());
    DetachedProgramStarter starter(programFile);
    const Ran activated = run({u"--shutdown"_s, u"+600"_s}, &starter);
    qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBus);
    const QDBusReply<uint> pid = bus.control().interface()->servicePid(DbusSessionInstance::kBusName);
    EXPECT_EQ(activated.exitCode, cmdexit::kOk) << activated.err.toStdString();
    EXPECT_TRUE(activated.out.startsWith(u"Automatic Termination activated: Shutting down on "_s))
        << activated.out.toStdString();

    const Ran status = run({u"--status"_s});
    EXPECT_EQ(status.exitCode, cmdexit::kOk);
    EXPECT_TRUE(status.out.startsWith(u"activated=yes\nmoment="_s)) << status.out.toStdString();
    EXPECT_TRUE(status.out.contains(u"\ntype=shutdown\nforced=no\nseconds_left="_s))
        << status.out.toStdString();

    ASSERT_TRUE(pid.isValid());
    ASSERT_GT(pid.value(), 1u);
    ASSERT_EQ(::kill(static_cast<pid_t>(pid.value()), SIGTERM), 0);
    EXPECT_TRUE(waitFor(
        [&] {
            return !bus.control().interface()->isServiceRegistered(DbusSessionInstance::kBusName).value();
        },
        30s));
}

// The real program as a script meets it, each case a line with its environment: a mistyped option
// is a usage error before anything starts, with a display or none; an activation that would have to
// start a program where no display is reached says so at once; without a session bus a command is
// no answer. Each prints one line on standard error, nothing on standard output, and no program
// takes the session.
TEST_F(SessionCommandsTest, TheRealProgramRefusesWhatItCannotDoWithOneLine)
{
    const QString programFile = qEnvironmentVariable("HALTBOX_TEST_BINARY_DIR") + u"/haltbox"_s;
    ASSERT_TRUE(QFileInfo(programFile).isExecutable()) << programFile.toStdString();
    // A display number where nothing listens.
    int number = 43000 + ::getpid() % 1000;
    for (;; ++number) {
        QProcessEnvironment display;
        display.insert(u"DISPLAY"_s, u":%1"_s.arg(number));
        if (!displayReach(display).reachable)
            break;
    }
    const QString gone = u":%1"_s.arg(number);
    const QString noBus = u"unix:path=%1/no-bus"_s.arg(test::processTempDir());
    const QString noBusLine =
        u"haltbox: The session bus cannot be reached, so no HaltBox of this session can be "
        u"asked; nothing was done.\n"_s;
    const struct
    {
        QStringList args;
        QList<std::pair<QString, QString>> environment; // an empty value removes the variable
        int exitCode;
        QString err;
    } cases[] = {
        {{u"--logof"_s, u"+5"_s},
         {},
         cmdexit::kUsage,
         u"haltbox: unknown option --logof (see haltbox --help)\n"_s},
        {{u"--stauts"_s},
         {{u"QT_QPA_PLATFORM"_s, u"offscreen"_s}},
         cmdexit::kUsage,
         u"haltbox: unknown option --stauts (see haltbox --help)\n"_s},
        {{u"--platform"_s, u"offscreen"_s},
         {{u"QT_QPA_PLATFORM"_s, u"offscreen"_s}},
         cmdexit::kUsage,
         u"haltbox: unknown option --platform (see haltbox --help)\n"_s},
        {{u"--shutdown"_s, u"+5"_s},
         {},
         cmdexit::kNoAnswer,
         u"haltbox: HaltBox cannot be started here: no display is named (neither DISPLAY nor WAYLAND_DISPLAY "
         u"is "
         u"set); nothing was done.\n"_s},
        {{u"--shutdown"_s, u"+5"_s},
         {{u"DISPLAY"_s, gone}},
         cmdexit::kNoAnswer,
         u"haltbox: HaltBox cannot be started here: the display cannot be opened (DISPLAY=%1); nothing was done.\n"_s
             .arg(gone)},
        {{u"--status"_s}, {{u"DBUS_SESSION_BUS_ADDRESS"_s, QString()}}, cmdexit::kNoAnswer, noBusLine},
        {{u"--cancel"_s}, {{u"DBUS_SESSION_BUS_ADDRESS"_s, noBus}}, cmdexit::kNoAnswer, noBusLine},
        {{u"--logoff"_s, u"+5"_s}, {{u"DBUS_SESSION_BUS_ADDRESS"_s, noBus}}, cmdexit::kNoAnswer, noBusLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, bus.address());
        for (const auto& [name, value] : c.environment) {
            if (value.isEmpty())
                environment.remove(name);
            else
                environment.insert(name, value);
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(programFile, c.args);
        ASSERT_TRUE(process.waitForStarted());
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the command did not end";
            continue;
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.exitCode);
        EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardError()), c.err);
        EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardOutput()), QString());
        EXPECT_FALSE(bus.control().interface()->isServiceRegistered(DbusSessionInstance::kBusName).value());
    }
}

struct SnoozeCommandCase
{
    const char* name;
    bool activated;
    bool allowed; // the settings allow snoozes (two of 10 minutes)
    QStringList args;
    int exitCode;
    const char* out;
    const char* err;
    const char* snoozes; // --status afterwards
};

class SnoozeCommand : public SessionCommandsTest, public ::testing::WithParamInterface<SnoozeCommandCase>
{
};

// --snooze over the bus's new method: the moment moves, --status counts it, and each refusal has its
// exit code and line.
TEST_P(SnoozeCommand, PutsTheMomentOffWhereAllowed)
{
    const SnoozeCommandCase& c = GetParam();
    state.TerminationSettings.Snooze = {c.allowed, 10, 2};
    startProgram();
    if (c.activated) {
        ASSERT_EQ(run({u"--logoff"_s, u"18:00"_s}).exitCode, cmdexit::kOk);
    }
    const Ran snoozed = run(c.args);
    EXPECT_EQ(snoozed.exitCode, c.exitCode);
    EXPECT_EQ(snoozed.out, QString::fromUtf8(c.out));
    EXPECT_EQ(snoozed.err, QString::fromUtf8(c.err));
    const Ran status = run({u"--status"_s});
    EXPECT_TRUE(status.out.contains(u"\nsnoozes=%1\n"_s.arg(QString::fromUtf8(c.snoozes))))
        << status.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    SessionCommandsTest, SnoozeCommand,
    ::testing::Values(SnoozeCommandCase{"ByTheSettingsMinutes",
                                        true,
                                        true,
                                        {u"--snooze"_s},
                                        cmdexit::kOk,
                                        "Automatic Termination put off: now at 2026-03-29T18:10:00+02:00.\n",
                                        "",
                                        "1"},
                      SnoozeCommandCase{"ByTheCommandsMinutes",
                                        true,
                                        true,
                                        {u"--snooze"_s, u"45"_s},
                                        cmdexit::kOk,
                                        "Automatic Termination put off: now at 2026-03-29T18:45:00+02:00.\n",
                                        "",
                                        "1"},
                      SnoozeCommandCase{"NotAllowed",
                                        true,
                                        false,
                                        {u"--snooze"_s},
                                        cmdexit::kSnoozeRefused,
                                        "",
                                        "haltbox: Automatic Termination may not be snoozed.\n",
                                        "0"},
                      SnoozeCommandCase{"NothingActivated",
                                        false,
                                        true,
                                        {u"--snooze"_s},
                                        cmdexit::kNotActivated,
                                        "",
                                        "haltbox: Automatic Termination is not activated.\n",
                                        ""}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SnoozeCommandLine, TakesWholeMinutesFromOneTo120)
{
    const std::vector<std::pair<QStringList, std::optional<int>>> cases{
        {{u"--snooze"_s}, 0},
        {{u"--snooze"_s, u"1"_s}, 1},
        {{u"--snooze"_s, u"120"_s}, 120},
        {{u"--snooze"_s, u"0"_s}, std::nullopt},
        {{u"--snooze"_s, u"121"_s}, std::nullopt},
        {{u"--snooze"_s, u"+5"_s}, std::nullopt},
        {{u"--snooze"_s, u"5"_s, u"6"_s}, std::nullopt},
        {{u"--snooze"_s, u"--force"_s}, std::nullopt},
        {{u"--snooze"_s, u"--status"_s}, std::nullopt},
    };
    for (const auto& [args, minutes] : cases) {
        const SessionCommand command = parseSessionCommand(args);
        if (minutes) {
            EXPECT_EQ(command.kind, SessionCommand::Kind::Snooze) << args.join(u' ').toStdString();
            EXPECT_EQ(command.snoozeMinutes, *minutes) << args.join(u' ').toStdString();
        } else {
            EXPECT_FALSE(command.usageError.isEmpty()) << args.join(u' ').toStdString();
        }
    }
}
