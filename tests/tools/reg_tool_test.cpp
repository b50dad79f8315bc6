// haltbox-reg, run in-process and as the built program.
#include "haltbox-reg/reg_tool.h"
#include "settings/registry.h"
#include "settings/system_layer.h"
#include "support/registry_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>
#include <QtEndian>

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// Path as the store itself keys it, with no root. Tests add "HKCU\\" or "HKEY_CURRENT_USER\\" in
// front when they pass it to the tool.
const QString kKey = QStringLiteral("Software\\Morvane\\HaltBox");

// What one run of the tool gave back. code stays at -1 only if nothing set it.
struct ToolRun
{
    int code = -1;
    QString out;
    QString err;
};

// Every test starts from the same two entries: atddmo="12" in the settings key and x="y" in its
// subkey Sub. Refusal cases such as AddOverExistingValue and DeleteValueAnsweredNo, and the
// expected query texts, depend on both. The store file also lives in dir, so folder listings
// include it.
class RegTool : public StoreTest
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(store.setValue(kKey, {QStringLiteral("atddmo"), regtype::Sz, "12"}), regerr::Success);
        ASSERT_EQ(store.setValue(kKey + QStringLiteral("\\Sub"), {QStringLiteral("x"), regtype::Sz, "y"}),
                  regerr::Success);
    }

    // Paths in the fixture's temporary folder, beside registry.sqlite.
    QString file(const QString& name) const { return dir.path() + u'/' + name; }

    // The system's settings that an in-process run compares its writes with.
    SystemLayer system;

    // Runs the tool in-process on the fixture's own store object, so its writes are visible to
    // dumpStore at once. The streams are flushed before returning so that r.out and r.err hold
    // every character written.
    ToolRun run(const QStringList& args, QString input = QString())
    {
        ToolRun r;
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        QTextStream in(&input);
        r.code = runRegTool(args, store, out, err, in, &system);
        out.flush();
        err.flush();
        return r;
    }

    // The built program, on this test's store.
    // `language` is the LANG and LANGUAGE of the run; the tests' C locale where it is empty.
    ToolRun runProgram(const QStringList& args, const QByteArray& input = QByteArray(),
                       const std::pair<QString, QString>& language = {})
    {
        // Starts from the test main's environment: temporary folders, no machine buses, C locale.
        // Only the store path and, when asked, the language are changed.
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HALTBOX_REGISTRY"), storePath());
        if (!language.first.isEmpty()) {
            // LC_ALL and LC_MESSAGES outrank LANG for message texts, so both are removed or LANG
            // would never take effect.
            env.remove(QStringLiteral("LC_ALL"));
            env.remove(QStringLiteral("LC_MESSAGES"));
            env.insert(QStringLiteral("LANG"), language.first);
            env.insert(QStringLiteral("LANGUAGE"), language.second);
        }
        process.setProcessEnvironment(env);
        process.start(builtProgram(QStringLiteral("haltbox-reg")), args);
        EXPECT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
        process.write(input);
        // Closing stdin gives a question read from it end of input, instead of leaving it waiting
        // until the timeout.
        process.closeWriteChannel();
        // If the program fails to start, only expectations fail. The run then returns whatever
        // empty output and exit code QProcess reports.
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
};

// Key paths and value names match regardless of case: hkcu, MORVANE and -V N all work. Output uses
// the stored spellings and the long root name. Query is not recursive: Sub shows as a header only,
// without its value x. The empty name prints as (Default). Values appear in the order they were
// written.
TEST_F(RegTool, QueryShowsValuesAndSubkeysAsRegExeDoes)
{
    ASSERT_EQ(store.setValue(kKey, {QString(), regtype::Sz, "d"}), regerr::Success);
    QByteArray dword(4, '\0');
    // A DWORD is stored as four little-endian bytes; 42 is shown as 0x2a.
    qToLittleEndian<quint32>(42, dword.data());
    ASSERT_EQ(store.setValue(kKey, {QStringLiteral("n"), regtype::Dword, dword}), regerr::Success);
    // Binary data prints as uppercase hex with no separators, so bytes 01 and ab print as 01AB.
    ASSERT_EQ(store.setValue(kKey, {QStringLiteral("b"), regtype::Binary, "\x01\xab"}), regerr::Success);

    const ToolRun all = run({QStringLiteral("QUERY"), QStringLiteral("hkcu\\software\\MORVANE\\haltbox")});
    EXPECT_EQ(all.code, 0);
    EXPECT_EQ(all.err, QString());
    EXPECT_EQ(all.out, QStringLiteral("\nHKEY_CURRENT_USER\\Software\\Morvane\\HaltBox\n"
                                      "    atddmo    REG_SZ    12\n"
                                      "    (Default)    REG_SZ    d\n"
                                      "    n    REG_DWORD    0x2a\n"
                                      "    b    REG_BINARY    01AB\n"
                                      "\n"
                                      "HKEY_CURRENT_USER\\Software\\Morvane\\HaltBox\\Sub\n"
                                      "\n"));

    const ToolRun one = run({QStringLiteral("query"), QStringLiteral("HKEY_CURRENT_USER\\") + kKey,
                             QStringLiteral("-V"), QStringLiteral("N")});
    EXPECT_EQ(one.code, 0);
    EXPECT_EQ(
        one.out,
        QStringLiteral("\nHKEY_CURRENT_USER\\Software\\Morvane\\HaltBox\n    n    REG_DWORD    0x2a\n\n"));
}

