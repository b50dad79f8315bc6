// The system's layers of the settings: policy over the user's store over the machine's defaults over
// the built-in defaults, the system files (the machine's through $XDG_CONFIG_DIRS, the policies from their
// own folder alone), and what OK never writes.
#include "support/memory_registry.h"

#include "engine/activation.h"
#include "settings/registry.h"
#include "settings/scrambler.h"
#include "settings/settings.h"
#include "settings/settings_save.h"
#include "settings/startup_activation.h"
#include "settings/system_layer.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

using namespace haltbox;

namespace {

RegValue text(const char* name, const QString& data)
{
    return SettingsStore::textValue(QString::fromLatin1(name), data);
}

// One kind of value: its name, the text each layer holds, and how the loaded field reads.
struct Kind
{
    const char* name;
    QString policy, user, machine;
    std::function<QString(const StoredSettings&)> field;
    QString policyField, userField, machineField, builtInField;
};

std::vector<Kind> kinds()
{
    const QChar sep(0x17);
    return {
        {"adeaca", QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
         [](const StoredSettings& s) { return QString::number(s.TerminationSettings.Deactivation); },
         QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")},
        {"attype", QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
         [](const StoredSettings& s) { return QString::number(s.TerminationSettings.TerminationType.Type); },
         QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("0")},
        {"anamen", QStringLiteral("Lab"), QStringLiteral("Mine"), QStringLiteral("Machine"),
         [](const StoredSettings& s) { return s.TerminationSettings.Name.Text; }, QStringLiteral("Lab"),
         QStringLiteral("Mine"), QStringLiteral("Machine"), QString()},
        {"afoldl", QStringLiteral("/srv/a") + sep + QStringLiteral("/srv/b"), QStringLiteral("/home/u"),
         QStringLiteral("/tmp/m"),
         [](const StoredSettings& s) { return s.TerminationSettings.Folders.List.join(u'|'); },
         QStringLiteral("/srv/a|/srv/b"), QStringLiteral("/home/u"), QStringLiteral("/tmp/m"), QString()},
        {"approp", scrambleText(QStringLiteral("admin")), scrambleText(QStringLiteral("user")),
         scrambleText(QStringLiteral("machine")),
         [](const StoredSettings& s) { return s.TerminationSettings.PasswordProtect.Password; },
         QStringLiteral("admin"), QStringLiteral("user"), QStringLiteral("machine"), QString()},
        {"susuact", QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
         [](const StoredSettings& s) { return QString::number(s.StartupOptions.ActivateAtStartup); },
         QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")},
    };
}

TEST(SystemLayer, EveryKindOfValueTakesPolicyThenUserThenMachineThenBuiltIn)
{
    const test::FakeClock clock;
    for (const Kind& k : kinds()) {
        // Each of the eight ways the three layers can hold the value.
        for (int held = 0; held < 8; ++held) {
            const bool inPolicy = held & 4, inUser = held & 2, inMachine = held & 1;
            SCOPED_TRACE(QStringLiteral("%1 policy=%2 user=%3 machine=%4")
                             .arg(QString::fromLatin1(k.name))
                             .arg(inPolicy)
                             .arg(inUser)
                             .arg(inMachine)
                             .toStdString());
            test::MemoryRegistry store;
            SettingsStore reg(store);
            if (inUser) {
                ASSERT_EQ(reg.setString(RegistryRoot::CurrentUser, kSettingsPath, QString::fromLatin1(k.name),
                                        k.user),
                          regerr::Success);
            }
            SystemLayer layer;
            if (inPolicy)
                layer.policies.push_back(text(k.name, k.policy));
            if (inMachine)
                layer.machine.push_back(text(k.name, k.machine));
            reg.setSystemLayer(layer);

            SettingsLoadReport report;
            const StoredSettings s = loadSettings(reg, clock, &report);
            const QString expected = inPolicy    ? k.policyField
                                     : inUser    ? k.userField
                                     : inMachine ? k.machineField
                                                 : k.builtInField;
            EXPECT_EQ(k.field(s), expected);
            EXPECT_EQ(report.isFixed(QString::fromLatin1(k.name)), inPolicy);
            EXPECT_EQ(report.isStored(QString::fromLatin1(k.name)), held != 0);
        }
    }
}

// The start-up rules hold in every layer: the start-up time may come from any of them, but only a
// stored, whole, in-range time activates.
TEST(SystemLayer, StartupActivationNeedsAStoredTimeInWhicheverLayer)
{
    struct Case
    {
        const char* what;
        std::vector<RegValue> policy, user, machine;
        bool activates;
    };
    const std::vector<RegValue> exact = {
        text("sttexa", QStringLiteral("1")),  text("stthou", QStringLiteral("18")),
        text("sttmin", QStringLiteral("30")), text("sttsec", QStringLiteral("0")),
        text("stdusd", QStringLiteral("0")),  text("stdwkd", QStringLiteral("8"))};
    std::vector<RegValue> badHour = exact;
    badHour[1] = text("stthou", QStringLiteral("24"));
    const std::vector<RegValue> after = {text("sttexa", QStringLiteral("0")),
                                         text("sttaft", QStringLiteral("45"))};
    const std::vector<RegValue> afterTooLong = {text("sttexa", QStringLiteral("0")),
                                                text("sttaft", QStringLiteral("1000"))};
    const std::vector<Case> cases = {
        {"the whole time in the machine's defaults", {}, {}, exact, true},
        {"the whole time in the policy", exact, {}, {}, true},
        {"minutes after start-up in the policy", after, {}, {}, true},
        {"the mode in the policy, the minutes in the user's store", {after[0]}, {after[1]}, {}, true},
        {"an hour out of range in the machine's defaults", {}, {}, badHour, false},
        {"an out-of-range policy over a good user time", {badHour[1]}, exact, {}, false},
        {"1000 minutes in the policy", afterTooLong, {}, {}, false},
        {"no time in any layer", {}, {}, {}, false},
        {"only the mode, from the machine", {}, {}, {exact[0]}, false},
    };
    const test::FakeClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::MemoryRegistry store;
        SettingsStore reg(store);
        for (const RegValue& v : c.user) {
            ASSERT_EQ(
                reg.setString(RegistryRoot::CurrentUser, kSettingsPath, v.name, *SettingsStore::textOf(v)),
                regerr::Success);
        }
        reg.setSystemLayer(SystemLayer{c.machine, c.policy, {}});
        SettingsLoadReport report;
        const StoredSettings s = loadSettings(reg, clock, &report);
        EXPECT_EQ(startupRecordStored(report, s.StartupTerminationSettings), c.activates);
    }
}

// OK stores what the user chose, and never a value that a policy fixes: the user's store keeps what
// it held.
TEST(SystemLayer, SavingNeverWritesAPolicyFixedValue)
{
    test::MemoryRegistry store;
    SettingsStore reg(store);
    ASSERT_EQ(reg.setString(RegistryRoot::CurrentUser, kSettingsPath, QStringLiteral("attype"),
                            QStringLiteral("2")),
              regerr::Success);
    reg.setSystemLayer(
        SystemLayer{{}, {text("ATTYPE", QStringLiteral("1")), text("susuact", QStringLiteral("1"))}, {}});
    const test::FakeClock clock;
    StoredSettings s = loadSettings(reg, clock);
    ASSERT_EQ(s.TerminationSettings.TerminationType.Type, 1);
    s.TerminationSettings.TerminationType.Type = 4;
    s.TerminationSettings.Name.Text = QStringLiteral("Mine");
    ASSERT_FALSE(
        saveSettings(reg, s.TerminationSettings, std::chrono::steady_clock::now() + std::chrono::seconds(5)));

    AdvancedSettingsSave advanced{s.StartupOptions, std::nullopt, s.ConfirmOptions};
    advanced.StartupOptions.ActivateAtStartup = false;
    advanced.ConfirmOptions.Quitting = false;
    ASSERT_FALSE(saveAdvancedSettings(reg, nullptr, s.StartupOptions, advanced,
                                      std::chrono::steady_clock::now() + std::chrono::seconds(5)));

    const auto user = [&](const char* name) {
        const auto v = store.queryValue(kSettingsPath, QString::fromLatin1(name));
        return v ? SettingsStore::textOf(*v) : std::nullopt;
    };
    EXPECT_EQ(user("attype"), QStringLiteral("2"));
    EXPECT_EQ(user("susuact"), std::nullopt);
    EXPECT_EQ(user("anamen"), QStringLiteral("Mine"));
    EXPECT_EQ(user("conQ"), QStringLiteral("0"));
}

// OK leaves a value that the user's store does not hold unstored when it is the machine's default,
// so that it follows the machine; a value the user holds, or changes, is stored as usual.
TEST(SystemLayer, SavingLeavesMachineDefaultsToTheMachine)
{
    test::MemoryRegistry store;
    SettingsStore reg(store);
    ASSERT_EQ(reg.setString(RegistryRoot::CurrentUser, kSettingsPath, QStringLiteral("awmsmi"),
                            QStringLiteral("7")),
              regerr::Success);
    reg.setSystemLayer(SystemLayer{{text("anamen", QStringLiteral("Lab 3")),
                                    text("awmsmi", QStringLiteral("7")), text("attype", QStringLiteral("1"))},
                                   {},
                                   {}});
    StoredSettings s = loadSettings(reg, test::FakeClock());
    s.TerminationSettings.TerminationType.Type = 2;
    ASSERT_FALSE(
        saveSettings(reg, s.TerminationSettings, std::chrono::steady_clock::now() + std::chrono::seconds(5)));

    const auto user = [&](const char* name) {
        const auto v = store.queryValue(kSettingsPath, QString::fromLatin1(name));
        return v ? SettingsStore::textOf(*v) : std::nullopt;
    };
    EXPECT_EQ(user("anamen"), std::nullopt);        // the machine's, unchanged
    EXPECT_EQ(user("awmsmi"), QStringLiteral("7")); // the user's own, kept
    EXPECT_EQ(user("attype"), QStringLiteral("2")); // changed by the user
    EXPECT_EQ(user("actdwn"), QStringLiteral("1")); // no machine default: stored as before
}

// A system file holds its own key (and subkeys, which are passed over); anything else makes the whole
// file unusable, with the line that says why.
TEST(SystemLayer, SystemFileContents)
{
    struct Case
    {
        const char* what;
        const char* file;
        int errorLine; // 0: sound
        QStringList names;
    };
    const std::vector<Case> cases = {
        {"values of the key, the last one of a name counting",
         "Windows Registry Editor Version "
         "5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Policies\\Morvane\\HaltBox]\n"
         "\"adeaca\"=\"1\"\n\"ADEACA\"=\"0\"\n\"attype\"=\"2\"\n",
         0,
         {QStringLiteral("ADEACA"), QStringLiteral("attype")}},
        {"HKLM and any case of the key",
         "REGEDIT4\n[hklm\\software\\policies\\morvane\\haltbox]\n\"attype\"=\"2\"\n",
         0,
         {QStringLiteral("attype")}},
        {"a subkey is passed over",
         "REGEDIT4\n[HKLM\\Software\\Policies\\Morvane\\HaltBox\\Drives]\n\"x\"=\"1\"\n",
         0,
         {}},
        {"a user's key", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Morvane\\HaltBox]\n", 3, {}},
        {"the machine key in the policy file",
         "REGEDIT4\n[HKLM\\Software\\Policies\\Morvane\\HaltBox]\n\"a\"=\"1\"\n["
         "HKLM\\Software\\Morvane\\HaltBox]\n",
         4,
         {}},
        {"a deletion", "REGEDIT4\n[HKLM\\Software\\Policies\\Morvane\\HaltBox]\n\"attype\"=-\n", 3, {}},
        {"a broken value line",
         "REGEDIT4\n[HKLM\\Software\\Policies\\Morvane\\HaltBox]\n\"attype\"=\"2\n",
         3,
         {}},
        {"not a registry file", "[HKLM\\Software\\Policies\\Morvane\\HaltBox]\n", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        const auto values = readSystemSettings(QByteArray(c.file), kPolicySettingsPath, &error);
        if (c.errorLine == 0) {
            ASSERT_TRUE(values) << error.toStdString();
            QStringList names;
            for (const RegValue& v : *values)
                names.append(v.name);
            EXPECT_EQ(names, c.names);
        } else {
            EXPECT_FALSE(values);
            EXPECT_TRUE(error.startsWith(QStringLiteral("line %1: ").arg(c.errorLine)))
                << error.toStdString();
        }
    }
}

class SystemFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dirs.isValid());
        // The machine's defaults: the first folder holds nothing, the second both files, the
        // third's are never read. The policies come from the policy folder alone.
        qputenv("XDG_CONFIG_DIRS",
                QFile::encodeName(QStringLiteral("relative/dir:%1/a:%1/b:%1/c").arg(dirs.path())));
        qputenv("HALTBOX_TEST_POLICY_DIR", QFile::encodeName(dirs.path() + QStringLiteral("/policy")));
        QDir().mkpath(dirs.path() + QStringLiteral("/a"));
        QDir().mkpath(dirs.path() + QStringLiteral("/policy"));
        write(QStringLiteral("c/Morvane/HaltBox/machine.reg"),
              "REGEDIT4\n[HKLM\\Software\\Morvane\\HaltBox]\n\"anamen\"=\"third\"\n");
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_DIRS", saved);
        qputenv("HALTBOX_TEST_POLICY_DIR", savedPolicyDir);
    }

