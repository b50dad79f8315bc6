#include "platform/linux/dbus_session_exit.h"

#include "platform/session_managers.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace haltbox {

namespace {

// The reports' texts in the user's language.
QString translated(const char* source)
{
    return QCoreApplication::translate("haltbox::DbusSessionExit", source);
}

struct ExitCall
{
    std::optional<SessionManagerKind> desktop; // nothing: systemd-logind
    std::int32_t type;                         // the termination type code
    QString service;
    QString path;
    QString interface;
    QString method;
    QVariantList args;
};

constexpr std::optional<SessionManagerKind> kLogind = std::nullopt;
constexpr auto kGnome = SessionManagerKind::Gnome;
constexpr auto kKde = SessionManagerKind::Kde;
constexpr auto kXfce = SessionManagerKind::Xfce;
constexpr auto kLxqt = SessionManagerKind::Lxqt;
constexpr auto kMate = SessionManagerKind::Mate;
constexpr auto kCinnamon = SessionManagerKind::Cinnamon;

// The D-Bus call that ends the session, for each route and each kind of exit.
//
// A forced request uses the systemd-logind rows (system bus). A plain request uses the rows of the
// desktop's own session manager (session bus): first those of the desktops that
// XDG_CURRENT_DESKTOP names, in its order, whose bus name is on the bus or can be started by it;
// then, in the order of this table, those whose bus name is on the bus. A session manager that is
// only startable is never started for a desktop that XDG_CURRENT_DESKTOP does not name. When none
// is found, or the one found answers with an error, the systemd-logind rows are used as well.
//
// GNOME's, MATE's and Cinnamon's Logout mode 1 means "no confirmation dialog"; their
// RequestShutdown and RequestReboot ask the programs, as a log off does, without the dialog and
// its countdown that Shutdown and Reboot show. KDE's logout* methods end the Plasma session the way
// its own menu does (org.kde.Shutdown is started by the bus on its first call). Xfce's
// Logout(show_dialog=false, allow_save=true), Shutdown(allow_save=true) and Restart(allow_save=true)
// skip the dialog. LXQt's logout, powerOff and reboot end its session as its own leave dialog does.
// systemd-logind gets interactive=false: it must never wait for a password prompt.
const std::vector<ExitCall>& exitCalls()
{
    static const std::vector<ExitCall> calls = {
        // clang-format off
        // route    type           service                          object                                     interface                            method                  arguments
        {kGnome,    kTypeLogOff,   u"org.gnome.SessionManager"_s,   u"/org/gnome/SessionManager"_s,            u"org.gnome.SessionManager"_s,       u"Logout"_s,            {QVariant(1u)}},
        {kGnome,    kTypeShutdown, u"org.gnome.SessionManager"_s,   u"/org/gnome/SessionManager"_s,            u"org.gnome.SessionManager"_s,       u"Shutdown"_s,          {}},
        {kGnome,    kTypeReboot,   u"org.gnome.SessionManager"_s,   u"/org/gnome/SessionManager"_s,            u"org.gnome.SessionManager"_s,       u"Reboot"_s,            {}},
        {kKde,      kTypeLogOff,   u"org.kde.Shutdown"_s,           u"/Shutdown"_s,                            u"org.kde.Shutdown"_s,               u"logout"_s,            {}},
        {kKde,      kTypeShutdown, u"org.kde.Shutdown"_s,           u"/Shutdown"_s,                            u"org.kde.Shutdown"_s,               u"logoutAndShutdown"_s, {}},
        {kKde,      kTypeReboot,   u"org.kde.Shutdown"_s,           u"/Shutdown"_s,                            u"org.kde.Shutdown"_s,               u"logoutAndReboot"_s,   {}},
        {kXfce,     kTypeLogOff,   u"org.xfce.SessionManager"_s,    u"/org/xfce/SessionManager"_s,             u"org.xfce.Session.Manager"_s,       u"Logout"_s,            {QVariant(false), QVariant(true)}},
        {kXfce,     kTypeShutdown, u"org.xfce.SessionManager"_s,    u"/org/xfce/SessionManager"_s,             u"org.xfce.Session.Manager"_s,       u"Shutdown"_s,          {QVariant(true)}},
        {kXfce,     kTypeReboot,   u"org.xfce.SessionManager"_s,    u"/org/xfce/SessionManager"_s,             u"org.xfce.Session.Manager"_s,       u"Restart"_s,           {QVariant(true)}},
        {kLxqt,     kTypeLogOff,   u"org.lxqt.session"_s,           u"/LXQtSession"_s,                         u"org.lxqt.session"_s,               u"logout"_s,            {}},
        {kLxqt,     kTypeShutdown, u"org.lxqt.session"_s,           u"/LXQtSession"_s,                         u"org.lxqt.session"_s,               u"powerOff"_s,          {}},
        {kLxqt,     kTypeReboot,   u"org.lxqt.session"_s,           u"/LXQtSession"_s,                         u"org.lxqt.session"_s,               u"reboot"_s,            {}},
        {kMate,     kTypeLogOff,   u"org.gnome.SessionManager"_s,   u"/org/gnome/SessionManager"_s,            u"org.gnome.SessionManager"_s,       u"Logout"_s,            {QVariant(1u)}},
        {kMate,     kTypeShutdown, u"org.gnome.SessionManager"_s,   u"/org/gnome/SessionManager"_s,            u"org.gnome.SessionManager"_s,       u"RequestShutdown"_s,   {}},
        {kMate,     kTypeReboot,   u"org.gnome.SessionManager"_s,   u"/org/gnome/SessionManager"_s,            u"org.gnome.SessionManager"_s,       u"RequestReboot"_s,     {}},
        {kCinnamon, kTypeLogOff,   u"org.cinnamon.SessionManager"_s, u"/org/cinnamon/SessionManager"_s,        u"org.cinnamon.SessionManager"_s,    u"Logout"_s,            {QVariant(1u)}},
        {kCinnamon, kTypeShutdown, u"org.cinnamon.SessionManager"_s, u"/org/cinnamon/SessionManager"_s,        u"org.cinnamon.SessionManager"_s,    u"RequestShutdown"_s,   {}},
        {kCinnamon, kTypeReboot,   u"org.cinnamon.SessionManager"_s, u"/org/cinnamon/SessionManager"_s,        u"org.cinnamon.SessionManager"_s,    u"RequestReboot"_s,     {}},
        {kLogind,   kTypeLogOff,   u"org.freedesktop.login1"_s,     u"/org/freedesktop/login1/session/auto"_s, u"org.freedesktop.login1.Session"_s, u"Terminate"_s,         {}},
        {kLogind,   kTypeShutdown, u"org.freedesktop.login1"_s,     u"/org/freedesktop/login1"_s,              u"org.freedesktop.login1.Manager"_s, u"PowerOff"_s,          {QVariant(false)}},
        {kLogind,   kTypeReboot,   u"org.freedesktop.login1"_s,     u"/org/freedesktop/login1"_s,              u"org.freedesktop.login1.Manager"_s, u"Reboot"_s,            {QVariant(false)}},
        // clang-format on
    };
    return calls;
}

QString routeName(std::optional<SessionManagerKind> route)
{
    return route ? sessionManagerName(*route) : u"systemd-logind"_s;
}

const ExitCall* findCall(std::optional<SessionManagerKind> route, std::int32_t type)
{
    const auto& calls = exitCalls();
    const auto it = std::find_if(calls.begin(), calls.end(),
                                 [&](const ExitCall& c) { return c.desktop == route && c.type == type; });
    return it == calls.end() ? nullptr : &*it;
}

int timeoutMs(std::chrono::milliseconds timeout)
{
    return static_cast<int>(
        std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 1, std::numeric_limits<int>::max()));
}

