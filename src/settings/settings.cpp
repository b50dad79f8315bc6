/*
 * Maps the four settings records to and from the values of the settings store, with one table per
 * record. Each table entry names a stored value, its encoding, a default (a fixed text or a part
 * of the current date and time), a field reached through a member chain, and an optional load rule
 * and in-force test. loadSettings reads the user's store and the policy and machine layers once.
 * loadRecord then walks each table in order: it takes a value from the policy, else the user, else
 * the machine, else the default, decodes it and runs the entry's rule, so table order matters
 * wherever a rule corrects a field read earlier. Saving goes the other way, as
 * appendSettingChanges turns each entry not reserved to the policy into a set or a delete change.
 * The same tables also tell which values a policy fixes, which names the user's store may hold and
 * how each value is stored.
 */
#include "settings/settings.h"

#include "platform/clock.h"
#include "platform/password_hash.h"
#include "settings/dates.h"
#include "settings/registry.h"
#include "settings/scrambler.h"
#include "settings/settings_codec.h"
#include "settings/settings_table.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace haltbox {

namespace {

// How a stored text becomes a field and back.
enum class Encoding {
    OnIf1,         // switch: on only when the number of the text is 1
    OffIf0,        // switch: off only when the number of the text is 0
    Number,        // 16- or 32-bit number
    Text,          // as it stands
    TrimmedText,   // spaces trimmed on reading (the drive letters)
    FolderList,    // folders joined by kFolderSeparator; deleted when empty
    NameList,      // programs' names, joined as the folders are
    ScrambledText, // letter form of the scrambler; plain in memory
    PolicyHash     // a password's crypt(3) hash, read from the policy alone and never stored
};

// A default that depends on the moment at which its value is read.
enum class Moment { None, Day, Month, Year, Weekday, Hour, Minute, Second };

// Table entries give either a fixed text (u"1") or a Moment (M::Day) in the same slot; both
// non-explicit constructors let either convert implicitly, and a Moment default leaves text empty.
struct Default
{
    Default(const char16_t* fixed) : text(QString::fromUtf16(fixed)) {}
    Default(Moment m) : moment(m) {}

    QString text;
    Moment moment = Moment::None;