    void write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = dirs.path() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void writePolicy(const QByteArray& values)
    {
        write(QStringLiteral("policy/policies.reg"),
              "REGEDIT4\n[HKLM\\Software\\Policies\\Morvane\\HaltBox]\n" + values);
    }

    QString policyFile() const { return dirs.path() + QStringLiteral("/policy/policies.reg"); }

    QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    QByteArray savedPolicyDir = qgetenv("HALTBOX_TEST_POLICY_DIR");
    QTemporaryDir dirs{test::processTempDir() + QStringLiteral("/xdg-XXXXXX")};
};

TEST_F(SystemFiles, TheMachineFileComesFromTheFirstFolderThePolicyFromItsOwn)
{
    writePolicy("\"attype\"=\"1\"\n");
    write(QStringLiteral("b/Morvane/HaltBox/machine.reg"),
          "REGEDIT4\n[HKLM\\Software\\Morvane\\HaltBox]\n\"anamen\"=\"Lab 3\"\n");
    // A policy file in a folder of the environment, as a user can put first there: never read.
    write(QStringLiteral("a/Morvane/HaltBox/policies.reg"),
          "REGEDIT4\n[HKLM\\Software\\Policies\\Morvane\\HaltBox]\n\"sdeaca\"=\"1\"\n\"attype\"=\"0\"\n");
    const SystemLayer layer = readSystemLayer();
    EXPECT_TRUE(layer.notices.isEmpty());
    ASSERT_EQ(layer.policies.size(), 1u);
    EXPECT_EQ(layer.policies[0].name, QStringLiteral("attype"));
    EXPECT_EQ(SettingsStore::textOf(layer.policies[0]), QStringLiteral("1"));
    ASSERT_EQ(layer.machine.size(), 1u);
    EXPECT_EQ(SettingsStore::textOf(layer.machine[0]), QStringLiteral("Lab 3"));
}

