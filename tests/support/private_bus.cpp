/*
 * Runs a private dbus-daemon for tests, with its own config, an optional directory of startable
 * services, and a dbus-monitor whose output is parsed into BusCall records. start must run before
 * the other bus methods. It writes the config, launches the daemon, reads its address, opens the
 * control and client connections, then launches the monitor and waits until the monitor reports.
 * sync places a Ping marker and cuts the monitor output up to it, so takeCalls returns the calls
 * seen since the previous sync. MockObject drives a python-dbusmock object through its Mock
 * interface. Launched processes are kept in m_processes in launch order, and stop kills them in
 * reverse.
 */
#include "private_bus.h"

#include "support/test_support.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <csignal>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// One entry of dbusmock's a(ssss) method list: name, in signature, out signature, code.
struct MockMethodEntry
{
    QString name;
    QString inSignature;
    QString outSignature;
    QString code;
};

// Marshals an entry as an (ssss) structure, so a list of entries travels as a(ssss).
QDBusArgument& operator<<(QDBusArgument& arg, const MockMethodEntry& m)
{
    arg.beginStructure();
    arg << m.name << m.inSignature << m.outSignature << m.code;
    arg.endStructure();
    return arg;
}

// Demarshaling is provided too because qDBusRegisterMetaType needs both operators.
const QDBusArgument& operator>>(const QDBusArgument& arg, MockMethodEntry& m)
{
    arg.beginStructure();
    arg >> m.name >> m.inSignature >> m.outSignature >> m.code;
    arg.endStructure();
    return arg;
}

} // namespace

// Lets QVariant::fromValue carry the entry list in addObject.
Q_DECLARE_METATYPE(MockMethodEntry)

namespace haltbox::test {

namespace {

constexpr auto kStartTimeout = 30s; // a loaded machine starts Python slowly
// Timeout in milliseconds for blocking calls to the bus and to mocks.
constexpr int kControlTimeoutMs = 30000;

const QString kMockInterface = u"org.freedesktop.DBus.Mock"_s;

// A bus that owns no well-known names, and starts on demand only what `serviceDir` holds.
QByteArray busConfig(const QString& socketDir, const QString& serviceDir)
{
    // Without a service directory the config has no servicedir element, so the bus has nothing to
    // start on demand.
    const QByteArray services =
        serviceDir.isEmpty() ? QByteArray() : "  <servicedir>" + serviceDir.toUtf8() + "</servicedir>\n";
    // The bus listens on a socket it creates in socketDir and uses EXTERNAL authentication. The
    // default policy allows any send and any name ownership, and permits eavesdropping.
    return R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)" +
           socketDir.toUtf8() + R"(</listen>
  <auth>EXTERNAL</auth>
)" + services +
           R"(  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
}

QList<BusCall> parseMonitorOutput(const QString& text)
{
    static const QRegularExpression header(uR"(^method call time=\S+ sender=(\S+) -> destination=(\S+) )"
                                           uR"(serial=\d+ path=([^;]*); interface=([^;]*); member=(\S+)$)"_s);
    QList<BusCall> calls;
    bool inCall = false;
    for (const QString& line : text.split(u'\n')) {
        if (line.isEmpty())
            continue;
        if (!line.front().isSpace()) {
            const QRegularExpressionMatch m = header.match(line);
            inCall = m.hasMatch();
            if (inCall)
                calls.append({m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5), {}});
        } else if (inCall) {
            calls.last().args.append(line.trimmed());
        }
    }
    return calls;
}

QString readLog(const QString& path)
{
    QFile file(path);
    // Gives an empty text when the log cannot be opened.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

} // namespace

QString BusCall::text() const
{
    // For example, "org.x /o org.x.I.Do(string "a")".
    return destination + u' ' + path + u' ' + interface + u'.' + member + u'(' + args.join(u", "_s) + u')';
}

// The connection names carry the bus name so that separate buses in one process do not share Qt's
// named connections.
PrivateBus::PrivateBus(QString name)
    : m_name(std::move(name)), m_controlName(u"haltbox-test-control-"_s + m_name),
      m_clientName(u"haltbox-test-client-"_s + m_name)
{
}

PrivateBus::~PrivateBus()
{
    stop();
}

