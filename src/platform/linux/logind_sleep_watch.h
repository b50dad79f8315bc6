#pragma once

#include "platform/sleep_watch.h"

#include <QDBusConnection>

namespace haltbox {

// Sleep and wake as systemd-logind announces them: the signal PrepareForSleep(bool start) of
// org.freedesktop.login1.Manager on the system bus, true before the machine sleeps and false after
// it woke. Listening only: the program takes no sleep inhibitor, so it never delays a sleep.
class LogindSleepWatch final : public SleepWatch
{
    Q_OBJECT
public:
    explicit LogindSleepWatch(QDBusConnection systemBus, QObject* parent = nullptr);

    // False when the bus is not connected or the match could not be added.
    bool isListening() const { return m_listening; }

private Q_SLOTS:
    void prepareForSleep(bool start);

private:
    QDBusConnection m_bus;
    bool m_listening = false;
};

} // namespace haltbox
