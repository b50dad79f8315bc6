/*
 * Defines the rules that values under the settings key must meet, and checks the values of the
 * machine and policy files against them. buildSchema lists every value name with its kind, range,
 * allowed places and description, sorted by name without regard to case. settingsSchema builds
 * that list once, and findValueRule looks names up in it. checkSystemValues sends each value
 * through valueProblem, which tests name, place, type and then content and returns the first
 * reason that applies; it keeps the values that pass, and from a policy file it also drops a
 * password switch that comes without its hash. settingsSchemaJson writes the same rules, with
 * defaults and the places each value may be stored, as an indented JSON document.
 */
#include "settings/settings_schema.h"

#include "platform/password_hash.h"
#include "settings/registry.h"
#include "settings/scrambler.h"
#include "settings/settings_codec.h"
#include "settings/settings_table.h"
#include "settings/system_layer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace haltbox {

namespace {

using K = ValueKind;
using P = ValuePlaces;

// Meanings of attype and sttype, carried only into the JSON's "meanings" object; the check itself
// uses the rule's min and max, not this list.
const std::vector<ValueMeaning> kTypeCodes = {{0, "log off"},
                                              {1, "shut down"},
                                              {2, "reboot"},
                                              {3, "the action of atactn/stactn, which keeps the session"}};
// Meanings of atactn and stactn, 0 to 5, as the rules' ranges allow.
const std::vector<ValueMeaning> kSessionKeepingCodes = {
    {0, "none: the type ends the session"}, {1, "suspend"},        {2, "hibernate"}, {3, "hybrid sleep"},
    {4, "suspend, then hibernate"},         {5, "lock the screen"}};
// Meanings of attrgk and sttrgk; each listed number lies inside the rule's range of 0 to 2, so the
// JSON describes only values the check accepts.
const std::vector<ValueMeaning> kTriggerCodes = {
    {0, "the moment"}, {1, "a program ends"}, {2, "the user is away"}};
// Weekdays numbered 1 to 7 from Sunday, the same numbering that the atdrep and stdrep bits follow
// (bit n-1 for weekday n).
const std::vector<ValueMeaning> kWeekdays = {{1, "Sunday"},   {2, "Monday"}, {3, "Tuesday"}, {4, "Wednesday"},
                                             {5, "Thursday"}, {6, "Friday"}, {7, "Saturday"}};
// The start-up weekday adds 8, which is why stdwkd's range is 1 to 8 while atdwkd's stops at 7.
const std::vector<ValueMeaning> kStartupWeekdays = {
    {1, "Sunday"},   {2, "Monday"}, {3, "Tuesday"},  {4, "Wednesday"},
    {5, "Thursday"}, {6, "Friday"}, {7, "Saturday"}, {8, "on the same day as the start"}};

// The first and last year a date may name: four digits, as the dialogs take them.
constexpr int kFirstYear = 2000;
// A year outside kFirstYear to kLastYear is refused by textProblem as out of range, e.g. "1999"
// for atddyr.
constexpr int kLastYear = 9999;
// Minutes: the warning before the moment, and the moment after start-up (three digits).
constexpr int kMostMinutes = 999;

// Refusal for approp and spprop found in policies.reg; QT_TRANSLATE_NOOP only marks the text, and
// schemaText translates it later under the same context string, so the two contexts must stay
// equal.
const char* const kPolicyPassword = QT_TRANSLATE_NOOP(
    "haltbox::SettingsSchema", "a policy does not take a password in this form: a password "
                               "set by policy is given as a crypt(3) hash, in approh or spproh");
// Refusal for the reminder question and answer (approq, approa, spproq, spproa) when they turn up
// in policies.reg.
const char* const kPolicyReminder = QT_TRANSLATE_NOOP(
    "haltbox::SettingsSchema", "a policy gives no password reminder, which shows the password "
                               "back: a password set by policy is given as a hash (approh, "
                               "spproh)");
// Refusal for stlatm and stbckm when they turn up anywhere but policies.reg.
const char* const kPolicyOnly =
    QT_TRANSLATE_NOOP("haltbox::SettingsSchema", "this value is given by a policy only, in policies.reg");
// Refusal for approh and spproh when they turn up anywhere but policies.reg.
const char* const kHashInPolicyOnly = QT_TRANSLATE_NOOP(
    "haltbox::SettingsSchema", "a password hash is given by a policy only, in policies.reg");

// Builds a 0/1 rule; every field not named in the designated initializer keeps ValueRule's member
// default, including places and refusal.
ValueRule switchRule(const char16_t* name, const char* description)
{
    return {.name = name, .kind = K::Switch, .description = description};
}

// Builds a number rule with an inclusive range; meanings are optional and only reach the JSON.
ValueRule numberRule(const char16_t* name, int min, int max, const char* description,
                     const std::vector<ValueMeaning>& meanings = {})
{
    return {.name = name,
            .kind = K::Number,
            .min = min,
            .max = max,
            .meanings = meanings,
            .description = description};
}

// Like numberRule, but accepted only in the policy file, with kPolicyOnly as the reason given
// elsewhere; it takes no meanings.
ValueRule policyNumberRule(const char16_t* name, int min, int max, const char* description)
{
    return {.name = name,
            .kind = K::Number,
            .min = min,
            .max = max,
            .places = P::PolicyOnly,
            .refusal = kPolicyOnly,
            .description = description};
}

// Builds a rule for a textual kind; the kind alone picks the check that textProblem runs.
ValueRule textRule(const char16_t* name, ValueKind kind, const char* description)
{
    return {.name = name, .kind = kind, .description = description};
}

// Scrambled text kept out of the policy file; refusal is the reason given when it appears there.
ValueRule passwordRule(const char16_t* name, const char* refusal, const char* description)
{
    return {.name = name,
            .kind = K::ScrambledText,
            .places = P::NotPolicy,
            .refusal = refusal,
            .description = description};
}

// A crypt(3) hash accepted only from the policy file, refused elsewhere with kHashInPolicyOnly.
ValueRule hashRule(const char16_t* name, const char* description)
{
    return {.name = name,
            .kind = K::CryptHash,
            .places = P::PolicyOnly,
            .refusal = kHashInPolicyOnly,
            .description = description};
}

// Lists every value name with its rule, grouped by dialog; the list is sorted afterwards, so the
// written order does not matter.
std::vector<ValueRule> buildSchema()
{
    // The termination and start-up activation groups mostly pair up by name (atthou and stthou);
    // the worked-out date atdwda, atdwmo and atdwyr exists only in the first, and sttexa, sttaft,
    // stlatm and stbckm only in the second.
    std::vector<ValueRule> rules = {
        // Automatic Termination Settings.
        switchRule(u"actdwn", "show the countdown while activated"),
        switchRule(u"adcten", "a double click on the tray icon terminates"),
        switchRule(u"adeaca", "users may deactivate Automatic Termination"),
        switchRule(u"aejcte", "eject disks when terminating"),
        textRule(u"aejctd", K::DriveLetters, "drives to eject"),
        switchRule(u"afolde", "empty folders when terminating"),
        textRule(u"afoldl", K::FolderList, "folders to empty"),
        switchRule(u"anamee", "show who activated"),
        textRule(u"anamen", K::Text, "the name shown"),
        switchRule(u"approe", "deactivation needs the password"),
        switchRule(u"approm", "show the password masked in the settings dialog"),
        passwordRule(u"approq", kPolicyReminder, "password reminder question"),
        passwordRule(u"approa", kPolicyReminder, "password reminder answer"),
        passwordRule(u"approp", kPolicyPassword, "the deactivation password"),
        hashRule(u"approh", "the deactivation password set by policy, as a crypt(3) hash"),
        switchRule(u"atdusd", "1: the date below; 0: the weekday below"),
        numberRule(u"atddda", 1, 31, "termination date, day of the month"),
        numberRule(u"atddmo", 1, 12, "termination date, month"),
        numberRule(u"atddyr", kFirstYear, kLastYear, "termination date, year"),
        numberRule(u"atdwkd", 1, 7, "termination weekday", kWeekdays),
        numberRule(u"atdwda", 1, 31, "day of the date worked out for the weekday"),
        numberRule(u"atdwmo", 1, 12, "month of the date worked out for the weekday"),
        numberRule(u"atdwyr", kFirstYear, kLastYear, "year of the date worked out for the weekday"),
        numberRule(u"atthou", 0, 23, "termination time, hour"),
        numberRule(u"attmin", 0, 59, "termination time, minute"),
        numberRule(u"attsec", 0, 59, "termination time, second"),
        numberRule(u"atdrep", 0, 127,
                   "weekdays on which the time of day repeats: bit n-1 for weekday n (1 Sunday ... 7 "
                   "Saturday); 0: no repetition"),
        switchRule(u"attypf", "force the termination"),
        numberRule(u"attype", 0, 3, "what the termination does", kTypeCodes),
        numberRule(u"atactn", 0, 5, "the action after which the session goes on (with type 3)",
                   kSessionKeepingCodes),
        numberRule(u"atinhm", 0, kMostMinutes,
                   "minutes to wait while another program blocks sleep, then ask again (0: no wait)"),
        switchRule(u"awmsen", "show the warning before terminating"),
        numberRule(u"awmsmi", 0, kMostMinutes, "minutes before the moment that the warning opens"),
        switchRule(u"awmscu", "show the custom message in the warning"),
        textRule(u"awmscm", K::Text, "the custom message"),
        textRule(u"awmsst", K::Text, "later warnings, minutes before the moment, descending (\"5,1\")"),
        switchRule(u"asnzen", "the warning may put the moment off (snooze)"),
        numberRule(u"asnzmi", kMinSnoozeMinutes, kMaxSnoozeMinutes, "minutes of one snooze"),
        numberRule(u"asnzcn", 1, kMaxSnoozeCount, "the most snoozes of one activation"),
        numberRule(u"attrgk", 0, 2, "what starts the termination", kTriggerCodes),
        textRule(u"attrgp", K::NameList, "the programs whose end is waited for"),
        numberRule(u"attrgi", kIdleMinutesMin, kIdleMinutesMax, "minutes the user is away"),
        switchRule(u"attrgl", "the date and time stand as the latest moment"),
        // Start-up options.
        switchRule(u"sustart", "start with the desktop session"),
        switchRule(u"suinter", "started with the session, show the main window (0: the tray icon only)"),
        switchRule(u"susuact", "started with the session, activate Automatic Termination"),
        switchRule(u"sulogd", "record what HaltBox does in the system log"),
        // The settings of the activation at start-up.
        switchRule(u"sctdwn", "show the countdown while activated"),
        switchRule(u"sdeaca", "users may deactivate Automatic Termination"),
        switchRule(u"sejcte", "eject disks when terminating"),
        textRule(u"sejctd", K::DriveLetters, "drives to eject"),
        switchRule(u"sfolde", "empty folders when terminating"),
        textRule(u"sfoldl", K::FolderList, "folders to empty"),
        switchRule(u"snamee", "show who activated"),
        textRule(u"snamen", K::Text, "the name shown"),
        switchRule(u"spproe", "deactivation needs the password"),
        switchRule(u"spprom", "show the password masked in the settings dialog"),
        passwordRule(u"spproq", kPolicyReminder, "password reminder question"),
        passwordRule(u"spproa", kPolicyReminder, "password reminder answer"),
        passwordRule(u"spprop", kPolicyPassword, "the deactivation password"),
        hashRule(u"spproh", "the deactivation password set by policy, as a crypt(3) hash"),
        switchRule(u"stdusd", "1: the date below; 0: the weekday below"),
        numberRule(u"stddmo", 1, 12, "termination date, month"),
        numberRule(u"stddda", 1, 31, "termination date, day of the month"),
        numberRule(u"stddyr", kFirstYear, kLastYear, "termination date, year"),
        numberRule(u"stdwkd", 1, 8, "termination weekday", kStartupWeekdays),
        numberRule(u"stdrep", 0, 127,
                   "weekdays on which the time of day repeats: bit n-1 for weekday n (1 Sunday ... 7 "
                   "Saturday); 0: no repetition"),
        switchRule(u"sttexa", "1: the time of day below; 0: some minutes after start-up (sttaft)"),
        numberRule(u"sttaft", 1, kMostMinutes, "minutes after start-up"),
        numberRule(u"stthou", 0, 23, "termination time, hour"),
        numberRule(u"sttmin", 0, 59, "termination time, minute"),
        numberRule(u"sttsec", 0, 59, "termination time, second"),
        policyNumberRule(
            u"stlatm", 0, kMostMinutes,
            "a start after today's time of day ends the session this many minutes later (0: never)"),
        policyNumberRule(u"stbckm", 1, kMostMinutes,
                         "the system's backstop ends a session still running this many minutes after the "
                         "moment and the warning's minutes"),
        switchRule(u"sttypf", "force the termination"),
        numberRule(u"sttype", 0, 3, "what the termination does", kTypeCodes),
        numberRule(u"stactn", 0, 5, "the action after which the session goes on (with type 3)",
                   kSessionKeepingCodes),
        numberRule(u"stinhm", 0, kMostMinutes,
                   "minutes to wait while another program blocks sleep, then ask again (0: no wait)"),
        switchRule(u"swmsen", "show the warning before terminating"),
        numberRule(u"swmsmi", 0, kMostMinutes, "minutes before the moment that the warning opens"),
        switchRule(u"swmscu", "show the custom message in the warning"),
        textRule(u"swmscm", K::Text, "the custom message"),
        textRule(u"swmsst", K::Text, "later warnings, minutes before the moment, descending (\"5,1\")"),
        switchRule(u"ssnzen", "the warning may put the moment off (snooze)"),
        numberRule(u"ssnzmi", kMinSnoozeMinutes, kMaxSnoozeMinutes, "minutes of one snooze"),
        numberRule(u"ssnzcn", 1, kMaxSnoozeCount, "the most snoozes of one activation"),
        numberRule(u"sttrgk", 0, 2, "what starts the termination", kTriggerCodes),
        textRule(u"sttrgp", K::NameList, "the programs whose end is waited for"),
        numberRule(u"sttrgi", kIdleMinutesMin, kIdleMinutesMax, "minutes the user is away"),
        switchRule(u"sttrgl", "the date and time stand as the latest moment"),
        // Confirmations.
        switchRule(u"conASC", "confirm saving the Advanced Settings"),
        switchRule(u"conATSC", "confirm saving the Automatic Termination Settings"),
        switchRule(u"conATA", "confirm a manual activation"),
        switchRule(u"conHN", "confirm the HaltBox Now commands"),
        switchRule(u"conFHN", "confirm the forced HaltBox Now commands"),
        switchRule(u"conQ", "confirm quitting"),
        switchRule(u"conDCT", "confirm Double Click Termination"),
    };
    // Sorted without regard to case, the same comparison findValueRule uses; the order decides
    // which rule unknownNameReason suggests on a tie and the order in which settingsSchemaJson
    // visits the rules.
    std::sort(rules.begin(), rules.end(), [](const ValueRule& a, const ValueRule& b) {
        return QStringView(a.name).compare(QStringView(b.name), Qt::CaseInsensitive) < 0;
    });
    return rules;
}

// Translates a refusal marked with QT_TRANSLATE_NOOP, under the context it was marked with.
QString schemaText(const char* text)
{
    return QCoreApplication::translate("haltbox::SettingsSchema", text);
}

// A value as a reason quotes it: short, on one line.
QString quoted(const QString& text)
{
    // Example: a 50-character text shows as its first 40 characters followed by "...", inside
    // double quotes; a text of exactly 40 characters is shown whole.
    constexpr qsizetype kMostShown = 40;
    QString shown = text.size() > kMostShown ? QString(text.left(kMostShown) + QStringLiteral("...")) : text;
    // Line breaks become spaces so that a reason stays on one line; shortening comes first, so a
    // break past the 40th character is already gone.
    shown.replace(u'\r', u' ').replace(u'\n', u' ');
    return u'"' + shown + u'"';
}

// Levenshtein distance kept in one row: after step i, row[j] holds the distance from a's first i
// characters to b's first j, and diagonal carries the previous row's row[j-1] before it is
// overwritten.
qsizetype editDistance(const QString& a, const QString& b)
{
    std::vector<qsizetype> row(static_cast<size_t>(b.size() + 1));
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[static_cast<size_t>(j)] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype above = row[static_cast<size_t>(j)];
            const qsizetype replace = diagonal + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            // Cheapest of keeping or substituting a character, deleting one from a, or inserting
            // one from b. Example: "attmim" against "attmin" ends at 1, one substitution.
            row[static_cast<size_t>(j)] = std::min({replace, above + 1, row[static_cast<size_t>(j - 1)] + 1});
            diagonal = above;
        }
    }
    return row[static_cast<size_t>(b.size())];
}

