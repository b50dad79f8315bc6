// DbusNotifications against python3-dbusmock's notification server on a bus of the test's own: what
// reaches the server (every argument of Notify, as the server decoded it), the replacement, the
// closing, the order of requests made before the server answered, and a bus without a server.
#include "platform/linux/dbus_notifications.h"
#include "support/private_bus.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

#include <gtest/gtest.h>

#include <memory>

using namespace haltbox;
using namespace haltbox::test;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;
const QString kInterface = u"org.freedesktop.Notifications"_s;

// One Notify call as the server received it.
struct NotifyCall
{
    QString appName;
    uint replacesId = 0;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QMap<QString, QString> hints; // each value as hintText() gives it; image-data in words
    int timeout = 0;
};

// "image-data" (iiibiiay) in words, for comparison.
void decodeImage(const QDBusArgument& arg, QMap<QString, QString>& hints)
{
    int width = 0, height = 0, stride = 0, bits = 0, channels = 0;
    bool alpha = false;
    QByteArray pixels;
    arg.beginStructure();
    arg >> width >> height >> stride >> alpha >> bits >> channels >> pixels;
    arg.endStructure();
    hints.insert(u"image-data"_s, u"%1x%2 stride %3 alpha %4 bits %5 channels %6 bytes %7"_s.arg(width)
                                      .arg(height)
                                      .arg(stride)
                                      .arg(alpha)
                                      .arg(bits)
                                      .arg(channels)
                                      .arg(pixels.size()));
}

// A hint's value as text; a byte as "byte N", so that its D-Bus type is checked too.
QString hintText(const QVariant& v)
{
    if (v.typeId() == QMetaType::UChar)
        return u"byte "_s + QString::number(v.value<uchar>());
    return v.toString();
}

// The calls of `method` that reached the mock, with their arguments.
QList<QVariantList> methodCalls(const QDBusConnection& bus, const QString& method)
{
    QDBusMessage m =
        QDBusMessage::createMethodCall(kService, kPath, u"org.freedesktop.DBus.Mock"_s, u"GetMethodCalls"_s);
    m.setArguments({method});
    const QDBusMessage reply = bus.call(m, QDBus::Block, 30000);
    QList<QVariantList> out;
    if (reply.type() != QDBusMessage::ReplyMessage) {
        ADD_FAILURE() << "GetMethodCalls: " << QDBusError(reply).message().toStdString();
        return out;
    }
    const auto arg = reply.arguments().constFirst().value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        quint64 time = 0;
        QVariantList args;
        arg.beginStructure();
        arg >> time;
        arg.beginArray();
        while (!arg.atEnd()) {
            QDBusVariant v;
            arg >> v;
            args.append(v.variant());
        }
        arg.endArray();
        arg.endStructure();
        out.append(args);
    }
    arg.endArray();
    return out;
}

QList<NotifyCall> notifyCalls(const QDBusConnection& bus)
{
    QList<NotifyCall> out;
    for (const QVariantList& a : methodCalls(bus, u"Notify"_s)) {
        if (a.size() != 8) {
            ADD_FAILURE() << "Notify with " << a.size() << " arguments";
            continue;
        }
        NotifyCall c{a[0].toString(),
                     a[1].toUInt(),
                     a[2].toString(),
                     a[3].toString(),
                     a[4].toString(),
                     a[5].toStringList(),
                     {},
                     a[7].toInt()};
        const auto hints = a[6].value<QDBusArgument>();
        hints.beginMap();
        while (!hints.atEnd()) {
            QString key;
            QDBusVariant value;
            hints.beginMapEntry();
            hints >> key >> value;
            hints.endMapEntry();
            if (key == u"image-data"_s)
                decodeImage(value.variant().value<QDBusArgument>(), c.hints);
            else
                c.hints.insert(key, hintText(value.variant()));
        }
        hints.endMap();
        out.append(c);
    }
    return out;
}

QList<uint> closeCalls(const QDBusConnection& bus)
{
    QList<uint> out;
    for (const QVariantList& a : methodCalls(bus, u"CloseNotification"_s))
        out.append(a.value(0).toUInt());
    return out;
}

