/*
 * Implements haltbox-reg, a reg.exe-style command line over the user's settings store. The
 * byte-argument runRegTool decodes each argument as strict UTF-8 and passes the text to the string
 * overload. That overload answers help itself, has parseArguments check the switches against each
 * command's shape, and has Tool::run dispatch to query, add, delete, export, import or schema
 * against the RegistryBackend. Keys under HKEY_LOCAL_MACHINE are read from the system's files
 * through machine(), and any change to them ends with exit code 3. Every step returns an optional
 * Failure, which runRegTool turns into one stderr line and its exit code; success leaves its
 * output on stdout and returns 0.
 */
#include "haltbox-reg/reg_tool.h"

#include "platform/registry_backend.h"
#include "platform/registry_path.h"
#include "platform/utf8_text.h"
#include "settings/reg_file.h"
#include "settings/registry.h"
#include "settings/settings.h"
#include "settings/settings_schema.h"
#include "settings/system_layer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextStream>
#include <QtEndian>

#include <map>
#include <optional>
#include <sys/stat.h>

namespace haltbox {

namespace {

// Exit codes of runRegTool: 0 success, 1 a command that failed, 2 wrong usage, which includes an
// argument that is not valid UTF-8.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kReadOnly = 3; // a change of HKEY_LOCAL_MACHINE, which only the system's files hold

// Registry files larger than this are refused rather than read into memory.
constexpr qint64 kMaxImportBytes = 64 * 1024 * 1024;

// The only root the user's store is shown under; fullName prefixes every shown key with it, and
// parseKey also accepts the short form HKCU.
const QString kRootName = QStringLiteral("HKEY_CURRENT_USER");
const QString kMachineRootName = QStringLiteral("HKEY_LOCAL_MACHINE");
QString doneText()
{
    // reg.exe's success line, printed by add, delete, export and import once their change or file
    // has been written.
    return QCoreApplication::translate("haltbox::RegTool", "The operation completed successfully.");
}

QString helpText()
{
    // The commands, switches, key names and file names are the same in every language.
    return QCoreApplication::translate(
        "haltbox::RegTool",
        "Usage: haltbox-reg COMMAND ...\n"
        "Reads and changes HaltBox's settings store, in the manner of reg.exe.\n"
        "\n"
        "  query KEY [/v NAME]            show the values and subkeys of KEY, or one value\n"
        "  add KEY /v NAME [/t TYPE] /d DATA [/f]\n"
        "                                 set a value; /f overwrites an existing one\n"
        "  delete KEY [/v NAME] [/f]      delete a key with its subkeys, or one value;\n"
        "                                 /f deletes without asking\n"
        "  export KEY FILE [/y]           write KEY and its subkeys to a registry file;\n"
        "                                 /y overwrites an existing file\n"
        "  import FILE                    apply a registry file, all of it or nothing\n"
        "  schema                         print, as JSON, every setting's name, kind, valid\n"
        "                                 values, default and the files that may hold it\n"
        "  --help                         show this text\n"
        "\n"
        "KEY is HKEY_CURRENT_USER\\path or HKCU\\path. NAME \"\" is the key's default value.\n"
        "query and export also read the system's settings, read-only:\n"
        "HKLM\\Software\\Morvane\\HaltBox (the machine's defaults, machine.reg, from the\n"
        "first folder of $XDG_CONFIG_DIRS (/etc/xdg) that holds Morvane/HaltBox/machine.reg) and\n"
        "HKLM\\Software\\Policies\\Morvane\\HaltBox (the policies, policies.reg, from\n"
        "/etc/xdg/Morvane/HaltBox alone, used only when root alone can change it);\n"
        "add, delete and import refuse them (exit code 3).\n"
        "TYPE is REG_SZ (the default), REG_DWORD (DATA decimal or 0x hex) or REG_BINARY\n"
        "(DATA hex digits, two for each byte). Switches may be written /x or -x, in any case.\n");
}

// Turns a store result into a translated phrase for stderr; a code not listed falls to "error N"
// with its number, so an unexpected result still gives a message.
QString describe(RegResult rc)
{
    switch (rc) {
    case regerr::FileNotFound:
        return QCoreApplication::translate("haltbox::RegTool", "the key or value does not exist");
    case regerr::AccessDenied:
        return QCoreApplication::translate("haltbox::RegTool", "access is denied");
    case regerr::InvalidHandle:
        return QCoreApplication::translate("haltbox::RegTool", "only HKEY_CURRENT_USER is available");
    case regerr::LockViolation:
        return QCoreApplication::translate("haltbox::RegTool", "the settings store stayed busy; try again");
    case regerr::InvalidParameter:
        return QCoreApplication::translate("haltbox::RegTool", "invalid parameter");
    case regerr::BadPathname:
        return QCoreApplication::translate("haltbox::RegTool", "invalid key name");
    case regerr::BadDatabase:
        return QCoreApplication::translate("haltbox::RegTool", "the settings store is damaged");
    case regerr::CantOpen:
        return QCoreApplication::translate("haltbox::RegTool", "the settings store cannot be opened");
    case regerr::CantRead:
        return QCoreApplication::translate("haltbox::RegTool", "the settings store cannot be read");
    case regerr::CantWrite:
        return QCoreApplication::translate("haltbox::RegTool", "the settings store cannot be written");
    default:
        return QCoreApplication::translate("haltbox::RegTool", "error %1").arg(rc);
    }
}

QString typeName(std::uint32_t type)
{
    // Maps a value's type number to its reg.exe name; the map is built once, on first use.
    static const std::map<std::uint32_t, QString> names = {
        {0, QStringLiteral("REG_NONE")},
        {1, QStringLiteral("REG_SZ")},
        {2, QStringLiteral("REG_EXPAND_SZ")},
        {3, QStringLiteral("REG_BINARY")},
        {4, QStringLiteral("REG_DWORD")},
        {5, QStringLiteral("REG_DWORD_BIG_ENDIAN")},
        {6, QStringLiteral("REG_LINK")},
        {7, QStringLiteral("REG_MULTI_SZ")},
        {8, QStringLiteral("REG_RESOURCE_LIST")},
        {9, QStringLiteral("REG_FULL_RESOURCE_DESCRIPTOR")},
        {10, QStringLiteral("REG_RESOURCE_REQUIREMENTS_LIST")},
        {11, QStringLiteral("REG_QWORD")},
    };
    const auto it = names.find(type);
    // Unknown types print as REG_0x with lower-case hex, e.g. type 20 gives REG_0x14.
    return it != names.end() ? it->second : QStringLiteral("REG_0x%1").arg(type, 0, 16);
}

QString utf16Text(const QByteArray& data)
{
    // Reads the data as little-endian UTF-16 code units; size / 2 drops an odd trailing byte, so 5
    // bytes give 2 characters.
    QString text(data.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<char16_t>(data.constData() + 2 * i));
    return text;
}

QString cutAtZero(const QString& text)
{
    // Keeps the text up to its first NUL, so a stored terminator and anything after it are not
    // shown.
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    return zero < 0 ? text : text.left(zero);
}

// A value's data as reg.exe shows it.
QString dataText(const RegValue& value)
{
    // REG_SZ is read as UTF-8, the form add writes, while REG_EXPAND_SZ and REG_MULTI_SZ are read
    // as UTF-16.
    switch (value.type) {
    case regtype::Sz:
        return cutAtZero(textFromUtf8(value.data));
    case regtype::ExpandSz:
        return cutAtZero(utf16Text(value.data));
    case regtype::MultiSz: {
        // The trailing empty parts left by the terminating NULs are dropped and the rest joined
        // with a literal backslash-zero, e.g. the strings a and b with a double NUL end show as
        // a\0b.
        QStringList parts = utf16Text(value.data).split(QChar(u'\0'));
        while (!parts.isEmpty() && parts.last().isEmpty())
            parts.removeLast();
        return parts.join(QStringLiteral("\\0"));
    }
    case regtype::Dword:
        // Numbers print as 0x and lower-case hex only when the size is exact; any other size
        // breaks out to the hex dump below.
        if (value.data.size() == 4)
            return QStringLiteral("0x%1").arg(qFromLittleEndian<quint32>(value.data.constData()), 0, 16);
        break;
    case regtype::Qword:
        if (value.data.size() == 8)
            return QStringLiteral("0x%1").arg(qFromLittleEndian<quint64>(value.data.constData()), 0, 16);
        break;
    default:
        break;
    }
    // Every other type, and a number of the wrong size, prints as upper-case hex bytes, e.g. the
    // bytes 01 and AB show as 01AB.
    return QString::fromLatin1(value.data.toHex().toUpper());
}

// What a command failed with: one line for stderr and the exit code.
struct Failure
{
    // One of kDone's siblings: kFailed, kUsage or kReadOnly, returned by runRegTool as the
    // process's exit code.
    int code;
    QString message;
};

Failure usage(const QString& message)
{
    // Usage failures carry exit code 2 and point at --help; they are used for the command's shape,
    // while bad values and store errors go through failed() with exit code 1.
    return {kUsage,
            QCoreApplication::translate("haltbox::RegTool", "%1 (see haltbox-reg --help)").arg(message)};
}

Failure failed(const QString& message)
{
    return {kFailed, message};
}

// A change of the system's settings, which the tool never makes: the key it names, or the registry
// file that holds keys of them.
Failure readOnlyKey(const QString& key)
{
    return {kReadOnly, QCoreApplication::translate("haltbox::RegTool",
                                                   "%1 is read-only: the system's settings are the files "
                                                   "machine.reg and policies.reg that an administrator "
                                                   "writes; nothing was changed")
                           .arg(key)};
}

Failure readOnlyFile(const QString& file)
{
    // Used by import when the file's header names HKEY_LOCAL_MACHINE; like readOnlyKey it gives
    // exit code 3 before anything is applied.
    return {kReadOnly, QCoreApplication::translate("haltbox::RegTool",
                                                   "%1 holds keys of HKEY_LOCAL_MACHINE, which is read-only: "
                                                   "the system's settings are the files machine.reg and "
                                                   "policies.reg that an administrator writes; nothing was "
                                                   "changed")
                           .arg(file)};
}

// Filled by parseArguments; a switch that was not given leaves its optional empty or its flag
// false, which both the "given twice" check and the per-command check rely on.
struct Arguments
{
    // Lower-cased, so QUERY and query are the same command; the error for an unknown command still
    // quotes it as typed.
    QString command;
    QStringList positional;
    std::optional<QString> name; // /v
    std::optional<QString> type; // /t
    std::optional<QString> data; // /d
    bool force = false;          // /f
    bool overwrite = false;      // /y
};

// Expects a non-empty list, which runRegTool ensures before calling; the first argument is the
// command and the rest are switches and positional arguments in any order.
std::optional<Failure> parseArguments(const QStringList& args, Arguments& a)
{
    // A switch is / or - followed by one or two letters or ?; anything else, such as a file path,
    // -5 or a key name, is positional. "/vv" matches here and is then refused below as unknown.
    static const QRegularExpression switchPattern(QStringLiteral("^[/-][A-Za-z?]{1,2}$"));
    a.command = args.first().toLower();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!switchPattern.match(arg).hasMatch()) {
            a.positional.append(arg);
            continue;
        }
        const QString letter = arg.mid(1).toLower();
        std::optional<QString>* target = letter == u"v"   ? &a.name
                                         : letter == u"t" ? &a.type
                                         : letter == u"d" ? &a.data
                                                          : nullptr;
        // /v, /t and /d take the next argument as their value whatever it looks like, so "/d /f"
        // sets the data to "/f" and does not set the flag.
        if (target) {
            if (target->has_value())
                return usage(QCoreApplication::translate("haltbox::RegTool", "%1 is given twice").arg(arg));
            if (i + 1 >= args.size())
                return usage(QCoreApplication::translate("haltbox::RegTool", "%1 needs a value").arg(arg));
            *target = args.at(++i);
        } else if (letter == u"f" || letter == u"y") {
            // /f and /y take no value; each may be given once.
            bool& flag = letter == u"f" ? a.force : a.overwrite;
            if (flag)
                return usage(QCoreApplication::translate("haltbox::RegTool", "%1 is given twice").arg(arg));
            flag = true;
        } else {
            return usage(QCoreApplication::translate("haltbox::RegTool", "unknown switch %1").arg(arg));
        }
    }

