#pragma once

#include "platform/registry_backend.h"
#include "platform/user_groups.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace haltbox {

// The system's settings, read-only: the machine's defaults (used wherever the user's store holds no
// value) and the administrator's policies (always used, whatever the user's store holds). They are
// registry files, keys below HKEY_LOCAL_MACHINE, as a Windows machine keeps them.
inline const QString kMachineSettingsPath = QStringLiteral("Software\\Morvane\\HaltBox");
inline const QString kPolicySettingsPath = QStringLiteral("Software\\Policies\\Morvane\\HaltBox");
inline const QString kMachineSettingsFile = QStringLiteral("machine.reg");
inline const QString kPolicySettingsFile = QStringLiteral("policies.reg");
// Below the policy key, one key per Unix group: ...\Policies\Morvane\HaltBox\Groups\<group>.
inline const QString kGroupPoliciesKey = QStringLiteral("Groups");

// The values that the policy key of one Unix group gives.
struct GroupPolicy
{
    QString group; // the group's name, as the key names it
    std::vector<RegValue> values;
};

// The policy that applies to one user: the values for everyone, each one that a group of the user
// sets replaced by the group's, and the groups whose keys gave a value in force.
struct AppliedPolicy
{
    std::vector<RegValue> values;
    QStringList groups; // in the order of the file; empty: the policy for everyone alone
};

// Where the user is in several groups that have a key, the groups are taken in the order in which
// the file names their keys, and the first one that sets a value wins. A group key of a group the
// user is not in is passed over. Group names are matched exactly, as the system spells them.
AppliedPolicy applyGroupPolicies(const std::vector<RegValue>& everyone,
                                 const std::vector<GroupPolicy>& groups, const QStringList& userGroups);

// The name of the policy that applies, for the system log and the command line: "everyone", or the
// groups joined by commas.
QString appliedPolicyName(const QStringList& groups);

struct SystemLayer;
// The policy in force for a layer: "none" when it holds no policy, else appliedPolicyName().
QString policyInForce(const SystemLayer& layer);

// Something of a system file that is not used: one value (name), or the whole file (name empty).
struct SystemProblem
{
    QString file;   // the file's path
    QString name;   // the value's name as the file spells it; empty: the whole file
    QString reason; // why, in the user's language
};

struct SystemLayer
{
    std::vector<RegValue> machine;  // the values of HKEY_LOCAL_MACHINE\Software\Morvane\HaltBox
    std::vector<RegValue> policies; // the values of HKEY_LOCAL_MACHINE\Software\Policies\Morvane\HaltBox
    // One per file that could not be used (naming it and the line), or that holds values that are not
    // used (naming each and why).
    QStringList notices;
    std::vector<SystemProblem> problems = {}; // everything the notices say, one by one, in file order
    // The groups whose policy keys gave a value in force (empty: the policy for everyone alone).
    QStringList policyGroups = {};
};

// The values of the key `keyPath` (below HKEY_LOCAL_MACHINE) that a system file holds. The file may
// hold that key and its subkeys (which are no part of the layer and are passed over); a key outside
// it, a deletion, or anything the registry file format refuses makes the whole file unusable: the
// result is then empty and *error says "line N: why". With `groups`, the values of each key
// keyPath\Groups\<group> go there, one entry per group in the order in which the file first names
// its key.
std::optional<std::vector<RegValue>> readSystemSettings(const QByteArray& bytes, const QString& keyPath,
                                                        QString* error,
                                                        std::vector<GroupPolicy>* groups = nullptr);

// One system file as read: where it was found (empty when no folder holds it), its values, and why
// it is not used (empty when it is, or when there is none).
struct SystemFile
{
    QString file;
    std::vector<RegValue> values;
    QString error;
    std::vector<GroupPolicy> groups = {}; // the policy file's group keys
};

// Reads the system file of this name (kMachineSettingsFile or kPolicySettingsFile), which holds the
// key keyPath below HKEY_LOCAL_MACHINE: the machine's defaults from where systemSettingsFile() finds
// them, the policies from the system's own folder alone, and only when that is trusted
// (policySettingsFile()).
SystemFile readSystemFile(const QString& name, const QString& keyPath);

// Reads both system files. A missing file is no file; a file that cannot be read, is malformed or is
// not trusted is passed over, with a notice. Each value that the settings schema does not take
// (settings_schema.h) is left out of its layer, and the notice of its file names it. A policy that
// gives a deactivation password in a form that can be read back (rather than as a hash) is not
// applied for that password: deactivation is then not allowed, with a notice. The policies are those
// that apply to the user of this process (applyGroupPolicies); the overload takes the user's groups.
SystemLayer readSystemLayer();
SystemLayer readSystemLayer(const QStringList& userGroups);

// The notice for one system file that is not used.
QString systemFileNotice(const QString& file, const QString& why);

// The problems as lines for standard error: "haltbox: FILE: NAME: REASON", each with a line feed.
QString systemProblemLines(const std::vector<SystemProblem>& problems);

} // namespace haltbox
