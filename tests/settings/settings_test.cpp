/*
 * Checks how the settings load fills the four stored records from the settings key and how the two
 * saves write them back, with each test running over an in-memory registry and a fake clock.
 * SettingsLoadTest wraps the store in a SettingsStore and loads at a fixed moment, so defaults
 * taken from the clock can be predicted. The load tests cover defaults, the order in which values
 * are read, type and number rules, and the switch rules that both termination records share. The
 * SavedRecords tests save records through the same path the dialogs' OK uses, then check the
 * stored texts, which values were deleted, and the round trip. The trigger tests check the past
 * date that a trigger stores for readers that do not use it.
 */
#include "support/memory_registry.h"

#include "platform/power_actions.h"
#include "settings/registry.h"
#include "settings/scrambler.h"
#include "settings/settings.h"
#include "settings/settings_save.h"
#include "settings/settings_table.h"
#include "settings/startup_activation.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace haltbox;

namespace {

// Separator between folder paths in a stored folder list. The load splits on it and the round trip
// expects the save to join with it.
const QChar kSep(0x17);

// Latin-1 covers the ASCII names and texts given here. Non-ASCII texts are built with fromUtf8
// instead.
QString qs(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

class SettingsLoadTest : public ::testing::Test
{
protected:
    // Loads with the fixture's fixed clock, so every default taken from the moment is the same on
    // each run.
    StoredSettings load() { return loadSettings(reg, clock); }

    test::MemoryRegistry store;
    // Declared after store because it is built from it, and members are initialised in declaration
    // order.
    SettingsStore reg{store};
    // A Monday (weekday 2).
    test::FakeClock clock{QDateTime(QDate(2026, 6, 15), QTime(13, 45, 27))};
};

// What both termination records share, to run the load rules on either.
struct Common
{
    // A copy of the fields both record types share, so one check function can serve either record.
    bool Countdown;
    bool Deactivation;
    EjectRecord Eject;
    FoldersRecord Folders;
    NameRecord Name;
    PasswordProtectRecord PasswordProtect;
    WarningMessageRecord WarningMessage;
    TerminationTypeRecord TerminationType;
};

// Builds a Common from either record type by member name, so a field missing from one record fails
// to compile. The braces follow Common's field order.
template <typename R> Common commonOf(const R& r)
{
    return {r.Countdown, r.Deactivation,    r.Eject,          r.Folders,
            r.Name,      r.PasswordProtect, r.WarningMessage, r.TerminationType};
}

} // namespace

// With nothing stored, every value takes its default. The termination date comes from the clock
// (15 June 2026, weekday 2, the clock's Monday), while its time is a fixed 23:59:59.
TEST_F(SettingsLoadTest, AnEmptyStoreLoadsTheDefaults)
{
    const StoredSettings s = load();

    const TerminationSettingsRecord& t = s.TerminationSettings;
    EXPECT_TRUE(t.Countdown);
    EXPECT_FALSE(t.DoubleClickTermination);
    EXPECT_TRUE(t.Deactivation);
    EXPECT_FALSE(t.Eject.Enabled);
    EXPECT_EQ(t.Eject.Drives, QString());
    EXPECT_FALSE(t.Folders.Enabled);
    EXPECT_TRUE(t.Folders.List.isEmpty());
    EXPECT_FALSE(t.Name.Enabled);
    EXPECT_EQ(t.Name.Text, QString());
    EXPECT_FALSE(t.PasswordProtect.Enabled);
    EXPECT_TRUE(t.PasswordProtect.Mask);
    EXPECT_EQ(t.PasswordProtect.Password, QString());
    EXPECT_EQ(t.PasswordProtect.Question, QString());
    EXPECT_EQ(t.PasswordProtect.Answer, QString());
    EXPECT_TRUE(t.UseDate);
    EXPECT_EQ(t.Day, 15);
    EXPECT_EQ(t.Month, 6);
    EXPECT_EQ(t.Year, 2026);
    EXPECT_EQ(t.Weekday, 2);
    EXPECT_EQ(t.WeekdayDay, 15);
    EXPECT_EQ(t.WeekdayMonth, 6);
    EXPECT_EQ(t.WeekdayYear, 2026);
    // The termination time of day is fixed and not taken from the clock. The start-up time below
    // is the clock's 13:45:27.
    EXPECT_EQ(t.Hour, 23);
    EXPECT_EQ(t.Minute, 59);
    EXPECT_EQ(t.Second, 59);
    EXPECT_FALSE(t.TerminationType.Force);
    EXPECT_EQ(t.TerminationType.Type, kTypeLogOff);
    EXPECT_TRUE(t.WarningMessage.Enabled);
    EXPECT_EQ(t.WarningMessage.Minutes, 5);
    EXPECT_FALSE(t.WarningMessage.Custom);
    EXPECT_EQ(t.WarningMessage.Message, QString());

    EXPECT_FALSE(s.StartupOptions.StartWithWindows);
    EXPECT_TRUE(s.StartupOptions.StartInterface);
    EXPECT_FALSE(s.StartupOptions.ActivateAtStartup);

    const StartupTerminationSettingsRecord& u = s.StartupTerminationSettings;
    EXPECT_TRUE(u.Countdown);
    EXPECT_TRUE(u.Deactivation);
    EXPECT_FALSE(u.Eject.Enabled);
    EXPECT_FALSE(u.Folders.Enabled);
    EXPECT_TRUE(u.Folders.List.isEmpty());
    EXPECT_FALSE(u.Name.Enabled);
    EXPECT_FALSE(u.PasswordProtect.Enabled);
    EXPECT_TRUE(u.PasswordProtect.Mask);
    EXPECT_TRUE(u.ExactTime);
    EXPECT_EQ(u.Hour, 13);
    EXPECT_EQ(u.Minute, 45);
    EXPECT_EQ(u.Second, 27);
    EXPECT_EQ(u.MinutesAfter, 60);
    EXPECT_TRUE(u.UseDate);
    EXPECT_EQ(u.Day, 15);
    EXPECT_EQ(u.Month, 6);
    EXPECT_EQ(u.Year, 2026);
    // The start-up weekday defaults to 0 and not the clock's weekday, unlike the termination
    // record's weekday of 2.
    EXPECT_EQ(u.Weekday, 0);
    EXPECT_FALSE(u.TerminationType.Force);
    EXPECT_EQ(u.TerminationType.Type, 0);
    EXPECT_TRUE(u.WarningMessage.Enabled);
    EXPECT_EQ(u.WarningMessage.Minutes, 5);
    EXPECT_FALSE(u.WarningMessage.Custom);

    const ConfirmOptionsRecord& c = s.ConfirmOptions;
    // Every confirmation is on when nothing is stored.
    EXPECT_TRUE(c.Activation && c.Quitting && c.HaltBoxNow && c.ForceHaltBoxNow && c.SettingsChanges &&
                c.AdvancedSettingsChanges && c.DoubleClickTermination);
}

// The names are stored in reverse, so a load that walked the store's own order would report them
// reversed. Only the load's fixed order can match.
TEST_F(SettingsLoadTest, ReadsEveryValueOnceInTheFixedOrder)
{
    const QStringList expected =
        qs(
            // Automatic Termination Settings
            "actdwn adcten adeaca aejcte aejctd afolde afoldl anamee anamen approe "
            "approm approq approa approp "
            "atdusd atddda atddmo atddyr atdwkd atdwda atdwmo atdwyr atthou attmin "
            "attsec atdrep attypf attype atactn atinhm awmsen "
            "awmsmi awmscu awmscm awmsst asnzen asnzmi asnzcn attrgk attrgp attrgi attrgl "
            // start-up options
            "sustart suinter susuact sulogd "
            // start-up termination settings
            "sctdwn sdeaca sejcte sejctd sfolde sfoldl snamee snamen spproe spprom "
            "spproq spproa spprop stdusd "
            "stddmo stddda stddyr stdwkd stdrep sttexa sttaft stthou sttmin sttsec sttypf "
            "sttype stactn stinhm swmsen swmsmi swmscu "
            "swmscm swmsst ssnzen ssnzmi ssnzcn sttrgk sttrgp sttrgi sttrgl "
            // confirmations
            "conASC conATSC conATA conHN conFHN conQ conDCT")
            .split(u' ');
    // Stored in the reverse order, so that the order seen is the load's own.
    for (auto it = expected.crbegin(); it != expected.crend(); ++it)
        store.putText(*it, QStringLiteral("0"));
    // The report records the snapshot's result and each name looked up in it, in the order looked
    // up.
    SettingsLoadReport report;
    loadSettings(reg, clock, &report);
    // One read of the store, one snapshot of the settings key...
    EXPECT_EQ(store.readOrder(), QStringList{QStringLiteral("[Software\\Morvane\\HaltBox]")});
    EXPECT_EQ(report.result, regerr::Success);
    // ...in which every value is looked up once, in the fixed order.
    EXPECT_EQ(report.stored, expected);
    // 42 termination names, 4 start-up options, 40 start-up termination names and 7 confirmations
    // make 93. The start-up record reads its month before its day, unlike the termination record,
    // so one list cannot be made from the other by changing the first letter.
    EXPECT_EQ(expected.size(), 42 + 4 + 40 + 7);

    // The writers' tables are the same tables, in the same order.
    EXPECT_EQ(terminationSettingsValueNames() + startupOptionsValueNames() +
                  startupTerminationSettingsValueNames() + confirmOptionsValueNames(),
              expected);
}

// Each value that defaults to the moment asks the clock anew. A single shared reading would give
// three equal numbers here.
TEST_F(SettingsLoadTest, MomentDefaultsAreTakenAsEachValueIsRead)
{
    // The date values of both records and the start-up time are the moment defaults, in that order.
    // A clock that moves on by 1 h 1 min 1 s each time it is asked.
    test::FakeClock stepping(QDateTime(QDate(2026, 6, 15), QTime(0, 0, 0)));
    // 3661 s is 1 h 1 min 1 s, so the n-th read is (n−1)×3661 s after midnight. The 11th read is
    // 36610 s, which is 10:10:10.
    stepping.secondsPerRead = 3661;
    const StoredSettings s = loadSettings(reg, stepping);
    // The 11th, 12th and 13th moments: 10:10:10, 11:11:11, 12:12:12.
    EXPECT_EQ(s.StartupTerminationSettings.Hour, 10);
    EXPECT_EQ(s.StartupTerminationSettings.Minute, 11);
    EXPECT_EQ(s.StartupTerminationSettings.Second, 12);
}

// Every case is stored once under the "a" names and once under the "s" names, and checked on the
// matching record. This shows the same load rule holds for both termination records.
TEST_F(SettingsLoadTest, LoadRulesOfBothTerminationRecords)
{
    struct Case
    {
        const char* what;
        std::map<QString, QString> stored; // by name without its record letter
        void (*check)(const Common&);
    };
    const QString q = QStringLiteral("Where?"), a = QStringLiteral("Over there"),
                  p = QStringLiteral("secret");
    // The scrambled forms are what the store holds for password texts. pp builds a full password
    // set whose switch is the text passed in.
    const QString sq = scrambleText(q), sa = scrambleText(a), sp = scrambleText(p);
    const auto pp = [&](const char* enabled) {
        return std::map<QString, QString>{
            {qs("pproe"), qs(enabled)}, {qs("pproq"), sq}, {qs("pproa"), sa}, {qs("pprop"), sp}};
    };
    // Both helpers take the map by value, so they return an edited copy and leave the pp result
    // untouched.
    auto without = [](std::map<QString, QString> m, const char* name) {
        m.erase(qs(name));
        return m;
    };
    auto with = [](std::map<QString, QString> m, const char* name, const QString& text) {
        m[qs(name)] = text;
        return m;
    };

    const Case cases[] = {
        {"eject on, drives absent",
         {{qs("ejcte"), qs("1")}},
         [](const Common& c) {
             // With the switch on but no drives stored, eject loads as off.
             EXPECT_FALSE(c.Eject.Enabled);
             EXPECT_EQ(c.Eject.Drives, QString());
         }},
        {"eject on, drives empty",
         {{qs("ejcte"), qs("1")}, {qs("ejctd"), QString()}},
         [](const Common& c) { EXPECT_FALSE(c.Eject.Enabled); }},
        {"eject on, drives blanks only",
         {{qs("ejcte"), qs("1")}, {qs("ejctd"), qs("   ")}},
         [](const Common& c) {
             // A blanks-only drive text is present, so the switch stays on. The drives are trimmed
             // to empty, unlike the empty-text case just above, where the switch goes off.
             EXPECT_TRUE(c.Eject.Enabled);
             EXPECT_EQ(c.Eject.Drives, QString());
         }},
        {"eject on, drives with blanks",
         {{qs("ejcte"), qs("1")}, {qs("ejctd"), qs(" AD ")}},
         [](const Common& c) {
             // " AD " is trimmed to "AD".
             EXPECT_TRUE(c.Eject.Enabled);
             EXPECT_EQ(c.Eject.Drives, qs("AD"));
         }},
        {"eject off, drives kept",
         {{qs("ejcte"), qs("0")}, {qs("ejctd"), qs("AD")}},
         [](const Common& c) {
             // With the switch off, the drive text still loads.
             EXPECT_FALSE(c.Eject.Enabled);
             EXPECT_EQ(c.Eject.Drives, qs("AD"));
         }},
        {"folders on, list absent",
         {{qs("folde"), qs("1")}},
         [](const Common& c) {
             // With the switch on and no list stored, folder clearing loads as off.
             EXPECT_FALSE(c.Folders.Enabled);
             EXPECT_TRUE(c.Folders.List.isEmpty());
         }},
        {"folders on, two folders",
         {{qs("folde"), qs("1")}, {qs("foldl"), qs("/home/a") + kSep + qs("/tmp/b c")}},
         [](const Common& c) {
             // The list is split on kSep. The blank inside "/tmp/b c" stays part of its path.
             EXPECT_TRUE(c.Folders.Enabled);
             EXPECT_EQ(c.Folders.List, QStringList({qs("/home/a"), qs("/tmp/b c")}));
         }},
        {"folders, trailing separator",
         {{qs("folde"), qs("1")}, {qs("foldl"), qs("/home/a") + kSep}},
         [](const Common& c) {
             // A trailing separator yields a trailing empty entry, so empty parts are not dropped.
             EXPECT_EQ(c.Folders.List, QStringList({qs("/home/a"), QString()}));
         }},
        {"folders off, list still read",
         {{qs("folde"), qs("0")}, {qs("foldl"), qs("/x")}},
         [](const Common& c) {
             // The list loads even with the switch off.
             EXPECT_FALSE(c.Folders.Enabled);
             EXPECT_EQ(c.Folders.List, QStringList({qs("/x")}));
         }},
        {"name on, text absent",
         {{qs("namee"), qs("1")}},
         [](const Common& c) { EXPECT_FALSE(c.Name.Enabled); }},
        {"name on, text as stored",
         {{qs("namee"), qs("1")}, {qs("namen"), qs(" Ann ")}},
         [](const Common& c) {
             // The name text is kept as stored, blanks included, unlike the drive text, which is
             // trimmed.
             EXPECT_TRUE(c.Name.Enabled);
             EXPECT_EQ(c.Name.Text, qs(" Ann "));
         }},
        {"password, all three", pp("1"),
         [](const Common& c) {
             // All three scrambled texts load unscrambled, and the switch stays on.
             EXPECT_TRUE(c.PasswordProtect.Enabled);
             EXPECT_EQ(c.PasswordProtect.Question, qs("Where?"));
             EXPECT_EQ(c.PasswordProtect.Answer, qs("Over there"));
             EXPECT_EQ(c.PasswordProtect.Password, qs("secret"));
         }},
        {"password, question absent", without(pp("1"), "pproq"),
         [](const Common& c) {
             // Missing any one of question, answer or password turns protection off. The texts
             // that are present still load unscrambled.
             EXPECT_FALSE(c.PasswordProtect.Enabled);
             EXPECT_EQ(c.PasswordProtect.Password, qs("secret"));
         }},
        {"password, answer absent", without(pp("1"), "pproa"),
         [](const Common& c) { EXPECT_FALSE(c.PasswordProtect.Enabled); }},
        {"password, password absent", without(pp("1"), "pprop"),
         [](const Common& c) { EXPECT_FALSE(c.PasswordProtect.Enabled); }},
        {"password, password edited by hand", with(pp("1"), "pprop", qs("ABC1")),
         [](const Common& c) {
             // "ABC1" does not unscramble, so the password loads empty and protection goes off.
             // The answer still unscrambles, so each text is judged on its own.
             EXPECT_FALSE(c.PasswordProtect.Enabled);
             EXPECT_EQ(c.PasswordProtect.Password, QString());
             EXPECT_EQ(c.PasswordProtect.Answer, qs("Over there"));
         }},
        {"password, question in lower case", with(pp("1"), "pproq", sq.toLower()),
         [](const Common& c) { EXPECT_FALSE(c.PasswordProtect.Enabled); }},
        {"password off, texts plain", pp("0"),
         [](const Common& c) {
             // With the switch off, the texts are unscrambled all the same.
             EXPECT_FALSE(c.PasswordProtect.Enabled);
             EXPECT_EQ(c.PasswordProtect.Question, qs("Where?"));
         }},
        {"custom message on, text absent",
         {{qs("wmscu"), qs("1")}},
         [](const Common& c) {
             // A custom message switched on with no text loads as off, with an empty message.
             EXPECT_FALSE(c.WarningMessage.Custom);
             EXPECT_EQ(c.WarningMessage.Message, QString());
         }},
        {"custom message on, text",
         {{qs("wmscu"), qs("1")}, {qs("wmscm"), qs("Save your work")}},
         [](const Common& c) {
             EXPECT_TRUE(c.WarningMessage.Custom);
             EXPECT_EQ(c.WarningMessage.Message, qs("Save your work"));
         }},
        {"off-if-0 switch holding 2",
         {{qs("ctdwn"), qs("2")}},
         [](const Common& c) { EXPECT_TRUE(c.Countdown); }},
        {"off-if-0 switch holding 0",
         {{qs("ctdwn"), qs("0")}},
         [](const Common& c) { EXPECT_FALSE(c.Countdown); }},
        // An action that keeps the session makes the type 3 beside it, whatever type was stored.
        {"action suspend beside type 3",
         {{qs("ttype"), qs("3")}, {qs("tactn"), qs("1")}},
         [](const Common& c) {
             // Action 1 beside a stored type 3 gives the session-keeping type, and the action is
             // kept.
             EXPECT_EQ(c.TerminationType.Type, kTypeSessionKeeping);
             EXPECT_EQ(c.TerminationType.Action, 1);
         }},
        {"action lock beside type 0",
         {{qs("ttype"), qs("0")}, {qs("tactn"), qs("5")}},
         [](const Common& c) {
             // Action 5 overrides the stored type 0 with the session-keeping type.
             EXPECT_EQ(c.TerminationType.Type, kTypeSessionKeeping);
             EXPECT_EQ(c.TerminationType.Action, 5);
         }},
        // A code of no action is none: the type stays as stored.
        {"action code unknown",
         {{qs("ttype"), qs("2")}, {qs("tactn"), qs("6")}},
         [](const Common& c) {
             // Action code 6 is not accepted. It loads as 0, and the stored type is kept.
             EXPECT_EQ(c.TerminationType.Type, kTypeReboot);
             EXPECT_EQ(c.TerminationType.Action, 0);
         }},
        {"action code negative",
         {{qs("ttype"), qs("1")}, {qs("tactn"), qs("-1")}},
         [](const Common& c) {
             // A negative action code loads as 0, leaving the stored type in place.
             EXPECT_EQ(c.TerminationType.Type, kTypeShutdown);
             EXPECT_EQ(c.TerminationType.Action, 0);
         }},
        {"wait for a lifted block",
         {{qs("tinhm"), qs("30")}},
         [](const Common& c) { EXPECT_EQ(c.TerminationType.InhibitMinutes, 30); }},
        {"wait for a lifted block negative",
         {{qs("tinhm"), qs("-5")}},
         [](const Common& c) { EXPECT_EQ(c.TerminationType.InhibitMinutes, 0); }},
        {"switch without a number",
         {{qs("deaca"), qs("no")}, {qs("ejcte"), QString()}},
         [](const Common& c) {
             // "no" is not a number, so Deactivation keeps its default of on. An empty text leaves
             // eject at its default of off.
             EXPECT_TRUE(c.Deactivation);
             EXPECT_FALSE(c.Eject.Enabled);
         }},
    };

    // Each case gets a fresh store, so no value carries over between cases or between the two
    // prefixes. The prefix also chooses which record is checked.
    for (const char* prefix : {"a", "s"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(prefix) + ": " + c.what);
            test::MemoryRegistry fresh;
            SettingsStore freshReg(fresh);
            for (const auto& [name, text] : c.stored)
                fresh.putText(qs(prefix) + name, text);
            const StoredSettings s = loadSettings(freshReg, clock);
            // Which record is checked follows the prefix: "a" gives the termination record and "s"
            // the start-up termination record.
            c.check(qs(prefix) == u"a" ? commonOf(s.TerminationSettings)
                                       : commonOf(s.StartupTerminationSettings));
        }
    }
}

