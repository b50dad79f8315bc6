// DbusSessionExit against mocks of systemd-logind and of the desktops' session managers, on buses
// of the test's own. A monitor on each bus records the exact calls (object, interface, member and
// typed arguments) that the code under test sends; the mocks' call logs show what reached them.
#include "platform/linux/dbus_session_exit.h"
#include "support/private_bus.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

// Declared so that GoogleTest can print QString and QStringList values readably when an EXPECT_EQ
// on them fails, instead of dumping their bytes.
void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);

using namespace haltbox;
using namespace haltbox::test;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// None stands for a session bus with no desktop manager on it at all; the values also key
// ExitBuses::m_sessions and, through desktopName(), name the buses and the parameterized tests.
enum class Desktop { Gnome, Kde, Xfce, None };

// One method of a mock object: its member name and its D-Bus input signature, which addMethod
// receives as is; an empty signature means the method takes no arguments.
struct MockMethod
{
    const char* name;
    const char* inSignature;
};

// Everything needed to start and address one mock object: the bus name it owns, its object path,
// the interface its methods belong to, and those methods.
struct MockService
{
    const char* service;
    const char* path;
    const char* interface;
    std::vector<MockMethod> methods;
};

// The session managers of the desktops, as documented by each desktop.
const MockService kGnomeMock{"org.gnome.SessionManager",
                             "/org/gnome/SessionManager",
                             "org.gnome.SessionManager",
                             {{"Logout", "u"}, {"Shutdown", ""}, {"Reboot", ""}}};
// KDE's methods take no arguments, so the monitor shows their calls with an empty argument list.
const MockService kKdeMock{"org.kde.Shutdown",
                           "/Shutdown",
                           "org.kde.Shutdown",
                           {{"logout", ""}, {"logoutAndShutdown", ""}, {"logoutAndReboot", ""}}};
// The interface name differs from the bus name (Session.Manager against SessionManager), so a call
// must carry both exactly to reach the mock's methods.
const MockService kXfceMock{"org.xfce.SessionManager",
                            "/org/xfce/SessionManager",
                            "org.xfce.Session.Manager",
                            {{"Logout", "bb"}, {"Shutdown", "b"}, {"Restart", "b"}}};
// systemd-logind: the template's manager, and the caller's session object, which the template lacks.
const MockService kLogindManager{"org.freedesktop.login1",
                                 "/org/freedesktop/login1",
                                 "org.freedesktop.login1.Manager",
                                 {{"PowerOff", "b"}, {"Reboot", "b"}}};
// Added to the logind mock by ExitBuses::system() through addObject, on the same bus name as the
// manager, with a Terminate method that takes no arguments.
const MockService kLogindSession{"org.freedesktop.login1",
                                 "/org/freedesktop/login1/session/auto",
                                 "org.freedesktop.login1.Session",
                                 {{"Terminate", ""}}};

// The managers present on the session bus of each desktop: that desktop's, and those that come
// after it in the order of the search, so that each bus also shows the order is kept.
std::vector<const MockService*> mocksOnSessionBus(Desktop desktop)
{
    // Gnome's bus also carries KDE's and Xfce's managers, and KDE's carries Xfce's, so a route
    // test on the Gnome bus also shows that the later managers hear nothing.
    switch (desktop) {
    case Desktop::Gnome:
        return {&kGnomeMock, &kKdeMock, &kXfceMock};
    case Desktop::Kde:
        return {&kKdeMock, &kXfceMock};
    case Desktop::Xfce:
        return {&kXfceMock};
    case Desktop::None:
        return {};
    }
    // Reached only for a value outside the four enumerators; such a bus would get no mocks.
    return {};
}

// The result is used in bus names and in GoogleTest's parameter names, so it must stay a plain
// identifier; "NoDesktop" is returned for None.
const char* desktopName(Desktop desktop)
{
    switch (desktop) {
    case Desktop::Gnome:
        return "Gnome";
    case Desktop::Kde:
        return "Kde";
    case Desktop::Xfce:
        return "Xfce";
    case Desktop::None:
        return "NoDesktop";
    }
    return "";
}

// Linear search by C string comparison; returns nullptr when the service declares no such method,
// which setCode() turns into a fatal failure.
const MockMethod* findMethod(const MockService& def, const char* name)
{
    for (const MockMethod& m : def.methods) {
        if (qstrcmp(m.name, name) == 0)
            return &m;
    }
    return nullptr;
}

// The buses and mocks of a test suite, started on first use and stopped with the suite.
class ExitBuses
{
public:
    // Starts the system bus and the logind mock on the first call and returns the same bus
    // afterwards. On any failure it returns nullptr with `error` filled and leaves m_system empty,
    // so a later call starts over from scratch.
    PrivateBus* system(QString* error)
    {
        if (m_system)
            return m_system.get();
        auto bus = std::make_unique<PrivateBus>(u"system"_s);
        // The logind mock is started from its template with --system; start() must succeed first,
        // since the mock needs a running bus.
        if (!bus->start(error) || !bus->startMock({u"--system"_s, u"--template"_s, u"logind"_s},
                                                  u"org.freedesktop.login1"_s, error))
            return nullptr;
        // Built on the control connection, not the client's, so that setting up mocks never shows
        // up as a call sent by the code under test.
        MockObject manager(bus->control(), QString::fromLatin1(kLogindManager.service),
                           QString::fromLatin1(kLogindManager.path));
        const QDBusError added =
            manager.addObject(QString::fromLatin1(kLogindSession.path),
                              QString::fromLatin1(kLogindSession.interface), {{u"Terminate"_s, QString()}});
        // A valid QDBusError means the call failed; an invalid, default one means success.
        if (added.isValid()) {
            *error = u"cannot add the session object: "_s + added.message();
            return nullptr;
        }
        // Both entries point at the same bus and are recorded only after every step succeeded, so
        // reset(), received() and setCode() never meet a half-built system bus.
        m_mocks.push_back({bus.get(), &kLogindManager});
        m_mocks.push_back({bus.get(), &kLogindSession});
        m_system = std::move(bus);
        return m_system.get();
    }