// Once the address is known, children get both bus addresses pointed at this bus. The daemon is
// launched before that point, so it inherits the test's environment. The returned pointer is owned
// by m_processes and lives until stop.
QProcess* PrivateBus::launch(const QString& program, const QStringList& arguments, const QString& logName)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!m_address.isEmpty()) {
        env.insert(u"DBUS_SYSTEM_BUS_ADDRESS"_s, m_address);
        env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_address);
    }
    process->setProcessEnvironment(env);
    process->setStandardErrorFile(processLog(logName));
    // A child must not outlive a test process that crashes.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process->start(program, arguments);
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

QString PrivateBus::processLog(const QString& logName) const
{
    return processTempDir() + u'/' + m_name + u'-' + logName + u".log"_s;
}

bool PrivateBus::start(QString* error)
{
    const QString configPath = processTempDir() + u'/' + m_name + u".conf"_s;
    {
        QFile config(configPath);
        // The service directory goes into the config only if addStartableMock ran before start.
        if (!config.open(QIODevice::WriteOnly) ||
            config.write(busConfig(processTempDir(), m_hasServices ? serviceDir() : QString())) < 0) {
            *error = u"cannot write "_s + configPath;
            return false;
        }
    }

    QProcess* daemon =
        launch(u"dbus-daemon"_s, {u"--nofork"_s, u"--print-address=1"_s, u"--config-file="_s + configPath},
               u"daemon"_s);
    QByteArray out;
    // --print-address=1 writes the address and a newline to stdout. The wait ends on a complete
    // line or when the daemon exits.
    waitFor(
        [&] {
            out += daemon->readAllStandardOutput();
            return out.contains('\n') || daemon->state() == QProcess::NotRunning;
        },
        kStartTimeout);
    if (!out.contains('\n')) {
        *error = u"dbus-daemon did not start: "_s + readLog(processLog(u"daemon"_s));
        return false;
    }
    m_address = QString::fromUtf8(out.left(out.indexOf('\n')).trimmed());

    // control() and client() open their named connections on first use, so this both opens and
    // checks them.
    if (!control().isConnected() || !client().isConnected()) {
        *error = u"cannot connect to the private bus "_s + m_address;
        return false;
    }

    m_monitor = launch(u"dbus-monitor"_s, {u"--address"_s, m_address}, u"monitor"_s);
    if (!m_monitor->waitForStarted(static_cast<int>(std::chrono::milliseconds(kStartTimeout).count()))) {
        *error = u"dbus-monitor did not start"_s;
        return false;
    }
    // The monitor is in place once it reports a call sent after it started; calls sent before that
    // are lost to it, so keep asking.
    const QDeadlineTimer deadline(kStartTimeout);
    bool reporting = false;
    // Each marker gets 250 ms to appear. The loop gives up at the deadline or if the monitor
    // exits.
    while (!reporting && !deadline.hasExpired() && m_monitor->state() == QProcess::Running)
        reporting = sync(250ms).has_value();
    if (!reporting) {
        *error = u"dbus-monitor does not report: "_s + readLog(processLog(u"monitor"_s));
        return false;
    }
    return true;
}

void PrivateBus::killDaemon()
{
    // The daemon was launched first, so it sits at the front. Only the daemon is killed: mocks,
    // the monitor and the stored address stay until stop.
    if (m_processes.empty())
        return;
    m_processes.front()->kill();
    m_processes.front()->waitForFinished();
}

void PrivateBus::stop()
{
    // The named connections only exist once start has read an address.
    if (!m_address.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_controlName);
        QDBusConnection::disconnectFromBus(m_clientName);
    }
    // Mocks and the monitor first, the daemon last.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
        QProcess& p = **it;
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            // Waits up to 5 s for each process.
            p.waitForFinished(5000);
        }
    }
    m_processes.clear();
    m_monitor = nullptr;
    // With no address, later launches no longer point children at this bus, and a second stop
    // skips the disconnects.
    m_address.clear();
}

QDBusConnection PrivateBus::control() const
{
    // After the first call, the same name returns the existing connection.
    return QDBusConnection::connectToBus(m_address, m_controlName);
}

QDBusConnection PrivateBus::client() const
{
    return QDBusConnection::connectToBus(m_address, m_clientName);
}

