#pragma once

#include "platform/registry_backend.h"
#include "platform/termination_types.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace haltbox {

class Clock;
class SettingsStore;

// Weekday numbers: 1 Sunday ... 7 Saturday; 8 is "On the same day" (start-up settings only).
inline constexpr int kWeekdaySameDay = 8;

// Sub-records that are copied as a whole. Every record is a plain value: a copy never shares
// observable storage with its source.
struct EjectRecord
{
    bool Enabled = false;
    QString Drives; // one upper-case drive letter per drive, no separators
};

struct FoldersRecord
{
    bool Enabled = false;
    QStringList List;
};

struct NameRecord
{
    bool Enabled = false;
    QString Text;
};

struct PasswordProtectRecord
{
    bool Enabled = false;
    QString Password; // plain text in memory
    bool Mask = false;
    QString Question;
    QString Answer;
    // Set by a system policy alone: the crypt(3) hash of the password, which then takes the place
    // of Password (the reminder, which shows the password back, has none).
    QString PasswordHash{};
};

struct TerminationTypeRecord
{
    bool Force = false;
    std::int32_t Type = 0;
    // An action after which the session goes on (a SessionAction code, 1 suspend ... 5 lock; 0 none).
    // When set, Type is kTypeSessionKeeping beside it and Force does not apply.
    std::int32_t Action = 0;
    // Minutes to wait, after a sleep refused because another program blocks it, for the block to be
    // lifted before the request is made once more (0: no wait).
    std::int16_t InhibitMinutes = 0;
};

struct WarningMessageRecord
{
    bool Enabled = false;
    std::int16_t Minutes = 0;
    bool Custom = false;
    QString Message;
    // The later stages of the warning, as stored: whole minutes before the moment, below Minutes,
    // descending, comma-separated ("5,1"); see warningStageMinutes().
    QString Stages{};
};

// Whether and how far the warning's moment may be put off (snoozed).
struct SnoozeRecord
{
    bool Enabled = false;
    std::int16_t Minutes = 10; // per snooze
    std::int16_t Count = 3;    // the most snoozes of one activation
};

// The termination options that the three termination records share: what happens on the way to the
// moment and at it. An activation takes them over as a whole (assigning this base); each record adds
// its own way of naming the moment.
struct TerminationOptions
{
    bool Countdown = false;
    bool Deactivation = false;
    EjectRecord Eject;
    FoldersRecord Folders;
    NameRecord Name;
    PasswordProtectRecord PasswordProtect;
    TerminationTypeRecord TerminationType;
    WarningMessageRecord WarningMessage;
    SnoozeRecord Snooze{};
};

// What makes the termination come: the moment of the clock, the end of programs, or the user away.
inline constexpr std::int32_t kTriggerMoment = 0;
inline constexpr std::int32_t kTriggerProgramEnds = 1;
inline constexpr std::int32_t kTriggerIdle = 2;
inline constexpr int kIdleMinutesMin = 1;
inline constexpr int kIdleMinutesMax = 999;

struct TriggerRecord
{
    std::int32_t Kind = kTriggerMoment;
    QStringList Programs;          // the names of the programs whose end is waited for
    std::int16_t IdleMinutes = 60; // how long the user is away
    bool Latest = false;           // the date and time stand as the latest moment
};

// The Automatic Termination Settings.
struct TerminationSettingsRecord : TerminationOptions
{
    TriggerRecord Trigger;
    bool DoubleClickTermination = false;
    bool UseDate = false;
    std::int16_t Day = 0;
    std::int16_t Month = 0;
    std::int16_t Year = 0;
    std::int32_t Weekday = 0;
    std::int16_t WeekdayDay = 0;
    std::int16_t WeekdayMonth = 0;
    std::int16_t WeekdayYear = 0;
    std::int16_t Hour = 0;
    std::int16_t Minute = 0;
    std::int16_t Second = 0;
    // The weekdays on which the time of day repeats (see settings/repetition.h); 0: no repetition.
    std::int32_t RepeatDays = 0;
};

