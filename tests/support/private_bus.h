#pragma once

// A D-Bus bus of the test's own (a dbus-daemon in the process's temporary folder), with a monitor
// that records every method call on it, and helpers for python3-dbusmock objects on it. Nothing
// here ever connects to the machine's buses: every child process gets this bus's address as both
// its system and its session bus, and dies with the test process.

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusError>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace haltbox::test {

// One method call as the bus monitor saw it.
struct BusCall
{
    QString sender;
    QString destination;
    QString path;
    QString interface;
    QString member;
    QStringList args; // as the monitor prints them, e.g. "uint32 1", "boolean false"

    // "destination path interface.member(arg, arg)"
    QString text() const;
};

class PrivateBus
{
public:
    explicit PrivateBus(QString name);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Starts the daemon and the monitor, and opens two connections. False, with *error, on failure.
    bool start(QString* error);
    // Closes the connections and kills every process started for this bus.
    void stop();
    // Kills the bus daemon alone, as a session's bus goes away at its end; the connections are left
    // to find out.
    void killDaemon();

    QString address() const { return m_address; }
    // The test's own connection (mock control, synchronisation).
    QDBusConnection control() const;
    // A second connection, for the code under test: its calls are told apart by its unique name.
    QDBusConnection client() const;

    // Starts `python3 -m dbusmock <arguments>` on this bus and waits until it owns `busName`.
    bool startMock(const QStringList& arguments, const QString& busName, QString* error);

    // Lets the bus start a python3-dbusmock object for `service` on its first call (D-Bus
    // activation), with `methods` ({name, in signature}) on `interface` at `path`. Before start().
    void addStartableMock(const QString& service, const QString& path, const QString& interface,
                          const QList<QPair<QString, QString>>& methods);
    // Ends the program that owns `service`, if any, and waits until the name is free again.
    bool stopOwner(const QString& service);

    // Every method call the bus carried since the last takeCalls(); waits until the monitor has
    // caught up with everything sent before this call.
    QList<BusCall> takeCalls();

private:
    QProcess* launch(const QString& program, const QStringList& arguments, const QString& logName);
    QString processLog(const QString& logName) const;
    // Sends a marker call and waits up to `wait` for the monitor to report it; returns the monitor's
    // output before the marker, or nothing when the marker did not show in time.
    std::optional<QByteArray> sync(std::chrono::milliseconds wait);

    QString serviceDir() const;

    QString m_name;
    QString m_address;
    bool m_hasServices = false;
    QString m_controlName;
    QString m_clientName;
    std::vector<std::unique_ptr<QProcess>> m_processes; // the daemon first
    QProcess* m_monitor = nullptr;
    QByteArray m_monitorOutput;
    int m_syncCount = 0;
};

// A python3-dbusmock object, driven through its org.freedesktop.DBus.Mock interface.
class MockObject
{
public:
    MockObject(QDBusConnection bus, QString service, QString path);

    const QString& service() const { return m_service; }
    const QString& path() const { return m_path; }

    // Adds a method, or replaces the one of that name; `code` is Python run on each call.
    QDBusError addMethod(const QString& interface, const QString& name, const QString& inSignature,
                         const QString& outSignature = QString(), const QString& code = QString());
    // Adds an object at `path` with `methods`, each {name, in signature}, on `interface`.
    QDBusError addObject(const QString& path, const QString& interface,
                         const QList<QPair<QString, QString>>& methods);
    // Has the object emit a signal: `args` are its arguments, each in a QDBusVariant.
    QDBusError emitSignal(const QString& interface, const QString& name, const QString& signature,
                          const QVariantList& args);
    // Adds a property with its first value; sets a property's value, which emits PropertiesChanged.
    QDBusError addProperty(const QString& interface, const QString& name, const QVariant& value);
    QDBusError setProperty(const QString& interface, const QString& name, const QVariant& value);
    // The names of the methods called since the last clearCalls(), in order.
    QStringList calls();
    QDBusError clearCalls();

private:
    QDBusMessage mockCall(const QString& method, const QVariantList& args) const;

    QDBusConnection m_bus;
    QString m_service;
    QString m_path;
};

} // namespace haltbox::test
