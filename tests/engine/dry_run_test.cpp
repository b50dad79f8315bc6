// The dry run of an activation command: a table of command lines against fakes, each printing the
// moments, the route, the login manager's answers, the folders and the drives, and none asking for a
// session exit or an action.
#include "engine/dry_run.h"

#include "engine/session_commands.h"

#include "support/fakes.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// Turns UTF-8 literals into a QStringList, which keeps the table rows short.
QStringList strings(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

// Monday 15 June 2026, 12:00:00 in Berlin.
TerminationSettingsRecord settingsWithJobs()
{
    TerminationSettingsRecord t;
    // The warning comes five minutes before the moment, and the stage entry one minute before.
    t.WarningMessage = {true, 5, false, {}, QStringLiteral("1")}; // and a later stage one minute before
    // The fake folder counter below knows only /tmp/one (3 files), so /gone reports "cannot be
    // read".
    t.Folders = {true, {QStringLiteral("/tmp/one"), QStringLiteral("/gone")}};
    // Each letter is a drive, so "EF" gives drives=2. The fake lookup below knows only E, so F is
    // reported as not present.
    t.Eject = {true, QStringLiteral("EF")};
    return t;
}

} // namespace

// Each row parses its command line and builds the report against fakes at 12:00 Berlin time. It
// then checks that every listed line appears among the report's lines; other lines may appear too.
TEST(DryRun, PrintsWhatAnActivationWouldDoAndDoesNothing)
{
    // Pins the zone so the +02:00 summer offsets in the expected lines hold on any host.
    ScopedTimeZone zone("Europe/Berlin");
    // Worked times: "+30" from 12:00 gives 12:30+02:00, the warning at 12:25 and the stage at
    // 12:29. "11:00" lies before 12:00 and is refused. With policy set, the "+5" row is refused
    // for a fixed moment and type. Rows with power false print "not available" for the can_ and
    // inhibitor lines.
    const struct
    {
        const char* name;
        QStringList arguments;
        bool policy;
        bool power;
        QStringList expected; // lines that must be there
    } cases[] = {
        {"minutes from now, plain", strings({"--dry-run", "--logoff", "+30"}), false, false,
         strings({"dry_run=yes", "activation=accepted", "type=logoff", "forced=no",
                  "moment=2026-06-15T12:30:00+02:00", "warning=2026-06-15T12:25:00+02:00",
                  "stage=2026-06-15T12:29:00+02:00", "route=org.xfce.SessionManager Logout",
                  "can_suspend=not available", "can_lock=not available", "inhibitors=not available",
                  "folders=2", "folder=/tmp/one (3 files)", "folder=/gone (cannot be read)", "drives=2",
                  "drive=E: Stick", "drive=F: (not present)"})},
        {"forced, the option after the type",
         strings({"--shutdown", "--force", "--dry-run", "2026-06-16", "08:00"}), false, true,
         strings({"type=shutdown", "forced=yes", "moment=2026-06-16T08:00:00+02:00", "can_suspend=yes",
                  "can_hibernate=challenge", "can_hybrid_sleep=no", "can_suspend_then_hibernate=yes",
                  "can_lock=yes", "inhibitors=1", "inhibitor=Firefox (pid 4242): Downloading; block sleep"})},
        {"a moment that has passed", strings({"--dry-run", "--reboot", "11:00"}), false, false,
         strings({"activation=refused, the moment has passed", "moment=2026-06-15T11:00:00+02:00"})},
        {"a policy fixes the moment", strings({"--dry-run", "--reboot", "+5"}), true, false,
         strings({"activation=refused, the moment and type are fixed by policy"})},
        {"an action after which the session goes on", strings({"--dry-run", "--suspend", "+30"}), false, true,
         strings({"type=suspend", "forced=no", "route=logind Suspend", "can_suspend=yes"})},
        {"the lock", strings({"--dry-run", "--lock", "+30"}), false, true,
         strings({"type=lock", "route=logind session Lock, then the screen saver's Lock"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SessionCommand command = parseSessionCommand(c.arguments);
        ASSERT_TRUE(command.usageError.isEmpty()) << command.usageError.toStdString();
        ASSERT_TRUE(command.dryRun);
        Journal journal;
        FakeClock clock(QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0)));
        FakeSessionExit sessionExit(journal);
        sessionExit.route = QStringLiteral("org.xfce.SessionManager Logout");
        FakePowerActions power(journal);
        // Answers are indexed by SessionAction. NeedsAuthentication prints as "challenge" and No
        // as "no". The other actions keep the fake's own answers, which the forced row expects to
        // print as "yes".
        power.answers[static_cast<int>(SessionAction::Hibernate)] = ActionAvailability::NeedsAuthentication;
        power.answers[static_cast<int>(SessionAction::HybridSleep)] = ActionAvailability::No;
        // Its fields come out as "Firefox (pid 4242): Downloading; block sleep". The 1000 does not
        // appear in the expected line.
        power.inhibitors = {{QStringLiteral("sleep"), QStringLiteral("Firefox"),
                             QStringLiteral("Downloading"), QStringLiteral("block"), 1000, 4242}};
        // The power fake is handed over only for rows with power true; the rest get a null
        // pointer. The folder lambda returns a file count, or nullopt for an unreadable folder.
        // The drive lambda returns a label, or nullopt for an absent drive.
        DryRunServices services{clock, sessionExit, c.power ? &power : nullptr,
                                [](const QString& folder) -> std::optional<qsizetype> {
                                    if (folder == u"/tmp/one")
                                        return 3;
                                    return std::nullopt;
                                },
                                [](QChar letter) -> std::optional<QString> {
                                    if (letter == u'E')
                                        return QStringLiteral("E: Stick");
                                    return std::nullopt;
                                }};
        const QStringList lines =
            dryRunReport(command, settingsWithJobs(), c.policy, services).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& expected : c.expected)
            EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\nin\n"
                                                  << lines.join(u'\n').toStdString();
        // Asked where a request would go; nothing requested, no action started.
        EXPECT_TRUE(sessionExit.requests.isEmpty());
        EXPECT_TRUE(power.requests.isEmpty());
        // Nothing was passed to the journal under exitWindows either.
        EXPECT_EQ(journal.filter(QStringLiteral("exitWindows")), QStringList());
    }
}

