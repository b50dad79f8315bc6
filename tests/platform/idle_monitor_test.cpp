// The session's idle sources, each the only one that answers: GNOME's idle monitor and the screen
// saver interface as python3-dbusmock objects, logind's IdleHint from its template, all on a bus of
// the test's own; the X server's idle counter on an Xvfb of the test's own, with xdotool's input;
// and a Wayland session, where the X server is never asked.
#include "platform/linux/session_idle_monitor.h"
#include "platform/linux/wayland_idle_source.h"
#include "support/private_bus.h"
#include "support/test_support.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// What the monitor told, in order.
struct Heard
{
    // Connects both of the monitor's signals with the monitor itself as context, so the handlers
    // go when the monitor goes; each signal appends one word to lines, in the order the signals
    // came.
    explicit Heard(IdleMonitor& monitor)
    {
        QObject::connect(&monitor, &IdleMonitor::idleSince, &monitor, [this](const QDateTime& since) {
            lines << u"idle"_s;
            lastSince = since;
        });
        QObject::connect(&monitor, &IdleMonitor::activeAgain, &monitor, [this] { lines << u"active"_s; });
    }
    QStringList lines;
    // Only the most recent idleSince time is kept; an earlier one is overwritten.
    QDateTime lastSince;
};

// Both D-Bus connections are the test bus's client, so every bus source is looked up on the
// private bus; an empty display names no X server, an empty logind names no session, and the last
// field, the Wayland socket, is left empty.
IdleSession sessionOn(const PrivateBus& bus, QByteArray display = {}, bool wayland = false,
                      QString logind = {})
{
    return IdleSession{bus.client(), bus.client(), std::move(display), wayland, std::move(logind), {}};
}

// An X server of the test's own, at a display number nobody uses.
class OwnXServer
{
public:
    bool start()
    {
        // Starts at 43000 plus the process id modulo 1000 (pid 12345 gives 43345), so parallel
        // test processes tend to pick different numbers; a number whose socket or lock file exists
        // is skipped. Only the first free number is started: if Xvfb fails there, start returns
        // false without trying the next.
        for (int n = 43000 + ::getpid() % 1000; n < 44999; ++n) {
            const QString socket = u"/tmp/.X11-unix/X%1"_s.arg(n);
            if (QFile::exists(socket) || QFile::exists(u"/tmp/.X%1-lock"_s.arg(n)))
                continue;
            m_display = ':' + QByteArray::number(n);
            m_server.start(u"Xvfb"_s, {QString::fromLatin1(m_display), u"-nolisten"_s, u"tcp"_s});
            if (!m_server.waitForStarted())
                return false;
            // Xvfb has started once its socket file appears; until then a client could not
            // connect.
            return waitFor([&] { return QFile::exists(socket); });
        }
        return false;
    }
    // Kills the server and waits for it, so no Xvfb outlives the test that owns it.
    ~OwnXServer()
    {
        m_server.kill();
        m_server.waitForFinished();
    }
    const QByteArray& display() const { return m_display; }
    bool input()
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"DISPLAY"_s, QString::fromLatin1(m_display));
        tool.setProcessEnvironment(env);
        // The x coordinate runs 10 to 59 with each call, so two calls in a row always move the
        // pointer to a different place.
        tool.start(u"xdotool"_s, {u"mousemove"_s, QString::number(10 + m_moves % 50), u"20"_s});
        ++m_moves;
        // Counts as input only if xdotool finished and exited with 0.
        return tool.waitForFinished() && tool.exitCode() == 0;
    }

private:
    QProcess m_server;
    QByteArray m_display;
    int m_moves = 0;
};