    // Gives the fixed text when no Moment is set, else that part of clock.now() written as a
    // number. The clock is read afresh on every call: at 14:05:09, Moment::Minute gives
    // writeNumber(5), and Moment::Weekday gives the weekdayNumber of today's date.
    QString at(const Clock& clock) const
    {
        if (moment == Moment::None)
            return text;
        const QDateTime now = clock.now();
        switch (moment) {
        case Moment::Day:
            return writeNumber(now.date().day());
        case Moment::Month:
            return writeNumber(now.date().month());
        case Moment::Year:
            return writeNumber(now.date().year());
        case Moment::Weekday:
            return writeNumber(weekdayNumber(now.date()));
        case Moment::Hour:
            return writeNumber(now.time().hour());
        case Moment::Minute:
            return writeNumber(now.time().minute());
        case Moment::Second:
            return writeNumber(now.time().second());
        case Moment::None:
            break;
        }
        // Reached only through a Moment value outside the enum; for a Moment default the text is
        // empty.
        return text;
    }
};

// A field of record R reached through a chain of members (record.Eject.Enabled).
template <typename R, typename T> struct FieldRef
{
    // Plain function pointers, filled from captureless lambdas, so an Entry stays an aggregate
    // that a static table can brace-initialise. ref serves decoding; cref serves encoding and the
    // in-force and whole-number checks.
    T& (*ref)(R&);
    const T& (*cref)(const R&);
};

// Builds the FieldRef with a left fold of .* over the member chain. For example, field<R,
// &R::Eject, &EjectRecord::Enabled>() reaches (r.*&R::Eject).*&EjectRecord::Enabled, that is
// r.Eject.Enabled, with T = bool. T must be one of AnyField's five types, or the table entry does
// not compile.
template <typename R, auto... Members> auto field()
{
    using T = std::remove_cvref_t<decltype((std::declval<R&>().*....*Members))>;
    return FieldRef<R, T>{[](R& r) -> T& { return (r.*....*Members); },
                          [](const R& r) -> const T& { return (r.*....*Members); }};
}

// The field types a table may name; std::visit over it picks the decode and encode overload for
// bool, 16- and 32-bit numbers, text and text list.
template <typename R>
using AnyField = std::variant<FieldRef<R, bool>, FieldRef<R, std::int16_t>, FieldRef<R, std::int32_t>,
                              FieldRef<R, QString>, FieldRef<R, QStringList>>;

// A load rule, run right after its value has been read into the record, with the text as stored.
template <typename R> using Rule = void (*)(R&, const QString& stored);

// Whether a value is in force in a record; a value that is not is deleted when the record is stored,
// so that the next load gives it its default.
template <typename R> using InForce = bool (*)(const R&);

template <typename R> struct Entry
{
    // Matched against stored names case-folded when read; it views a literal kept by the static
    // table.
    QStringView name;
    SettingsGroup group; // what the value belongs to, as a settings page shows it
    Encoding encoding;
    // Decoded when the value is absent from every layer, and read as the fallback when a stored
    // text cannot be read.
    Default byDefault;
    AnyField<R> field;
    // Runs on every load, also when nothing was found and the default text was decoded.
    Rule<R> rule = nullptr;
    InForce<R> inForce = nullptr; // nothing: always in force
    bool policyOnly = false;      // read from the policy alone, never stored in the user's store
};

// An action after which the session goes on is stored beside the type code kTypeSessionKeeping
// (read before it); a code that names no such action is none, and leaves the type as stored.
template <typename R> void sessionKeepingRule(R& r, const QString&)
{
    // Runs when the action value is read, after the type value, since the type entry comes first
    // in both tables; setting Type here overrides the stored type. With the action entry above the
    // type entry, the stored type would overwrite this.
    if (findSessionKeepingAction(r.TerminationType.Action) == nullptr)
        r.TerminationType.Action = 0;
    else
        r.TerminationType.Type = kTypeSessionKeeping;
}

template <typename R> void inhibitMinutesRule(R& r, const QString&)
{
    // A negative stored count, say -5, becomes 0; holdsWholeNumber then compares 0 with the text's
    // -5 and reports the value as not whole.
    r.TerminationType.InhibitMinutes = std::max<std::int16_t>(r.TerminationType.InhibitMinutes, 0);
}

// The date values and the weekday values are in force by the date switch; the time of day and the
// minutes after start-up by the exact-time switch.
template <typename R> bool dateInForce(const R& r)
{
    // Used only when a record is stored: loading reads the date values and the weekday values
    // alike, whatever the switch says.
    return r.UseDate;
}

template <typename R> bool weekdayInForce(const R& r)
{
    return !r.UseDate;
}

// Weekday repetition is stored while it names a day; at start-up only with an exact time of day.
template <typename R> bool repeatInForce(const R& r)
{
    // if constexpr picks the branch at compile time, so the ExactTime test is instantiated only
    // for the start-up record.
    if constexpr (std::is_same_v<R, StartupTerminationSettingsRecord>)
        return r.ExactTime && r.RepeatDays != 0;
    else
        return r.RepeatDays != 0;
}

// The start-up record's time-of-day values are stored only in exact-time mode, and MinutesAfter
// only outside it.
bool exactTimeInForce(const StartupTerminationSettingsRecord& r)
{
    return r.ExactTime;
}

bool timeAfterInForce(const StartupTerminationSettingsRecord& r)
{
    return !r.ExactTime;
}

// The load rules shared by both termination records: a switch that its text makes meaningless is
// turned off as the text is read.
template <typename R> void ejectRule(R& r, const QString& stored)
{
    // Tests the text as stored, or the default text when none was found, not the trimmed field. It
    // runs after the group's switch entry, so it overrides a switch read as on.
    if (stored.isEmpty())
        r.Eject.Enabled = false;
}

// As ejectRule: an absent or empty folder list turns off the folder switch that was read just
// before.
template <typename R> void foldersRule(R& r, const QString& stored)
{
    if (stored.isEmpty())
        r.Folders.Enabled = false;
}

template <typename R> void nameRule(R& r, const QString& stored)
{
    if (stored.isEmpty())
        r.Name.Enabled = false;
}

// Unlike the rules above, tests the decoded field, so a letter form that unscrambleText rejects
// also turns protection off. The question, answer and password entries each run it, so protection
// survives loading only when all three are non-empty, unless the policy hash entry that follows
// turns it back on.
template <typename R, QString PasswordProtectRecord::*Secret> void secretRule(R& r, const QString&)
{
    if ((r.PasswordProtect.*Secret).isEmpty())
        r.PasswordProtect.Enabled = false;
}

// A policy's password hash takes the place of any other password, and no reminder goes with it. A
// policy that names a hash the system cannot check protects nothing: deactivation is then not allowed.
template <typename R> void passwordHashRule(R& r, const QString& stored)
{
    // Empty when no policy names a hash: the entry is policy-only with an empty default, so no
    // other layer reaches it.
    if (stored.isEmpty())
        return;
    // The hash entry follows the password, question and answer entries, so clearing them here
    // overrides what was read. It also follows the deactivation switch, which is why Deactivation
    // = false below holds.
    PasswordProtectRecord& protect = r.PasswordProtect;
    protect.Password.clear();
    protect.Question.clear();
    protect.Answer.clear();
    // When isPasswordHash accepts the text, protection is on even though the three texts are now
    // empty.
    if (isPasswordHash(stored)) {
        protect.Enabled = true;
        return;
    }
    protect.PasswordHash.clear();
    protect.Enabled = false;
    r.Deactivation = false;
}

template <typename R> void customMessageRule(R& r, const QString& stored)
{
    // An absent or empty message turns the custom switch off and leaves the message field empty.
    if (stored.isEmpty()) {
        r.WarningMessage.Custom = false;
        r.WarningMessage.Message.clear();
    }
}

// A trigger this version does not know is none: the record's moment stands.
template <typename R> void triggerKindRule(R& r, const QString&)
{
    // Any kind below kTriggerMoment or above kTriggerIdle is replaced. holdsWholeNumber compares
    // the text with the field after this rule, so such a kind is also reported as not whole.
    if (r.Trigger.Kind < kTriggerMoment || r.Trigger.Kind > kTriggerIdle)
        r.Trigger.Kind = kTriggerMoment;
}

// What a trigger's record stores beside it for the earlier versions, which know no trigger: with no
// latest moment, a date long past, so that they activate nothing rather than act at a moment nobody
// chose.
constexpr std::int16_t kPastYear = 2000;

// Works on a copy, so the caller's record keeps its trigger settings and only the stored form
// changes. With UseDate forced on, dateInForce makes changeOf write this date and delete the
// weekday values.
TerminationSettingsRecord storedForEarlierVersions(TerminationSettingsRecord r)
{
    if (r.Trigger.Kind != kTriggerMoment && !r.Trigger.Latest) {
        r.UseDate = true;
        r.Day = 1;
        r.Month = 1;
        r.Year = kPastYear;
    }
    return r;
}

// Also forces ExactTime, so the time-of-day values are written and MinutesAfter is deleted, giving
// a full moment in the past.
StartupTerminationSettingsRecord storedForEarlierVersions(StartupTerminationSettingsRecord r)
{
    if (r.Trigger.Kind != kTriggerMoment && !r.Trigger.Latest) {
        r.UseDate = true;
        r.ExactTime = true;
        r.Day = 1;
        r.Month = 1;
        r.Year = kPastYear;
    }
    return r;
}

// The entry order is the order of reading and of the changes, and each rule relies on the entries
// of its group read before it. Date defaults take today's parts, while the time of day defaults to
// 23:59:59.
const std::vector<Entry<TerminationSettingsRecord>>& terminationTable()
{
    using R = TerminationSettingsRecord;
    using E = Encoding;
    using G = SettingsGroup;
    using M = Moment;
    using PP = PasswordProtectRecord;
    using WM = WarningMessageRecord;
    // Function-local static: built once on the first call and returned by reference after that.
    static const std::vector<Entry<R>> table = {
        {u"actdwn", G::Countdown, E::OffIf0, u"1", field<R, &R::Countdown>()},
        {u"adcten", G::DoubleClickTermination, E::OnIf1, u"0", field<R, &R::DoubleClickTermination>()},
        {u"adeaca", G::Deactivation, E::OffIf0, u"1", field<R, &R::Deactivation>()},
        {u"aejcte", G::Eject, E::OnIf1, u"0", field<R, &R::Eject, &EjectRecord::Enabled>()},
        {u"aejctd", G::Eject, E::TrimmedText, u"", field<R, &R::Eject, &EjectRecord::Drives>(),
         &ejectRule<R>},
        {u"afolde", G::Folders, E::OnIf1, u"0", field<R, &R::Folders, &FoldersRecord::Enabled>()},
        {u"afoldl", G::Folders, E::FolderList, u"", field<R, &R::Folders, &FoldersRecord::List>(),
         &foldersRule<R>},
        {u"anamee", G::Name, E::OnIf1, u"0", field<R, &R::Name, &NameRecord::Enabled>()},
        {u"anamen", G::Name, E::Text, u"", field<R, &R::Name, &NameRecord::Text>(), &nameRule<R>},
        {u"approe", G::PasswordProtect, E::OnIf1, u"0", field<R, &R::PasswordProtect, &PP::Enabled>()},
        {u"approm", G::PasswordProtect, E::OffIf0, u"1", field<R, &R::PasswordProtect, &PP::Mask>()},
        {u"approq", G::PasswordProtect, E::ScrambledText, u"", field<R, &R::PasswordProtect, &PP::Question>(),
         &secretRule<R, &PP::Question>},
        {u"approa", G::PasswordProtect, E::ScrambledText, u"", field<R, &R::PasswordProtect, &PP::Answer>(),
         &secretRule<R, &PP::Answer>},
        {u"approp", G::PasswordProtect, E::ScrambledText, u"", field<R, &R::PasswordProtect, &PP::Password>(),
         &secretRule<R, &PP::Password>},
        {u"approh", G::PasswordProtect, E::PolicyHash, u"",
         field<R, &R::PasswordProtect, &PP::PasswordHash>(), &passwordHashRule<R>, nullptr, true},
        {u"atdusd", G::Date, E::OnIf1, u"1", field<R, &R::UseDate>()},
        {u"atddda", G::Date, E::Number, M::Day, field<R, &R::Day>(), nullptr, &dateInForce<R>},
        {u"atddmo", G::Date, E::Number, M::Month, field<R, &R::Month>(), nullptr, &dateInForce<R>},
        {u"atddyr", G::Date, E::Number, M::Year, field<R, &R::Year>(), nullptr, &dateInForce<R>},
        {u"atdwkd", G::Date, E::Number, M::Weekday, field<R, &R::Weekday>(), nullptr, &weekdayInForce<R>},
        {u"atdwda", G::Date, E::Number, M::Day, field<R, &R::WeekdayDay>(), nullptr, &weekdayInForce<R>},
        {u"atdwmo", G::Date, E::Number, M::Month, field<R, &R::WeekdayMonth>(), nullptr, &weekdayInForce<R>},
        {u"atdwyr", G::Date, E::Number, M::Year, field<R, &R::WeekdayYear>(), nullptr, &weekdayInForce<R>},
        {u"atthou", G::Time, E::Number, u"23", field<R, &R::Hour>()},
        {u"attmin", G::Time, E::Number, u"59", field<R, &R::Minute>()},
        {u"attsec", G::Time, E::Number, u"59", field<R, &R::Second>()},
        {u"atdrep", G::Date, E::Number, u"0", field<R, &R::RepeatDays>(), nullptr, &repeatInForce<R>},
        {u"attypf", G::TerminationType, E::OnIf1, u"0",
         field<R, &R::TerminationType, &TerminationTypeRecord::Force>()},
        {u"attype", G::TerminationType, E::Number, u"0",
         field<R, &R::TerminationType, &TerminationTypeRecord::Type>()},
        {u"atactn", G::TerminationType, E::Number, u"0",
         field<R, &R::TerminationType, &TerminationTypeRecord::Action>(), &sessionKeepingRule<R>},
        {u"atinhm", G::TerminationType, E::Number, u"0",
         field<R, &R::TerminationType, &TerminationTypeRecord::InhibitMinutes>(), &inhibitMinutesRule<R>},
        {u"awmsen", G::WarningMessage, E::OffIf0, u"1", field<R, &R::WarningMessage, &WM::Enabled>()},
        {u"awmsmi", G::WarningMessage, E::Number, u"5", field<R, &R::WarningMessage, &WM::Minutes>()},
        {u"awmscu", G::WarningMessage, E::OnIf1, u"0", field<R, &R::WarningMessage, &WM::Custom>()},
        {u"awmscm", G::WarningMessage, E::Text, u"", field<R, &R::WarningMessage, &WM::Message>(),
         &customMessageRule<R>},
        {u"awmsst", G::WarningMessage, E::Text, u"", field<R, &R::WarningMessage, &WM::Stages>()},
        {u"asnzen", G::WarningMessage, E::OnIf1, u"0", field<R, &R::Snooze, &SnoozeRecord::Enabled>()},
        {u"asnzmi", G::WarningMessage, E::Number, u"10", field<R, &R::Snooze, &SnoozeRecord::Minutes>()},
        {u"asnzcn", G::WarningMessage, E::Number, u"3", field<R, &R::Snooze, &SnoozeRecord::Count>()},
        {u"attrgk", G::Trigger, E::Number, u"0", field<R, &R::Trigger, &TriggerRecord::Kind>(),
         &triggerKindRule<R>},
        {u"attrgp", G::Trigger, E::NameList, u"", field<R, &R::Trigger, &TriggerRecord::Programs>()},
        {u"attrgi", G::Trigger, E::Number, u"60", field<R, &R::Trigger, &TriggerRecord::IdleMinutes>()},
        {u"attrgl", G::Trigger, E::OnIf1, u"0", field<R, &R::Trigger, &TriggerRecord::Latest>()},
    };
    return table;
}

const std::vector<Entry<StartupOptionsRecord>>& startupOptionsTable()
{
    using R = StartupOptionsRecord;
    using E = Encoding;
    using G = SettingsGroup;
    // Plain switches with no rule and no in-force test, so each is written on every save.
    static const std::vector<Entry<R>> table = {
        {u"sustart", G::StartupOptions, E::OnIf1, u"0", field<R, &R::StartWithWindows>()},
        {u"suinter", G::StartupOptions, E::OffIf0, u"1", field<R, &R::StartInterface>()},
        {u"susuact", G::StartupOptions, E::OnIf1, u"0", field<R, &R::ActivateAtStartup>()},
        {u"sulogd", G::History, E::OffIf0, u"1", field<R, &R::LogEvents>()},
    };
    return table;
}

// Same layout as the termination table. The exact-time switch chooses between a time of day, which
// defaults to the current time, and minutes after start-up. The late-start and backstop minutes
// are policy-only: they are read from the policy alone and never written to the user's store.
const std::vector<Entry<StartupTerminationSettingsRecord>>& startupTerminationTable()
{
    using R = StartupTerminationSettingsRecord;
    using E = Encoding;
    using G = SettingsGroup;
    using M = Moment;
    using PP = PasswordProtectRecord;
    using WM = WarningMessageRecord;
    static const std::vector<Entry<R>> table = {
        {u"sctdwn", G::Countdown, E::OffIf0, u"1", field<R, &R::Countdown>()},
        {u"sdeaca", G::Deactivation, E::OffIf0, u"1", field<R, &R::Deactivation>()},
        {u"sejcte", G::Eject, E::OnIf1, u"0", field<R, &R::Eject, &EjectRecord::Enabled>()},
        {u"sejctd", G::Eject, E::TrimmedText, u"", field<R, &R::Eject, &EjectRecord::Drives>(),
         &ejectRule<R>},
        {u"sfolde", G::Folders, E::OnIf1, u"0", field<R, &R::Folders, &FoldersRecord::Enabled>()},
        {u"sfoldl", G::Folders, E::FolderList, u"", field<R, &R::Folders, &FoldersRecord::List>(),
         &foldersRule<R>},
        {u"snamee", G::Name, E::OnIf1, u"0", field<R, &R::Name, &NameRecord::Enabled>()},
        {u"snamen", G::Name, E::Text, u"", field<R, &R::Name, &NameRecord::Text>(), &nameRule<R>},
        {u"spproe", G::PasswordProtect, E::OnIf1, u"0", field<R, &R::PasswordProtect, &PP::Enabled>()},
        {u"spprom", G::PasswordProtect, E::OffIf0, u"1", field<R, &R::PasswordProtect, &PP::Mask>()},
        {u"spproq", G::PasswordProtect, E::ScrambledText, u"", field<R, &R::PasswordProtect, &PP::Question>(),
         &secretRule<R, &PP::Question>},
        {u"spproa", G::PasswordProtect, E::ScrambledText, u"", field<R, &R::PasswordProtect, &PP::Answer>(),
         &secretRule<R, &PP::Answer>},
        {u"spprop", G::PasswordProtect, E::ScrambledText, u"", field<R, &R::PasswordProtect, &PP::Password>(),
         &secretRule<R, &PP::Password>},
        {u"spproh", G::PasswordProtect, E::PolicyHash, u"",
         field<R, &R::PasswordProtect, &PP::PasswordHash>(), &passwordHashRule<R>, nullptr, true},
        {u"stdusd", G::Date, E::OnIf1, u"1", field<R, &R::UseDate>()},
        {u"stddmo", G::Date, E::Number, M::Month, field<R, &R::Month>(), nullptr, &dateInForce<R>},
        {u"stddda", G::Date, E::Number, M::Day, field<R, &R::Day>(), nullptr, &dateInForce<R>},
        {u"stddyr", G::Date, E::Number, M::Year, field<R, &R::Year>(), nullptr, &dateInForce<R>},
        {u"stdwkd", G::Date, E::Number, u"0", field<R, &R::Weekday>(), nullptr, &weekdayInForce<R>},
        {u"stdrep", G::Date, E::Number, u"0", field<R, &R::RepeatDays>(), nullptr, &repeatInForce<R>},
        {u"sttexa", G::Time, E::OnIf1, u"1", field<R, &R::ExactTime>()},
        {u"sttaft", G::Time, E::Number, u"60", field<R, &R::MinutesAfter>(), nullptr, &timeAfterInForce},
        {u"stthou", G::Time, E::Number, M::Hour, field<R, &R::Hour>(), nullptr, &exactTimeInForce},
        {u"sttmin", G::Time, E::Number, M::Minute, field<R, &R::Minute>(), nullptr, &exactTimeInForce},
        {u"sttsec", G::Time, E::Number, M::Second, field<R, &R::Second>(), nullptr, &exactTimeInForce},
        {u"stlatm", G::LateStart, E::Number, u"0", field<R, &R::LateStartMinutes>(), nullptr, nullptr, true},
        {u"stbckm", G::Backstop, E::Number, u"0", field<R, &R::BackstopMinutes>(), nullptr, nullptr, true},
        {u"sttypf", G::TerminationType, E::OnIf1, u"0",
         field<R, &R::TerminationType, &TerminationTypeRecord::Force>()},
        {u"sttype", G::TerminationType, E::Number, u"0",
         field<R, &R::TerminationType, &TerminationTypeRecord::Type>()},
        {u"stactn", G::TerminationType, E::Number, u"0",
         field<R, &R::TerminationType, &TerminationTypeRecord::Action>(), &sessionKeepingRule<R>},
        {u"stinhm", G::TerminationType, E::Number, u"0",
         field<R, &R::TerminationType, &TerminationTypeRecord::InhibitMinutes>(), &inhibitMinutesRule<R>},
        {u"swmsen", G::WarningMessage, E::OffIf0, u"1", field<R, &R::WarningMessage, &WM::Enabled>()},
        {u"swmsmi", G::WarningMessage, E::Number, u"5", field<R, &R::WarningMessage, &WM::Minutes>()},
        {u"swmscu", G::WarningMessage, E::OnIf1, u"0", field<R, &R::WarningMessage, &WM::Custom>()},
        {u"swmscm", G::WarningMessage, E::Text, u"", field<R, &R::WarningMessage, &WM::Message>(),
         &customMessageRule<R>},
        {u"swmsst", G::WarningMessage, E::Text, u"", field<R, &R::WarningMessage, &WM::Stages>()},
        {u"ssnzen", G::WarningMessage, E::OnIf1, u"0", field<R, &R::Snooze, &SnoozeRecord::Enabled>()},
        {u"ssnzmi", G::WarningMessage, E::Number, u"10", field<R, &R::Snooze, &SnoozeRecord::Minutes>()},
        {u"ssnzcn", G::WarningMessage, E::Number, u"3", field<R, &R::Snooze, &SnoozeRecord::Count>()},
        {u"sttrgk", G::Trigger, E::Number, u"0", field<R, &R::Trigger, &TriggerRecord::Kind>(),
         &triggerKindRule<R>},
        {u"sttrgp", G::Trigger, E::NameList, u"", field<R, &R::Trigger, &TriggerRecord::Programs>()},
        {u"sttrgi", G::Trigger, E::Number, u"60", field<R, &R::Trigger, &TriggerRecord::IdleMinutes>()},
        {u"sttrgl", G::Trigger, E::OnIf1, u"0", field<R, &R::Trigger, &TriggerRecord::Latest>()},
    };
    return table;
}

const std::vector<Entry<ConfirmOptionsRecord>>& confirmOptionsTable()
{
    using R = ConfirmOptionsRecord;
    using E = Encoding;
    using G = SettingsGroup;
    // Each confirmation is on unless its stored number is 0; none has a rule or an in-force test.
    static const std::vector<Entry<R>> table = {
        {u"conASC", G::Confirmations, E::OffIf0, u"1", field<R, &R::AdvancedSettingsChanges>()},
        {u"conATSC", G::Confirmations, E::OffIf0, u"1", field<R, &R::SettingsChanges>()},
        {u"conATA", G::Confirmations, E::OffIf0, u"1", field<R, &R::Activation>()},
        {u"conHN", G::Confirmations, E::OffIf0, u"1", field<R, &R::HaltBoxNow>()},
        {u"conFHN", G::Confirmations, E::OffIf0, u"1", field<R, &R::ForceHaltBoxNow>()},
        {u"conQ", G::Confirmations, E::OffIf0, u"1", field<R, &R::Quitting>()},
        {u"conDCT", G::Confirmations, E::OffIf0, u"1", field<R, &R::DoubleClickTermination>()},
    };
    return table;
}

// Stored text -> field. A number outside its field's width and a switch text that holds no number
// both take the value that the default text gives; a number field whose text holds no number is 0.
void decode(bool& out, Encoding enc, const QString& stored, const QString& byDefault)
{
    // Q_ASSERT checks only in debug builds; in a release build any encoding but OnIf1 is read as
    // OffIf0.
    Q_ASSERT(enc == Encoding::OnIf1 || enc == Encoding::OffIf0);
    // The default text is read first with a fixed fallback, and that result becomes the fallback
    // for the stored text: for an OnIf1 entry with default "0", an unreadable stored text gives
    // off.
    if (enc == Encoding::OnIf1)
        out = readOnIf1(stored, readOnIf1(byDefault, false));
    else
        out = readOffIf0(stored, readOffIf0(byDefault, true));
}

void decode(std::int16_t& out, Encoding enc, const QString& stored, const QString& byDefault)
{
    Q_ASSERT(enc == Encoding::Number);
    Q_UNUSED(enc);
    // For a value with default "5", a stored text beyond the 16-bit range gives 5, as the default
    // text does.
    out = readInt16(stored, readInt16(byDefault, 0));
}

void decode(std::int32_t& out, Encoding enc, const QString& stored, const QString& byDefault)
{
    Q_ASSERT(enc == Encoding::Number);
    Q_UNUSED(enc);
    out = readInt32(stored, readInt32(byDefault, 0));
}

void decode(QString& out, Encoding enc, const QString& stored, const QString&)
{
    Q_ASSERT(enc == Encoding::Text || enc == Encoding::TrimmedText || enc == Encoding::ScrambledText ||
             enc == Encoding::PolicyHash);
    // Text and PolicyHash fall to the default branch and are kept as stored. A scrambled text that
    // unscrambleText rejects becomes empty, which secretRule then sees.
    switch (enc) {
    case Encoding::TrimmedText:
        out = trimBlanks(stored);
        break;
    case Encoding::ScrambledText:
        out = unscrambleText(stored);
        break;
    default:
        out = stored;
        break;
    }
}

void decode(QStringList& out, Encoding enc, const QString& stored, const QString&)
{
    Q_ASSERT(enc == Encoding::FolderList || enc == Encoding::NameList);
    Q_UNUSED(enc);
    // Both list encodings share readFolderList, so program names are split exactly as folders are.
    out = readFolderList(stored);
}

// Field -> stored text; nothing when the value is to be deleted instead (an empty folder list).
std::optional<QString> encode(bool value, Encoding)
{
    return writeSwitch(value);
}

std::optional<QString> encode(std::int16_t value, Encoding)
{
    return writeNumber(value);
}

std::optional<QString> encode(std::int32_t value, Encoding)
{
    return writeNumber(value);
}

std::optional<QString> encode(const QString& value, Encoding enc)
{
    // scrambleText gives an empty text for an empty value or one with an unpaired surrogate. That
    // empty text is still set rather than deleted, and on the next load secretRule turns
    // protection off for it.
    if (enc == Encoding::ScrambledText)
        return scrambleText(value);
    return value;
}

std::optional<QString> encode(const QStringList& value, Encoding)
{
    // An empty list deletes its value, so the next load finds nothing and decodes the empty
    // default.
    if (value.isEmpty())
        return std::nullopt;
    return writeFolderList(value);
}

// The text of a value of the snapshot, by SettingsStore::textOf; nothing when the value is
// absent or not a text.
std::optional<QString> storedText(const std::vector<RegValue>& values, const QString& name)
{
    // The first value whose name matches wins. If that value is not a text, the search stops with
    // nothing, and loadRecord goes on to the next layer.
    const QString folded = name.toCaseFolded();
    for (const RegValue& v : values) {
        if (v.name.toCaseFolded() == folded)
            return SettingsStore::textOf(v);
    }
    return std::nullopt;
}

// Whether a number field holds exactly the whole number that its stored text spells.
template <typename R> bool holdsWholeNumber(const QString& text, const R& record, const AnyField<R>& field)
{
    // Compares after decode and the entry's rule have run. Stored "-5" for inhibit minutes reads
    // as -5 while the rule left 0, so it is not whole. 70000 in a 16-bit field, replaced by the
    // default, fails as well, as does any text isPlainWholeNumber rejects.
    if (!isPlainWholeNumber(text))
        return false;
    const NumberReading reading = readNumber(text);
    return std::visit(
        [&](const auto& f) {
            using T = std::remove_cvref_t<decltype(f.cref(record))>;
            // Widening the field to 64 bits lets one comparison serve both widths; only Number
            // entries are checked, so the false branch is never asked.
            if constexpr (std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t>)
                return !reading.overflow && reading.value == static_cast<std::int64_t>(f.cref(record));
            else
                return false;
        },
        field);
}

// The layers of the values, in the order in which they count.
struct Layers
{
    // References: a Layers must not outlive the three value vectors it was built from.
    const std::vector<RegValue>& policy;
    const std::vector<RegValue>& user;
    const std::vector<RegValue>& machine;
};

// Fills every field of record in table order and adds to found. fixed gets the names the policy
// gave; stored gets every name found in any layer; notWhole gets Number values whose text is not
// exactly the field's number. A policy name counts in both fixed and stored.
template <typename R>
void loadRecord(const Layers& layers, const Clock& clock, const std::vector<Entry<R>>& table, R& record,
                SettingsLoadReport& found)
{
    for (const Entry<R>& e : table) {
        const QString name = e.name.toString();
        // Computed for every entry, found or not, since decode uses it as the fallback for an
        // unreadable text.
        const QString byDefault = e.byDefault.at(clock);
        std::optional<QString> text = storedText(layers.policy, name);
        // Policy first, then the user's store, then the machine layer: the first layer with a text
        // value of the name wins, and policy-only entries look at the policy alone.
        if (text)
            found.fixed.append(name);
        else if (!e.policyOnly)
            text = storedText(layers.user, name);
        if (!text && !e.policyOnly)
            text = storedText(layers.machine, name);
        if (text)
            found.stored.append(name);
        // With nothing found, the default text is decoded and handed to the rule as if stored, so
        // ejectRule and its like see the empty default.
        const QString stored = text.value_or(byDefault);
        std::visit([&](const auto& f) { decode(f.ref(record), e.encoding, stored, byDefault); }, e.field);
        if (e.rule)
            e.rule(record, stored);
        // Checked after the rule, so a value the rule corrected is reported; a value absent from
        // every layer is never reported.
        if (text && e.encoding == Encoding::Number && !holdsWholeNumber(*text, record, e.field))
            found.notWhole.append(name);
    }
}

// The change that stores one value of a record: its text, or its deletion when the value is not in
// force or has no stored form (an empty folder list).
template <typename R> RegChange changeOf(const Entry<R>& e, const R& record)
{
    // Every change targets kSettingsPath; callers pass the record in the form to be stored.
    RegChange change;
    change.keyPath = kSettingsPath;
    // A value out of force is deleted without being encoded; an entry with no in-force test is
    // always encoded, and only an empty list encodes to nothing.
    const std::optional<QString> text =
        e.inForce != nullptr && !e.inForce(record)
            ? std::nullopt
            : std::visit([&](const auto& f) { return encode(f.cref(record), e.encoding); }, e.field);
    if (text) {
        change.kind = RegChange::Kind::SetValue;
        change.value = SettingsStore::textValue(e.name.toString(), *text);
    } else {
        // A deletion needs only the name; the next load then falls through the other layers to the
        // default.
        change.kind = RegChange::Kind::DeleteValue;
        change.value.name = e.name.toString();
    }
    return change;
}

template <typename R>
void appendChanges(std::vector<RegChange>& changes, const std::vector<Entry<R>>& table, const R& record)
{
    // One change per entry, in table order. Policy-only entries are skipped, so a policy hash and
    // the late-start and backstop minutes never land in the user's store.
    for (const Entry<R>& e : table) {
        if (!e.policyOnly) // the policy's alone
            changes.push_back(changeOf(e, record));
    }
}

// The names of the values that the user's store may hold (none that a policy alone gives).
template <typename R> QStringList namesOf(const std::vector<Entry<R>>& table)
{
    // Same filter as appendChanges, so the list matches the names a save writes or deletes.
    QStringList out;
    for (const Entry<R>& e : table) {
        if (!e.policyOnly)
            out.append(e.name.toString());
    }
    return out;
}

} // namespace