// Suggests the nearest known name within two edits, comparing case-folded forms; when no rule is
// that close, it says only that the name is unknown.
QString unknownNameReason(const QString& name)
{
    const QString folded = name.toCaseFolded();
    const ValueRule* nearest = nullptr;
    qsizetype best = 3; // a suggestion differs by at most two letters
    for (const ValueRule& rule : settingsSchema()) {
        const qsizetype d = editDistance(folded, QString::fromUtf16(rule.name).toCaseFolded());
        // Strict less: on equal distances the rule earlier in sorted order stays. Example:
        // "atthour" is one deletion from "atthou", so atthou is suggested.
        if (d < best) {
            best = d;
            nearest = &rule;
        }
    }
    if (nearest == nullptr)
        return QCoreApplication::translate("haltbox::SettingsSchema", "HaltBox has no setting of this name");
    return QCoreApplication::translate("haltbox::SettingsSchema",
                                       "HaltBox has no setting of this name; did you mean %1?")
        .arg(QString::fromUtf16(nearest->name));
}

// Everywhere fits every file, NotPolicy fits any file but policies.reg, and PolicyOnly fits only
// policies.reg.
bool allowedIn(const ValueRule& rule, SystemFileKind file)
{
    switch (rule.places) {
    case P::Everywhere:
        return true;
    case P::NotPolicy:
        return file != SystemFileKind::Policies;
    case P::PolicyOnly:
        return file == SystemFileKind::Policies;
    }
    return true;
}