// Switches work with / or -, in either case, and type names work in either case. The fifth add
// names S with /F and overwrites s, but the dump keeps the first spelling and the first position.
// DWORD data accepts decimal up to 4294967295 and hex with 0x, for example 0x2A becomes bytes
// 2a000000.
TEST_F(RegTool, AddWritesEachType)
{
    const QString key = QStringLiteral("HKCU\\Software\\New");
    EXPECT_EQ(run({QStringLiteral("add"), key, QStringLiteral("/v"), QStringLiteral("s"),
                   QStringLiteral("/d"), QStringLiteral("/f")})
                  .code,
              0);
    EXPECT_EQ(
        run({QStringLiteral("add"), key, QStringLiteral("/v"), QStringLiteral("n"), QStringLiteral("/T"),
             QStringLiteral("reg_dword"), QStringLiteral("/d"), QStringLiteral("4294967295")})
            .code,
        0);
    EXPECT_EQ(
        run({QStringLiteral("add"), key, QStringLiteral("-v"), QStringLiteral("h"), QStringLiteral("-t"),
             QStringLiteral("REG_DWORD"), QStringLiteral("-d"), QStringLiteral("0x2A")})
            .code,
        0);
    EXPECT_EQ(run({QStringLiteral("add"), key, QStringLiteral("/v"), QString(), QStringLiteral("/t"),
                   QStringLiteral("REG_BINARY"), QStringLiteral("/d"), QStringLiteral("00fF10")})
                  .code,
              0);
    EXPECT_EQ(run({QStringLiteral("add"), key, QStringLiteral("/v"), QStringLiteral("S"),
                   QStringLiteral("/d"), QStringLiteral("again"), QStringLiteral("/F")})
                  .code,
              0);

    const QStringList dump = dumpStore(store);
    // Takes the dump from this key's header to its end, so the check also requires that nothing
    // follows Software\New in the walk. Type numbers are as the store keeps them: 1 text, 4 DWORD,
    // 3 binary. The empty name dumps as "=3:00ff10".
    EXPECT_EQ(dump.mid(dump.indexOf(QStringLiteral("[Software\\New]"))),
              (QStringList{QStringLiteral("[Software\\New]"),
                           QStringLiteral("s=1:%1").arg(QString::fromLatin1(QByteArray("again").toHex())),
                           QStringLiteral("n=4:ffffffff"), QStringLiteral("h=4:2a000000"),
                           QStringLiteral("=3:00ff10")}));
}

// code is the expected exit code. Across the table, 2 marks a malformed command line, 1 an
// operation that cannot be done, and 3 a change to the read-only system keys. input feeds standard
// input.
struct BadCommand
{
    const char* name;
    QStringList args; // "@" stands for the test's folder
    int code;
    QString input = QString();
};

class RegToolRefuses : public RegTool, public ::testing::WithParamInterface<BadCommand>
{
};

