#pragma once

#include "engine/termination_jobs.h"
#include "settings/settings.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace haltbox {

// What happens once the termination moment has come, in order: folder clearing when the active
// termination clears folders, then disk ejection when it ejects drives and names some, then the
// request to end the session. Each job runs on its own (a window may show it); the sequence goes on
// when the job says it has finished, and never waits for it. Aborted meanwhile (the program is
// ending), the job is stopped and the sequence requests nothing more.
class TerminationSequence final : public QObject
{
    Q_OBJECT
public:
    enum class Step { Idle, FolderClearing, DiskEjection };

    TerminationSequence(TerminationJobFactory jobs, QObject* parent = nullptr);
    ~TerminationSequence() override;

    // Starts the steps for this termination; ignored while a sequence runs.
    void start(const ActiveTerminationRecord& active);
    // Stops the sequence: the running job stops, no step follows and no session exit is requested.
    void abort();

    Step step() const { return m_step; }
    bool isRunning() const { return m_step != Step::Idle; }
    // The job of the running step; null between steps.
    TerminationJob* job() const { return m_job.data(); }

Q_SIGNALS:
    // A step has begun; its job starts right after these return (unless the sequence was aborted
    // meanwhile).
    void folderClearingStarted(haltbox::FolderClearingJob* job);
    void diskEjectionStarted(haltbox::DiskEjectionJob* job);
    // The last step: end the session with these ExitWindowsEx flags.
    void exitRequested(std::int32_t flags);

private:
    // One step of the sequence: its job, made as the step begins, and the news that it has begun.
    struct PlannedStep
    {
        Step step;
        std::function<TerminationJob*()> makeJob;
        std::function<void(TerminationJob*)> announce;
    };
    // The steps that this termination takes, in order.
    std::vector<PlannedStep> plan();
    // Begins the next step, or requests the session exit when none is left.
    void runNextStep();
    void dropJob();

    TerminationJobFactory m_jobs;
    ActiveTerminationRecord m_active;
    std::vector<PlannedStep> m_steps;
    std::size_t m_next = 0; // the step that comes next
    Step m_step = Step::Idle;
    QPointer<TerminationJob> m_job;
    std::uint64_t m_run = 0; // which sequence a job's answer belongs to
};

} // namespace haltbox
