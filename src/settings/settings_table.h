#pragma once

#include "settings/registry.h"
#include "settings/settings.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace haltbox {

// The writers of the stored settings. They share one table per record with loadSettings: the value
// names, how each value is encoded and its default, so what the settings dialogs write is exactly
// what the next start reads back.

// The changes that store every value of a record, in the order of its table: each value's text,
// encoded as the table says (a switch as "1" or "0", a number in plain decimal, a text as it stands,
// a secret in its scrambled form, a folder list joined by kFolderSeparator), or its deletion when the
// value is not in force (the date values or the weekday values that the date switch leaves out, the
// time of day or the minutes after start-up that the exact-time switch leaves out) or has no stored
// form (an empty folder list). Applied together as one batch, a record is stored all or nothing.
void appendSettingChanges(std::vector<RegChange>& changes, const TerminationSettingsRecord& record);
void appendSettingChanges(std::vector<RegChange>& changes, const StartupTerminationSettingsRecord& record);
void appendSettingChanges(std::vector<RegChange>& changes, const StartupOptionsRecord& record);
void appendSettingChanges(std::vector<RegChange>& changes, const ConfirmOptionsRecord& record);

// How the table reads a stored value's text (see settings_codec.h).
enum class StoredValueForm {
    OnIf1,
    OffIf0,
    Number,
    Text,
    TrimmedText,
    FolderList,
    NameList,
    ScrambledText,
    PolicyHash
};

// One row of the settings table as others may see it: the value's name, how its text is read, and its
// default: a fixed text, or (defaultNow not empty) a part of the moment at which it is read ("day",
// "month", "year", "weekday", "hour", "minute", "second").
struct StoredValueInfo
{
    QString name;
    StoredValueForm form;
    QString defaultText;
    QString defaultNow;
};

// Every row of the four records' tables, in the order in which loadSettings reads them.
std::vector<StoredValueInfo> storedValueInfos();

// The value names of a record that the user's store may hold, in the order in which loadSettings
// reads them (the values that a policy alone gives are not among them).
QStringList terminationSettingsValueNames();
QStringList startupTerminationSettingsValueNames();
QStringList startupOptionsValueNames();
QStringList confirmOptionsValueNames();

} // namespace haltbox