// --dry-run is accepted only together with a type and a moment. On its own, with --status or
// --cancel, twice, with a slash option, with a type but no moment, or with only --force, it is a
// usage error.
TEST(DryRun, StandsOnlyBeforeAnActivation)
{
    const struct
    {
        QStringList arguments;
        bool usageError;
    } cases[] = {
        {strings({"--dry-run"}), true},
        {strings({"--dry-run", "--status"}), true},
        {strings({"--dry-run", "--cancel"}), true},
        {strings({"--dry-run", "--dry-run", "--logoff", "+5"}), true},
        {strings({"--dry-run", "/ata"}), true},
        {strings({"--dry-run", "--logoff"}), true},
        {strings({"--dry-run", "--force"}), true},
        {strings({"--dry-run", "--logoff", "+5"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const SessionCommand command = parseSessionCommand(c.arguments);
        EXPECT_EQ(!command.usageError.isEmpty(), c.usageError);
        // Every row, accepted or refused, must be answered without opening a display.
        EXPECT_TRUE(answeredWithoutDisplay(c.arguments));
    }
}

// A command names one moment: the settings' weekday repetition is not taken over, so a command's
// sleep or lock never comes back the next day.
TEST(DryRun, ACommandNeverRepeats)
{
    TerminationSettingsRecord settings = settingsWithJobs();
    // 0x7f sets the seven low bits, one per weekday, so a repetition taken over from the settings
    // would show as a non-zero RepeatDays.
    settings.RepeatDays = 0x7f;
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0, 0));
    WhenSpec when;
    when.form = WhenSpec::Form::MinutesFromNow;
    when.minutes = 5;
    // The arguments are the settings, type 0, no force, the five-minute moment and now. The result
    // must carry no repetition at all.
    EXPECT_EQ(commandActivation(settings, 0, false, when, now).RepeatDays, 0);
}