// The text must start with one of cryptHashPrefixes and carry something after it, and then every
// character must come from crypt(3)'s output alphabet; a bare prefix such as "$6$" is skipped,
// matches no other prefix, and ends in false.
bool isCryptHash(const QString& text)
{
    for (const QString& prefix : cryptHashPrefixes()) {
        if (!text.startsWith(prefix) || text.size() == prefix.size())
            continue;
        // What crypt(3) writes: its salt and hash alphabet, '$' between the parts, and the
        // parameters ("rounds=5000").
        return std::all_of(text.begin(), text.end(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                   c == u'.' || c == u'/' || c == u'$' || c == u'=' || c == u',' || c == u'-';
        });
    }
    return false;
}

// Why a text does not fit its rule's kind; empty when it does.
QString textProblem(const ValueRule& rule, const QString& text)
{
    // Each kind has its own check, and only an empty result means the text fits.
    switch (rule.kind) {
    case K::Switch:
        if (text == u"0" || text == u"1")
            return {};
        return QCoreApplication::translate("haltbox::SettingsSchema", "it must be \"0\" or \"1\", not %1")
            .arg(quoted(text));
    case K::Number: {
        const NumberReading reading = readNumber(text);
        // The text must be a plain whole number, must not overflow, and must lie within the
        // inclusive range. Example: "24" for atthou (0 to 23) gives "it must be a whole number
        // from 0 to 23, not "24"".
        if (isPlainWholeNumber(text) && !reading.overflow && reading.value >= rule.min &&
            reading.value <= rule.max)
            return {};
        return QCoreApplication::translate("haltbox::SettingsSchema",
                                           "it must be a whole number from %1 to %2, not %3")
            .arg(rule.min)
            .arg(rule.max)
            .arg(quoted(text));
    }
    // Free text takes anything, the empty text included.
    case K::Text:
        return {};
    case K::DriveLetters: {
        // Blanks at the ends are trimmed first, then only capital letters pass, so "cd" and "C,D"
        // are refused; an empty or all-blank text passes, because all_of holds on an empty range.
        const QString letters = trimBlanks(text);
        if (std::all_of(letters.begin(), letters.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; }))
            return {};
        return QCoreApplication::translate("haltbox::SettingsSchema",
                                           "it must be drive letters A to Z without separators, not %1")
            .arg(quoted(text));
    }
    case K::FolderList: {
        // Each entry must start with '/'; an empty list passes.
        const QStringList folders = readFolderList(text);
        if (std::all_of(folders.begin(), folders.end(),
                        [](const QString& folder) { return folder.startsWith(u'/'); }))
            return {};
        return QCoreApplication::translate("haltbox::SettingsSchema",
                                           "every folder of the list must be an absolute path");
    }
    case K::NameList: {
        // Program names are read with the folder list's separator, and none may contain '/'; an
        // empty list passes.
        const QStringList names = readFolderList(text);
        if (std::none_of(names.begin(), names.end(), [](const QString& name) { return name.contains(u'/'); }))
            return {};
        return QCoreApplication::translate("haltbox::SettingsSchema",
                                           "every name of the list must be a program's name, without \"/\"");
    }
    case K::ScrambledText:
        // Only the form that HaltBox itself writes: one that gives its text back.
        if (text.isEmpty() || scrambleText(unscrambleText(text)) == text)
            return {};
        return QCoreApplication::translate("haltbox::SettingsSchema",
                                           "it is not a text in the scrambled form that HaltBox stores");
    case K::CryptHash:
        // The form, and what the system's crypt(3) accepts of it: the hash that the program checks.
        if (isCryptHash(text) && isPasswordHash(text))
            return {};
        // The message names every accepted prefix, joined by ", ".
        return QCoreApplication::translate("haltbox::SettingsSchema",
                                           "it must be a crypt(3) password hash beginning with %1")
            .arg(cryptHashPrefixes().join(QStringLiteral(", ")));
    }
    return {};
}

