#include "platform/linux/dbus_session_exit.h"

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

enum class Route { Gnome, Kde, Xfce, Logind };

struct ExitCall
{
    Route route;
    std::int32_t type; // the termination type code
    QString service;
    QString path;
    QString interface;
    QString method;
    QVariantList args;
};

// The D-Bus call that ends the session, for each route and each kind of exit.
//
// A forced request uses the systemd-logind rows (system bus). A plain request uses the rows of the
// first desktop session manager, in the order of this table, whose bus name is present on the
// session bus; when none is present, or the one present answers with an error, it uses the
// systemd-logind rows as well.
//
// GNOME's Logout mode 1 means "no confirmation dialog"; its Shutdown and Reboot show the shell's
// end-session dialog, which goes ahead by itself when its countdown runs out. KDE's logout*
// methods end the Plasma session the way its own menu does. Xfce's Logout(show_dialog=false,
// allow_save=true), Shutdown(allow_save=true) and Restart(allow_save=true) skip the dialog.
// systemd-logind gets interactive=false: it must never wait for a password prompt.
const std::vector<ExitCall>& exitCalls()
{
    static const std::vector<ExitCall> calls = {
        // clang-format off
        // route         type           service                        object                                     interface                            method                  arguments
        {Route::Gnome,  kTypeLogOff,    u"org.gnome.SessionManager"_s, u"/org/gnome/SessionManager"_s,            u"org.gnome.SessionManager"_s,       u"Logout"_s,            {QVariant(1u)}},
        {Route::Gnome,  kTypeShutdown, u"org.gnome.SessionManager"_s, u"/org/gnome/SessionManager"_s,            u"org.gnome.SessionManager"_s,       u"Shutdown"_s,          {}},
        {Route::Gnome,  kTypeReboot,    u"org.gnome.SessionManager"_s, u"/org/gnome/SessionManager"_s,            u"org.gnome.SessionManager"_s,       u"Reboot"_s,            {}},
        {Route::Kde,    kTypeLogOff,    u"org.kde.Shutdown"_s,         u"/Shutdown"_s,                            u"org.kde.Shutdown"_s,               u"logout"_s,            {}},
        {Route::Kde,    kTypeShutdown, u"org.kde.Shutdown"_s,         u"/Shutdown"_s,                            u"org.kde.Shutdown"_s,               u"logoutAndShutdown"_s, {}},
        {Route::Kde,    kTypeReboot,    u"org.kde.Shutdown"_s,         u"/Shutdown"_s,                            u"org.kde.Shutdown"_s,               u"logoutAndReboot"_s,   {}},
        {Route::Xfce,   kTypeLogOff,    u"org.xfce.SessionManager"_s,  u"/org/xfce/SessionManager"_s,             u"org.xfce.Session.Manager"_s,       u"Logout"_s,            {QVariant(false), QVariant(true)}},
        {Route::Xfce,   kTypeShutdown, u"org.xfce.SessionManager"_s,  u"/org/xfce/SessionManager"_s,             u"org.xfce.Session.Manager"_s,       u"Shutdown"_s,          {QVariant(true)}},
        {Route::Xfce,   kTypeReboot,    u"org.xfce.SessionManager"_s,  u"/org/xfce/SessionManager"_s,             u"org.xfce.Session.Manager"_s,       u"Restart"_s,           {QVariant(true)}},
        {Route::Logind, kTypeLogOff,    u"org.freedesktop.login1"_s,   u"/org/freedesktop/login1/session/auto"_s, u"org.freedesktop.login1.Session"_s, u"Terminate"_s,         {}},
        {Route::Logind, kTypeShutdown, u"org.freedesktop.login1"_s,   u"/org/freedesktop/login1"_s,              u"org.freedesktop.login1.Manager"_s, u"PowerOff"_s,          {QVariant(false)}},
        {Route::Logind, kTypeReboot,    u"org.freedesktop.login1"_s,   u"/org/freedesktop/login1"_s,              u"org.freedesktop.login1.Manager"_s, u"Reboot"_s,            {QVariant(false)}},
        // clang-format on
    };
    return calls;
}