// A headless sway of the test's own (wlroots' headless backend, no input devices), in a runtime
// folder of its own; as the unprivileged user nobody when the test runs as root, which sway refuses.
class OwnSway
{
public:
    bool start(QString* why)
    {
        const QString sway = QStandardPaths::findExecutable(u"sway"_s);
        if (sway.isEmpty() || !m_dir.isValid()) {
            *why = u"no sway"_s;
            return false;
        }
        QFile config(m_dir.filePath(u"config"_s));
        // The config turns off Xwayland, so the compositor offers only Wayland.
        if (!config.open(QIODevice::WriteOnly) || config.write("xwayland disable\n") < 0)
            return false;
        config.close();
        QStringList command{sway, u"--config"_s, config.fileName()};
        // As root, the runtime folder is handed to nobody and sway is run through setpriv as
        // nobody and nogroup with its supplementary groups cleared; without the chown, nobody
        // could not create its socket in the folder.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr ||
                ::chown(QFile::encodeName(m_dir.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
                *why = u"no user nobody to run sway as"_s;
                return false;
            }
            command =
                QStringList{u"setpriv"_s, u"--reuid=nobody"_s, u"--regid=nogroup"_s, u"--clear-groups"_s} +
                command;
        }
        // The environment starts empty rather than from the test's own: only PATH is carried over,
        // HOME and XDG_RUNTIME_DIR point at the own folder so the socket appears there, and
        // wlroots uses its headless backend, no input devices and the pixman renderer.
        QProcessEnvironment env;
        env.insert(u"PATH"_s, qEnvironmentVariable("PATH"));
        env.insert(u"HOME"_s, m_dir.path());
        env.insert(u"XDG_RUNTIME_DIR"_s, m_dir.path());
        env.insert(u"WLR_BACKENDS"_s, u"headless"_s);
        env.insert(u"WLR_LIBINPUT_NO_DEVICES"_s, u"1"_s);
        env.insert(u"WLR_RENDERER"_s, u"pixman"_s);
        m_sway.setProcessEnvironment(env);
        m_sway.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // takeFirst removes the program from the list, leaving only its arguments.
        m_sway.start(command.takeFirst(), command);
        if (!m_sway.waitForStarted()) {
            *why = u"sway did not start"_s;
            return false;
        }
        // Polls the runtime folder for wayland-* entries, skipping the .lock files; System is
        // needed because a socket is not a regular file. The wait also ends if sway exits, so a
        // crash does not run out the clock.
        const bool up = waitFor([&] {
            const QStringList sockets =
                QDir(m_dir.path()).entryList({u"wayland-*"_s}, QDir::System | QDir::Files | QDir::Hidden);
            for (const QString& name : sockets) {
                if (!name.endsWith(u".lock"_s))
                    m_socket = QFile::encodeName(m_dir.filePath(name));
            }
            return !m_socket.isEmpty() || m_sway.state() == QProcess::NotRunning;
        });
        // Up but without a socket means sway exited before it made one.
        if (!up || m_socket.isEmpty())
            *why = u"sway made no Wayland socket"_s;
        return up && !m_socket.isEmpty();
    }
    ~OwnSway()
    {
        // Asks sway to terminate first and kills it only if it does not finish in the default
        // wait.
        if (m_sway.state() != QProcess::NotRunning) {
            m_sway.terminate();
            if (!m_sway.waitForFinished())
                m_sway.kill();
        }
        m_sway.waitForFinished();
    }
    const QByteArray& socket() const { return m_socket; }

private:
    QTemporaryDir m_dir;
    QProcess m_sway;
    QByteArray m_socket;
};

// True once the monitor has settled on a source or on none, or false when waitFor gives up.
bool ready(const IdleMonitor& monitor)
{
    return waitFor([&] { return monitor.isReady(); });
}

} // namespace

