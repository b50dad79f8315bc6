#include "platform/linux/dbus_session_instance.h"

#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVirtualObject>

#include <algorithm>
#include <ctime>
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

    // Each method also takes, as its last argument, the moment on the monotonic clock after which
    // the caller no longer waits for the answer (milliseconds); without it, as earlier versions
    // call, it is carried out whenever it is taken up.
    QString introspect(const QString&) const override
    {
        return uR"(  <interface name="%1">
    <method name="Show">
      <arg name="deadline" type="x" direction="in"/>
      <arg name="program" type="s" direction="out"/>
    </method>
    <method name="Activate">
      <arg name="type" type="s" direction="in"/>
      <arg name="forced" type="b" direction="in"/>
      <arg name="when" type="s" direction="in"/>
      <arg name="deadline" type="x" direction="in"/>
      <arg name="moment" type="s" direction="out"/>
    </method>
    <method name="Cancel">
      <arg name="password" type="s" direction="in"/>
      <arg name="deadline" type="x" direction="in"/>
    </method>
    <method name="Status">
      <arg name="deadline" type="x" direction="in"/>
      <arg name="activated" type="b" direction="out"/>
      <arg name="moment" type="s" direction="out"/>
      <arg name="type" type="s" direction="out"/>
      <arg name="forced" type="b" direction="out"/>
      <arg name="secondsLeft" type="x" direction="out"/>
    </method>
    <method name="Snooze">
      <arg name="minutes" type="i" direction="in"/>
      <arg name="deadline" type="x" direction="in"/>
      <arg name="moment" type="s" direction="out"/>
    </method>
    <method name="Snoozes">
      <arg name="deadline" type="x" direction="in"/>
      <arg name="taken" type="i" direction="out"/>
    </method>
    <method name="Trigger">
      <arg name="deadline" type="x" direction="in"/>
      <arg name="trigger" type="s" direction="out"/>
      <arg name="waitingFor" type="s" direction="out"/>
    </method>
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

qint64 DbusSessionInstance::monotonicNowMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

qint64 DbusSessionInstance::deadlineFor(int timeoutMs)
{
    // The program must have carried the call out a while before the caller stops waiting, so that
    // its answer still reaches the caller: "no answer" then always means that nothing was done.
    const qint64 margin = std::min<qint64>(1000, timeoutMs / 5);
    return monotonicNowMs() + timeoutMs - margin;
}

std::optional<SessionInstance::ShowFailure> DbusSessionInstance::showRunning()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kBusName, kObjectPath, kInterface, u"Show"_s);
    call.setArguments({QVariant::fromValue<qlonglong>(deadlineFor(m_timeoutMs))});
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, m_timeoutMs);
    // Only HaltBox answers Show with its own name: any other program that holds the name, even one
    // that answers every call, is told apart.
    if (reply.type() == QDBusMessage::ReplyMessage)
        return reply.signature() == u"s"_s && reply.arguments().value(0).toString() == kInterface
                   ? std::nullopt
                   : std::optional(ShowFailure::NotHaltBox);
    const QDBusError error(reply);
    switch (error.type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
        return ShowFailure::NoAnswer;
    case QDBusError::AccessDenied:
        return ShowFailure::OtherUser;
    default:
        // It answered, but not as HaltBox answers.
        return ShowFailure::NotHaltBox;
    }
}

namespace {

// The methods of the interface and the signature of their arguments, without the deadline that a
// caller may add as the last argument.
struct Method
{
    QString name;
    QString signature;
};

constexpr QStringView kDeadlineSignature = u"x";

const QList<Method>& methods()
{
    static const QList<Method> list{
        {u"Show"_s, QString()}, {u"Activate"_s, u"sbs"_s}, {u"Cancel"_s, u"s"_s},    {u"Status"_s, QString()},
        {u"Snooze"_s, u"i"_s},  {u"Snoozes"_s, QString()}, {u"Trigger"_s, QString()}};
    return list;
}

} // namespace

QString DbusSessionInstance::errorName(CommandAnswer answer)
{
    switch (answer) {
    case CommandAnswer::Done:
    case CommandAnswer::NoAnswer:
        break;
    case CommandAnswer::InvalidRequest:
        return u"org.freedesktop.DBus.Error.InvalidArgs"_s;
    case CommandAnswer::NotActivated:
        return kInterface + u".Error.NotActivated"_s;
    case CommandAnswer::AlreadyActivated:
        return kInterface + u".Error.AlreadyActivated"_s;
    case CommandAnswer::MomentPassed:
        return kInterface + u".Error.MomentPassed"_s;
    case CommandAnswer::DeactivationForbidden:
        return kInterface + u".Error.DeactivationForbidden"_s;
    case CommandAnswer::PasswordRequired:
        return kInterface + u".Error.PasswordRequired"_s;
    case CommandAnswer::WrongPassword:
        return kInterface + u".Error.WrongPassword"_s;
    case CommandAnswer::FixedByPolicy:
        return kInterface + u".Error.FixedByPolicy"_s;
    case CommandAnswer::SnoozeRefused:
        return kInterface + u".Error.SnoozeRefused"_s;
    case CommandAnswer::NotAvailable:
        return kInterface + u".Error.NotAvailable"_s;
    case CommandAnswer::TriggerRefused:
        return kInterface + u".Error.TriggerRefused"_s;
    }
    return {};
}

