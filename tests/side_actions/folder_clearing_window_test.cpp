// FolderClearingWindow as a view of a folder clearing job: what it shows (the status lines in the job's
// order, the folder line) and that it closes itself when the job has finished, also when it opens late.
#include "clearing_sandbox.h"
#include "engine/termination_jobs.h"
#include "support/test_support.h"
#include "ui/actions/folder_clearing_window.h"
#include "ui/common/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;
using namespace std::chrono_literals;

namespace {

ClearingTiming quickTiming()
{
    ClearingTiming t;
    t.start = 10ms;
    t.shownEvery = 0ms;
    return t;
}

} // namespace

TEST(FolderClearingWindowTest, IsTheClearingWindow)
{
    FolderClearingJob job(
        {}, [](const QString&) { return nullptr; }, quickTiming());
    QPointer<FolderClearingWindow> form = new FolderClearingWindow(job);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("HaltBox - Clearing Folders..."));
    EXPECT_EQ(form->size(), QSize(twipsToPixels(form, 5655), twipsToPixels(form, 1215)));
    EXPECT_TRUE(form->isModal());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(form->findChild<QLineEdit*>(QStringLiteral("txtFolder"))->isReadOnly());
    EXPECT_EQ(form->statusText(), QString());
    EXPECT_EQ(form->folderText(), QString());
    delete form;
}

// The window shows each line the job tells, the folder it is at while it is there, and closes
// (deleting itself) when the job has finished.
TEST(FolderClearingWindowTest, ShowsTheJobAndClosesWhenItFinishes)
{
    ClearingSandbox box;
    ASSERT_TRUE(box.isValid());
    box.makeFolder(QStringLiteral("f"));
    box.makeFile(QStringLiteral("f/a"));
    box.makeFile(QStringLiteral("f/b"));
    FolderClearingJob job(
        {box.path(QStringLiteral("f"))}, [&box](const QString& path) { return box.open(path); },
        quickTiming());
    QStringList told;
    QObject::connect(&job, &TerminationJob::statusChanged, &job,
                     [&told](const QString& text) { told << text; });
    QPointer<FolderClearingWindow> form = new FolderClearingWindow(job);
    QStringList shown;
    QStringList folderShown;
    QObject::connect(form, &FolderClearingWindow::statusShown, form, [&, form] {
        shown << form->statusText();
        folderShown << form->folderText();
    });
    form->open();
    job.start();
    EXPECT_TRUE(waitFor([&] { return form.isNull(); }, 30s));
    EXPECT_TRUE(job.isFinished());
    EXPECT_EQ(shown, told);
    EXPECT_EQ(shown, (QStringList{seekingText(), examiningText(), deletingFileText(1), deletingFileText(2),
                                  clearingDoneText()}));
    // The folder's path follows "Examining..." and stays until "Done" has shown.
    const QString f = box.path(QStringLiteral("f"));
    EXPECT_EQ(folderShown, (QStringList{QString(), QString(), f, f, f}));
}

TEST(FolderClearingWindowTest, OpenedOverAFinishedJobShowsItsLastLineAndCloses)
{
    FolderClearingJob job(
        {}, [](const QString&) { return nullptr; }, quickTiming());
    bool finished = false;
    QObject::connect(&job, &TerminationJob::finished, &job, [&finished] { finished = true; });
    job.start();
    ASSERT_TRUE(waitFor([&] { return finished; }));
    QPointer<FolderClearingWindow> form = new FolderClearingWindow(job);
    EXPECT_EQ(form->statusText(), clearingDoneText());
    form->open();
    EXPECT_TRUE(waitFor([&] { return form.isNull(); }));
}
