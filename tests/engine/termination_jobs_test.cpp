// The termination's two jobs without a window: folder clearing in temporary folders (the status
// lines in order for a list of folders of every kind, a folder that does not answer or a file that
// cannot be removed, the pacing of what is shown, a stop) and disk ejection with a scripted drive
// service. Each job always finishes, once.
#include "engine/disk_ejection.h"
#include "engine/termination_jobs.h"
#include "platform/drives.h"
#include "support/clearing_sandbox.h"
#include "support/fake_drives.h"
#include "support/test_support.h"

#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

using namespace haltbox;
using namespace haltbox::test;
using namespace std::chrono_literals;

namespace {

// Quick start for tests; every file shows its own number (no batches), so the order of the lines is
// what the tests look at.
ClearingTiming quickTiming()
{
    ClearingTiming t;
    t.start = 10ms;
    t.shownEvery = 0ms;
    t.folderDeadline = 10s;
    t.fileDeadline = 10s;
    return t;
}

// A gate that holds calls until the test opens it (a file system that does not answer).
class Gate
{
public:
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return m_open; });
    }
    void open()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

// An open folder that lists its names sorted, refuses to remove one name and hangs on another.
class TroubledFolder final : public OpenFolder
{
public:
    TroubledFolder(std::shared_ptr<OpenFolder> real, QByteArray refused, QByteArray hanging,
                   std::shared_ptr<Gate> gate)
        : m_real(std::move(real)), m_refused(std::move(refused)), m_hanging(std::move(hanging)),
          m_gate(std::move(gate))
    {
    }
    std::optional<QList<QByteArray>> files() const override
    {
        std::optional<QList<QByteArray>> names = m_real->files();
        if (names)
            std::sort(names->begin(), names->end());
        return names;
    }
    int remove(const QByteArray& name) const override
    {
        if (name == m_refused)
            return EACCES;
        if (name == m_hanging)
            m_gate->wait();
        return m_real->remove(name);
    }

private:
    std::shared_ptr<OpenFolder> m_real;
    QByteArray m_refused;
    QByteArray m_hanging;
    std::shared_ptr<Gate> m_gate;
};

class FolderClearing : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(box.isValid()); }
    void TearDown() override { gate->open(); } // lets every held call end

    FolderOpener sandboxed()
    {
        return [this](const QString& path) { return box.open(path); };
    }

    // Runs a job over the folders until it has finished; returns the status lines it told, and the
    // folder lines in `folderLines`.
    QStringList run(const QStringList& folders, FolderOpener opener = {},
                    ClearingTiming timing = quickTiming())
    {
        FolderClearingJob job(folders, opener ? std::move(opener) : sandboxed(), timing);
        QStringList lines;
        int finished = 0;
        QObject::connect(&job, &TerminationJob::statusChanged, &job,
                         [&lines](const QString& text) { lines << text; });
        QObject::connect(&job, &FolderClearingJob::folderChanged, &job,
                         [this](const QString& path) { folderLines << path; });
        QObject::connect(&job, &TerminationJob::finished, &job, [&finished] { ++finished; });
        job.start();
        EXPECT_TRUE(waitFor([&] { return finished > 0; }, 60s)) << lines.join(u'|').toStdString();
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(job.isFinished());
        return lines;
    }

    static QStringList deleting(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << deletingFileText(i);
        return lines;
    }

    ClearingSandbox box;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    QStringList folderLines;
};

} // namespace

// Every kind of entry in one list: real folders (with and without a trailing slash), a missing
// path, a file, an empty and two relative entries, a folder named like a pattern. The numbering
// starts again in every folder; the entries that name no folder show only "Seeking...".
TEST_F(FolderClearing, ClearsEachListedFolderInOrder)
{
    box.makeFolder(QStringLiteral("one/sub"));
    for (const char* name : {"one/a", "one/.b", "one/c", "one/sub/kept"})
        box.makeFile(QString::fromLatin1(name));
    box.makeFolder(QStringLiteral("two"));
    box.makeFile(QStringLiteral("two/x"));
    box.makeFile(QStringLiteral("two/y"));
    box.makeFolder(QStringLiteral("t*"));
    box.makeFile(QStringLiteral("t*/z"));
    box.makeFile(QStringLiteral("plain-file"));

    const QStringList lines =
        run({box.path(QStringLiteral("one")), box.path(QStringLiteral("missing")),
             box.path(QStringLiteral("plain-file")), QString(), QStringLiteral("."), QStringLiteral("two"),
             box.path(QStringLiteral("two/")), box.path(QStringLiteral("t*"))});
    QStringList expected;
    expected << seekingText() << examiningText() << deleting(3);
    expected << seekingText() << seekingText() << seekingText() << seekingText() << seekingText();
    expected << seekingText() << examiningText() << deleting(2);
    expected << seekingText() << examiningText() << deleting(1) << clearingDoneText();
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(folderLines, (QStringList{box.path(QStringLiteral("one")), box.path(QStringLiteral("two/")),
                                        box.path(QStringLiteral("t*")), QString()}));
    EXPECT_EQ(box.entries(QStringLiteral("one")), names({"sub"}));
    EXPECT_TRUE(box.exists(QStringLiteral("one/sub/kept")));
    EXPECT_EQ(box.entries(QStringLiteral("two")), QStringList());
    EXPECT_EQ(box.entries(QStringLiteral("t*")), QStringList());
    EXPECT_TRUE(box.exists(QStringLiteral("plain-file")));
}