// A malformed or unreadable file is said once, naming the file and the line, and only that file is
// passed over: the other file, and the user's store, count as before.
TEST_F(SystemFiles, AMalformedFileIsNamedAndIgnoredAndNothingElseChanges)
{
    write(QStringLiteral("policy/policies.reg"),
          "Windows Registry Editor Version 5.00\n\n[HKLM\\Software\\Policies\\Morvane\\HaltBox]\n"
          "\"attype\"=\"1\"\n\"adeaca\"=dword:zz\n");
    write(QStringLiteral("b/Morvane/HaltBox/machine.reg"),
          "REGEDIT4\n[HKLM\\Software\\Morvane\\HaltBox]\n\"anamen\"=\"Lab 3\"\n");
    const SystemLayer layer = readSystemLayer();
    ASSERT_EQ(layer.notices.size(), 1);
    EXPECT_TRUE(layer.notices[0].contains(policyFile())) << layer.notices[0].toStdString();
    EXPECT_TRUE(layer.notices[0].contains(QStringLiteral("line 5:"))) << layer.notices[0].toStdString();
    EXPECT_TRUE(layer.policies.empty());

    test::MemoryRegistry store;
    SettingsStore reg(store);
    ASSERT_EQ(reg.setString(RegistryRoot::CurrentUser, kSettingsPath, QStringLiteral("adeaca"),
                            QStringLiteral("0")),
              regerr::Success);
    reg.setSystemLayer(layer);
    SettingsLoadReport report;
    const StoredSettings s = loadSettings(reg, test::FakeClock(), &report);
    EXPECT_TRUE(report.fixed.isEmpty());
    EXPECT_EQ(s.TerminationSettings.TerminationType.Type, 0);
    EXPECT_FALSE(s.TerminationSettings.Deactivation);
    EXPECT_EQ(s.TerminationSettings.Name.Text, QStringLiteral("Lab 3"));
}

