/*
 * Runs the termination steps one after another without blocking. start either opens folder
 * clearing or goes straight on, each after-step chooses the next step, and the last one emits
 * exitRequested with the flags for the termination type. Each side window gets a callback from
 * whenFinished that carries the run number and step it was made for, so abort, by raising m_run,
 * silences every callback still outstanding.
 */
#include "ui/main/termination_sequence.h"

#include "ui/main/side_windows.h"

#include <QPointer>
#include <QWidget>

namespace haltbox {

TerminationSequence::TerminationSequence(SideWindows& sideWindows, QWidget* window)
    : QObject(window), m_side(sideWindows), m_window(window)
{
}

void TerminationSequence::start(const ActiveTerminationRecord& active)
{
    if (isRunning())
        return;
    m_active = active;
    ++m_run;
    if (m_active.Folders.Enabled) {
        m_step = Step::FolderClearing;
        m_side.runFolderClearing(
            m_window, whenFinished(Step::FolderClearing, &TerminationSequence::afterFolderClearing));
        return;
    }
    afterFolderClearing();
}

void TerminationSequence::afterFolderClearing()
{
    if (!m_active.Eject.Drives.isEmpty() && m_active.Eject.Enabled) {
        m_step = Step::DiskEjection;
        m_side.runDiskEjection(m_window,
                               whenFinished(Step::DiskEjection, &TerminationSequence::afterDiskEjection));
        return;
    }
    afterDiskEjection();
}

void TerminationSequence::afterDiskEjection()
{
    m_step = Step::Idle;
    Q_EMIT exitRequested(exitFlags(m_active.TerminationType));
}

void TerminationSequence::abort()
{
    ++m_run;
    m_step = Step::Idle;
}

std::function<void()> TerminationSequence::whenFinished(Step step, void (TerminationSequence::*next)())
{
    // A callback made for run 3 at FolderClearing does nothing once abort has raised m_run to 4,
    // or once the step has moved on.
    return [self = QPointer<TerminationSequence>(this), run = m_run, step, next] {
        if (self.isNull() || self->m_run != run || self->m_step != step)
            return;
        (self.data()->*next)();
    };
}

} // namespace haltbox
