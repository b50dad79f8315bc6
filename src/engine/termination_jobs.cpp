#include "engine/termination_jobs.h"

#include "engine/disk_ejection.h"
#include "platform/bounded_call.h"
#include "platform/drives.h"

#include <QElapsedTimer>

#include <thread>

namespace haltbox {

// ---- TerminationJob ---------------------------------------------------------------------------

void TerminationJob::setStatus(const QString& text)
{
    m_status = text;
    Q_EMIT statusChanged(text);
}

void TerminationJob::finish()
{
    if (m_finished || m_stopped)
        return;
    m_finished = true;
    Q_EMIT finished();
}

// ---- FolderClearingJob ------------------------------------------------------------------------

namespace {

// Removes files from `first` on, until the time slice has passed after a file, or the names end, or
// the job is cancelled; returns how many it went through. Runs off the window thread.
qsizetype removeBatch(const std::shared_ptr<OpenFolder>& folder, const QList<QByteArray>& names,
                      qsizetype first, std::chrono::milliseconds slice,
                      const std::shared_ptr<std::atomic<bool>>& cancel)
{
    QElapsedTimer clock;
    clock.start();
    qsizetype done = 0;
    for (qsizetype i = first; i < names.size(); ++i) {
        if (cancel->load())
            break;
        // A file that cannot be removed is passed over, and counted like the others.
        folder->remove(names.at(i));
        ++done;
        if (clock.elapsed() >= slice.count())
            break;
    }
    return done;
}

// A folder's descriptor is closed off the window thread as well: its file system may not answer.
void closeAside(std::shared_ptr<OpenFolder> folder)
{
    if (folder)
        std::thread([folder = std::move(folder)] {}).detach();
}

} // namespace

FolderOpener FolderClearingJob::defaultOpener()
{
    return [](const QString& path) { return openFolderForClearing(path); };
}

FolderClearingJob::FolderClearingJob(QStringList folders, FolderOpener opener, const ClearingTiming& timing,
                                     QObject* parent)
    : TerminationJob(parent), m_folders(std::move(folders)), m_opener(std::move(opener)), m_timing(timing),
      m_cancel(std::make_shared<std::atomic<bool>>(false))
{
    m_start.setSingleShot(true);
    m_start.setInterval(m_timing.start);
    connect(&m_start, &QTimer::timeout, this, [this] {
        m_nextFolder = 0;
        nextFolder();
    });
}

FolderClearingJob::~FolderClearingJob()
{
    m_cancel->store(true);
    closeAside(std::move(m_open));
}

void FolderClearingJob::start()
{
    if (m_start.isActive() || isFinished() || isStopped())
        return;
    m_start.start();
}

void FolderClearingJob::stop()
{
    TerminationJob::stop();
    m_start.stop();
    m_cancel->store(true);
}

void FolderClearingJob::setFolder(const QString& path)
{
    m_folder = path;
    Q_EMIT folderChanged(path);
}

void FolderClearingJob::nextFolder()
{
    if (isStopped())
        return;
    if (m_nextFolder >= m_folders.size()) {
        setStatus(clearingDoneText());
        setFolder(QString());
        finish();
        return;
    }
    const QString path = m_folders.at(m_nextFolder++);
    setStatus(seekingText());
    if (!isClearableFolderEntry(path)) {
        // Passed over like a folder that does not exist, after its "Seeking..." has shown.
        QTimer::singleShot(0, this, &FolderClearingJob::nextFolder);
        return;
    }
    runBounded<std::shared_ptr<OpenFolder>>(
        this, [opener = m_opener, path] { return opener(path); }, m_timing.folderDeadline,
        [this, path](std::optional<std::shared_ptr<OpenFolder>> folder) {
            if (folder.has_value() && *folder != nullptr)
                folderOpened(path, std::move(*folder));
            else
                nextFolder(); // missing, not a folder, a link, or no answer in time
        });
}

void FolderClearingJob::folderOpened(const QString& path, std::shared_ptr<OpenFolder> folder)
{
    if (isStopped()) {
        closeAside(std::move(folder));
        return;
    }
    setStatus(examiningText());
    setFolder(path);
    m_open = std::move(folder);
    runBounded<std::optional<QList<QByteArray>>>(
        this, [folder = m_open] { return folder->files(); }, m_timing.folderDeadline,
        [this](std::optional<std::optional<QList<QByteArray>>> files) {
            if (!files.has_value() || !files->has_value()) {
                leaveFolder();
                return;
            }
            m_files = std::move(**files);
            m_nextFile = 0;
            m_shown = 0;
            nextBatch();
        });
}

void FolderClearingJob::nextBatch()
{
    if (isStopped())
        return;
    if (m_nextFile >= m_files.size()) {
        // The last number shown is the real count of the folder's files.
        if (m_shown != m_files.size())
            setStatus(deletingFileText(static_cast<int>(m_files.size())));
        leaveFolder();
        return;
    }
    m_shown = static_cast<int>(m_nextFile + 1);
    setStatus(deletingFileText(m_shown));
    runBounded<qsizetype>(
        this,
        [folder = m_open, names = m_files, first = m_nextFile, slice = m_timing.shownEvery,
         cancel = m_cancel] { return removeBatch(folder, names, first, slice, cancel); },
        m_timing.shownEvery + m_timing.fileDeadline,
        [this](std::optional<qsizetype> done) {
            if (!done.has_value()) {
                // The folder stopped answering: the batch left behind removes nothing more, and the
                // clearing goes on with the next folder.
                m_cancel->store(true);
                m_cancel = std::make_shared<std::atomic<bool>>(isStopped());
                leaveFolder();
                return;
            }
            m_nextFile += *done;
            nextBatch();
        });
}

void FolderClearingJob::leaveFolder()
{
    closeAside(std::move(m_open));
    m_open.reset();
    m_files.clear();
    QTimer::singleShot(0, this, &FolderClearingJob::nextFolder);
}

// ---- DiskEjectionJob --------------------------------------------------------------------------

DiskEjectionJob::DiskEjectionJob(const QString& driveLetters, DriveService* drives,
                                 std::chrono::milliseconds start, QObject* parent)
    : TerminationJob(parent), m_drives(drives), m_letters(ejectionLetters(driveLetters))
{
    m_start.setSingleShot(true);
    m_start.setInterval(start);
    connect(&m_start, &QTimer::timeout, this, &DiskEjectionJob::nextDrive);
}

void DiskEjectionJob::start()
{
    if (m_start.isActive() || isFinished() || isStopped())
        return;
    m_start.start();
}

void DiskEjectionJob::nextDrive()
{
    if (isStopped())
        return;
    if (m_next >= m_letters.size()) {
        finish();
        return;
    }
    const QChar letter = m_letters.at(m_next++);
    setStatus(ejectingDiskText(letter));
    if (m_drives == nullptr) {
        QTimer::singleShot(0, this, &DiskEjectionJob::nextDrive);
        return;
    }
    // Whatever the answer (ejected, gone, refused, no answer in time), the next letter follows.
    m_drives->ejectDrive(letter, this, [this](bool, const QString&) { nextDrive(); });
}

} // namespace haltbox