    // operator[] creates an empty slot on the first lookup of a desktop; it stays empty if
    // starting fails, so the next call for that desktop tries again.
    PrivateBus* session(Desktop desktop, QString* error)
    {
        auto& slot = m_sessions[desktop];
        if (slot)
            return slot.get();
        auto bus = std::make_unique<PrivateBus>(u"session-"_s + QString::fromLatin1(desktopName(desktop)));
        if (!bus->start(error))
            return nullptr;
        // Collected locally and appended to m_mocks only at the end, so an early return never
        // leaves entries that point at the bus destroyed with `bus`.
        std::vector<StartedMock> started;
        for (const MockService* def : mocksOnSessionBus(desktop)) {
            const QString service = QString::fromLatin1(def->service);
            // Starts one mock that owns `service` and serves the given path and interface; the
            // second `service` names the bus name to wait for.
            if (!bus->startMock(
                    {service, QString::fromLatin1(def->path), QString::fromLatin1(def->interface)}, service,
                    error))
                return nullptr;
            started.push_back({bus.get(), def});
            // Mocks start without the desktop's methods; they are added right after, on the object
            // just started.
            const QDBusError installed = installDefaults(started.back());
            if (installed.isValid()) {
                *error = u"cannot add methods to "_s + service + u": "_s + installed.message();
                return nullptr;
            }
        }
        // Drops what the monitor saw during setup, so that the first test's sent() lists only the
        // calls of the code under test.
        bus->takeCalls();
        m_mocks.insert(m_mocks.end(), started.begin(), started.end());
        slot = std::move(bus);
        return slot.get();
    }

    // Every started mock answers all its methods again, with an empty call log, and the monitors
    // forget what they saw.
    void reset()
    {
        // Adding the methods again without code replaces whatever body fail() or hang() gave them
        // in an earlier test; the ASSERTs return from reset() on the first failure, and SetUp()
        // passes that on.
        for (const StartedMock& mock : m_mocks) {
            ASSERT_FALSE(installDefaults(mock).isValid()) << mock.def->service;
            ASSERT_FALSE(object(mock).clearCalls().isValid()) << mock.def->service;
        }
        // Also empties the monitor of each bus, including buses whose mocks were untouched by the
        // last test.
        for (PrivateBus* bus : buses())
            bus->takeCalls();
    }

    // Makes a mock's method answer with a D-Bus error, or not answer for `hangSeconds`.
    void fail(const MockService& def, const char* method, const QString& errorName, const QString& message)
    {
        // With arg(message, errorName), %1 takes the message and %2 the error name:
        // fail(kXfceMock, "Restart", AccessDenied, "Not allowed") yields raise
        // dbus.exceptions.DBusException('Not allowed',
        // name='org.freedesktop.DBus.Error.AccessDenied'), so the caller gets that error name and
        // text back.
        setCode(def, method,
                u"raise dbus.exceptions.DBusException('%1', name='%2')"_s.arg(message, errorName));
    }
    void hang(const MockService& def, const char* method, int hangSeconds)
    {
        // For example hang(kGnomeMock, "Reboot", 2) gives the method body time.sleep(2), which
        // holds the reply past a caller timeout shorter than two seconds.
        setCode(def, method, u"time.sleep(%1)"_s.arg(hangSeconds));
    }

    // "service path Method" for every call that reached any mock, sorted.
    QStringList received()
    {
        // Each entry reads "<service> <path> <method>"; the list is sorted because mocks are
        // visited in the order they were started, not in the order they were called, and
        // receivedTexts() sorts its side the same way.
        QStringList out;
        for (const StartedMock& mock : m_mocks) {
            for (const QString& method : object(mock).calls())
                out << QString::fromLatin1(mock.def->service) + u' ' + QString::fromLatin1(mock.def->path) +
                           u' ' + method;
        }
        out.sort();
        return out;
    }

private:
    // A started mock: the bus it runs on and its definition, which is compared by address in
    // setCode().
    struct StartedMock
    {
        PrivateBus* bus;
        const MockService* def;
    };

    // A fresh MockObject on the control connection each time, addressed by the definition's
    // service and path.
    static MockObject object(const StartedMock& mock)
    {
        return MockObject(mock.bus->control(), QString::fromLatin1(mock.def->service),
                          QString::fromLatin1(mock.def->path));
    }

    // Adds every method of the definition with no body, which the mocks answer without an error;
    // stops at and returns the first error, or an invalid error when all were added.
    static QDBusError installDefaults(const StartedMock& mock)
    {
        MockObject target = object(mock);
        for (const MockMethod& m : mock.def->methods) {
            const QDBusError error =
                target.addMethod(QString::fromLatin1(mock.def->interface), QString::fromLatin1(m.name),
                                 QString::fromLatin1(m.inSignature));
            if (error.isValid())
                return error;
        }
        return {};
    }

