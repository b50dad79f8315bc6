#include "platform/linux/dbus_session_end_signals.h"

#include <QString>

#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace haltbox {

namespace {

struct CancelSignal
{
    QString path;
    QString interface;
    QString name;
};

// The signals by which the desktops' session managers say that an end of the session was cancelled.
// GNOME tells only the clients registered with it, KDE Plasma 5 only its own logout helper (as the
// answer to its call), and LXQt says nothing: there the program relies on its bounded wait alone.
const CancelSignal kCancelSignals[] = {
    {u"/org/xfce/SessionManager"_s, u"org.xfce.Session.Manager"_s, u"ShutdownCancelled"_s},
};

} // namespace

DbusSessionEndSignals::DbusSessionEndSignals(QDBusConnection sessionBus, QObject* parent)
    : SessionEndSignals(parent), m_bus(std::move(sessionBus))
{
    if (!m_bus.isConnected())
        return;
    // No sender names: naming a well-known name would make Qt ask the bus for its owner with a call
    // that waits for the answer. A false "cancelled" could only bring the program back a little early
    // to the state its rules give, never end a session.
    for (const CancelSignal& s : kCancelSignals) {
        if (m_bus.connect(QString(), s.path, s.interface, s.name, this, SLOT(cancelled())))
            ++m_listening;
    }
    // The bus connection's own message when the bus goes away.
    m_bus.connect(QString(), u"/org/freedesktop/DBus/Local"_s, u"org.freedesktop.DBus.Local"_s,
                  u"Disconnected"_s, this, SLOT(disconnected()));
}

void DbusSessionEndSignals::cancelled()
{
    Q_EMIT endCancelled();
}

void DbusSessionEndSignals::disconnected()
{
    Q_EMIT busClosed();
}

} // namespace haltbox
