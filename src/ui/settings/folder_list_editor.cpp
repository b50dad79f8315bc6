/*
 * Checks and edits the list of folders to clear: the Add, Remove and Browse buttons, the text box
 * and the Delete key all go through FolderListEditor. A folder is tested by testFolder on a
 * detached thread that checkFolder waits for within a bound, so a stalled file system only delays
 * the answer. folderRefusal, listedSameFolder and the root question decide whether Add takes an
 * entry, and a folder reached through a symbolic link is added as the folder it leads to.
 * listedFolderRefusal finds the first listed folder that is the file system root or goes through a
 * link, for a message asking the user to remove it.
 */
#include "ui/settings/folder_list_editor.h"

#include "platform/folder_browser.h"
#include "platform/folder_files.h"
#include "platform/prompts.h"
#include "settings/settings_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace haltbox {

namespace {

// The messages are said in the user's language.
QString said(const char* source)
{
    return QCoreApplication::translate("haltbox::FolderListEditor", source);
}

// Fills the fields from one look at the path. answered is set first, so a check that returns early
// still counts as answered, unlike the default FolderCheck that checkFolder gives on a timeout. A
// relative path comes back as not a directory.
FolderCheck testFolder(const QString& path)
{
    FolderCheck out;
    out.answered = true;
    if (!QDir::isAbsolutePath(path))
        return out;
    const QFileInfo info(path);
    out.isDirectory = info.exists() && info.isDir();
    if (!out.isDirectory)
        return out;
    // canonicalFilePath resolves links and dots, and it is empty when the path no longer exists.
    const QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty()) {
        out.isDirectory = false; // gone since
        return out;
    }
    out.resolved = resolved;
    out.isFileSystemRoot = resolved == QStringLiteral("/");
    // A mount point also counts as a root, because its storage root path equals the path itself,
    // for example a disk mounted at /mnt/data.
    out.isRoot = out.isFileSystemRoot || QStorageInfo(resolved).rootPath() == resolved;
    out.throughLink = folderPathHasLink(path);
    return out;
}

// Ends the Delete key of the folder list in the Remove action.
class DeleteKeyFilter final : public QObject
{
public:
    DeleteKeyFilter(QListWidget* list, FolderListEditor* editor)
        : QObject(editor), m_list(list), m_editor(editor)
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Acts only on the key's release, and only when the list holds a current item that is also
        // selected; otherwise the key is left to the list and no message appears.
        if (watched == m_list && event->type() == QEvent::KeyRelease &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && m_list->count() > 0 &&
            m_list->currentRow() >= 0 && m_list->currentItem()->isSelected())
            m_editor->remove();
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* m_list;
    FolderListEditor* m_editor;
};

} // namespace