    // Each command's exact count of positional arguments, the switch letters it takes, and the
    // syntax that a usage error quotes.
    struct Shape
    {
        qsizetype positional;
        QString allowed; // switch letters the command takes
        QString syntax;
    };
    static const std::map<QString, Shape> shapes = {
        {QStringLiteral("query"), {1, QStringLiteral("v"), QStringLiteral("query KEY [/v NAME]")}},
        {QStringLiteral("add"),
         {1, QStringLiteral("vtdf"), QStringLiteral("add KEY /v NAME [/t TYPE] /d DATA [/f]")}},
        {QStringLiteral("delete"), {1, QStringLiteral("vf"), QStringLiteral("delete KEY [/v NAME] [/f]")}},
        {QStringLiteral("export"), {2, QStringLiteral("y"), QStringLiteral("export KEY FILE [/y]")}},
        {QStringLiteral("import"), {1, QString(), QStringLiteral("import FILE")}},
        {QStringLiteral("schema"), {0, QString(), QStringLiteral("schema")}},
    };
    const auto shape = shapes.find(a.command);
    if (shape == shapes.end())
        return usage(QCoreApplication::translate("haltbox::RegTool", "unknown command %1").arg(args.first()));
    const Shape& s = shape->second;
    // Every switch present is checked against the command's allowed letters, e.g. query with /f
    // fails as "/f does not belong to query".
    const std::pair<bool, QChar> given[] = {{a.name.has_value(), u'v'},
                                            {a.type.has_value(), u't'},
                                            {a.data.has_value(), u'd'},
                                            {a.force, u'f'},
                                            {a.overwrite, u'y'}};
    for (const auto& [present, letter] : given) {
        if (present && !s.allowed.contains(letter))
            return usage(QCoreApplication::translate("haltbox::RegTool", "/%1 does not belong to %2")
                             .arg(letter, a.command));
    }
    // The count of positional arguments must match exactly, and add also needs /v and /d; /t stays
    // optional and defaults later to REG_SZ.
    if (a.positional.size() != s.positional || (a.command == u"add" && (!a.name || !a.data)))
        return usage(
            QCoreApplication::translate("haltbox::RegTool", "the command is: haltbox-reg %1").arg(s.syntax));
    return std::nullopt;
}