// A wait in seconds: a whole number in the plural form of its count ("1 second", "25 seconds"), a
// fraction as a decimal number ("0.3 seconds").
QString secondsText(std::chrono::milliseconds timeout)
{
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    if (whole == timeout && whole.count() <= std::numeric_limits<int>::max()) {
        const int count = int(whole.count());
        return QCoreApplication::translate("haltbox::DbusSessionExit", "%n seconds", nullptr, count);
    }
    const double seconds = static_cast<double>(timeout.count()) / 1000.0;
    return QCoreApplication::translate("haltbox::DbusSessionExit", "%1 seconds",
                                       "a decimal number of seconds, such as 0.3")
        .arg(QString::number(seconds, 'g', 3));
}

QString errorDetail(const QDBusError& error)
{
    const QString message = error.message().simplified();
    return message.isEmpty() ? error.name() : error.name() + u": "_s + message;
}

// Why a route did not take the request, as a clause of the sentence shown to the user.
QString failureText(std::optional<SessionManagerKind> route, const QDBusError& error,
                    std::chrono::milliseconds timeout)
{
    const QString who = routeName(route);
    switch (error.type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return translated(QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "%1 did not answer within %2 (%3)"))
            .arg(who, secondsText(timeout), error.name());
    case QDBusError::ServiceUnknown:
        return translated(QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "%1 is not running (%2)"))
            .arg(who, errorDetail(error));
    default:
        return translated(QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "%1 refused it (%2)"))
            .arg(who, errorDetail(error));
    }
}

QString systemBusUnavailableText(const QDBusConnection& connection)
{
    const QDBusError error = connection.lastError();
    if (!error.isValid())
        return translated(QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "the system bus is not available"));
    return translated(QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "the system bus is not available (%1)"))
        .arg(errorDetail(error));
}

// The routes' reasons as one clause: "a", "a, and b", "a, and b, and c".
QString joinedFailures(const QStringList& failures)
{
    QString text = failures.value(0);
    for (qsizetype i = 1; i < failures.size(); ++i)
        text =
            translated(QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "%1, and %2")).arg(text, failures.at(i));
    return text;
}