Notice notice(const QString& body, Notice::Urgency urgency = Notice::Urgency::Critical)
{
    Notice n;
    n.summary = u"HaltBox - WARNING"_s;
    n.body = body;
    n.urgency = urgency;
    n.iconName = u"haltbox"_s;
    n.image.width = 2;
    n.image.height = 3;
    n.image.rowStride = 8;
    n.image.pixels = QByteArray(24, '\x7f');
    return n;
}

class Notifications : public ::testing::Test
{
protected:
    // A bus with the notification server mock, started with `capabilities` (the template's own
    // list when empty).
    void startServer(const QString& capabilities = QString())
    {
        QString error;
        ASSERT_TRUE(bus.start(&error)) << error.toStdString();
        QStringList args{u"--template"_s, u"notification_daemon"_s};
        if (!capabilities.isEmpty())
            args << u"-p"_s << u"{\"capabilities\": \"%1\"}"_s.arg(capabilities);
        ASSERT_TRUE(bus.startMock(args, kService, &error)) << error.toStdString();
        // The server's method takes the notification's number as the notification specification
        // writes it, an unsigned integer; the template's own takes a signed one.
        MockObject server(bus.control(), kService, kPath);
        ASSERT_FALSE(server
                         .addMethod(kInterface, u"CloseNotification"_s, u"u"_s, QString(),
                                    u"self.EmitSignal('', 'NotificationClosed', 'uu', [args[0], 3])"_s)
                         .isValid());
        notifications = std::make_unique<DbusNotifications>(bus.client(), 5s);
    }

    // Waits until the server has taken `count` Notify calls and returns them all.
    QList<NotifyCall> waitForNotify(int count)
    {
        QList<NotifyCall> calls;
        waitFor([&] {
            calls = notifyCalls(bus.control());
            return calls.size() >= count;
        });
        return calls;
    }

    // Every call since the last, by member name, once everything sent so far has reached the bus.
    QStringList membersCalled()
    {
        QStringList out;
        for (const BusCall& c : bus.takeCalls())
            if (c.interface == kInterface)
                out.append(c.member);
        return out;
    }

    // Returns once every message sent so far on the control connection has reached the code under
    // test: each connection's calls are answered in order, and the client's connection hands what it
    // received before an answer to the window thread before that answer.
    void settle()
    {
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus.Peer"_s, u"Ping"_s);
        bus.control().call(ping, QDBus::Block, 30000);
        bus.client().call(ping, QDBus::Block, 30000);
        QCoreApplication::sendPostedEvents();
    }

    PrivateBus bus{u"notifications"_s};
    std::unique_ptr<DbusNotifications> notifications;
};

struct MarkupCase
{
    const char* name;
    const char* capabilities;
    const char* bodyReceived;
};

class NotificationBody : public Notifications, public ::testing::WithParamInterface<MarkupCase>
{
};

} // namespace

TEST_P(NotificationBody, EveryArgumentOfNotify)
{
    const MarkupCase& c = GetParam();
    startServer(QString::fromLatin1(c.capabilities));
    notifications->show(notice(u"HaltBox is <rebooting>\nSave & go."_s));
    const QList<NotifyCall> calls = waitForNotify(1);
    ASSERT_EQ(calls.size(), 1);
    const NotifyCall& n = calls.first();
    EXPECT_EQ(n.appName, u"HaltBox"_s);
    EXPECT_EQ(n.replacesId, 0u);
    EXPECT_EQ(n.icon, u"haltbox"_s);
    EXPECT_EQ(n.summary, u"HaltBox - WARNING"_s);
    EXPECT_EQ(n.body, QString::fromUtf8(c.bodyReceived));
    EXPECT_TRUE(n.actions.isEmpty());
    EXPECT_EQ(n.timeout, -1);
    const QMap<QString, QString> expectedHints{
        {u"urgency"_s, u"byte 2"_s},
        {u"desktop-entry"_s, u"example.morvane.HaltBox"_s},
        {u"image-data"_s, u"2x3 stride 8 alpha 1 bits 8 channels 4 bytes 24"_s}};
    EXPECT_EQ(n.hints, expectedHints);
}