// Why a value of a system file is not used; empty when it is.
QString valueProblem(const RegValue& value, SystemFileKind file)
{
    // Reasons are tried in order: unknown name, wrong file for the rule, a value that is not text,
    // then the text's content; the first that applies is returned.
    const ValueRule* rule = findValueRule(value.name);
    if (rule == nullptr)
        return unknownNameReason(value.name);
    if (!allowedIn(*rule, file))
        return schemaText(rule->refusal);
    // textOf gives nothing for a value of another type, which is then refused before its content
    // is looked at.
    const std::optional<QString> text = SettingsStore::textOf(value);
    if (!text)
        return QCoreApplication::translate("haltbox::SettingsSchema",
                                           "it must be a text (\"...\"), not a value of another type");
    return textProblem(*rule, *text);
}

// Case-insensitive lookup; the pointer points into values and holds only until that vector
// changes.
const RegValue* findValue(const std::vector<RegValue>& values, QStringView name)
{
    const auto it = std::find_if(values.begin(), values.end(), [&](const RegValue& v) {
        return QStringView(v.name).compare(name, Qt::CaseInsensitive) == 0;
    });
    return it == values.end() ? nullptr : &*it;
}

// Kind names as written in the JSON's "kind" field.
QString kindName(ValueKind kind)
{
    switch (kind) {
    case K::Switch:
        return QStringLiteral("switch");
    case K::Number:
        return QStringLiteral("number");
    case K::Text:
        return QStringLiteral("text");
    case K::DriveLetters:
        return QStringLiteral("drive-letters");
    case K::FolderList:
        return QStringLiteral("folder-list");
    case K::NameList:
        return QStringLiteral("name-list");
    case K::ScrambledText:
        return QStringLiteral("scrambled-text");
    case K::CryptHash:
        return QStringLiteral("crypt-hash");
    }
    return {};
}