// A KEY argument: its root and its path below that root.
struct KeyName
{
    bool machine = false; // HKEY_LOCAL_MACHINE, read from the system's files
    QString path;
};

// The root is the text before the first backslash, upper-cased so hkcu and HkLm are accepted; a
// KEY with no backslash names the root itself and gives an empty path.
std::optional<Failure> parseKey(const QString& key, KeyName& name)
{
    const qsizetype slash = key.indexOf(u'\\');
    const QString root = (slash < 0 ? key : key.left(slash)).toUpper();
    name.machine = root == kMachineRootName || root == u"HKLM";
    // The other standard roots get their own refusal, and any other text an invalid-name message;
    // both give exit code 1, not a usage error.
    if (root != kRootName && root != u"HKCU" && !name.machine) {
        static const QStringList others = {QStringLiteral("HKCR"), QStringLiteral("HKEY_CLASSES_ROOT"),
                                           QStringLiteral("HKU"),  QStringLiteral("HKEY_USERS"),
                                           QStringLiteral("HKCC"), QStringLiteral("HKEY_CURRENT_CONFIG")};
        if (others.contains(root))
            return failed(
                QCoreApplication::translate(
                    "haltbox::RegTool", "only HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE are available, not %1")
                    .arg(key.left(slash)));
        return failed(
            QCoreApplication::translate("haltbox::RegTool",
                                        "invalid key name %1: it must begin with HKEY_CURRENT_USER or HKCU, "
                                        "HKEY_LOCAL_MACHINE or HKLM")
                .arg(key));
    }
    // When splitKeyPath gives nothing, the key is refused as having an empty part; otherwise its
    // levels are joined again with single backslashes.
    const auto levels = splitKeyPath(slash < 0 ? QString() : key.mid(slash + 1));
    if (!levels)
        return failed(
            QCoreApplication::translate("haltbox::RegTool", "invalid key name %1: it has an empty part")
                .arg(key));
    name.path = levels->join(u'\\');
    return std::nullopt;
}

