#include "platform/linux/dbus_command_client.h"

#include "platform/linux/dbus_session_instance.h"
#include "platform/linux/display_reach.h"

#include <QDBusError>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace haltbox {

namespace {

QDBusMessage daemonCall(const QString& method, const QVariantList& args)
{
    QDBusMessage m = QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                                    u"org.freedesktop.DBus"_s, method);
    m.setArguments(args);
    return m;
}

// The terminal's settings while its echo is off, put back by a signal that ends the process
// meanwhile (Ctrl-C at the password prompt), so that the shell's terminal does not stay silent.
termios g_savedTerminal{};
volatile std::sig_atomic_t g_terminalFd = -1;

void restoreTerminalAndDie(int signal)
{
    if (g_terminalFd >= 0)
        ::tcsetattr(g_terminalFd, TCSAFLUSH, &g_savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

} // namespace

DbusCommandClient::DbusCommandClient(QDBusConnection sessionBus, uid_t ownUid,
                                     std::chrono::milliseconds callTimeout)
    : m_bus(std::move(sessionBus)), m_ownUid(ownUid),
      m_timeoutMs(static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
          callTimeout.count(), 1, std::numeric_limits<int>::max())))
{
}

bool DbusCommandClient::busReachable()
{
    return m_bus.isConnected();
}

bool DbusCommandClient::programRunning()
{
    if (!m_bus.isConnected())
        return false;
    const QDBusMessage reply =
        m_bus.call(daemonCall(u"NameHasOwner"_s, {DbusSessionInstance::kBusName}), QDBus::Block, m_timeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

bool DbusCommandClient::waitForProgram(std::chrono::milliseconds wait)
{
    const QDeadlineTimer deadline(wait);
    for (;;) {
        if (programRunning())
            return true;
        if (deadline.hasExpired() || !m_bus.isConnected())
            return false;
        QThread::msleep(50);
    }
}

bool DbusCommandClient::programIsOwnUsers()
{
    const QDBusMessage reply = m_bus.call(
        daemonCall(u"GetConnectionUnixUser"_s, {DbusSessionInstance::kBusName}), QDBus::Block, m_timeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toUInt() == m_ownUid;
}

QDBusMessage DbusCommandClient::call(const QString& method, const QVariantList& args)
{
    QDBusMessage m =
        QDBusMessage::createMethodCall(DbusSessionInstance::kBusName, DbusSessionInstance::kObjectPath,
                                       DbusSessionInstance::kInterface, method);
    // The call carries the moment this process stops waiting: a program that takes it up later
    // refuses it, so that "no answer" always means that nothing was done.
    m.setArguments(QVariantList(args)
                   << QVariant::fromValue<qlonglong>(DbusSessionInstance::deadlineFor(m_timeoutMs)));
    const QDBusMessage reply = m_bus.call(m, QDBus::Block, m_timeoutMs);
    // Qt's bus thread hands an error answer to this thread and only then passes it on to its own
    // error signal, with the answer's types: when this short-lived process ends meanwhile, that
    // finds the registry of types gone and prints a warning after the command's one line. The bus
    // thread takes the answers of a connection one after another, so one more call on it returns
    // only once the error answer is through.
    if (reply.type() == QDBusMessage::ErrorMessage)
        m_bus.call(daemonCall(u"GetId"_s, {}), QDBus::Block, m_timeoutMs);
    return reply;
}

CommandReply DbusCommandClient::replyOf(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage)
        return {CommandAnswer::Done, reply.arguments().value(0).toString()};
    const QDBusError error(reply);
    // The bus's own words for a call that got no answer are technical and untranslated: the caller
    // says it in its own (an empty message).
    switch (error.type()) {
    case QDBusError::NoError:
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
        return {CommandAnswer::NoAnswer, QString()};
    default:
        return {DbusSessionInstance::answerOfError(error.name()), error.message()};
    }
}

CommandReply DbusCommandClient::activate(const QString& type, bool forced, const QString& when)
{
    return replyOf(call(u"Activate"_s, {type, forced, when}));
}

CommandReply DbusCommandClient::cancel(const QString& password)
{
    return replyOf(call(u"Cancel"_s, {password}));
}

CommandReply DbusCommandClient::status(StatusReply* status)
{
    const QDBusMessage reply = call(u"Status"_s, {});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != u"bssbx"_s) {
        const CommandReply refused = replyOf(reply);
        return {CommandAnswer::NoAnswer, refused.answer == CommandAnswer::Done ? QString() : refused.message};
    }
    const QVariantList a = reply.arguments();
    *status = {a.value(0).toBool(),
               a.value(1).toString(),
               a.value(2).toString(),
               a.value(3).toBool(),
               a.value(4).toLongLong(),
               {},
               {},
               std::nullopt};
    // The snoozes and the trigger are asked apart, so that Status answers as it always has; a program
    // that does not know them leaves their keys empty.
    if (status->activated) {
        const QDBusMessage snoozes = call(u"Snoozes"_s, {});
        if (snoozes.type() == QDBusMessage::ReplyMessage && snoozes.signature() == u"i"_s)
            status->snoozes = snoozes.arguments().value(0).toInt();
        const QDBusMessage trigger = call(u"Trigger"_s, {});
        if (trigger.type() == QDBusMessage::ReplyMessage && trigger.signature() == u"ss"_s) {
            status->trigger = trigger.arguments().value(0).toString();
            status->waitingFor = trigger.arguments().value(1).toString();
        }
    }
    return {};
}

CommandReply DbusCommandClient::snooze(int minutes)
{
    return replyOf(call(u"Snooze"_s, {minutes}));
}

std::optional<QString> TerminalPasswordReader::read(const QString& prompt)
{
    termios saved{};
    if (::isatty(m_fd) == 0 || ::tcgetattr(m_fd, &saved) != 0)
        return std::nullopt;
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ICANON;
    g_savedTerminal = saved;
    g_terminalFd = m_fd;
    struct sigaction restore
    {
    };
    restore.sa_handler = restoreTerminalAndDie;
    sigemptyset(&restore.sa_mask);
    struct sigaction previous[std::size(kEndingSignals)]{};
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        ::sigaction(kEndingSignals[i], &restore, &previous[i]);
    QByteArray line;
    if (::tcsetattr(m_fd, TCSAFLUSH, &quiet) == 0) {
        char c = 0;
        while (::read(m_fd, &c, 1) == 1 && c != '\n')
            line.append(c);
        ::tcsetattr(m_fd, TCSAFLUSH, &saved);
    }
    g_terminalFd = -1;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        ::sigaction(kEndingSignals[i], &previous[i], nullptr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
    QString password = QString::fromLocal8Bit(line);
    line.fill('\0');
    return password;
}

DisplayReach DetachedProgramStarter::displayReach()
{
    return haltbox::displayReach(QProcessEnvironment::systemEnvironment());
}

bool DetachedProgramStarter::start()
{
    QProcess process;
    process.setProgram(m_program);
    process.setArguments({u"/m"_s, u"/ns"_s});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kCommandStartVariable), u"1"_s);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace haltbox