// How the JSON names the user's own store in stored_in and refused_in.
const QString kUserStorePlace = QStringLiteral("HKEY_CURRENT_USER");

} // namespace

// Built on first use; the function-local static is initialized once even with concurrent callers,
// and the rules, and any pointer to them, last until the program ends.
const std::vector<ValueRule>& settingsSchema()
{
    static const std::vector<ValueRule> rules = buildSchema();
    return rules;
}

// Linear search without regard to case; nullptr for a name that no rule has.
const ValueRule* findValueRule(QStringView name)
{
    for (const ValueRule& rule : settingsSchema()) {
        if (QStringView(rule.name).compare(name, Qt::CaseInsensitive) == 0)
            return &rule;
    }
    return nullptr;
}

// The accepted hash prefixes, in the order they appear in refusal messages and in the JSON's
// "prefixes" array.
const QStringList& cryptHashPrefixes()
{
    static const QStringList prefixes = {QStringLiteral("$y$"), QStringLiteral("$gy$"), QStringLiteral("$7$"),
                                         QStringLiteral("$6$"), QStringLiteral("$5$")};
    return prefixes;
}

// Moves each value that passes into kept, records a name and reason for each that fails, and
// finally replaces values with kept, so the caller's vector ends up holding only usable values.
std::vector<ValueProblem> checkSystemValues(std::vector<RegValue>& values, SystemFileKind file)
{
    std::vector<ValueProblem> problems;
    std::vector<RegValue> kept;
    for (RegValue& value : values) {
        const QString why = valueProblem(value, file);
        if (why.isEmpty())
            kept.push_back(std::move(value));
        else
            problems.push_back({value.name, why});
    }
    // Password protection that a policy switches on needs the policy's own password: without it, the
    // password would be the user's.
    if (file == SystemFileKind::Policies) {
        // Example: a policy file with approe "1" and no approh loses approe, which is reported;
        // approe "0", a missing approe, or a present approh leaves the pair alone.
        for (const auto& [on, hash] : {std::pair{u"approe", u"approh"}, std::pair{u"spproe", u"spproh"}}) {
            const RegValue* enabled = findValue(kept, on);
            if (enabled == nullptr || SettingsStore::textOf(*enabled).value_or(QString()) != u"1" ||
                findValue(kept, hash) != nullptr)
                continue;
            problems.push_back(
                {enabled->name, QCoreApplication::translate(
                                    "haltbox::SettingsSchema",
                                    "password protection is switched on, but the policy gives no password "
                                    "hash (%1)")
                                    .arg(QString::fromUtf16(hash))});
            // enabled points into kept, so its index is found by subtracting the data pointer; the
            // reason already copied enabled->name before the erase.
            kept.erase(kept.begin() + (enabled - kept.data()));
        }
    }
    values = std::move(kept);
    return problems;
}

