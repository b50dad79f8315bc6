#pragma once

#include "ui/settings/settings_rules.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace haltbox {

class FolderBrowser;
class Prompts;

// What the file system says of a folder path typed or chosen for clearing.
struct FolderCheck
{
    bool answered = false;    // the test finished within its bound
    bool isDirectory = false; // an absolute path that names an existing directory, taken literally
    bool isRoot = false;      // its cleaned, link-resolved form is "/" or the root of a mounted file system
    bool isFileSystemRoot = false; // its cleaned, link-resolved form is "/", which is never cleared
    bool throughLink = false; // the directory is reached through a symbolic link in some part of the path
    QString resolved;         // the cleaned, link-resolved form of a directory
};

// Tests a path, giving up (answered false) when the file system does not answer within the bound, so
// that a folder on an unreachable network mount never freezes the window. Nothing is expanded: "*"
// and "?" are characters of the name.
FolderCheck checkFolder(const QString& path,
                        std::chrono::milliseconds bound = std::chrono::milliseconds(300));

// The refusal of a text that cannot be added to the folder list (empty when it can), by the
// file-system answer. The file-system root is refused, however it is spelled.
QString folderRefusal(const QString& path, const FolderCheck& check);

// What Add puts in the list for an accepted text: the text itself, or, for a folder reached through
// a symbolic link (which the clearing never follows), the folder the link leads to.
QString folderEntryToAdd(const QString& path, const FolderCheck& check);

// The message that tells the user that Add keeps the folder a link leads to in place of the link.
QString linkedFolderNotice(const QString& resolved);

// The first entry of the list that is the folder `resolved` (a cleaned, link-resolved path), however
// it is spelled or reached; empty when there is none. An entry that does not answer within the
// bound, all entries together, is not taken for it.
QString listedSameFolder(const QStringList& folders, const QString& resolved,
                         std::chrono::milliseconds bound = std::chrono::milliseconds(1000));

// The refusal of a folder that the list already holds, as the entry `listed`.
QString sameFolderRefusal(const QString& listed);

// For OK: the refusal of the first listed entry that the clearing would pass over although its
// folder is there (the file-system root, or a folder reached through a symbolic link, as a list
// written before these checks, by haltbox-reg or by an import may hold); empty when there is none.
// An entry that is missing, not absolute or does not answer is not refused (a drive may be away).
// All entries together are checked within the bound.
QString listedFolderRefusal(const QStringList& folders,
                            std::chrono::milliseconds bound = std::chrono::milliseconds(1000));

// The Folders page's editor: the folder text, Add, Remove, Browse and the list. Add is enabled for
// any text; a folder that cannot be added (missing, the file-system root, already listed) is refused
// with a message that says why.
class FolderListEditor final : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        QLineEdit* text;
        QPushButton* add;
        QPushButton* remove;
        QPushButton* browse;
        QListWidget* list;
    };
    FolderListEditor(DialogKind kind, Parts parts, Prompts& prompts, FolderBrowser* browser, QWidget* dialog);

    void setFolders(const QStringList& folders);
    QStringList folders() const;

    void add();
    void remove();
    void browse();

private:
    void textChanged(const QString& text);

    DialogKind m_kind;
    Parts m_parts;
    Prompts& m_prompts;
    FolderBrowser* m_browser;
    QWidget* m_dialog;
};

} // namespace haltbox
