#include "startup/system_layer.h"

#include "platform/system_settings_location.h"
#include "startup/reg_file.h"

#include <QFile>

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

void readFile(const QString& name, const QString& keyPath, std::vector<RegValue>& values,
              QStringList& notices)
{
    const QString file = systemSettingsFile(name);
    if (file.isEmpty())
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        notices.append(systemFileNotice(file, in.errorString()));
        return;
    }
    const QByteArray bytes = in.read(kMaxSystemFileBytes + 1);
    if (in.error() != QFileDevice::NoError) {
        notices.append(systemFileNotice(file, in.errorString()));
        return;
    }
    if (bytes.size() > kMaxSystemFileBytes) {
        notices.append(systemFileNotice(file, QStringLiteral("the file is larger than 1 MiB")));
        return;
    }
    QString error;
    auto read = readSystemSettings(bytes, keyPath, &error);
    if (!read) {
        notices.append(systemFileNotice(file, error));
        return;
    }
    values = std::move(*read);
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
                *error = QStringLiteral("line %1: %2").arg(line).arg(why);
            return std::nullopt;
        };
        const bool own = sameKey(change.keyPath, keyPath);
        if (!own && !belowKey(change.keyPath, keyPath))
            return fail(QStringLiteral("the key HKEY_LOCAL_MACHINE\\%1 does not belong in this file, which "
                                       "holds HKEY_LOCAL_MACHINE\\%2")
                            .arg(change.keyPath, keyPath));
        switch (change.kind) {
        case RegChange::Kind::CreateKey:
            break;
        case RegChange::Kind::DeleteTree:
        case RegChange::Kind::DeleteValue:
            return fail(QStringLiteral("a system file cannot delete keys or values"));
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

SystemLayer readSystemLayer()
{
    SystemLayer layer;
    readFile(kPolicySettingsFile, kPolicySettingsPath, layer.policies, layer.notices);
    readFile(kMachineSettingsFile, kMachineSettingsPath, layer.machine, layer.notices);
    return layer;
}

QString systemFileNotice(const QString& file, const QString& why)
{
    return QStringLiteral("HaltBox could not use the system settings file %1: %2.\n\nThe settings of that file "
                          "are not used; everything else is as usual.")
        .arg(file, why);
}

} // namespace haltbox