    // Re-adds the method under the same interface and signature, now with `code` as its body, on
    // every started copy of that definition; kXfceMock, for one, runs on three session buses.
    // `found` stays false only when no bus started so far carries the definition.
    void setCode(const MockService& def, const char* method, const QString& code)
    {
        const MockMethod* m = findMethod(def, method);
        // A fatal assertion returns from setCode() only, so callers wrap fail() and hang() in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_NE(m, nullptr) << method;
        bool found = false;
        for (const StartedMock& mock : m_mocks) {
            if (mock.def != &def)
                continue;
            found = true;
            const QDBusError error =
                object(mock).addMethod(QString::fromLatin1(def.interface), QString::fromLatin1(m->name),
                                       QString::fromLatin1(m->inSignature), QString(), code);
            ASSERT_FALSE(error.isValid()) << error.message().toStdString();
        }
        ASSERT_TRUE(found) << def.service << " is not running";
    }

    // The system bus first, then the session buses in the map's order of Desktop; slots left empty
    // by a failed start are skipped.
    std::vector<PrivateBus*> buses() const
    {
        std::vector<PrivateBus*> out;
        if (m_system)
            out.push_back(m_system.get());
        for (const auto& [desktop, bus] : m_sessions) {
            if (bus)
                out.push_back(bus.get());
        }
        return out;
    }

    // Declared before the buses so that they go first on destruction (the buses kill the mocks).
    std::vector<StartedMock> m_mocks;
    // Null until system() succeeds once.
    std::unique_ptr<PrivateBus> m_system;
    // At most one bus per desktop, shared by every test of the suite that asks for that desktop.
    std::map<Desktop, std::unique_ptr<PrivateBus>> m_sessions;
};

// One expected call: the bus it goes on, the mock object it goes to, the member and its arguments
// as the bus monitor prints them.
struct ExpectedCall
{
    // "session" or "system", matching the label that SessionExitTest::sent() puts before each
    // call.
    const char* bus;
    const MockService* mock;
    const char* method;
    // The monitor's rendering of the typed arguments, as in "boolean false, boolean true"; empty
    // for a call without arguments.
    const char* args;

    // For kXfceLogout this yields "session org.xfce.SessionManager /org/xfce/SessionManager
    // org.xfce.Session.Manager.Logout(boolean false, boolean true)", the same form in which sent()
    // reports a call.
    QString sent() const
    {
        return QString::fromLatin1(bus) + u' ' + QString::fromLatin1(mock->service) + u' ' +
               QString::fromLatin1(mock->path) + u' ' + QString::fromLatin1(mock->interface) + u'.' +
               QString::fromLatin1(method) + u'(' + QString::fromLatin1(args) + u')';
    }
    // For kLogindPowerOff this yields "org.freedesktop.login1 /org/freedesktop/login1 PowerOff",
    // the form of ExitBuses::received().
    QString received() const
    {
        return QString::fromLatin1(mock->service) + u' ' + QString::fromLatin1(mock->path) + u' ' +
               QString::fromLatin1(method);
    }
};

// GNOME's Logout takes a uint32, and the code under test must send it as 1.
const ExpectedCall kGnomeLogout{"session", &kGnomeMock, "Logout", "uint32 1"};
const ExpectedCall kGnomeShutdown{"session", &kGnomeMock, "Shutdown", ""};
const ExpectedCall kGnomeReboot{"session", &kGnomeMock, "Reboot", ""};
const ExpectedCall kKdeLogout{"session", &kKdeMock, "logout", ""};
const ExpectedCall kKdeShutdown{"session", &kKdeMock, "logoutAndShutdown", ""};
const ExpectedCall kKdeReboot{"session", &kKdeMock, "logoutAndReboot", ""};
// Xfce's Logout takes two booleans, sent as false then true; Shutdown and Restart below take one,
// sent as true.
const ExpectedCall kXfceLogout{"session", &kXfceMock, "Logout", "boolean false, boolean true"};
const ExpectedCall kXfceShutdown{"session", &kXfceMock, "Shutdown", "boolean true"};
const ExpectedCall kXfceReboot{"session", &kXfceMock, "Restart", "boolean true"};
// Goes to the caller's session object, not to the manager, and takes no arguments.
const ExpectedCall kLogindTerminate{"system", &kLogindSession, "Terminate", ""};
// logind's PowerOff and Reboot are expected with their boolean argument set to false.
const ExpectedCall kLogindPowerOff{"system", &kLogindManager, "PowerOff", "boolean false"};
const ExpectedCall kLogindReboot{"system", &kLogindManager, "Reboot", "boolean false"};

// Keeps the given order, since sent() lists calls in the order the monitors saw them, session bus
// first.
QStringList sentTexts(const std::vector<const ExpectedCall*>& calls)
{
    QStringList out;
    for (const ExpectedCall* c : calls)
        out << c->sent();
    return out;
}

// Sorted to match ExitBuses::received(), which reports by mock, not by time.
QStringList receivedTexts(const std::vector<const ExpectedCall*>& calls)
{
    QStringList out;
    for (const ExpectedCall* c : calls)
        out << c->received();
    out.sort();
    return out;
}

// Shares one ExitBuses among all tests of a suite, so buses and mocks start once per suite; each
// test begins from a reset state.
class SessionExitTest : public ::testing::Test
{
protected:
    // Only the container is made here; buses start lazily on first use, and everything is stopped
    // when the suite ends.
    static void SetUpTestSuite() { s_buses = std::make_unique<ExitBuses>(); }
    static void TearDownTestSuite() { s_buses.reset(); }

    // Every test needs the system bus; reset() then restores the default methods and empties the
    // call logs and the monitors left by the previous test.
    void SetUp() override
    {
        QString error;
        m_system = s_buses->system(&error);
        ASSERT_NE(m_system, nullptr) << error.toStdString();
        ASSERT_NO_FATAL_FAILURE(s_buses->reset());
    }

