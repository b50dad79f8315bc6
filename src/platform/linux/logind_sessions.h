#pragma once

#include "platform/login_sessions.h"

#include <QDBusConnection>

namespace haltbox {

// LoginSessions over systemd-logind (org.freedesktop.login1) on the system bus it is given:
// ListSessions, then each session's Class and Timestamp; TerminateSession, PowerOff, Reboot.
class LogindSessions final : public LoginSessions
{
public:
    explicit LogindSessions(QDBusConnection systemBus, int callTimeoutMs = 10000);

    std::optional<std::vector<LoginSession>> list(QString* error) override;
    bool terminateSession(const QString& id, QString* error) override;
    bool powerOff(QString* error) override;
    bool reboot(QString* error) override;

private:
    bool callManager(const QString& method, const QVariantList& args, QString* error);

    QDBusConnection m_bus;
    int m_timeoutMs;
};

} // namespace haltbox
