#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace haltbox {

// What the session's running program answered to a command from the command line.
enum class CommandAnswer {
    Done,
    NoAnswer,              // nobody answered, or not as HaltBox answers
    InvalidRequest,        // the request was malformed
    NotActivated,          // --cancel while nothing is activated
    AlreadyActivated,      // an activation while one is in force (or the session is ending)
    MomentPassed,          // the moment lies in the past
    DeactivationForbidden, // the Automatic Termination in force may not be deactivated
    PasswordRequired,      // a deactivation password is set and was not given
    WrongPassword,
    FixedByPolicy,  // a system policy fixes the moment or the type
    SnoozeRefused,  // the termination in force allows no (more) snooze, or has no moment to put off
    NotAvailable,   // the action is not available on this machine
    TriggerRefused, // the trigger cannot be watched (no such program, no idle source)
};

struct CommandReply
{
    CommandAnswer answer = CommandAnswer::Done;
    QString message; // the one line for the user; for a Done activation, the moment (ISO 8601)
};

// The state of the running program, as --status prints it.
struct StatusReply
{
    bool activated = false;
    QString moment; // ISO 8601 with the offset from UTC; empty when not activated
    QString type;   // "logoff", "reboot", "shutdown"; empty when not activated
    bool forced = false;
    qint64 secondsLeft = 0;
    QString trigger;    // "moment", "process", "idle"; empty when not activated
    QString waitingFor; // what the trigger still waits for ("firefox (4242)"); empty once it has a moment
    std::optional<int> snoozes{}; // the snoozes taken; nothing when not activated (or not told)
};

// The running program's side: carries out the commands that reach it over the session. Called on
// the program's window thread; never waits.
class SessionCommandHandler
{
public:
    virtual ~SessionCommandHandler() = default;
    virtual CommandReply activate(const QString& type, bool forced, const QString& when) = 0;
    virtual CommandReply cancel(const QString& password) = 0;
    virtual StatusReply status() = 0;
    // Puts the moment off by `minutes` (0: the termination's own snooze minutes); Done carries the
    // new moment (ISO 8601).
    virtual CommandReply snooze(int minutes)
    {
        static_cast<void>(minutes);
        return {CommandAnswer::InvalidRequest, {}};
    }
};

// The command line's side: reaches the session's running program. Every call may wait for the
// answer, within a bounded time (this is a short-lived process without windows).
class SessionCommandClient
{
public:
    virtual ~SessionCommandClient() = default;
    // Whether this process reaches the session bus at all (a process of cron, or of another user
    // such as root, may have none): without it no program of the session can be asked.
    virtual bool busReachable() = 0;
    // Whether a program holds the session.
    virtual bool programRunning() = 0;
    // Waits until a program holds the session, at most `wait`.
    virtual bool waitForProgram(std::chrono::milliseconds wait) = 0;
    // Whether the program that holds the session belongs to this user.
    virtual bool programIsOwnUsers() = 0;
    virtual CommandReply activate(const QString& type, bool forced, const QString& when) = 0;
    virtual CommandReply cancel(const QString& password) = 0;
    // NoAnswer or Done; *status is filled on Done.
    virtual CommandReply status(StatusReply* status) = 0;
    virtual CommandReply snooze(int minutes)
    {
        static_cast<void>(minutes);
        return {CommandAnswer::NoAnswer, {}};
    }
};

// Reads a password from the terminal without showing it. Nothing when there is no terminal.
class PasswordReader
{
public:
    virtual ~PasswordReader() = default;
    virtual std::optional<QString> read(const QString& prompt) = 0;
};

// Set to "1" in the environment of a program that a command starts: should another program have
// taken the session meanwhile (two commands at once), that start ends quietly instead of showing the
// other's window. The program removes it from its environment at once.
inline constexpr char kCommandStartVariable[] = "HALTBOX_COMMAND_START";

// Whether a program started now would reach a display, which its window system needs.
struct DisplayReach
{
    bool reachable = true;
    // The displays named in the environment that could not be opened, as "DISPLAY=:5"; empty when
    // none is named.
    QStringList unreachable;
};

// Starts the program, hidden in the tray and without splash ("/m /ns"), apart from this process.
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;
    // Asked before start(): a program without a display would end at once (and not in a way that
    // says why), so none is started then. Answers within a second or two.
    virtual DisplayReach displayReach() = 0;
    virtual bool start() = 0;
};

} // namespace haltbox