bool PrivateBus::startMock(const QStringList& arguments, const QString& busName, QString* error)
{
    const QString logName = u"mock-"_s + busName;
    QProcess* mock = launch(u"/usr/bin/python3"_s, QStringList{u"-m"_s, u"dbusmock"_s} + arguments, logName);
    const QDBusConnection bus = control();
    // The wait ends when busName is registered or the mock exits. The second state check also
    // catches a mock that exited after registering.
    const bool up = waitFor(
        [&] {
            return mock->state() == QProcess::NotRunning ||
                   bus.interface()->isServiceRegistered(busName).value();
        },
        kStartTimeout);
    if (!up || mock->state() == QProcess::NotRunning) {
        *error = u"the mock of "_s + busName + u" did not start: "_s + readLog(processLog(logName));
        return false;
    }
    return true;
}

QString PrivateBus::serviceDir() const
{
    return processTempDir() + u'/' + m_name + u"-services"_s;
}

// The service directory only reaches the bus if this runs before start. Each ASSERT_TRUE returns
// from this function on failure.
void PrivateBus::addStartableMock(const QString& service, const QString& path, const QString& interface,
                                  const QList<QPair<QString, QString>>& methods)
{
    const QString dir = serviceDir();
    ASSERT_TRUE(QDir().mkpath(dir));
    m_hasServices = true;
    // A dbusmock template of this one object, and a service file that starts it on this bus.
    QString methodList;
    for (const auto& [name, signature] : methods)
        methodList += u"('%1', '%2', '', ''), "_s.arg(name, signature);
    const QString templatePath = dir + u'/' + service + u".py"_s;
    QFile templ(templatePath);
    ASSERT_TRUE(templ.open(QIODevice::WriteOnly));
    templ.write(u"BUS_NAME = '%1'\nMAIN_OBJ = '%2'\nMAIN_IFACE = '%3'\nSYSTEM_BUS = False\n\n"
                "def load(mock, parameters):\n    mock.AddMethods(MAIN_IFACE, [%4])\n"_s
                    .arg(service, path, interface, methodList)
                    .toUtf8());
    templ.close();
    QFile file(dir + u'/' + service + u".service"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // When the bus starts the service it sets DBUS_STARTER_ADDRESS. The shell copies it into the
    // session address because the template sets SYSTEM_BUS = False. Stderr is appended to a
    // per-service log.
    file.write(
        u"[D-BUS Service]\nName=%1\nExec=/bin/sh -c 'DBUS_SESSION_BUS_ADDRESS=\"$DBUS_STARTER_ADDRESS\" "
        "exec /usr/bin/python3 -m dbusmock --template %2 2>>%3'\n"_s
            .arg(service, templatePath, processLog(u"started-"_s + service))
            .toUtf8());
}

bool PrivateBus::stopOwner(const QString& service)
{
    const QDBusConnection bus = control();
    // If the name has no owner the pid query fails and nothing needs stopping.
    const QDBusReply<uint> pid = bus.interface()->servicePid(service);
    if (!pid.isValid())
        return true;
    ::kill(static_cast<pid_t>(pid.value()), SIGTERM);
    // Succeeds once the name is gone from the bus, meaning the owner exited or released it.
    return waitFor([&] { return !bus.interface()->isServiceRegistered(service).value(); }, kStartTimeout);
}

std::optional<QByteArray> PrivateBus::sync(std::chrono::milliseconds wait)
{
    // A call of our own marks the end of what is wanted: the bus hands messages to the monitor in
    // the order it routes them.
    const QString markerPath = u"/haltbox/sync"_s + QString::number(++m_syncCount);
    // A Ping to the bus driver on a path unique to this sync. The monitor output is searched for
    // that path.
    const QDBusMessage marker = QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, markerPath,
                                                               u"org.freedesktop.DBus.Peer"_s, u"Ping"_s);
    control().call(marker, QDBus::Block, kControlTimeoutMs);

    // The trailing ';' stops "/haltbox/sync1" from matching "/haltbox/sync10".
    const QByteArray needle = " path=" + markerPath.toUtf8() + ';';
    qsizetype at = -1;
    waitFor(
        [&] {
            // Output accumulates across syncs, so a marker missed by a timed-out sync stays in the
            // buffer and is consumed by a later one.
            m_monitorOutput += m_monitor->readAllStandardOutput();
            at = m_monitorOutput.indexOf(needle);
            return at >= 0;
        },
        wait);
    if (at < 0)
        return std::nullopt;
    // Returns everything before the marker's line and drops the buffer through the end of that
    // line. The marker itself is never reported, and output after it is kept for the next sync. On
    // timeout nothing is removed.
    const qsizetype lineStart = m_monitorOutput.lastIndexOf('\n', at) + 1;
    qsizetype lineEnd = m_monitorOutput.indexOf('\n', at);
    lineEnd = lineEnd < 0 ? m_monitorOutput.size() : lineEnd + 1;
    QByteArray before = m_monitorOutput.left(lineStart);
    m_monitorOutput.remove(0, lineEnd);
    return before;
}

