#pragma once

#include "engine/termination_jobs.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace haltbox::test {

// Jobs of the termination sequence that do nothing: each finishes as it starts, unless the test
// holds them; then the step waits until the test calls finishStep(). The lists each job was given
// are kept.
class FakeJobs
{
public:
    TerminationJobFactory factory()
    {
        return {[this](const QStringList& folders) -> std::unique_ptr<FolderClearingJob> {
                    folderLists.append(folders);
                    return std::make_unique<Job<FolderClearingJob>>(*this, folders, FolderOpener());
                },
                [this](const QString& drives) -> std::unique_ptr<DiskEjectionJob> {
                    driveLists.append(drives);
                    return std::make_unique<Job<DiskEjectionJob>>(*this, drives, nullptr);
                }};
    }

    // Finishes the step that is held, if any.
    void finishStep()
    {
        if (auto finished = std::exchange(heldStep, {}))
            finished();
    }

    bool holdSteps = false;
    std::function<void()> heldStep; // says the held job has finished (also one that was stopped)
    QList<QStringList> folderLists;
    QStringList driveLists;

private:
    template <typename Base> class Job final : public Base
    {
    public:
        template <typename... Args>
        explicit Job(FakeJobs& jobs, Args&&... args) : Base(std::forward<Args>(args)...), m_jobs(jobs)
        {
        }
        void start() override
        {
            if (!m_jobs.holdSteps) {
                this->finish();
                return;
            }
            m_jobs.heldStep = [job = QPointer<Job>(this)] {
                if (job)
                    Q_EMIT job->finished();
            };
        }

    private:
        FakeJobs& m_jobs;
    };
};

} // namespace haltbox::test