TEST_F(SystemFiles, AnUnreadableFileIsNamedAndAMissingOneIsNot)
{
    // A folder where the file should be cannot be read as a file.
    QDir().mkpath(dirs.path() + QStringLiteral("/b/Morvane/HaltBox/machine.reg"));
    writePolicy("\"attype\"=\"1\"\n");
    const SystemLayer layer = readSystemLayer();
    ASSERT_EQ(layer.notices.size(), 1);
    EXPECT_TRUE(layer.notices[0].contains(dirs.path() + QStringLiteral("/b/Morvane/HaltBox/machine.reg")));
    EXPECT_TRUE(layer.machine.empty());
    ASSERT_EQ(layer.policies.size(), 1u);

    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dirs.path() + QStringLiteral("/a")));
    QFile::remove(policyFile());
    EXPECT_TRUE(readSystemLayer().notices.isEmpty());
}

// A FIFO where a file should be is refused at once, with the notice, instead of waiting for a writer
// that never comes (before, the program and every command hung here, for good).
TEST_F(SystemFiles, AFifoIsRefusedAtOnce)
{
    QDir().mkpath(dirs.path() + QStringLiteral("/b/Morvane/HaltBox"));
    for (const QString& path :
         QStringList{dirs.path() + QStringLiteral("/b/Morvane/HaltBox/machine.reg"), policyFile()})
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    const SystemLayer layer = readSystemLayer();
    ASSERT_EQ(layer.notices.size(), 2);
    for (const QString& notice : layer.notices)
        EXPECT_TRUE(notice.contains(QStringLiteral("not a regular file"))) << notice.toStdString();
    EXPECT_TRUE(layer.policies.empty());
    EXPECT_TRUE(layer.machine.empty());
}

