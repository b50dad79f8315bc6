// Form6 in temporary folders: the status lines it shows, in order, for a list of folders of every
// kind; the window always ends, also when a folder does not answer or a file cannot be removed.
#include "clearing_sandbox.h"
#include "support/test_support.h"
#include "ui/actions/folder_clearing_window.h"
#include "ui/common/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace haltbox;
using namespace haltbox::test;
using namespace std::chrono_literals;

namespace {

// Quick pacing for tests; the order of events is what the tests look at.
ClearingTiming quickTiming()
{
    ClearingTiming t;
    t.start = 10ms;
    t.afterDeletion = 1ms;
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

// An open folder that refuses to remove one name and hangs on another.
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

class Form6Test : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(box.isValid()); }
    void TearDown() override { gate->open(); } // lets every held call end

    // Runs Form6 over the folders until it has gone; returns the status lines it showed.
    QStringList run(const QStringList& folders, FolderOpener opener = {},
                    ClearingTiming timing = quickTiming())
    {
        if (!opener)
            opener = [this](const QString& path) { return box.open(path); };
        QPointer<Form6> form = new Form6(folders, nullptr, std::move(opener), timing);
        QStringList lines;
        QObject::connect(form, &Form6::statusShown, form, [&lines](const QString& text) { lines << text; });
        form->open();
        EXPECT_TRUE(waitFor([&] { return form.isNull(); }, 60s)) << lines.join(u'|').toStdString();
        return lines;
    }

    QStringList deleting(int count) const
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << deletingFileText(i);
        return lines;
    }

    ClearingSandbox box;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

} // namespace

TEST_F(Form6Test, IsTheClearingWindow)
{
    QPointer<Form6> form = new Form6(
        {}, nullptr, [](const QString&) { return nullptr; }, quickTiming());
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

// Every kind of entry in one list: real folders (with and without a trailing slash), a missing
// path, a file, an empty and two relative entries, a folder named like a pattern. The numbering
// starts again in every folder; the entries that name no folder show only "Seeking...".
TEST_F(Form6Test, ClearsEachListedFolderInOrder)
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
    EXPECT_EQ(box.entries(QStringLiteral("one")), names({"sub"}));
    EXPECT_TRUE(box.exists(QStringLiteral("one/sub/kept")));
    EXPECT_EQ(box.entries(QStringLiteral("two")), QStringList());
    EXPECT_EQ(box.entries(QStringLiteral("t*")), QStringList());
    EXPECT_TRUE(box.exists(QStringLiteral("plain-file")));
}

TEST_F(Form6Test, AnEmptyListShowsAndEnds)
{
    EXPECT_EQ(run({}), QStringList{clearingDoneText()});
}

// A file that cannot be removed is passed over; a folder that stops answering while a file is
// removed, and one that does not answer when it is opened, are left behind, and the window goes on
// with the next folder and ends.
TEST_F(Form6Test, PassesOverWhatDoesNotAnswerOrRefuses)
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
