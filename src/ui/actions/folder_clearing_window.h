#pragma once

#include "engine/folder_clearing.h"
#include "platform/folder_files.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QStringList>

#include <functional>
#include <memory>
#include <random>

class QLabel;
class QLineEdit;
class QTimer;

namespace haltbox {

// Opens a folder for clearing (openFolderForClearing, or a test's own).
using FolderOpener = std::function<std::shared_ptr<OpenFolder>(const QString& path)>;

// Folder clearing at the termination moment: about a second after it opens, it removes the files
// directly inside each listed folder, one by one with a short pause after each, showing what it
// does, and then closes itself. Every call on the file system runs off the window thread with a
// deadline, so a folder that does not answer is passed over and the window always ends. Modal, no
// close command, no button. It deletes itself when it closes.
class Form6 final : public QDialog
{
    Q_OBJECT
public:
    explicit Form6(QStringList folders, QWidget* parent = nullptr, FolderOpener opener = defaultOpener(),
                   const ClearingTiming& timing = {});

    static FolderOpener defaultOpener();

    QString statusText() const;
    QString folderText() const;

Q_SIGNALS:
    // Each status line as it is shown, for those who watch the clearing.
    void statusShown(const QString& text);

private:
    void buildControls();
    void setStatus(const QString& text);
    void timer2Tick();
    void nextFolder();
    void folderOpened(const QString& path, std::shared_ptr<OpenFolder> folder);
    void nextFile();
    void leaveFolder();
    void finishClearing();
    void timer1Tick();

    QStringList m_folders;
    FolderOpener m_opener;
    ClearingTiming m_timing;

    QLabel* m_lblStatus = nullptr;
    QLineEdit* m_txtFolder = nullptr;
    QLabel* m_image1 = nullptr;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;

    QPixmap m_picture;
    QPixmap m_wiped;
    int m_nAnimation = 0;
    std::mt19937 m_random;

    qsizetype m_nextFolder = 0;
    std::shared_ptr<OpenFolder> m_folder;
    QList<QByteArray> m_files;
    qsizetype m_nextFile = 0;
};

} // namespace haltbox