// "2" turns DoubleClickTermination and StartWithWindows off, because they are on only for "1".
// StartInterface holds "2" and stays on, so it follows the off-if-0 rule instead.
TEST_F(SettingsLoadTest, OnIfOneSwitchHoldingTwoIsOff)
{
    store.putText(qs("adcten"), qs("2"));
    store.putText(qs("sustart"), qs("2"));
    store.putText(qs("suinter"), qs("2"));
    const StoredSettings s = load();
    EXPECT_FALSE(s.TerminationSettings.DoubleClickTermination);
    EXPECT_FALSE(s.StartupOptions.StartWithWindows);
    EXPECT_TRUE(s.StartupOptions.StartInterface);
}

// Decimals round halves to the even neighbour: 7.5 gives 8 and 6.5 gives 6. Text that is not a
// number, and empty text, give 0, not the default. Blanks around a number are ignored. A day
// beyond 16 bits, 99999 or −40000, falls back to the clock's day, 15.
TEST_F(SettingsLoadTest, NumberValues)
{
    struct Case
    {
        const char* text;
        std::int16_t day;
    };
    const Case cases[] = {{"07", 7},
                          {"7.5", 8},
                          {"6.5", 6},
                          {"no number", 0},
                          {"", 0},
                          {" 21 ", 21},
                          // beyond 16 bits: the default, today's day
                          {"99999", 15},
                          {"-40000", 15}};
    for (const Case& c : cases) {
        test::MemoryRegistry fresh;
        SettingsStore freshReg(fresh);
        fresh.putText(qs("atddda"), qs(c.text));
        EXPECT_EQ(loadSettings(freshReg, clock).TerminationSettings.Day, c.day) << c.text;
    }

    // The weekday value takes 32 bits, so 99999 is kept. "1e10" is beyond 32 bits, so the start-up
    // weekday falls back to its default of 0.
    store.putText(qs("atdwkd"), qs("99999")); // 32 bits: taken as it is
    store.putText(qs("stdwkd"), qs("1e10"));  // beyond 32 bits: the default 0
    store.putText(qs("attype"), qs("3"));
    store.putText(qs("awmsmi"), qs("-5"));
    // MinutesAfter holds 16 bits, so 32768 falls back to the default of 60. The warning minutes
    // keep -5, with no clamping, unlike a negative wait, which loads as 0.
    store.putText(qs("sttaft"), qs("32768"));
    const StoredSettings s = load();
    EXPECT_EQ(s.TerminationSettings.Weekday, 99999);
    EXPECT_EQ(s.StartupTerminationSettings.Weekday, 0);
    EXPECT_EQ(s.TerminationSettings.TerminationType.Type, 3);
    EXPECT_EQ(s.TerminationSettings.WarningMessage.Minutes, -5);
    EXPECT_EQ(s.StartupTerminationSettings.MinutesAfter, 60);
}

