#include "platform/linux/display_reach.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QRegularExpression>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace haltbox {

namespace {

int remainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

// Whether something accepts a connection at this address before the deadline. The connection is
// closed again at once, without a word of any protocol.
bool connects(int family, const sockaddr* address, socklen_t length, const QDeadlineTimer& deadline)
{
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool reached = ::connect(fd, address, length) == 0;
    // A listener whose queue is full is still there.
    if (!reached && errno == EAGAIN)
        reached = true;
    else if (!reached && errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        int n = 0;
        do
            n = ::poll(&waiting, 1, remainingMs(deadline));
        while (n < 0 && errno == EINTR);
        int error = 0;
        socklen_t size = sizeof error;
        reached = n == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    ::close(fd);
    return reached;
}

// A Unix socket by its path, or by its name in the abstract namespace.
bool connectsUnix(const QByteArray& path, bool abstract, const QDeadlineTimer& deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.constData(), static_cast<std::size_t>(path.size()));
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               static_cast<std::size_t>(path.size()) + (abstract ? 0 : 1));
    return connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length, deadline);
}

bool connectsTcp(QByteArray host, int port, const QDeadlineTimer& deadline)
{
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.isEmpty() ? "localhost" : host.constData(), QByteArray::number(port).constData(),
                      &hints, &found) != 0)
        return false;
    bool reached = false;
    for (const addrinfo* a = found; a != nullptr && !reached && !deadline.hasExpired(); a = a->ai_next)
        reached = connects(a->ai_family, a->ai_addr, a->ai_addrlen, deadline);
    ::freeaddrinfo(found);
    return reached;
}

// An X server as libxcb finds it from DISPLAY: "[protocol/][host]:number[.screen]" (a Unix socket
// in /tmp/.X11-unix, abstract or not, where no host is named; else TCP port 6000 + number), or the
// path of the server's socket itself.
bool reachesX(const QByteArray& display, const QDeadlineTimer& deadline)
{
    if (display.startsWith('/')) {
        const qsizetype dot = display.lastIndexOf('.');
        if (connectsUnix(display, false, deadline) ||
            (dot > display.lastIndexOf('/') && connectsUnix(display.left(dot), false, deadline)))
            return true;
    }
    QByteArray name = display;
    QByteArray protocol;
    if (const qsizetype slash = name.lastIndexOf('/'); slash >= 0) {
        protocol = name.left(slash);
        name = name.mid(slash + 1);
    }
    const qsizetype colon = name.lastIndexOf(':');
    if (colon < 0)
        return false;
    const QByteArray host = name.left(colon);
    static const QRegularExpression shape(u"\\A([0-9]{1,5})(?:\\.[0-9]+)?\\z"_s);
    const QRegularExpressionMatch m = shape.match(QString::fromLatin1(name.mid(colon + 1)));
    if (!m.hasMatch())
        return false;
    const int number = m.captured(1).toInt();
    const int port = 6000 + number;
    if (protocol != "unix" && !host.isEmpty() && host != "unix")
        return port <= 65535 && connectsTcp(host, port, deadline);
    const QByteArray file = "/tmp/.X11-unix/X" + QByteArray::number(number);
    if (connectsUnix(file, true, deadline) || connectsUnix(file, false, deadline))
        return true;
    // libxcb's last try for ":number": the same server over TCP on this machine.
    return protocol.isEmpty() && host.isEmpty() && port <= 65535 && connectsTcp("localhost", port, deadline);
}

// A Wayland compositor as libwayland finds it: a connection handed down in WAYLAND_SOCKET, else the
// socket WAYLAND_DISPLAY ("wayland-0" when unset), a path or a name in XDG_RUNTIME_DIR.
bool reachesWayland(const QProcessEnvironment& environment, const QDeadlineTimer& deadline)
{
    if (!environment.value(u"WAYLAND_SOCKET"_s).isEmpty())
        return true;
    QByteArray socket = environment.value(u"WAYLAND_DISPLAY"_s).toLocal8Bit();
    if (socket.isEmpty())
        socket = "wayland-0";
    if (!socket.startsWith('/')) {
        const QByteArray runtime = environment.value(u"XDG_RUNTIME_DIR"_s).toLocal8Bit();
        if (runtime.isEmpty())
            return false;
        socket = runtime + '/' + socket;
    }
    return connectsUnix(socket, false, deadline);
}

} // namespace

DisplayReach displayReach(const QProcessEnvironment& environment, std::chrono::milliseconds wait)
{
    const QDeadlineTimer deadline(wait);
    const QString x = environment.value(u"DISPLAY"_s);
    const QString wayland = environment.value(u"WAYLAND_DISPLAY"_s);
    // The platforms as the program chooses them (see preferredPlatform()).
    QString platforms = environment.value(u"QT_QPA_PLATFORM"_s);
    if (platforms.isEmpty())
        platforms = wayland.isEmpty() ? u"xcb"_s : u"wayland;xcb"_s;
    DisplayReach reach;
    reach.reachable = false;
    const auto tried = [&reach](const QString& name) {
        if (!reach.unreachable.contains(name))
            reach.unreachable.append(name);
    };
    for (const QString& entry : platforms.split(u';', Qt::SkipEmptyParts)) {
        // "xcb:option=value": the platform's name comes before its options.
        const QString platform = entry.section(u':', 0, 0).trimmed();
        if (platform == u"xcb") {
            if (x.isEmpty())
                continue;
            if (reachesX(x.toLocal8Bit(), deadline))
                return {};
            tried(u"DISPLAY="_s + x);
        } else if (platform.startsWith(u"wayland")) {
            if (reachesWayland(environment, deadline))
                return {};
            if (!wayland.isEmpty())
                tried(u"WAYLAND_DISPLAY="_s + wayland);
        } else {
            // offscreen, minimal, eglfs, vnc...: no display of a desktop to reach.
            return {};
        }
    }
    return reach;
}

} // namespace haltbox
