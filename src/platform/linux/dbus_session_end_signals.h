#pragma once

#include "platform/session_end_signals.h"

#include <QDBusConnection>

namespace haltbox {

// The session managers' own signals that an end of the session was cancelled (Xfce's
// ShutdownCancelled), and the session bus's own disconnection.
class DbusSessionEndSignals final : public SessionEndSignals
{
    Q_OBJECT
public:
    explicit DbusSessionEndSignals(QDBusConnection sessionBus, QObject* parent = nullptr);

    // How many of the cancel signals are listened to (none without a bus).
    int listening() const { return m_listening; }

private Q_SLOTS:
    void cancelled();
    void disconnected();

private:
    QDBusConnection m_bus;
    int m_listening = 0;
};

} // namespace haltbox
