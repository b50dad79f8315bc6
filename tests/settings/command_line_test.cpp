/*
 * Table-driven tests for reading the command line. splitArguments breaks a line of "/" switches
 * into upper-case words, and parseSwitches turns such a line into the startup flags for hiding,
 * the splash and activation. parseSessionCommand reads "--" options into an activate, cancel or
 * status command, or into a usage error, and answeredWithoutDisplay says which argument lists are
 * handled with no window. Several checks run text both ways: whenText and triggerText output must
 * read back through parseWhen and parseTriggerText as equal values, so the running program
 * receives what the command line meant.
 */
#include "platform/termination_types.h"
#include "settings/command_line.h"

#include <gtest/gtest.h>

using namespace haltbox;

namespace {

// One line for splitArguments, its expected return code and the words it should leave in the list.
struct SplitCase
{
    // UTF-8 source text, decoded before the call.
    const char* text;
    // One of kSplitDone, kSplitFailed or kSplitEmpty.
    int result;
    QStringList items;
};

class SplitArguments : public ::testing::TestWithParam<SplitCase>
{
};

// Each case starts from an empty list, so items holds exactly what splitArguments wrote.
TEST_P(SplitArguments, SplitsIntoUpperCaseWords)
{
    const SplitCase& c = GetParam();
    QStringList items;
    // The separator is passed in, and every case here uses "/".
    EXPECT_EQ(splitArguments(QString::fromUtf8(c.text), items, QStringLiteral("/")), c.result);
    EXPECT_EQ(items, c.items);
}

// Words come back upper-cased, and blanks around the whole line are ignored. A line of blanks only
// is empty, not malformed. Words split off before a failure stay in the list, so "/ata  /m" still
// leaves "ATA". A lone "/" yields one empty word.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitArguments,
    ::testing::Values(
        SplitCase{"/ata /m", kSplitDone, {QStringLiteral("ATA"), QStringLiteral("M")}},
        SplitCase{"/ns", kSplitDone, {QStringLiteral("NS")}},
        SplitCase{"  /Ata /nS  ", kSplitDone, {QStringLiteral("ATA"), QStringLiteral("NS")}},
        // Two blanks between the switches: a blank comes before the next "/".
        SplitCase{"/ata  /m", kSplitFailed, {QStringLiteral("ATA")}}, SplitCase{"", kSplitEmpty, {}},
        SplitCase{"    ", kSplitEmpty, {}},
        // The first "/" lies after the first blank: malformed.
        SplitCase{"ata /m", kSplitFailed, {}},
        // The last word loses its first character, whatever it is.
        SplitCase{"/ata m", kSplitDone, {QStringLiteral("ATA"), QString()}},
        SplitCase{"/", kSplitDone, {QString()}},
        SplitCase{"/a /b /c", kSplitDone, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}}));

// splitArguments writes from the first slot on and does not clear the list. Callers that want only
// the new words must pass an empty list.
TEST(SplitArguments, KeepsEarlierItemsBeyondWhatItWrites)
{
    QStringList items{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    EXPECT_EQ(splitArguments(QStringLiteral("/m"), items, QStringLiteral("/")), kSplitDone);
    // "M" replaced "x", and the two later items survive.
    EXPECT_EQ(items, (QStringList{QStringLiteral("M"), QStringLiteral("y"), QStringLiteral("z")}));
}

// A switch line and the three flags parseSwitches should set from it.
struct SwitchCase
{
    const char* text;
    bool startHidden;
    bool showSplash;
    bool activate;
};

class ParseSwitches : public ::testing::TestWithParam<SwitchCase>
{
};

// Builds the flags from one whole line; splitting happens inside parseSwitches.
TEST_P(ParseSwitches, SetsWhatTheSwitchesAskFor)
{
    const SwitchCase& c = GetParam();
    const StartupSwitches s = parseSwitches(QString::fromUtf8(c.text));
    EXPECT_EQ(s.startHidden, c.startHidden);
    EXPECT_EQ(s.showSplash, c.showSplash);
    EXPECT_EQ(s.activateAtStartup, c.activate);
}

// With no switches the flags are not hidden, splash shown and no activation. /m hides, /ns drops
// the splash and /ata activates, in any case and in any order, and a repeated switch changes
// nothing. An unknown switch is skipped while the known ones still apply, and a switch with extra
// letters, as in "/atax", matches none.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseSwitches,
    ::testing::Values(SwitchCase{"", false, true, false}, SwitchCase{"/m", true, true, false},
                      SwitchCase{"/M /NS", true, false, false}, SwitchCase{"/ata /m", true, true, true},
                      SwitchCase{"/Ata /ns /M /m", true, false, true},
                      SwitchCase{"/unknown /ata", false, true, true},
                      // A malformed line gives no switch at all.
                      SwitchCase{"/ata  /m", false, true, false}, SwitchCase{"/atax", false, true, false}));

} // namespace