// Describes each rule as a JSON object under its name: kind, limits that depend on the kind,
// default, the places it may be stored and, where any place refuses it, why.
QByteArray settingsSchemaJson()
{
    const QString machineFile = kMachineSettingsFile;
    const QString policyFile = kPolicySettingsFile;
    const std::vector<StoredValueInfo> infos = storedValueInfos();
    QJsonObject settings;
    for (const ValueRule& rule : settingsSchema()) {
        const QString name = QString::fromUtf16(rule.name);
        QJsonObject o;
        o[QStringLiteral("kind")] = kindName(rule.kind);
        switch (rule.kind) {
        case K::Switch:
            o[QStringLiteral("values")] = QJsonArray{QStringLiteral("0"), QStringLiteral("1")};
            break;
        case K::Number: {
            o[QStringLiteral("min")] = rule.min;
            o[QStringLiteral("max")] = rule.max;
            if (!rule.meanings.empty()) {
                QJsonObject meanings;
                for (const ValueMeaning& m : rule.meanings)
                    meanings[QString::number(m.value)] = QString::fromLatin1(m.meaning);
                o[QStringLiteral("meanings")] = meanings;
            }
            break;
        }
        case K::FolderList:
        case K::NameList:
            o[QStringLiteral("separator")] = QString(kFolderSeparator);
            break;
        case K::CryptHash: {
            QJsonArray prefixes;
            for (const QString& prefix : cryptHashPrefixes())
                prefixes.append(prefix);
            o[QStringLiteral("prefixes")] = prefixes;
            break;
        }
        case K::Text:
        case K::DriveLetters:
        case K::ScrambledText:
            break;
        }
        const auto info = std::find_if(infos.begin(), infos.end(), [&](const StoredValueInfo& i) {
            return i.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        // A name with no stored-value info gets a null default; one with a non-empty defaultNow
        // gets a null default plus default_now; any other gets defaultText.
        if (info == infos.end()) {
            o[QStringLiteral("default")] = QJsonValue::Null;
        } else if (info->defaultNow.isEmpty()) {
            o[QStringLiteral("default")] = info->defaultText;
        } else {
            o[QStringLiteral("default")] = QJsonValue::Null;
            o[QStringLiteral("default_now")] = info->defaultNow;
        }
        QJsonArray storedIn;
        QJsonObject refusedIn;
        // Each of the three places joins stored_in when the rule allows it, or maps to its
        // translated refusal in refused_in when it does not.
        for (const auto& [place, kind] : {std::pair{kUserStorePlace, SystemFileKind::Machine},
                                          std::pair{machineFile, SystemFileKind::Machine},
                                          std::pair{policyFile, SystemFileKind::Policies}}) {
            // The user's store holds what machine.reg may hold: a user's own settings.
            if (allowedIn(rule, kind))
                storedIn.append(place);
            else
                refusedIn[place] = schemaText(rule.refusal);
        }
        o[QStringLiteral("stored_in")] = storedIn;
        // refused_in is written only when at least one place refuses the value.
        if (!refusedIn.isEmpty())
            o[QStringLiteral("refused_in")] = refusedIn;
        o[QStringLiteral("description")] = QString::fromLatin1(rule.description);
        settings[name] = o;
    }
    QJsonObject files;
    // The files object maps each system file's name to the HKEY_LOCAL_MACHINE path paired with it.
    files[machineFile] = QString(QStringLiteral("HKEY_LOCAL_MACHINE\\") + kMachineSettingsPath);
    files[policyFile] = QString(QStringLiteral("HKEY_LOCAL_MACHINE\\") + kPolicySettingsPath);
    QJsonObject root;
    root[QStringLiteral("files")] = files;
    root[QStringLiteral("settings")] = settings;
    // Indented output, so the document can be read as written.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace haltbox
