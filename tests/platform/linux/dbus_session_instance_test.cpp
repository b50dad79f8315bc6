// DbusSessionInstance on buses of the test's own: the first program of a session claims it, a
// second one finds it claimed and has it show its window; every call but Show and the command line's
// three (tested with the commands) is refused, and so is a caller of another user; separate sessions
// (separate buses) do not see each other.
#include "platform/linux/dbus_session_instance.h"
#include "support/private_bus.h"
#include "support/test_support.h"
#include "ui/common/second_start.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <vector>

using namespace haltbox;
using namespace haltbox::test;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

using Claim = SessionInstance::Claim;

class SessionInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(bus.start(&error)) << error.toStdString();
    }

    void TearDown() override
    {
        instances.clear();
        for (const QString& name : connectionNames)
            QDBusConnection::disconnectFromBus(name);
    }

    // A connection of its own to `on`, as a separate program would have.
    QDBusConnection connection(const PrivateBus& on)
    {
        const QString name = u"instance-%1"_s.arg(connectionNames.size());
        connectionNames.append(name);
        return QDBusConnection::connectToBus(on.address(), name);
    }

    // A program's instance on a connection of its own; `shown` counts its show requests.
    DbusSessionInstance& instance(const PrivateBus& on, uid_t owner = ::getuid(),
                                  std::chrono::milliseconds timeout = 5s)
    {
        instances.push_back(std::make_unique<DbusSessionInstance>(connection(on), owner, timeout));
        DbusSessionInstance* made = instances.back().get();
        QObject::connect(made, &SessionInstance::showRequested, made, [this, made] { shown.append(made); });
        return *made;
    }

    // Calls `member` of `interface` at `path` on the session's instance and waits for the answer:
    // the error's name, or "" for an answer without error.
    QString callInstance(const QString& path, const QString& interface, const QString& member,
                         const QVariantList& args = {})
    {
        QDBusMessage m =
            QDBusMessage::createMethodCall(DbusSessionInstance::kBusName, path, interface, member);
        m.setArguments(args);
        QDBusPendingCallWatcher watcher(bus.control().asyncCall(m, 30000));
        EXPECT_TRUE(waitFor([&] { return watcher.isFinished(); }, 30s));
        return watcher.isError() ? watcher.error().name() : QString();
    }

    // showRunning() of `second`, run off the window thread: the first instance answers on it.
    std::optional<SessionInstance::ShowFailure> showRunningFrom(DbusSessionInstance& second)
    {
        auto answer = std::async(std::launch::async, [&second] { return second.showRunning(); });
        EXPECT_TRUE(waitFor([&] { return answer.wait_for(0s) == std::future_status::ready; }, 30s));
        return answer.get();
    }

    PrivateBus bus{u"session"_s};
    QStringList connectionNames;
    std::vector<std::unique_ptr<DbusSessionInstance>> instances;
    QList<SessionInstance*> shown;
};

// What a second start did: its exit code, its line on standard error and the prompts it showed.
struct SecondStart
{
    int exitCode = -1;
    QString errorLine;
    QList<FakePrompts::Shown> shown;
};

SecondStart runSecondStart(SessionInstance& second)
{
    FakePrompts prompts;
    SecondStart result;
    std::FILE* errors = std::tmpfile();
    EXPECT_NE(errors, nullptr);
    if (errors == nullptr)
        return result;
    result.exitCode = answerSecondStart(second, prompts, nullptr, errors);
    std::rewind(errors);
    char buffer[1024] = {};
    const std::size_t size = std::fread(buffer, 1, sizeof buffer - 1, errors);
    std::fclose(errors);
    result.errorLine = QString::fromLocal8Bit(buffer, static_cast<qsizetype>(size));
    result.shown = prompts.shown;
    return result;
}

struct RefusedCall
{
    const char* name;
    const char* path;
    const char* interface;
    const char* member;
    QVariantList args;
    const char* error;
};

class RefusedCalls : public SessionInstanceTest, public ::testing::WithParamInterface<RefusedCall>
{
};

} // namespace

