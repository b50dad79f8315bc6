#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace haltbox {

// One session of the system's login manager.
struct LoginSession
{
    QString id;
    unsigned uid = 0;
    QString user;
    QString sessionClass; // "user", "greeter", "lock-screen", "background", ...
    QDateTime started;    // when the session began (invalid when the manager does not say)
    QString state = {};   // "active", "online", or "closing" once it is being ended
};

// The machine's sessions as the system's login manager keeps them, and the acts that end them. Used
// by the system's backstop, which runs as root; every call waits a bounded time.
class LoginSessions
{
public:
    virtual ~LoginSessions() = default;
    // Every session, or nothing (with *error) when the manager cannot be asked.
    virtual std::optional<std::vector<LoginSession>> list(QString* error) = 0;
    // Ends one session: every process of it. False (with *error) when refused.
    virtual bool terminateSession(const QString& id, QString* error) = 0;
    // Shuts the machine down or reboots it. False (with *error) when refused.
    virtual bool powerOff(QString* error) = 0;
    virtual bool reboot(QString* error) = 0;
};

} // namespace haltbox