TEST_F(FolderClearing, AnEmptyListShowsAndEnds)
{
    EXPECT_EQ(run({}), QStringList{clearingDoneText()});
}

// A file that cannot be removed is passed over; a folder that stops answering while a file is
// removed, and one that does not answer when it is opened, are left behind, and the clearing goes
// on with the next folder and ends.
TEST_F(FolderClearing, PassesOverWhatDoesNotAnswerOrRefuses)
{
    for (const char* name : {"slow/a", "slow/b", "slow/c", "hung-open/x", "last/y"}) {
        box.makeFolder(QString::fromLatin1(name).section(u'/', 0, 0));
        box.makeFile(QString::fromLatin1(name));
    }
    const QString hungOpen = box.path(QStringLiteral("hung-open"));
    ClearingTiming timing = quickTiming();
    timing.folderDeadline = 300ms;
    timing.fileDeadline = 300ms;
    FolderOpener opener = [this, hungOpen, gate = gate](const QString& path) -> std::shared_ptr<OpenFolder> {
        if (path == hungOpen)
            gate->wait();
        std::shared_ptr<OpenFolder> real = box.open(path);
        if (!real)
            return nullptr;
        return std::make_shared<TroubledFolder>(real, "a", "b", gate);
    };
    const QStringList lines =
        run({box.path(QStringLiteral("slow")), hungOpen, box.path(QStringLiteral("last"))}, opener, timing);
    QStringList expected;
    expected << seekingText() << examiningText() << deleting(2);
    expected << seekingText();
    expected << seekingText() << examiningText() << deleting(1) << clearingDoneText();
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(box.entries(QStringLiteral("slow")), names({"a", "b", "c"}));
    EXPECT_EQ(box.entries(QStringLiteral("hung-open")), names({"x"}));
    EXPECT_EQ(box.entries(QStringLiteral("last")), QStringList());
}

// With the shown pace (a line per time slice, not per file) the files go in batches: far fewer
// "Deleting file #N..." lines than files, rising, and the last one names the real count.
TEST_F(FolderClearing, ShowsThePaceNotEveryFile)
{
    constexpr int kFiles = 3000;
    box.makeFolder(QStringLiteral("many"));
    box.makeFolder(QStringLiteral("few"));
    for (int i = 0; i < kFiles; ++i)
        box.makeFile(QStringLiteral("many/f%1").arg(i));
    box.makeFile(QStringLiteral("few/a"));
    box.makeFile(QStringLiteral("few/b"));
    ClearingTiming timing = quickTiming();
    timing.shownEvery = ClearingTiming{}.shownEvery;

    const QStringList lines =
        run({box.path(QStringLiteral("many")), box.path(QStringLiteral("few"))}, {}, timing);
    const qsizetype few = lines.lastIndexOf(seekingText());
    ASSERT_GT(few, 2);
    const QStringList many = lines.mid(2, few - 2);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{seekingText(), examiningText()}));
    ASSERT_FALSE(many.isEmpty());
    EXPECT_LT(many.size(), kFiles / 10);
    EXPECT_EQ(many.first(), deletingFileText(1));
    EXPECT_EQ(many.last(), deletingFileText(kFiles));
    int previous = 0;
    for (const QString& line : many) {
        ASSERT_TRUE(line.startsWith(QStringLiteral("Deleting file #"))) << line.toStdString();
        const int n = line.mid(15).chopped(3).toInt();
        EXPECT_GT(n, previous) << line.toStdString();
        previous = n;
    }
    EXPECT_EQ(lines.mid(few), (QStringList{seekingText(), examiningText(), deletingFileText(1),
                                           deletingFileText(2), clearingDoneText()}));
    EXPECT_EQ(box.entries(QStringLiteral("many")), QStringList());
    EXPECT_EQ(box.entries(QStringLiteral("few")), QStringList());
}

