// Folder clearing's file layer, in temporary folders only: what a folder's listing holds, and that
// removing it takes exactly the files directly inside the folder, links as links, modes untouched.
#include "engine/folder_clearing.h"
#include "platform/folder_files.h"
#include "platform/linux/folder_open.h"
#include "support/clearing_sandbox.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

QStringList sorted(const QList<QByteArray>& names)
{
    QStringList out;
    for (const QByteArray& n : names)
        out << QString::fromUtf8(n);
    out.sort();
    return out;
}

mode_t modeOf(const QString& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

// A listed folder "inside" with every kind of entry, and a folder "outside" that links point to.
class ClearingLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(box.isValid());
        box.makeFolder(QStringLiteral("outside/deep"));
        box.makeFile(QStringLiteral("outside/secret.key"), "private");
        box.makeFile(QStringLiteral("outside/deep/kept.txt"));
        ASSERT_EQ(
            ::chmod(QFile::encodeName(box.path(QStringLiteral("outside/secret.key"))).constData(), 0600), 0);

        box.makeFolder(QStringLiteral("inside/sub/subsub"));
        box.makeFile(QStringLiteral("inside/plain.txt"));
        box.makeFile(QStringLiteral("inside/.hidden"));
        box.makeFile(QStringLiteral("inside/readonly.txt"));
        ASSERT_EQ(
            ::chmod(QFile::encodeName(box.path(QStringLiteral("inside/readonly.txt"))).constData(), 0444), 0);
        box.makeFile(QStringLiteral("inside/*"));
        box.makeFile(QStringLiteral("inside/sub/in-subfolder.txt"));
        box.makeFile(QStringLiteral("inside/sub/subsub/deeper.txt"));
        box.makeLink(box.path(QStringLiteral("outside/secret.key")), QStringLiteral("inside/link-to-file"));
        box.makeLink(box.path(QStringLiteral("outside")), QStringLiteral("inside/link-to-folder"));
        box.makeLink(QStringLiteral("../outside/secret.key"), QStringLiteral("inside/relative-link"));
        box.makeLink(box.path(QStringLiteral("nowhere")), QStringLiteral("inside/dangling-link"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(box.path(QStringLiteral("inside/pipe"))).constData(), 0600), 0);
    }

    // Everything that must survive a clearing of "inside", as it was made.
    void expectOutsideAndSubfoldersUntouched()
    {
        EXPECT_EQ(box.entries(QStringLiteral("outside")), names({"deep", "secret.key"}));
        EXPECT_TRUE(box.exists(QStringLiteral("outside/deep/kept.txt")));
        QFile secret(box.path(QStringLiteral("outside/secret.key")));
        ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
        EXPECT_EQ(secret.readAll(), QByteArray("private"));
        EXPECT_EQ(modeOf(box.path(QStringLiteral("outside/secret.key"))), 0600u);
        EXPECT_EQ(box.entries(QStringLiteral("inside/sub")), names({"in-subfolder.txt", "subsub"}));
        EXPECT_TRUE(box.exists(QStringLiteral("inside/sub/subsub/deeper.txt")));
    }

    // Lists the folder and removes everything listed; returns the names listed.
    QStringList clear(const QString& listed)
    {
        int error = -1;
        const std::shared_ptr<OpenFolder> folder = box.open(listed, &error);
        EXPECT_NE(folder, nullptr) << listed.toStdString() << " errno " << error;
        if (!folder)
            return {};
        const std::optional<QList<QByteArray>> files = folder->files();
        EXPECT_TRUE(files.has_value());
        if (!files)
            return {};
        for (const QByteArray& name : *files)
            EXPECT_EQ(folder->remove(name), 0) << name.constData();
        return sorted(*files);
    }

    ClearingSandbox box;
};

const QStringList kFilesOfInside = names({"*", ".hidden", "dangling-link", "link-to-file", "link-to-folder",
                                          "pipe", "plain.txt", "readonly.txt", "relative-link"});

} // namespace

// The listing holds every entry directly inside that is not a folder (hidden, read-only, links of
// every kind, a pipe) and no subfolder; removing them leaves the subfolders, the links' targets and
// every mode as they were. With and without trailing slashes alike.
TEST_F(ClearingLayout, RemovesExactlyTheFilesDirectlyInsideTheFolder)
{
    for (const char* suffix : {"", "/", "//"}) {
        SCOPED_TRACE(suffix);
        if (*suffix != '\0')
            SetUp(); // the layout again, after the clearing before
        EXPECT_EQ(clear(box.path(QStringLiteral("inside")) + QString::fromLatin1(suffix)), kFilesOfInside);
        EXPECT_EQ(box.entries(QStringLiteral("inside")), names({"sub"}));
        expectOutsideAndSubfoldersUntouched();
    }
}

