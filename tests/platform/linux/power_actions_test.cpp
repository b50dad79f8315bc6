// DbusPowerActions against python3-dbusmock's logind (and mock screen savers) on a bus of the test's
// own, which serves as both the system and the session bus. The bus monitor records the exact calls.
#include "platform/linux/dbus_power_actions.h"
#include "support/private_bus.h"
#include "support/test_support.h"

#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// These are the logind name, manager path and interfaces the mock serves. The expected call texts
// below are built from the same strings, so they must match what the bus monitor records,
// character for character.
const QString kLogind = u"org.freedesktop.login1"_s;
const QString kManagerPath = u"/org/freedesktop/login1"_s;
const QString kManager = u"org.freedesktop.login1.Manager"_s;
// This session object path is passed to DbusPowerActions in the lock test and is where that test
// adds its mock session. The other tests never create it.
const QString kSessionPath = u"/org/freedesktop/login1/session/auto"_s;
const QString kSession = u"org.freedesktop.login1.Session"_s;

// The calls that reached `service`, as "path interface.member(args)".
QStringList callsTo(PrivateBus& bus, const QString& service)
{
    // takeCalls hands over the recorded calls, and the tests also call it alone to discard earlier
    // ones. Calls to other destinations are dropped here and still used up. Example: a CanSuspend
    // call with no arguments becomes "/org/freedesktop/login1
    // org.freedesktop.login1.Manager.CanSuspend()".
    QStringList texts;
    for (const BusCall& call : bus.takeCalls()) {
        if (call.destination == service)
            texts << call.path + u' ' + call.interface + u'.' + call.member + u'(' + call.args.join(u", "_s) +
                         u')';
    }
    return texts;
}

// Finished holds one finished() emission: the action it reported and its result. The action starts
// as None until a slot fills it.
struct Finished
{
    SessionAction action = SessionAction::None;
    PowerActionResult result;
};

// Collects every finished() of the actions.
std::shared_ptr<QList<Finished>> collect(DbusPowerActions& actions)
{
    // The list is held by a shared pointer captured in the slot, so the test and the slot append
    // to and read the same list after collect returns. The connection's context is actions itself,
    // so the slot lives no longer than actions.
    auto list = std::make_shared<QList<Finished>>();
    QObject::connect(&actions, &PowerActions::finished, &actions,
                     [list](SessionAction action, const PowerActionResult& result) {
                         list->append({action, result});
                     });
    return list;
}

class LogindBus
{
public:
    // LogindBus is one private bus, named by the test, plus the text of the last start error for
    // the assertion messages.
    explicit LogindBus(const QString& name) : bus(name) {}

    bool start(const QString& parameters = QString())
    {
        // The mock runs logind's template as a system service. parameters is a JSON object of
        // template settings, such as the Can* answers in the first test. It is passed only when
        // non-empty, so otherwise the template's defaults apply.
        QStringList arguments{u"--system"_s, u"--template"_s, u"logind"_s};
        if (!parameters.isEmpty())
            arguments << u"--parameters"_s << parameters;
        // The bus must run before the mock can be started on it. && stops at the first failure, so
        // error holds the message of the step that failed.
        return bus.start(&error) && bus.startMock(arguments, kLogind, &error);
    }

    PrivateBus bus;
    QString error;
};

} // namespace