// ---- The command line's commands ----------------------------------------------------------------

namespace {

using Kind = SessionCommand::Kind;
using Form = WhenSpec::Form;

// One argument list and what parseSessionCommand should make of it. The defaulted fields let rows
// that are no command, a refusal, cancel or status give only the first four.
struct CommandCase
{
    const char* name;
    QStringList args;
    // None also covers a refused line; usageError tells the two apart.
    Kind kind;
    // True when the line must be refused with a non-empty usage message.
    bool usageError;
    // Command type constant, checked only when kind is Activate.
    std::int32_t type = 0;
    bool forced = false;
    // Which fields of the moment are meaningful: a time today, a date and time, or minutes from
    // now.
    Form form = Form::TimeToday;
    // Left invalid in forms that carry no date.
    QDate date = {};
    QTime time = {};
    // Used only by the MinutesFromNow form.
    qint64 minutes = 0;
    std::int32_t action = 0; // with type kTypeSessionKeeping: the action after which the session goes on
};

class ParseSessionCommand : public ::testing::TestWithParam<CommandCase>
{
};

} // namespace

TEST_P(ParseSessionCommand, ReadsTheCommandOrRefusesTheLine)
{
    const CommandCase& c = GetParam();
    // Parses the arguments as handed to the program, already split into words.
    const SessionCommand command = parseSessionCommand(c.args);
    EXPECT_EQ(command.kind, c.kind);
    // A refusal is a non-empty usage message, printed when the expectation fails.
    EXPECT_EQ(!command.usageError.isEmpty(), c.usageError) << command.usageError.toStdString();
    // A command or a refusal is answered without a display, before any window could start.
    if (c.kind != Kind::None || c.usageError) {
        EXPECT_TRUE(answeredWithoutDisplay(c.args));
    }
    // Type, force flag and moment are only meaningful for an Activate command.
    if (c.kind != Kind::Activate)
        return;
    EXPECT_EQ(command.type, c.type);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.forced, c.forced);
    // The type's word names the same command again, as the running program reads it.
    const QString typeName = commandTypeName(command.type, command.action);
    EXPECT_TRUE(c.args.contains(QStringLiteral("--") + typeName)) << typeName.toStdString();
    // Unused fields stay at their defaults. A TimeToday command, for example, must keep an invalid
    // date and zero minutes.
    EXPECT_EQ(command.when.form, c.form);
    EXPECT_EQ(command.when.date, c.date);
    EXPECT_EQ(command.when.time, c.time);
    EXPECT_EQ(command.when.minutes, c.minutes);
    // What is sent to the running program reads back as the same moment.
    EXPECT_EQ(parseWhen({whenText(command.when)}), command.when);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseSessionCommand,
    ::testing::Values(
        // Lines of "/" switches, or none, are no command.
        CommandCase{"Empty", {}, Kind::None, false},
        CommandCase{"Switches", {QStringLiteral("/ata"), QStringLiteral("/m")}, Kind::None, false},
        // Qt's own options take one "-"; --help-file alone is answered by the program itself.
        CommandCase{"QtOption", {QStringLiteral("-platform"), QStringLiteral("offscreen")}, Kind::None, false},
        CommandCase{"HelpFileAlone", {QStringLiteral("--help-file")}, Kind::None, false},
        // Each form of the moment.
        CommandCase{"TimeToday", {QStringLiteral("--shutdown"), QStringLiteral("18:30")}, Kind::Activate, false,
                    kTypeShutdown, false, Form::TimeToday, {}, QTime(18, 30)},
        CommandCase{"TimeTodayWithSeconds", {QStringLiteral("--logoff"), QStringLiteral("07:05:09")}, Kind::Activate,
                    false, kTypeLogOff, false, Form::TimeToday, {}, QTime(7, 5, 9)},
        CommandCase{"DateAndTimeAsTwoArguments",
                    {QStringLiteral("--reboot"), QStringLiteral("2026-12-24"), QStringLiteral("23:59:59")},
                    Kind::Activate, false, kTypeReboot, false, Form::DateTime, QDate(2026, 12, 24), QTime(23, 59, 59)},
        CommandCase{"DateAndTimeAsOneArgument", {QStringLiteral("--reboot"), QStringLiteral("2027-02-28 00:00")},
                    Kind::Activate, false, kTypeReboot, false, Form::DateTime, QDate(2027, 2, 28), QTime(0, 0)},
        CommandCase{"Minutes", {QStringLiteral("--shutdown"), QStringLiteral("+45")}, Kind::Activate, false,
                    kTypeShutdown, false, Form::MinutesFromNow, {}, {}, 45},
        CommandCase{"ForceBefore", {QStringLiteral("--force"), QStringLiteral("--logoff"), QStringLiteral("+0")},
                    Kind::Activate, false, kTypeLogOff, true, Form::MinutesFromNow, {}, {}, 0},
        CommandCase{"ForceAfter", {QStringLiteral("--reboot"), QStringLiteral("--force"), QStringLiteral("12:00")},
                    Kind::Activate, false, kTypeReboot, true, Form::TimeToday, {}, QTime(12, 0)},
        // The actions after which the session goes on: type 3 with the action's stored code.
        CommandCase{"Suspend", {QStringLiteral("--suspend"), QStringLiteral("22:15")}, Kind::Activate, false,
                    kTypeSessionKeeping, false, Form::TimeToday, {}, QTime(22, 15), 0, 1},
        CommandCase{"Hibernate", {QStringLiteral("--hibernate"), QStringLiteral("+30")}, Kind::Activate, false,
                    kTypeSessionKeeping, false, Form::MinutesFromNow, {}, {}, 30, 2},
        CommandCase{"HybridSleep", {QStringLiteral("--hybrid-sleep"), QStringLiteral("2026-12-24 23:00")},
                    Kind::Activate, false, kTypeSessionKeeping, false, Form::DateTime, QDate(2026, 12, 24),
                    QTime(23, 0), 0, 3},
        CommandCase{"SuspendThenHibernate", {QStringLiteral("--suspend-then-hibernate"), QStringLiteral("+0")},
                    Kind::Activate, false, kTypeSessionKeeping, false, Form::MinutesFromNow, {}, {}, 0, 4},
        CommandCase{"Lock", {QStringLiteral("--lock"), QStringLiteral("12:00:30")}, Kind::Activate, false,
                    kTypeSessionKeeping, false, Form::TimeToday, {}, QTime(12, 0, 30), 0, 5},
        CommandCase{"Cancel", {QStringLiteral("--cancel")}, Kind::Cancel, false},
        CommandCase{"Status", {QStringLiteral("--status")}, Kind::Status, false},
        // Malformed moments.
        CommandCase{"NoMoment", {QStringLiteral("--shutdown")}, Kind::None, true},
        CommandCase{"HourTooLarge", {QStringLiteral("--shutdown"), QStringLiteral("24:00")}, Kind::None, true},
        CommandCase{"MinuteTooLarge", {QStringLiteral("--shutdown"), QStringLiteral("12:60")}, Kind::None, true},
        CommandCase{"OneDigitHour", {QStringLiteral("--shutdown"), QStringLiteral("7:00")}, Kind::None, true},
        CommandCase{"NoSuchDay", {QStringLiteral("--shutdown"), QStringLiteral("2026-02-30"), QStringLiteral("10:00")},
                    Kind::None, true},
        CommandCase{"DateAlone", {QStringLiteral("--shutdown"), QStringLiteral("2026-12-24")}, Kind::None, true},
        CommandCase{"TimeBeforeDate", {QStringLiteral("--shutdown"), QStringLiteral("10:00"), QStringLiteral("2026-12-24")},
                    Kind::None, true},
        CommandCase{"NegativeMinutes", {QStringLiteral("--shutdown"), QStringLiteral("-5")}, Kind::None, true},
        CommandCase{"MinutesWithUnit", {QStringLiteral("--shutdown"), QStringLiteral("+5m")}, Kind::None, true},
        CommandCase{"TooManyMinutes", {QStringLiteral("--shutdown"), QStringLiteral("+12345678")}, Kind::None, true},
        // Only blanks separate: any other white space, a line feed at the end included, is refused.
        CommandCase{"MinutesThenLineFeed", {QStringLiteral("--shutdown"), QStringLiteral("+5\n")}, Kind::None, true},
        CommandCase{"TimeThenLineFeed", {QStringLiteral("--shutdown"), QStringLiteral("18:30\n")}, Kind::None, true},
        CommandCase{"DateThenLineFeed", {QStringLiteral("--shutdown"), QStringLiteral("2026-12-24\n"), QStringLiteral("10:00")},
                    Kind::None, true},
        CommandCase{"MinutesThenTab", {QStringLiteral("--shutdown"), QStringLiteral("+5\t")}, Kind::None, true},
        CommandCase{"TabBetweenDateAndTime", {QStringLiteral("--shutdown"), QStringLiteral("2026-12-24\t10:00")},
                    Kind::None, true},
        CommandCase{"ThreeWords",
                    {QStringLiteral("--shutdown"), QStringLiteral("2026-12-24"), QStringLiteral("10:00"), QStringLiteral("x")},
                    Kind::None, true},
        // Malformed lines.
        CommandCase{"TwoTypes", {QStringLiteral("--shutdown"), QStringLiteral("--reboot"), QStringLiteral("+5")},
                    Kind::None, true},
        CommandCase{"ForceTwice",
                    {QStringLiteral("--force"), QStringLiteral("--force"), QStringLiteral("--reboot"), QStringLiteral("+5")},
                    Kind::None, true},
        CommandCase{"ForceAlone", {QStringLiteral("--force")}, Kind::None, true},
        // Nothing is forced in a sleep or a lock.
        CommandCase{"ForceWithSuspend", {QStringLiteral("--force"), QStringLiteral("--suspend"), QStringLiteral("+5")},
                    Kind::None, true},
        CommandCase{"LockWithForce", {QStringLiteral("--lock"), QStringLiteral("--force"), QStringLiteral("+5")},
                    Kind::None, true},
        CommandCase{"SuspendAndShutdown", {QStringLiteral("--suspend"), QStringLiteral("--shutdown"), QStringLiteral("+5")},
                    Kind::None, true},
        CommandCase{"LockAndSuspend", {QStringLiteral("--lock"), QStringLiteral("--suspend"), QStringLiteral("+5")},
                    Kind::None, true},
        CommandCase{"SuspendWithoutMoment", {QStringLiteral("--suspend")}, Kind::None, true},
        CommandCase{"SuspendWithStatus", {QStringLiteral("--suspend"), QStringLiteral("+5"), QStringLiteral("--status")},
                    Kind::None, true},
        CommandCase{"MistypedAction", {QStringLiteral("--hybridsleep"), QStringLiteral("+5")}, Kind::None, true},
        CommandCase{"ActionsAreLowerCase", {QStringLiteral("--Lock"), QStringLiteral("+5")}, Kind::None, true},
        CommandCase{"ForceWithCancel", {QStringLiteral("--cancel"), QStringLiteral("--force")}, Kind::None, true},
        CommandCase{"CancelAndStatus", {QStringLiteral("--cancel"), QStringLiteral("--status")}, Kind::None, true},
        CommandCase{"StatusWithWord", {QStringLiteral("--status"), QStringLiteral("now")}, Kind::None, true},
        CommandCase{"CommandWithSwitch", {QStringLiteral("/m"), QStringLiteral("--shutdown"), QStringLiteral("+5")},
                    Kind::None, true},
        CommandCase{"CommandWithUnknownOption", {QStringLiteral("--status"), QStringLiteral("--verbose")}, Kind::None,
                    true},
        CommandCase{"TypesAreLowerCase", {QStringLiteral("--SHUTDOWN"), QStringLiteral("+5"), QStringLiteral("--status")},
                    Kind::None, true},
        // An option that the program does not know is a usage error wherever it stands, never a line
        // that starts the program.
        CommandCase{"UnknownOptionAlone", {QStringLiteral("--frobnicate")}, Kind::None, true},
        CommandCase{"MistypedType", {QStringLiteral("--logof"), QStringLiteral("+5")}, Kind::None, true},
        CommandCase{"MistypedStatus", {QStringLiteral("--stauts")}, Kind::None, true},
        CommandCase{"UnknownOptionWithSwitches", {QStringLiteral("/m"), QStringLiteral("--ns")}, Kind::None, true},
        CommandCase{"QtOptionWithTwoDashes", {QStringLiteral("--platform"), QStringLiteral("offscreen")}, Kind::None,
                    true},
        CommandCase{"OptionWithValue", {QStringLiteral("--shutdown=+5")}, Kind::None, true},
        CommandCase{"DashesAlone", {QStringLiteral("--")}, Kind::None, true},
        CommandCase{"HelpFileWithSwitch", {QStringLiteral("--help-file"), QStringLiteral("/m")}, Kind::None, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

// The lines that start the program with its windows, and those answered without a display.
TEST(AnsweredWithoutDisplay, OnlyLinesOfSwitchesStartTheWindows)
{
    // Each argument list paired with whether it is answered without a display. The whole list is
    // judged, not just its first word.
    const struct
    {
        QStringList args;
        bool withoutDisplay;
    } cases[] = {
        {{}, false},
        {{QStringLiteral("/ata"), QStringLiteral("/m")}, false},
        {{QStringLiteral("/ATA /NS")}, false},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("/m")}, false},
        {{QStringLiteral("+5")}, false},
        {{QStringLiteral("--help")}, true},
        {{QStringLiteral("/m"), QStringLiteral("-h")}, true},
        {{QStringLiteral("--version")}, true},
        {{QStringLiteral("--help-file")}, true},
        {{QStringLiteral("--status")}, true},
        {{QStringLiteral("/m"), QStringLiteral("--ns")}, true},
        {{QStringLiteral("--")}, true},
    };
    // On failure, the joined arguments identify the row.
    for (const auto& c : cases)
        EXPECT_EQ(answeredWithoutDisplay(c.args), c.withoutDisplay) << c.args.join(u' ').toStdString();
}

