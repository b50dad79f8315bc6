#include "platform/linux/dbus_session_instance.h"

#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVirtualObject>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace haltbox {

const QString DbusSessionInstance::kBusName = u"org.morvane.HaltBox"_s;
const QString DbusSessionInstance::kObjectPath = u"/org/morvane/HaltBox"_s;
const QString DbusSessionInstance::kInterface = u"org.morvane.HaltBox"_s;

namespace {

const QString kDaemon = u"org.freedesktop.DBus"_s;
const QString kDaemonPath = u"/org/freedesktop/DBus"_s;
const QString kIntrospectable = u"org.freedesktop.DBus.Introspectable"_s;

// RequestName: fail at once when the name is owned, never wait in its queue.
constexpr uint kDoNotQueue = 4;
constexpr uint kPrimaryOwner = 1;
constexpr uint kExists = 3;
constexpr uint kAlreadyOwner = 4;

QDBusMessage daemonCall(const QString& method, const QVariantList& args)
{
    QDBusMessage m = QDBusMessage::createMethodCall(kDaemon, kDaemonPath, kDaemon, method);
    m.setArguments(args);
    return m;
}

int timeoutMs(std::chrono::milliseconds timeout)
{
    return static_cast<int>(
        std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 1, std::numeric_limits<int>::max()));
}

} // namespace

// The object on the bus. QtDBus may hand it calls on its own thread: each call goes over to the
// program's object on its thread, which answers it.
class DbusSessionInstance::Endpoint final : public QDBusVirtualObject
{
public:
    explicit Endpoint(DbusSessionInstance* owner) : m_owner(owner) {}

    QString introspect(const QString&) const override
    {
        return uR"(  <interface name="%1">
    <method name="Show"/>
  </interface>
)"_s.arg(kInterface);
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        // Introspection is answered by QtDBus from introspect().
        if (message.interface() == kIntrospectable && message.member() == u"Introspect"_s)
            return false;
        message.setDelayedReply(true);
        QMetaObject::invokeMethod(
            m_owner, [owner = m_owner, message] { owner->answer(message); }, Qt::QueuedConnection);
        return true;
    }

private:
    DbusSessionInstance* m_owner;
};

DbusSessionInstance::DbusSessionInstance(QDBusConnection sessionBus, uid_t ownerUid,
                                         std::chrono::milliseconds callTimeout, QObject* parent)
    : SessionInstance(parent), m_bus(std::move(sessionBus)), m_ownerUid(ownerUid),
      m_timeoutMs(timeoutMs(callTimeout)), m_endpoint(std::make_unique<Endpoint>(this))
{
}

DbusSessionInstance::~DbusSessionInstance()
{
    if (m_owner)
        m_bus.asyncCall(daemonCall(u"ReleaseName"_s, {kBusName}), m_timeoutMs);
    if (m_registered)
        m_bus.unregisterObject(kObjectPath);
}

SessionInstance::Claim DbusSessionInstance::claim()
{
    if (!m_bus.isConnected())
        return Claim::Unavailable;
    // The object is in place before the name is taken, so that a start that finds the name taken
    // always finds the object behind it.
    m_registered = m_bus.registerVirtualObject(kObjectPath, m_endpoint.get());
    if (!m_registered)
        return Claim::Unavailable;
    const QDBusMessage reply =
        m_bus.call(daemonCall(u"RequestName"_s, {kBusName, kDoNotQueue}), QDBus::Block, m_timeoutMs);
    const uint result = reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toUInt() : 0;
    if (result == kPrimaryOwner || result == kAlreadyOwner) {
        m_owner = true;
        return Claim::Ours;
    }
    m_bus.unregisterObject(kObjectPath);
    m_registered = false;
    return result == kExists ? Claim::Running : Claim::Unavailable;
}

std::optional<QString> DbusSessionInstance::showRunning()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(kBusName, kObjectPath, kInterface, u"Show"_s);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, m_timeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return std::nullopt;
    const QDBusError error(reply);
    return error.isValid() ? error.message() : u"no answer"_s;
}

void DbusSessionInstance::answer(const QDBusMessage& call)
{
    const bool isShow =
        (call.interface().isEmpty() || call.interface() == kInterface) && call.member() == u"Show"_s;
    if (!isShow) {
        m_bus.send(call.createErrorReply(QDBusError::UnknownMethod,
                                         u"HaltBox answers nothing but %1.Show"_s.arg(kInterface)));
        return;
    }
    if (!call.signature().isEmpty()) {
        m_bus.send(call.createErrorReply(QDBusError::InvalidArgs, u"Show takes no arguments"_s));
        return;
    }
    answerShow(call);
}

void DbusSessionInstance::answerShow(const QDBusMessage& call)
{
    const QString caller = call.service();
    if (m_ownUserCallers.contains(caller)) {
        m_bus.send(call.createReply());
        requestShow();
        return;
    }
    const auto waiting = m_waiting.find(caller);
    if (waiting != m_waiting.end()) {
        waiting->append(call);
        return;
    }
    m_waiting.insert(caller, {call});
    // Who calls, as the bus daemon knows it: a caller cannot claim another user. A unique name is
    // never given to another connection, so the answer holds for the caller's later calls.
    auto* watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(daemonCall(u"GetConnectionUnixUser"_s, {caller}), m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, caller](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> uid = *w;
        callerKnown(caller, !uid.isError() && uid.value() == m_ownerUid);
    });
}

void DbusSessionInstance::callerKnown(const QString& caller, bool ownUser)
{
    constexpr qsizetype kRememberedCallers = 16;
    const QList<QDBusMessage> calls = m_waiting.take(caller);
    if (ownUser) {
        m_ownUserCallers.append(caller);
        if (m_ownUserCallers.size() > kRememberedCallers)
            m_ownUserCallers.removeFirst();
    }
    for (const QDBusMessage& call : calls) {
        m_bus.send(ownUser ? call.createReply()
                           : call.createErrorReply(QDBusError::AccessDenied,
                                                   u"HaltBox shows its window only to its own user"_s));
    }
    if (ownUser && !calls.isEmpty())
        requestShow();
}

void DbusSessionInstance::requestShow()
{
    if (m_showQueued)
        return;
    m_showQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_showQueued = false;
            Q_EMIT showRequested();
        },
        Qt::QueuedConnection);
}

} // namespace haltbox