StoredSettings loadSettings(SettingsStore& reg, const Clock& clock, SettingsLoadReport* report,
                            std::chrono::milliseconds wait)
{
    // Only this read of the user's store waits, up to wait from now; the policy and machine reads
    // below get the current moment as their deadline.
    const RegSnapshot snapshot =
        reg.readValues(RegistryRoot::CurrentUser, kSettingsPath, std::chrono::steady_clock::now() + wait);
    SettingsLoadReport found;
    // The report carries only the user's store result, file, reason and keptAs; the policy and
    // machine results go unchecked, and their values are used as read.
    found.result = snapshot.result;
    found.file = snapshot.file;
    found.reason = snapshot.reason;
    found.keptAs = snapshot.keptAs;
    // A failed read holds no values: every value takes its default.
    const std::vector<RegValue> none;
    // values refers to snapshot.values or to none, both alive until the function returns, as
    // layers needs.
    const std::vector<RegValue>& values = snapshot.result == regerr::Success ? snapshot.values : none;
    const RegDeadline now = std::chrono::steady_clock::now();
    const RegSnapshot policy = reg.readValues(RegistryRoot::LocalMachine, kPolicySettingsPath, now);
    // The machine layer counts after the user's store, so its values serve only where the user's
    // store lacks a name.
    const RegSnapshot machine = reg.readValues(RegistryRoot::LocalMachine, kMachineSettingsPath, now);
    const Layers layers{policy.values, values, machine.values};

    StoredSettings s;
    // The records load in the same order storedValueInfos lists them, and found gathers names
    // across all four.
    loadRecord(layers, clock, terminationTable(), s.TerminationSettings, found);
    loadRecord(layers, clock, startupOptionsTable(), s.StartupOptions, found);
    loadRecord(layers, clock, startupTerminationTable(), s.StartupTerminationSettings, found);
    loadRecord(layers, clock, confirmOptionsTable(), s.ConfirmOptions, found);
    // A null report discards the findings.
    if (report)
        *report = std::move(found);
    return s;
}

