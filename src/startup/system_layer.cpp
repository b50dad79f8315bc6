/*
 * Reads the two system settings files, the policies file and then the machine file, into a
 * SystemLayer. For each file, the code finds where it lives, reads it up to a size limit, parses
 * it as a registry file under HKEY_LOCAL_MACHINE and keeps only the values set on the file's own
 * key. A file that cannot be read or parsed, or that touches another key or deletes anything,
 * gives no values; it adds one notice and one problem entry instead. A file that reads but holds
 * values that checkSystemValues rejects keeps all of its values, and gets one notice listing them
 * plus one problem entry per value. systemProblemLines turns the gathered problems into text
 * lines.
 */
#include "startup/system_layer.h"

#include "platform/system_settings_location.h"
#include "startup/reg_file.h"
#include "startup/settings_schema.h"

#include <QCoreApplication>

#include <utility>

namespace haltbox {

namespace {

// A system file larger than this is refused rather than read into memory.
constexpr qint64 kMaxSystemFileBytes = 1024 * 1024;

// Key paths are compared without regard to case, as registry key names are.
bool sameKey(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True only for a strict subkey: the path must start with the key, then a backslash, then at least
// one more character. Example with key "Software\X" (10 chars): "software\x\Sub" matches, while
// "Software\X\" (11 chars, not longer than 11) and "Software\XY" (char 10 is 'Y') do not.
bool belowKey(const QString& path, const QString& key)
{
    return path.size() > key.size() + 1 && path.startsWith(key, Qt::CaseInsensitive) &&
           path.at(key.size()) == u'\\';
}

} // namespace

// Returns the values set on keyPath itself, in order of first appearance. Returns nothing, and
// sets the error when a pointer is given, if parsing fails or on the first change that lies
// outside keyPath and its subkeys or that deletes a key or value. Creating keys, and setting
// values on subkeys, are accepted but add nothing.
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
        // parsed.lines is indexed in step with parsed.changes, giving each change's source line
        // for the message.
        const int line = parsed.lines.at(i);
        // Writes the reason, prefixed with the change's line number, and yields nullopt, so each
        // refusal below is a single return.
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
            // Value names match case-insensitively. A later "Timeout" after "TIMEOUT" overwrites
            // that entry in place, keeping its position, and the stored name becomes "Timeout".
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

// An empty location from systemSettingsFile returns with no error and no values, so the file is
// then checked as one holding nothing.
SystemFile readSystemFile(const QString& name, const QString& keyPath)
{
    SystemFile read;
    read.file = systemSettingsFile(name);
    if (read.file.isEmpty())
        return read;
    const SystemFileBytes contents = readSystemSettingsBytes(read.file, kMaxSystemFileBytes);
    if (!contents.error.isEmpty()) {
        read.error = contents.error;
        return read;
    }
    const QByteArray& bytes = contents.bytes;
    // A result longer than kMaxSystemFileBytes is refused here as well, whatever
    // readSystemSettingsBytes did with the limit.
    if (bytes.size() > kMaxSystemFileBytes) {
        read.error = QCoreApplication::translate("haltbox::SystemLayer", "the file is larger than 1 MiB");
        return read;
    }
    // On a refusal, readSystemSettings writes its reason straight into read.error and read.values
    // stays empty.
    if (auto values = readSystemSettings(bytes, keyPath, &read.error))
        read.values = std::move(*values);
    return read;
}

SystemLayer readSystemLayer()
{
    SystemLayer layer;
    // Pairs of file name and key path; the order of this array is the order in which the files are
    // read.
    const std::pair<const QString*, const QString*> files[] = {
        {&kPolicySettingsFile, &kPolicySettingsPath}, {&kMachineSettingsFile, &kMachineSettingsPath}};
    for (const auto& [name, keyPath] : files) {
        SystemFile read = readSystemFile(*name, *keyPath);
        if (!read.error.isEmpty()) {
            layer.notices.append(systemFileNotice(read.file, read.error));
            layer.problems.push_back({read.file, QString(), read.error});
            continue;
        }
        // A pointer comparison: name points at one of the two constants listed above, so identity
        // tells which file this is.
        const bool policies = name == &kPolicySettingsFile;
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

// One line per problem, as "haltbox: file: name: reason"; the name part is left out for whole-file
// problems, whose name is empty.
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