// The key path with every existing level in the case in which it was first written.
QString storedCase(RegistryBackend& backend, const QString& path)
{
    // Walks the levels from the top, listing each parent's subkeys and replacing the level with
    // the one that matches ignoring case. It stops at the first level that is missing or cannot be
    // listed, leaving that level and the ones after it as typed: software\foo, where only Software
    // exists, gives Software\foo.
    if (path.isEmpty())
        return path;
    QStringList levels = path.split(u'\\');
    QString parent;
    for (QString& level : levels) {
        QStringList names;
        if (backend.listSubkeys(parent, names) != regerr::Success)
            break;
        bool found = false;
        for (const QString& name : std::as_const(names)) {
            if (name.toCaseFolded() == level.toCaseFolded()) {
                level = name;
                found = true;
                break;
            }
        }
        if (!found)
            break;
        parent = parent.isEmpty() ? level : parent + u'\\' + level;
    }
    return levels.join(u'\\');
}

QString fullName(const QString& path)
{
    // An empty path is the root itself, shown without a trailing backslash.
    return path.isEmpty() ? kRootName : kRootName + u'\\' + path;
}

QString valueLabel(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("(Default)") : name;
}

std::optional<Failure> storeFailure(RegResult rc)
{
    // Success gives no Failure, so callers can chain "if (auto failure = storeFailure(...))" and
    // return it.
    if (rc == regerr::Success)
        return std::nullopt;
    return failed(describe(rc));
}

// Runs one parsed command against borrowed references; m_system may be null, in which case
// tellSetByPolicy reads the system layer itself when it first needs it.
class Tool
{
public:
    Tool(RegistryBackend& backend, QTextStream& out, QTextStream& err, QTextStream& in,
         const SystemLayer* system)
        : m_backend(backend), m_out(out), m_err(err), m_in(in), m_system(system)
    {
    }

