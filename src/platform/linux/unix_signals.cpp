/*
 * Turns SIGTERM, SIGINT and SIGHUP into calls of readPending on the event loop. Each handler sets
 * g_terminationPending and writes the signal's number as one byte into a socket pair, and a
 * QSocketNotifier on the read end calls readPending, which emits terminationRequested once per
 * byte. g_writeFd marks the instance that owns the handlers: another instance made while it lives
 * installs nothing.
 */
#include "platform/linux/unix_signals.h"

#include "platform/linux/termination_pending.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace haltbox {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

// The write end of the pipe of the one live instance; read by the handler.
volatile sig_atomic_t g_writeFd = -1;

extern "C" void haltboxSignalHandler(int signalNumber)
{
    // errno is saved and put back because write may change it under the code the signal
    // interrupted.
    const int savedErrno = errno;
    haltbox::g_terminationPending.store(true, std::memory_order_relaxed);
    const int fd = g_writeFd;
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // Nothing useful can be done about a full pipe: the signals already queued end the program.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

// Both ends are made non-blocking so that the handler's write never stalls on a full pipe and
// readPending's loop ends once the pipe is empty; close-on-exec keeps the descriptors out of
// started programs.
bool makeNonBlockingCloseOnExec(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0)
        return false;
    const int fdFlags = ::fcntl(fd, F_GETFD);
    return fdFlags >= 0 && ::fcntl(fd, F_SETFD, fdFlags | FD_CLOEXEC) >= 0;
}

} // namespace

struct UnixSignals::SavedHandlers
{
    struct sigaction previous[kSignalCount];
};

UnixSignals::UnixSignals(QObject* parent)
    : TerminationSignals(parent), m_saved(std::make_unique<SavedHandlers>())
{
    if (g_writeFd >= 0)
        return; // another instance owns the handlers
    // A new owner of the handlers starts with no request pending.
    g_terminationPending.store(false, std::memory_order_relaxed);
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, m_fds) != 0)
        return;
    if (!makeNonBlockingCloseOnExec(m_fds[0]) || !makeNonBlockingCloseOnExec(m_fds[1])) {
        ::close(m_fds[0]);
        ::close(m_fds[1]);
        m_fds[0] = m_fds[1] = -1;
        return;
    }
    g_writeFd = m_fds[1];

    struct sigaction action = {};
    action.sa_handler = haltboxSignalHandler;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls that a signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &m_saved->previous[i]);

    m_notifier = std::make_unique<QSocketNotifier>(m_fds[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &UnixSignals::readPending);
    m_installed = true;
}

UnixSignals::~UnixSignals()
{
    if (!m_installed)
        return;
    // The old handlers go back before g_writeFd is cleared and the sockets closed, so a late
    // signal never writes to a closed descriptor.
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &m_saved->previous[i], nullptr);
    g_writeFd = -1;
    g_terminationPending.store(false, std::memory_order_relaxed);
    m_notifier.reset();
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

void UnixSignals::readPending()
{
    unsigned char byte = 0;
    // This drains in a loop because one notification may stand for several queued signals: SIGINT
    // then SIGTERM give two emissions, 2 then 15.
    while (::read(m_fds[0], &byte, 1) == 1)
        Q_EMIT terminationRequested(static_cast<int>(byte));
}

} // namespace haltbox