// A policy file that a user could change is no policy: it is passed over, with the reason.
TEST_F(SystemFiles, APolicyThatOthersCanWriteIsNotUsed)
{
    writePolicy("\"adeaca\"=\"0\"\n");
    for (const bool folder : {false, true}) {
        const QString path = folder ? dirs.path() + QStringLiteral("/policy") : policyFile();
        SCOPED_TRACE(path.toStdString());
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), folder ? 0777 : 0666), 0);
        const SystemLayer layer = readSystemLayer();
        EXPECT_TRUE(layer.policies.empty());
        ASSERT_EQ(layer.notices.size(), 1);
        EXPECT_TRUE(
            layer.notices[0].contains(path + QStringLiteral(" can be written by users other than root")))
            << layer.notices[0].toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), folder ? 0755 : 0644), 0);
    }
    EXPECT_EQ(readSystemLayer().policies.size(), 1u);
}

// A policy's password in the store's reversible form would be readable by every user: it is not
// used, and deactivation is then not allowed at all. The user's own password keeps its form.
TEST_F(SystemFiles, APolicyPasswordThatCanBeReadBackForbidsDeactivation)
{
    writePolicy("\"approe\"=\"1\"\n\"approp\"=\"" + scrambleText(QStringLiteral("lab")).toUtf8() +
                "\"\n\"approq\"=\"" + scrambleText(QStringLiteral("Q")).toUtf8() + "\"\n\"approa\"=\"" +
                scrambleText(QStringLiteral("A")).toUtf8() + "\"\n\"attype\"=\"1\"\n");
    const SystemLayer layer = readSystemLayer();
    ASSERT_EQ(layer.notices.size(), 1);
    EXPECT_TRUE(layer.notices[0].contains(QStringLiteral("(approp)"))) << layer.notices[0].toStdString();
    test::MemoryRegistry store;
    SettingsStore reg(store);
    reg.setSystemLayer(layer);
    SettingsLoadReport report;
    const StoredSettings s = loadSettings(reg, test::FakeClock(), &report);
    EXPECT_FALSE(s.TerminationSettings.Deactivation);
    EXPECT_TRUE(report.isFixed(u"adeaca"));
    EXPECT_EQ(s.TerminationSettings.TerminationType.Type, 1);
    EXPECT_TRUE(s.StartupTerminationSettings.Deactivation);
}