TEST(DbusPowerActions, TakesEachCanAnswerOfLogind)
{
    LogindBus logind(u"power-can"_s);
    ASSERT_TRUE(logind.start(
        uR"({"CanSuspend": "yes", "CanHibernate": "challenge", "CanHybridSleep": "no", "CanSuspendThenHibernate": "na"})"_s))
        << logind.error.toStdString();
    // Both the system and the session connection are the one client connection, because the
    // private bus plays both roles.
    DbusPowerActions actions(logind.bus.client(), logind.bus.client());
    // Nothing is asked before the program needs the answers.
    EXPECT_EQ(actions.availability(SessionAction::Suspend), ActionAvailability::Unknown);
    // refreshAvailability only starts the queries. The answers come back asynchronously, hence the
    // wait below.
    actions.refreshAvailability();

    struct Case
    {
        SessionAction action;
        ActionAvailability expected;
    };
    // These are the expected mappings of logind's answers: "yes" to Yes, "challenge" to
    // NeedsAuthentication, "no" and "na" both to No. Lock is expected as Yes even though no Can*
    // answer is set for it.
    const Case cases[] = {
        {SessionAction::Suspend, ActionAvailability::Yes},
        {SessionAction::Hibernate, ActionAvailability::NeedsAuthentication},
        {SessionAction::HybridSleep, ActionAvailability::No},
        {SessionAction::SuspendThenHibernate, ActionAvailability::No},
        {SessionAction::Lock, ActionAvailability::Yes},
    };
    // This polls until every listed action has left Unknown, so the comparisons below never read a
    // reply that has not arrived yet.
    ASSERT_TRUE(waitFor([&] {
        for (const Case& c : cases) {
            if (actions.availability(c.action) == ActionAvailability::Unknown)
                return false;
        }
        return true;
    }));
    // The action is printed as its integer, to tell the failing case apart.
    for (const Case& c : cases)
        EXPECT_EQ(actions.availability(c.action), c.expected) << static_cast<int>(c.action);
    // Asked once each, without a password prompt's worth of arguments.
    const QStringList calls = callsTo(logind.bus, kLogind);
    // Each Can* method must appear exactly once with an empty argument list. A repeated query or
    // any added argument changes the count from 1.
    for (const QString& method :
         {u"CanSuspend"_s, u"CanHibernate"_s, u"CanHybridSleep"_s, u"CanSuspendThenHibernate"_s})
        EXPECT_EQ(calls.count(kManagerPath + u' ' + kManager + u'.' + method + u"()"_s), 1)
            << method.toStdString();
}

