// What the system files may hold: the schema beside the settings table, and the check of machine.reg
// and policies.reg at start-up, which leaves each value it does not take unused and says why.
#include "support/memory_registry.h"

#include "settings/registry.h"
#include "settings/scrambler.h"
#include "settings/settings.h"
#include "settings/settings_codec.h"
#include "settings/settings_schema.h"
#include "settings/settings_table.h"
#include "settings/system_layer.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace haltbox;

namespace {

// Gives the schema kind that a rule must have for each stored form of the settings table. Both
// switch forms map to Switch, TrimmedText to DriveLetters and PolicyHash to CryptHash. The return
// after the switch covers a form value that matches none of the listed cases.
ValueKind kindOfForm(StoredValueForm form)
{
    switch (form) {
    case StoredValueForm::OnIf1:
    case StoredValueForm::OffIf0:
        return ValueKind::Switch;
    case StoredValueForm::Number:
        return ValueKind::Number;
    case StoredValueForm::Text:
        return ValueKind::Text;
    case StoredValueForm::TrimmedText:
        return ValueKind::DriveLetters;
    case StoredValueForm::FolderList:
        return ValueKind::FolderList;
    case StoredValueForm::NameList:
        return ValueKind::NameList;
    case StoredValueForm::ScrambledText:
        return ValueKind::ScrambledText;
    case StoredValueForm::PolicyHash:
        return ValueKind::CryptHash;
    }
    return ValueKind::Text;
}

// Checks in both directions. Each schema rule must name exactly one table row, with a matching
// kind and, for numbers, a min below max; and each table row must have a rule. Repeated or unknown
// names each record a failure without stopping the loop.
TEST(SettingsSchema, HasARuleOfTheRightKindForEveryValueOfTheSettingsTable)
{
    std::map<QString, StoredValueForm> table;
    for (const StoredValueInfo& info : storedValueInfos())
        table.emplace(info.name, info.form);
    std::set<QString> schema;
    for (const ValueRule& rule : settingsSchema()) {
        const QString name = QString::fromUtf16(rule.name);
        // insert reports false as its second member when the name was already taken, which marks a
        // rule given twice.
        EXPECT_TRUE(schema.insert(name).second) << "twice: " << name.toStdString();
        const auto row = table.find(name);
        if (row == table.end()) {
            ADD_FAILURE() << "not in the table: " << name.toStdString();
            continue;
        }
        EXPECT_EQ(rule.kind, kindOfForm(row->second)) << name.toStdString();
        if (rule.kind == ValueKind::Number) {
            EXPECT_LT(rule.min, rule.max) << name.toStdString();
        }
    }
    // The second pass catches table values for which the schema has no rule.
    for (const auto& [name, form] : table)
        EXPECT_TRUE(schema.count(name)) << "no rule: " << name.toStdString();
}

// Shorthand for a value stored with the store's text type.
RegValue text(const QString& name, const QString& data)
{
    return SettingsStore::textValue(name, data);
}

// The lab's files of the administrator guide (docs/administration.md): every value is used as
// it stands.
std::vector<RegValue> labPolicy()
{
    // Every value here must pass the check. stdwkd of 8 passes, whereas the same 8 in atdwkd is
    // refused in mistakes(), so the start-up weekday allows a value that the other weekday does
    // not.
    std::vector<RegValue> values;
    for (const auto& [name, data] : std::vector<std::pair<const char*, const char*>>{{"sustart", "1"},
                                                                                     {"suinter", "0"},
                                                                                     {"susuact", "1"},
                                                                                     {"sttexa", "1"},
                                                                                     {"stthou", "18"},
                                                                                     {"sttmin", "0"},
                                                                                     {"sttsec", "0"},
                                                                                     {"stdusd", "0"},
                                                                                     {"stdwkd", "8"},
                                                                                     {"sttype", "0"},
                                                                                     {"sdeaca", "0"},
                                                                                     {"adeaca", "0"}})
        values.push_back(text(QString::fromLatin1(name), QString::fromLatin1(data)));
    // A fresh vector is returned on each call, so callers may append to it.
    return values;
}

// Values that pass are neither removed nor rewritten. Data such as " 07 " for an hour and " AD "
// for drive letters stays exactly as written, and the upper-case "SFOLDE" is accepted as a name.
// 999 minutes for sttaft is the top of its range.
TEST(SystemValueCheck, SoundFilesAreUsedUnchanged)
{
    // The folder list joins its two absolute paths with the store's separator, one of which
    // contains a space.
    const QChar sep = kFolderSeparator;
    std::vector<RegValue> machine = {
        text(QStringLiteral("awmsmi"), QStringLiteral("10")),
        text(QStringLiteral("SFOLDE"), QStringLiteral("1")),
        text(QStringLiteral("sfoldl"),
             QStringLiteral("/home/shared/Downloads") + sep + QStringLiteral("/srv/a b")),
        text(QStringLiteral("anamen"), QStringLiteral("Lab 3 \"north\"\nsecond line")),
        text(QStringLiteral("aejctd"), QStringLiteral(" AD ")),
        text(QStringLiteral("approp"), scrambleText(QStringLiteral("machine"))),
        text(QStringLiteral("atddyr"), QStringLiteral("2031")),
        text(QStringLiteral("sttaft"), QStringLiteral("999")),
        text(QStringLiteral("atthou"), QStringLiteral(" 07 ")),
        text(QStringLiteral("conQ"), QStringLiteral("0")),
    };
    // spproe switches protection on and spproh supplies its hash, so the pairing rule tested
    // further down is met here.
    std::vector<RegValue> policy = labPolicy();
    policy.push_back(text(QStringLiteral("spproe"), QStringLiteral("1")));
    policy.push_back(
        text(QStringLiteral("spproh"), QStringLiteral("$y$j9T$Vv2Vg1v6vS1Yl1r8W0p0B/$yEb1ZVYXk0Q2")));
    policy.push_back(text(QStringLiteral("approh"), QStringLiteral("$6$rounds=5000$salt$abc./XYZ")));
    // The structured binding copies each pair, so the check changes only this copy, and before
    // records it as it was going in.
    for (auto [values, file] :
         {std::pair{machine, SystemFileKind::Machine}, std::pair{policy, SystemFileKind::Policies}}) {
        const std::vector<RegValue> before = values;
        EXPECT_TRUE(checkSystemValues(values, file).empty());
        // The count and the names and data, position by position, show that nothing was dropped,
        // reordered or rewritten.
        ASSERT_EQ(values.size(), before.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(values[i].name, before[i].name);
            EXPECT_EQ(values[i].data, before[i].data);
        }
    }
}

// A single wrong value, the file it is read from, and a fragment that the reported reason must
// contain.
struct Mistake
{
    const char* what;
    SystemFileKind file;
    RegValue value;
    QString reason; // a part of the reason
};

std::vector<Mistake> mistakes()
{
    using F = SystemFileKind;
    // Four bytes given the Dword type; the value is refused for its type, so what the bytes hold
    // does not matter.
    QByteArray dword(4, '\0');
    dword[0] = 1;
    const QChar sep = kFolderSeparator;
    // The fragment expected for any hash value that lacks an accepted crypt form: plain text, an
    // old DES hash, a bare "$6$" and a hash containing a space all get it.
    const QString hashPrefixes = QStringLiteral("beginning with $y$, $gy$, $7$, $6$, $5$");
    // A near miss such as "sdeacaa" gets a suggestion, while "colour" is only matched on the
    // common opening. approp is refused in a policy, but in the machine file it needs the
    // scrambled form. approh is refused in the machine file, and a policy may give no reminder
    // (SPPROQ).
    return {
        // What the lab's administrator got wrong.
        {"a typo", F::Policies, text(QStringLiteral("sdeacaa"), QStringLiteral("0")),
         QStringLiteral("HaltBox has no setting of this name; did you mean sdeaca?")},
        {"an hour of 25", F::Policies, text(QStringLiteral("stthou"), QStringLiteral("25")),
         QStringLiteral("it must be a whole number from 0 to 23, not \"25\"")},
        {"a type as a word", F::Policies, text(QStringLiteral("sttype"), QStringLiteral("shutdown")),
         QStringLiteral("it must be a whole number from 0 to 3, not \"shutdown\"")},
        {"a type code 9", F::Policies, text(QStringLiteral("sttype"), QStringLiteral("9")),
         QStringLiteral("from 0 to 3")},
        {"a plain password", F::Policies, text(QStringLiteral("approp"), scrambleText(QStringLiteral("x"))),
         QStringLiteral("given as a crypt(3) hash, in approh or spproh")},
        {"a reminder", F::Policies, text(QStringLiteral("SPPROQ"), scrambleText(QStringLiteral("Pet?"))),
         QStringLiteral("a policy gives no password reminder")},
        // Each kind's own refusals.
        {"a name far from any", F::Machine, text(QStringLiteral("colour"), QStringLiteral("1")),
         QStringLiteral("HaltBox has no setting of this name")},
        {"a DWORD",
         F::Machine,
         {QStringLiteral("attype"), regtype::Dword, dword},
         QStringLiteral("not a value of another type")},
        {"a switch of 2", F::Machine, text(QStringLiteral("adeaca"), QStringLiteral("2")),
         QStringLiteral("it must be \"0\" or \"1\", not \"2\"")},
        {"a switch as a word", F::Policies, text(QStringLiteral("sustart"), QStringLiteral("yes")),
         QStringLiteral("\"0\" or \"1\"")},
        {"a fraction", F::Machine, text(QStringLiteral("attmin"), QStringLiteral("7.5")),
         QStringLiteral("from 0 to 59")},
        {"a second of 60", F::Machine, text(QStringLiteral("sttsec"), QStringLiteral("60")),
         QStringLiteral("from 0 to 59")},
        {"a month of 13", F::Machine, text(QStringLiteral("atddmo"), QStringLiteral("13")),
         QStringLiteral("from 1 to 12")},
        {"a day of 0", F::Machine, text(QStringLiteral("stddda"), QStringLiteral("0")),
         QStringLiteral("from 1 to 31")},
        {"a two-digit year", F::Machine, text(QStringLiteral("stddyr"), QStringLiteral("27")),
         QStringLiteral("from 2000 to 9999")},
        {"a weekday of 8 outside the start-up settings", F::Machine,
         text(QStringLiteral("atdwkd"), QStringLiteral("8")), QStringLiteral("from 1 to 7")},
        {"no minutes after start-up", F::Policies, text(QStringLiteral("sttaft"), QStringLiteral("0")),
         QStringLiteral("from 1 to 999")},
        {"a number beyond 64 bits", F::Machine,
         text(QStringLiteral("swmsmi"), QStringLiteral("99999999999999999999999")),
         QStringLiteral("from 0 to 999")},
        {"a drive with a colon", F::Machine, text(QStringLiteral("aejctd"), QStringLiteral("D:")),
         QStringLiteral("drive letters A to Z")},
        {"a relative folder", F::Machine,
         text(QStringLiteral("afoldl"), QStringLiteral("/srv") + sep + QStringLiteral("Downloads")),
         QStringLiteral("absolute path")},
        {"an empty folder", F::Policies, text(QStringLiteral("sfoldl"), QStringLiteral("/srv") + sep),
         QStringLiteral("absolute path")},
        {"a password that is not scrambled", F::Machine,
         text(QStringLiteral("approp"), QStringLiteral("secret")),
         QStringLiteral("not a text in the scrambled form")},
        {"a hash in the machine's defaults", F::Machine,
         text(QStringLiteral("approh"), QStringLiteral("$y$j9T$abc$def")),
         QStringLiteral("given by a policy only")},
        {"a password where a hash belongs", F::Policies,
         text(QStringLiteral("approh"), QStringLiteral("secret")), hashPrefixes},
        {"an old DES hash", F::Policies, text(QStringLiteral("spproh"), QStringLiteral("abJnggxhB/yWI")),
         hashPrefixes},
        {"a hash prefix alone", F::Policies, text(QStringLiteral("spproh"), QStringLiteral("$6$")),
         hashPrefixes},
        {"a hash with a space", F::Policies, text(QStringLiteral("spproh"), QStringLiteral("$6$a b")),
         hashPrefixes},
    };
}

// Each mistake sits between two values that pass. The check must report only the mistake, by its
// own name and with its reason, and remove it while its neighbours stay in order.
TEST(SystemValueCheck, EachMistakeIsNamedWithItsReasonAndLeftOut)
{
    for (const Mistake& m : mistakes()) {
        SCOPED_TRACE(m.what);
        // Between two sound values, which stay.
        std::vector<RegValue> values = {text(QStringLiteral("atthou"), QStringLiteral("18")), m.value,
                                        text(QStringLiteral("awmscm"), QStringLiteral("Bye"))};
        // checkSystemValues removes refused values from the vector it is given and returns one
        // problem for each.
        const std::vector<ValueProblem> problems = checkSystemValues(values, m.file);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].name, m.value.name);
        EXPECT_TRUE(problems[0].reason.contains(m.reason))
            << problems[0].reason.toStdString() << "\n  wanted: " << m.reason.toStdString();
        ASSERT_EQ(values.size(), 2u);
        EXPECT_EQ(values[0].name, QStringLiteral("atthou"));
        EXPECT_EQ(values[1].name, QStringLiteral("awmscm"));
    }
}