// The stored entry is a path, never a pattern: "in*" names the folder of that very name only.
TEST_F(ClearingLayout, TakesTheEntryLiterallyNeverAsAPattern)
{
    box.makeFolder(QStringLiteral("in*"));
    box.makeFile(QStringLiteral("in*/star.txt"));
    EXPECT_EQ(clear(box.path(QStringLiteral("in*"))), names({"star.txt"}));
    EXPECT_EQ(box.entries(QStringLiteral("inside")).size(), kFilesOfInside.size() + 1);

    int error = 0;
    EXPECT_EQ(box.open(box.path(QStringLiteral("ins?de")), &error), nullptr);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(box.entries(QStringLiteral("inside")).size(), kFilesOfInside.size() + 1);
}

// Paths that name no folder to clear are not opened at all.
TEST_F(ClearingLayout, OpensNothingButAnAbsoluteFolderThatIsNotALink)
{
    box.makeLink(box.path(QStringLiteral("outside")), QStringLiteral("link-as-listed-folder"));
    struct Case
    {
        const char* name;
        QString path;
        int error;
    };
    const Case cases[] = {
        {"missing path", box.path(QStringLiteral("missing")), ENOENT},
        {"a file", box.path(QStringLiteral("inside/plain.txt")), ENOTDIR},
        {"a file with a slash", box.path(QStringLiteral("inside/plain.txt/")), ENOTDIR},
        {"empty", QString(), EINVAL},
        {"dot", QStringLiteral("."), EINVAL},
        {"relative", QStringLiteral("inside"), EINVAL},
        {"home shorthand", QStringLiteral("~/inside"), EINVAL},
        {"link to a folder", box.path(QStringLiteral("link-as-listed-folder")), ENOTDIR},
        {"link to a folder, slash", box.path(QStringLiteral("link-as-listed-folder/")), ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int error = 0;
        EXPECT_EQ(box.open(c.path, &error), nullptr);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(isClearableFolderEntry(c.path), c.path.startsWith(u'/'));
    }
    EXPECT_EQ(box.entries(QStringLiteral("outside")), names({"deep", "secret.key"}));
    EXPECT_EQ(box.entries(QStringLiteral("inside")).size(), kFilesOfInside.size() + 1);
}

// A name that cannot be removed gives its error and takes nothing else with it: one that has gone
// since the listing, one that is a folder, one that is not a plain name, and (where the test does
// not run with root's rights) the files of a folder that forbids removing.
TEST_F(ClearingLayout, ReportsANameThatCannotBeRemoved)
{
    const std::shared_ptr<OpenFolder> folder = box.open(box.path(QStringLiteral("inside")));
    ASSERT_NE(folder, nullptr);
    ASSERT_TRUE(QFile::remove(box.path(QStringLiteral("inside/plain.txt"))));
    EXPECT_EQ(folder->remove("plain.txt"), ENOENT);
    EXPECT_EQ(folder->remove("sub"), EISDIR);
    EXPECT_EQ(folder->remove("../outside/secret.key"), EINVAL);
    EXPECT_EQ(folder->remove(""), EINVAL);
    EXPECT_EQ(folder->remove(".."), EINVAL);
    expectOutsideAndSubfoldersUntouched();

    if (::geteuid() == 0)
        return; // root removes files whatever the folder's mode
    box.makeFolder(QStringLiteral("locked"));
    box.makeFile(QStringLiteral("locked/stays.txt"));
    const QByteArray locked = QFile::encodeName(box.path(QStringLiteral("locked")));
    const mode_t before = modeOf(box.path(QStringLiteral("locked/stays.txt")));
    ASSERT_EQ(::chmod(locked.constData(), 0555), 0);
    const std::shared_ptr<OpenFolder> lockedFolder = box.open(box.path(QStringLiteral("locked")));
    ASSERT_NE(lockedFolder, nullptr);
    EXPECT_EQ(lockedFolder->remove("stays.txt"), EACCES);
    EXPECT_EQ(modeOf(box.path(QStringLiteral("locked/stays.txt"))), before);
    ::chmod(locked.constData(), 0755);
}

// ---- links in any part of the path, and the file-system root ---------------------------------------

struct RouteCase
{
    const char* name;
    linuxfs::OpenRoute route;
};

// Each route of the opening: openat2 with RESOLVE_NO_SYMLINKS, the walk one part at a time, and
// the one the program takes.
class LinkedParents : public ::testing::TestWithParam<RouteCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(box.isValid());
        if (GetParam().route == linuxfs::OpenRoute::Openat2) {
            const int fd = linuxfs::openFolderWithoutLinks("/", O_PATH, linuxfs::OpenRoute::Openat2);
            if (fd < 0 && (errno == ENOSYS || errno == EPERM))
                GTEST_SKIP() << "this kernel or sandbox has no openat2";
            if (fd >= 0)
                ::close(fd);
        }
        // "elsewhere" is what the links lead to; "real" is a folder reached without a link.
        box.makeFolder(QStringLiteral("elsewhere/inner"));
        box.makeFile(QStringLiteral("elsewhere/victim.txt"));
        box.makeFile(QStringLiteral("elsewhere/inner/victim.txt"));
        box.makeFolder(QStringLiteral("real/inner"));
        box.makeFile(QStringLiteral("real/real.txt"));
        box.makeFile(QStringLiteral("real/inner/inner.txt"));
        // "P/inner" was a folder when it was listed; then P was replaced by a link.
        box.makeFolder(QStringLiteral("P/inner"));
        ASSERT_TRUE(QDir(box.path(QStringLiteral("P"))).removeRecursively());
        box.makeLink(box.path(QStringLiteral("elsewhere")), QStringLiteral("P"));
        box.makeLink(QStringLiteral("elsewhere"), QStringLiteral("B"));
        box.makeLink(box.path(QStringLiteral("elsewhere/victim.txt")), QStringLiteral("real/file-link"));
        // "real/up/.." is "real" as written, and "elsewhere" through the link.
        box.makeLink(box.path(QStringLiteral("elsewhere/inner")), QStringLiteral("real/up"));
    }

    // The folder at `path` opened by this case's route, behind the sandbox's guard.
    std::shared_ptr<OpenFolder> open(const QString& path, int* error) const
    {
        if (!box.allows(path)) {
            ADD_FAILURE() << "refused a path outside the test's folder: " << path.toStdString();
            return nullptr;
        }
        return linuxfs::openFolderForClearing(path, error, GetParam().route);
    }

    ClearingSandbox box;
};

