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

std::vector<TerminationSequence::PlannedStep> TerminationSequence::plan()
{
    std::vector<PlannedStep> steps;
    if (m_active.Folders.Enabled)
        steps.push_back({Step::FolderClearing,
                         [this] { return m_jobs.folderClearing(m_active.Folders.List).release(); },
                         [this](TerminationJob* job) {
                             Q_EMIT folderClearingStarted(static_cast<FolderClearingJob*>(job));
                         }});
    if (m_active.Eject.Enabled && !m_active.Eject.Drives.isEmpty())
        steps.push_back({Step::DiskEjection,
                         [this] { return m_jobs.diskEjection(m_active.Eject.Drives).release(); },
                         [this](TerminationJob* job) {
                             Q_EMIT diskEjectionStarted(static_cast<DiskEjectionJob*>(job));
                         }});
    return steps;
}

void TerminationSequence::start(const ActiveTerminationRecord& active)
{
    if (isRunning())
        return;
    m_active = active;
    ++m_run;
    m_steps = plan();
    m_next = 0;
    runNextStep();
}

void TerminationSequence::runNextStep()
{
    dropJob();
    if (m_next == m_steps.size()) {
        m_step = Step::Idle;
        m_steps.clear();
        Q_EMIT exitRequested(exitFlags(m_active.TerminationType));
        return;
    }
    const PlannedStep& planned = m_steps[m_next++];
    TerminationJob* job = planned.makeJob();
    job->setParent(this);
    m_step = planned.step;
    m_job = job;
    const std::uint64_t run = m_run;
    planned.announce(job);
    // A window that the news opened may have ended the program meanwhile.
    if (m_run != run)
        return;
    connect(job, &TerminationJob::finished, this, [this, run, step = m_step] {
        if (m_run == run && m_step == step)
            runNextStep();
    });
    job->start();
}

void TerminationSequence::abort()
{
    ++m_run;
    m_step = Step::Idle;
    m_steps.clear();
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
