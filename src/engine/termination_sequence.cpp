#include "engine/termination_sequence.h"

#include "engine/termination_jobs.h"

namespace haltbox {

TerminationSequence::TerminationSequence(TerminationJobFactory jobs, QObject* parent)
    : QObject(parent), m_jobs(std::move(jobs))
{
}

TerminationSequence::~TerminationSequence()
{
    // A job that runs still stops; it goes with the sequence, its children.
    if (m_job)
        m_job->stop();
}

void TerminationSequence::start(const ActiveTerminationRecord& active)
{
    if (isRunning())
        return;
    m_active = active;
    ++m_run;
    if (m_active.Folders.Enabled) {
        std::unique_ptr<FolderClearingJob> job = m_jobs.folderClearing(m_active.Folders.List);
        FolderClearingJob* raw = job.release();
        raw->setParent(this);
        m_step = Step::FolderClearing;
        m_job = raw;
        const std::uint64_t run = m_run;
        Q_EMIT folderClearingStarted(raw);
        if (m_run == run)
            runStep(Step::FolderClearing, raw, &TerminationSequence::afterFolderClearing);
        return;
    }
    afterFolderClearing();
}

void TerminationSequence::afterFolderClearing()
{
    dropJob();
    if (!m_active.Eject.Drives.isEmpty() && m_active.Eject.Enabled) {
        std::unique_ptr<DiskEjectionJob> job = m_jobs.diskEjection(m_active.Eject.Drives);
        DiskEjectionJob* raw = job.release();
        raw->setParent(this);
        m_step = Step::DiskEjection;
        m_job = raw;
        const std::uint64_t run = m_run;
        Q_EMIT diskEjectionStarted(raw);
        if (m_run == run)
            runStep(Step::DiskEjection, raw, &TerminationSequence::afterDiskEjection);
        return;
    }
    afterDiskEjection();
}

void TerminationSequence::afterDiskEjection()
{
    dropJob();
    m_step = Step::Idle;
    Q_EMIT exitRequested(exitFlags(m_active.TerminationType));
}

void TerminationSequence::runStep(Step step, TerminationJob* job, void (TerminationSequence::*next)())
{
    connect(job, &TerminationJob::finished, this, [this, run = m_run, step, next] {
        if (m_run != run || m_step != step)
            return;
        (this->*next)();
    });
    job->start();
}

void TerminationSequence::abort()
{
    ++m_run;
    m_step = Step::Idle;
    if (m_job)
        m_job->stop();
    dropJob();
}

void TerminationSequence::dropJob()
{
    // Deleted later: the job may be inside its own call that told it finished, and a window may still
    // hold it (through a guarded pointer).
    if (TerminationJob* job = m_job.data())
        job->deleteLater();
    m_job = nullptr;
}

} // namespace haltbox