TEST(DbusPowerActions, SendsEachSleepOnceWithoutInteractionAndHearsARefusalByABlock)
{
    LogindBus logind(u"power-sleep"_s);
    ASSERT_TRUE(logind.start()) << logind.error.toStdString();
    // MockObject edits the mock's manager over the control connection. BlockInhibited starts as
    // "shutdown", which holds no sleep block. An invalid returned error means the edit succeeded.
    MockObject manager(logind.bus.control(), kLogind, kManagerPath);
    ASSERT_FALSE(manager.addProperty(kManager, u"BlockInhibited"_s, u"shutdown"_s).isValid());
    DbusPowerActions actions(logind.bus.client(), logind.bus.client());
    auto finished = collect(actions);
    // This drops the calls made while actions started up, so each callsTo below sees only what its
    // own request caused.
    logind.bus.takeCalls();

    struct Case
    {
        SessionAction action;
        const char* method;
    };
    const Case cases[] = {
        {SessionAction::Suspend, "Suspend"},
        {SessionAction::Hibernate, "Hibernate"},
        {SessionAction::HybridSleep, "HybridSleep"},
        {SessionAction::SuspendThenHibernate, "SuspendThenHibernate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Clearing per case makes size() == 1 mean exactly one finished() for this one request.
        finished->clear();
        actions.request(c.action);
        ASSERT_TRUE(waitFor([&] { return !finished->isEmpty(); }));
        EXPECT_EQ(finished->size(), 1);
        EXPECT_EQ(finished->constFirst().action, c.action);
        EXPECT_TRUE(finished->constFirst().result.accepted)
            << finished->constFirst().result.reason.toStdString();
        // route names the path that was taken, for example "logind Suspend" for the first case.
        EXPECT_EQ(finished->constFirst().result.route, u"logind "_s + QString::fromLatin1(c.method));
        const QStringList calls = callsTo(logind.bus, kLogind);
        const QString sleep = kManagerPath + u' ' + kManager + u'.' + QString::fromLatin1(c.method);
        // Only Manager calls are compared, so reads on other interfaces do not count. There must
        // be a single sleep call whose one argument is boolean false, which is the interactive
        // flag off.
        EXPECT_EQ(calls.filter(u".Manager."_s), QStringList{sleep + u"(boolean false)"_s})
            << calls.join(u"; "_s).toStdString();
    }

    // Another program takes a block on sleep: logind refuses, and says when the block is gone.
    ASSERT_FALSE(
        manager
            .addMethod(
                kManager, u"Suspend"_s, u"b"_s, QString(),
                uR"(if 'sleep' in self.Get('org.freedesktop.login1.Manager', 'BlockInhibited').split(':'):
    raise dbus.exceptions.DBusException('Operation inhibited', name='org.freedesktop.login1.BlockedByInhibitorLock'))"_s)
            .isValid());
    // Once sleep is among the BlockInhibited entries, the replaced Suspend raises
    // BlockedByInhibitorLock. The wait makes sure actions has seen the change before the request
    // is sent.
    ASSERT_FALSE(manager.setProperty(kManager, u"BlockInhibited"_s, u"shutdown:sleep"_s).isValid());
    ASSERT_TRUE(waitFor([&] { return actions.blockInhibited() == u"shutdown:sleep"; }));
    // lifted counts sleepBlockLifted emissions. It is connected only now, so it counts the
    // transitions that follow.
    int lifted = 0;
    QObject::connect(&actions, &PowerActions::sleepBlockLifted, &actions, [&lifted] { ++lifted; });
    finished->clear();
    actions.request(SessionAction::Suspend);
    ASSERT_TRUE(waitFor([&] { return !finished->isEmpty(); }));
    EXPECT_FALSE(finished->constFirst().result.accepted);
    EXPECT_TRUE(finished->constFirst().result.blockedByInhibitor);
    EXPECT_TRUE(finished->constFirst().result.reason.contains(u"BlockedByInhibitorLock"_s))
        << finished->constFirst().result.reason.toStdString();
    // The block still holds, so no lift may have been reported yet.
    EXPECT_EQ(lifted, 0);

    // A change that keeps the block says nothing; the block's end is told once.
    ASSERT_FALSE(manager.setProperty(kManager, u"BlockInhibited"_s, u"sleep"_s).isValid());
    // Going from "shutdown:sleep" to "sleep" still contains sleep, so no lift is due. The wait
    // makes sure actions saw this change before the next one.
    ASSERT_TRUE(waitFor([&] { return actions.blockInhibited() == u"sleep"; }));
    ASSERT_FALSE(manager.setProperty(kManager, u"BlockInhibited"_s, u"shutdown"_s).isValid());
    // Going from "sleep" to "shutdown" removes sleep, so exactly one lift is expected. After it,
    // Suspend succeeds because the mock raises only while sleep is listed.
    ASSERT_TRUE(waitFor([&] { return lifted == 1; }));
    finished->clear();
    actions.request(SessionAction::Suspend);
    ASSERT_TRUE(waitFor([&] { return !finished->isEmpty(); }));
    EXPECT_TRUE(finished->constFirst().result.accepted);
}

TEST(DbusPowerActions, ListsTheProgramsThatHoldInhibitors)
{
    LogindBus logind(u"power-inhibitors"_s);
    ASSERT_TRUE(logind.start()) << logind.error.toStdString();
    DbusPowerActions actions(logind.bus.client(), logind.bus.client());
    // listed starts with one element, so the first wait can only pass once a reply has replaced
    // it. An empty starting list would pass before logind answered.
    QList<InhibitorInfo> listed(1);
    QObject::connect(&actions, &PowerActions::inhibitorsListed, &actions,
                     [&](const QList<InhibitorInfo>& list) { listed = list; });
    actions.listInhibitors();
    ASSERT_TRUE(waitFor([&] { return listed.isEmpty(); }));

    // Two programs hold inhibitors while the test keeps their descriptors open.
    QList<QDBusUnixFileDescriptor> held;
    // Each array holds what, who, why and mode, in the order logind's Inhibit takes them. The
    // first entry blocks, the second delays.
    for (const auto& [what, who, why, mode] :
         {std::array<QString, 4>{u"sleep"_s, u"Writer"_s, u"Unsaved document"_s, u"block"_s},
          std::array<QString, 4>{u"shutdown:sleep"_s, u"Burner"_s, u"Writing a disc"_s, u"delay"_s}}) {
        QDBusMessage inhibit = QDBusMessage::createMethodCall(kLogind, kManagerPath, kManager, u"Inhibit"_s);
        inhibit.setArguments({what, who, why, mode});
        const QDBusMessage reply = logind.bus.control().call(inhibit);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << QDBusError(reply).message().toStdString();
        // Keeping each returned descriptor in held keeps the inhibitor alive, because logind
        // releases an inhibitor once its descriptor is closed.
        held << reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    }
    actions.listInhibitors();
    // The two inhibitors are expected in the order they were taken: Writer, then Burner.
    ASSERT_TRUE(waitFor([&] { return listed.size() == 2; }));
    EXPECT_EQ(listed.at(0).who, u"Writer");
    EXPECT_EQ(listed.at(0).why, u"Unsaved document");
    EXPECT_EQ(listed.at(0).what, u"sleep");
    EXPECT_EQ(listed.at(0).mode, u"block");
    EXPECT_EQ(listed.at(1).who, u"Burner");
    EXPECT_EQ(listed.at(1).what, u"shutdown:sleep");
}

TEST(DbusPowerActions, LocksThroughLogindWhenALockerAnswersElseThroughAScreenSaverElseRefuses)
{
    LogindBus logind(u"power-lock"_s);
    ASSERT_TRUE(logind.start()) << logind.error.toStdString();
    MockObject manager(logind.bus.control(), kLogind, kManagerPath);
    // At first the session's Lock does nothing, so LockedHint stays false and no locker appears to
    // answer.
    ASSERT_FALSE(manager.addObject(kSessionPath, kSession, {{u"Lock"_s, QString()}}).isValid());
    MockObject session(logind.bus.control(), kLogind, kSessionPath);
    ASSERT_FALSE(session.addProperty(kSession, u"LockedHint"_s, false).isValid());
    // The session path is given explicitly, so Lock goes to the mock session object. The last
    // argument, 300 ms, comes after the default call timeout.
    DbusPowerActions actions(logind.bus.client(), logind.bus.client(), kSessionPath,
                             DbusPowerActions::kDefaultCallTimeout, 300ms);
    auto finished = collect(actions);
    // lockOnce clears earlier results, asks for Lock and waits for the first finished().
    const auto lockOnce = [&] {
        finished->clear();
        actions.request(SessionAction::Lock);
        return waitFor([&] { return !finished->isEmpty(); });
    };

    // No locker, no screen saver: refused, with what was tried.
    logind.bus.takeCalls();
    // With no locker and no screen saver, the reason must name both screen saver services that
    // were tried. logind's session Lock must still have been called first.
    ASSERT_TRUE(lockOnce());
    EXPECT_FALSE(finished->constFirst().result.accepted);
    const QString reason = finished->constFirst().result.reason;
    EXPECT_TRUE(reason.contains(u"org.freedesktop.ScreenSaver"_s)) << reason.toStdString();
    EXPECT_TRUE(reason.contains(u"org.gnome.ScreenSaver"_s)) << reason.toStdString();
    EXPECT_TRUE(callsTo(logind.bus, kLogind).contains(kSessionPath + u' ' + kSession + u".Lock()"_s));

    // A screen saver on the session bus takes it when no locker answers logind.
    ASSERT_TRUE(logind.bus.startMock({u"org.freedesktop.ScreenSaver"_s, u"/org/freedesktop/ScreenSaver"_s,
                                      u"org.freedesktop.ScreenSaver"_s},
                                     u"org.freedesktop.ScreenSaver"_s, &logind.error))
        << logind.error.toStdString();
    // The screen saver mock runs on the same private bus, which also serves as the session bus.
    MockObject saver(logind.bus.control(), u"org.freedesktop.ScreenSaver"_s,
                     u"/org/freedesktop/ScreenSaver"_s);
    // Lock here has no code: answering the call without error is enough to count as locked.
    ASSERT_FALSE(saver.addMethod(u"org.freedesktop.ScreenSaver"_s, u"Lock"_s, QString()).isValid());
    ASSERT_TRUE(lockOnce());
    EXPECT_TRUE(finished->constFirst().result.accepted) << finished->constFirst().result.reason.toStdString();
    EXPECT_EQ(finished->constFirst().result.route, u"org.freedesktop.ScreenSaver");
    // The saver received exactly one Lock call.
    EXPECT_EQ(saver.calls(), QStringList{u"Lock"_s});

    // A locker that listens to logind sets the hint: the screen saver is not asked.
    ASSERT_FALSE(saver.clearCalls().isValid());
    // Now the session's Lock sets LockedHint to True, as a real locker would.
    ASSERT_FALSE(session
                     .addMethod(kSession, u"Lock"_s, QString(), QString(),
                                u"self.Set('org.freedesktop.login1.Session', 'LockedHint', True)"_s)
                     .isValid());
    ASSERT_TRUE(lockOnce());
    EXPECT_TRUE(finished->constFirst().result.accepted);
    EXPECT_EQ(finished->constFirst().result.route, u"logind Lock");
    // One finished() and an untouched saver show that the logind route alone completed the lock
    // once the hint was set.
    EXPECT_EQ(finished->size(), 1);
    EXPECT_TRUE(saver.calls().isEmpty());
}