// A policy gives its password as a salted slow hash: the password typed is checked against it, the
// user's own password and reminder count for nothing, and a hash the system cannot check (or a
// fast one) protects nothing, so deactivation is then not allowed.
TEST_F(SystemFiles, APolicyPasswordIsAHash)
{
    struct Case
    {
        const char* what;
        const char* hash;
        bool accepted; // a hash that protects
    };
    const Case cases[] = {
        {"yescrypt", "$y$j9T$F5Jx5fExrKuPp53xLKQ..1$mXYUl3HCjNaLqXr0zQIp9t5Bb6epax9Du3Ixjygwld9", true},
        {"sha512-crypt",
         "$6$Uja5Ch7zsB92K.sx$CbrR9qVN0x94XTbMX/Ce8C32QcwnspoW7NhaXzOizTcj.tPScR1eYWziMRR0wSdwU0Cx/"
         "2pPw4FzCqpLNiZ/30",
         true},
        {"md5-crypt, too fast", "$1$4JSG5AyO$q.AY95RqeRgqVjy5QsOim.", false},
        {"a plain text", "lab password", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writePolicy("\"approe\"=\"0\"\n\"approh\"=\"" + QByteArray(c.hash) + "\"\n");
        test::MemoryRegistry store;
        SettingsStore reg(store);
        for (const auto& [name, text] : {std::pair{"approe", QStringLiteral("1")},
                                         std::pair{"approp", scrambleText(QStringLiteral("mine"))},
                                         std::pair{"approq", scrambleText(QStringLiteral("Q"))},
                                         std::pair{"approa", scrambleText(QStringLiteral("A"))},
                                         std::pair{"approh", QStringLiteral("$6$ignored")}})
            ASSERT_EQ(reg.setString(RegistryRoot::CurrentUser, kSettingsPath, QLatin1StringView(name), text),
                      regerr::Success);
        const SystemLayer layer = readSystemLayer();
        // A hash that protects nothing is said.
        EXPECT_EQ(layer.notices.size(), c.accepted ? 0 : 1);
        reg.setSystemLayer(layer);
        const StoredSettings s = loadSettings(reg, test::FakeClock());
        const PasswordProtectRecord& protect = s.TerminationSettings.PasswordProtect;
        EXPECT_FALSE(s.TerminationSettings.Deactivation && !c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(protect.Question.isEmpty() && protect.Answer.isEmpty() && protect.Password.isEmpty());
            EXPECT_TRUE(protect.Enabled);
            EXPECT_TRUE(deactivationPasswordAccepted(protect, QStringLiteral("lab password")));
            EXPECT_FALSE(deactivationPasswordAccepted(protect, QStringLiteral("mine")));
            EXPECT_FALSE(deactivationPasswordAccepted(protect, QStringLiteral("lab password ")));
            EXPECT_FALSE(deactivationPasswordAccepted(protect, QString()));
        }
        // The start-up settings have their own password: the user's, untouched.
        EXPECT_TRUE(s.StartupTerminationSettings.PasswordProtect.PasswordHash.isEmpty());
    }
}

} // namespace