    // Reports a failed start as a non-fatal failure and returns nullptr; each caller then stops
    // with ASSERT_NE.
    static PrivateBus* sessionBus(Desktop desktop)
    {
        QString error;
        PrivateBus* bus = s_buses->session(desktop, &error);
        if (!bus)
            ADD_FAILURE() << error.toStdString();
        return bus;
    }

    // The calls that the code under test sent, on its session bus and then on the system bus, as
    // "<bus> <destination> <path> <interface>.<member>(<args>)". Calls to the bus itself (the
    // search for a desktop) are left out unless `withBusDriver`.
    QStringList sent(PrivateBus* session, bool withBusDriver = false)
    {
        // Only calls whose sender is the client connection's own unique name are kept, which
        // leaves out the replies and traffic of the mocks and of the control connection.
        // takeCalls() drains each monitor, so a second call to sent() lists only newer calls.
        QStringList out;
        const auto collect = [&](const QString& label, PrivateBus* bus) {
            const QString self = bus->client().baseService();
            for (const BusCall& call : bus->takeCalls()) {
                if (call.sender == self && (withBusDriver || call.destination != u"org.freedesktop.DBus"_s))
                    out << label + u' ' + call.text();
            }
        };
        collect(u"session"_s, session);
        collect(u"system"_s, m_system);
        return out;
    }

    // Null outside a running suite; created in SetUpTestSuite() and destroyed in
    // TearDownTestSuite().
    static std::unique_ptr<ExitBuses> s_buses;
    PrivateBus* m_system = nullptr;
};

std::unique_ptr<ExitBuses> SessionExitTest::s_buses;

// ---------------------------------------------------------------------------------------------
// Every exit flag on every desktop: exactly one call, on the right bus, to the right object and
// interface, with the right typed arguments; and no other mock hears anything.

struct RouteCase
{
    // Selects which session bus, and so which managers, the case runs against.
    Desktop desktop;
    // The request as the rows pass it: 0, 1 and 2 for log off, shut down and reboot, and 4, 5 and
    // 6 for their forced forms.
    std::int32_t flags;
    const ExpectedCall* call;
};

// Prints a parameter as, for example, "Kde, flags 5" in failure messages instead of raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << desktopName(c.desktop) << ", flags " << c.flags;
}

class ExitRoutes : public SessionExitTest, public ::testing::WithParamInterface<RouteCase>
{
};

// An empty current-desktop string is passed, so a plain request goes to the first manager running
// on the bus, in Gnome, Kde, Xfce order.
TEST_P(ExitRoutes, SendOneCallToTheirRouteOnly)
{
    const RouteCase& c = GetParam();
    PrivateBus* session = sessionBus(c.desktop);
    ASSERT_NE(session, nullptr);

    DbusSessionExit exit(m_system->client(), session->client(), QString());
    const SessionExitResult result = exit.exitWindows(c.flags);

    EXPECT_TRUE(result.accepted) << result.reason.toStdString();
    EXPECT_EQ(result.reason, QString());
    // Only a desktop's session manager asks the session's programs, which may cancel the end.
    EXPECT_EQ(result.cancellable, result.route != QStringLiteral("org.freedesktop.login1"));
    // Exactly one call: a route that succeeds must not also have asked a second manager or logind.
    EXPECT_EQ(sent(session), QStringList{c.call->sent()});
    // Together with the line above: what was sent also reached the mock, and no other mock on any
    // bus got a call.
    EXPECT_EQ(s_buses->received(), QStringList{c.call->received()});
}

// Indexed directly by the flags value; the rows below use only 0–2 and 4–6, and index 3 has an
// empty name because no row uses it.
std::string flagsName(std::int32_t flags)
{
    static const char* const names[] = {"LogOff",       "Shutdown",       "Reboot",      "",
                                        "ForcedLogOff", "ForcedShutdown", "ForcedReboot"};
    return names[flags];
}

// On the None bus even plain requests end up at logind, since no desktop manager is there to take
// them.
INSTANTIATE_TEST_SUITE_P(
    AllDesktops, ExitRoutes,
    ::testing::Values(
        RouteCase{Desktop::Gnome, 0, &kGnomeLogout}, RouteCase{Desktop::Gnome, 1, &kGnomeShutdown},
        RouteCase{Desktop::Gnome, 2, &kGnomeReboot}, RouteCase{Desktop::Gnome, 4, &kLogindTerminate},
        RouteCase{Desktop::Gnome, 5, &kLogindPowerOff}, RouteCase{Desktop::Gnome, 6, &kLogindReboot},
        RouteCase{Desktop::Kde, 0, &kKdeLogout}, RouteCase{Desktop::Kde, 1, &kKdeShutdown},
        RouteCase{Desktop::Kde, 2, &kKdeReboot}, RouteCase{Desktop::Kde, 4, &kLogindTerminate},
        RouteCase{Desktop::Kde, 5, &kLogindPowerOff}, RouteCase{Desktop::Kde, 6, &kLogindReboot},
        RouteCase{Desktop::Xfce, 0, &kXfceLogout}, RouteCase{Desktop::Xfce, 1, &kXfceShutdown},
        RouteCase{Desktop::Xfce, 2, &kXfceReboot}, RouteCase{Desktop::Xfce, 4, &kLogindTerminate},
        RouteCase{Desktop::Xfce, 5, &kLogindPowerOff}, RouteCase{Desktop::Xfce, 6, &kLogindReboot},
        RouteCase{Desktop::None, 0, &kLogindTerminate}, RouteCase{Desktop::None, 1, &kLogindPowerOff},
        RouteCase{Desktop::None, 2, &kLogindReboot}, RouteCase{Desktop::None, 4, &kLogindTerminate},
        RouteCase{Desktop::None, 5, &kLogindPowerOff}, RouteCase{Desktop::None, 6, &kLogindReboot}),
    [](const ::testing::TestParamInfo<RouteCase>& row) {
        // For example "Kde_ForcedReboot" or "NoDesktop_LogOff".
        return std::string(desktopName(row.param.desktop)) + '_' + flagsName(row.param.flags);
    });