TEST(SessionIdleMonitor, GnomesIdleMonitorFiresItsWatches)
{
    PrivateBus bus(u"mutter"_s);
    QString error;
    ASSERT_TRUE(bus.start(&error)) << error.toStdString();
    const QString iface = u"org.gnome.Mutter.IdleMonitor"_s;
    const QString path = u"/org/gnome/Mutter/IdleMonitor/Core"_s;
    // python3-dbusmock serves the Mutter idle monitor interface at its object path; the methods
    // below give fixed answers: an idle time of 5000 ms, watch 7 for AddIdleWatch and watch 8 for
    // AddUserActiveWatch.
    ASSERT_TRUE(bus.startMock({iface, path, iface}, iface, &error)) << error.toStdString();
    MockObject mutter(bus.control(), iface, path);
    ASSERT_FALSE(mutter.addMethod(iface, u"GetIdletime"_s, QString(), u"t"_s, u"ret = 5000"_s).isValid());
    ASSERT_FALSE(mutter.addMethod(iface, u"AddIdleWatch"_s, u"t"_s, u"u"_s, u"ret = 7"_s).isValid());
    ASSERT_FALSE(mutter.addMethod(iface, u"AddUserActiveWatch"_s, QString(), u"u"_s, u"ret = 8"_s).isValid());
    ASSERT_FALSE(mutter.addMethod(iface, u"RemoveWatch"_s, u"u"_s).isValid());

    SessionIdleMonitor monitor(sessionOn(bus));
    Heard heard(monitor);
    ASSERT_TRUE(ready(monitor));
    EXPECT_EQ(monitor.sourceName(), iface);
    EXPECT_TRUE(monitor.unavailableReason().isEmpty());
    // Clears the calls made while probing, so the wait below sees only the AddIdleWatch that arm
    // makes.
    mutter.clearCalls();
    monitor.arm(10min);
    ASSERT_TRUE(waitFor([&] { return mutter.calls().contains(u"AddIdleWatch"_s); }));

    // A watch the monitor did not add is not its own.
    ASSERT_FALSE(
        mutter.emitSignal(iface, u"WatchFired"_s, u"u"_s, {QVariant::fromValue(QDBusVariant(3U))}).isValid());
    // Watch 3 was fired first and the monitor never added it; only watch 7, the one AddIdleWatch
    // returned, may give the single idle expected below.
    ASSERT_FALSE(
        mutter.emitSignal(iface, u"WatchFired"_s, u"u"_s, {QVariant::fromValue(QDBusVariant(7U))}).isValid());
    ASSERT_TRUE(waitFor([&] { return heard.lines == QStringList{u"idle"_s}; }))
        << heard.lines.join(u',').toStdString();
    // Armed for 10 minutes, the monitor dates the idle time back by that threshold, so since is at
    // least 10 minutes before now, with one second of slack.
    EXPECT_LE(heard.lastSince, QDateTime::currentDateTimeUtc().addSecs(-10 * 60 + 1));
    // After going idle the monitor adds a user-active watch, which the mock numbers 8; firing 8
    // reports the user back.
    ASSERT_TRUE(waitFor([&] { return mutter.calls().contains(u"AddUserActiveWatch"_s); }));
    ASSERT_FALSE(
        mutter.emitSignal(iface, u"WatchFired"_s, u"u"_s, {QVariant::fromValue(QDBusVariant(8U))}).isValid());
    EXPECT_TRUE(waitFor([&] { return heard.lines == QStringList({u"idle"_s, u"active"_s}); }));
}

TEST(SessionIdleMonitor, TheScreenSaversIdleTimeIsAskedWhenNothingElseAnswers)
{
    PrivateBus bus(u"screensaver"_s);
    QString error;
    ASSERT_TRUE(bus.start(&error)) << error.toStdString();
    const QString iface = u"org.freedesktop.ScreenSaver"_s;
    const QString path = u"/org/freedesktop/ScreenSaver"_s;
    ASSERT_TRUE(bus.startMock({iface, path, iface}, iface, &error)) << error.toStdString();
    MockObject saver(bus.control(), iface, path);
    // 700000 ms is 700 s, already past the 10-minute threshold of 600 s, so arming reports idle at
    // once, dated 700 s back.
    ASSERT_FALSE(
        saver.addMethod(iface, u"GetSessionIdleTime"_s, QString(), u"u"_s, u"ret = 700000"_s).isValid());

    SessionIdleMonitor monitor(sessionOn(bus));
    Heard heard(monitor);
    ASSERT_TRUE(ready(monitor));
    EXPECT_EQ(monitor.sourceName(), iface);
    monitor.arm(10min);
    ASSERT_TRUE(waitFor([&] { return heard.lines == QStringList{u"idle"_s}; }));
    // Idle for 700 s when asked.
    EXPECT_LE(qAbs(heard.lastSince.secsTo(QDateTime::currentDateTimeUtc()) - 700), 5);
}