INSTANTIATE_TEST_SUITE_P(
    DBus, NotificationBody,
    ::testing::Values(MarkupCase{"MarkupServer", "", "HaltBox is &lt;rebooting&gt;\nSave &amp; go."},
                      MarkupCase{"PlainServer", "body", "HaltBox is <rebooting>\nSave & go."}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(Notifications, ReplacedThenClosed)
{
    startServer();
    notifications->show(notice(u"first"_s));
    const uint id = 1; // the template numbers from 1
    ASSERT_TRUE(waitFor([&] { return notifications->shownId() == id; }));
    notifications->update(notice(u"first"_s, Notice::Urgency::Normal));
    const QList<NotifyCall> calls = waitForNotify(2);
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1].replacesId, id);
    EXPECT_EQ(calls[1].hints.value(u"urgency"_s), u"byte 1"_s);
    EXPECT_EQ(calls[1].body, u"first"_s);

    notifications->close();
    EXPECT_TRUE(waitFor([&] { return closeCalls(bus.control()) == QList<uint>{id}; }));
    // Nothing is shown any more: an update brings nothing back, a second close sends nothing.
    notifications->update(notice(u"late"_s));
    notifications->close();
    EXPECT_EQ(membersCalled().filter(u"Notify"_s).size(), 2);
    EXPECT_EQ(closeCalls(bus.control()), QList<uint>{id});
}

TEST_F(Notifications, RequestsBeforeTheServerAnswered)
{
    startServer();
    // Closed before the server said what it can do: never shown.
    notifications->show(notice(u"never"_s));
    notifications->close();
    EXPECT_EQ(membersCalled(), QStringList{u"GetCapabilities"_s});
    EXPECT_TRUE(notifyCalls(bus.control()).isEmpty());

    // Updated before it was shown: shown once, as it reads last.
    notifications = std::make_unique<DbusNotifications>(bus.client(), 5s);
    notifications->show(notice(u"old"_s));
    notifications->update(notice(u"new"_s, Notice::Urgency::Normal));
    QList<NotifyCall> calls = waitForNotify(1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].body, u"new"_s);
    EXPECT_EQ(calls[0].hints.value(u"urgency"_s), u"byte 1"_s);
    ASSERT_TRUE(waitFor([&] { return notifications->shownId() == 1u; }));

    // Shown anew and closed while the server is still answering: the one it answers for is closed.
    notifications->show(notice(u"brief"_s));
    notifications->update(notice(u"briefer"_s));
    notifications->close();
    EXPECT_TRUE(waitFor([&] { return closeCalls(bus.control()) == QList<uint>{1u}; }));
    calls = notifyCalls(bus.control());
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1].replacesId, 1u);
    EXPECT_EQ(calls[1].body, u"brief"_s);
    EXPECT_EQ(notifications->shownId(), 0u);
}