// Stopped during its start delay, or while a batch waits on a folder that does not answer, the job
// removes nothing more and never says it finished.
TEST_F(FolderClearing, AStoppedJobDoesNothingMore)
{
    box.makeFolder(QStringLiteral("f"));
    for (const char* name : {"f/a", "f/b", "f/c"})
        box.makeFile(QString::fromLatin1(name));
    {
        FolderClearingJob job({box.path(QStringLiteral("f"))}, sandboxed(), quickTiming());
        int finished = 0;
        QObject::connect(&job, &TerminationJob::finished, &job, [&finished] { ++finished; });
        job.start();
        job.stop();
        EXPECT_FALSE(waitFor([&] { return finished > 0; }, 300ms));
        EXPECT_EQ(box.entries(QStringLiteral("f")), names({"a", "b", "c"}));
    }
    FolderOpener opener = [this, gate = gate](const QString& path) -> std::shared_ptr<OpenFolder> {
        std::shared_ptr<OpenFolder> real = box.open(path);
        return real ? std::make_shared<TroubledFolder>(real, "", "b", gate) : nullptr;
    };
    auto job = std::make_unique<FolderClearingJob>(QStringList{box.path(QStringLiteral("f"))}, opener,
                                                   quickTiming());
    int finished = 0;
    QStringList lines;
    QObject::connect(job.get(), &TerminationJob::finished, job.get(), [&finished] { ++finished; });
    QObject::connect(job.get(), &TerminationJob::statusChanged, job.get(),
                     [&lines](const QString& text) { lines << text; });
    job->start();
    ASSERT_TRUE(waitFor([&] { return lines.contains(deletingFileText(2)); }, 10s));
    job->stop();
    job.reset();
    gate->open(); // the held removal of "b" ends; "c" is never removed
    EXPECT_FALSE(waitFor([&] { return !box.exists(QStringLiteral("f/c")); }, 300ms));
    EXPECT_EQ(box.entries(QStringLiteral("f")), names({"c"}));
    EXPECT_EQ(finished, 0);
}

namespace {

QStringList runEjection(const QString& letters, DriveService* service, int* beatsWhilePending = nullptr)
{
    DiskEjectionJob job(letters, service, 10ms);
    QStringList lines;
    int finished = 0;
    QObject::connect(&job, &TerminationJob::statusChanged, &job,
                     [&lines](const QString& text) { lines << text; });
    QObject::connect(&job, &TerminationJob::finished, &job, [&finished] { ++finished; });
    // A timer of the window thread keeps running while a drive is being ejected.
    QTimer beat;
    int beats = 0;
    QObject::connect(&beat, &QTimer::timeout, &beat, [&] {
        auto* fake = dynamic_cast<FakeDrives*>(service);
        if (fake != nullptr && fake->ejecting)
            ++beats;
    });
    beat.start(1ms);
    job.start();
    EXPECT_TRUE(waitFor([&] { return finished > 0; }, 30s));
    EXPECT_EQ(finished, 1);
    if (beatsWhilePending != nullptr)
        *beatsWhilePending = beats;
    return lines;
}

} // namespace

// Drives "a" and "D": the status names drive A, then drive D, and the service is asked for A and D;
// a refusal is passed over; the window thread runs on while a drive answers; the job ends.
TEST(DiskEjection, WorksThroughTheLettersInOrder)
{
    FakeDrives drives{FakeDrives::Reply::Later, FakeDrives::Reply::Later}; // as the real service does
    drives.refuse = QStringLiteral("A");
    int beats = 0;
    EXPECT_EQ(runEjection(QStringLiteral("aD"), &drives, &beats),
              (QStringList{QStringLiteral("Ejecting disk in drive A:..."),
                           QStringLiteral("Ejecting disk in drive D:...")}));
    EXPECT_EQ(drives.requested, (QList<QChar>{u'A', u'D'}));
    EXPECT_GT(beats, 0);
}

TEST(DiskEjection, WithoutADriveServiceTellsEachLineAndEnds)
{
    EXPECT_EQ(runEjection(QStringLiteral("ad"), nullptr),
              (QStringList{QStringLiteral("Ejecting disk in drive A:..."),
                           QStringLiteral("Ejecting disk in drive D:...")}));
    EXPECT_EQ(runEjection(QString(), nullptr), QStringList());
}
