#pragma once

#include "platform/session_exit.h"

#include <QDBusConnection>

#include <chrono>

namespace haltbox {

// Ends the session over D-Bus. A forced request goes straight to systemd-logind on the system bus;
// a plain one goes to the desktop's session manager (GNOME, KDE Plasma or Xfce, the first whose
// bus name is present on the session bus), and to systemd-logind when no desktop manager is
// present or the one present answers with an error. Every call has a timeout, so a peer that never
// answers cannot hold the program.
class DbusSessionExit final : public SessionExit
{
public:
    static constexpr std::chrono::milliseconds kDefaultCallTimeout{5000};

    DbusSessionExit(QDBusConnection systemBus, QDBusConnection sessionBus,
                    std::chrono::milliseconds callTimeout = kDefaultCallTimeout);

    SessionExitResult exitWindows(std::int32_t flags) override;

private:
    QDBusConnection m_systemBus;
    QDBusConnection m_sessionBus;
    std::chrono::milliseconds m_callTimeout;
};

} // namespace haltbox