StoredSettings loadSettings(SettingsStore& reg, const Clock& clock)
{
    // Forwards without a report, so the load findings are dropped.
    return loadSettings(reg, clock, nullptr);
}

bool fixedByPolicy(const SettingsStore& reg, QStringView name)
{
    // Looks at the policies of the store's system layer rather than a fresh read, with the same
    // case-folded match as loading; a policy value that is not a text does not count.
    return storedText(reg.systemLayer().policies, name.toString()).has_value();
}

namespace {

template <typename R>
bool anyFixed(const SettingsStore& reg, const std::vector<Entry<R>>& table, SettingsGroup group)
{
    // True when at least one entry of the group has a policy value; a group with no entries gives
    // false.
    return std::any_of(table.begin(), table.end(),
                       [&](const Entry<R>& e) { return e.group == group && fixedByPolicy(reg, e.name); });
}

} // namespace

// True when every in-force entry of the group was stored whole, as load.isStoredWhole judges;
// entries of other groups and values out of force pass. A group with no entries gives true.
bool startupGroupStored(const SettingsLoadReport& load, const StartupTerminationSettingsRecord& record,
                        SettingsGroup group)
{
    const auto& table = startupTerminationTable();
    return std::all_of(table.begin(), table.end(), [&](const Entry<StartupTerminationSettingsRecord>& e) {
        // In force is judged on the record given, so the answer follows its switches: with
        // ExactTime off, only MinutesAfter of the time group counts.
        const bool inForce = e.inForce == nullptr || e.inForce(record);
        return e.group != group || !inForce || load.isStoredWhole(e.name);
    });
}

