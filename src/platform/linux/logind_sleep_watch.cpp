#include "platform/linux/logind_sleep_watch.h"

namespace haltbox {

LogindSleepWatch::LogindSleepWatch(QDBusConnection systemBus, QObject* parent)
    : SleepWatch(parent), m_bus(std::move(systemBus))
{
    // No sender name: naming logind's well-known name would make Qt ask the bus for its owner with a
    // call that waits for the answer. A PrepareForSleep from anyone else could only make the next
    // decision come early, and every decision reads the clock itself.
    m_listening = m_bus.isConnected() &&
                  m_bus.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
                                QStringLiteral("org.freedesktop.login1.Manager"),
                                QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
}

void LogindSleepWatch::prepareForSleep(bool start)
{
    if (start)
        Q_EMIT goingToSleep();
    else
        Q_EMIT wokeUp();
}

} // namespace haltbox
