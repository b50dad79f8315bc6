#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

namespace haltbox {

// The actions after which the session goes on: the machine sleeps, or the session's screen is locked.
// Their codes are the stored ones; 0 is none (the record then ends the session by its type).
enum class SessionAction : std::int32_t {
    None = 0,
    Suspend = 1,
    Hibernate = 2,
    HybridSleep = 3,
    SuspendThenHibernate = 4,
    Lock = 5,
};

// The login manager's answer to its Can* question for an action.
enum class ActionAvailability {
    Unknown,             // not asked yet, or no answer yet
    Yes,                 // "yes"
    NeedsAuthentication, // "challenge": the user would have to give a password
    No,                  // "no", "na", or no login manager: not available on this machine
};

// A program that holds an inhibitor of the login manager (ListInhibitors).
struct InhibitorInfo
{
    QString what; // "shutdown:sleep", colon-separated
    QString who;
    QString why;
    QString mode; // "block" or "delay"
    quint32 uid = 0;
    quint32 pid = 0;
};

// What became of a request for an action.
struct PowerActionResult
{
    bool accepted = false;
    QString reason; // when refused: why, for the user
    QString route;  // when accepted: what took it ("logind Suspend", "org.freedesktop.ScreenSaver")
    bool blockedByInhibitor = false; // refused because a program holds a block inhibitor
};

// Sleep and lock, as the system offers them. Nothing here ever blocks the caller: every answer comes
// as a signal.
class PowerActions : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PowerActions() override = default;

    // The answer as last known; availabilityChanged() tells when it may have changed.
    virtual ActionAvailability availability(SessionAction action) const = 0;
    // Asks the Can* questions again.
    virtual void refreshAvailability() = 0;
    // Starts the action; finished() follows once for it.
    virtual void request(SessionAction action) = 0;
    // Asks which programs hold inhibitors now; inhibitorsListed() follows.
    virtual void listInhibitors() = 0;

Q_SIGNALS:
    void availabilityChanged();
    void finished(haltbox::SessionAction action, const haltbox::PowerActionResult& result);
    void inhibitorsListed(const QList<haltbox::InhibitorInfo>& inhibitors);
    // No program blocks sleep any more (the login manager's BlockInhibited changed).
    void sleepBlockLifted();
};

} // namespace haltbox