TEST_P(RegToolRefuses, WithOneLineAndNoChange)
{
    const BadCommand& c = GetParam();
    writeFile(file(QStringLiteral("exists.reg")), "old");
    writeFile(file(QStringLiteral("bad.reg")), "Windows Registry Editor Version 5.00\n\n"
                                               "[HKEY_CURRENT_USER\\Software\\Morvane\\HaltBox]\n"
                                               "\"atddmo\"=\"13\"\n"
                                               "\"bad\"=dword:xyz\n");
    writeFile(file(QStringLiteral("hklm.reg")),
              "REGEDIT4\n[HKCU\\Software\\A]\n[HKEY_LOCAL_MACHINE\\Software]\n");
    // A special file that an export must never replace.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file(QStringLiteral("pipe"))).constData(), 0600), 0);
    QStringList args;
    for (const QString& arg : c.args)
        args << QString(arg).replace(u'@', dir.path());
    const QStringList before = dumpStore(store);

    const ToolRun r = run(args, c.input);
    EXPECT_EQ(r.code, c.code);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("haltbox-reg: "))) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith(u'\n'));
    // Exactly one line of error text, prefixed with the program's name, whatever the failure.
    EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
    EXPECT_EQ(dumpStore(store), before);
    EXPECT_EQ(readFile(file(QStringLiteral("exists.reg"))), "old");
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("new.reg"))));
    struct stat st = {};
    // lstat rather than stat, so the check sees the pipe itself and would notice if it had been
    // replaced by a regular file.
    ASSERT_EQ(::lstat(QFile::encodeName(file(QStringLiteral("pipe"))).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (std::string(c.name) == "ImportBadLine") {
        EXPECT_TRUE(r.err.contains(QStringLiteral("line 5"))) << r.err.toStdString();
    }
}

// Builds a QStringList from C strings read as UTF-8, to keep the table rows short.
QStringList A(std::initializer_list<const char*> args)
{
    QStringList out;
    for (const char* arg : args)
        out << QString::fromUtf8(arg);
    return out;
}

// Each row's name becomes its test name. Cases worth noting: EmptyKeyLevel has a doubled
// backslash, DwordTooLarge is 2^32, DwordHexTooLong has nine hex digits, and AddOverExistingValue
// matches atddmo in another case without /f. An empty input counts as No in DeleteWithoutAnswer.
// /y does not allow writing over a pipe or a folder ("@" alone). ImportNotARegistryFile reads the
// three bytes "old". HKCR gives 1, not the 3 of HKLM.
INSTANTIATE_TEST_SUITE_P(
    RegTool, RegToolRefuses,
    ::testing::ValuesIn(std::vector<BadCommand>{
        {"NoCommand", {}, 2},
        {"UnknownCommand", A({"frob"}), 2},
        {"QueryWithoutKey", A({"query"}), 2},
        {"QueryTwoKeys", A({"query", "HKCU\\Software", "HKCU\\Other"}), 2},
        {"UnknownSwitch", A({"query", "HKCU\\Software", "/z"}), 2},
        {"SwitchWithoutValue", A({"query", "HKCU\\Software", "/v"}), 2},
        {"AddWithoutData", A({"add", "HKCU\\Software\\X", "/v", "n"}), 2},
        {"AddWithoutName", A({"add", "HKCU\\Software\\X", "/d", "1"}), 2},
        {"SwitchTwice", A({"add", "HKCU\\Software\\X", "/v", "n", "-V", "m", "/d", "1"}), 2},
        {"SwitchOfAnotherCommand", A({"add", "HKCU\\Software\\X", "/v", "n", "/d", "1", "/y"}), 2},
        {"ImportWithoutFile", A({"import"}), 2},
        {"ExportWithoutFile", A({"export", "HKCU\\Software"}), 2},
        {"OtherRoot", A({"add", "HKCR\\Software\\X", "/v", "n", "/d", "1"}), 1},
        // The system's keys are read-only: every change of them is refused with exit code 3.
        {"AddToTheMachine", A({"add", "HKLM\\Software\\X", "/v", "n", "/d", "1"}), 3},
        {"AddToThePolicies",
         A({"add", "HKEY_LOCAL_MACHINE\\Software\\Policies\\Morvane\\HaltBox", "/v", "attype", "/d", "1",
            "/f"}),
         3},
        {"DeleteMachineKey", A({"delete", "hklm\\Software\\Morvane\\HaltBox", "/f"}), 3},
        {"DeletePolicyValue",
         A({"delete", "HKLM\\Software\\Policies\\Morvane\\HaltBox", "/v", "attype", "/f"}), 3},
        {"QueryMachineWithoutFile", A({"query", "HKLM\\Software\\Morvane\\HaltBox"}), 1},
        {"QueryOtherMachineKey", A({"query", "HKLM\\Software"}), 1},
        {"NoRoot", A({"add", "Software\\X", "/v", "n", "/d", "1"}), 1},
        {"EmptyKeyLevel", A({"add", "HKCU\\Software\\\\X", "/v", "n", "/d", "1"}), 1},
        {"UnknownType", A({"add", "HKCU\\Software\\X", "/v", "n", "/t", "REG_QWORD", "/d", "1"}), 1},
        {"DwordNotANumber", A({"add", "HKCU\\Software\\X", "/v", "n", "/t", "REG_DWORD", "/d", "abc"}), 1},
        {"DwordNegative", A({"add", "HKCU\\Software\\X", "/v", "n", "/t", "REG_DWORD", "/d", "-1"}), 1},
        {"DwordTooLarge", A({"add", "HKCU\\Software\\X", "/v", "n", "/t", "REG_DWORD", "/d", "4294967296"}),
         1},
        {"DwordHexTooLong",
         A({"add", "HKCU\\Software\\X", "/v", "n", "/t", "REG_DWORD", "/d", "0x123456789"}), 1},
        {"DwordEmpty", A({"add", "HKCU\\Software\\X", "/v", "n", "/t", "REG_DWORD", "/d", ""}), 1},
        {"BinaryOddDigits", A({"add", "HKCU\\Software\\X", "/v", "n", "/t", "REG_BINARY", "/d", "abc"}), 1},
        {"BinaryNotHex", A({"add", "HKCU\\Software\\X", "/v", "n", "/t", "REG_BINARY", "/d", "zz"}), 1},
        {"AddOverExistingValue", A({"add", "HKCU\\Software\\Morvane\\HaltBox", "/v", "ATDDMO", "/d", "13"}),
         1},
        {"QueryMissingKey", A({"query", "HKCU\\Nothing"}), 1},
        {"QueryMissingValue", A({"query", "HKCU\\Software", "/v", "nothing"}), 1},
        {"DeleteTheRoot", A({"delete", "HKCU", "/f"}), 1},
        {"DeleteMissingKey", A({"delete", "HKCU\\Nothing", "/f"}), 1},
        {"DeleteMissingValue", A({"delete", "HKCU\\Software\\Morvane\\HaltBox", "/v", "nothing", "/f"}), 1},
        {"DeleteWithoutAnswer", A({"delete", "HKCU\\Software\\Morvane"}), 1},
        {"DeleteAnsweredNo", A({"delete", "HKCU\\Software\\Morvane"}), 1, QStringLiteral("no\n")},
        {"DeleteValueAnsweredNo", A({"delete", "HKCU\\Software\\Morvane\\HaltBox", "/v", "atddmo"}), 1,
         QStringLiteral("n\n")},
        {"ExportOverExistingFile", A({"export", "HKCU\\Software", "@/exists.reg"}), 1},
        {"ExportMissingKey", A({"export", "HKCU\\Nothing", "@/new.reg"}), 1},
        {"ExportIntoMissingFolder", A({"export", "HKCU\\Software", "@/nofolder/new.reg"}), 1},
        {"ExportOverAPipe", A({"export", "HKCU\\Software", "@/pipe", "/y"}), 1},
        {"ExportOverAFolder", A({"export", "HKCU\\Software", "@", "/y"}), 1},
        {"ImportMissingFile", A({"import", "@/missing.reg"}), 1},
        {"ImportBadLine", A({"import", "@/bad.reg"}), 1},
        {"ImportMachineKeys", A({"import", "@/hklm.reg"}), 3},
        {"ImportNotARegistryFile", A({"import", "@/exists.reg"}), 1},
    }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The system's two keys, read from the system files (the machine's under $XDG_CONFIG_DIRS, the
// policies from their own folder): query and export show them as they are, the same in either
// spelling of the root; the user's store is never touched.
TEST_F(RegTool, QueryAndExportReadTheSystemKeys)
{
    // The folder list starts with a folder that does not exist, so the lookup has to go past it to
    // reach xdg. Both variables are put back at the end.
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    const QByteArray savedPolicyDir = qgetenv("HALTBOX_TEST_POLICY_DIR");
    qputenv("XDG_CONFIG_DIRS",
            QFile::encodeName(file(QStringLiteral("none")) + u':' + file(QStringLiteral("xdg"))));
    qputenv("HALTBOX_TEST_POLICY_DIR", QFile::encodeName(file(QStringLiteral("policy"))));
    QDir().mkpath(file(QStringLiteral("xdg/Morvane/HaltBox")));
    QDir().mkpath(file(QStringLiteral("policy")));
    // The example of the administrator guide (docs/administration.md).
    writeFile(file(QStringLiteral("policy/policies.reg")),
              "Windows Registry Editor Version 5.00\r\n"
              "\r\n"
              "; Lab 3: every session is logged off at 18:00, and nobody may deactivate that.\r\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Policies\\Morvane\\HaltBox]\r\n"
              "\"sustart\"=\"1\"\r\n"
              "\"suinter\"=\"0\"\r\n"
              "\"susuact\"=\"1\"\r\n"
              "\"sttexa\"=\"1\"\r\n"
              "\"stthou\"=\"18\"\r\n"
              "\"sttmin\"=\"0\"\r\n"
              "\"sttsec\"=\"0\"\r\n"
              "\"stdusd\"=\"0\"\r\n"
              "\"stdwkd\"=\"8\"\r\n"
              "\"sttype\"=\"0\"\r\n"
              "\"sdeaca\"=\"0\"\r\n"
              "\"adeaca\"=\"0\"\r\n");
    writeFile(file(QStringLiteral("xdg/Morvane/HaltBox/machine.reg")),
              "REGEDIT4\n[HKLM\\Software\\Morvane\\HaltBox]\n\"anamen\"=\"Lab 3\"\n");
    const QStringList before = dumpStore(store);

    for (const QString& key : {QStringLiteral("HKLM\\Software\\Policies\\Morvane\\HaltBox"),
                               QStringLiteral("hkey_local_machine\\software\\policies\\morvane\\haltbox")}) {
        const ToolRun r = run({QStringLiteral("query"), key});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(
            r.out.startsWith(QStringLiteral("\nHKEY_LOCAL_MACHINE\\Software\\Policies\\Morvane\\HaltBox\n"
                                            "    sustart    REG_SZ    1\n")))
            << r.out.toStdString();
        EXPECT_TRUE(
            r.out.endsWith(QStringLiteral("    sdeaca    REG_SZ    0\n    adeaca    REG_SZ    0\n\n")))
            << r.out.toStdString();
        // One blank line, the header, twelve values and the closing blank line: 1 + 1 + 12 + 1 =
        // 15 line breaks.
        EXPECT_EQ(r.out.count(u'\n'), 15);
    }
    // The name is asked for as ANAMEN, but the output uses the file's spelling, anamen.
    const ToolRun one = run({QStringLiteral("query"), QStringLiteral("HKLM\\Software\\Morvane\\HaltBox"),
                             QStringLiteral("/v"), QStringLiteral("ANAMEN")});
    EXPECT_EQ(one.code, 0) << one.err.toStdString();
    EXPECT_EQ(one.out, QStringLiteral("\nHKEY_LOCAL_MACHINE\\Software\\Morvane\\HaltBox\n"
                                      "    anamen    REG_SZ    Lab 3\n\n"));

    const ToolRun exported =
        run({QStringLiteral("export"), QStringLiteral("HKLM\\Software\\Policies\\Morvane\\HaltBox"),
             file(QStringLiteral("policies.reg"))});
    EXPECT_EQ(exported.code, 0) << exported.err.toStdString();
    // What an export writes reads back as the same policy.
    QString error;
    // Index 4 is stthou because the export keeps the file's order: sustart, suinter, susuact,
    // sttexa, stthou.
    const auto values =
        readSystemSettings(readFile(file(QStringLiteral("policies.reg"))), kPolicySettingsPath, &error);
    ASSERT_TRUE(values) << error.toStdString();
    ASSERT_EQ(values->size(), 12u);
    EXPECT_EQ(values->at(4).name, QStringLiteral("stthou"));
    EXPECT_EQ(values->at(4).data, "18");

    // A malformed system file is named with its line, and nothing is shown of it.
    writeFile(file(QStringLiteral("xdg/Morvane/HaltBox/machine.reg")),
              "REGEDIT4\n[HKLM\\Software\\Morvane\\HaltBox]\nx\n");
    // The same failure applies to query: a bad line makes the whole key unreadable, with exit code
    // 1.
    const ToolRun bad = run({QStringLiteral("query"), QStringLiteral("HKLM\\Software\\Morvane\\HaltBox")});
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.err.contains(file(QStringLiteral("xdg/Morvane/HaltBox/machine.reg")) +
                                 QStringLiteral(": line 3:")))
        << bad.err.toStdString();
    EXPECT_EQ(dumpStore(store), before);
    qputenv("XDG_CONFIG_DIRS", saved);
    qputenv("HALTBOX_TEST_POLICY_DIR", savedPolicyDir);
}

// A value written to the settings key while the administrator's policy holds it is written, and named
// in one line each (exit code 0): the program never reads it. A machine default, another key, or a
// deletion says nothing.
TEST_F(RegTool, AddAndImportNameTheValuesThatAPolicyHolds)
{
    // Three lists go into the SystemLayer the in-process run receives. The first holds anamen,
    // which this test treats as a machine default. The second holds attype and adeaca, the values
    // the policy holds. The third is empty.
    system = {{SettingsStore::textValue(QStringLiteral("anamen"), QStringLiteral("Lab 3"))},
              {SettingsStore::textValue(QStringLiteral("attype"), QStringLiteral("0")),
               SettingsStore::textValue(QStringLiteral("adeaca"), QStringLiteral("0"))},
              {}};
    // Expected warning for one held name. The name appears as the command spelled it, so an add of
    // ATTYPE is named ATTYPE.
    const auto line = [](const char* name) {
        return QStringLiteral("haltbox-reg: %1 is set by your administrator's policy; the value written here "
                              "has no effect while the policy holds\n")
            .arg(QLatin1StringView(name));
    };
    const QString key = QStringLiteral("HKCU\\Software\\Morvane\\HaltBox");
    const struct
    {
        QStringList args;
        QString err;
    } adds[] = {
        {{QStringLiteral("add"), QStringLiteral("hkcu\\software\\morvane\\haltbox"), QStringLiteral("/v"),
          QStringLiteral("ATTYPE"), QStringLiteral("/d"), QStringLiteral("2")},
         line("ATTYPE")},
        {{QStringLiteral("add"), key, QStringLiteral("/v"), QStringLiteral("anamen"), QStringLiteral("/d"),
          QStringLiteral("Me")},
         QString()},
        {{QStringLiteral("add"), key + QStringLiteral("\\Sub"), QStringLiteral("/v"),
          QStringLiteral("attype"), QStringLiteral("/d"), QStringLiteral("2")},
         QString()},
        {{QStringLiteral("delete"), key, QStringLiteral("/v"), QStringLiteral("attype"),
          QStringLiteral("/f")},
         QString()},
    };
    // Each change succeeds with the usual success text. Only the first one also warns: anamen is
    // not a policy value, Sub is not the settings key itself, and deletions are never named.
    for (const auto& c : adds) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, QStringLiteral("The operation completed successfully.\n"));
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_EQ(store.queryValue(kKey + QStringLiteral("\\Sub"), QStringLiteral("attype"))->data, "2");

    // Warnings come one line each, in file order: adeaca, then attype. atthou is not held, and
    // adeaca under Drives is outside the settings key. The import still writes attype=2.
    writeFile(file(QStringLiteral("lab.reg")), "REGEDIT4\n"
                                               "[HKEY_CURRENT_USER\\Software\\Morvane\\HaltBox]\n"
                                               "\"adeaca\"=\"1\"\n"
                                               "\"atthou\"=\"18\"\n"
                                               "\"attype\"=\"2\"\n"
                                               "[HKEY_CURRENT_USER\\Software\\Morvane\\HaltBox\\Drives]\n"
                                               "\"adeaca\"=\"1\"\n");
    const ToolRun imported = run({QStringLiteral("import"), file(QStringLiteral("lab.reg"))});
    EXPECT_EQ(imported.code, 0);
    EXPECT_EQ(imported.err, line("adeaca") + line("attype"));
    EXPECT_EQ(store.queryValue(kKey, QStringLiteral("attype"))->data, "2");
}

TEST_F(RegTool, ExportDeleteImportGivesBackEveryValue)
{
    // Covers text with line breaks, an embedded zero byte, non-ASCII text, the default value, a
    // quote and a backslash in a name, a DWORD and 300 binary bytes. It also covers an empty key,
    // which must come back, and Software\Other outside the exported tree, which the delete must
    // not touch.
    QByteArray dword(4, '\0');
    qToLittleEndian<quint32>(0xdeadbeef, dword.data());
    QByteArray binary;
    // Each byte is i modulo 256: 0 to 255, then 0 to 43.
    for (int i = 0; i < 300; ++i)
        binary.append(static_cast<char>(i));
    const std::vector<std::pair<QString, RegValue>> values = {
        {kKey, {QStringLiteral("lines"), regtype::Sz, "one\ntwo\r\n"}},
        {kKey, {QStringLiteral("zero"), regtype::Sz, QByteArray("a\0b", 3)}},
        {kKey, {QStringLiteral("unicode"), regtype::Sz, QStringLiteral("Grüße 中文 😀").toUtf8()}},
        {kKey, {QString(), regtype::Sz, "default"}},
        {kKey, {QStringLiteral("quote\"and\\slash"), regtype::Sz, "\"\\"}},
        {kKey, {QStringLiteral("n"), regtype::Dword, dword}},
        {kKey, {QStringLiteral("bin"), regtype::Binary, binary}},
        {kKey + QStringLiteral("\\Sub\\Deeper"), {QStringLiteral("d"), regtype::Sz, "deep"}},
    };
    for (const auto& [key, value] : values)
        ASSERT_EQ(store.setValue(key, value), regerr::Success);
    ASSERT_EQ(store.createKey(kKey + QStringLiteral("\\Empty")), regerr::Success);
    ASSERT_EQ(store.setValue(QStringLiteral("Software\\Other"), {QStringLiteral("o"), regtype::Sz, "1"}),
              regerr::Success);
    const QStringList before = dumpStore(store);
    const QStringList keys = {QStringLiteral("HKCU\\") + kKey,
                              QStringLiteral("HKCU\\") + kKey + QStringLiteral("\\Sub"),
                              QStringLiteral("HKCU\\") + kKey + QStringLiteral("\\Sub\\Deeper")};
    QStringList queried;
    // Query output before the round trip, compared after the import so that what the tool shows is
    // also unchanged.
    for (const QString& key : keys)
        queried << runProgram({QStringLiteral("query"), key}).out;

    const QString exported = file(QStringLiteral("settings.reg"));
    const ToolRun exportRun =
        runProgram({QStringLiteral("export"), QStringLiteral("HKCU\\Software\\Morvane"), exported});
    ASSERT_EQ(exportRun.code, 0) << exportRun.err.toStdString();
    const QByteArray bytes = readFile(exported);
    // The export is UTF-16LE: the byte-order mark FF FE, then "Windows" two bytes per character,
    // with CRLF line ends also in UTF-16.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"
                                 "W\0i\0n\0"));
    EXPECT_TRUE(bytes.contains(QByteArray("\r\0\n\0", 4)));

    const ToolRun deleteRun = runProgram(
        {QStringLiteral("delete"), QStringLiteral("HKCU\\Software\\Morvane"), QStringLiteral("/f")});
    ASSERT_EQ(deleteRun.code, 0) << deleteRun.err.toStdString();
    EXPECT_EQ(runProgram({QStringLiteral("query"), keys.first()}).code, 1);

    const ToolRun importRun = runProgram({QStringLiteral("import"), exported});
    ASSERT_EQ(importRun.code, 0) << importRun.err.toStdString();
    // The whole store matches, including Software\Other, which the delete never reached, and the
    // empty key.
    EXPECT_EQ(dumpStore(store), before);
    for (qsizetype i = 0; i < keys.size(); ++i)
        EXPECT_EQ(runProgram({QStringLiteral("query"), keys.at(i)}).out, queried.at(i));

    // Overwriting the export needs /y.
    EXPECT_EQ(
        runProgram({QStringLiteral("export"), QStringLiteral("HKCU\\Software\\Morvane"), exported}).code, 1);
    EXPECT_EQ(runProgram({QStringLiteral("export"), QStringLiteral("HKCU\\Software\\Morvane"), exported,
                          QStringLiteral("/Y")})
                  .code,
              0);
    // Exporting the same store again gives the same bytes, so an export depends only on the
    // store's content.
    EXPECT_EQ(readFile(exported), bytes);
}

