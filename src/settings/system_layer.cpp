/*
 * Reads the two system settings files, policies first and machine second, into one SystemLayer.
 * For each file, readSystemFile finds it and reads its bytes under a size cap, and
 * readSystemSettings parses them as a .reg file confined to that file's own key. For the policy
 * file it also gathers per-group values under the Groups subkey, merges those for the user's
 * groups over everyone's values, and refuses deactivation passwords it cannot protect. The schema
 * check then strips values HaltBox does not use. Every failure becomes a notice for the user and a
 * SystemProblem line; a file that fails contributes no values, and the other file is still read.
 */
#include "settings/system_layer.h"

#include "platform/password_hash.h"
#include "platform/system_settings_location.h"
#include "settings/reg_file.h"
#include "settings/registry.h"
#include "settings/settings_schema.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace haltbox {

namespace {

// A system file larger than this is refused rather than read into memory.
constexpr qint64 kMaxSystemFileBytes = 1024 * 1024;

// Registry key names compare without regard to case.
bool sameKey(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True only for a strict subkey: with key "K", "K\Groups" passes, "KX" fails because the character
// after the key is not a backslash, and "K\" fails because nothing follows the backslash.
bool belowKey(const QString& path, const QString& key)
{
    return path.size() > key.size() + 1 && path.startsWith(key, Qt::CaseInsensitive) &&
           path.at(key.size()) == u'\\';
}

} // namespace

namespace {

// Sets a value in a list of values, replacing one of the same name (in any case).
void setValue(std::vector<RegValue>& values, const RegValue& value)
{
    // Names are folded once and compared folded, so "ApProE" replaces "approe". The whole value is
    // replaced, so the new spelling is kept. While values only enter through here, each name
    // appears once and a later setting wins.
    const QString folded = value.name.toCaseFolded();
    for (RegValue& v : values) {
        if (v.name.toCaseFolded() == folded) {
            v = value;
            return;
        }
    }
    values.push_back(value);
}

// The group a key path names when it is keyPath\Groups\<group>, or nothing.
std::optional<QString> groupOfKey(const QString& path, const QString& keyPath)
{
    // With keyPath K, the key "K\<kGroupPoliciesKey>\Admins" gives "Admins". The Groups key itself
    // and anything deeper give nothing. The group keeps its spelling from the file.
    const QString prefix = keyPath + u'\\' + kGroupPoliciesKey + u'\\';
    if (path.size() <= prefix.size() || !path.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QString group = path.mid(prefix.size());
    if (group.contains(u'\\'))
        return std::nullopt;
    return group;
}

// Matches the group name exactly, case included. The returned reference lasts only until the next
// push_back into groups.
GroupPolicy& groupEntry(std::vector<GroupPolicy>& groups, const QString& group)
{
    for (GroupPolicy& g : groups) {
        if (g.group == group)
            return g;
    }
    groups.push_back({group, {}});
    return groups.back();
}

} // namespace

// Fails the whole file on the first key outside keyPath or on any deletion, with the file's line
// number in the error. Otherwise it keeps the values set directly on keyPath and, when groups is
// given, the values of each group key.
std::optional<std::vector<RegValue>> readSystemSettings(const QByteArray& bytes, const QString& keyPath,
                                                        QString* error, std::vector<GroupPolicy>* groups)
{
    const RegFileParse parsed = parseRegFile(bytes, RegFileRoot::LocalMachine);
    if (!parsed.ok()) {
        if (error)
            *error = parsed.error;
        return std::nullopt;
    }
    std::vector<RegValue> values;
    for (std::size_t i = 0; i < parsed.changes.size(); ++i) {
        const RegChange& change = parsed.changes.at(i);
        // parsed.lines runs parallel to parsed.changes and gives each change's line in the file.
        const int line = parsed.lines.at(i);
        const auto fail = [&](const QString& why) {
            if (error)
                *error =
                    QCoreApplication::translate("haltbox::SystemLayer", "line %1: %2").arg(line).arg(why);
            return std::nullopt;
        };
        const bool own = sameKey(change.keyPath, keyPath);
        if (!own && !belowKey(change.keyPath, keyPath))
            return fail(
                QCoreApplication::translate("haltbox::SystemLayer",
                                            "the key HKEY_LOCAL_MACHINE\\%1 does not belong in this file, "
                                            "which holds HKEY_LOCAL_MACHINE\\%2")
                    .arg(change.keyPath, keyPath));
        // Groups are only looked for in the policy file. In machine.reg a Groups key is just
        // another subkey, and its values are ignored.
        const std::optional<QString> group =
            groups != nullptr ? groupOfKey(change.keyPath, keyPath) : std::nullopt;
        switch (change.kind) {
        case RegChange::Kind::CreateKey:
            // Creating a group key registers the group even when it sets no value. Creating any
            // other key changes nothing.
            if (group)
                groupEntry(*groups, *group);
            break;
        case RegChange::Kind::DeleteTree:
        case RegChange::Kind::DeleteValue:
            return fail(QCoreApplication::translate("haltbox::SystemLayer",
                                                    "a system file cannot delete keys or values"));
        case RegChange::Kind::SetValue:
            if (group)
                setValue(groupEntry(*groups, *group).values, change.value);
            else if (own)
                setValue(values, change.value);
            // Any other subkey's value is no part of the layer.
            break;
        }
    }
    return values;
}

SystemFile readSystemFile(const QString& name, const QString& keyPath)
{
    SystemFile read;
    QString path;
    // The policy file has its own lookup. A location not protected from users is an error, and no
    // location means no policy file, with no error and an empty name shown.
    if (name == kPolicySettingsFile) {
        const PolicyFileLocation location = policySettingsFile(name);
        read.file = location.shownFile;
        if (!location.untrusted.isEmpty()) {
            read.error = QCoreApplication::translate("haltbox::SystemLayer",
                                                     "it is not protected from changes by users: %1")
                             .arg(location.untrusted);
            return read;
        }
        if (location.file.isEmpty()) {
            read.file.clear();
            return read;
        }
        path = location.file;
    } else {
        read.file = systemSettingsFile(name);
        path = read.file;
    }
    // An empty machine path means there is no file: no error and no values.
    if (path.isEmpty())
        return read;
    const SystemFileBytes contents = readSystemSettingsBytes(path, kMaxSystemFileBytes);
    if (!contents.error.isEmpty()) {
        read.error = contents.error;
        return read;
    }
    const QByteArray& bytes = contents.bytes;
    // Refuses anything over kMaxSystemFileBytes (1 MiB) even if the reader returned more than the
    // cap it was given.
    if (bytes.size() > kMaxSystemFileBytes) {
        read.error = QCoreApplication::translate("haltbox::SystemLayer", "the file is larger than 1 MiB");
        return read;
    }
    const bool policies = name == kPolicySettingsFile;
    // On a parse failure readSystemSettings has already set read.error, and values stay empty.
    if (auto values = readSystemSettings(bytes, keyPath, &read.error, policies ? &read.groups : nullptr))
        read.values = std::move(*values);
    return read;
}

// Starts from everyone's values and walks the groups in file order. The first of the user's groups
// to set a name wins. For example, if A sets approe=1 and B sets approe=0 and x, a user in both
// gets approe from A and x from B, and groups [A, B]. A group whose every name was already taken
// is not listed.
AppliedPolicy applyGroupPolicies(const std::vector<RegValue>& everyone,
                                 const std::vector<GroupPolicy>& groups, const QStringList& userGroups)
{
    AppliedPolicy applied;
    applied.values = everyone;
    QStringList taken; // the names (folded) that a group already set
    for (const GroupPolicy& group : groups) {
        if (!userGroups.contains(group.group))
            continue;
        bool gave = false;
        for (const RegValue& value : group.values) {
            const QString folded = value.name.toCaseFolded();
            if (taken.contains(folded))
                continue;
            taken.append(folded);
            setValue(applied.values, value);
            gave = true;
        }
        if (gave)
            applied.groups.append(group.group);
    }
    return applied;
}

QString appliedPolicyName(const QStringList& groups)
{
    // No group gave a value, so the policy in force is the one for everyone.
    return groups.isEmpty() ? QStringLiteral("everyone") : groups.join(u',');
}

QString policyInForce(const SystemLayer& layer)
{
    // "none" only when the policy file left no values and no group applied. The values checked are
    // those left after refusal and schema checks.
    if (layer.policies.empty() && layer.policyGroups.isEmpty())
        return QStringLiteral("none");
    return appliedPolicyName(layer.policyGroups);
}

namespace {

QString foldedName(const RegValue& v)
{
    return v.name.toCaseFolded();
}

// A deactivation password of a policy protects only when it is a hash that the system can check. One
// in the store's reversible form can be read back by every user, who can read the policy; a hash the
// system cannot check protects nothing. Either is not applied, and since the policy's deactivation
// would then stand unprotected, deactivation is not allowed at all. Gives the notice, or nothing, and
// adds each refused value to the problems.
std::optional<QString> refuseUnsafePolicyPasswords(std::vector<RegValue>& policies, const QString& file,
                                                   std::vector<SystemProblem>& problems)
{
    // One row per record, giving the value names of its password, hash, question, answer, enabled
    // switch and deactivation switch.
    struct Record
    {
        const char* password;
        const char* hash;
        const char* question;
        const char* answer;
        const char* enabled;
        const char* deactivation;
    };
    static const Record records[] = {{"approp", "approh", "approq", "approa", "approe", "adeaca"},
                                     {"spprop", "spproh", "spproq", "spproa", "spproe", "sdeaca"}};
    QStringList readable;
    QStringList unchecked;
    for (const Record& r : records) {
        const QString password = QString::fromLatin1(r.password);
        const QString hash = QString::fromLatin1(r.hash);
        bool unsafe = false;
        for (const RegValue& v : policies) {
            // Folded names are compared with the table's lower-case names. A plain password is
            // always refused, and a hash is refused when isPasswordHash rejects its text; a value
            // that is not a text is checked as an empty string.
            if (foldedName(v) == password) {
                readable.append(password);
                problems.push_back({file, password,
                                    QCoreApplication::translate(
                                        "haltbox::SystemLayer",
                                        "the password is in a form that every user can read back; it is not "
                                        "used, and deactivation is not allowed")});
                unsafe = true;
            } else if (foldedName(v) == hash &&
                       !isPasswordHash(SettingsStore::textOf(v).value_or(QString()))) {
                unchecked.append(hash);
                problems.push_back({file, hash,
                                    QCoreApplication::translate("haltbox::SystemLayer",
                                                                "this system cannot check the password hash; "
                                                                "deactivation is not allowed")});
                unsafe = true;
            }
        }
        if (!unsafe)
            continue;
        // All six values of an unsafe record go, in any spelling, so no question, answer or switch
        // survives without its password. Then the deactivation switch is forced to "0".
        const QStringList dropped{password,
                                  hash,
                                  QString::fromLatin1(r.question),
                                  QString::fromLatin1(r.answer),
                                  QString::fromLatin1(r.enabled),
                                  QString::fromLatin1(r.deactivation)};
        policies.erase(std::remove_if(policies.begin(), policies.end(),
                                      [&](const RegValue& v) { return dropped.contains(foldedName(v)); }),
                       policies.end());
        policies.push_back(
            SettingsStore::textValue(QString::fromLatin1(r.deactivation), QStringLiteral("0")));
    }
    // Each kind of notice names every refused value, and the two notices are joined with a blank
    // line.
    QStringList said;
    if (!readable.isEmpty())
        said.append(QCoreApplication::translate(
                        "haltbox::SystemLayer",
                        "The system settings file %1 gives a deactivation password (%2) in a form that every "
                        "user can read back, so it is not used, and Automatic Termination may not be "
                        "deactivated. A policy gives the password as a hash: approh or spproh.")
                        .arg(file, readable.join(QStringLiteral(", "))));
    if (!unchecked.isEmpty())
        said.append(
            QCoreApplication::translate(
                "haltbox::SystemLayer",
                "The system settings file %1 gives a deactivation password hash (%2) that this system "
                "cannot check, so Automatic Termination may not be deactivated.")
                .arg(file, unchecked.join(QStringLiteral(", "))));
    if (said.isEmpty())
        return std::nullopt;
    return said.join(QStringLiteral("\n\n"));
}

} // namespace

SystemLayer readSystemLayer()
{
    // A user with no entry in the system's groups gets no groups, and so only everyone's policy
    // values.
    const std::optional<UserGroupsEntry> user = systemUserGroups().user(currentUserId());
    return readSystemLayer(user ? user->groups : QStringList());
}

SystemLayer readSystemLayer(const QStringList& userGroups)
{
    SystemLayer layer;
    // Policy first, so a policy notice comes before a machine one. names point at the constants,
    // which the policy test below compares by address.
    const std::pair<const QString*, const QString*> files[] = {
        {&kPolicySettingsFile, &kPolicySettingsPath}, {&kMachineSettingsFile, &kMachineSettingsPath}};
    for (const auto& [name, keyPath] : files) {
        SystemFile read = readSystemFile(*name, *keyPath);
        // An unusable file gives a notice and a problem with no value name, and leaves its side of
        // the layer empty.
        if (!read.error.isEmpty()) {
            layer.notices.append(systemFileNotice(read.file, read.error));
            layer.problems.push_back({read.file, QString(), read.error});
            continue;
        }
        const bool policies = name == &kPolicySettingsFile;
        if (policies) {
            // Group values are merged before the password refusal and the schema check, so they
            // pass through both.
            AppliedPolicy applied = applyGroupPolicies(read.values, read.groups, userGroups);
            read.values = std::move(applied.values);
            layer.policyGroups = std::move(applied.groups);
            if (const std::optional<QString> notice =
                    refuseUnsafePolicyPasswords(read.values, read.file, layer.problems))
                layer.notices.append(*notice);
        }
        // checkSystemValues takes the bad values out of read.values. What remains is stored, and
        // each removed value is reported in one notice.
        const std::vector<ValueProblem> problems =
            checkSystemValues(read.values, policies ? SystemFileKind::Policies : SystemFileKind::Machine);
        if (!problems.empty()) {
            QStringList lines;
            for (const ValueProblem& problem : problems) {
                lines.append(QCoreApplication::translate("haltbox::SystemLayer", "%1: %2")
                                 .arg(problem.name, problem.reason));
                layer.problems.push_back({read.file, problem.name, problem.reason});
            }
            layer.notices.append(
                QCoreApplication::translate("haltbox::SystemLayer",
                                            "The system settings file %1 holds values that HaltBox does not "
                                            "use:\n\n%2\n\nEvery other value of that file is used.")
                    .arg(read.file, lines.join(u'\n')));
        }
        (policies ? layer.policies : layer.machine) = std::move(read.values);
    }
    return layer;
}

QString systemFileNotice(const QString& file, const QString& why)
{
    return QCoreApplication::translate(
               "haltbox::SystemLayer",
               "HaltBox could not use the system settings file %1: %2.\n\nThe settings "
               "of that file are not used; everything else is as usual.")
        .arg(file, why);
}

// Gives one line per problem, "haltbox: file: name: reason", leaving out the name part when a
// whole file failed.
QString systemProblemLines(const std::vector<SystemProblem>& problems)
{
    QString out;
    for (const SystemProblem& p : problems) {
        out += QStringLiteral("haltbox: ") + p.file + QStringLiteral(": ");
        if (!p.name.isEmpty())
            out += p.name + QStringLiteral(": ");
        out += p.reason + u'\n';
    }
    return out;
}

} // namespace haltbox
