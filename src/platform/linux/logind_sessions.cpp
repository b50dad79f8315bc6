/*
 * Talks to systemd-logind on the system bus with blocking calls, each bounded by the timeout given
 * at construction. Listing takes two rounds: ListSessions gives the id, uid, user and object path
 * of each session, then one GetAll on each session's path adds its class, state and start time. A
 * session whose properties cannot be read is left out of the result rather than failing the whole
 * list. Terminating a session, powering off and rebooting all go through one helper that turns a
 * bus error into text.
 */
#include "platform/linux/logind_sessions.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

namespace haltbox {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");

// One entry of ListSessions, kept only until its properties have been asked for; the seat is read
// but not kept.
struct ListedSession
{
    QString id;
    unsigned uid = 0;
    QString user;
    QString path;
};

} // namespace

LogindSessions::LogindSessions(QDBusConnection systemBus, int callTimeoutMs)
    : m_bus(std::move(systemBus)), m_timeoutMs(callTimeoutMs)
{
}

std::optional<std::vector<LoginSession>> LogindSessions::list(QString* error)
{
    const QDBusMessage reply = m_bus.call(
        QDBusMessage::createMethodCall(kService, kManagerPath, kManager, QStringLiteral("ListSessions")),
        QDBus::Block, m_timeoutMs);
    // A call error or a reply without arguments ends the listing with nothing. The error's message
    // is preferred, and its name is used when the message is empty.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        if (error)
            *error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
        return std::nullopt;
    }
    // a(susso): id, uid, user name, seat, object path.
    std::vector<ListedSession> listed;
    const QDBusArgument array = reply.arguments().constFirst().value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        ListedSession s;
        QString seat;
        QDBusObjectPath path;
        // The fields must be taken out in the order of the signature; the seat goes to a local so
        // that the object path lands in the fifth place.
        array.beginStructure();
        array >> s.id >> s.uid >> s.user >> seat >> path;
        array.endStructure();
        s.path = path.path();
        listed.push_back(s);
    }
    array.endArray();

    std::vector<LoginSession> sessions;
    // One blocking GetAll per session, so a list of n sessions costs n + 1 round trips, each up to
    // m_timeoutMs.
    for (const ListedSession& s : listed) {
        QDBusMessage get = QDBusMessage::createMethodCall(
            kService, s.path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
        get << kSession;
        const QDBusMessage props = m_bus.call(get, QDBus::Block, m_timeoutMs);
        if (props.type() != QDBusMessage::ReplyMessage || props.arguments().isEmpty())
            continue; // a session that ended between the two calls
        QVariantMap map;
        props.arguments().constFirst().value<QDBusArgument>() >> map;
        LoginSession session;
        session.id = s.id;
        session.uid = s.uid;
        session.user = s.user;
        session.sessionClass = map.value(QStringLiteral("Class")).toString();
        session.state = map.value(QStringLiteral("State")).toString();
        // Timestamp is in microseconds since the epoch, so dividing by 1000 gives milliseconds
        // (1700000000123456 becomes 1700000000123). Zero leaves started unset.
        const quint64 usec = map.value(QStringLiteral("Timestamp")).toULongLong();
        if (usec > 0)
            session.started = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(usec / 1000));
        sessions.push_back(session);
    }
    return sessions;
}

bool LogindSessions::callManager(const QString& method, const QVariantList& args, QString* error)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kManagerPath, kManager, method);
    call.setArguments(args);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, m_timeoutMs);
    // Any reply that is not a method return counts as a failure, including a timeout after
    // m_timeoutMs.
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    if (error)
        *error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return false;
}

bool LogindSessions::terminateSession(const QString& id, QString* error)
{
    return callManager(QStringLiteral("TerminateSession"), {id}, error);
}

bool LogindSessions::powerOff(QString* error)
{
    // The false is logind's interactive flag: no authorization prompt is asked for, so the call
    // fails where the caller is not already allowed.
    return callManager(QStringLiteral("PowerOff"), {false}, error);
}

bool LogindSessions::reboot(QString* error)
{
    return callManager(QStringLiteral("Reboot"), {false}, error);
}

} // namespace haltbox
