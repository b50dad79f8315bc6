#pragma once

#include "platform/notifications.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace haltbox {

// Desktop notifications through the desktop's notification server (org.freedesktop.Notifications
// on the session bus). Every call is asynchronous. Requests made while the server has not answered
// the one before wait for that answer, and only the latest of them counts: a notification that is
// closed before it was shown is never shown. A server that is absent or refuses leaves nothing
// shown, and nothing is reported: the program's own windows say what matters.
class DbusNotifications final : public QObject, public DesktopNotifications
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultCallTimeout{5000};

    explicit DbusNotifications(QDBusConnection sessionBus,
                               std::chrono::milliseconds callTimeout = kDefaultCallTimeout,
                               QObject* parent = nullptr);
    ~DbusNotifications() override;

    void show(const Notice& notice) override;
    void update(const Notice& notice) override;
    void close() override;
    void onAction(std::function<void(const QString& key)> invoked) override;

    // The server's number of the notification shown, 0 for none; whether a call is still out.
    uint shownId() const { return m_id; }
    bool busy() const { return m_busy; }

private Q_SLOTS:
    // The server's NotificationClosed signal (QtDBus connects signals by their slot's signature).
    void notificationClosed(uint id, uint reason, const QDBusMessage& message);
    // The server's ActionInvoked signal: taken only from the server that showed the notification,
    // for the number it gave.
    void actionInvoked(uint id, const QString& key, const QDBusMessage& message);

private:
    enum class Kind { Show, Update, Close };
    struct Request
    {
        Kind kind;
        Notice notice;
    };

    void want(Request request);
    void next();
    void askCapabilities();
    void notify(const Notice& notice);
    void finishNotify(QDBusPendingCallWatcher* watcher);
    void listenForClosing();

    QDBusConnection m_bus;
    int m_timeoutMs;
    std::optional<Request> m_wanted; // the latest request not yet sent
    bool m_busy = false;             // a call whose answer decides the next one is out
    std::optional<bool> m_markup;    // whether the server reads the body as markup
    bool m_actions = false;          // whether the server shows actions
    std::function<void(const QString&)> m_invoked;
    uint m_id = 0;    // the notification shown, 0 for none
    QString m_server; // the unique bus name of the server that showed it
    bool m_listening = false;
};

} // namespace haltbox