    std::optional<Failure> run(const Arguments& a)
    {
        // import and schema take no KEY. The others parse KEY first and send HKEY_LOCAL_MACHINE to
        // machine(); the final branch is export, since parseArguments lets through only these
        // commands.
        if (a.command == u"import")
            return import(a.positional.at(0));
        if (a.command == u"schema") {
            m_out << QString::fromUtf8(settingsSchemaJson());
            return std::nullopt;
        }
        KeyName key;
        if (auto failure = parseKey(a.positional.at(0), key))
            return failure;
        if (key.machine)
            return machine(a, key.path);
        const QString& path = key.path;
        if (a.command == u"query")
            return query(path, a.name);
        if (a.command == u"add")
            return add(path, a);
        if (a.command == u"delete")
            return remove(path, a.name, a.force);
        return exportTo(path, a.positional.at(1), a.overwrite);
    }

private:
    // query and export of the system's keys; every change is refused.
    std::optional<Failure> machine(const Arguments& a, const QString& path)
    {
        // Built from the path as typed, so a refused add or delete names the key the user gave.
        const QString shown = kMachineRootName + (path.isEmpty() ? QString() : u'\\' + path);
        if (a.command == u"add" || a.command == u"delete")
            return readOnlyKey(shown);
        // Only these two machine keys exist, compared ignoring case; any other path, a subkey of
        // them or a parent, is reported as missing.
        const bool policies = path.compare(kPolicySettingsPath, Qt::CaseInsensitive) == 0;
        if (!policies && path.compare(kMachineSettingsPath, Qt::CaseInsensitive) != 0)
            return failed(QCoreApplication::translate(
                              "haltbox::RegTool",
                              "the key %1 does not exist (HKEY_LOCAL_MACHINE holds only "
                              "Software\\Morvane\\HaltBox and Software\\Policies\\Morvane\\HaltBox)")
                              .arg(shown));
        const QString keyPath = policies ? kPolicySettingsPath : kMachineSettingsPath;
        const SystemFile read =
            readSystemFile(policies ? kPolicySettingsFile : kMachineSettingsFile, keyPath);
        // An empty file name means no system file was found; a file that was found but could not
        // be read or parsed carries its error instead.
        if (read.file.isEmpty())
            return failed(QCoreApplication::translate("haltbox::RegTool",
                                                      "the key %1 does not exist: no system file %2 is there")
                              .arg(kMachineRootName + u'\\' + keyPath,
                                   policies ? kPolicySettingsFile : kMachineSettingsFile));
        if (!read.error.isEmpty())
            return failed(QCoreApplication::translate("haltbox::RegTool", "cannot read %1: %2")
                              .arg(read.file, read.error));
        const QString full = kMachineRootName + u'\\' + keyPath;
        if (a.command == u"query") {
            std::vector<RegValue> values;
            // With /v, every value whose name matches ignoring case is printed; none matching
            // gives exit code 1.
            if (a.name) {
                const QString folded = a.name->toCaseFolded();
                for (const RegValue& v : read.values) {
                    if (v.name.toCaseFolded() == folded)
                        values.push_back(v);
                }
                if (values.empty())
                    return failed(
                        QCoreApplication::translate("haltbox::RegTool", "the value %1 does not exist in %2")
                            .arg(valueLabel(*a.name), full));
            } else {
                values = read.values;
            }
            // The machine keys are shown without subkeys, since each system file holds just its
            // one key.
            printValues(full, values, {});
            return std::nullopt;
        }
        // Same file rules as a user export; the file is written with the HKEY_LOCAL_MACHINE root
        // and the key path in its canonical case.
        if (auto failure = exportTarget(a.positional.at(1), a.overwrite))
            return failure;
        return writeExport({RegFileKey{keyPath, read.values}}, a.positional.at(1), RegFileRoot::LocalMachine);
    }

    // reg.exe's layout: a blank line and the key, one four-space-separated name, type and data
    // line per value, the subkeys as full names after a blank line, and a closing blank line.
    void printValues(const QString& shown, const std::vector<RegValue>& values, const QStringList& subkeys)
    {
        m_out << u'\n' << shown << u'\n';
        for (const RegValue& value : values)
            m_out << QStringLiteral("    %1    %2    %3\n")
                         .arg(valueLabel(value.name), typeName(value.type), dataText(value));
        if (!subkeys.isEmpty()) {
            m_out << u'\n';
            for (const QString& subkey : subkeys)
                m_out << shown << u'\\' << subkey << u'\n';
        }
        m_out << u'\n';
    }

    std::optional<Failure> keyMustExist(const QString& path)
    {
        // Opening the key serves as the existence check; FileNotFound gets a message naming the
        // key, and any other error goes through describe().
        const RegResult rc = m_backend.openKey(path);
        if (rc == regerr::FileNotFound)
            return failed(QCoreApplication::translate("haltbox::RegTool", "the key %1 does not exist")
                              .arg(fullName(path)));
        return storeFailure(rc);
    }

    std::optional<Failure> query(const QString& path, const std::optional<QString>& name)
    {
        if (auto failure = keyMustExist(path))
            return failure;
        // The shown name takes the stored case once the key is known to exist, so hkcu\software
        // prints as the levels were first written.
        const QString shown = fullName(storedCase(m_backend, path));
        std::vector<RegValue> values;
        QStringList subkeys;
        if (name) {
            RegResult rc = regerr::Success;
            // queryValue reports through rc: FileNotFound is a missing value, and an empty result
            // with any other code is a store failure.
            auto value = m_backend.queryValue(path, *name, &rc);
            if (rc == regerr::FileNotFound)
                return failed(
                    QCoreApplication::translate("haltbox::RegTool", "the value %1 does not exist in %2")
                        .arg(valueLabel(*name), shown));
            if (!value)
                return storeFailure(rc);
            values.push_back(std::move(*value));
        } else {
            if (auto failure = storeFailure(m_backend.listValues(path, values)))
                return failure;
            if (auto failure = storeFailure(m_backend.listSubkeys(path, subkeys)))
                return failure;
        }
        printValues(shown, values, subkeys);
        return std::nullopt;
    }