// The settings used when Automatic Termination is activated at start-up.
struct StartupTerminationSettingsRecord : TerminationOptions
{
    TriggerRecord Trigger;
    bool ExactTime = false;
    std::int16_t Minute = 0;
    std::int16_t Second = 0;
    std::int16_t Hour = 0;
    std::int16_t MinutesAfter = 0;
    bool UseDate = false;
    std::int16_t Day = 0;
    std::int16_t Month = 0;
    std::int16_t Year = 0;
    std::int32_t Weekday = 0;
    // The weekdays on which the time of day repeats, with an exact time only; 0: no repetition.
    std::int32_t RepeatDays = 0;
    // Set by a system policy alone: a start after today's time of day has passed ends the session
    // this many minutes after the start (0: never). Unset, a policy that fixes the time of day asks
    // for kDefaultLateStartMinutes.
    std::int16_t LateStartMinutes = 0;
    // Set by a system policy alone: the system's backstop (haltbox-enforce) ends a session that is
    // still running this many minutes after the moment and its warning's minutes (0: no backstop).
    std::int16_t BackstopMinutes = 0;
};

// How many minutes after a late start the session ends, where a policy fixes the start-up's time of
// day and says nothing of late starts.
inline constexpr int kDefaultLateStartMinutes = 10;

struct StartupOptionsRecord
{
    bool StartWithWindows = false;
    bool StartInterface = false;
    bool ActivateAtStartup = false;
    bool LogEvents = true; // record what the program does in the system log
};

struct ConfirmOptionsRecord
{
    bool Activation = false;
    bool Quitting = false;
    bool HaltBoxNow = false;
    bool ForceHaltBoxNow = false;
    bool SettingsChanges = false;
    bool AdvancedSettingsChanges = false;
    bool DoubleClickTermination = false;
};

// The record in force while Automatic Termination is activated. Never stored.
struct ActiveTerminationRecord : TerminationOptions
{
    bool DoubleClickTermination = false;
    std::int16_t Day = 0;
    std::int16_t Month = 0;
    std::int16_t Year = 0;
    std::int16_t Hour = 0;
    std::int16_t Minute = 0;
    std::int16_t Second = 0;
    // The exact moment, when the activation worked one out on the time line (some minutes after
    // start-up) rather than from a date and a time of day. The fields above then show it as the clock
    // reads at that moment; inside the hour that repeats in autumn that reading names two moments,
    // and only this one is meant.
    std::optional<QDateTime> Moment;
    // The weekdays on which the time of day repeats: after an action that keeps the session the same
    // record is put in force again at its next occurrence. 0: it does not repeat.
    std::int32_t RepeatDays = 0;
    // Deactivation is not allowed because the administrator's policy fixes it (adeaca, sdeaca), as
    // the activation found it; the user is told so.
    bool DeactivationSetByPolicy = false;
    // The trigger; with a program id (a command's), that one process as it was seen when chosen.
    TriggerRecord Trigger;
    qint64 ProcessId = 0;
    quint64 ProcessStart = 0;
};

// Takes the termination options over from the settings an Automatic Termination is activated from:
// everything but the moment and Double Click Termination, which each activation sets its own way.
// The same as assigning the shared base; kept as a name for the activations that read better with it.
inline void copySharedFields(ActiveTerminationRecord& active, const TerminationOptions& settings)
{
    static_cast<TerminationOptions&>(active) = settings;
}

// The four stored records, as the load gives them.
struct StoredSettings
{
    TerminationSettingsRecord TerminationSettings;
    StartupOptionsRecord StartupOptions;
    StartupTerminationSettingsRecord StartupTerminationSettings;
    ConfirmOptionsRecord ConfirmOptions;
};

// The settings key below HKEY_CURRENT_USER.
inline const QString kSettingsPath = QStringLiteral("Software\\Morvane\\HaltBox");

// What a load of the settings found in the store.
struct SettingsLoadReport
{
    // Success: the settings key was read. FileNotFound: no settings are stored (no store, or no
    // settings key in it). Anything else: the store could not be read, and every value took its
    // default; file, reason and keptAs then say which file, why, and where a damaged file is kept.
    RegResult result = regerr::Success;
    // The values that were stored as texts, named as the tables name them: in the user's store, the
    // machine's defaults or the policies, whichever gave the value.
    QStringList stored;
    QStringList fixed; // the values that a policy fixes, whatever the user's store holds
    QString file;
    QString reason;
    QString keptAs;

    // The number values whose stored text is not a plain whole number that fits the field: the
    // reader rounded it, took 0 for it, or took the default in its place.
    QStringList notWhole;