bool fixedByPolicy(const SettingsStore& reg, SettingsRecordKind record, SettingsGroup group)
{
    switch (record) {
    case SettingsRecordKind::TerminationSettings:
        return anyFixed(reg, terminationTable(), group);
    case SettingsRecordKind::StartupTerminationSettings:
        return anyFixed(reg, startupTerminationTable(), group);
    case SettingsRecordKind::StartupOptions:
        return anyFixed(reg, startupOptionsTable(), group);
    case SettingsRecordKind::ConfirmOptions:
        return anyFixed(reg, confirmOptionsTable(), group);
    }
    // Reached only by a kind outside the four enum values.
    return false;
}

// Builds the message shown when the user's store could not be read: what failed and why, what was
// done instead, and what becomes of the damaged file.
QString storeUnreadableText(const SettingsLoadReport& report, bool activationAsked)
{
    // Three paragraphs, each one text in the user's language.
    const QString file = report.file.isEmpty()
                             ? QCoreApplication::translate("haltbox::SettingsLoad", "the settings store")
                             : report.file;
    // %1 is the file, or the generic store name when the report names none; %2 is the reason from
    // the read.
    QString text = QCoreApplication::translate("haltbox::SettingsLoad",
                                               "HaltBox could not read its settings from %1: %2.")
                       .arg(file, report.reason);
    text += QStringLiteral("\n\n");
    text += activationAsked
                ? QCoreApplication::translate("haltbox::SettingsLoad",
                                              "The default settings are shown, and Automatic "
                                              "Termination was not activated at start-up.")
                : QCoreApplication::translate("haltbox::SettingsLoad", "The default settings are shown.");
    text += QStringLiteral("\n\n");
    // An empty keptAs means nothing will be renamed, so the text says the file stays.
    if (!report.keptAs.isEmpty())
        text += QCoreApplication::translate("haltbox::SettingsLoad",
                                            "The damaged file is kept: the next time settings are saved it "
                                            "is renamed to %1 beside it, and a fresh store is started.")
                    .arg(report.keptAs);
    else
        text += QCoreApplication::translate("haltbox::SettingsLoad", "The file is left as it is.");
    return text;
}