// Only the values of the mode in force are stored. The absent date values then load today's date
// from the clock, 15 June 2026. The absent start-up time loads the clock's 13:45:27.
TEST_F(SettingsLoadTest, TheSetNotInForceTakesTodayAndNow)
{
    // As a save in weekday mode and in minutes-after mode leaves the store.
    store.putText(qs("atdusd"), qs("0"));
    store.putText(qs("atdwkd"), qs("6"));
    store.putText(qs("atdwda"), qs("19"));
    store.putText(qs("atdwmo"), qs("6"));
    store.putText(qs("atdwyr"), qs("2026"));
    store.putText(qs("stdusd"), qs("0"));
    store.putText(qs("stdwkd"), qs("8"));
    store.putText(qs("sttexa"), qs("0"));
    store.putText(qs("sttaft"), qs("90"));
    const StoredSettings s = load();

    const TerminationSettingsRecord& t = s.TerminationSettings;
    EXPECT_FALSE(t.UseDate);
    EXPECT_EQ(t.Weekday, 6);
    EXPECT_EQ(t.WeekdayDay, 19);
    EXPECT_EQ(t.Day, 15);
    EXPECT_EQ(t.Month, 6);
    EXPECT_EQ(t.Year, 2026);

    const StartupTerminationSettingsRecord& u = s.StartupTerminationSettings;
    EXPECT_FALSE(u.UseDate);
    // A stored start-up weekday of 8 loads as kWeekdaySameDay.
    EXPECT_EQ(u.Weekday, kWeekdaySameDay);
    EXPECT_EQ(u.Day, 15);
    EXPECT_EQ(u.Month, 6);
    EXPECT_EQ(u.Year, 2026);
    EXPECT_FALSE(u.ExactTime);
    EXPECT_EQ(u.MinutesAfter, 90);
    EXPECT_EQ(u.Hour, 13);
    EXPECT_EQ(u.Minute, 45);
    EXPECT_EQ(u.Second, 27);
}