TEST(SessionIdleMonitor, LogindsIdleHintOfTheSession)
{
    PrivateBus bus(u"logind-idle"_s);
    QString error;
    ASSERT_TRUE(bus.start(&error)) << error.toStdString();
    // The logind template runs on the mock's system bus; AddSession makes session c7 on seat0 for
    // uid 1000.
    ASSERT_TRUE(
        bus.startMock({u"--system"_s, u"--template"_s, u"logind"_s}, u"org.freedesktop.login1"_s, &error))
        << error.toStdString();
    QDBusMessage add =
        QDBusMessage::createMethodCall(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                                       u"org.freedesktop.DBus.Mock"_s, u"AddSession"_s);
    add << u"c7"_s << u"seat0"_s << 1000U << u"someone"_s << true;
    ASSERT_EQ(bus.control().call(add).type(), QDBusMessage::ReplyMessage);

    // The session id c7 is the one the monitor reads IdleHint from.
    SessionIdleMonitor monitor(sessionOn(bus, {}, false, u"c7"_s));
    Heard heard(monitor);
    ASSERT_TRUE(ready(monitor));
    EXPECT_EQ(monitor.sourceName(), u"logind IdleHint"_s);
    monitor.arm(1min);

    // Sets IdleHint and IdleSinceHint, in microseconds since the epoch, through the mock's
    // UpdateProperties, which makes logind's properties change.
    const auto setHint = [&](bool idle, qulonglong sinceUs) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            u"org.freedesktop.login1"_s, u"/org/freedesktop/login1/session/c7"_s,
            u"org.freedesktop.DBus.Mock"_s, u"UpdateProperties"_s);
        m << u"org.freedesktop.login1.Session"_s
          << QVariantMap{{u"IdleHint"_s, idle}, {u"IdleSinceHint"_s, QVariant::fromValue(sinceUs)}};
        return bus.control().call(m).type() == QDBusMessage::ReplyMessage;
    };
    const QDateTime since = QDateTime(QDate(2026, 6, 15), QTime(10, 0, 0), Qt::UTC);
    // Milliseconds times 1000 give microseconds; the monitor must turn them back into the very
    // same moment, as the EXPECT_EQ below checks.
    ASSERT_TRUE(setHint(true, static_cast<qulonglong>(since.toMSecsSinceEpoch()) * 1000));
    ASSERT_TRUE(waitFor([&] { return heard.lines == QStringList{u"idle"_s}; }))
        << heard.lines.join(u',').toStdString();
    EXPECT_EQ(heard.lastSince, since);
    // IdleHint false reports the user back, whatever the since value.
    ASSERT_TRUE(setHint(false, 0));
    EXPECT_TRUE(waitFor([&] { return heard.lines == QStringList({u"idle"_s, u"active"_s}); }));
}

TEST(SessionIdleMonitor, TheXServersIdleCounterFiresAndInputResetsIt)
{
    if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty() ||
        QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    OwnXServer x;
    ASSERT_TRUE(x.start());
    PrivateBus bus(u"xsync"_s);
    QString error;
    ASSERT_TRUE(bus.start(&error)) << error.toStdString();

    SessionIdleMonitor monitor(sessionOn(bus, x.display()));
    Heard heard(monitor);
    ASSERT_TRUE(ready(monitor));
    ASSERT_EQ(monitor.sourceName(), u"X SYNC IDLETIME"_s);
    // Input just before arming starts the X idle counter near zero, so the 2 s threshold is
    // reached only by the wait below.
    ASSERT_TRUE(x.input());
    monitor.arm(2s);
    ASSERT_TRUE(waitFor([&] { return heard.lines == QStringList{u"idle"_s}; }, 20s));
    // Input after idle gives active; the monitor then arms again, and a further 2 s without input
    // gives a third line.
    ASSERT_TRUE(x.input());
    ASSERT_TRUE(waitFor(
        [&] {
            return heard.lines == QStringList({u"idle"_s, u"active"_s});
        },
        20s))
        << heard.lines.join(u',').toStdString();
    // Armed again for the next time away.
    EXPECT_TRUE(waitFor([&] { return heard.lines.size() == 3; }, 20s));
}