void appendSettingChanges(std::vector<RegChange>& changes, const TerminationSettingsRecord& record)
{
    // Stored in the form earlier versions can act on: a trigger without a latest moment writes a
    // past date in place of the record's own.
    appendChanges(changes, terminationTable(), storedForEarlierVersions(record));
}

void appendSettingChanges(std::vector<RegChange>& changes, const StartupTerminationSettingsRecord& record)
{
    // As above, with the exact-time switch also forced for the start-up record.
    appendChanges(changes, startupTerminationTable(), storedForEarlierVersions(record));
}

void appendSettingChanges(std::vector<RegChange>& changes, const StartupOptionsRecord& record)
{
    // Options records have no other stored form and are written as they are.
    appendChanges(changes, startupOptionsTable(), record);
}

void appendSettingChanges(std::vector<RegChange>& changes, const ConfirmOptionsRecord& record)
{
    appendChanges(changes, confirmOptionsTable(), record);
}

QStringList terminationSettingsValueNames()
{
    // Only the names the user's store may hold, in table order; policy-only names are left out.
    return namesOf(terminationTable());
}

QStringList startupTerminationSettingsValueNames()
{
    return namesOf(startupTerminationTable());
}

QStringList startupOptionsValueNames()
{
    return namesOf(startupOptionsTable());
}