// The mode of a file, without the file type.
mode_t modeOf(const QString& path)
{
    struct stat st = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    return st.st_mode & 07777;
}

TEST_F(RegTool, AnExportIsReadableByItsOwnerAloneWhateverTheUmask)
{
    const QString fresh = file(QStringLiteral("fresh.reg"));
    const QString old = file(QStringLiteral("old.reg"));
    writeFile(old, "old");
    // The old file starts as 0644, readable by everyone, so the replacement has to lower its mode
    // rather than keep it.
    ASSERT_TRUE(QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // With umask 0, a plain create would give 0666. The umask is put back before any assertion, so
    // a failure cannot leave it set for later tests.
    const mode_t saved = ::umask(0);
    const ToolRun made = run({QStringLiteral("export"), QStringLiteral("HKCU\\Software"), fresh});
    const ToolRun replaced =
        run({QStringLiteral("export"), QStringLiteral("HKCU\\Software"), old, QStringLiteral("/y")});
    ::umask(saved);
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    ASSERT_EQ(replaced.code, 0) << replaced.err.toStdString();
    EXPECT_EQ(modeOf(fresh), 0600u);
    EXPECT_EQ(modeOf(old), 0600u);
    EXPECT_EQ(readFile(old), readFile(fresh));
}

TEST_F(RegTool, AnExportOverASymbolicLinkWritesTheFileItNames)
{
    const QString target = file(QStringLiteral("target.reg"));
    const QString link = file(QStringLiteral("link.reg"));
    writeFile(target, "old");
    // The test expects the link to stay a link and the file it names to receive the export, which
    // starts with the UTF-16 byte-order mark.
    ASSERT_TRUE(QFile::link(target, link));
    const ToolRun r =
        run({QStringLiteral("export"), QStringLiteral("HKCU\\Software"), link, QStringLiteral("/y")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(readFile(target).startsWith("\xFF\xFE"));
}

struct RawCommand
{
    const char* name;
    // Raw bytes, passed through the runRegTool overload that takes a QByteArrayList, the way the
    // built program receives them.
    QByteArrayList args; // "@" stands for the test's folder
};

class RegToolWithBytesThatAreNotUtf8 : public RegTool, public ::testing::WithParamInterface<RawCommand>
{
};

TEST_P(RegToolWithBytesThatAreNotUtf8, RefusesWithOneLineAndChangesNothing)
{
    QByteArrayList args;
    for (const QByteArray& arg : GetParam().args)
        args << QByteArray(arg).replace('@', QFile::encodeName(dir.path()));
    const QStringList before = dumpStore(store);
    QString out, err, input;
    QTextStream outStream(&out), errStream(&err), inStream(&input);
    // Exit code 2: a text that cannot be decoded is a malformed command line. Nothing is written,
    // and no export file is made.
    EXPECT_EQ(runRegTool(args, store, outStream, errStream, inStream), 2);
    EXPECT_TRUE(err.startsWith(QStringLiteral("haltbox-reg: argument "))) << err.toStdString();
    EXPECT_EQ(err.count(u'\n'), 1);
    EXPECT_EQ(dumpStore(store), before);
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("new.reg"))));
}

