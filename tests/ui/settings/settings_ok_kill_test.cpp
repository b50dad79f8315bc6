// OK of the Advanced Settings killed at random moments: the store holds all the old or all the new
// values every time, and the start-up entry never starts the program, nor activates it at start-up,
// where the store does not ask for it; the next start (reconcileAutostart) makes it agree exactly.
#include "platform/clock.h"
#include "platform/linux/sqlite_registry.h"
#include "platform/linux/xdg_autostart.h"
#include "settings/registry.h"
#include "settings/settings.h"
#include "settings/settings_save.h"
#include "settings_ok_rounds.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// The settings key as a map from folded name to type and bytes: the order of first writing aside.
using Values = std::map<QString, std::pair<std::uint32_t, QByteArray>>;

class KilledOk : public ::testing::Test
{
protected:
    QString storePath() const { return dir.filePath(QStringLiteral("registry.sqlite")); }
    QString entryPath() const { return dir.filePath(QStringLiteral("config/autostart/haltbox.desktop")); }

    static QString childProgram()
    {
        QString folder = qEnvironmentVariable("HALTBOX_TEST_BINARY_DIR");
        if (folder.isEmpty())
            folder = QCoreApplication::applicationDirPath();
        return folder + QStringLiteral("/haltbox_settings_ok_child");
    }

    std::unique_ptr<QProcess> startChild(int first, int count)
    {
        auto child = std::make_unique<QProcess>();
        child->setProgram(childProgram());
        child->setArguments({storePath(), entryPath(), QString::number(first), QString::number(count)});
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start();
        EXPECT_TRUE(child->waitForStarted()) << child->errorString().toStdString();
        return child;
    }

    Values values()
    {
        SqliteRegistry store(storePath());
        const RegSnapshot snapshot =
            store.readSnapshot(kSettingsPath, std::chrono::steady_clock::now() + std::chrono::seconds(5));
        EXPECT_TRUE(snapshot.result == regerr::Success || snapshot.result == regerr::FileNotFound)
            << snapshot.result;
        Values out;
        for (const RegValue& v : snapshot.values)
            out[v.name.toCaseFolded()] = {v.type, v.data};
        return out;
    }

    StartupOptionsRecord storedOptions()
    {
        SqliteRegistry store(storePath());
        SettingsStore reg(store);
        return loadSettings(reg, clock).StartupOptions;
    }

    QTemporaryDir dir{processTempDir() + QStringLiteral("/killed-ok-XXXXXX")};
    SystemClock clock;
};

TEST_F(KilledOk, LeavesAllOldOrAllNewAndAnEntryThatAgrees)
{
    // The store after each round, from OKs that ran to their end.
    std::array<Values, 4> after;
    for (int round : {0, 1, 2, 3}) {
        const auto child = startChild(round, 1);
        ASSERT_TRUE(child->waitForFinished(30000));
        ASSERT_EQ(child->exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(child->exitCode(), 0);
        after[static_cast<size_t>(round)] = values();
    }
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_NE(after[i], after[(i + 1) % after.size()]) << i;

    XdgAutostart entry(QStringLiteral("/usr/bin/haltbox"), entryPath());
    QRandomGenerator random(20261215);
    int current = 3;
    int cutInside = 0;
    constexpr int kKills = 40;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        const auto child = startChild((current + 1) % 4, -1);
        // A random number of whole OKs, then a random moment inside the next one.
        const int whole = static_cast<int>(random.bounded(3));
        QByteArray printed;
        ASSERT_TRUE(waitFor([&] {
            printed += child->readAllStandardOutput();
            return printed.count('\n') >= whole;
        }));
        QThread::usleep(random.bounded(30000));
        child->kill();
        ASSERT_TRUE(child->waitForFinished(10000));
        printed += child->readAllStandardOutput();
        ASSERT_EQ(child->exitStatus(), QProcess::CrashExit) << "the child ended by itself";
        const QList<QByteArray> lines = printed.trimmed().split('\n');
        const int lastDone = printed.trimmed().isEmpty() ? current : lines.last().toInt();

        // All the old or all the new values of the OK that was cut.
        const Values now = values();
        const int next = (lastDone + 1) % 4;
        ASSERT_TRUE(now == after[static_cast<size_t>(lastDone)] || now == after[static_cast<size_t>(next)])
            << "a half-saved dialog after " << lastDone;
        current = now == after[static_cast<size_t>(lastDone)] ? lastDone : next;
        if (current == next)
            ++cutInside;

        // The entry asks for no more than the store holds...
        const StartupOptionsRecord stored = storedOptions();
        const std::optional<QString> switches = entry.current();
        if (switches) {
            EXPECT_TRUE(stored.StartWithWindows) << "an entry the store does not ask for";
            if (switches->contains(QStringLiteral("/ata"))) {
                EXPECT_TRUE(stored.ActivateAtStartup) << "an activation the store does not ask for";
            }
        }
        // ...and the next start makes it agree.
        QString error;
        ASSERT_TRUE(reconcileAutostart(entry, stored, &error)) << error.toStdString();
        EXPECT_EQ(entry.current(),
                  stored.StartWithWindows ? std::optional<QString>(autostartSwitches(stored)) : std::nullopt);
    }
    // Some kills fell inside an OK whose store write had committed before its number was printed;
    // most fell elsewhere. Either way every one of them was checked above.
    RecordProperty("CommittedButNotReported", cutInside);
}

} // namespace
