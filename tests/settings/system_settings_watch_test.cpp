// The running program's watch of the system files: a change of the policy file or of the machine's
// defaults in use, made as tools make it (a rename over the file, an edit, a removal), is told once;
// what leaves both files as they were (another file in the folder, the same bytes written again) is
// not told.
#include "settings/system_settings_watch.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace haltbox;
using namespace haltbox::test;

namespace {

const QByteArray kPolicy = "REGEDIT4\n[HKLM\\Software\\Policies\\Morvane\\HaltBox]\n\"attype\"=\"1\"\n";
const QByteArray kMachine = "REGEDIT4\n[HKLM\\Software\\Morvane\\HaltBox]\n\"atthou\"=\"22\"\n";

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Writes a new file beside `path` and renames it over `path`, as an administrator's tools do.
void replaceFile(const QString& path, const QByteArray& bytes)
{
    const QString fresh = path + QStringLiteral(".new");
    writeFile(fresh, bytes);
    ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()), 0);
}

struct Case
{
    const char* name;
    std::function<void(const QString& policy, const QString& machine)> act;
    int told;
};

class SystemSettingsWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        policyFolder = dir.path() + QStringLiteral("/policy");
        machineFolder = dir.path() + QStringLiteral("/xdg/Morvane/HaltBox");
        ASSERT_TRUE(QDir().mkpath(policyFolder));
        ASSERT_TRUE(QDir().mkpath(machineFolder));
        writeFile(policyFolder + QStringLiteral("/policies.reg"), kPolicy);
        writeFile(machineFolder + QStringLiteral("/machine.reg"), kMachine);
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.path() + QStringLiteral("/xdg")));
        qputenv("HALTBOX_TEST_POLICY_DIR", QFile::encodeName(policyFolder));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_DIRS", savedDirs);
        qputenv("HALTBOX_TEST_POLICY_DIR", savedPolicyDir);
    }

    QByteArray savedDirs = qgetenv("XDG_CONFIG_DIRS");
    QByteArray savedPolicyDir = qgetenv("HALTBOX_TEST_POLICY_DIR");
    QTemporaryDir dir;
    QString policyFolder;
    QString machineFolder;
};

} // namespace

TEST_F(SystemSettingsWatchTest, TellsEachChangeOfEitherFileOnce)
{
    const Case cases[] = {
        {"policy replaced by a rename",
         [](const QString& policy, const QString&) { replaceFile(policy, kPolicy + "\"atthou\"=\"21\"\n"); },
         1},
        {"a burst: policy written, then replaced twice",
         [](const QString& policy, const QString&) {
             writeFile(policy, kPolicy + "\"atthou\"=\"20\"\n");
             replaceFile(policy, kPolicy + "\"atthou\"=\"21\"\n");
             replaceFile(policy, kPolicy + "\"atthou\"=\"22\"\n");
         },
         1},
        {"machine defaults edited in place",
         [](const QString&, const QString& machine) { writeFile(machine, kMachine + "\"attmin\"=\"5\"\n"); },
         1},
        {"policy removed", [](const QString& policy, const QString&) { QFile::remove(policy); }, 1},
        {"another file in the policy folder",
         [](const QString& policy, const QString&) { writeFile(policy + QStringLiteral("~"), "backup"); }, 0},
        {"the same policy written again",
         [](const QString& policy, const QString&) { replaceFile(policy, kPolicy); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString policy = policyFolder + QStringLiteral("/policies.reg");
        const QString machine = machineFolder + QStringLiteral("/machine.reg");
        writeFile(policy, kPolicy);
        writeFile(machine, kMachine);
        QFile::remove(policy + QStringLiteral("~"));

        SystemSettingsWatch watch;
        EXPECT_EQ(watch.folders().size(), 2);
        int told = 0;
        QObject::connect(&watch, &SystemSettingsWatch::changed, &watch, [&told] { ++told; });
        c.act(policy, machine);
        // The folders' news arrives, then the burst settles.
        ASSERT_TRUE(waitFor([&] { return watch.isSettling(); }));
        ASSERT_TRUE(waitFor([&] { return !watch.isSettling(); }));
        EXPECT_EQ(told, c.told);
    }
}