// Each row places bytes that are not UTF-8 in a different argument: the key, a value name, the
// data, a name to delete, and the export file name.
INSTANTIATE_TEST_SUITE_P(RegTool, RegToolWithBytesThatAreNotUtf8,
                         ::testing::ValuesIn(std::vector<RawCommand>{
                             {"Key", {"add", "HKCU\\Software\\\xff", "/v", "n", "/d", "1", "/f"}},
                             {"Name", {"add", "HKCU\\Software", "/v", "n\xc3", "/d", "1", "/f"}},
                             {"Data", {"add", "HKCU\\Software", "/v", "n", "/d", "\xed\xa0\x80", "/f"}},
                             {"DeleteName",
                              {"delete", "HKCU\\Software\\Morvane\\HaltBox", "/v", "atddmo\xff", "/f"}},
                             {"ExportFile", {"export", "HKCU\\Software", "@/new\xff.reg"}},
                         }),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RegTool, TheProgramTakesItsArgumentsAsBytes)
{
    // Through the shell, since QProcess can only pass texts.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HALTBOX_REGISTRY"), storePath());
    process.setProcessEnvironment(env);
    // The shell passes the program path as $0 to the -c script. printf turns its octal escape into
    // one raw byte inside the value name. Counting after the program, add is 1, the key 2, /v 3,
    // and the name 4, hence "argument 4".
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$0\" add 'HKCU\\Software' /v \"$(printf 'n\\377')\" /d 1"),
                   builtProgram(QStringLiteral("haltbox-reg"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().startsWith("haltbox-reg: argument 4 is not valid UTF-8"));
    std::vector<RegValue> values;
    EXPECT_EQ(store.listValues(QStringLiteral("Software"), values), regerr::Success);
    EXPECT_TRUE(values.empty());
}