FolderCheck checkFolder(const QString& path, std::chrono::milliseconds bound)
{
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<FolderCheck> result;
    };
    // Shared is held by both the thread and the waiter, so a thread that answers after the wait
    // has given up still writes into live memory.
    auto shared = std::make_shared<Shared>();
    // The test runs on its own thread, so that a file system that never answers holds only that
    // thread; the window gives up waiting after the bound.
    std::thread([shared, path] {
        FolderCheck check = testFolder(path);
        const std::lock_guard lock(shared->mutex);
        shared->result = check;
        shared->done.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    // The predicate guards against spurious wakeups and against a result that arrived before the
    // wait began.
    shared->done.wait_for(lock, bound, [&] { return shared->result.has_value(); });
    // On a timeout the result is a default FolderCheck rather than any partial answer.
    return shared->result.value_or(FolderCheck{});
}

// Returns the first reason to refuse, in this order: a separator in the path or in the link
// target, no answer, not a directory, the file system root. An empty string means no refusal.
// Another root, such as a mount point, is not refused here; add asks about it instead.
QString folderRefusal(const QString& path, const FolderCheck& check)
{
    // The folder a link leads to is what gets added: it must fit in the list too.
    if (path.contains(kFolderSeparator) || (check.throughLink && check.resolved.contains(kFolderSeparator)))
        return said(
            QT_TRANSLATE_NOOP("haltbox::FolderListEditor",
                              "The selected folder's name holds a character that HaltBox cannot keep in its "
                              "folder list. Please choose another folder."));
    if (!check.answered)
        return said(QT_TRANSLATE_NOOP("haltbox::FolderListEditor",
                                      "The selected folder did not answer in time. Please try again."));
    if (!check.isDirectory)
        return said(QT_TRANSLATE_NOOP("haltbox::FolderListEditor",
                                      "The selected folder was not found. Please try again."));
    if (check.isFileSystemRoot)
        return said(
            QT_TRANSLATE_NOOP("haltbox::FolderListEditor",
                              "The selected folder is the root of the file system, which HaltBox never "
                              "clears. Please choose another folder."));
    return QString();
}

QString folderEntryToAdd(const QString& path, const FolderCheck& check)
{
    // For /home/u/link leading to /data/x, the list gets /data/x.
    return check.throughLink ? check.resolved : path;
}

QString linkedFolderNotice(const QString& resolved)
{
    return said(QT_TRANSLATE_NOOP(
                    "haltbox::FolderListEditor",
                    "The selected folder is reached through a symbolic link, and HaltBox never clears a "
                    "folder through a link. The folder that the link leads to has been added in its "
                    "place:\n\n%1"))
        .arg(resolved);
}

namespace {

// The first entry of the list, with what a check of it found, that `wanted` takes: each entry is
// checked in turn, every check together within the bound (one entry 300 ms at most). Entries that
// are not absolute paths, or do not answer in time, are passed over.
std::optional<std::pair<QString, FolderCheck>>
firstListedFolder(const QStringList& folders, std::chrono::milliseconds bound,
                  const std::function<bool(const QString&, const FolderCheck&)>& wanted)
{
    // One deadline covers the whole loop, and each entry gets what remains, at most 300 ms. With a
    // 1000 ms bound and entries that never answer, the first three get 300 ms each, the fourth
    // gets 100 ms, and the loop then stops.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (const QString& folder : folders) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0))
            break;
        const FolderCheck check = checkFolder(folder, std::min(left, std::chrono::milliseconds(300)));
        if (check.answered && check.isDirectory && wanted(folder, check))
            return std::pair{folder, check};
    }
    return std::nullopt;
}

} // namespace

QString listedSameFolder(const QStringList& folders, const QString& resolved, std::chrono::milliseconds bound)
{
    // A literal match needs no file system check. Otherwise each listed entry is resolved and
    // compared, so a listed /home/u/docs/ matches a resolved /home/u/docs.
    if (folders.contains(resolved))
        return resolved;
    const auto same = firstListedFolder(
        folders, bound, [&](const QString&, const FolderCheck& check) { return check.resolved == resolved; });
    return same ? same->first : QString();
}

QString sameFolderRefusal(const QString& listed)
{
    return said(QT_TRANSLATE_NOOP("haltbox::FolderListEditor",
                                  "The selected folder is already in the list:\n\n%1"))
        .arg(listed);
}

QString listedFolderRefusal(const QStringList& folders, std::chrono::milliseconds bound)
{
    // Gives the message for the first listed folder that is the file system root or is reached
    // through a link, or an empty string when none is found within the bound.
    const auto refused = firstListedFolder(folders, bound, [](const QString&, const FolderCheck& check) {
        return check.isFileSystemRoot || check.throughLink;
    });
    if (!refused)
        return QString();
    const auto& [folder, check] = *refused;
    if (check.isFileSystemRoot)
        return said(QT_TRANSLATE_NOOP(
                        "haltbox::FolderListEditor",
                        "The folder \"%1\" in the list is the root of the file system, which HaltBox "
                        "never clears. Please remove it from the list."))
            .arg(folder);
    return said(QT_TRANSLATE_NOOP(
                    "haltbox::FolderListEditor",
                    "The folder \"%1\" in the list is reached through a symbolic link, and HaltBox "
                    "never clears a folder through a link. Please remove it from the list and add "
                    "the folder that the link leads to:\n\n%2"))
        .arg(folder, check.resolved);
}

// The editor is owned by the list widget, and the Delete key filter is owned by the editor, so
// both go away with the list.
FolderListEditor::FolderListEditor(DialogKind kind, Parts parts, Prompts& prompts, FolderBrowser* browser,
                                   QWidget* dialog)
    : QObject(parts.list), m_kind(kind), m_parts(parts), m_prompts(prompts), m_browser(browser),
      m_dialog(dialog)
{
    connect(parts.text, &QLineEdit::textChanged, this, &FolderListEditor::textChanged);
    connect(parts.add, &QPushButton::clicked, this, &FolderListEditor::add);
    connect(parts.remove, &QPushButton::clicked, this, &FolderListEditor::remove);
    connect(parts.browse, &QPushButton::clicked, this, &FolderListEditor::browse);
    new DeleteKeyFilter(parts.list, this);
}