// Values stored as Dword are ignored as if absent. conQ 0 leaves Quitting at its default of on,
// and atthou 5 leaves the hour at 23.
TEST_F(SettingsLoadTest, AValueOfAnotherTypeCountsAsAbsent)
{
    store.putDword(qs("conQ"), 0);
    store.putDword(qs("atthou"), 5);
    store.putDword(qs("anamen"), 0x41414141);
    store.putText(qs("anamee"), qs("1"));
    const StoredSettings s = load();
    EXPECT_TRUE(s.ConfirmOptions.Quitting);
    EXPECT_EQ(s.TerminationSettings.Hour, 23);
    // The name text is a Dword, so it counts as absent, and the switch stored as "1" loads as off.
    EXPECT_FALSE(s.TerminationSettings.Name.Enabled);
    EXPECT_EQ(s.TerminationSettings.Name.Text, QString());
}

// Qt containers are shared until written, so editing a copied record's list or text must detach
// it. The loaded settings and the copy taken first keep their values.
TEST_F(SettingsLoadTest, CopiesShareNoStorage)
{
    store.putText(qs("afolde"), qs("1"));
    store.putText(qs("afoldl"), qs("/one") + kSep + qs("/two"));
    store.putText(qs("anamen"), qs("Ann"));
    const StoredSettings s = load();
    const TerminationSettingsRecord original = s.TerminationSettings;

    TerminationSettingsRecord copy = original;
    copy.Folders.List[0] = qs("/changed");
    copy.Folders.List.append(qs("/three"));
    copy.Name.Text.append(u'!');
    FoldersRecord folders = original.Folders;
    folders.List.clear();

    EXPECT_EQ(original.Folders.List, QStringList({qs("/one"), qs("/two")}));
    EXPECT_EQ(original.Name.Text, qs("Ann"));
    EXPECT_EQ(s.TerminationSettings.Folders.List, QStringList({qs("/one"), qs("/two")}));
}

