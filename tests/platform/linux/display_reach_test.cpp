// Whether a program started from a command would reach a display: the environment read as Qt, libxcb
// and libwayland read it, against sockets of the test's own (an X server's abstract socket and its
// TCP port, a compositor's socket in a temporary folder) and names where nothing listens.
#include "platform/linux/display_reach.h"
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

using namespace haltbox;
using namespace Qt::Literals::StringLiterals;

namespace {

// A listening socket, closed with the object.
class Listener
{
public:
    Listener() = default;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // At a path, or with abstract, at that name in the abstract namespace.
    bool listenUnix(const QByteArray& name, bool abstract)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, name.constData(), static_cast<std::size_t>(name.size()));
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                   static_cast<std::size_t>(name.size()) + (abstract ? 0 : 1));
        return open(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length);
    }

    bool listenTcp(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return open(AF_INET, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }

private:
    bool open(int family, const sockaddr* address, socklen_t length)
    {
        m_fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd >= 0 && ::bind(m_fd, address, length) == 0 && ::listen(m_fd, 4) == 0)
            return true;
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return false;
    }

    int m_fd = -1;
};

// The first display number from `from` on at which `listen` succeeds.
template <typename Listen> int freeNumber(int from, Listen listen)
{
    for (int n = from; n < from + 200; ++n) {
        if (listen(n))
            return n;
    }
    return -1;
}

class DisplayReachTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        // An X server of the test's own: its abstract socket, as Xorg and Xvfb open it.
        x = freeNumber(41000 + ::getpid() % 1000, [this](int n) {
            return xServer.listenUnix("/tmp/.X11-unix/X" + QByteArray::number(n), true);
        });
        ASSERT_GE(x, 0);
        // One that listens on TCP alone (port 6000 + number).
        tcpX = freeNumber(50000 + ::getpid() % 1000, [this](int n) { return tcpServer.listenTcp(6000 + n); });
        ASSERT_GE(tcpX, 0);
        // A number where nothing listens: the next free one after a server's.
        none = freeNumber(x + 1, [](int n) {
            Listener probe;
            return probe.listenUnix("/tmp/.X11-unix/X" + QByteArray::number(n), true) &&
                   ::access(QByteArray("/tmp/.X11-unix/X" + QByteArray::number(n)).constData(), F_OK) != 0 &&
                   Listener().listenTcp(6000 + n);
        });
        ASSERT_GE(none, 0);
        ASSERT_TRUE(compositor.listenUnix(QFile::encodeName(runtime.filePath(u"wayland-test"_s)), false));
        ASSERT_TRUE(xSocket.listenUnix(QFile::encodeName(runtime.filePath(u"X-socket"_s)), false));
    }

    DisplayReach reach(const QList<std::pair<QString, QString>>& variables)
    {
        QProcessEnvironment environment;
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        for (const auto& [name, value] : variables)
            environment.insert(name, value);
        return displayReach(environment);
    }

    QTemporaryDir runtime{test::processTempDir() + u"/runtime-XXXXXX"_s};
    Listener xServer;
    Listener tcpServer;
    Listener compositor;
    Listener xSocket;
    int x = -1;
    int tcpX = -1;
    int none = -1;
};

} // namespace

TEST_F(DisplayReachTest, ADisplayThatAcceptsAConnectionIsReached)
{
    const QString display = u":%1"_s.arg(x);
    const QList<QList<std::pair<QString, QString>>> reached = {
        {{u"DISPLAY"_s, display}},
        {{u"DISPLAY"_s, display + u".0"_s}},
        {{u"DISPLAY"_s, u"unix:%1"_s.arg(x)}},
        {{u"DISPLAY"_s, u"localhost:%1"_s.arg(tcpX)}},
        {{u"DISPLAY"_s, u"127.0.0.1:%1.0"_s.arg(tcpX)}},
        // The server's socket named by its path.
        {{u"DISPLAY"_s, runtime.filePath(u"X-socket"_s)}},
        {{u"WAYLAND_DISPLAY"_s, u"wayland-test"_s}},
        {{u"WAYLAND_DISPLAY"_s, runtime.filePath(u"wayland-test"_s)}},
        // A compositor that is gone, and X11 after it, as Qt tries them.
        {{u"WAYLAND_DISPLAY"_s, u"wayland-gone"_s}, {u"DISPLAY"_s, display}},
        {{u"QT_QPA_PLATFORM"_s, u"wayland"_s}, {u"WAYLAND_DISPLAY"_s, u"wayland-test"_s}},
        {{u"QT_QPA_PLATFORM"_s, u"xcb"_s}, {u"DISPLAY"_s, display}},
        // Platforms that need no display of a desktop.
        {{u"QT_QPA_PLATFORM"_s, u"offscreen"_s}},
        {{u"QT_QPA_PLATFORM"_s, u"offscreen:configfile=/dev/null"_s}},
    };
    for (const auto& variables : reached) {
        SCOPED_TRACE(::testing::PrintToString(variables.front().second.toStdString()));
        const DisplayReach r = reach(variables);
        EXPECT_TRUE(r.reachable);
        EXPECT_EQ(r.unreachable, QStringList());
    }
}

TEST_F(DisplayReachTest, ADisplayThatNothingAcceptsIsNamed)
{
    const QString gone = u":%1"_s.arg(none);
    const struct
    {
        QList<std::pair<QString, QString>> variables;
        QStringList unreachable;
    } cases[] = {
        {{}, {}},
        {{{u"DISPLAY"_s, gone}}, {u"DISPLAY="_s + gone}},
        {{{u"DISPLAY"_s, u"localhost:%1"_s.arg(none)}}, {u"DISPLAY=localhost:%1"_s.arg(none)}},
        {{{u"DISPLAY"_s, u"no display"_s}}, {u"DISPLAY=no display"_s}},
        {{{u"WAYLAND_DISPLAY"_s, u"wayland-gone"_s}}, {u"WAYLAND_DISPLAY=wayland-gone"_s}},
        {{{u"WAYLAND_DISPLAY"_s, u"wayland-gone"_s}, {u"DISPLAY"_s, gone}},
         {u"WAYLAND_DISPLAY=wayland-gone"_s, u"DISPLAY="_s + gone}},
        // The platform the user chose is the only one tried.
        {{{u"QT_QPA_PLATFORM"_s, u"xcb"_s}, {u"WAYLAND_DISPLAY"_s, u"wayland-test"_s}}, {}},
        {{{u"QT_QPA_PLATFORM"_s, u"wayland"_s}, {u"DISPLAY"_s, u":%1"_s.arg(x)}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unreachable.join(u' ').toStdString());
        const DisplayReach r = reach(c.variables);
        EXPECT_FALSE(r.reachable);
        EXPECT_EQ(r.unreachable, c.unreachable);
    }
    // Without a runtime folder libwayland finds no compositor by its name.
    QProcessEnvironment environment;
    environment.insert(u"WAYLAND_DISPLAY"_s, u"wayland-test"_s);
    EXPECT_FALSE(displayReach(environment).reachable);
}