TEST_F(RegTool, ExportRefusesTextThatIsNotUtf8)
{
    // The store accepts text data holding a byte that is not UTF-8. Only the export refuses it,
    // and it leaves no partial file behind.
    ASSERT_EQ(store.setValue(kKey, {QStringLiteral("raw"), regtype::Sz, "a\xff"}), regerr::Success);
    const ToolRun r =
        run({QStringLiteral("export"), QStringLiteral("HKCU\\Software"), file(QStringLiteral("new.reg"))});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.count(u'\n'), 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("not valid UTF-8"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("new.reg"))));
}

struct LoopedCommand
{
    const char* name;
    QStringList args; // "@" stands for the test's folder
    int code;
};

class RegToolOnLoopedKeys : public RegTool, public ::testing::WithParamInterface<LoopedCommand>
{
};

// A key that is its own parent (SQLite's integrity check passes it): every walk ends, and the store
// counts as damaged. Reads say so; a write keeps the damaged file aside and starts a fresh store.
TEST_P(RegToolOnLoopedKeys, EndsAndTreatsTheStoreAsDamaged)
{
    // The inserted row's id equals its own parent, so a walk that follows parents or children from
    // it would never end without a guard. integrityCheck still says "ok", so SQLite does not see
    // this as damage.
    const LoopedCommand& c = GetParam();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(storePath()).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO keys(id, parent, name, fold) VALUES(0, 0, 'loop', 'loop')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(integrityCheck(storePath()), QStringLiteral("ok"));
    writeFile(file(QStringLiteral("delete.reg")),
              "Windows Registry Editor Version 5.00\n\n[-HKEY_CURRENT_USER\\loop]\n");

    QStringList args;
    for (const QString& arg : c.args)
        args << QString(arg).replace(u'@', dir.path());
    const ToolRun r = run(args);
    EXPECT_EQ(r.code, c.code) << r.err.toStdString();
    if (c.code != 0) {
        // Reads, exports and deletes stop with exit code 1 and this single line, and write no
        // export file.
        EXPECT_EQ(r.err, QStringLiteral("haltbox-reg: the settings store is damaged\n"));
        EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("new.reg"))));
    } else {
        // The damaged file was kept beside the fresh store.
        EXPECT_EQ(folderEntries(dir.path()).filter(QStringLiteral("registry.sqlite.damaged-")).size(), 1);
    }
}

// Only the import, a write through a .reg file, succeeds: it sets the damaged file aside and works
// on a fresh store.
INSTANTIATE_TEST_SUITE_P(RegTool, RegToolOnLoopedKeys,
                         ::testing::ValuesIn(std::vector<LoopedCommand>{
                             {"ExportTheRoot", A({"export", "HKCU", "@/new.reg"}), 1},
                             {"ExportTheLoop", A({"export", "HKCU\\loop", "@/new.reg"}), 1},
                             {"QueryTheLoop", A({"query", "HKCU\\loop"}), 1},
                             {"DeleteTheLoop", A({"delete", "HKCU\\loop", "/f"}), 1},
                             {"ImportDeletingTheLoop", A({"import", "@/delete.reg"}), 0},
                         }),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RegTool, DeleteAsksAndGoesOnAfterYes)
{
    // The question goes to standard output before the answer is read. "y" and "Yes" both confirm.
    const ToolRun value = runProgram({QStringLiteral("delete"), QStringLiteral("HKCU\\") + kKey,
                                      QStringLiteral("/v"), QStringLiteral("atddmo")},
                                     "y\n");
    EXPECT_EQ(value.code, 0) << value.err.toStdString();
    EXPECT_TRUE(value.out.startsWith(QStringLiteral(
        "Delete the value atddmo of HKEY_CURRENT_USER\\Software\\Morvane\\HaltBox? (Yes/No) ")))
        << value.out.toStdString();
    EXPECT_FALSE(store.queryValue(kKey, QStringLiteral("atddmo")));

    const ToolRun key = runProgram({QStringLiteral("delete"), QStringLiteral("hkcu\\software")}, "Yes\n");
    EXPECT_EQ(key.code, 0) << key.err.toStdString();
    EXPECT_TRUE(key.out.startsWith(
        QStringLiteral("Delete the key HKEY_CURRENT_USER\\Software and all its subkeys? (Yes/No) ")))
        << key.out.toStdString();
    // The key and all its subkeys are gone, so opening Software now fails with FileNotFound.
    EXPECT_EQ(store.openKey(QStringLiteral("Software")), regerr::FileNotFound);
}

TEST_F(RegTool, HelpGoesToStandardOutput)
{
    const ToolRun r = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: haltbox-reg"))) << r.out.toStdString();
    // The help lists the schema command on its own indented line.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n  schema "))) << r.out.toStdString();
    EXPECT_EQ(r.err, QString());
}