// A trigger in place of WHEN: what is read, what is refused, and what the running program gets.
TEST(ParseSessionCommand, ReadsTriggersInPlaceOfTheMoment)
{
    using Trigger = SessionCommand::TriggerKind;
    // One trigger line and its expected reading. Fields a row leaves out default to no target,
    // zero minutes and no latest moment.
    struct Case
    {
        QStringList args;
        bool usageError;
        Trigger trigger = Trigger::Moment;
        QString target = {};
        qint64 minutes = 0;
        // The "--latest" moment; nullopt when the line has none.
        std::optional<WhenSpec> latest = std::nullopt;
    };
    // Expected moment for a "--latest" given as a date and a time.
    WhenSpec evening;
    evening.form = Form::DateTime;
    evening.date = QDate(2026, 12, 24);
    evening.time = QTime(18, 0);
    // Expected moment for "--latest +60", sixty minutes from now.
    WhenSpec inAnHour;
    inAnHour.form = Form::MinutesFromNow;
    inAnHour.minutes = 60;
    // Splits on single spaces only, so a date followed by a time arrives as two arguments, as a
    // shell would pass them.
    const auto words = [](const char* line) { return QString::fromLatin1(line).split(u' '); };
    // Order of options is free: the trigger may come before the type. "--after-exit" takes a
    // number or a bare name. Refused rows: zero or a path as target, a missing target, two
    // triggers, a trigger with a moment, "--latest" without a trigger, a trigger without a type or
    // with --status, idle minutes of 0, 1000 or a word, and a "--latest" that is no moment.
    const Case cases[] = {
        {words("--shutdown --after-exit 4242"), false, Trigger::AfterExit, QStringLiteral("4242")},
        {words("--reboot --force --after-exit firefox"), false, Trigger::AfterExit,
         QStringLiteral("firefox")},
        {words("--logoff --after-idle 60"), false, Trigger::AfterIdle, {}, 60},
        {words("--shutdown --after-idle 30 --latest 2026-12-24 18:00"),
         false,
         Trigger::AfterIdle,
         {},
         30,
         evening},
        {words("--after-exit render --shutdown --latest +60"), false, Trigger::AfterExit,
         QStringLiteral("render"), 0, inAnHour},
        {words("--shutdown --after-idle 0"), true},
        {words("--shutdown --after-idle 1000"), true},
        {words("--shutdown --after-idle soon"), true},
        {words("--shutdown --after-exit 0"), true},
        {words("--shutdown --after-exit /usr/bin/firefox"), true},
        {words("--shutdown --after-exit"), true},
        {words("--shutdown --after-exit 4242 --after-idle 5"), true},
        {words("--shutdown --after-exit 4242 22:00"), true},
        {words("--shutdown 22:00 --latest 23:00"), true},
        {words("--after-idle 5"), true},
        {words("--status --after-idle 5"), true},
        {words("--shutdown --after-idle 5 --latest tomorrow"), true},
    };
    // The joined line labels every failure in this row.
    for (const Case& c : cases) {
        const QString line = c.args.join(u' ');
        const SessionCommand command = parseSessionCommand(c.args);
        EXPECT_EQ(!command.usageError.isEmpty(), c.usageError) << line.toStdString();
        // Refused rows are checked only for their usage message.
        if (c.usageError)
            continue;
        EXPECT_EQ(command.kind, Kind::Activate) << line.toStdString();
        EXPECT_EQ(command.trigger, c.trigger) << line.toStdString();
        EXPECT_EQ(command.exitTarget, c.target) << line.toStdString();
        EXPECT_EQ(command.idleMinutes, c.minutes) << line.toStdString();
        // Compares optional WhenSpec values, so an absent "--latest" must stay nullopt.
        EXPECT_EQ(command.latest, c.latest) << line.toStdString();
        // What the running program gets reads back as the same trigger, and never as a moment.
        SessionCommand back;
        // triggerText must parse back through parseTriggerText into an equal trigger.
        ASSERT_TRUE(parseTriggerText(triggerText(command), back)) << line.toStdString();
        // The same text must not pass as a moment, so a running program can tell the two kinds of
        // message apart.
        EXPECT_FALSE(parseWhen({triggerText(command)}).has_value());
        EXPECT_EQ(back.trigger, command.trigger);
        EXPECT_EQ(back.exitTarget, command.exitTarget);
        EXPECT_EQ(back.idleMinutes, command.idleMinutes);
        EXPECT_EQ(back.latest, command.latest);
    }
    // A moment's text is no trigger's.
    SessionCommand none;
    // The check the other way: a moment's text is refused by parseTriggerText, so neither reader
    // accepts the other's text.
    EXPECT_FALSE(parseTriggerText(QStringLiteral("22:00:00"), none));
}