namespace {

// Compared field by field, so a failure names the field that differs.
void expectSame(const PasswordProtectRecord& a, const PasswordProtectRecord& b)
{
    EXPECT_EQ(a.Enabled, b.Enabled);
    EXPECT_EQ(a.Password, b.Password);
    EXPECT_EQ(a.Mask, b.Mask);
    EXPECT_EQ(a.Question, b.Question);
    EXPECT_EQ(a.Answer, b.Answer);
}

// Stages is compared as well, although the load tests above never set it.
void expectSame(const WarningMessageRecord& a, const WarningMessageRecord& b)
{
    EXPECT_EQ(a.Enabled, b.Enabled);
    EXPECT_EQ(a.Minutes, b.Minutes);
    EXPECT_EQ(a.Custom, b.Custom);
    EXPECT_EQ(a.Message, b.Message);
    EXPECT_EQ(a.Stages, b.Stages);
}

// Covers the fields both records share, except Trigger, which the round trip checks separately.
// Record-specific fields such as ExactTime or WeekdayDay are checked at the call site.
template <typename R> void expectSameCommon(const R& a, const R& b)
{
    EXPECT_EQ(a.Countdown, b.Countdown);
    EXPECT_EQ(a.Deactivation, b.Deactivation);
    EXPECT_EQ(a.Eject.Enabled, b.Eject.Enabled);
    EXPECT_EQ(a.Eject.Drives, b.Eject.Drives);
    EXPECT_EQ(a.Folders.Enabled, b.Folders.Enabled);
    EXPECT_EQ(a.Folders.List, b.Folders.List);
    EXPECT_EQ(a.Name.Enabled, b.Name.Enabled);
    EXPECT_EQ(a.Name.Text, b.Name.Text);
    expectSame(a.PasswordProtect, b.PasswordProtect);
    EXPECT_EQ(a.UseDate, b.UseDate);
    EXPECT_EQ(a.Day, b.Day);
    EXPECT_EQ(a.Month, b.Month);
    EXPECT_EQ(a.Year, b.Year);
    EXPECT_EQ(a.Weekday, b.Weekday);
    EXPECT_EQ(a.RepeatDays, b.RepeatDays);
    EXPECT_EQ(a.Hour, b.Hour);
    EXPECT_EQ(a.Minute, b.Minute);
    EXPECT_EQ(a.Second, b.Second);
    EXPECT_EQ(a.TerminationType.Force, b.TerminationType.Force);
    EXPECT_EQ(a.TerminationType.Type, b.TerminationType.Type);
    EXPECT_EQ(a.TerminationType.Action, b.TerminationType.Action);
    EXPECT_EQ(a.TerminationType.InhibitMinutes, b.TerminationType.InhibitMinutes);
    expectSame(a.WarningMessage, b.WarningMessage);
    EXPECT_EQ(a.Snooze.Enabled, b.Snooze.Enabled);
    EXPECT_EQ(a.Snooze.Minutes, b.Snooze.Minutes);
    EXPECT_EQ(a.Snooze.Count, b.Snooze.Count);
}

// Every field away from its default, and no two numbers alike, so that a value written from or read
// into the wrong field shows.
template <typename R> void fillCommon(R& r)
{
    r.Countdown = false;
    r.Deactivation = false;
    r.Eject = {true, qs("DE")};
    // A non-ASCII folder path checks that UTF-8 text survives the save and the load.
    r.Folders = {true, {qs("/home/ann/tmp"), QString::fromUtf8("/srv/gr\xc3\xbc\xc3\x9f e")}};
    r.Name = {true, QString::fromUtf8("Ann \xc3\x98ster")};
    // Mask is false here, against its default of true. The password texts are scrambled when
    // stored.
    r.PasswordProtect = {true, qs("pass word"), false, QString::fromUtf8("Caf\xc3\xa9?"),
                         qs("a long answer")};
    r.UseDate = false;
    r.Day = 3;
    r.Month = 4;
    r.Year = 2031;
    r.Weekday = 6;
    r.Hour = 7;
    r.Minute = 8;
    r.Second = 9;
    r.RepeatDays = 0b1010010; // Monday, Thursday, Saturday
    r.TerminationType = {true, kTypeReboot};
    // Warning off, 17 minutes, custom on, the message "Bye" and the stages text "13,2". Every one
    // of these differs from the loaded defaults.
    r.WarningMessage = {false, 17, true, qs("Bye"), qs("13,2")};
    r.Snooze = {true, 19, 5};
    // An idle trigger with two programs, 45 idle minutes and a latest moment set. The round trip
    // expects both records to load all of this back.
    r.Trigger = {kTriggerIdle, {qs("render"), qs("my backup")}, 45, true};
}

} // namespace

