#pragma once

#include "platform/command_channel.h"

#include <QObject>
#include <QString>

#include <optional>

namespace haltbox {

// The one running program of a desktop session. The first start claims the session; a later start
// in the same session finds it claimed, asks the running program to show its main window, and
// ends. The command line may also activate (from the stored settings), deactivate (under the same
// deactivation rules and password as the window) and ask the state; nothing can end the program
// from outside.
class SessionInstance : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SessionInstance() override = default;

    enum class Claim {
        Ours,        // this program is the session's one
        Running,     // another program of this user runs in the session
        Unavailable, // the session offers no way to tell; this program runs on its own
    };

    // Claims the session for this program. Called once at start-up, before any window exists; it
    // may wait for the system's answer, within a bounded time.
    virtual Claim claim() = 0;

    // Why a running program did not show its window.
    enum class ShowFailure {
        NoAnswer,   // it did not answer in time (it hangs), or left the session meanwhile
        NotHaltBox, // the program that holds the session's name is not HaltBox
        OtherUser,  // it is a HaltBox of another user
    };

    // After Claim::Running: asks the running program to show its main window. Nothing when it
    // has, else why not. Waits for the answer, within a bounded time; a call that the program takes
    // up only after that time is not carried out.
    virtual std::optional<ShowFailure> showRunning() = 0;

    // After Claim::Ours: who carries out the command line's commands (null: they are refused).
    virtual void setCommandHandler(SessionCommandHandler* handler) = 0;

Q_SIGNALS:
    // After Claim::Ours: a later start in this session asks for the main window.
    void showRequested();
};

} // namespace haltbox