// Password protection switched on by a policy with a password that the policy does not give: the
// user's own password (or none) would count.
TEST(SystemValueCheck, PasswordProtectionOfAPolicyNeedsItsHash)
{
    // approp is a scrambled password, which a policy refuses; with no approh given, approe would
    // then switch protection on without a hash. spproe has its spproh and stays. The problem
    // order, approp before approe although approe comes first in the input, shows that the
    // single-value refusals are listed before the pairing refusal.
    std::vector<RegValue> values = {text(QStringLiteral("approe"), QStringLiteral("1")),
                                    text(QStringLiteral("approp"), scrambleText(QStringLiteral("pw"))),
                                    text(QStringLiteral("spproe"), QStringLiteral("1")),
                                    text(QStringLiteral("spproh"), QStringLiteral("$5$salt$hash"))};
    const std::vector<ValueProblem> problems = checkSystemValues(values, SystemFileKind::Policies);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].name, QStringLiteral("approp"));
    EXPECT_EQ(problems[1].name, QStringLiteral("approe"));
    EXPECT_TRUE(problems[1].reason.contains(QStringLiteral("no password hash (approh)")));
    // Only spproe and its hash spproh remain.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].name, QStringLiteral("spproe"));

    // The machine's defaults may switch it on with a password of their own.
    std::vector<RegValue> machine = {text(QStringLiteral("approe"), QStringLiteral("1"))};
    // The same approe on its own passes in the machine file.
    EXPECT_TRUE(checkSystemValues(machine, SystemFileKind::Machine).empty());
}