namespace {

// Stores the four records as the settings dialogs' OK does: the Automatic Termination Settings, then
// the Advanced Settings with the start-up termination settings (no start-up entry).
void saveRecords(SettingsStore& reg, const TerminationSettingsRecord& t,
                 const StartupTerminationSettingsRecord& u, const StartupOptionsRecord& o,
                 const ConfirmOptionsRecord& c)
{
    // Both saves return something that tests false on success. ASSERT_FALSE in a void helper
    // returns only from the helper, so the calling test goes on after a failed save.
    const RegDeadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    ASSERT_FALSE(saveSettings(reg, t, deadline));
    // nullptr is passed where a start-up entry would go. The start-up options are passed twice,
    // once alone and once inside AdvancedSettingsSave.
    ASSERT_FALSE(saveAdvancedSettings(reg, nullptr, o, AdvancedSettingsSave{o, u, c}, deadline));
}

// Which of the values that a switch chooses between are in force: the date or the weekday values
// (UseDate), the time of day or the minutes after start-up (ExactTime, of the start-up record).
struct InForceCase
{
    const char* name;
    bool useDate;
    bool exactTime;
};

// All four combinations of the two switches, so every value is out of force in at least one case.
const InForceCase kInForceCases[] = {
    {"DateAndTimeOfDay", true, true},
    {"DateAndMinutesAfter", true, false},
    {"WeekdayAndTimeOfDay", false, true},
    {"WeekdayAndMinutesAfter", false, false},
};

// The stored names that each case leaves out of force.
QStringList namesNotInForce(const InForceCase& c)
{
    // Six date names, five weekday names, three time-of-day names plus stdrep, and one
    // minutes-after name.
    const QStringList dateNames = {qs("atddda"), qs("atddmo"), qs("atddyr"),
                                   qs("stddda"), qs("stddmo"), qs("stddyr")};
    const QStringList weekdayNames = {qs("atdwkd"), qs("atdwda"), qs("atdwmo"), qs("atdwyr"), qs("stdwkd")};
    const QStringList exactNames = {qs("stthou"), qs("sttmin"), qs("sttsec")};
    const QStringList afterNames = {qs("sttaft")};
    // Repetition at start-up goes with the time of day.
    const QStringList repeatNames = {qs("stdrep")};
    // For example, WeekdayAndMinutesAfter leaves out the 6 date names, the 3 time names and
    // stdrep, which makes 10, and keeps 83 of 93. DateAndTimeOfDay leaves out 5 weekday names and
    // sttaft, and keeps 87.
    return (c.useDate ? weekdayNames : dateNames) + (c.exactTime ? afterNames : exactNames + repeatNames);
}

class SavedRecords : public SettingsLoadTest, public ::testing::WithParamInterface<InForceCase>
{
protected:
    // GetParam is usable in a TEST_P fixture's constructor, so the switches are set here before
    // any test body runs.
    SavedRecords()
    {
        fillCommon(t);
        t.UseDate = GetParam().useDate;
        t.DoubleClickTermination = true;
        t.WeekdayDay = 21;
        t.WeekdayMonth = 11;
        t.WeekdayYear = 2032;
        fillCommon(u);
        u.UseDate = GetParam().useDate;
        // Stored as "8" when the weekday is in force, as the round trip checks.
        u.Weekday = kWeekdaySameDay;
        u.ExactTime = GetParam().exactTime;
        // Repetition at start-up goes with the time of day: minutes after start-up never repeat.
        if (!u.ExactTime)
            u.RepeatDays = 0;
        u.MinutesAfter = 125;
        u.Hour = 22;
        u.Minute = 33;
        u.Second = 44;
        // A wait for a lifted block beside a type that ends the session; an action that keeps it, with
        // its own wait, in the other record.
        t.TerminationType.InhibitMinutes = 45;
        // Stored as sttype 3, stactn 3 and stinhm 7. The termination record keeps kTypeReboot with
        // its own wait of 45.
        u.TerminationType = {false, kTypeSessionKeeping,
                             static_cast<std::int32_t>(SessionAction::HybridSleep), 7};
    }

    TerminationSettingsRecord t;
    StartupTerminationSettingsRecord u;
    // Each start-up option is the opposite of its default (off, on, off), so each one shows in the
    // round trip.
    const StartupOptionsRecord o{true, false, true};
    // One switch on among the ones whose default is on, so a swapped pair of names shows.
    const ConfirmOptionsRecord c{false, false, false, true, false, false, false};
};

// The date fields, or the weekday ones, as the record's UseDate puts them in force.
template <typename R> void expectSameMoment(const R& loaded, const R& saved)
{
    // Time fields are compared always, and the date or the weekday as UseDate chooses. The test
    // calls it only for the termination record.
    EXPECT_EQ(loaded.UseDate, saved.UseDate);
    EXPECT_EQ(loaded.Hour, saved.Hour);
    EXPECT_EQ(loaded.Minute, saved.Minute);
    EXPECT_EQ(loaded.Second, saved.Second);
    if (saved.UseDate) {
        EXPECT_EQ(loaded.Day, saved.Day);
        EXPECT_EQ(loaded.Month, saved.Month);
        EXPECT_EQ(loaded.Year, saved.Year);
    } else {
        EXPECT_EQ(loaded.Weekday, saved.Weekday);
    }
}

} // namespace