QList<BusCall> PrivateBus::takeCalls()
{
    if (!m_monitor)
        return {};
    // Returns the calls routed since the previous sync. If the marker never appears, the test
    // fails and nothing is returned.
    const std::optional<QByteArray> output = sync(kStartTimeout);
    if (!output) {
        ADD_FAILURE() << "the monitor of " << m_name.toStdString() << " did not catch up";
        return {};
    }
    return parseMonitorOutput(QString::fromUtf8(*output));
}

MockObject::MockObject(QDBusConnection bus, QString service, QString path)
    : m_bus(std::move(bus)), m_service(std::move(service)), m_path(std::move(path))
{
}

QDBusMessage MockObject::mockCall(const QString& method, const QVariantList& args) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(m_service, m_path, kMockInterface, method);
    message.setArguments(args);
    return m_bus.call(message, QDBus::Block, kControlTimeoutMs);
}

QDBusError MockObject::addMethod(const QString& interface, const QString& name, const QString& inSignature,
                                 const QString& outSignature, const QString& code)
{
    // Each result is the error carried by the reply. A normal reply gives no error.
    return QDBusError(mockCall(u"AddMethod"_s, {interface, name, inSignature, outSignature, code}));
}

QDBusError MockObject::addObject(const QString& path, const QString& interface,
                                 const QList<QPair<QString, QString>>& methods)
{
    // Registration makes the entry list marshal as a(ssss).
    qDBusRegisterMetaType<MockMethodEntry>();
    qDBusRegisterMetaType<QList<MockMethodEntry>>();
    QList<MockMethodEntry> entries;
    for (const auto& [name, inSignature] : methods)
        entries.append({name, inSignature, QString(), QString()});
    return QDBusError(
        mockCall(u"AddObject"_s, {path, interface, QVariantMap(), QVariant::fromValue(entries)}));
}

QDBusError MockObject::addProperty(const QString& interface, const QString& name, const QVariant& value)
{
    // The value is wrapped in QDBusVariant so it is sent as a D-Bus variant.
    return QDBusError(
        mockCall(u"AddProperty"_s, {interface, name, QVariant::fromValue(QDBusVariant(value))}));
}

QDBusError MockObject::setProperty(const QString& interface, const QString& name, const QVariant& value)
{
    // Goes through the standard Properties.Set on the mocked object, as an ordinary client would.
    QDBusMessage message =
        QDBusMessage::createMethodCall(m_service, m_path, u"org.freedesktop.DBus.Properties"_s, u"Set"_s);
    message.setArguments({interface, name, QVariant::fromValue(QDBusVariant(value))});
    return QDBusError(m_bus.call(message, QDBus::Block, kControlTimeoutMs));
}

QStringList MockObject::calls()
{
    const QDBusMessage reply = mockCall(u"GetCalls"_s, {});
    QStringList names;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {u"<GetCalls failed: "_s + QDBusError(reply).message() + u'>'};
    // a(tsav): time, method name, arguments
    const auto arg = reply.arguments().constFirst().value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        quint64 time = 0;
        QString name;
        arg.beginStructure();
        arg >> time >> name;
        arg.beginArray();
        while (!arg.atEnd()) {
            QDBusVariant value;
            // Arguments are read only to move past them. Only the method names are kept, in the
            // order the mock returns them.
            arg >> value;
        }
        arg.endArray();
        arg.endStructure();
        names.append(name);
    }
    arg.endArray();
    return names;
}

QDBusError MockObject::emitSignal(const QString& interface, const QString& name, const QString& signature,
                                  const QVariantList& args)
{
    return QDBusError(mockCall(u"EmitSignal"_s, {interface, name, signature, args}));
}

QDBusError MockObject::clearCalls()
{
    return QDBusError(mockCall(u"ClearCalls"_s, {}));
}

} // namespace haltbox::test