// The files as the program reads them at start-up: the tester's mistakes are said once for each
// file, naming it, each value and why, and only they are left out.
class CheckedSystemFiles : public ::testing::Test
{
protected:
    // Points both variables at the temporary directory so that readSystemLayer finds the files
    // written by write(). The saved values are read by the member initialisers, which run before
    // SetUp changes the variables, and TearDown puts them back.
    void SetUp() override
    {
        ASSERT_TRUE(dirs.isValid());
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dirs.path()));
        qputenv("HALTBOX_TEST_POLICY_DIR",
                QFile::encodeName(dirs.path() + QStringLiteral("/Morvane/HaltBox")));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_DIRS", saved);
        qputenv("HALTBOX_TEST_POLICY_DIR", savedPolicyDir);
    }

    // Creates the Morvane/HaltBox folder if needed. It returns the full path, which the notices
    // and problems are expected to name. The file is closed when f goes out of scope, before
    // readSystemLayer reads it.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dirs.path() + QStringLiteral("/Morvane/HaltBox/") + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    QByteArray savedPolicyDir = qgetenv("HALTBOX_TEST_POLICY_DIR");
    // A fresh directory under the process's temporary folder, removed together with the fixture.
    QTemporaryDir dirs{test::processTempDir() + QStringLiteral("/xdg-XXXXXX")};
};

