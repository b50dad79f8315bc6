/*
 * Carries out sleep and lock requests against systemd-logind and the desktop screen savers, and
 * reports each outcome through finished(). Every call goes through send(), which is asynchronous
 * with a timeout, and each reply reaches a lambda on this object. Sleep availability comes from
 * logind's Can* answers, which refreshAvailability() stores in m_availability. BlockInhibited is
 * first asked with the first sleep request and afterwards kept current by PropertiesChanged. A
 * lock sets m_locking, runs logind's Lock against the lock-wait timer, and then falls back to the
 * screen savers in order. Every lock handler checks m_locking, so replies that arrive after
 * finishLock() are dropped.
 */
#include "platform/linux/dbus_power_actions.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <algorithm>
#include <array>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace haltbox {

namespace {

// The context matches the one given to QT_TRANSLATE_NOOP below, so the marked strings are the ones
// looked up at run time.
QString translated(const char* source)
{
    return QCoreApplication::translate("haltbox::DbusPowerActions", source);
}

const QString kLogind = u"org.freedesktop.login1"_s;
const QString kManagerPath = u"/org/freedesktop/login1"_s;
const QString kManager = u"org.freedesktop.login1.Manager"_s;
const QString kSession = u"org.freedesktop.login1.Session"_s;
const QString kProperties = u"org.freedesktop.DBus.Properties"_s;
// The error of a logind that refuses because a program holds a block inhibitor.
const QString kBlockedError = u"org.freedesktop.login1.BlockedByInhibitorLock"_s;

// The logind methods of the sleep actions, and their Can* questions.
struct SleepCall
{
    SessionAction action;
    QString method;
};
// Each method name serves twice: as the sleep call itself, and with "Can" in front as its
// availability question (for example CanHibernate). Lock has no row, so findSleepCall() returns
// null for it.
const std::array<SleepCall, 4> kSleepCalls = {{
    {SessionAction::Suspend, u"Suspend"_s},
    {SessionAction::Hibernate, u"Hibernate"_s},
    {SessionAction::HybridSleep, u"HybridSleep"_s},
    {SessionAction::SuspendThenHibernate, u"SuspendThenHibernate"_s},
}};

const SleepCall* findSleepCall(SessionAction action)
{
    const auto it = std::find_if(kSleepCalls.begin(), kSleepCalls.end(),
                                 [&](const SleepCall& c) { return c.action == action; });
    return it == kSleepCalls.end() ? nullptr : &*it;
}

// The screen savers that lock the session when logind's route finds no locker, in order.
struct ScreenSaver
{
    QString service;
    QString path;
    QString interface;
};
const std::array<ScreenSaver, 2> kScreenSavers = {{
    {u"org.freedesktop.ScreenSaver"_s, u"/org/freedesktop/ScreenSaver"_s, u"org.freedesktop.ScreenSaver"_s},
    {u"org.gnome.ScreenSaver"_s, u"/org/gnome/ScreenSaver"_s, u"org.gnome.ScreenSaver"_s},
}};

// Maps logind's Can* answer. "yes" gives Yes and "challenge" gives NeedsAuthentication. Every
// other answer gives No, including "no", "na" and the empty string that a failed reply produces.
ActionAvailability availabilityFrom(const QString& answer)
{
    if (answer == u"yes")
        return ActionAvailability::Yes;
    if (answer == u"challenge")
        return ActionAvailability::NeedsAuthentication;
    return ActionAvailability::No;
}

// BlockInhibited is a colon-separated list, and only a whole item counts. "shutdown:sleep" gives
// true, while "shutdown" or an empty list gives false.
bool namesSleep(const QString& what)
{
    return what.split(u':').contains(u"sleep"_s);
}

QString errorDetail(const QDBusError& error)
{
    // simplified() folds line breaks and runs of spaces so the message fits inside one clause. An
    // empty message leaves only the error name.
    const QString message = error.message().simplified();
    return message.isEmpty() ? error.name() : error.name() + u": "_s + message;
}

// Why a service did not take a call, as a clause of the sentence shown to the user.
QString failureText(const QString& who, const QDBusError& error)
{
    // All three timeout kinds read as "did not answer" and carry only the error name.
    // ServiceUnknown reads as "not running", and any other error as "refused".
    switch (error.type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return translated(QT_TRANSLATE_NOOP("haltbox::DbusPowerActions", "%1 did not answer (%2)"))
            .arg(who, error.name());
    case QDBusError::ServiceUnknown:
        return translated(QT_TRANSLATE_NOOP("haltbox::DbusPowerActions", "%1 is not running (%2)"))
            .arg(who, errorDetail(error));
    default:
        return translated(QT_TRANSLATE_NOOP("haltbox::DbusPowerActions", "%1 refused it (%2)"))
            .arg(who, errorDetail(error));
    }
}

QString busUnavailableText()
{
    return translated(QT_TRANSLATE_NOOP("haltbox::DbusPowerActions", "the system bus is not available"));
}

QList<InhibitorInfo> inhibitorsFrom(const QDBusMessage& reply)
{
    QList<InhibitorInfo> list;
    // An error reply, a missing argument or any signature other than a(ssssuu) yields an empty
    // list, which reads the same as no inhibitors.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return list;
    const QVariant first = reply.arguments().constFirst();
    if (!first.canConvert<QDBusArgument>())
        return list;
    const QDBusArgument arg = first.value<QDBusArgument>();
    if (arg.currentSignature() != u"a(ssssuu)")
        return list;
    arg.beginArray();
    while (!arg.atEnd()) {
        InhibitorInfo info;
        arg.beginStructure();
        // The fields are read in the order of the struct: what, who, why, mode, uid, pid.
        arg >> info.what >> info.who >> info.why >> info.mode >> info.uid >> info.pid;
        arg.endStructure();
        list.append(info);
    }
    arg.endArray();
    return list;
}

} // namespace