// Replaces the list with these entries as given, without checking them.
void FolderListEditor::setFolders(const QStringList& folders)
{
    m_parts.list->clear();
    m_parts.list->addItems(folders);
}

QStringList FolderListEditor::folders() const
{
    QStringList out;
    for (int i = 0; i < m_parts.list->count(); ++i)
        out << m_parts.list->item(i)->text();
    return out;
}

void FolderListEditor::textChanged(const QString& text)
{
    // Any text may be tried: what Add refuses, it says why (a greyed button would not).
    m_parts.add->setEnabled(!text.isEmpty());
}

void FolderListEditor::add()
{
    const QString text = m_parts.text->text();
    // An empty text is reported rather than checked, and Add stays greyed until new text arrives.
    if (text.isEmpty()) {
        m_prompts.information(said(QT_TRANSLATE_NOOP("haltbox::FolderListEditor", "No folder entered.")),
                              m_dialog);
        m_parts.add->setEnabled(false);
        if (m_kind == DialogKind::Settings)
            m_parts.text->setFocus();
        return;
    }
    // The order is the entry's own refusal, then a duplicate by resolved path, then the root
    // question, so a duplicate root is refused before anyone is asked about it.
    const FolderCheck check = checkFolder(text);
    QString refusal = folderRefusal(text, check);
    if (refusal.isEmpty()) {
        const QString listed = listedSameFolder(folders(), check.resolved);
        if (!listed.isEmpty())
            refusal = sameFolderRefusal(listed);
    }
    if (!refusal.isEmpty()) {
        m_prompts.information(refusal, m_dialog);
        if (m_kind == DialogKind::Settings) {
            m_parts.text->setFocus();
            m_parts.text->selectAll();
        }
        return;
    }
    // isRoot covers mount points here, since the file system root was already refused.
    if (check.isRoot) {
        const QString question =
            m_kind == DialogKind::Settings
                ? said(QT_TRANSLATE_NOOP(
                      "haltbox::FolderListEditor",
                      "You have entered a root directory. Are you sure you wish to clear it when "
                      "HaltBox Terminates Windows? Doing so could be potentially hazardous."))
                : said(QT_TRANSLATE_NOOP(
                      "haltbox::FolderListEditor",
                      "You have entered a root directory. Are you sure you wish to clear it when "
                      "HaltBox Terminates Windows?"));
        // On No, nothing is added and the text stays for another try.
        if (!m_prompts.question(question, m_dialog))
            return;
    }
    // The text box is cleared only once an entry is added. A link is reported afterwards, with the
    // folder that replaced it.
    const QString entry = folderEntryToAdd(text, check);
    m_parts.list->addItem(entry);
    m_parts.text->clear();
    if (entry != text)
        m_prompts.information(linkedFolderNotice(entry), m_dialog);
}

void FolderListEditor::remove()
{
    if (m_parts.list->count() == 0) {
        m_prompts.information(
            said(QT_TRANSLATE_NOOP("haltbox::FolderListEditor", "There are no folders to remove.")),
            m_dialog);
        return;
    }
    QListWidgetItem* item = m_parts.list->currentItem();
    if (item == nullptr || !item->isSelected()) {
        m_prompts.information(
            m_kind == DialogKind::Settings
                ? said(QT_TRANSLATE_NOOP("haltbox::FolderListEditor", "Please select a folder first."))
                : said(QT_TRANSLATE_NOOP("haltbox::FolderListEditor",
                                         "Please select a folder before you click this button.")),
            m_dialog);
        return;
    }
    delete m_parts.list->takeItem(m_parts.list->row(item));
    // Remove greys out once the last folder is gone.
    if (m_parts.list->count() == 0)
        m_parts.remove->setEnabled(false);
}

void FolderListEditor::browse()
{
    // Without a browser nothing is chosen, but the settings dialog still moves the focus to the
    // text box.
    if (m_browser != nullptr) {
        const QString chosen = m_browser->browseForFolder(
            said(
                QT_TRANSLATE_NOOP("haltbox::FolderListEditor",
                                  "Select a folder which you want emptied when HaltBox Terminates Windows.")),
            m_dialog);
        // A chosen folder only fills the text box; it is checked when Add is pressed.
        if (!chosen.isEmpty())
            m_parts.text->setText(chosen);
    }
    if (m_kind == DialogKind::Settings)
        m_parts.text->setFocus();
}

} // namespace haltbox