// ---------------------------------------------------------------------------------------------
// Routes that answer with an error: a desktop manager's error falls back to systemd-logind; when
// systemd-logind refuses as well, the request is refused with every reason.

struct Fault
{
    // The mock, and its method, that answers with `errorName` and `message` instead of succeeding.
    const MockService* mock;
    const char* method;
    const char* errorName;
    const char* message;
};

// One error scenario: the faults to install, the calls expected in order of sending, and the exact
// outcome.
struct FaultCase
{
    const char* name;
    Desktop desktop;
    std::int32_t flags;
    std::vector<Fault> faults;
    std::vector<const ExpectedCall*> calls;
    bool accepted;
    // The exact reason text; "" for accepted cases.
    const char* reason;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class FaultyRoutes : public SessionExitTest, public ::testing::WithParamInterface<FaultCase>
{
};

// The faults are installed before the DbusSessionExit is made, so its first call already meets
// them.
TEST_P(FaultyRoutes, FallBackToLogindAndReportWhatEveryRouteSaid)
{
    const FaultCase& c = GetParam();
    PrivateBus* session = sessionBus(c.desktop);
    ASSERT_NE(session, nullptr);
    // Each fault replaces the method body on every bus where that definition runs; the next test's
    // reset() restores it.
    for (const Fault& f : c.faults) {
        ASSERT_NO_FATAL_FAILURE(s_buses->fail(*f.mock, f.method, QString::fromLatin1(f.errorName),
                                              QString::fromLatin1(f.message)));
    }

    DbusSessionExit exit(m_system->client(), session->client(), QString());
    const SessionExitResult result = exit.exitWindows(c.flags);

    EXPECT_EQ(result.accepted, c.accepted);
    // What logind took in the end cannot be cancelled by the session's programs.
    EXPECT_FALSE(result.cancellable);
    EXPECT_EQ(result.reason, QString::fromUtf8(c.reason));
    EXPECT_EQ(sent(session), sentTexts(c.calls));
    EXPECT_EQ(s_buses->received(), receivedTexts(c.calls));
}

// The error name passed in several rows below, and also expected back in the reason texts.
const char* const kAccessDenied = "org.freedesktop.DBus.Error.AccessDenied";

INSTANTIATE_TEST_SUITE_P(
    Errors, FaultyRoutes,
    ::testing::Values(
        FaultCase{"GnomeFailsLogindLogsOff",
                  Desktop::Gnome,
                  0,
                  {{&kGnomeMock, "Logout", "org.freedesktop.DBus.Error.Failed", "Session is busy"}},
                  {&kGnomeLogout, &kLogindTerminate},
                  true,
                  ""},
        FaultCase{"KdeFailsLogindShutsDown",
                  Desktop::Kde,
                  1,
                  {{&kKdeMock, "logoutAndShutdown", "org.freedesktop.DBus.Error.Failed", "Logout cancelled"}},
                  {&kKdeShutdown, &kLogindPowerOff},
                  true,
                  ""},
        FaultCase{"XfceFailsLogindReboots",
                  Desktop::Xfce,
                  2,
                  {{&kXfceMock, "Restart", kAccessDenied, "Not allowed"}},
                  {&kXfceReboot, &kLogindReboot},
                  true,
                  ""},
        FaultCase{"GnomeAndLogindRefuse",
                  Desktop::Gnome,
                  1,
                  {{&kGnomeMock, "Shutdown", kAccessDenied, "Not now"},
                   {&kLogindManager, "PowerOff", kAccessDenied, "Access denied"}},
                  {&kGnomeShutdown, &kLogindPowerOff},
                  false,
                  "HaltBox could not shut down this machine: the GNOME session manager refused it "
                  "(org.freedesktop.DBus.Error.AccessDenied: Not now), and systemd-logind refused it "
                  "(org.freedesktop.DBus.Error.AccessDenied: Access denied)."},
        // KDE fails first; Xfce, also present, is not asked.
        FaultCase{"KdeAndInhibitedLogindRefuse",
                  Desktop::Kde,
                  2,
                  {{&kKdeMock, "logoutAndReboot", "org.freedesktop.DBus.Error.Failed", "Logout cancelled"},
                   {&kLogindManager, "Reboot", kAccessDenied, "Operation inhibited by Disk Burner"}},
                  {&kKdeReboot, &kLogindReboot},
                  false,
                  "HaltBox could not reboot this machine: the KDE Plasma session manager refused it "
                  "(org.freedesktop.DBus.Error.Failed: Logout cancelled), and systemd-logind refused it "
                  "(org.freedesktop.DBus.Error.AccessDenied: Operation inhibited by Disk Burner)."},
        FaultCase{
            "ForcedLogOffNeedsAuthorization",
            Desktop::None,
            4,
            {{&kLogindSession, "Terminate", "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired",
              "Interactive authentication required"}},
            {&kLogindTerminate},
            false,
            "HaltBox could not forcefully log off the current user: systemd-logind refused it "
            "(org.freedesktop.DBus.Error.InteractiveAuthorizationRequired: Interactive authentication "
            "required)."},
        // A forced request never goes to the desktop, even when systemd-logind refuses it.
        FaultCase{"ForcedShutdownRefused",
                  Desktop::Xfce,
                  5,
                  {{&kLogindManager, "PowerOff", kAccessDenied, "Access denied"}},
                  {&kLogindPowerOff},
                  false,
                  "HaltBox could not forcefully shut down this machine: systemd-logind refused it "
                  "(org.freedesktop.DBus.Error.AccessDenied: Access denied)."}),
    [](const ::testing::TestParamInfo<FaultCase>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------------
// Which desktop takes a plain request: those that XDG_CURRENT_DESKTOP names come first, in its order,
// whether running or started by the bus on demand (KDE's org.kde.Shutdown is not on the bus until
// its first call); after them any running one, in a fixed order; a desktop that is not named is
// never started. One bus has GNOME's (with MATE's methods too), Xfce's, LXQt's and Cinnamon's
// managers running and KDE's startable; the other has only KDE's, startable.

const MockService kGnomeAndMateMock{
    "org.gnome.SessionManager",
    "/org/gnome/SessionManager",
    "org.gnome.SessionManager",
    {{"Logout", "u"}, {"Shutdown", ""}, {"Reboot", ""}, {"RequestShutdown", ""}, {"RequestReboot", ""}}};
// LXQt's manager names its actions logout, powerOff and reboot, with no arguments.
const MockService kLxqtMock{"org.lxqt.session",
                            "/LXQtSession",
                            "org.lxqt.session",
                            {{"logout", ""}, {"powerOff", ""}, {"reboot", ""}}};
// The same methods as the GNOME-and-MATE mock, under Cinnamon's own service, path and interface.
const MockService kCinnamonMock{
    "org.cinnamon.SessionManager",
    "/org/cinnamon/SessionManager",
    "org.cinnamon.SessionManager",
    {{"Logout", "u"}, {"Shutdown", ""}, {"Reboot", ""}, {"RequestShutdown", ""}, {"RequestReboot", ""}}};

// Mixed has GNOME's, Xfce's, LXQt's and Cinnamon's managers running plus KDE's startable;
// KdeStartableOnly has nothing running and only KDE's startable.
enum class ChoiceBus { Mixed, KdeStartableOnly };

struct ChoiceCase
{
    const char* name;
    ChoiceBus bus;
    // Passed as the current-desktop string: a colon-separated list such as "GNOME:KDE", matched
    // without regard to case ("LXQt" and "lxqt" both pick LXQt).
    const char* currentDesktop;
    std::int32_t flags;
    const char* sent;    // "<bus> <destination> <path> <interface>.<member>(<args>)"
    // What sessionManagerName() returns for plainRequestManager(), or "" when that returns no
    // manager.
    const char* manager; // what plainRequestManager() names; "" for none
};

void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds two buses of its own to the base suite's, kept for the whole suite; the system bus still
// comes from the base fixture.
class DesktopChoice : public SessionExitTest, public ::testing::WithParamInterface<ChoiceCase>
{
protected:
    // The base setup runs first so that s_buses exists before SetUp() asks it for the system bus.
    static void SetUpTestSuite()
    {
        SessionExitTest::SetUpTestSuite();
        QString error;
        auto mixed = std::make_unique<PrivateBus>(u"choice-mixed"_s);
        auto kdeOnly = std::make_unique<PrivateBus>(u"choice-kde"_s);
        // KDE's mock is registered as startable before each bus starts; it runs only once the bus
        // starts it on a call to org.kde.Shutdown.
        for (PrivateBus* bus : {mixed.get(), kdeOnly.get()}) {
            QList<QPair<QString, QString>> methods;
            for (const MockMethod& m : kKdeMock.methods)
                methods.append({QString::fromLatin1(m.name), QString::fromLatin1(m.inSignature)});
            bus->addStartableMock(QString::fromLatin1(kKdeMock.service), QString::fromLatin1(kKdeMock.path),
                                  QString::fromLatin1(kKdeMock.interface), methods);
            // A failed assertion returns from this function, leaving s_mixed and s_kdeOnly null;
            // choiceBus() then yields nullptr and every test stops at its ASSERT_NE.
            ASSERT_TRUE(bus->start(&error)) << error.toStdString();
        }
        // Only the mixed bus gets these four running managers; the KDE-only bus keeps none
        // running.
        for (const MockService* def : {&kGnomeAndMateMock, &kXfceMock, &kLxqtMock, &kCinnamonMock}) {
            const QString service = QString::fromLatin1(def->service);
            ASSERT_TRUE(mixed->startMock(
                {service, QString::fromLatin1(def->path), QString::fromLatin1(def->interface)}, service,
                &error))
                << error.toStdString();
            // Each running mock gets its default methods with no body, so every call to them
            // succeeds.
            MockObject object(mixed->control(), service, QString::fromLatin1(def->path));
            for (const MockMethod& m : def->methods)
                ASSERT_FALSE(object
                                 .addMethod(QString::fromLatin1(def->interface), QString::fromLatin1(m.name),
                                            QString::fromLatin1(m.inSignature))
                                 .isValid());
        }
        // Stored only after every step succeeded, so the suite's buses are all running or none are
        // set.
        s_mixed = std::move(mixed);
        s_kdeOnly = std::move(kdeOnly);
    }
    // The choice buses go first, then the base suite's buses.
    static void TearDownTestSuite()
    {
        s_mixed.reset();
        s_kdeOnly.reset();
        SessionExitTest::TearDownTestSuite();
    }

    PrivateBus* choiceBus(ChoiceBus which) const
    {
        return which == ChoiceBus::Mixed ? s_mixed.get() : s_kdeOnly.get();
    }

    static std::unique_ptr<PrivateBus> s_mixed;
    static std::unique_ptr<PrivateBus> s_kdeOnly;
};

std::unique_ptr<PrivateBus> DesktopChoice::s_mixed;
std::unique_ptr<PrivateBus> DesktopChoice::s_kdeOnly;

// Each case checks both the manager that plainRequestManager() names and the single call that
// exitWindows() sends for that same object.
TEST_P(DesktopChoice, FollowsTheCurrentDesktopAndStartsOnlyItsManager)
{
    const ChoiceCase& c = GetParam();
    PrivateBus* session = choiceBus(c.bus);
    ASSERT_NE(session, nullptr);
    const QString kde = QString::fromLatin1(kKdeMock.service);
    // Each case starts without KDE's manager on the bus: a case that started it ends it.
    ASSERT_TRUE(session->stopOwner(kde));
    // Drains both monitors so that sent() lists only this case's calls.
    session->takeCalls();
    m_system->takeCalls();

    DbusSessionExit exit(m_system->client(), session->client(), QString::fromLatin1(c.currentDesktop));
    const std::optional<SessionManagerKind> manager = exit.plainRequestManager();
    // No manager is compared as an empty string, which the rows write as "".
    EXPECT_EQ(manager ? sessionManagerName(*manager) : QString(), QString::fromLatin1(c.manager));
    const SessionExitResult result = exit.exitWindows(c.flags);

    EXPECT_TRUE(result.accepted) << result.reason.toStdString();
    // Exactly one call besides those to the bus itself: the chosen desktop alone, or logind when
    // no desktop takes the request.
    EXPECT_EQ(sent(session), QStringList{QString::fromLatin1(c.sent)});
    // Ends the case by stopping KDE's manager again, so the next case and the next suite find it
    // absent.
    ASSERT_TRUE(session->stopOwner(kde));
}

// ForcedIgnoresTheDesktop still expects plainRequestManager() to name KDE, while the forced
// request itself goes to logind's Terminate.
INSTANTIATE_TEST_SUITE_P(
    CurrentDesktops, DesktopChoice,
    ::testing::Values(
        ChoiceCase{"KdeIsStartedByTheBus", ChoiceBus::KdeStartableOnly, "KDE", kTypeLogOff,
                   "session org.kde.Shutdown /Shutdown org.kde.Shutdown.logout()",
                   "the KDE Plasma session manager"},
        ChoiceCase{"KdeBeforeRunningGnome", ChoiceBus::Mixed, "KDE", kTypeReboot,
                   "session org.kde.Shutdown /Shutdown org.kde.Shutdown.logoutAndReboot()",
                   "the KDE Plasma session manager"},
        ChoiceCase{"SecondNamedDesktop", ChoiceBus::KdeStartableOnly, "GNOME:KDE", kTypeShutdown,
                   "session org.kde.Shutdown /Shutdown org.kde.Shutdown.logoutAndShutdown()",
                   "the KDE Plasma session manager"},
        ChoiceCase{"UnnamedKdeIsNotStarted", ChoiceBus::KdeStartableOnly, "", kTypeLogOff,
                   "system org.freedesktop.login1 /org/freedesktop/login1/session/auto "
                   "org.freedesktop.login1.Session.Terminate()",
                   ""},
        ChoiceCase{"AbsentXfceFallsToLogind", ChoiceBus::KdeStartableOnly, "XFCE", kTypeShutdown,
                   "system org.freedesktop.login1 /org/freedesktop/login1 "
                   "org.freedesktop.login1.Manager.PowerOff(boolean false)",
                   ""},
        ChoiceCase{"Xfce", ChoiceBus::Mixed, "XFCE", kTypeLogOff,
                   "session org.xfce.SessionManager /org/xfce/SessionManager "
                   "org.xfce.Session.Manager.Logout(boolean false, boolean true)",
                   "the Xfce session manager"},
        ChoiceCase{"LxqtShutdown", ChoiceBus::Mixed, "LXQt", kTypeShutdown,
                   "session org.lxqt.session /LXQtSession org.lxqt.session.powerOff()",
                   "the LXQt session manager"},
        ChoiceCase{"LxqtLogOff", ChoiceBus::Mixed, "lxqt", kTypeLogOff,
                   "session org.lxqt.session /LXQtSession org.lxqt.session.logout()",
                   "the LXQt session manager"},
        ChoiceCase{"MateReboot", ChoiceBus::Mixed, "MATE", kTypeReboot,
                   "session org.gnome.SessionManager /org/gnome/SessionManager "
                   "org.gnome.SessionManager.RequestReboot()",
                   "the MATE session manager"},
        ChoiceCase{"MateLogOff", ChoiceBus::Mixed, "MATE", kTypeLogOff,
                   "session org.gnome.SessionManager /org/gnome/SessionManager "
                   "org.gnome.SessionManager.Logout(uint32 1)",
                   "the MATE session manager"},
        ChoiceCase{"CinnamonShutdown", ChoiceBus::Mixed, "X-Cinnamon", kTypeShutdown,
                   "session org.cinnamon.SessionManager /org/cinnamon/SessionManager "
                   "org.cinnamon.SessionManager.RequestShutdown()",
                   "the Cinnamon session manager"},
        ChoiceCase{"GnomeAmongOthers", ChoiceBus::Mixed, "ubuntu:GNOME", kTypeShutdown,
                   "session org.gnome.SessionManager /org/gnome/SessionManager "
                   "org.gnome.SessionManager.Shutdown()",
                   "the GNOME session manager"},
        // Nothing named (or only desktops of no known manager): the first running one, never KDE's.
        ChoiceCase{"UnknownDesktopTakesFirstRunning", ChoiceBus::Mixed, "Unity", kTypeReboot,
                   "session org.gnome.SessionManager /org/gnome/SessionManager "
                   "org.gnome.SessionManager.Reboot()",
                   "the GNOME session manager"},
        // A forced request ignores the desktop.
        ChoiceCase{"ForcedIgnoresTheDesktop", ChoiceBus::Mixed, "KDE", kTypeLogOff | kForceFlag,
                   "system org.freedesktop.login1 /org/freedesktop/login1/session/auto "
                   "org.freedesktop.login1.Session.Terminate()",
                   "the KDE Plasma session manager"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------------
// Peers that are missing or never answer, and requests that are not exit requests at all.

TEST_F(SessionExitTest, RefusesEveryRequestWhenLogindIsNotOnTheBus)
{
    // A bus without any names stands in for both: no desktop, no systemd-logind.
    PrivateBus* empty = sessionBus(Desktop::None);
    // The Desktop::None bus owns no names, so it stands in for the system bus as well.
    ASSERT_NE(empty, nullptr);
    // The same connection serves as both buses, so there is neither a desktop manager nor
    // systemd-logind.
    DbusSessionExit exit(empty->client(), empty->client(), QString());

    // Every plain and forced request, each with the start of the reason it must be refused with.
    const std::vector<std::pair<std::int32_t, const char*>> cases = {
        {0, "HaltBox could not log off the current user: "},
        {1, "HaltBox could not shut down this machine: "},
        {2, "HaltBox could not reboot this machine: "},
        {4, "HaltBox could not forcefully log off the current user: "},
        {5, "HaltBox could not forcefully shut down this machine: "},
        {6, "HaltBox could not forcefully reboot this machine: "},
    };
    // SCOPED_TRACE adds the flags value to any failure inside this iteration.
    for (const auto& [flags, start] : cases) {
        SCOPED_TRACE(flags);
        const SessionExitResult result = exit.exitWindows(flags);
        EXPECT_FALSE(result.accepted);
        // Only the start of the reason is checked; the error text after ServiceUnknown: comes from
        // the bus daemon.
        EXPECT_TRUE(result.reason.startsWith(QString::fromLatin1(start) +
                                             u"systemd-logind is not running "
                                             "(org.freedesktop.DBus.Error.ServiceUnknown: "_s))
            << result.reason.toStdString();
    }
}

TEST_F(SessionExitTest, RefusesWhenTheSystemBusIsUnavailable)
{
    PrivateBus* session = sessionBus(Desktop::None);
    ASSERT_NE(session, nullptr);
    const QString name = u"haltbox-test-no-system-bus"_s;
    // Connects to a socket path where no bus listens, under a name of its own, so the connection
    // is created but never connected.
    const QDBusConnection nowhere =
        QDBusConnection::connectToBus(u"unix:path="_s + processTempDir() + u"/no-such-bus"_s, name);
    ASSERT_FALSE(nowhere.isConnected());

    DbusSessionExit exit(nowhere, session->client(), QString());
    const SessionExitResult result = exit.exitWindows(kTypeShutdown);
    // Drops the named connection from Qt's registry so the name can be used again.
    QDBusConnection::disconnectFromBus(name);

    EXPECT_FALSE(result.accepted);
    EXPECT_TRUE(result.reason.startsWith(
        u"HaltBox could not shut down this machine: the system bus is not available"_s))
        << result.reason.toStdString();
    // Nothing goes to the session bus either, apart from calls to the bus itself, which sent()
    // leaves out by default.
    EXPECT_EQ(sent(session), QStringList());
}

TEST_F(SessionExitTest, GivesUpOnPeersThatDoNotAnswer)
{
    PrivateBus* session = sessionBus(Desktop::Gnome);
    ASSERT_NE(session, nullptr);
    // Both hang for 2 seconds, well past the 300 ms timeout given below, so each call ends in
    // NoReply; the next test's reset() restores the methods.
    ASSERT_NO_FATAL_FAILURE(s_buses->hang(kGnomeMock, "Reboot", 2));
    ASSERT_NO_FATAL_FAILURE(s_buses->hang(kLogindManager, "Reboot", 2));

    // The fourth argument sets the reply timeout that the reason text reports as 0.3 seconds.
    DbusSessionExit exit(m_system->client(), session->client(), QString(), 300ms);
    const SessionExitResult result = exit.exitWindows(kTypeReboot);

    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.reason,
              u"HaltBox could not reboot this machine: the GNOME session manager did not answer within 0.3 "
              "seconds (org.freedesktop.DBus.Error.NoReply), and systemd-logind did not answer within 0.3 "
              "seconds (org.freedesktop.DBus.Error.NoReply)."_s);
    EXPECT_EQ(sent(session), sentTexts({&kGnomeReboot, &kLogindReboot}));
}

TEST_F(SessionExitTest, RefusesUnknownFlagsWithoutAnyCall)
{
    PrivateBus* session = sessionBus(Desktop::Gnome);
    ASSERT_NE(session, nullptr);
    DbusSessionExit exit(m_system->client(), session->client(), QString());

    // Values around and outside the known requests: 3 and 7, the force bit alone on 8, 12 and
    // 0x10, a negative value, and both ends of the int32 range.
    for (const std::int32_t flags : {-1, 3, 7, 8, 12, 0x10, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(flags);
        const SessionExitResult result = exit.exitWindows(flags);
        EXPECT_FALSE(result.accepted);
        EXPECT_EQ(result.reason,
                  u"HaltBox could not end the session: %1 is not a known exit request."_s.arg(flags));
    }
    // With withBusDriver set, not even a call to the bus itself is allowed, so the search for a
    // desktop must not start for such flags.
    EXPECT_EQ(sent(session, /*withBusDriver=*/true), QStringList());
    // No mock on any bus received a call.
    EXPECT_EQ(s_buses->received(), QStringList());
}

} // namespace