// The timeout is clamped to 1 through INT_MAX ms because asyncCall takes an int. A 0 ms timeout
// becomes 1, and an oversized count stops at INT_MAX instead of wrapping.
DbusPowerActions::DbusPowerActions(QDBusConnection systemBus, QDBusConnection sessionBus, QString sessionPath,
                                   std::chrono::milliseconds callTimeout, std::chrono::milliseconds lockWait,
                                   QObject* parent)
    : PowerActions(parent), m_systemBus(std::move(systemBus)), m_sessionBus(std::move(sessionBus)),
      m_sessionPath(std::move(sessionPath)),
      m_timeoutMs(static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
          callTimeout.count(), 1, std::numeric_limits<int>::max())))
{
    m_lockWait.setSingleShot(true);
    m_lockWait.setInterval(lockWait);
    // The wait ended without LockedHint. The reason is recorded and the screen savers are tried
    // from the first. The m_locking check ignores a timeout that comes after the lock has
    // finished.
    connect(&m_lockWait, &QTimer::timeout, this, [this] {
        if (!m_locking)
            return;
        m_lockFailures << translated(
            QT_TRANSLATE_NOOP("haltbox::DbusPowerActions", "no screen locker took logind's Lock"));
        tryScreenSaver(0);
    });
    if (m_systemBus.isConnected()) {
        // No sender names: naming logind's well-known name would make Qt ask the bus for its owner
        // with a call that waits for the answer. A false change only makes the program ask again.
        m_systemBus.connect(QString(), kManagerPath, kProperties, u"PropertiesChanged"_s, this,
                            SLOT(managerPropertiesChanged(QString, QVariantMap, QStringList)));
        m_systemBus.connect(QString(), m_sessionPath, kProperties, u"PropertiesChanged"_s, this,
                            SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    }
    // Nothing is asked of logind before the program needs it: the Can* questions when a menu or a
    // dialog shows the actions (refreshAvailability()), BlockInhibited with the first request.
}

DbusPowerActions::~DbusPowerActions() = default;

void DbusPowerActions::send(const QDBusConnection& bus, QDBusMessage message,
                            std::function<void(const QDBusMessage& reply)> done)
{
    // The watcher has this object as parent, so pending calls go away with it. deleteLater()
    // defers the deletion, so reply() can still be read inside the handler.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [watcher, done = std::move(done)](QDBusPendingCallWatcher*) {
                watcher->deleteLater();
                done(watcher->reply());
            });
}