// Every value in force of every record, saved as OK saves it, is stored in its form and loads back.
TEST_P(SavedRecords, RoundTripEveryValueInForce)
{
    // Each save must succeed, or saveRecords stops at its assertion.
    saveRecords(reg, t, u, o, c);
    // 93 names minus those out of force, for example 93 − 6 = 87 for DateAndTimeOfDay.
    EXPECT_EQ(store.valueNames().size(), 93 - namesNotInForce(GetParam()).size());

    // The stored forms.
    EXPECT_EQ(store.text(qs("actdwn")), qs("0"));
    EXPECT_EQ(store.text(qs("adcten")), qs("1"));
    EXPECT_EQ(store.text(qs("attype")), qs("2"));
    EXPECT_EQ(store.text(qs("atactn")), qs("0"));
    EXPECT_EQ(store.text(qs("atinhm")), qs("45"));
    // The type beside an action that keeps the session is 3, which an older version refuses at the moment.
    EXPECT_EQ(store.text(qs("sttype")), qs("3"));
    EXPECT_EQ(store.text(qs("stactn")), qs("3"));
    EXPECT_EQ(store.text(qs("stinhm")), qs("7"));
    EXPECT_EQ(store.text(qs("aejctd")), qs("DE"));
    EXPECT_EQ(store.text(qs("afoldl")), t.Folders.List.join(kSep));
    EXPECT_EQ(store.text(qs("approp")), scrambleText(qs("pass word")));
    // fillCommon gave both records the same question, so t's question also stands for the start-up
    // record's.
    EXPECT_EQ(store.text(qs("spproq")), scrambleText(t.PasswordProtect.Question));
    if (GetParam().useDate) {
        EXPECT_EQ(store.text(qs("atddda")), qs("3"));
    } else {
        // kWeekdaySameDay stores as "8".
        EXPECT_EQ(store.text(qs("stdwkd")), qs("8"));
    }

    const StoredSettings s = load();
    // The records are taken by value, so zeroing the moment fields touches only copies. The rest
    // can then be compared whole, and the moment fields are checked below by which are in force.
    auto sameExceptMoment = [](auto loaded, auto saved) {
        for (auto* r : {&loaded, &saved}) {
            r->Day = 0;
            r->Month = 0;
            r->Year = 0;
            r->Weekday = 0;
            r->Hour = 0;
            r->Minute = 0;
            r->Second = 0;
            r->UseDate = false;
        }
        expectSameCommon(loaded, saved);
    };
    sameExceptMoment(s.TerminationSettings, t);
    expectSameMoment(s.TerminationSettings, t);
    // DoubleClickTermination and the weekday date exist only in the termination record.
    EXPECT_EQ(s.TerminationSettings.DoubleClickTermination, t.DoubleClickTermination);
    if (!GetParam().useDate) {
        EXPECT_EQ(s.TerminationSettings.WeekdayDay, t.WeekdayDay);
        EXPECT_EQ(s.TerminationSettings.WeekdayMonth, t.WeekdayMonth);
        EXPECT_EQ(s.TerminationSettings.WeekdayYear, t.WeekdayYear);
    }
    sameExceptMoment(s.StartupTerminationSettings, u);
    EXPECT_EQ(s.StartupTerminationSettings.UseDate, u.UseDate);
    if (u.UseDate) {
        EXPECT_EQ(s.StartupTerminationSettings.Day, u.Day);
        EXPECT_EQ(s.StartupTerminationSettings.Month, u.Month);
        EXPECT_EQ(s.StartupTerminationSettings.Year, u.Year);
    } else {
        EXPECT_EQ(s.StartupTerminationSettings.Weekday, u.Weekday);
    }
    EXPECT_EQ(s.StartupTerminationSettings.ExactTime, u.ExactTime);
    if (u.ExactTime) {
        EXPECT_EQ(s.StartupTerminationSettings.Hour, u.Hour);
        EXPECT_EQ(s.StartupTerminationSettings.Minute, u.Minute);
        EXPECT_EQ(s.StartupTerminationSettings.Second, u.Second);
    } else {
        EXPECT_EQ(s.StartupTerminationSettings.MinutesAfter, u.MinutesAfter);
    }
    // fillCommon gave both records the same trigger, so both are compared with t's.
    for (const TriggerRecord* loaded :
         {&s.TerminationSettings.Trigger, &s.StartupTerminationSettings.Trigger}) {
        EXPECT_EQ(loaded->Kind, kTriggerIdle);
        EXPECT_EQ(loaded->Programs, t.Trigger.Programs);
        EXPECT_EQ(loaded->IdleMinutes, 45);
        EXPECT_TRUE(loaded->Latest);
    }
    EXPECT_EQ(s.StartupOptions.StartWithWindows, o.StartWithWindows);
    EXPECT_EQ(s.StartupOptions.StartInterface, o.StartInterface);
    EXPECT_EQ(s.StartupOptions.ActivateAtStartup, o.ActivateAtStartup);
    EXPECT_EQ(s.ConfirmOptions.Activation, c.Activation);
    EXPECT_EQ(s.ConfirmOptions.Quitting, c.Quitting);
    EXPECT_EQ(s.ConfirmOptions.HaltBoxNow, c.HaltBoxNow);
    EXPECT_EQ(s.ConfirmOptions.ForceHaltBoxNow, c.ForceHaltBoxNow);
    EXPECT_EQ(s.ConfirmOptions.SettingsChanges, c.SettingsChanges);
    EXPECT_EQ(s.ConfirmOptions.AdvancedSettingsChanges, c.AdvancedSettingsChanges);
    EXPECT_EQ(s.ConfirmOptions.DoubleClickTermination, c.DoubleClickTermination);
}

// The save deletes the values that are not in force, even when the store held them, and keeps every
// other value the store held.
TEST_P(SavedRecords, DeleteTheValuesNotInForce)
{
    // Every one of the 93 names holds "1" first, so a kept value and a deleted value can be told
    // apart after the save.
    const QStringList all = terminationSettingsValueNames() + startupTerminationSettingsValueNames() +
                            startupOptionsValueNames() + confirmOptionsValueNames();
    for (const QString& name : all)
        store.putText(name, qs("1"));
    ASSERT_EQ(store.valueNames().size(), 93);

    saveRecords(reg, t, u, o, c);
    const QStringList gone = namesNotInForce(GetParam());
    // The comparison ignores case, since a save may keep a name's existing spelling.
    for (const QString& name : all)
        EXPECT_EQ(store.valueNames().contains(name, Qt::CaseInsensitive), !gone.contains(name))
            << name.toStdString();
    // ... and the next load gives them the moment's defaults.
    const StoredSettings s = load();
    // With the date in force, the start-up weekday was deleted, so it loads its default of 0.
    if (GetParam().useDate) {
        EXPECT_EQ(s.StartupTerminationSettings.Weekday, 0);
    }
    // In minutes-after mode the start-up time was deleted, so it loads the clock's hour, 13.
    if (!GetParam().exactTime) {
        EXPECT_EQ(s.StartupTerminationSettings.Hour, 13);
    }
}

std::string inForceCaseName(const ::testing::TestParamInfo<InForceCase>& param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Settings, SavedRecords, ::testing::ValuesIn(kInForceCases), inForceCaseName);