// policies.reg holds four refused values and two that pass (sttmin and adeaca). machine.reg holds
// awmsmi, which passes, and sttaft of 1000, which is beyond 999.
TEST_F(CheckedSystemFiles, MistakesAreNamedAndNotAppliedAndTheRestOfTheFileIs)
{
    const QString policies = write(QStringLiteral("policies.reg"),
                                   "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Policies\\Morvane\\HaltBox]\n"
                                   "\"sdeacaa\"=\"0\"\n\"stthou\"=\"25\"\n\"sttype\"=\"shutdown\"\n"
                                   "\"attype\"=\"9\"\n\"sttmin\"=\"30\"\n\"adeaca\"=\"0\"\n");
    const QString machine =
        write(QStringLiteral("machine.reg"), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Morvane\\HaltBox]\n"
                                             "\"awmsmi\"=\"10\"\n\"sttaft\"=\"1000\"\n");
    const SystemLayer layer = readSystemLayer();

    // There is one notice for each file with a problem, the policy file first, and each notice
    // names its file and gives a "name: reason" line per refused value.
    ASSERT_EQ(layer.notices.size(), 2);
    const QString& policyNotice = layer.notices[0];
    EXPECT_TRUE(policyNotice.contains(policies)) << policyNotice.toStdString();
    for (const char* line : {"sdeacaa: HaltBox has no setting of this name; did you mean sdeaca?",
                             "stthou: it must be a whole number from 0 to 23, not \"25\"",
                             "sttype: it must be a whole number from 0 to 3, not \"shutdown\"",
                             "attype: it must be a whole number from 0 to 3, not \"9\""})
        EXPECT_TRUE(policyNotice.contains(QString::fromLatin1(line))) << policyNotice.toStdString();
    // A value that passed is not mentioned in the notice.
    EXPECT_FALSE(policyNotice.contains(QStringLiteral("sttmin"))) << policyNotice.toStdString();
    EXPECT_TRUE(layer.notices[1].contains(machine));
    EXPECT_TRUE(layer.notices[1].contains(QStringLiteral("sttaft: it must be a whole number from 1 to 999")));

    // Five problems are reported: four from the policy file and then one from the machine file,
    // each carrying its file's path.
    ASSERT_EQ(layer.problems.size(), 5u);
    EXPECT_EQ(layer.problems[0].file, policies);
    EXPECT_EQ(layer.problems[0].name, QStringLiteral("sdeacaa"));
    EXPECT_EQ(layer.problems[4].file, machine);
    EXPECT_EQ(layer.problems[4].name, QStringLiteral("sttaft"));
    // systemProblemLines formats each problem as "haltbox: file: name: reason" and ends it with a
    // newline.
    EXPECT_EQ(systemProblemLines({layer.problems[1]}),
              QStringLiteral("haltbox: %1: stthou: it must be a whole number from 0 to 23, not \"25\"\n")
                  .arg(policies));

    // The user's store says otherwise: where the policy's value is not used, the user's counts;
    // the policy's sound values stay fixed.
    test::MemoryRegistry store;
    // The user's store sets every value that the files refused, plus sdeaca, which the policy's
    // typo never set.
    SettingsStore reg(store);
    for (const auto& [name, data] :
         {std::pair{"sttype", "2"}, std::pair{"attype", "1"}, std::pair{"stthou", "9"},
          std::pair{"sdeaca", "1"}, std::pair{"sttaft", "30"}})
        ASSERT_EQ(reg.setString(RegistryRoot::CurrentUser, kSettingsPath, QString::fromLatin1(name),
                                QString::fromLatin1(data)),
                  regerr::Success);
    // The checked layer is given to the store before settings are loaded from it.
    reg.setSystemLayer(layer);
    SettingsLoadReport report;
    // Where a file's value was refused, the user's value counts: sttype 2, attype 1, stthou 9,
    // sdeaca on and sttaft 30. The policy's sttmin 30 and adeaca 0 override the user, and the
    // machine's awmsmi gives 10 warning minutes.
    const StoredSettings s = loadSettings(reg, test::FakeClock(), &report);
    EXPECT_EQ(s.StartupTerminationSettings.TerminationType.Type, 2);
    EXPECT_EQ(s.TerminationSettings.TerminationType.Type, 1);
    EXPECT_EQ(s.StartupTerminationSettings.Hour, 9);
    EXPECT_TRUE(s.StartupTerminationSettings.Deactivation);
    EXPECT_EQ(s.StartupTerminationSettings.Minute, 30);
    EXPECT_FALSE(s.TerminationSettings.Deactivation);
    EXPECT_EQ(s.StartupTerminationSettings.MinutesAfter, 30);
    EXPECT_EQ(s.TerminationSettings.WarningMessage.Minutes, 10);
    // Only policy values count as fixed here; the machine's awmsmi is not listed. The order is by
    // name, not by file order, since sttmin comes before adeaca in the file.
    EXPECT_EQ(report.fixed, (QStringList{QStringLiteral("adeaca"), QStringLiteral("sttmin")}));
}

} // namespace