TEST_F(SessionInstanceTest, ASecondStartHasTheFirstShowItsWindow)
{
    DbusSessionInstance& first = instance(bus);
    ASSERT_EQ(first.claim(), Claim::Ours);
    EXPECT_TRUE(bus.control().interface()->isServiceRegistered(DbusSessionInstance::kBusName).value());

    DbusSessionInstance& second = instance(bus);
    ASSERT_EQ(second.claim(), Claim::Running);
    EXPECT_EQ(showRunningFrom(second), std::nullopt);
    EXPECT_TRUE(waitFor([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QList<SessionInstance*>{&first});

    // Once the first program has ended, the next start is the session's one.
    instances.front().reset();
    DbusSessionInstance& third = instance(bus);
    EXPECT_TRUE(waitFor([&] {
        return !bus.control().interface()->isServiceRegistered(DbusSessionInstance::kBusName).value();
    }));
    EXPECT_EQ(third.claim(), Claim::Ours);
}

// Another program holds the name: one that offers no such object, and one that answers every call
// as if it were done. Neither is taken for HaltBox.
class Squatter final : public QDBusVirtualObject
{
public:
    explicit Squatter(QDBusConnection bus) : m_bus(std::move(bus)) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        return m_bus.send(message.createReply());
    }

private:
    QDBusConnection m_bus;
};

TEST_F(SessionInstanceTest, AnotherProgramThatHoldsTheNameIsNotTakenForHaltBox)
{
    for (const bool answersEverything : {false, true}) {
        SCOPED_TRACE(answersEverything ? "answers every call" : "offers no object");
        QDBusConnection squatter = connection(bus);
        Squatter object(squatter);
        if (answersEverything) {
            ASSERT_TRUE(squatter.registerVirtualObject(DbusSessionInstance::kObjectPath, &object));
        }
        ASSERT_TRUE(squatter.registerService(DbusSessionInstance::kBusName));
        DbusSessionInstance& second = instance(bus);
        ASSERT_EQ(second.claim(), Claim::Running);
        EXPECT_EQ(showRunningFrom(second), SessionInstance::ShowFailure::NotHaltBox);
        const SecondStart started = runSecondStart(second);
        EXPECT_EQ(started.exitCode, 1);
        EXPECT_EQ(started.shown.size(), 1);
        squatter.unregisterObject(DbusSessionInstance::kObjectPath);
        ASSERT_TRUE(squatter.unregisterService(DbusSessionInstance::kBusName));
    }
}

TEST_F(SessionInstanceTest, ASecondStartThatHadTheWindowShownSaysSoOnStandardErrorAlone)
{
    ASSERT_EQ(instance(bus).claim(), Claim::Ours);
    DbusSessionInstance& second = instance(bus);
    ASSERT_EQ(second.claim(), Claim::Running);
    // The first answers on the window thread, so the second start asks from another thread.
    auto run = std::async(std::launch::async, [&second] { return runSecondStart(second); });
    ASSERT_TRUE(waitFor([&] { return run.wait_for(0s) == std::future_status::ready; }, 30s));
    const SecondStart started = run.get();
    EXPECT_EQ(started.exitCode, 0);
    EXPECT_EQ(started.errorLine,
              u"HaltBox is already running in this session; its window has been shown.\n"_s);
    EXPECT_TRUE(started.shown.isEmpty());
}

// A second start whose window was not shown says why on screen as well as on standard error, in
// words of its own: the first program hangs, or the name belongs to a program that is not HaltBox.
struct Unanswered
{
    const char* name;
    const char* line;
};

class UnansweredSecondStart : public SessionInstanceTest, public ::testing::WithParamInterface<Unanswered>
{
};

TEST_P(UnansweredSecondStart, SaysWhyOnScreenAndOnStandardError)
{
    const bool hung = qstrcmp(GetParam().name, "hung") == 0;
    if (hung) {
        // The first program's window thread is this one, busy in the second start's call: the
        // first never answers.
        ASSERT_EQ(instance(bus).claim(), Claim::Ours);
    } else {
        QDBusConnection squatter = connection(bus);
        ASSERT_TRUE(squatter.registerService(DbusSessionInstance::kBusName));
    }
    DbusSessionInstance& second = instance(bus, ::getuid(), 300ms);
    ASSERT_EQ(second.claim(), Claim::Running);
    const SecondStart started = runSecondStart(second);
    EXPECT_EQ(started.exitCode, 1);
    EXPECT_EQ(started.errorLine, QString::fromUtf8(GetParam().line));
    ASSERT_EQ(started.shown.size(), 1);
    EXPECT_EQ(started.shown.front().kind, u"exclamation"_s);
    EXPECT_EQ(started.shown.front().text + u'\n', started.errorLine);
    if (hung) {
        // The first program takes the call up once its thread is free again, after the second start
        // has given up: too late, so it does not show its window. A call made now shows it, once.
        EXPECT_EQ(callInstance(DbusSessionInstance::kObjectPath, DbusSessionInstance::kInterface, u"Show"_s),
                  QString());
        EXPECT_TRUE(waitFor([&] { return !shown.isEmpty(); }));
        EXPECT_EQ(shown.size(), 1);
    } else {
        EXPECT_TRUE(shown.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    DBus, UnansweredSecondStart,
    ::testing::Values(Unanswered{"hung", "HaltBox is already running in this session, but did not show its "
                                         "window: it did not answer in time.\n"},
                      Unanswered{
                          "nameOfAnotherProgram",
                          "HaltBox cannot start: another program in this session, which is not HaltBox, "
                          "holds the name that HaltBox uses on the session bus.\n"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SessionInstanceTest, ABurstOfShowCallsIsAnsweredEachAndShowsTheWindowOnce)
{
    // Every call is answered; the window is shown once for the calls that came together, not once
    // per call (each showing queued work for the window system, and the burst's memory stayed).
    ASSERT_EQ(instance(bus).claim(), Claim::Ours);
    constexpr int kCalls = 100; // within the bus daemon's limit of calls awaiting an answer
    std::vector<std::unique_ptr<QDBusPendingCallWatcher>> calls;
    for (int i = 0; i < kCalls; ++i) {
        calls.push_back(std::make_unique<QDBusPendingCallWatcher>(bus.control().asyncCall(
            QDBusMessage::createMethodCall(DbusSessionInstance::kBusName, DbusSessionInstance::kObjectPath,
                                           DbusSessionInstance::kInterface, u"Show"_s),
            30000)));
    }
    ASSERT_TRUE(waitFor(
        [&] {
            return std::all_of(calls.begin(), calls.end(), [](const auto& c) { return c->isFinished(); });
        },
        30s));
    for (const auto& call : calls)
        EXPECT_FALSE(call->isError()) << call->error().message().toStdString();
    EXPECT_TRUE(waitFor([&] { return !shown.isEmpty(); }));
    EXPECT_LT(shown.size(), kCalls / 10);
}

TEST_F(SessionInstanceTest, ShowIsAnsweredOnlyForItsOwnUser)
{
    // The bus daemon reports this test's user for every caller; an instance that belongs to
    // another user must refuse them all.
    DbusSessionInstance& otherUsers = instance(bus, ::getuid() + 1);
    ASSERT_EQ(otherUsers.claim(), Claim::Ours);
    EXPECT_EQ(callInstance(DbusSessionInstance::kObjectPath, DbusSessionInstance::kInterface, u"Show"_s),
              u"org.freedesktop.DBus.Error.AccessDenied"_s);
    EXPECT_TRUE(shown.isEmpty());
    instances.clear();
    ASSERT_TRUE(waitFor([&] {
        return !bus.control().interface()->isServiceRegistered(DbusSessionInstance::kBusName).value();
    }));

    ASSERT_EQ(instance(bus).claim(), Claim::Ours);
    EXPECT_EQ(callInstance(DbusSessionInstance::kObjectPath, DbusSessionInstance::kInterface, u"Show"_s),
              QString());
    // Without an interface, as D-Bus allows.
    EXPECT_EQ(callInstance(DbusSessionInstance::kObjectPath, QString(), u"Show"_s), QString());
    EXPECT_TRUE(waitFor([&] { return shown.size() == 2; }));
}

TEST_P(RefusedCalls, NothingButTheFourMethods)
{
    const RefusedCall& c = GetParam();
    ASSERT_EQ(instance(bus).claim(), Claim::Ours);
    EXPECT_EQ(callInstance(QString::fromLatin1(c.path), QString::fromLatin1(c.interface),
                           QString::fromLatin1(c.member), c.args),
              QString::fromLatin1(c.error));
    // A Show that follows is still answered, and is the only one that shows the window.
    EXPECT_EQ(callInstance(DbusSessionInstance::kObjectPath, DbusSessionInstance::kInterface, u"Show"_s),
              QString());
    EXPECT_TRUE(waitFor([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(DBus, RefusedCalls,
                         ::testing::Values(RefusedCall{"ActivateWithoutArguments",
                                                       "/org/morvane/HaltBox",
                                                       "org.morvane.HaltBox",
                                                       "Activate",
                                                       {},
                                                       "org.freedesktop.DBus.Error.InvalidArgs"},
                                           // No program behind the object yet: nothing is carried out.
                                           RefusedCall{"ActivateBeforeTheProgramIsReady",
                                                       "/org/morvane/HaltBox",
                                                       "org.morvane.HaltBox",
                                                       "Activate",
                                                       {u"shutdown"_s, false, u"+5"_s},
                                                       "org.freedesktop.DBus.Error.Failed"},
                                           RefusedCall{"CancelWithANumber",
                                                       "/org/morvane/HaltBox",
                                                       "org.morvane.HaltBox",
                                                       "Cancel",
                                                       {42},
                                                       "org.freedesktop.DBus.Error.InvalidArgs"},
                                           RefusedCall{"StatusWithArguments",
                                                       "/org/morvane/HaltBox",
                                                       "org.morvane.HaltBox",
                                                       "Status",
                                                       {u"all"_s},
                                                       "org.freedesktop.DBus.Error.InvalidArgs"},
                                           RefusedCall{"Deactivate",
                                                       "/org/morvane/HaltBox",
                                                       "org.morvane.HaltBox",
                                                       "Deactivate",
                                                       {u"secret"_s},
                                                       "org.freedesktop.DBus.Error.UnknownMethod"},
                                           RefusedCall{"Exit",
                                                       "/org/morvane/HaltBox",
                                                       "org.morvane.HaltBox",
                                                       "Exit",
                                                       {},
                                                       "org.freedesktop.DBus.Error.UnknownMethod"},
                                           RefusedCall{"ShowWithArguments",
                                                       "/org/morvane/HaltBox",
                                                       "org.morvane.HaltBox",
                                                       "Show",
                                                       {u"/ata"_s},
                                                       "org.freedesktop.DBus.Error.InvalidArgs"},
                                           RefusedCall{"ShowOfAnotherInterface",
                                                       "/org/morvane/HaltBox",
                                                       "org.example.Other",
                                                       "Show",
                                                       {},
                                                       "org.freedesktop.DBus.Error.UnknownMethod"},
                                           RefusedCall{"PropertySet", "/org/morvane/HaltBox",
                                                       "org.freedesktop.DBus.Properties", "Set",
                                                       QVariantList{u"org.morvane.HaltBox"_s,
                                                                    u"bATActivated"_s,
                                                                    QVariant::fromValue(QDBusVariant(false))},
                                                       "org.freedesktop.DBus.Error.UnknownMethod"},
                                           RefusedCall{"PropertiesGetAll",
                                                       "/org/morvane/HaltBox",
                                                       "org.freedesktop.DBus.Properties",
                                                       "GetAll",
                                                       {u"org.morvane.HaltBox"_s},
                                                       "org.freedesktop.DBus.Error.UnknownMethod"},
                                           RefusedCall{"AnotherObject",
                                                       "/org/morvane/HaltBox/Form1",
                                                       "org.morvane.HaltBox",
                                                       "Show",
                                                       {},
                                                       "org.freedesktop.DBus.Error.UnknownObject"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SessionInstanceTest, IntrospectionListsTheSevenMethods)
{
    ASSERT_EQ(instance(bus).claim(), Claim::Ours);
    QDBusMessage m =
        QDBusMessage::createMethodCall(DbusSessionInstance::kBusName, DbusSessionInstance::kObjectPath,
                                       u"org.freedesktop.DBus.Introspectable"_s, u"Introspect"_s);
    QDBusPendingCallWatcher watcher(bus.control().asyncCall(m, 30000));
    ASSERT_TRUE(waitFor([&] { return watcher.isFinished(); }, 30s));
    ASSERT_FALSE(watcher.isError()) << watcher.error().message().toStdString();
    const QString xml = watcher.reply().arguments().value(0).toString();
    const qsizetype start = xml.indexOf(uR"(<interface name="org.morvane.HaltBox">)"_s);
    ASSERT_GE(start, 0) << xml.toStdString();
    const QString block = xml.mid(start, xml.indexOf(u"</interface>"_s, start) - start);
    EXPECT_EQ(block.count(u"<method "_s), 7) << block.toStdString();
    for (const QString& method :
         {u"Show"_s, u"Activate"_s, u"Cancel"_s, u"Status"_s, u"Snooze"_s, u"Snoozes"_s, u"Trigger"_s})
        EXPECT_TRUE(block.contains(uR"(<method name="%1">)"_s.arg(method))) << block.toStdString();
    EXPECT_EQ(block.count(uR"(<arg name="deadline" type="x" direction="in"/>)"_s), 7) << block.toStdString();
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(SessionInstanceTest, SessionsOfTwoUsersDoNotSeeEachOther)
{
    // Each user's session has its own session bus.
    PrivateBus otherSession{u"other-session"_s};
    QString error;
    ASSERT_TRUE(otherSession.start(&error)) << error.toStdString();
    EXPECT_EQ(instance(bus).claim(), Claim::Ours);
    EXPECT_EQ(instance(otherSession).claim(), Claim::Ours);
    EXPECT_EQ(instance(otherSession).claim(), Claim::Running);
    EXPECT_EQ(instance(bus).claim(), Claim::Running);
    EXPECT_TRUE(shown.isEmpty());
    instances.clear();
}

TEST_F(SessionInstanceTest, WithoutASessionBusTheProgramRunsOnItsOwn)
{
    DbusSessionInstance alone(QDBusConnection::connectToBus(u"unix:path=/nonexistent/bus"_s, u"nobus"_s),
                              ::getuid());
    EXPECT_EQ(alone.claim(), Claim::Unavailable);
    QDBusConnection::disconnectFromBus(u"nobus"_s);
}