    bool unreadable() const { return result != regerr::Success && result != regerr::FileNotFound; }
    bool isStored(QStringView name) const { return stored.contains(name, Qt::CaseInsensitive); }
    bool isFixed(QStringView name) const { return fixed.contains(name, Qt::CaseInsensitive); }
    // Stored as the number that the field holds now: stored, and a whole number that fits.
    bool isStoredWhole(QStringView name) const
    {
        return isStored(name) && !notWhole.contains(name, Qt::CaseInsensitive);
    }
};

// How long a load waits, in all, for a store that another process keeps busy.
inline constexpr std::chrono::milliseconds kSettingsLoadWait{3000};

// Reads every stored record in the fixed order, with the defaults and load rules of each value, from
// one snapshot of the settings key (one read of the store, which waits at most `wait` for a busy
// store). Each value is taken from the first layer that holds it as a text: the system's policy, the
// user's store, the machine's defaults (both from reg's system layer), then the built-in default. Defaults
// that depend on the moment (today's date, the current time) are taken from clock as each value is looked up.
// Never fails: when the store cannot be read every value takes its default, and report (when given) says so.
StoredSettings loadSettings(SettingsStore& reg, const Clock& clock, SettingsLoadReport* report,
                            std::chrono::milliseconds wait = kSettingsLoadWait);
StoredSettings loadSettings(SettingsStore& reg, const Clock& clock);

// Whether a policy of the system layer fixes the value of this name (a text value of the policy key).
bool fixedByPolicy(const SettingsStore& reg, QStringView name);

// The records that the stored settings hold, and the groups of values within them that a settings
// page edits together.
enum class SettingsRecordKind {
    TerminationSettings,
    StartupTerminationSettings,
    StartupOptions,
    ConfirmOptions
};
enum class SettingsGroup {
    Countdown,
    DoubleClickTermination,
    Deactivation,
    Eject,
    Folders,
    Name,
    PasswordProtect,
    Date,      // the date switch, the date and the weekday
    Time,      // the time of day, and at start-up the time after start-up and its switch
    LateStart, // at start-up, what a policy does when the time of day has passed
    Backstop,  // at start-up, when the system's backstop ends a session that is still running
    TerminationType,
    WarningMessage,
    StartupOptions,
    Confirmations,
    History, // the program's history in the system log: no page edits it
    Trigger, // the trigger, its programs, idle minutes and latest moment
};

// Whether a policy of the system layer fixes any value of that group of that record.
bool fixedByPolicy(const SettingsStore& reg, SettingsRecordKind record, SettingsGroup group);

// Whether every value of that group of the start-up record that is in force for `record` (its
// switches, and the date or the weekday, the time of day or the time after start-up that they choose)
// was found in a layer as a text, and, for a number, as a whole number that fits its field.
bool startupGroupStored(const SettingsLoadReport& load, const StartupTerminationSettingsRecord& record,
                        SettingsGroup group);

// The information message of a start-up whose store could not be read: the file, the reason, that
// the defaults are shown, what became of an activation at start-up, and where a damaged file is kept.
QString storeUnreadableText(const SettingsLoadReport& report, bool activationAsked);

// The most warning stages after the first one, and the bounds of a snooze's minutes and count.
inline constexpr int kMaxWarningStages = 4;
inline constexpr int kMinSnoozeMinutes = 1;
inline constexpr int kMaxSnoozeMinutes = 120;
inline constexpr int kMaxSnoozeCount = 99;

// The stages of the warning, in minutes before the moment: the warning's own minutes first, then
// the stored later stages. A stored text that is not such a list (not whole numbers, not below the
// warning's minutes and above 0, not descending, more than kMaxWarningStages) gives the warning's
// minutes alone. Nothing when the warning is off.
std::vector<int> warningStageMinutes(const WarningMessageRecord& warning);
// The later stages of a text, or nothing when it is not a valid list for a warning of `minutes`.
std::optional<std::vector<int>> parseWarningStages(const QString& text, int minutes);

// The action after which the session goes on that a termination takes at its moment; nothing when it
// ends the session.
inline const SessionKeepingAction* sessionKeepingAction(const TerminationTypeRecord& t)
{
    return t.Type == kTypeSessionKeeping ? findSessionKeepingAction(t.Action) : nullptr;
}

// The exit flags of a termination: the type code, plus kForceFlag when forced.
inline std::int32_t exitFlags(const TerminationTypeRecord& t)
{
    return t.Type + (t.Force ? kForceFlag : 0);
}

} // namespace haltbox