// Saving one folder stores afoldl. Saving the emptied list then deletes the value instead of
// storing an empty text.
TEST_F(SettingsLoadTest, SavingAnEmptyFolderListDeletesItsValue)
{
    const RegDeadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    TerminationSettingsRecord t;
    t.Folders = {true, {qs("/tmp/x")}};
    ASSERT_FALSE(saveSettings(reg, t, deadline));
    ASSERT_TRUE(store.valueNames().contains(qs("afoldl")));

    t.Folders.List.clear();
    ASSERT_FALSE(saveSettings(reg, t, deadline));
    EXPECT_FALSE(store.valueNames().contains(qs("afoldl")));
    // ... and the next load turns folder clearing off for want of folders.
    EXPECT_FALSE(load().TerminationSettings.Folders.Enabled);
}

// Each save writes the names of its own records only.
TEST_F(SettingsLoadTest, EachSaveWritesOnlyItsRecordsNames)
{
    // Each save writes to its own empty store, so a name written by one save cannot hide among the
    // other's. Each store must also end up non-empty.
    const RegDeadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    TerminationSettingsRecord t;
    t.UseDate = true;
    ASSERT_FALSE(saveSettings(reg, t, deadline));
    for (const QString& name : store.valueNames())
        EXPECT_TRUE(terminationSettingsValueNames().contains(name, Qt::CaseInsensitive))
            << name.toStdString();
    EXPECT_FALSE(store.valueNames().isEmpty());

    test::MemoryRegistry advancedStore;
    SettingsStore advancedReg(advancedStore);
    const StartupOptionsRecord o{true, false, true};
    ASSERT_FALSE(saveAdvancedSettings(
        advancedReg, nullptr, o, AdvancedSettingsSave{o, StartupTerminationSettingsRecord{}, {}}, deadline));
    const QStringList advancedNames =
        startupTerminationSettingsValueNames() + startupOptionsValueNames() + confirmOptionsValueNames();
    for (const QString& name : advancedStore.valueNames())
        EXPECT_TRUE(advancedNames.contains(name, Qt::CaseInsensitive)) << name.toStdString();
    EXPECT_FALSE(advancedStore.valueNames().isEmpty());
}

// A trigger is stored under its own names; with no latest moment the record's date is written long
// past, so that a version that knows no trigger activates nothing, and this version reads the
// trigger back whole.
TEST_F(SettingsLoadTest, TriggersAreStoredWithAPastDateForVersionsThatKnowNone)
{
    struct Case
    {
        const char* what;
        TriggerRecord trigger;
        bool pastDate;
    };
    // A past date is written only for the programs and idle triggers without a latest moment. An
    // idle trigger with one, and the moment trigger, store their own dates.
    const Case cases[] = {
        {"programs, no latest moment",
         {kTriggerProgramEnds, {qs("firefox"), qs("my render")}, 60, false},
         true},
        {"idle, no latest moment", {kTriggerIdle, {}, 45, false}, true},
        {"idle with a latest moment", {kTriggerIdle, {}, 45, true}, false},
        {"the moment", {kTriggerMoment, {}, 60, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::MemoryRegistry caseStore;
        SettingsStore caseReg(caseStore);
        TerminationSettingsRecord t;
        t.UseDate = false;
        t.WeekdayDay = 20;
        t.WeekdayMonth = 6;
        t.WeekdayYear = 2026;
        t.Trigger = c.trigger;
        StartupTerminationSettingsRecord u;
        u.UseDate = false;
        u.ExactTime = false;
        u.MinutesAfter = 30;
        u.Trigger = c.trigger;
        std::vector<RegChange> changes;
        appendSettingChanges(changes, t);
        appendSettingChanges(changes, u);
        // The changes from both records are applied in one call to the current-user root.
        ASSERT_EQ(caseReg.applyChanges(RegistryRoot::CurrentUser, changes, std::chrono::steady_clock::now()),
                  regerr::Success);
        // Tells an absent value, shown as "(none)", apart from one that is not text, shown as
        // "(not a text)".
        const auto text = [&caseStore](const char* name) {
            const auto v = caseStore.queryValue(kSettingsPath, qs(name));
            return v ? SettingsStore::textOf(*v).value_or(qs("(not a text)")) : qs("(none)");
        };
        EXPECT_EQ(text("attrgk"), QString::number(c.trigger.Kind));
        EXPECT_EQ(text("sttrgi"), QString::number(c.trigger.IdleMinutes));
        EXPECT_EQ(text("attrgl"), c.trigger.Latest ? qs("1") : qs("0"));
        // Where the date is past, both records store "1" in the date and exact-time switches and
        // the year 2000, although each record was given weekday and minutes-after modes.
        EXPECT_EQ(text("atdusd"), c.pastDate ? qs("1") : qs("0"));
        EXPECT_EQ(text("stdusd"), c.pastDate ? qs("1") : qs("0"));
        EXPECT_EQ(text("sttexa"), c.pastDate ? qs("1") : qs("0"));
        if (c.pastDate) {
            EXPECT_EQ(text("atddyr"), qs("2000"));
            EXPECT_EQ(text("stddyr"), qs("2000"));
        }
        const StoredSettings loaded = loadSettings(caseReg, clock);
        EXPECT_EQ(loaded.TerminationSettings.Trigger.Kind, c.trigger.Kind);
        EXPECT_EQ(loaded.TerminationSettings.Trigger.Programs, c.trigger.Programs);
        EXPECT_EQ(loaded.StartupTerminationSettings.Trigger.IdleMinutes, c.trigger.IdleMinutes);
        EXPECT_EQ(loaded.StartupTerminationSettings.Trigger.Latest, c.trigger.Latest);
        // What a version without triggers makes of the start-up record: nothing, where the date is past.
        StartupTerminationSettingsRecord earlier = loaded.StartupTerminationSettings;
        // With the trigger cleared, the start-up record alone must give no activation where the
        // stored date is past, and must give one otherwise.
        earlier.Trigger = {};
        EXPECT_EQ(startupActivation(earlier, clock.now()).has_value(), !c.pastDate);
    }
}

TEST_F(SettingsLoadTest, AnUnknownTriggerIsTheMoment)
{
    // Trigger kinds 7 and −1 are not known, so both records load kTriggerMoment.
    store.setValue(kSettingsPath, SettingsStore::textValue(qs("attrgk"), qs("7")));
    store.setValue(kSettingsPath, SettingsStore::textValue(qs("sttrgk"), qs("-1")));
    const StoredSettings loaded = load();
    EXPECT_EQ(loaded.TerminationSettings.Trigger.Kind, kTriggerMoment);
    EXPECT_EQ(loaded.StartupTerminationSettings.Trigger.Kind, kTriggerMoment);
}