CommandAnswer DbusSessionInstance::answerOfError(const QString& name)
{
    for (const CommandAnswer a :
         {CommandAnswer::InvalidRequest, CommandAnswer::NotActivated, CommandAnswer::AlreadyActivated,
          CommandAnswer::MomentPassed, CommandAnswer::DeactivationForbidden, CommandAnswer::PasswordRequired,
          CommandAnswer::WrongPassword, CommandAnswer::FixedByPolicy, CommandAnswer::SnoozeRefused,
          CommandAnswer::NotAvailable, CommandAnswer::TriggerRefused}) {
        if (name == errorName(a))
            return a;
    }
    return CommandAnswer::NoAnswer;
}

void DbusSessionInstance::setCommandHandler(SessionCommandHandler* handler)
{
    m_handler = handler;
}

void DbusSessionInstance::answer(const QDBusMessage& call)
{
    const auto method = std::find_if(methods().begin(), methods().end(), [&call](const Method& m) {
        return (call.interface().isEmpty() || call.interface() == kInterface) && call.member() == m.name;
    });
    if (method == methods().end()) {
        m_bus.send(call.createErrorReply(
            QDBusError::UnknownMethod,
            u"HaltBox answers nothing but %1.Show, Activate, Cancel, Status, Snooze, Snoozes and Trigger"_s
                .arg(kInterface)));
        return;
    }
    if (call.signature() != method->signature && call.signature() != method->signature + kDeadlineSignature) {
        m_bus.send(call.createErrorReply(
            QDBusError::InvalidArgs, method->signature.isEmpty()
                                         ? u"%1 takes no arguments but the deadline"_s.arg(method->name)
                                         : u"%1 takes arguments of the signature %2, and the deadline"_s.arg(
                                               method->name, method->signature)));
        return;
    }
    answerOwnUser(call);
}

void DbusSessionInstance::answerOwnUser(const QDBusMessage& call)
{
    const QString caller = call.service();
    if (m_ownUserCallers.contains(caller)) {
        carryOut(call);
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
        if (ownUser) {
            carryOut(call);
        } else {
            m_bus.send(call.createErrorReply(QDBusError::AccessDenied,
                                             call.member() == u"Show"_s
                                                 ? u"HaltBox shows its window only to its own user"_s
                                                 : u"HaltBox takes commands only from its own user"_s));
        }
    }
}

void DbusSessionInstance::carryOut(const QDBusMessage& call)
{
    const QString member = call.member();
    const QVariantList args = call.arguments();
    // A call that is taken up only after its caller has given up waiting is not carried out: the
    // caller has told its user that nothing was done.
    // (No method's own arguments end with the deadline's type.)
    if (call.signature().endsWith(kDeadlineSignature) && monotonicNowMs() > args.constLast().toLongLong()) {
        m_bus.send(call.createErrorReply(kInterface + u".Error.TooLate"_s,
                                         u"the call arrived after its caller had stopped waiting"_s));
        return;
    }
    if (member == u"Show"_s) {
        m_bus.send(call.createReply(kInterface));
        requestShow();
        return;
    }
    if (m_handler == nullptr) {
        m_bus.send(call.createErrorReply(QDBusError::Failed, u"HaltBox is not ready for commands yet"_s));
        return;
    }
    // The password is compared and forgotten here: it is never logged nor kept.
    if (member == u"Status"_s) {
        const StatusReply s = m_handler->status();
        m_bus.send(call.createReply(
            {s.activated, s.moment, s.type, s.forced, QVariant::fromValue<qlonglong>(s.secondsLeft)}));
        return;
    }
    if (member == u"Trigger"_s) {
        const StatusReply s = m_handler->status();
        m_bus.send(call.createReply({s.trigger, s.waitingFor}));
        return;
    }
    if (member == u"Snoozes"_s) {
        const StatusReply s = m_handler->status();
        m_bus.send(call.createReply(QVariant::fromValue<int>(s.snoozes.value_or(0))));
        return;
    }
    const CommandReply reply =
        member == u"Activate"_s
            ? m_handler->activate(args.value(0).toString(), args.value(1).toBool(), args.value(2).toString())
        : member == u"Snooze"_s ? m_handler->snooze(args.value(0).toInt())
                                : m_handler->cancel(args.value(0).toString());
    if (reply.answer == CommandAnswer::Done)
        m_bus.send(member == u"Cancel"_s ? call.createReply() : call.createReply(reply.message));
    else
        m_bus.send(call.createErrorReply(errorName(reply.answer), reply.message));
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