    std::optional<Failure> add(const QString& path, const Arguments& a)
    {
        RegValue value;
        value.name = *a.name;
        // The type is case-insensitive; REG_SZ is stored as UTF-8 with no terminating NUL.
        const QString type = a.type.value_or(QStringLiteral("REG_SZ")).toUpper();
        const QString& data = *a.data;
        if (type == u"REG_SZ") {
            value.type = regtype::Sz;
            value.data = data.toUtf8();
        } else if (type == u"REG_DWORD") {
            // The patterns cap the digits, so toULongLong cannot overflow: 8 hex digits reach at
            // most 0xFFFFFFFF, but 10 decimal digits reach 9999999999, so 4294967296 passes the
            // pattern and is refused by the bound below.
            static const QRegularExpression hex(QStringLiteral("^0[xX][0-9A-Fa-f]{1,8}$"));
            static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,10}$"));
            bool ok = false;
            qulonglong number = 0;
            if (hex.match(data).hasMatch())
                number = data.mid(2).toULongLong(&ok, 16);
            else if (decimal.match(data).hasMatch())
                number = data.toULongLong(&ok, 10);
            if (!ok || number > 0xFFFFFFFFull)
                return failed(QCoreApplication::translate(
                                  "haltbox::RegTool",
                                  "invalid REG_DWORD data %1: give a number from 0 to 4294967295, "
                                  "in decimal or as 0x hex")
                                  .arg(data));
            value.type = regtype::Dword;
            value.data.resize(4);
            // Stored as four little-endian bytes, e.g. 0x10 gives 10 00 00 00.
            qToLittleEndian(static_cast<quint32>(number), value.data.data());
        } else if (type == u"REG_BINARY") {
            // An even count of hex digits; the empty string also matches and stores a zero-length
            // value.
            static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
            if (!hex.match(data).hasMatch())
                return failed(
                    QCoreApplication::translate(
                        "haltbox::RegTool", "invalid REG_BINARY data %1: give hex digits, two for each byte")
                        .arg(data));
            value.type = regtype::Binary;
            value.data = QByteArray::fromHex(data.toLatin1());
        } else {
            // The message quotes the type as the user typed it, not upper-cased.
            return failed(QCoreApplication::translate("haltbox::RegTool",
                                                      "unknown type %1: use REG_SZ, REG_DWORD or REG_BINARY")
                              .arg(*a.type));
        }
        // Without /f, only a value that is found stops the add; any other outcome of the lookup
        // goes on to setValue, which reports its own error.
        if (!a.force) {
            RegResult rc = regerr::Success;
            if (m_backend.queryValue(path, value.name, &rc))
                return failed(
                    QCoreApplication::translate("haltbox::RegTool",
                                                "the value %1 already exists in %2; add /f to overwrite it")
                        .arg(valueLabel(value.name), fullName(storedCase(m_backend, path))));
        }
        if (auto failure = storeFailure(m_backend.setValue(path, value)))
            return failure;
        m_out << doneText() << u'\n';
        // The warning comes only after the value was written and the success line printed.
        tellSetByPolicy({{RegChange::Kind::SetValue, path, value}});
        return std::nullopt;
    }

    // One line for each value written to the settings key that the administrator's policy holds,
    // and which the program therefore never reads from the user's store.
    void tellSetByPolicy(const std::vector<RegChange>& written)
    {
        // The SettingsStore and its system layer are set up only when some change targets the
        // program's settings key, so other writes never read the system's files.
        std::optional<SettingsStore> reg;
        QStringList told;
        for (const RegChange& change : written) {
            // Only value sets under kSettingsPath count, each name once ignoring case, so an
            // import that sets one name twice warns once.
            if (change.kind != RegChange::Kind::SetValue ||
                change.keyPath.compare(kSettingsPath, Qt::CaseInsensitive) != 0 ||
                told.contains(change.value.name, Qt::CaseInsensitive))
                continue;
            if (!reg) {
                reg.emplace(m_backend);
                reg->setSystemLayer(m_system != nullptr ? *m_system : readSystemLayer());
            }
            if (!fixedByPolicy(*reg, change.value.name))
                continue;
            told.append(change.value.name);
            // stdout is flushed before the stderr line so the success line comes first when both
            // go to one terminal.
            m_out.flush();
            m_err << QStringLiteral("haltbox-reg: ")
                  << QCoreApplication::translate("haltbox::RegTool",
                                                 "%1 is set by your administrator's policy; the value "
                                                 "written here has no effect while the policy holds")
                         .arg(valueLabel(change.value.name))
                  << u'\n';
            m_err.flush();
        }
    }

    // Accepts y and yes in English always, plus the translated word and its first letter; any
    // other answer, an empty line or end of input means no.
    bool confirmed(const QString& question)
    {
        //: A question that asks for "yes" or "y" (or the translated "yes" or its first letter).
        m_out << QCoreApplication::translate("haltbox::RegTool", "%1 (Yes/No) ").arg(question);
        m_out.flush();
        const QString line = m_in.readLine();
        // At end of input readLine gives a null string; the newline ends the prompt's line so
        // later output starts cleanly.
        if (line.isNull())
            m_out << u'\n'; // no answer: end the question's line
        const QString answer = line.trimmed().toLower();
        //: The answer to a question that confirms it; its first letter does too, as do "yes" and "y".
        const QString yes = QCoreApplication::translate("haltbox::RegTool", "yes").toLower();
        return answer == u"y" || answer == u"yes" ||
               (!yes.isEmpty() && (answer == yes || answer == yes.left(1)));
    }

    std::optional<Failure> remove(const QString& path, const std::optional<QString>& name, bool force)
    {
        // Deleting the whole root is refused, but a value of the root itself (/v with an empty
        // path) may be deleted.
        if (!name && path.isEmpty())
            return failed(QCoreApplication::translate("haltbox::RegTool",
                                                      "HKEY_CURRENT_USER itself cannot be deleted"));
        if (auto failure = keyMustExist(path))
            return failure;
        const QString shown = fullName(storedCase(m_backend, path));
        if (name) {
            RegResult rc = regerr::Success;
            // The value's existence is checked before the question, so the user is never asked
            // about a value that is not there.
            if (!m_backend.queryValue(path, *name, &rc)) {
                if (rc == regerr::FileNotFound)
                    return failed(
                        QCoreApplication::translate("haltbox::RegTool", "the value %1 does not exist in %2")
                            .arg(valueLabel(*name), shown));
                return storeFailure(rc);
            }
        }
        const QString question =
            name ? QCoreApplication::translate("haltbox::RegTool", "Delete the value %1 of %2?")
                       .arg(valueLabel(*name), shown)
                 : QCoreApplication::translate("haltbox::RegTool", "Delete the key %1 and all its subkeys?")
                       .arg(shown);
        // /f skips the question; a refusal exits with code 1 and "nothing was deleted".
        if (!force && !confirmed(question))
            return failed(QCoreApplication::translate("haltbox::RegTool", "nothing was deleted"));
        if (auto failure =
                storeFailure(name ? m_backend.deleteValue(path, *name) : m_backend.deleteTree(path)))
            return failure;
        m_out << doneText() << u'\n';
        return std::nullopt;
    }

    // Where an export may write: a new file, or with /y over a regular file (through a symbolic
    // link, to the file it names). A device, a pipe, a folder or a socket is never replaced.
    static std::optional<Failure> exportTarget(const QString& file, bool overwrite)
    {
        struct stat st = {};
        // Any stat failure, a missing file above all, lets the export go on as to a new file;
        // QSaveFile then reports errors such as a missing folder.
        if (::stat(QFile::encodeName(file).constData(), &st) != 0)
            return std::nullopt;
        if (!overwrite)
            return failed(
                QCoreApplication::translate("haltbox::RegTool", "%1 already exists; add /y to overwrite it")
                    .arg(file));
        // Reached only with /y: an existing target must be a regular file to be replaced.
        if (!S_ISREG(st.st_mode))
            return failed(QCoreApplication::translate(
                              "haltbox::RegTool",
                              "%1 is not a regular file; an export writes only to a new file or "
                              "over a regular file")
                              .arg(file));
        return std::nullopt;
    }

    std::optional<Failure> exportTo(const QString& path, const QString& file, bool overwrite)
    {
        // The key is checked before the target, so a missing key is reported even when the file
        // already exists and /y was not given.
        if (auto failure = keyMustExist(path))
            return failure;
        if (auto failure = exportTarget(file, overwrite))
            return failure;
        // One read of the whole tree, which also gives the key's path in its stored case.
        std::vector<RegFileKey> keys;
        if (auto failure = storeFailure(m_backend.readTree(path, keys)))
            return failure;
        return writeExport(keys, file, RegFileRoot::CurrentUser);
    }

    std::optional<Failure> writeExport(const std::vector<RegFileKey>& keys, const QString& file,
                                       RegFileRoot root)
    {
        QByteArray bytes;
        QString error;
        // The whole file is built in memory first, so a serializing error leaves the target
        // untouched.
        if (!writeRegFile(keys, bytes, &error, root))
            return failed(QCoreApplication::translate("haltbox::RegTool", "cannot export: %1").arg(error));
        // The file holds the scrambled password, its question and its answer, which are easily
        // unscrambled: readable by its owner alone, like the store, whatever the umask.
        QSaveFile out(file);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves any existing file as it was; the owner-only permissions are set before the
        // data is written.
        if (!out.open(QIODevice::WriteOnly) ||
            !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            out.write(bytes) != bytes.size() || !out.commit())
            return failed(QCoreApplication::translate("haltbox::RegTool", "cannot write %1: %2")
                              .arg(file, out.errorString()));
        m_out << doneText() << u'\n';
        return std::nullopt;
    }

    std::optional<Failure> import(const QString& file)
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return failed(QCoreApplication::translate("haltbox::RegTool", "cannot read %1: %2")
                              .arg(file, in.errorString()));
        // Reads one byte past the limit, so a file of exactly kMaxImportBytes is accepted and a
        // larger one is detected without reading the rest.
        const QByteArray bytes = in.read(kMaxImportBytes + 1);
        if (bytes.size() > kMaxImportBytes)
            return failed(
                QCoreApplication::translate("haltbox::RegTool", "%1 is too large for a registry file")
                    .arg(file));
        if (in.error() != QFileDevice::NoError)
            return failed(QCoreApplication::translate("haltbox::RegTool", "cannot read %1: %2")
                              .arg(file, in.errorString()));
        const RegFileParse parsed = parseRegFile(bytes);
        // Checked before the parse result, so a file naming HKEY_LOCAL_MACHINE gets exit code 3
        // and not a parse error.
        const QString otherRoot = parsed.otherRoot.toUpper();
        if (otherRoot == kMachineRootName || otherRoot == u"HKLM")
            return readOnlyFile(file);
        if (!parsed.ok())
            return failed(QStringLiteral("%1: %2").arg(file, parsed.error));
        // The whole change list goes to the backend in one applyBatch call; a failure there
        // returns before any success line or policy warning.
        if (auto failure = storeFailure(m_backend.applyBatch(parsed.changes)))
            return failure;
        m_out << doneText() << u'\n';
        tellSetByPolicy(parsed.changes);
        return std::nullopt;
    }

    RegistryBackend& m_backend;
    QTextStream& m_out;
    QTextStream& m_err;
    QTextStream& m_in;
    const SystemLayer* m_system;
};

} // namespace

