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
};

// Tests a path, giving up (answered false) when the file system does not answer within the bound, so
// that a folder on an unreachable network mount never freezes the window. Nothing is expanded: "*"
// and "?" are characters of the name.
FolderCheck checkFolder(const QString& path,
                        std::chrono::milliseconds bound = std::chrono::milliseconds(300));

// The refusal of a text that cannot be added to the folder list (empty when it can), by the
// file-system answer.
QString folderRefusal(const QString& path, const FolderCheck& check);

// The Folders page's editor: the folder text, Add, Remove, Browse and the list.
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
