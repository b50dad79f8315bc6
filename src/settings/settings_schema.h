#pragma once

#include "platform/registry_backend.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace haltbox {

// What each stored value of the settings may hold, and where it may stand: the kind of its text, the
// texts that are valid, and which of the user's store, machine.reg and policies.reg may hold it. The
// system layer checks both system files against it at start-up, and "haltbox-reg schema" prints it
// for administrators' tools. It has one row for every row of the settings table (settings_table.h),
// and the defaults come from there.

enum class ValueKind {
    Switch,        // "0" or "1"
    Number,        // a plain whole number from min to max
    Text,          // any text
    DriveLetters,  // upper-case drive letters A-Z, one a drive, no separators
    FolderList,    // absolute folder paths joined by kFolderSeparator
    NameList,      // programs' names (no "/"), joined as the folders are
    ScrambledText, // a text in the scrambler's letter form, as HaltBox stores it
    CryptHash,     // a crypt(3) password hash: $y$, $gy$, $7$, $6$ or $5$
};

// Where a value may stand.
enum class ValuePlaces {
    Everywhere, // the user's store, machine.reg, policies.reg
    NotPolicy,  // the user's store and machine.reg; a policy refuses it
    PolicyOnly, // policies.reg alone
};

// A number's value that has a name of its own (a type code, a weekday).
struct ValueMeaning
{
    int value;
    const char* meaning;
};

struct ValueRule
{
    const char16_t* name;
    ValueKind kind;
    int min = 0; // Number: the valid range
    int max = 0;
    std::vector<ValueMeaning> meanings = {};
    ValuePlaces places = ValuePlaces::Everywhere;
    // Why a file where the value may not stand refuses it (QT_TRANSLATE_NOOP, "haltbox::SettingsSchema").
    const char* refusal = nullptr;
    const char* description = "";
};

// Every rule, sorted by name.
const std::vector<ValueRule>& settingsSchema();

// The rule of a value name, in any case; nullptr for a name HaltBox does not have.
const ValueRule* findValueRule(QStringView name);

// The crypt(3) prefixes that a password hash of a policy may have.
const QStringList& cryptHashPrefixes();

enum class SystemFileKind { Machine, Policies };

// One value of a system file that is not used, and why (in the user's language).
struct ValueProblem
{
    QString name;
    QString reason;
};

// Checks the values of one system file: an unknown name, a value that is not a text, a text that its
// kind does not take, a value that this file may not hold. Each of them is taken out of values and
// reported, in the order of the file; everything else stays.
std::vector<ValueProblem> checkSystemValues(std::vector<RegValue>& values, SystemFileKind file);

// The schema as JSON, sorted by name: for each value its kind, its valid texts, its default, where it
// may stand, and what it is for.
QByteArray settingsSchemaJson();

} // namespace haltbox
