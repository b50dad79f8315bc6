#pragma once

#include "engine/folder_clearing.h"
#include "platform/folder_files.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace haltbox {

class DriveService;

// One step of the termination sequence that does its work on its own and tells how it goes: the
// status line to show, and once, when it is over, finished(). A window may show it; nothing waits
// for a window. The job is started once; stop() ends it early, without a finished().
class TerminationJob : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() { m_stopped = true; }
    bool isFinished() const { return m_finished; }
    bool isStopped() const { return m_stopped; }
    // The last status line, for a window that opens after it was told.
    QString status() const { return m_status; }

Q_SIGNALS:
    void statusChanged(const QString& text);
    // The job is over; emitted once, as the last thing the job does in that call.
    void finished();

protected:
    void setStatus(const QString& text);
    void finish();

private:
    QString m_status;
    bool m_finished = false;
    bool m_stopped = false;
};

// Opens a folder for clearing (openFolderForClearing, or a test's own).
using FolderOpener = std::function<std::shared_ptr<OpenFolder>(const QString& path)>;

// Folder clearing at the termination moment: a second after it starts, it removes the files
// directly inside each listed folder of its own copy of the list, at full speed, and tells which
// folder and which file it is at. Every call on the file system runs off the window thread with a
// deadline, so a folder that does not answer is passed over and the job always ends.
//
// Pacing: the files of a folder are removed in batches, one batch in one bounded call; a batch ends
// with the file that takes it past ClearingTiming::shownEvery (or with the folder's last file), and
// its deadline is that time plus one file's deadline. Before each batch the status shows the number
// of the batch's first file; when the folder ends it shows the number of its last file. So the
// status changes about 20 times a second at most, and its last number is the real count.
class FolderClearingJob : public TerminationJob
{
    Q_OBJECT
public:
    explicit FolderClearingJob(QStringList folders, FolderOpener opener = defaultOpener(),
                               const ClearingTiming& timing = {}, QObject* parent = nullptr);
    ~FolderClearingJob() override;

    static FolderOpener defaultOpener();

    void start() override;
    void stop() override;
    const QStringList& folders() const { return m_folders; }
    QString folder() const { return m_folder; }

Q_SIGNALS:
    // The folder being cleared; empty between folders and at the end.
    void folderChanged(const QString& path);

private:
    void nextFolder();
    void folderOpened(const QString& path, std::shared_ptr<OpenFolder> folder);
    void nextBatch();
    void leaveFolder();
    void setFolder(const QString& path);

    QStringList m_folders;
    FolderOpener m_opener;
    ClearingTiming m_timing;
    QTimer m_start;
    QString m_folder;

    qsizetype m_nextFolder = 0;
    std::shared_ptr<OpenFolder> m_open;
    QList<QByteArray> m_files;
    qsizetype m_nextFile = 0;
    int m_shown = 0; // the file number the status shows
    // Tells a batch that was left behind (its folder stopped answering) to remove nothing more.
    std::shared_ptr<std::atomic<bool>> m_cancel;
};

// Disk ejection at the termination moment: a second after it starts, it asks the drive service to
// eject the drive of each letter of its own copy of the stored drives in turn, telling which, and
// finishes after the last answer. A drive that is gone or refuses is passed over.
class DiskEjectionJob : public TerminationJob
{
    Q_OBJECT
public:
    // `drives` may be null (no drive service on this system): every status line still shows.
    DiskEjectionJob(const QString& driveLetters, DriveService* drives,
                    std::chrono::milliseconds start = std::chrono::seconds(1), QObject* parent = nullptr);

    void start() override;
    const QList<QChar>& letters() const { return m_letters; }

private:
    void nextDrive();

    DriveService* m_drives;
    QList<QChar> m_letters;
    qsizetype m_next = 0;
    QTimer m_start;
};

// How the termination sequence makes its jobs, each over its own copy of the record's list. Tests
// hand in jobs of their own.
struct TerminationJobFactory
{
    std::function<std::unique_ptr<FolderClearingJob>(const QStringList& folders)> folderClearing;
    std::function<std::unique_ptr<DiskEjectionJob>(const QString& drives)> diskEjection;
};

} // namespace haltbox