QStringList confirmOptionsValueNames()
{
    return namesOf(confirmOptionsTable());
}

namespace {

StoredValueForm formOf(Encoding encoding)
{
    // Maps each internal encoding to the public form of the same name; the final return is reached
    // only by a value outside the enum.
    switch (encoding) {
    case Encoding::OnIf1:
        return StoredValueForm::OnIf1;
    case Encoding::OffIf0:
        return StoredValueForm::OffIf0;
    case Encoding::Number:
        return StoredValueForm::Number;
    case Encoding::Text:
        return StoredValueForm::Text;
    case Encoding::TrimmedText:
        return StoredValueForm::TrimmedText;
    case Encoding::FolderList:
        return StoredValueForm::FolderList;
    case Encoding::NameList:
        return StoredValueForm::NameList;
    case Encoding::ScrambledText:
        return StoredValueForm::ScrambledText;
    case Encoding::PolicyHash:
        return StoredValueForm::PolicyHash;
    }
    return StoredValueForm::Text;
}

QString momentName(Moment moment)
{
    // Names a default's moment for storedValueInfos; None gives an empty text.
    switch (moment) {
    case Moment::None:
        return {};
    case Moment::Day:
        return QStringLiteral("day");
    case Moment::Month:
        return QStringLiteral("month");
    case Moment::Year:
        return QStringLiteral("year");
    case Moment::Weekday:
        return QStringLiteral("weekday");
    case Moment::Hour:
        return QStringLiteral("hour");
    case Moment::Minute:
        return QStringLiteral("minute");
    case Moment::Second:
        return QStringLiteral("second");
    }
    return {};
}

template <typename R> void appendInfos(std::vector<StoredValueInfo>& out, const std::vector<Entry<R>>& table)
{
    // Gives each entry's name, form, fixed default text and moment name. A moment default has an
    // empty text and a named moment; a fixed default has the reverse. Policy-only entries are
    // included.
    for (const Entry<R>& e : table)
        out.push_back(
            {e.name.toString(), formOf(e.encoding), e.byDefault.text, momentName(e.byDefault.moment)});
}

} // namespace