TEST(SessionIdleMonitor, AWaylandSessionNeverAsksTheXServer)
{
    if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
    OwnXServer x;
    ASSERT_TRUE(x.start());
    PrivateBus bus(u"wayland-idle"_s);
    QString error;
    ASSERT_TRUE(bus.start(&error)) << error.toStdString();

    // Wayland is set while an X display that answers is named: the monitor must pick no source
    // rather than fall back to the X server.
    SessionIdleMonitor monitor(sessionOn(bus, x.display(), true));
    ASSERT_TRUE(ready(monitor));
    EXPECT_TRUE(monitor.sourceName().isEmpty());
    EXPECT_FALSE(monitor.available());
    EXPECT_FALSE(monitor.unavailableReason().isEmpty());
}

// Under a headless sway, the compositor's idle notice is the source of a Wayland session, though
// an X display is named too: it tells when the seat has been idle for the threshold, input brings
// the user back, and the next idle time is told again.
TEST(SessionIdleMonitor, TheWaylandCompositorsIdleNoticeComesFirst)
{
    OwnSway sway;
    QString why;
    if (!sway.start(&why))
        GTEST_SKIP() << why.toStdString();

    // Connections named none are not connected, so no D-Bus source answers and only the compositor
    // can; the X display is named but must not be used.
    SessionIdleMonitor monitor(IdleSession{QDBusConnection(u"none"_s), QDBusConnection(u"none"_s), ":99",
                                           true, QString(), sway.socket()});
    Heard heard(monitor);
    ASSERT_TRUE(ready(monitor));
    // sway 1.7 offers KDE's protocol; a later one the standard protocol, which is asked first.
    EXPECT_TRUE(monitor.sourceName() == u"Wayland org_kde_kwin_idle"_s ||
                monitor.sourceName() == u"Wayland ext_idle_notifier_v1"_s)
        << monitor.sourceName().toStdString();
    monitor.arm(300ms);
    ASSERT_TRUE(waitFor([&] { return heard.lines == QStringList{u"idle"_s}; }))
        << heard.lines.join(u',').toStdString();
    // Idle is reported after 300 ms without input, dated back by that threshold.
    EXPECT_LE(heard.lastSince, QDateTime::currentDateTimeUtc().addMSecs(-300));

    // Input, as KDE's protocol lets a client report it, brings the user back; idle follows again.
    WaylandIdleSource kde(WaylandIdleSource::Protocol::KdeIdle, sway.socket());
    std::optional<bool> answered;
    kde.probe([&](bool ok) { answered = ok; });
    ASSERT_TRUE(waitFor([&] { return answered.has_value(); }));
    if (!*answered)
        GTEST_SKIP() << "this compositor offers no org_kde_kwin_idle";
    QStringList told;
    QObject::connect(&kde, &IdleSource::idleSince, &kde, [&] { told << u"idle"_s; });
    QObject::connect(&kde, &IdleSource::activeAgain, &kde, [&] { told << u"active"_s; });
    kde.arm(300ms);
    ASSERT_TRUE(waitFor([&] { return told == QStringList{u"idle"_s}; })) << told.join(u',').toStdString();
    // Reports activity through the KDE idle timer while armed; active follows, then idle again
    // after another 300 ms.
    ASSERT_TRUE(kde.simulateActivity());
    ASSERT_TRUE(waitFor([&] { return told.size() >= 2; }));
    EXPECT_EQ(told.at(1), u"active"_s);
    EXPECT_TRUE(waitFor([&] {
        return told == QStringList({u"idle"_s, u"active"_s, u"idle"_s});
    })) << told.join(u',').toStdString();
    // Disarmed, the source holds no timer of the compositor's any more.
    kde.disarm();
    EXPECT_FALSE(kde.simulateActivity());
}

// A compositor that is not there is no source: the next one is asked, and never the X server.
TEST(SessionIdleMonitor, AWaylandDisplayThatIsNotThereIsNoSource)
{
    QTemporaryDir dir;
    // The socket path lies in an empty temporary folder and is never created, so no compositor
    // answers there.
    SessionIdleMonitor monitor(IdleSession{QDBusConnection(u"none"_s), QDBusConnection(u"none"_s), ":99",
                                           true, QString(), QFile::encodeName(dir.filePath(u"wayland-9"_s))});
    ASSERT_TRUE(ready(monitor));
    EXPECT_TRUE(monitor.sourceName().isEmpty());
    EXPECT_EQ(monitor.unavailableReason(),
              u"This Wayland session tells no program how long the user has been idle."_s);
}