// The schema that deployment tools check their settings against: every setting, sorted by name,
// with its kind, valid values, default and places, the same at every run, and the store untouched.
TEST_F(RegTool, SchemaPrintsEverySettingAsJson)
{
    const QStringList before = dumpStore(store);
    const ToolRun r = runProgram({QStringLiteral("schema")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    // A second run must print the same text.
    EXPECT_EQ(runProgram({QStringLiteral("schema")}).out, r.out);
    EXPECT_EQ(dumpStore(store), before);

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject settings = doc.object().value(QStringLiteral("settings")).toObject();
    EXPECT_EQ(settings.size(), 97);
    // Sorted by name in the text itself.
    qsizetype last = 0;
    // Order is checked in the raw text because QJsonObject keeps its keys sorted on its own. last
    // starts at 0, so the first name must come after the opening brace.
    for (const char* name : {"actdwn", "approh", "attype", "conASC", "conQ", "sdeaca", "stthou", "swmsmi"}) {
        const qsizetype at = r.out.indexOf(QStringLiteral("\"%1\": {").arg(QLatin1StringView(name)));
        EXPECT_GT(at, last) << name;
        last = at;
    }

    const auto setting = [&](const char* name) { return settings.value(QLatin1StringView(name)).toObject(); };
    // The programs of a trigger: names in the folder list's encoding.
    EXPECT_EQ(setting("sttrgp").value(QStringLiteral("kind")).toString(), QStringLiteral("name-list"));
    const QJsonArray everywhere{QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("machine.reg"),
                                QStringLiteral("policies.reg")};
    const QJsonObject attype = setting("attype");
    EXPECT_EQ(attype.value(QStringLiteral("kind")).toString(), QStringLiteral("number"));
    // toInt(-1) makes a missing min read as -1, so it fails instead of passing as 0.
    EXPECT_EQ(attype.value(QStringLiteral("min")).toInt(-1), 0);
    // Type 3 stands beside an action that keeps the session.
    EXPECT_EQ(attype.value(QStringLiteral("max")).toInt(), 3);
    EXPECT_EQ(attype.value(QStringLiteral("meanings")).toObject().value(QStringLiteral("1")).toString(),
              QStringLiteral("shut down"));
    for (const char* name : {"atactn", "stactn"}) {
        const QJsonObject action = setting(name);
        EXPECT_EQ(action.value(QStringLiteral("max")).toInt(), 5) << name;
        EXPECT_EQ(action.value(QStringLiteral("meanings")).toObject().value(QStringLiteral("1")).toString(),
                  QStringLiteral("suspend"))
            << name;
        EXPECT_EQ(action.value(QStringLiteral("default")).toString(), QStringLiteral("0")) << name;
    }
    for (const char* name : {"atinhm", "stinhm"}) {
        EXPECT_EQ(setting(name).value(QStringLiteral("min")).toInt(-1), 0) << name;
        EXPECT_EQ(setting(name).value(QStringLiteral("max")).toInt(), 999) << name;
    }
    EXPECT_EQ(attype.value(QStringLiteral("default")).toString(), QStringLiteral("0"));
    EXPECT_EQ(attype.value(QStringLiteral("stored_in")).toArray(), everywhere);
    EXPECT_FALSE(attype.value(QStringLiteral("description")).toString().isEmpty());

    const QJsonObject stthou = setting("stthou");
    EXPECT_EQ(stthou.value(QStringLiteral("max")).toInt(), 23);
    // stthou has no fixed default: default is null and default_now says the current hour is used.
    EXPECT_TRUE(stthou.value(QStringLiteral("default")).isNull());
    EXPECT_EQ(stthou.value(QStringLiteral("default_now")).toString(), QStringLiteral("hour"));

    const QJsonObject sdeaca = setting("sdeaca");
    EXPECT_EQ(sdeaca.value(QStringLiteral("kind")).toString(), QStringLiteral("switch"));
    EXPECT_EQ(sdeaca.value(QStringLiteral("values")).toArray(),
              (QJsonArray{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(sdeaca.value(QStringLiteral("default")).toString(), QStringLiteral("1"));
    // List settings name their separator, here the character 0x17.
    EXPECT_EQ(setting("sfoldl").value(QStringLiteral("separator")).toString(), QString(QChar(0x17)));
    EXPECT_EQ(setting("sttaft").value(QStringLiteral("min")).toInt(), 1);
    // The backstop's minutes: a policy's alone, at least one.
    const QJsonObject stbckm = setting("stbckm");
    EXPECT_EQ(stbckm.value(QStringLiteral("min")).toInt(), 1);
    EXPECT_EQ(stbckm.value(QStringLiteral("stored_in")).toArray(),
              QJsonArray{QStringLiteral("policies.reg")});

    const QJsonObject approh = setting("approh");
    EXPECT_EQ(approh.value(QStringLiteral("kind")).toString(), QStringLiteral("crypt-hash"));
    EXPECT_EQ(approh.value(QStringLiteral("stored_in")).toArray(),
              QJsonArray{QStringLiteral("policies.reg")});
    EXPECT_EQ(approh.value(QStringLiteral("prefixes")).toArray().size(), 5);
    // approh may only come from policies.reg, and refused_in explains why machine.reg is not
    // accepted. The two scrambled texts below are the reverse: policies.reg refuses them.
    EXPECT_TRUE(
        approh.value(QStringLiteral("refused_in")).toObject().contains(QStringLiteral("machine.reg")));
    for (const char* name : {"approp", "spproq"}) {
        const QJsonObject secret = setting(name);
        EXPECT_EQ(secret.value(QStringLiteral("kind")).toString(), QStringLiteral("scrambled-text")) << name;
        EXPECT_EQ(secret.value(QStringLiteral("stored_in")).toArray(),
                  (QJsonArray{QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("machine.reg")}))
            << name;
        EXPECT_FALSE(secret.value(QStringLiteral("refused_in"))
                         .toObject()
                         .value(QStringLiteral("policies.reg"))
                         .toString()
                         .isEmpty())
            << name;
    }

    // Any argument after schema is a usage error: exit code 2 and the command's one-line form.
    const ToolRun extra = run({QStringLiteral("schema"), QStringLiteral("x")});
    EXPECT_EQ(extra.code, 2);
    EXPECT_EQ(extra.err,
              QStringLiteral("haltbox-reg: the command is: haltbox-reg schema (see haltbox-reg --help)\n"));
}

// language holds LANG and LANGUAGE for runProgram. question has %1 for the value name and %2 for
// the key.
struct LanguageCase
{
    const char* name;
    std::pair<QString, QString> language; // LANG, LANGUAGE
    QString usageLine;                    // the first line of --help
    QString unknownCommand;               // the refusal of "frob"
    QString readOnly;                     // the words after the key in the refusal of a change of HKLM
    QString badLine;                      // the catalogues' own refusal of a bad line of a registry file
    QString question;                     // the question of a delete
    QByteArray yes;                       // an answer that confirms it
    QString done;
};

class RegToolInALanguage : public RegTool, public ::testing::WithParamInterface<LanguageCase>
{
};

// The built program speaks the user's language in every text for people, and gives scripts the
// same values and exit codes as in English.
TEST_P(RegToolInALanguage, SaysItsTextsInItAndKeepsTheValuesForScripts)
{
    const LanguageCase& c = GetParam();
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\") + kKey;

    const ToolRun help = runProgram({QStringLiteral("--help")}, {}, c.language);
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.section(u'\n', 0, 0), c.usageLine);

    const ToolRun unknown = runProgram({QStringLiteral("frob")}, {}, c.language);
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.err, QStringLiteral("haltbox-reg: %1\n").arg(c.unknownCommand));

    const ToolRun machine =
        runProgram({QStringLiteral("add"), QStringLiteral("HKLM\\") + kKey, QStringLiteral("/v"),
                    QStringLiteral("x"), QStringLiteral("/d"), QStringLiteral("1")},
                   {}, c.language);
    EXPECT_EQ(machine.code, 3);
    EXPECT_TRUE(machine.err.startsWith(
        QStringLiteral("haltbox-reg: HKEY_LOCAL_MACHINE\\%1 %2").arg(kKey, c.readOnly)))
        << machine.err.toStdString();

    writeFile(file(QStringLiteral("bad.reg")), "Windows Registry Editor Version 5.00\n\n"
                                               "[HKEY_CURRENT_USER\\Software\\Morvane\\HaltBox]\n"
                                               "\"bad\"=dword:xyz\n");
    const ToolRun import =
        runProgram({QStringLiteral("import"), file(QStringLiteral("bad.reg"))}, {}, c.language);
    EXPECT_EQ(import.code, 1);
    EXPECT_TRUE(import.err.contains(c.badLine)) << import.err.toStdString();

    // The values as scripts read them: the same in every language.
    const QString values = QStringLiteral("\n%1\n    atddmo    REG_SZ    12\n\n%1\\Sub\n\n").arg(key);
    // Value types, layout and exit codes are fixed, so scripts read the same output in every
    // language.
    const ToolRun query = runProgram({QStringLiteral("query"), key}, {}, c.language);
    EXPECT_EQ(query.code, 0);
    EXPECT_EQ(query.out, values);
    EXPECT_EQ(query.err, QString());

    // The question is answered in the user's words.
    const ToolRun removed =
        runProgram({QStringLiteral("delete"), key, QStringLiteral("/v"), QStringLiteral("atddmo")},
                   c.yes + '\n', c.language);
    EXPECT_EQ(removed.code, 0) << removed.err.toStdString();
    // Standard output holds only the question, the confirmation text and a line break.
    EXPECT_EQ(removed.out, c.question.arg(QStringLiteral("atddmo"), key) + c.done + u'\n');
    RegResult rc = regerr::Success;
    EXPECT_FALSE(store.queryValue(kKey, QStringLiteral("atddmo"), &rc));
}

// "j", "oui" and "y" are each language's short Yes. The French question puts a no-break space
// before the question mark.
INSTANTIATE_TEST_SUITE_P(
    RegTool, RegToolInALanguage,
    ::testing::Values(LanguageCase{"German",
                                   {QStringLiteral("de_DE.UTF-8"), QStringLiteral("de")},
                                   QStringLiteral("Aufruf: haltbox-reg BEFEHL ..."),
                                   QStringLiteral("unbekannter Befehl frob (siehe haltbox-reg --help)"),
                                   QStringLiteral("ist schreibgeschützt"),
                                   QStringLiteral("Zeile 4"),
                                   QStringLiteral("Den Wert %1 von %2 löschen? (Ja/Nein) "),
                                   "j",
                                   QStringLiteral("Der Vorgang wurde erfolgreich abgeschlossen.")},
                      LanguageCase{"French",
                                   {QStringLiteral("fr_FR.UTF-8"), QStringLiteral("fr")},
                                   QStringLiteral("Utilisation : haltbox-reg COMMANDE ..."),
                                   QStringLiteral("commande inconnue frob (voir haltbox-reg --help)"),
                                   QStringLiteral("est en lecture seule"),
                                   QStringLiteral("ligne 4"),
                                   QStringLiteral("Supprimer la valeur %1 de %2\u00a0? (Oui/Non) "),
                                   "oui",
                                   QStringLiteral("L'opération a réussi.")},
                      LanguageCase{"English",
                                   {QStringLiteral("en_US.UTF-8"), QStringLiteral("en")},
                                   QStringLiteral("Usage: haltbox-reg COMMAND ..."),
                                   QStringLiteral("unknown command frob (see haltbox-reg --help)"),
                                   QStringLiteral("is read-only"),
                                   QStringLiteral("line 4"),
                                   QStringLiteral("Delete the value %1 of %2? (Yes/No) "),
                                   "y",
                                   QStringLiteral("The operation completed successfully.")}),
    [](const ::testing::TestParamInfo<LanguageCase>& row) { return std::string(row.param.name); });

} // namespace

// haltbox-reg on a store path that is a device, through a link in the test's folder: every
// command fails with one line, and nothing appears beside the link or the device.
TEST_F(RegTool, RefusesAStorePathThatIsADevice)
{
    const QString link = file(QStringLiteral("link-to-null"));
    // A symbolic link in the folder points at /dev/null, so the store path resolves to a character
    // device.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
    const QStringList before = folderEntries(dir.path());
    for (const QStringList& args :
         {QStringList{QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Morvane\\HaltBox"),
                      QStringLiteral("/v"), QStringLiteral("x"), QStringLiteral("/d"), QStringLiteral("y"),
                      QStringLiteral("/f")},
          QStringList{QStringLiteral("query"), QStringLiteral("HKCU\\Software\\Morvane\\HaltBox")}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HALTBOX_REGISTRY"), link);
        process.setProcessEnvironment(env);
        process.start(builtProgram(QStringLiteral("haltbox-reg")), args);
        ASSERT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        // Add and query both fail with the same single line, whatever the command.
        EXPECT_NE(process.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
                  QStringLiteral("haltbox-reg: the settings store cannot be opened\n"));
        // The folder's listing is unchanged: no store file, journal or set-aside copy appears
        // beside the link.
        EXPECT_EQ(folderEntries(dir.path()), before);
        // SQLite names its rollback journal after the database path, so a journal would appear as
        // /dev/null-journal.
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/dev/null-journal")));
    }
}