int runRegTool(const QStringList& args, RegistryBackend& backend, QTextStream& out, QTextStream& err,
               QTextStream& in, const SystemLayer* system)
{
    // Help is recognised only as the first argument, in any case, and exits 0 whatever follows it.
    static const QStringList help = {QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("/?"),
                                     QStringLiteral("-?")};
    std::optional<Failure> failure;
    // No arguments at all is a usage failure with exit code 2.
    if (args.isEmpty()) {
        failure = usage(QCoreApplication::translate("haltbox::RegTool", "no command given"));
    } else if (help.contains(args.first(), Qt::CaseInsensitive)) {
        out << helpText();
        out.flush();
        return kDone;
    } else {
        Arguments parsed;
        failure = parseArguments(args, parsed);
        if (!failure)
            failure = Tool(backend, out, err, in, system).run(parsed);
    }
    // stdout is flushed before the error line, so output a command already printed comes first.
    out.flush();
    if (!failure)
        return kDone;
    // Exactly one line, whatever names the message quotes.
    QString message = failure->message;
    // e.g. a key name typed with a newline in it shows as a space, so the stderr message stays one
    // line.
    message.replace(u'\r', u' ').replace(u'\n', u' ');
    err << QStringLiteral("haltbox-reg: ") << message << u'\n';
    err.flush();
    return failure->code;
}

// Receives the raw argv bytes; each is decoded and checked before any of them is parsed.
int runRegTool(const QByteArrayList& rawArgs, RegistryBackend& backend, QTextStream& out, QTextStream& err,
               QTextStream& in, const SystemLayer* system)
{
    QStringList args;
    for (qsizetype i = 0; i < rawArgs.size(); ++i) {
        // A fresh stateless decoder for each argument, so an error in one cannot carry into the
        // next; a leading byte-order mark becomes U+FEFF rather than being dropped.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        args.append(utf8(rawArgs.at(i)));
        // The first invalid argument, numbered from 1, stops everything with exit code 2 before
        // any command runs.
        if (utf8.hasError()) {
            err << QStringLiteral("haltbox-reg: ")
                << QCoreApplication::translate("haltbox::RegTool",
                                               "argument %1 is not valid UTF-8; nothing was done")
                       .arg(i + 1)
                << u'\n';
            err.flush();
            return kUsage;
        }
    }
    return runRegTool(args, backend, out, err, in, system);
}

} // namespace haltbox
