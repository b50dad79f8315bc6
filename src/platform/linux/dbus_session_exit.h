#pragma once

#include "platform/session_exit.h"

#include <QDBusConnection>

#include <chrono>

namespace haltbox {

// Ends the session over D-Bus. A forced request goes straight to systemd-logind on the system bus;
// a plain one goes to the desktop's own session manager (GNOME, KDE Plasma, Xfce, LXQt, MATE or
// Cinnamon: those that XDG_CURRENT_DESKTOP names first, running or started by the bus on demand,
// then any other that is running), and to systemd-logind when none is found or the one found
// answers with an error. Every call has a timeout, so a peer that never answers cannot hold the
// program.
class DbusSessionExit final : public SessionExit
{
public:
    static constexpr std::chrono::milliseconds kDefaultCallTimeout{5000};

    // currentDesktop: the value of XDG_CURRENT_DESKTOP in the user's session.
    DbusSessionExit(QDBusConnection systemBus, QDBusConnection sessionBus, QString currentDesktop,
                    std::chrono::milliseconds callTimeout = kDefaultCallTimeout);

    SessionExitResult exitWindows(std::int32_t flags) override;
    // Asks the session bus; waits at most twice the call timeout.
    std::optional<SessionManagerKind> plainRequestManager() override;
    QString routeFor(std::int32_t flags) override;

private:
    QDBusConnection m_systemBus;
    QDBusConnection m_sessionBus;
    QString m_currentDesktop;
    std::chrono::milliseconds m_callTimeout;
};

} // namespace haltbox