ActionAvailability DbusPowerActions::availability(SessionAction action) const
{
    // Lock is Yes when either bus is connected, because either route can lock. A sleep action is
    // No without the system bus, and Unknown until its Can* answer has arrived.
    if (action == SessionAction::Lock)
        return m_systemBus.isConnected() || m_sessionBus.isConnected() ? ActionAvailability::Yes
                                                                       : ActionAvailability::No;
    if (!m_systemBus.isConnected())
        return ActionAvailability::No;
    return m_availability.value(static_cast<int>(action), ActionAvailability::Unknown);
}

void DbusPowerActions::refreshAvailability()
{
    if (!m_systemBus.isConnected())
        return;
    // One question goes out per sleep action, and the answers may come in any order.
    // availabilityChanged fires only when a value differs, so the first answer always fires and a
    // repeat refresh with the same answers fires nothing.
    for (const SleepCall& call : kSleepCalls) {
        const SessionAction action = call.action;
        send(m_systemBus,
             QDBusMessage::createMethodCall(kLogind, kManagerPath, kManager, u"Can"_s + call.method),
             [this, action](const QDBusMessage& reply) {
                 const QString answer =
                     reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                         ? reply.arguments().constFirst().toString()
                         : QString();
                 const ActionAvailability now = availabilityFrom(answer);
                 if (m_availability.value(static_cast<int>(action), ActionAvailability::Unknown) == now)
                     return;
                 m_availability.insert(static_cast<int>(action), now);
                 Q_EMIT availabilityChanged();
             });
    }
}

void DbusPowerActions::request(SessionAction action)
{
    if (action == SessionAction::Lock)
        requestLock();
    else
        requestSleep(action);
}

void DbusPowerActions::requestSleep(SessionAction action)
{
    const SleepCall* call = findSleepCall(action);
    // An action that has no row finishes at once, before this call returns, with a result that is
    // not accepted.
    if (call == nullptr) {
        PowerActionResult refused;
        refused.reason =
            translated(QT_TRANSLATE_NOOP("haltbox::DbusPowerActions", "%1 is not a known action"))
                .arg(int(action));
        Q_EMIT finished(action, refused);
        return;
    }
    if (!m_systemBus.isConnected()) {
        PowerActionResult refused;
        refused.reason = busUnavailableText();
        Q_EMIT finished(action, refused);
        return;
    }
    // BlockInhibited is asked only once and its answer is not awaited, so the first refusal may
    // still see an empty m_blockInhibited.
    if (!m_blockAsked) {
        m_blockAsked = true;
        askBlockInhibited();
    }
    QDBusMessage message = QDBusMessage::createMethodCall(kLogind, kManagerPath, kManager, call->method);
    // interactive=false: logind must never wait for a password prompt.
    message.setArguments({QVariant(false)});
    const QString route = u"logind "_s + call->method;
    send(m_systemBus, message, [this, action, route](const QDBusMessage& reply) {
        PowerActionResult result;
        if (reply.type() == QDBusMessage::ReplyMessage) {
            result.accepted = true;
            result.route = route;
        } else {
            const QDBusError error(reply);
            result.reason = failureText(u"systemd-logind"_s, error);
            // The request counts as blocked when logind names its inhibitor error, or when the
            // last BlockInhibited heard lists sleep, whatever the error was.
            result.blockedByInhibitor = error.name() == kBlockedError || namesSleep(m_blockInhibited);
        }
        Q_EMIT finished(action, result);
    });
}

void DbusPowerActions::requestLock()
{
    // Earlier reasons are cleared so the joined failure text describes only this attempt.
    m_locking = true;
    m_lockFailures.clear();
    if (!m_systemBus.isConnected()) {
        m_lockFailures << busUnavailableText();
        tryScreenSaver(0);
        return;
    }
    // The locker may set the hint before the answer comes: the wait starts with the call.
    m_lockWait.start();
    send(m_systemBus, QDBusMessage::createMethodCall(kLogind, m_sessionPath, kSession, u"Lock"_s),
         [this](const QDBusMessage& reply) {
             if (!m_locking)
                 return;
             // Stopping the timer keeps its handler from adding a second reason and starting the
             // screen savers again.
             if (reply.type() != QDBusMessage::ReplyMessage) {
                 m_lockWait.stop();
                 m_lockFailures << failureText(u"systemd-logind"_s, QDBusError(reply));
                 tryScreenSaver(0);
                 return;
             }
             // A hint set before the match took effect: asked once.
             QDBusMessage get = QDBusMessage::createMethodCall(kLogind, m_sessionPath, kProperties, u"Get"_s);
             get.setArguments({kSession, u"LockedHint"_s});
             send(m_systemBus, get, [this](const QDBusMessage& value) {
                 if (m_locking && m_lockWait.isActive() && value.type() == QDBusMessage::ReplyMessage &&
                     !value.arguments().isEmpty() &&
                     value.arguments().constFirst().value<QDBusVariant>().variant().toBool())
                     finishLock({true, {}, u"logind Lock"_s});
             });
         });
}