QString routeName(Route route)
{
    switch (route) {
    case Route::Gnome:
        return translated(QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "the GNOME session manager"));
    case Route::Kde:
        return translated(QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "the KDE Plasma session manager"));
    case Route::Xfce:
        return translated(QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "the Xfce session manager"));
    case Route::Logind:
        return u"systemd-logind"_s;
    }
    return {};
}

const ExitCall* findCall(Route route, std::int32_t type)
{
    const auto& calls = exitCalls();
    const auto it = std::find_if(calls.begin(), calls.end(),
                                 [&](const ExitCall& c) { return c.route == route && c.type == type; });
    return it == calls.end() ? nullptr : &*it;
}

int timeoutMs(std::chrono::milliseconds timeout)
{
    return static_cast<int>(
        std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 1, std::numeric_limits<int>::max()));
}

QString secondsText(std::chrono::milliseconds timeout)
{
    const double seconds = static_cast<double>(timeout.count()) / 1000.0;
    const QString number = QString::number(seconds, 'g', 3);
    return seconds == 1.0
               ? translated(QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "%1 second")).arg(number)
               : translated(QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "%1 seconds")).arg(number);
}

QString errorDetail(const QDBusError& error)
{
    const QString message = error.message().simplified();
    return message.isEmpty() ? error.name() : error.name() + u": "_s + message;
}

// Why a route did not take the request, as a clause of the sentence shown to the user.
QString failureText(Route route, const QDBusError& error, std::chrono::milliseconds timeout)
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

// The call of the first desktop session manager, in table order, whose bus name is on the session
// bus; nothing when none is there.
const ExitCall* presentDesktop(const QDBusConnection& sessionBus, std::int32_t type, int timeout)
{
    if (!sessionBus.isConnected())
        return nullptr;
    const QDBusMessage listNames = QDBusMessage::createMethodCall(
        u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus"_s, u"ListNames"_s);
    const QDBusMessage reply = sessionBus.call(listNames, QDBus::Block, timeout);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return nullptr;
    const QStringList names = reply.arguments().constFirst().toStringList();
    for (const ExitCall& call : exitCalls()) {
        if (call.route != Route::Logind && call.type == type && names.contains(call.service))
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
    const QDBusMessage reply = bus.call(message, QDBus::Block, timeout);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return {};
    if (reply.type() == QDBusMessage::ErrorMessage)
        return QDBusError(reply);
    return QDBusError(QDBusError::InternalError, u"unexpected answer to a method call"_s);
}

} // namespace

DbusSessionExit::DbusSessionExit(QDBusConnection systemBus, QDBusConnection sessionBus,
                                 std::chrono::milliseconds callTimeout)
    : m_systemBus(std::move(systemBus)), m_sessionBus(std::move(sessionBus)), m_callTimeout(callTimeout)
{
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
        if (const ExitCall* desktop = presentDesktop(m_sessionBus, request->type->code, timeout)) {
            const QDBusError error = send(m_sessionBus, *desktop, timeout);
            if (!error.isValid()) {
                SessionExitResult taken{true, {}, desktop->service};
                taken.cancellable = true;
                return taken;
            }
            failures << failureText(desktop->route, error, m_callTimeout);
        }
    }

    const ExitCall* logind = findCall(Route::Logind, request->type->code);
    if (logind == nullptr) {
        // The table holds a logind call for every type; a type added without one is refused here.
        failures << translated(
                        QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "%1 has no call for this request"))
                        .arg(routeName(Route::Logind));
    } else if (!m_systemBus.isConnected()) {
        failures << systemBusUnavailableText(m_systemBus);
    } else {
        const QDBusError error = send(m_systemBus, *logind, timeout);
        if (!error.isValid())
            return {true, {}, logind->service};
        failures << failureText(Route::Logind, error, m_callTimeout);
    }

    return {false, request->type->failureText(request->forced, joinedFailures(failures))};
}

} // namespace haltbox
