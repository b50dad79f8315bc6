#pragma once

#include "startup/settings.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QWidget;

namespace haltbox {

class SideWindows;

// What happens once the termination moment has come, in order: folder clearing (Form6) when the
// active termination clears folders, then disk ejection (Form7) when it ejects drives and names
// some, then the request to end the session. Each side window runs on its own; the sequence goes on
// when that window has finished, and the window thread never waits for it. Aborted meanwhile (the
// program is ending), the sequence requests nothing more, whatever the window does afterwards.
class TerminationSequence final : public QObject
{
    Q_OBJECT
public:
    enum class Step { Idle, FolderClearing, DiskEjection };

    // The side windows open over `window`, which also owns the sequence.
    TerminationSequence(SideWindows& sideWindows, QWidget* window);

    // Starts the steps for this termination; ignored while a sequence runs.
    void start(const ActiveTerminationRecord& active);
    // Stops the sequence: no step follows and no session exit is requested.
    void abort();

    Step step() const { return m_step; }
    bool isRunning() const { return m_step != Step::Idle; }

Q_SIGNALS:
    // The last step: end the session with these ExitWindowsEx flags.
    void exitRequested(std::int32_t flags);

private:
    void afterFolderClearing();
    void afterDiskEjection();
    // What a side window calls when it has finished: the next step, unless the sequence has moved on
    // or was aborted since.
    std::function<void()> whenFinished(Step step, void (TerminationSequence::*next)());

    SideWindows& m_side;
    QWidget* m_window;
    ActiveTerminationRecord m_active;
    Step m_step = Step::Idle;
    std::uint64_t m_run = 0; // which sequence a side window's answer belongs to
};

} // namespace haltbox