void DbusPowerActions::sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                const QStringList&)
{
    // The signal is ignored outside the lock wait. Because the match has no sender, any
    // PropertiesChanged on the session path is taken. A change without LockedHint reads as false
    // and does nothing.
    if (interface != kSession || !m_locking || !m_lockWait.isActive())
        return;
    if (changed.value(u"LockedHint"_s).toBool())
        finishLock({true, {}, u"logind Lock"_s});
}

void DbusPowerActions::tryScreenSaver(int index)
{
    // The chain ends once both screen savers have failed, or at once when there is no session bus.
    // The reasons are joined with "; ", so two reasons A and B give "A; B".
    if (index >= static_cast<int>(kScreenSavers.size()) || !m_sessionBus.isConnected()) {
        if (!m_sessionBus.isConnected())
            m_lockFailures << translated(
                QT_TRANSLATE_NOOP("haltbox::DbusPowerActions", "the session bus is not available"));
        PowerActionResult refused;
        refused.reason = m_lockFailures.join(u"; "_s);
        finishLock(refused);
        return;
    }
    const ScreenSaver& saver = kScreenSavers.at(static_cast<std::size_t>(index));
    send(m_sessionBus, QDBusMessage::createMethodCall(saver.service, saver.path, saver.interface, u"Lock"_s),
         [this, index, service = saver.service](const QDBusMessage& reply) {
             if (!m_locking)
                 return;
             // Success ends the lock with the saver's service name as the route. A failure adds
             // its reason and moves on to the next saver.
             if (reply.type() == QDBusMessage::ReplyMessage) {
                 finishLock({true, {}, service});
                 return;
             }
             m_lockFailures << failureText(service, QDBusError(reply));
             tryScreenSaver(index + 1);
         });
}

void DbusPowerActions::finishLock(const PowerActionResult& result)
{
    // m_locking is cleared before the signal is emitted, so any reply or timeout still in flight
    // is ignored.
    m_locking = false;
    m_lockWait.stop();
    Q_EMIT finished(SessionAction::Lock, result);
}

void DbusPowerActions::listInhibitors()
{
    // Without the system bus, the empty list is emitted before this call returns.
    if (!m_systemBus.isConnected()) {
        Q_EMIT inhibitorsListed({});
        return;
    }
    send(m_systemBus, QDBusMessage::createMethodCall(kLogind, kManagerPath, kManager, u"ListInhibitors"_s),
         [this](const QDBusMessage& reply) { Q_EMIT inhibitorsListed(inhibitorsFrom(reply)); });
}

void DbusPowerActions::askBlockInhibited()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kLogind, kManagerPath, kProperties, u"Get"_s);
    get.setArguments({kManager, u"BlockInhibited"_s});
    send(m_systemBus, get, [this](const QDBusMessage& reply) {
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            takeBlockInhibited(reply.arguments().constFirst().value<QDBusVariant>().variant().toString());
    });
}

void DbusPowerActions::managerPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                const QStringList& invalidated)
{
    if (interface != kManager)
        return;
    // A new value in the signal is taken directly. A property that is only invalidated has to be
    // asked for again.
    if (changed.contains(u"BlockInhibited"_s))
        takeBlockInhibited(changed.value(u"BlockInhibited"_s).toString());
    else if (invalidated.contains(u"BlockInhibited"_s))
        askBlockInhibited();
}

void DbusPowerActions::takeBlockInhibited(const QString& what)
{
    // sleepBlockLifted fires only when sleep leaves the list. "shutdown:sleep" followed by
    // "shutdown" fires, but going from "" to "sleep" or from "shutdown" to "" does not.
    const bool wasBlocked = namesSleep(m_blockInhibited);
    m_blockInhibited = what;
    if (wasBlocked && !namesSleep(what))
        Q_EMIT sleepBlockLifted();
}

} // namespace haltbox
