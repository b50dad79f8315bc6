#include "startup/system_layer.h"

#include "platform/system_settings_location.h"
#include "startup/reg_file.h"
#include "startup/registry.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace haltbox {

namespace {

// A system file larger than this is refused rather than read into memory.
constexpr qint64 kMaxSystemFileBytes = 1024 * 1024;

bool sameKey(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool belowKey(const QString& path, const QString& key)
{
    return path.size() > key.size() + 1 && path.startsWith(key, Qt::CaseInsensitive) &&
           path.at(key.size()) == u'\\';
}

} // namespace

std::optional<std::vector<RegValue>> readSystemSettings(const QByteArray& bytes, const QString& keyPath,
                                                        QString* error)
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
        switch (change.kind) {
        case RegChange::Kind::CreateKey:
            break;
        case RegChange::Kind::DeleteTree:
        case RegChange::Kind::DeleteValue:
            return fail(QCoreApplication::translate("haltbox::SystemLayer",
                                                    "a system file cannot delete keys or values"));
        case RegChange::Kind::SetValue: {
            if (!own)
                break; // a subkey's value: no part of the layer
            const QString folded = change.value.name.toCaseFolded();
            bool replaced = false;
            for (RegValue& v : values) {
                if (v.name.toCaseFolded() == folded) {
                    v = change.value;
                    replaced = true;
                    break;
                }
            }
            if (!replaced)
                values.push_back(change.value);
            break;
        }
        }
    }
    return values;
}

SystemFile readSystemFile(const QString& name, const QString& keyPath)
{
    SystemFile read;
    QString path;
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
    if (path.isEmpty())
        return read;
    const SystemFileBytes contents = readSystemSettingsBytes(path, kMaxSystemFileBytes);
    if (!contents.error.isEmpty()) {
        read.error = contents.error;
        return read;
    }
    const QByteArray& bytes = contents.bytes;
    if (bytes.size() > kMaxSystemFileBytes) {
        read.error = QCoreApplication::translate("haltbox::SystemLayer", "the file is larger than 1 MiB");
        return read;
    }
    if (auto values = readSystemSettings(bytes, keyPath, &read.error))
        read.values = std::move(*values);
    return read;
}

namespace {

QString foldedName(const RegValue& v)
{
    return v.name.toCaseFolded();
}

// A deactivation password of a policy in the store's reversible form can be read back by every
// user, who can read the policy: it is not applied. Without it, the policy's deactivation would stand
// unprotected, so deactivation is then not allowed at all. Gives the notice, or nothing.
std::optional<QString> refuseReadablePolicyPasswords(std::vector<RegValue>& policies, const QString& file)
{
    struct Record
    {
        const char* password;
        const char* question;
        const char* answer;
        const char* enabled;
        const char* deactivation;
    };
    static const Record records[] = {{"approp", "approq", "approa", "approe", "adeaca"},
                                     {"spprop", "spproq", "spproa", "spproe", "sdeaca"}};
    QStringList refused;
    for (const Record& r : records) {
        const QString password = QString::fromLatin1(r.password);
        const bool held = std::any_of(policies.begin(), policies.end(),
                                      [&](const RegValue& v) { return foldedName(v) == password; });
        if (!held)
            continue;
        refused.append(password);
        const QStringList dropped{password, QString::fromLatin1(r.question), QString::fromLatin1(r.answer),
                                  QString::fromLatin1(r.enabled), QString::fromLatin1(r.deactivation)};
        policies.erase(std::remove_if(policies.begin(), policies.end(),
                                      [&](const RegValue& v) { return dropped.contains(foldedName(v)); }),
                       policies.end());
        policies.push_back(clsReg::textValue(QString::fromLatin1(r.deactivation), QStringLiteral("0")));
    }
    if (refused.isEmpty())
        return std::nullopt;
    return QCoreApplication::translate(
               "haltbox::SystemLayer",
               "The system settings file %1 gives a deactivation password (%2) in a form that every user "
               "can read back, so it is not used, and Automatic Termination may not be deactivated. "
               "A policy gives the password as a hash: approh or spproh.")
        .arg(file, refused.join(QStringLiteral(", ")));
}

} // namespace

SystemLayer readSystemLayer()
{
    SystemLayer layer;
    const std::pair<const QString*, const QString*> files[] = {
        {&kPolicySettingsFile, &kPolicySettingsPath}, {&kMachineSettingsFile, &kMachineSettingsPath}};
    for (const auto& [name, keyPath] : files) {
        SystemFile read = readSystemFile(*name, *keyPath);
        if (!read.error.isEmpty())
            layer.notices.append(systemFileNotice(read.file, read.error));
        else
            (name == &kPolicySettingsFile ? layer.policies : layer.machine) = std::move(read.values);
    }
    if (const std::optional<QString> notice =
            refuseReadablePolicyPasswords(layer.policies, policySettingsFile(kPolicySettingsFile).shownFile))
        layer.notices.append(*notice);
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

} // namespace haltbox
