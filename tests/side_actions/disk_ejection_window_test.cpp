// DiskEjectionWindow as a view of a disk ejection job, the drive list's rules, and the side windows of the
// termination's jobs (each closes with its job, and is deleted once, however it closed).
#include "engine/disk_ejection.h"
#include "engine/program_state.h"
#include "engine/termination_jobs.h"
#include "platform/drive_list.h"
#include "settings/registry.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/test_support.h"
#include "ui/actions/disk_ejection_window.h"
#include "ui/common/twips.h"
#include "ui/windows/program_windows.h"

#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;
using namespace std::chrono_literals;

namespace {

// Answers each ejection when the test says; records the letters asked for.
class HeldDrives final : public DriveService
{
public:
    void listDrives(QObject* context,
                    std::function<void(const std::optional<QList<DriveEntry>>&)> done) override
    {
        QTimer::singleShot(1ms, context, [done] { done(QList<DriveEntry>()); });
    }
    void ejectDrive(QChar letter, QObject*, std::function<void(bool, const QString&)> done) override
    {
        requested << letter;
        answer = std::move(done);
    }
    void answerNow()
    {
        if (auto done = std::exchange(answer, {}))
            done(true, QString());
    }

    QList<QChar> requested;
    std::function<void(bool, const QString&)> answer;
};

} // namespace

TEST(DiskEjectionWindowTest, IsTheEjectionWindow)
{
    DiskEjectionJob job(QStringLiteral("A"), nullptr);
    QPointer<DiskEjectionWindow> form = new DiskEjectionWindow(job);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("HaltBox - Ejecting Disks..."));
    EXPECT_EQ(form->size(), QSize(twipsToPixels(form, 4680), twipsToPixels(form, 735)));
    EXPECT_TRUE(form->isModal());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(form->statusText(), QStringLiteral("Ejecting Disks..."));
    delete form;
}

// The window shows the drive the job is at, and closes when the job has finished; it calls no
// drive itself.
TEST(DiskEjectionWindowTest, ShowsTheJobAndClosesWhenItFinishes)
{
    HeldDrives drives;
    DiskEjectionJob job(QStringLiteral("aD"), &drives, 10ms);
    QPointer<DiskEjectionWindow> form = new DiskEjectionWindow(job);
    QStringList shown;
    QObject::connect(form, &DiskEjectionWindow::statusShown, form,
                     [&shown](const QString& text) { shown << text; });
    form->open();
    job.start();
    ASSERT_TRUE(waitFor([&] { return drives.requested.size() == 1; }));
    EXPECT_EQ(form->statusText(), QStringLiteral("Ejecting disk in drive A:..."));
    drives.answerNow();
    EXPECT_EQ(form->statusText(), QStringLiteral("Ejecting disk in drive D:..."));
    EXPECT_FALSE(form.isNull());
    drives.answerNow();
    EXPECT_TRUE(waitFor([&] { return form.isNull(); }));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Ejecting disk in drive A:..."),
                                  QStringLiteral("Ejecting disk in drive D:...")}));
    EXPECT_EQ(drives.requested, (QList<QChar>{u'A', u'D'}));
}

TEST(DriveListRules, LettersTextsAndEjectableItems)
{
    EXPECT_EQ(ejectingDisksText(), QStringLiteral("Ejecting Disks..."));
    EXPECT_EQ(ejectingDiskText(u'E'), QStringLiteral("Ejecting disk in drive E:..."));
    EXPECT_EQ(ejectionLetters(QStringLiteral("adZ")), (QList<QChar>{u'A', u'D', u'Z'}));
    struct LetterCase
    {
        const char* text;
        char16_t letter;
    };
    for (const LetterCase& c : {LetterCase{"d: STICK", u'D'}, LetterCase{"Q", u'Q'}, LetterCase{"", 0},
                                LetterCase{"1:", 0}, LetterCase{" a", 0}}) {
        EXPECT_EQ(driveLetterOf(QString::fromLatin1(c.text)), QChar(c.letter)) << c.text;
    }
    EXPECT_EQ(driveListText(u'D', QStringLiteral("  SanDisk   Cruzer ")),
              QStringLiteral("D: SanDisk Cruzer"));
    EXPECT_EQ(driveListText(u'E', QString()), QStringLiteral("E:"));
    const QList<DriveEntry> drives{{u'A', QStringLiteral("A: dvd"), true},
                                   {u'B', QStringLiteral("B: disk"), false},
                                   {u'D', QStringLiteral("D: stick"), true}};
    EXPECT_EQ(ejectableDriveItems(drives),
              (QStringList{QStringLiteral("A: DVD"), QStringLiteral("D: STICK")}));
    EXPECT_TRUE(isEjectableDrive(QStringLiteral("d"), drives));
    EXPECT_FALSE(isEjectableDrive(QStringLiteral("b"), drives));
    EXPECT_FALSE(isEjectableDrive(QStringLiteral("c"), drives));
}

// The side windows of the termination's two jobs: each closes when its job finishes; closeAll()
// closes the open ones; and a closeAll() from inside the job's own "finished" (which is where the
// program's unload comes from at the end of a termination) deletes each window once, later.
TEST(ProgramWindowsSteps, WindowsCloseWithTheirJobsAndOnce)
{
    FakeClock clock;
    FakePrompts prompts;
    MemoryRegistry store;
    SettingsStore reg(store);
    Journal journal;
    FakeSessionExit sessionExit(journal);
    FakeShell shell;
    Services services{clock, prompts, reg, sessionExit, shell};
    ProgramState state;
    QWidget owner;
    ProgramWindows windows(state, services);

    FolderClearingJob clearing({}, [](const QString&) { return nullptr; });
    DiskEjectionJob ejection(QStringLiteral("A"), nullptr, 10ms);
    windows.showFolderClearing(&owner, clearing);
    windows.showDiskEjection(&owner, ejection);
    QPointer<QWidget> folderClearing = owner.findChild<QWidget*>(QStringLiteral("Form6"));
    QPointer<QWidget> diskEjection = owner.findChild<QWidget*>(QStringLiteral("Form7"));
    ASSERT_FALSE(folderClearing.isNull());
    ASSERT_FALSE(diskEjection.isNull());
    ejection.start();
    EXPECT_TRUE(waitFor([&] { return diskEjection.isNull(); }));
    EXPECT_FALSE(folderClearing.isNull());
    windows.closeAll();
    EXPECT_TRUE(waitFor([&] { return folderClearing.isNull(); }));

    // The end of a termination: the job's "finished" unloads everything while the window is open.
    DiskEjectionJob last(QString(), nullptr, 10ms);
    QObject::connect(&last, &TerminationJob::finished, &owner, [&windows] { windows.closeAll(); });
    windows.showDiskEjection(&owner, last);
    diskEjection = owner.findChild<QWidget*>(QStringLiteral("Form7"));
    ASSERT_FALSE(diskEjection.isNull());
    last.start();
    EXPECT_TRUE(waitFor([&] { return diskEjection.isNull(); }));
    windows.closeAll();
}