// A listed folder reached through a link in any part is not opened, however it is spelled; a path
// without links opens the folder it names, ".." and "." taken on the real folders. Nothing in the
// links' target is ever listed.
TEST_P(LinkedParents, OpensNoFolderThroughALinkInAnyPart)
{
    struct Case
    {
        const char* listed;
        int error;             // 0: opened
        QStringList listing{}; // what the opened folder lists
    };
    const Case cases[] = {
        {"P/inner", ELOOP},
        {"P/inner/", ELOOP},
        {"P/./inner", ELOOP},
        {"B", ENOTDIR},
        {"B/", ENOTDIR},
        {"B/.", ELOOP},
        {"B/./", ELOOP},
        {"real/up/..", ELOOP},
        {"real/up/../inner", ELOOP},
        {"B/inner/..", ELOOP},
        {"real/../B/.", ELOOP},
        {"real/file-link/..", ELOOP},
        {"real/real.txt/..", ENOTDIR},
        {"real", 0, names({"file-link", "real.txt", "up"})},
        {"real/.", 0, names({"file-link", "real.txt", "up"})},
        {"real/inner/..", 0, names({"file-link", "real.txt", "up"})},
        {"real/./inner/", 0, names({"inner.txt"})},
        {"elsewhere/../real/inner", 0, names({"inner.txt"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        int error = -1;
        const std::shared_ptr<OpenFolder> folder = open(box.path(QString::fromUtf8(c.listed)), &error);
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(folder != nullptr, c.error == 0);
        if (folder) {
            const std::optional<QList<QByteArray>> files = folder->files();
            ASSERT_TRUE(files.has_value());
            EXPECT_EQ(sorted(*files), c.listing);
        }
    }
    EXPECT_EQ(box.entries(QStringLiteral("elsewhere")), names({"inner", "victim.txt"}));
    EXPECT_EQ(box.entries(QStringLiteral("elsewhere/inner")), names({"victim.txt"}));
}

// The file-system root is never opened for clearing, in any spelling; a link to it is refused as a
// link. The test only opens: it never lists or removes anything, so a fault here cannot touch "/".
TEST_P(LinkedParents, NeverOpensTheFileSystemRoot)
{
    box.makeLink(QStringLiteral("/"), QStringLiteral("to-root"));
    QString up = box.path(QStringLiteral("real"));
    for (qsizetype i = 0, depth = box.path(QStringLiteral("real")).count(u'/'); i < depth; ++i)
        up += QStringLiteral("/..");
    struct Case
    {
        QString path;
        int error;
    };
    const Case cases[] = {
        {QStringLiteral("/"), EPERM},
        {QStringLiteral("//"), EPERM},
        {QStringLiteral("///"), EPERM},
        {QStringLiteral("/."), EPERM},
        {QStringLiteral("/./"), EPERM},
        {QStringLiteral("/.."), EPERM},
        {QStringLiteral("/../.."), EPERM},
        {QStringLiteral("/tmp/.."), EPERM},
        {QStringLiteral("//tmp/../"), EPERM},
        {QStringLiteral("/./tmp/./.."), EPERM},
        {up, EPERM},
        {up + QStringLiteral("/../."), EPERM},
        {box.path(QStringLiteral("to-root")), ENOTDIR},
        {box.path(QStringLiteral("to-root/.")), ELOOP},
        {QStringLiteral("/proc/self/root"), ELOOP},
        {QStringLiteral("/proc/self/root/."), ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        int error = -1;
        std::shared_ptr<OpenFolder> folder = linuxfs::openFolderForClearing(c.path, &error, GetParam().route);
        EXPECT_EQ(folder, nullptr);
        EXPECT_EQ(error, c.error);
        folder.reset(); // whatever a fault opened is dropped unused
    }
    int error = -1;
    EXPECT_NE(open(box.path(QStringLiteral("real")), &error), nullptr) << error;
}

INSTANTIATE_TEST_SUITE_P(Routes, LinkedParents,
                         ::testing::Values(RouteCase{"Best", linuxfs::OpenRoute::Best},
                                           RouteCase{"Openat2", linuxfs::OpenRoute::Openat2},
                                           RouteCase{"Walk", linuxfs::OpenRoute::Walk}),
                         [](const ::testing::TestParamInfo<RouteCase>& routeCase) {
                             return routeCase.param.name;
                         });

// What the settings' folder editor asks before it adds a folder: whether the folder is there only
// through a link, which the clearing would refuse.
TEST(FolderPathHasLink, TellsALinkInAnyPartFromAPlainFolder)
{
    ClearingSandbox box;
    ASSERT_TRUE(box.isValid());
    box.makeFolder(QStringLiteral("real/inner"));
    box.makeFile(QStringLiteral("real/file"));
    box.makeLink(box.path(QStringLiteral("real")), QStringLiteral("link"));
    box.makeLink(box.path(QStringLiteral("real/file")), QStringLiteral("file-link"));
    box.makeLink(box.path(QStringLiteral("nowhere")), QStringLiteral("dangling"));
    struct Case
    {
        const char* path;
        bool link;
    };
    for (const Case& c : {Case{"real", false}, Case{"real/inner/..", false}, Case{"real/", false},
                          Case{"link", true}, Case{"link/", true}, Case{"link/.", true},
                          Case{"link/inner", true}, Case{"link/inner/..", true}, Case{"missing", false},
                          Case{"real/file", false}, Case{"file-link", false}, Case{"dangling", false}}) {
        EXPECT_EQ(folderPathHasLink(box.path(QString::fromUtf8(c.path))), c.link) << c.path;
    }
    EXPECT_FALSE(folderPathHasLink(QStringLiteral("real")));
}

TEST(FolderClearingRules, StatusLinesAndPictureRows)
{
    EXPECT_EQ(seekingText(), QStringLiteral("Seeking..."));
    EXPECT_EQ(examiningText(), QStringLiteral("Examining current directory..."));
    EXPECT_EQ(deletingFileText(1), QStringLiteral("Deleting file #1..."));
    EXPECT_EQ(deletingFileText(12), QStringLiteral("Deleting file #12..."));
    EXPECT_EQ(clearingDoneText(), QStringLiteral("Done"));
    struct RowCase
    {
        double random;
        int height;
        int row;
    };
    for (const RowCase& c :
         {RowCase{0.0, 32, 1}, RowCase{0.5, 32, 17}, RowCase{0.999999, 32, 32}, RowCase{0.3, 0, 0}}) {
        EXPECT_EQ(wipedRow(c.random, c.height), c.row) << c.random << " " << c.height;
    }
}
