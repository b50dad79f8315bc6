// OK against a store that another process keeps busy: the window waits a short while at most, the
// refusal is reported like any failed write with nothing written, and a termination signal ends the
// wait at once.
#include "dialog_controls.h"
#include "engine/program_state.h"
#include "platform/linux/sqlite_registry.h"
#include "platform/linux/unix_signals.h"
#include "settings/registry.h"
#include "support/fakes.h"
#include "support/registry_reads.h"
#include "support/test_support.h"
#include "ui/settings/settings_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// What the other process holds: SQLite's own lock on the file, or the lock on the store's folder
// that keeps writers away while a damaged store is moved aside.
enum class Lock { Sqlite, Folder };

class BusyStore : public ::testing::TestWithParam<Lock>
{
protected:
    BusyStore()
    {
        EXPECT_EQ(reg.setString(RegistryRoot::CurrentUser, kSettingsPath, QStringLiteral("anamen"),
                                QStringLiteral("Before")),
                  regerr::Success);
        static_cast<StoredSettings&>(state) = loadSettings(reg, clock);
        state.ConfirmOptions.SettingsChanges = false;
        state.ConfirmOptions.AdvancedSettingsChanges = false;
        state.TerminationSettings.Day = 20;
    }

    // Another process that takes the lock exclusively and keeps it for three seconds, far longer
    // than OK may wait and far shorter than the ten seconds of a plain write: an OK that waited for
    // it would go through once it lets go.
    void holdTheLock()
    {
        locker.setProgram(QStringLiteral("/usr/bin/python3"));
        if (GetParam() == Lock::Sqlite) {
            locker.setArguments({QStringLiteral("-c"),
                                 QStringLiteral("import sqlite3, sys, time\n"
                                                "c = sqlite3.connect(sys.argv[1], "
                                                "isolation_level=None)\n"
                                                "c.execute('BEGIN EXCLUSIVE')\n"
                                                "print('locked', flush=True)\n"
                                                "time.sleep(3)\n"
                                                "c.execute('ROLLBACK')\n"),
                                 path()});
        } else {
            locker.setArguments({QStringLiteral("-c"),
                                 QStringLiteral("import fcntl, os, sys, time\n"
                                                "fd = os.open(sys.argv[1], os.O_RDONLY)\n"
                                                "fcntl.flock(fd, fcntl.LOCK_EX)\n"
                                                "print('locked', flush=True)\n"
                                                "time.sleep(3)\n"),
                                 dir.path()});
        }
        locker.start();
        ASSERT_TRUE(locker.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return locker.canReadLine(); }));
        ASSERT_EQ(locker.readLine(), "locked\n");
    }

    QString storedName()
    {
        return test::readString(reg, RegistryRoot::CurrentUser, kSettingsPath, QStringLiteral("anamen"), {});
    }

    ~BusyStore() override { locker.waitForFinished(10000); }

    QString path() const { return dir.filePath(QStringLiteral("registry.sqlite")); }

    QTemporaryDir dir{processTempDir() + QStringLiteral("/busy-store-XXXXXX")};
    SqliteRegistry store{path()};
    SettingsStore reg{store};
    FakeClock clock{QDateTime(QDate(2026, 6, 17), QTime(12, 0, 0))};
    FakePrompts prompts;
    Journal journal;
    FakeSessionExit sessionExit{journal};
    FakeShell shell;
    Services services{clock, prompts, reg, sessionExit, shell};
    ProgramState state;
    QProcess locker;
};

TEST_P(BusyStore, OkGivesUpSoonWritesNothingAndSaysSo)
{
    AutomaticTerminationSettings f3(state, services, nullptr);
    f3.load();
    control<QCheckBox>(f3, "chkName")->setChecked(true);
    control<QLineEdit>(f3, "txtName")->setText(QStringLiteral("After"));
    control<QLineEdit>(f3, "txtName")->setModified(true); // as typed
    holdTheLock();
    f3.ok();
    // Refused while the other process still held the store.
    EXPECT_EQ(locker.state(), QProcess::Running);
    EXPECT_NE(f3.result(), QDialog::Accepted);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("exclamation"));
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("busy")))
        << prompts.shown[0].text.toStdString();
    EXPECT_EQ(state.TerminationSettings.Name.Text, QStringLiteral("Before"));
    ASSERT_TRUE(locker.waitForFinished(10000));
    EXPECT_EQ(storedName(), QStringLiteral("Before"));

    // Once the store is free, the same OK goes through.
    prompts.shown.clear();
    f3.ok();
    EXPECT_EQ(f3.result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(storedName(), QStringLiteral("After"));
}

TEST_P(BusyStore, ATerminationSignalEndsTheWaitAtOnce)
{
    UnixSignals signals;
    ASSERT_TRUE(signals.isInstalled());
    bool requested = false;
    QObject::connect(&signals, &UnixSignals::terminationRequested, &signals, [&] { requested = true; });
    AdvancedSettings f4(state, services, nullptr);
    f4.load();
    holdTheLock();
    ASSERT_EQ(::raise(SIGTERM), 0);
    f4.ok();
    EXPECT_EQ(locker.state(), QProcess::Running);
    EXPECT_NE(f4.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.shown.size(), 1) << prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(waitFor([&] { return requested; }));
    ASSERT_TRUE(locker.waitForFinished(10000));
    EXPECT_EQ(storedName(), QStringLiteral("Before"));
}

INSTANTIATE_TEST_SUITE_P(Locks, BusyStore, ::testing::Values(Lock::Sqlite, Lock::Folder),
                         [](const ::testing::TestParamInfo<Lock>& caseInfo) {
                             return caseInfo.param == Lock::Sqlite ? "SqliteLock" : "FolderLock";
                         });

} // namespace
