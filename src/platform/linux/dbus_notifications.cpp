/*
 * Shows one notification of the program through the session bus's org.freedesktop.Notifications
 * server. show, update and close only record the latest wish in m_wanted. next sends that wish
 * once no call is outstanding (m_busy). The first send asks the server's capabilities, and each
 * later Notify passes m_id so the server replaces the shown notification. Closing and action
 * signals count only when they carry m_id and come from m_server, the sender of the last Notify
 * answer.
 */
#include "platform/linux/dbus_notifications.h"

#include "platform/desktop_id.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace haltbox {

namespace {

// The well-known name, object path and interface of the notification server.
const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;
const QString kInterface = u"org.freedesktop.Notifications"_s;

QDBusMessage serverCall(const QString& method, const QVariantList& args = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    message.setArguments(args);
    return message;
}

// asyncCall takes an int timeout, so longer timeouts become INT_MAX milliseconds.
int timeoutMs(std::chrono::milliseconds timeout)
{
    return static_cast<int>(
        std::min<std::chrono::milliseconds::rep>(timeout.count(), std::numeric_limits<int>::max()));
}

// The "image-data" hint: width, height, row stride, alpha, bits per sample, channels, pixels.
QVariant imageHint(const NotificationImage& image)
{
    // The values are marshalled as one structure, in the field order the hint requires.
    QDBusArgument arg;
    arg.beginStructure();
    arg << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample
        << image.channels << image.pixels;
    arg.endStructure();
    return QVariant::fromValue(arg);
}

QVariantMap hints(const Notice& notice)
{
    QVariantMap map;
    // The hint's urgency is a byte, so the level is cast to uchar.
    map.insert(u"urgency"_s, QVariant::fromValue(static_cast<uchar>(notice.urgency)));
    // Names the desktop entry, so the server can show the program's name and icon.
    map.insert(u"desktop-entry"_s, desktopEntryId());
    if (!notice.image.isNull())
        map.insert(u"image-data"_s, imageHint(notice.image));
    return map;
}

} // namespace

DbusNotifications::DbusNotifications(QDBusConnection sessionBus, std::chrono::milliseconds callTimeout,
                                     QObject* parent)
    : QObject(parent), m_bus(std::move(sessionBus)), m_timeoutMs(timeoutMs(callTimeout))
{
}

DbusNotifications::~DbusNotifications() = default;

// Replaces any wish not yet sent.
void DbusNotifications::show(const Notice& notice)
{
    want({Kind::Show, notice});
}

void DbusNotifications::update(const Notice& notice)
{
    // A notification still waiting to be shown is shown as it now reads.
    want({m_wanted && m_wanted->kind == Kind::Show ? Kind::Show : Kind::Update, notice});
}

// A show not yet sent is dropped, so nothing appears.
void DbusNotifications::close()
{
    want({Kind::Close, {}});
}

// Only the latest wish survives: show, update, close in quick succession while a call is pending
// leaves only the close.
void DbusNotifications::want(Request request)
{
    m_wanted = std::move(request);
    next();
}

// Close sends no awaited call, so the loop goes on. Asking capabilities or sending Notify sets
// m_busy, which ends the loop until that answer comes.
void DbusNotifications::next()
{
    while (!m_busy && m_wanted) {
        if (m_wanted->kind == Kind::Close) {
            m_wanted.reset();
            if (m_id != 0) {
                // Calls on one connection arrive in order: a notification asked for after this one
                // cannot be closed by it.
                m_bus.asyncCall(serverCall(u"CloseNotification"_s, {m_id}), m_timeoutMs);
                // With m_id at 0, a later update is dropped and a later show creates a new
                // notification.
                m_id = 0;
            }
            continue;
        }
        // There is nothing shown to update.
        if (m_wanted->kind == Kind::Update && m_id == 0) {
            m_wanted.reset();
            continue;
        }
        if (!m_bus.isConnected()) {
            m_wanted.reset();
            return;
        }
        // The wish stays in m_wanted and is sent when the capabilities arrive.
        if (!m_markup) {
            askCapabilities();
            return;
        }
        // Copied before reset, since the reset destroys the request that holds it.
        const Notice notice = m_wanted->notice;
        m_wanted.reset();
        notify(notice);
    }
}

void DbusNotifications::askCapabilities()
{
    m_busy = true;
    auto* watcher =
        new QDBusPendingCallWatcher(m_bus.asyncCall(serverCall(u"GetCapabilities"_s), m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        m_busy = false;
        const QDBusPendingReply<QStringList> reply = *w;
        // m_markup stays empty, so the next wish asks for capabilities again.
        if (reply.isError()) {
            // No server: what was asked for is not shown; a later request asks again.
            m_wanted.reset();
            return;
        }
        // From now on m_markup has a value, so capabilities are asked once per successful answer.
        m_markup = reply.value().contains(u"body-markup"_s);
        m_actions = reply.value().contains(u"actions"_s);
        next();
    });
}

void DbusNotifications::notify(const Notice& notice)
{
    listenForClosing();
    // A server that reads markup would treat '<' or '&' as tags. Escaping shows "a < b" as
    // written.
    const QString body = *m_markup ? notice.body.toHtmlEscaped() : notice.body;
    QStringList actions;
    // Actions are sent flat as key, caption, key, caption; servers without actions get none.
    if (m_actions)
        for (const auto& [key, caption] : notice.actions)
            actions << key << caption;
    // A replaces-id of 0 asks for a new notification. An expire timeout of -1 leaves the duration
    // to the server.
    const QDBusMessage message = serverCall(
        u"Notify"_s, {u"HaltBox"_s, m_id, notice.iconName, notice.summary, body, actions, hints(notice), -1});
    m_busy = true;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DbusNotifications::finishNotify);
}

// On error the old m_id stays. next then sends whatever was wished meanwhile.
void DbusNotifications::finishNotify(QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    m_busy = false;
    const QDBusPendingReply<uint> reply = *watcher;
    if (!reply.isError()) {
        m_id = reply.value();
        // The answer's sender is the server's unique bus name, which the signal slots compare
        // against.
        m_server = reply.reply().service();
    }
    next();
}

// Connects once. m_listening becomes true only when both connects succeed; otherwise the next
// notify tries again.
void DbusNotifications::listenForClosing()
{
    if (m_listening)
        return;
    // Any sender: naming the service would make QtDBus look its owner up with a blocking call. The
    // slot compares the sender with the server that showed the notification.
    m_listening = m_bus.connect(QString(), kPath, kInterface, u"NotificationClosed"_s, this,
                                SLOT(notificationClosed(uint, uint, QDBusMessage))) &&
                  m_bus.connect(QString(), kPath, kInterface, u"ActionInvoked"_s, this,
                                SLOT(actionInvoked(uint, QString, QDBusMessage)));
}

// A later call replaces the callback.
void DbusNotifications::onAction(std::function<void(const QString& key)> invoked)
{
    m_invoked = std::move(invoked);
}

void DbusNotifications::actionInvoked(uint id, const QString& key, const QDBusMessage& message)
{
    // Any program on the bus can send this signal: only the server's, for its own notification, counts.
    if (id == 0 || id != m_id || message.service() != m_server || !m_invoked)
        return;
    // The key is one of those sent in the notice's actions by a server that supports actions.
    m_invoked(key);
}

// Forgets the closed notification, so a later update is dropped and a later show makes a new one.
// The close reason is ignored.
void DbusNotifications::notificationClosed(uint id, uint, const QDBusMessage& message)
{
    if (id != 0 && id == m_id && message.service() == m_server)
        m_id = 0;
}

} // namespace haltbox
