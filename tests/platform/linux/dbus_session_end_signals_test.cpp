// DbusSessionEndSignals on a bus of the test's own: the session managers' own signals that an end of
// the session was cancelled, a signal of theirs that says something else, and the bus going away.
#include "platform/linux/dbus_session_end_signals.h"
#include "support/private_bus.h"
#include "support/test_support.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;
using namespace Qt::Literals::StringLiterals;

TEST(DbusSessionEndSignals, HearsTheSessionManagersCancelAndTheBusGoingAway)
{
    PrivateBus bus(u"session-end"_s);
    QString error;
    ASSERT_TRUE(bus.start(&error)) << error.toStdString();

    DbusSessionEndSignals signals(bus.client());
    EXPECT_EQ(signals.listening(), 1);
    int cancels = 0;
    int closed = 0;
    QObject::connect(&signals, &SessionEndSignals::endCancelled, &signals, [&] { ++cancels; });
    QObject::connect(&signals, &SessionEndSignals::busClosed, &signals, [&] { ++closed; });
    // A call on the same connection: the bus has taken the match rules when it answers.
    ASSERT_TRUE(bus.client().interface()->isServiceRegistered(u"org.freedesktop.DBus"_s).value());

    // Signals from one sender arrive in the order sent: once the last cancel is heard, the signals
    // that say something else have been heard too, and counted for nothing (Plasma's ksmserver has
    // no signal of a cancelled logout; its sub-session signal is not one).
    const char* const sent[][3] = {
        {"/org/xfce/SessionManager", "org.xfce.Session.Manager", "StateChanged"},
        {"/org/xfce/SessionManager", "org.xfce.Session.Manager", "ShutdownCancelled"},
        {"/KSMServer", "org.kde.KSMServerInterface", "subSessionCloseCanceled"},
        {"/org/xfce/SessionManager", "org.xfce.Session.Manager", "ShutdownCancelled"},
    };
    for (const auto& signal : sent) {
        ASSERT_TRUE(bus.control().send(QDBusMessage::createSignal(
            QString::fromLatin1(signal[0]), QString::fromLatin1(signal[1]), QString::fromLatin1(signal[2]))));
    }
    EXPECT_TRUE(waitFor([&] { return cancels >= 2; }));
    EXPECT_EQ(cancels, 2);

    EXPECT_EQ(closed, 0);
    bus.killDaemon();
    EXPECT_TRUE(waitFor([&] { return closed > 0; })) << "the bus went away unheard";
    EXPECT_EQ(closed, 1);
}
