#pragma once

#include "platform/power_actions.h"

#include <QDBusConnection>
#include <QMap>
#include <QTimer>

#include <chrono>
#include <functional>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace haltbox {

// Sleep and lock over D-Bus. Sleep is systemd-logind's Suspend, Hibernate, HybridSleep and
// SuspendThenHibernate with interactive=false (never a password prompt), offered as the matching
// Can* answers say. Lock is the session's own Lock at logind; when no locker sets the session's
// LockedHint within the lock wait, the desktop's screen saver is asked (org.freedesktop.ScreenSaver,
// then org.gnome.ScreenSaver). Every call is sent asynchronously with a timeout: the caller never
// waits on the bus.
class DbusPowerActions final : public PowerActions
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultCallTimeout{5000};
    static constexpr std::chrono::milliseconds kDefaultLockWait{2000};

    // sessionPath: this session's object at logind ("/org/freedesktop/login1/session/auto" is the
    // caller's own session).
    DbusPowerActions(QDBusConnection systemBus, QDBusConnection sessionBus,
                     QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/auto"),
                     std::chrono::milliseconds callTimeout = kDefaultCallTimeout,
                     std::chrono::milliseconds lockWait = kDefaultLockWait, QObject* parent = nullptr);
    ~DbusPowerActions() override;

    ActionAvailability availability(SessionAction action) const override;
    void refreshAvailability() override;
    void request(SessionAction action) override;
    void listInhibitors() override;

    // The what-list of logind's BlockInhibited as last heard ("shutdown:sleep"), for the tests.
    QString blockInhibited() const { return m_blockInhibited; }

private Q_SLOTS:
    void managerPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                  const QStringList& invalidated);
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                  const QStringList& invalidated);

private:
    // Sends a call and hands its reply (or error) to `done`, on this object's thread.
    void send(const QDBusConnection& bus, QDBusMessage message,
              std::function<void(const QDBusMessage& reply)> done);
    void askBlockInhibited();
    void takeBlockInhibited(const QString& what);
    void requestSleep(SessionAction action);
    void requestLock();
    // The next fallback of the lock, after logind's route: the screen savers in order.
    void tryScreenSaver(int index);
    void finishLock(const PowerActionResult& result);

    QDBusConnection m_systemBus;
    QDBusConnection m_sessionBus;
    QString m_sessionPath;
    int m_timeoutMs;
    QMap<int, ActionAvailability> m_availability;
    QString m_blockInhibited;
    bool m_blockAsked = false;

    // The lock under way: the reasons gathered so far, and the wait for LockedHint.
    bool m_locking = false;
    QStringList m_lockFailures;
    QTimer m_lockWait;
};

} // namespace haltbox