std::vector<StoredValueInfo> storedValueInfos()
{
    // Describes every value of the four tables, in the order loadSettings reads them.
    std::vector<StoredValueInfo> out;
    appendInfos(out, terminationTable());
    appendInfos(out, startupOptionsTable());
    appendInfos(out, startupTerminationTable());
    appendInfos(out, confirmOptionsTable());
    return out;
}

} // namespace haltbox

namespace haltbox {

// Reads a comma list of stage numbers, each strictly below minutes and below the one before. A
// blank text is valid and gives no stages; any bad part rejects the whole text. With minutes 10,
// "5, 2" gives {5, 2}, while "5,5", "12", "0", "5,,2" and "-3" all give nothing.
std::optional<std::vector<int>> parseWarningStages(const QString& text, int minutes)
{
    std::vector<int> stages;
    // trimmed() removes whitespace at both ends, so a text of spaces alone counts as blank.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return stages;
    const QStringList parts = trimmed.split(u',');
    // The limit counts parts, empty ones included, and is checked before any part is read.
    if (parts.size() > kMaxWarningStages)
        return std::nullopt;
    int above = minutes;
    for (const QString& part : parts) {
        const QString digits = part.trimmed();
        // Only ASCII digits pass, so signs, inner spaces and digits of other scripts fail before
        // toInt; toInt's ok then catches a number beyond int.
        bool ok = !digits.isEmpty() &&
                  std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int value = ok ? digits.toInt(&ok) : 0;
        // above starts at minutes and then takes each value read, keeping the list strictly
        // falling.
        if (!ok || value <= 0 || value >= above)
            return std::nullopt;
        stages.push_back(value);
        above = value;
    }
    return stages;
}

// The warning minutes: the main count first, then the stages. With Minutes 5 and Stages "3,1" this
// gives {5, 3, 1}. With Stages "7", which parseWarningStages rejects, it gives only {5}, and with
// the warning off it gives nothing.
std::vector<int> warningStageMinutes(const WarningMessageRecord& warning)
{
    if (!warning.Enabled)
        return {};
    std::vector<int> minutes{warning.Minutes};
    const std::optional<std::vector<int>> later = parseWarningStages(warning.Stages, warning.Minutes);
    // A stages text that does not parse is dropped silently, leaving only the main warning.
    if (later)
        minutes.insert(minutes.end(), later->begin(), later->end());
    return minutes;
}

} // namespace haltbox