// The bus names of one kind (ListNames or ListActivatableNames); empty when the bus does not tell.
QStringList busNames(const QDBusConnection& bus, const QString& method, int timeout)
{
    const QDBusMessage list = QDBusMessage::createMethodCall(
        u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus"_s, method);
    const QDBusMessage reply = bus.call(list, QDBus::Block, timeout);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().toStringList();
}

// The call of the desktop session manager that takes a plain request of this type (see
// exitCalls()), or nothing when there is none.
const ExitCall* desktopCall(const QDBusConnection& sessionBus, const QString& currentDesktop,
                            std::int32_t type, int timeout)
{
    if (!sessionBus.isConnected())
        return nullptr;
    const QStringList running = busNames(sessionBus, u"ListNames"_s, timeout);
    const std::vector<SessionManagerKind> named = sessionManagersNamed(currentDesktop);
    if (!named.empty()) {
        const QStringList startable = busNames(sessionBus, u"ListActivatableNames"_s, timeout);
        for (const SessionManagerKind kind : named) {
            const ExitCall* call = findCall(kind, type);
            if (call != nullptr && (running.contains(call->service) || startable.contains(call->service)))
                return call;
        }
    }
    for (const ExitCall& call : exitCalls()) {
        if (call.desktop && call.type == type && running.contains(call.service))
            return &call;
    }
    return nullptr;
}

// Sends one call and waits for its answer, at most `timeout` ms. Returns the error, or an invalid
// error when the call was accepted.
QDBusError send(const QDBusConnection& bus, const ExitCall& call, int timeout)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(call.service, call.path, call.interface, call.method);
    message.setArguments(call.args);
    // A session manager that the bus starts on demand (KDE's) is started by this call.
    message.setAutoStartService(true);
    const QDBusMessage reply = bus.call(message, QDBus::Block, timeout);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return {};
    if (reply.type() == QDBusMessage::ErrorMessage)
        return QDBusError(reply);
    return QDBusError(QDBusError::InternalError, u"unexpected answer to a method call"_s);
}

} // namespace

DbusSessionExit::DbusSessionExit(QDBusConnection systemBus, QDBusConnection sessionBus,
                                 QString currentDesktop, std::chrono::milliseconds callTimeout)
    : m_systemBus(std::move(systemBus)), m_sessionBus(std::move(sessionBus)),
      m_currentDesktop(std::move(currentDesktop)), m_callTimeout(callTimeout)
{
}

std::optional<SessionManagerKind> DbusSessionExit::plainRequestManager()
{
    const ExitCall* call = desktopCall(m_sessionBus, m_currentDesktop, kTypeLogOff, timeoutMs(m_callTimeout));
    return call != nullptr ? call->desktop : std::nullopt;
}

QString DbusSessionExit::routeFor(std::int32_t flags)
{
    const std::optional<ExitRequest> request = exitRequestFromFlags(flags);
    if (!request)
        return {};
    const ExitCall* call = nullptr;
    if (!request->forced)
        call = desktopCall(m_sessionBus, m_currentDesktop, request->type->code, timeoutMs(m_callTimeout));
    if (call == nullptr)
        call = findCall(std::nullopt, request->type->code);
    return call != nullptr ? call->service + u' ' + call->method : QString();
}

SessionExitResult DbusSessionExit::exitWindows(std::int32_t flags)
{
    const std::optional<ExitRequest> request = exitRequestFromFlags(flags);
    if (!request) {
        return {false, translated(QT_TRANSLATE_NOOP(
                                      "haltbox::DbusSessionExit",
                                      "HaltBox could not end the session: %1 is not a known exit request."))
                           .arg(flags)};
    }

    const int timeout = timeoutMs(m_callTimeout);
    QStringList failures;

    if (!request->forced) {
        if (const ExitCall* desktop =
                desktopCall(m_sessionBus, m_currentDesktop, request->type->code, timeout)) {
            const QDBusError error = send(m_sessionBus, *desktop, timeout);
            if (!error.isValid()) {
                SessionExitResult taken{true, {}, desktop->service};
                taken.cancellable = true;
                return taken;
            }
            failures << failureText(desktop->desktop, error, m_callTimeout);
        }
    }

    const ExitCall* logind = findCall(kLogind, request->type->code);
    if (logind == nullptr) {
        // The table holds a logind call for every type; a type added without one is refused here.
        failures << translated(
                        QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "%1 has no call for this request"))
                        .arg(routeName(kLogind));
    } else if (!m_systemBus.isConnected()) {
        failures << systemBusUnavailableText(m_systemBus);
    } else {
        const QDBusError error = send(m_systemBus, *logind, timeout);
        if (!error.isValid())
            return {true, {}, logind->service};
        failures << failureText(kLogind, error, m_callTimeout);
    }

    return {false, request->type->failureText(request->forced, joinedFailures(failures))};
}

} // namespace haltbox