TEST_F(Notifications, DismissedByTheUserStaysAway)
{
    startServer();
    notifications->show(notice(u"warning"_s));
    ASSERT_EQ(waitForNotify(1).size(), 1);
    ASSERT_TRUE(waitFor([&] { return notifications->shownId() == 1u; }));
    // Someone else's signal of that number changes nothing.
    QDBusMessage other = QDBusMessage::createSignal(kPath, kInterface, u"NotificationClosed"_s) << 1u << 2u;
    ASSERT_TRUE(bus.control().send(other));
    settle();
    EXPECT_EQ(notifications->shownId(), 1u);
    // The server reports the user's dismissal (reason 2).
    MockObject server(bus.control(), kService, kPath);
    QDBusMessage emit =
        QDBusMessage::createMethodCall(kService, kPath, u"org.freedesktop.DBus.Mock"_s, u"EmitSignal"_s);
    emit.setArguments({kInterface, u"NotificationClosed"_s, u"uu"_s,
                       QVariantList{QVariant::fromValue(1u), QVariant::fromValue(2u)}});
    ASSERT_EQ(bus.control().call(emit, QDBus::Block, 30000).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(waitFor([&] { return notifications->shownId() == 0u; }));

    notifications->update(notice(u"quiet"_s, Notice::Urgency::Normal));
    notifications->close();
    EXPECT_EQ(membersCalled().filter(u"Notify"_s).size(), 1);
    EXPECT_TRUE(closeCalls(bus.control()).isEmpty());
}

TEST_F(Notifications, NoServerNothingShownNothingWaits)
{
    QString error;
    ASSERT_TRUE(bus.start(&error)) << error.toStdString();
    notifications = std::make_unique<DbusNotifications>(bus.client(), 5s);
    notifications->show(notice(u"warning"_s));
    notifications->update(notice(u"quiet"_s));
    // The request fails at the bus; nothing follows it.
    EXPECT_EQ(membersCalled(), QStringList{u"GetCapabilities"_s});
    EXPECT_TRUE(waitFor([&] { return !notifications->busy(); }));
    notifications->close();
    EXPECT_TRUE(membersCalled().isEmpty());
    EXPECT_EQ(notifications->shownId(), 0u);
}

struct ActionCase
{
    const char* name;
    const char* capabilities;
    QStringList actionsSent;
};

class NotificationActions : public Notifications, public ::testing::WithParamInterface<ActionCase>
{
};

// The actions go only to a server that shows them; an ActionInvoked counts only from the server that
// showed the notification, for the number it gave: any program on the bus can send that signal.
TEST_P(NotificationActions, AreTakenOnlyFromTheServerForItsNotification)
{
    const ActionCase& c = GetParam();
    startServer(QString::fromUtf8(c.capabilities));
    QStringList invoked;
    notifications->onAction([&invoked](const QString& key) { invoked.append(key); });
    Notice n = notice(u"warning"_s);
    n.actions = {{u"snooze"_s, u"Snooze 10 min"_s}};
    notifications->show(n);
    const QList<NotifyCall> calls = waitForNotify(1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].actions, c.actionsSent);
    ASSERT_TRUE(waitFor([&] { return notifications->shownId() == 1u; }));

    // Another connection's signal, for the right number: ignored.
    QDBusMessage spoofed = QDBusMessage::createSignal(kPath, kInterface, u"ActionInvoked"_s)
                           << 1u << u"snooze"_s;
    ASSERT_TRUE(bus.control().send(spoofed));
    settle();
    EXPECT_TRUE(invoked.isEmpty());

    const auto serverSays = [this](uint id) {
        QDBusMessage emit =
            QDBusMessage::createMethodCall(kService, kPath, u"org.freedesktop.DBus.Mock"_s, u"EmitSignal"_s);
        emit.setArguments({kInterface, u"ActionInvoked"_s, u"us"_s,
                           QVariantList{QVariant::fromValue(id), QVariant::fromValue(u"snooze"_s)}});
        return bus.control().call(emit, QDBus::Block, 30000).type() == QDBusMessage::ReplyMessage;
    };
    // The server's signal for another notification: ignored.
    ASSERT_TRUE(serverSays(2u));
    settle();
    EXPECT_TRUE(invoked.isEmpty());
    // The server's, for its own: taken.
    ASSERT_TRUE(serverSays(1u));
    EXPECT_TRUE(waitFor([&] { return invoked == QStringList{u"snooze"_s}; }));
    // Closed, the notification's actions are gone too.
    notifications->close();
    settle();
    ASSERT_TRUE(serverSays(1u));
    settle();
    EXPECT_EQ(invoked, QStringList{u"snooze"_s});
}

INSTANTIATE_TEST_SUITE_P(Notifications, NotificationActions,
                         ::testing::Values(ActionCase{"ShownWhereTheServerHasActions",
                                                      "actions body",
                                                      {u"snooze"_s, u"Snooze 10 min"_s}},
                                           ActionCase{"LeftOutWhereItHasNone", "body", {}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
