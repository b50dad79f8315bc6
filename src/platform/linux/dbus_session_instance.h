#pragma once

#include "platform/session_instance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QList>
#include <QStringList>

#include <sys/types.h>

#include <chrono>
#include <memory>

namespace haltbox {

// The session's one program through a well-known name of the program's own on the session bus,
// org.morvane.HaltBox. The first program registers the object /org/morvane/HaltBox, whose interface
// org.morvane.HaltBox has the methods Show() -> s "org.morvane.HaltBox", Activate(s type, b forced,
// s when) -> s moment, Cancel(s password) and Status() -> (b activated, s moment, s type, b forced,
// x secondsLeft), and then takes the name; a later start finds the name taken and calls Show, a
// command of the command line calls the others (DbusCommandClient). Each method may take one more
// argument, x deadline (deadlineFor()): a call taken up after it is refused
// (org.morvane.HaltBox.Error.TooLate) and not carried out. The object answers only a caller that the
// bus daemon reports as the program's own user, and refuses every other call. A refused command is
// an error named org.morvane.HaltBox.Error.<reason> (errorName()).
class DbusSessionInstance final : public SessionInstance
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultCallTimeout{5000};
    static const QString kBusName;
    static const QString kObjectPath;
    static const QString kInterface;

    // `ownerUid` is the user whose callers are answered: the program's own, or another in tests.
    explicit DbusSessionInstance(QDBusConnection sessionBus, uid_t ownerUid,
                                 std::chrono::milliseconds callTimeout = kDefaultCallTimeout,
                                 QObject* parent = nullptr);
    ~DbusSessionInstance() override;

    Claim claim() override;
    std::optional<ShowFailure> showRunning() override;
    void setCommandHandler(SessionCommandHandler* handler) override;

    // The monotonic clock in milliseconds, which the caller and the program share, and the deadline
    // that a caller who waits `timeoutMs` for the answer sends with its call.
    static qint64 monotonicNowMs();
    static qint64 deadlineFor(int timeoutMs);

    // The D-Bus error of a refused command, and back (NoAnswer for any other error).
    static QString errorName(CommandAnswer answer);
    static CommandAnswer answerOfError(const QString& name);

private:
    class Endpoint;
    void answer(const QDBusMessage& call);
    void answerOwnUser(const QDBusMessage& call);
    void carryOut(const QDBusMessage& call);
    void callerKnown(const QString& caller, bool ownUser);
    void requestShow();

    QDBusConnection m_bus;
    uid_t m_ownerUid;
    int m_timeoutMs;
    std::unique_ptr<Endpoint> m_endpoint;
    bool m_registered = false;
    bool m_owner = false;
    SessionCommandHandler* m_handler = nullptr;
    // Show costs the same whatever the number of calls: the bus daemon is asked once per caller,
    // the calls of a caller whose user is being asked wait together, and the window is shown once
    // for all the calls answered before the program next looks at its events.
    QStringList m_ownUserCallers; // the latest callers of the own user, by unique name (never reused)
    QHash<QString, QList<QDBusMessage>> m_waiting;
    bool m_showQueued = false;
};

} // namespace haltbox
