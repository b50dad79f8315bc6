#include "platform/linux/pidfd_process_watch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef SYS_pidfd_open
#define SYS_pidfd_open 434
#endif

namespace haltbox {

namespace {

// Called directly: the C library's wrapper is not declared for C++ on every system.
int openPidfd(qint64 pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0U));
}

QByteArray readSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(64 * 1024);
}

} // namespace

std::optional<quint64> processStartTicks(const QByteArray& statText)
{
    // The name in parentheses may hold blanks and parentheses itself: the fields count from the last
    // closing one. After it come field 3 (the state) ... field 22 (the start time).
    const qsizetype close = statText.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = statText.mid(close + 1).simplified().split(' ');
    constexpr int kStartField = 22 - 3;
    if (fields.size() <= kStartField)
        return std::nullopt;
    bool ok = false;
    const quint64 ticks = fields[kStartField].toULongLong(&ok);
    return ok ? std::optional<quint64>(ticks) : std::nullopt;
}

PidfdProcessWatch::PidfdProcessWatch(QString procRoot, QObject* parent)
    : PidfdProcessWatch(std::move(procRoot), ::getuid(), parent)
{
}

PidfdProcessWatch::PidfdProcessWatch(QString procRoot, unsigned uid, QObject* parent)
    : ProcessWatch(parent), m_root(std::move(procRoot)), m_uid(uid)
{
}

PidfdProcessWatch::~PidfdProcessWatch()
{
    for (auto& [pid, w] : m_watched) {
        w.notifier.reset();
        ::close(w.fd);
    }
}

std::optional<SeenProcess> PidfdProcessWatch::process(qint64 pid) const
{
    if (pid <= 0)
        return std::nullopt;
    const QString folder = m_root + u'/' + QString::number(pid);
    struct stat info = {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid != m_uid)
        return std::nullopt;
    const std::optional<quint64> start = processStartTicks(readSmallFile(folder + QStringLiteral("/stat")));
    if (!start)
        return std::nullopt;
    SeenProcess p;
    p.pid = pid;
    p.name = QString::fromLocal8Bit(readSmallFile(folder + QStringLiteral("/comm"))).trimmed();
    p.startTicks = *start;
    return p;
}

std::vector<SeenProcess> PidfdProcessWatch::processesNamed(const QString& name) const
{
    std::vector<SeenProcess> found;
    if (name.isEmpty())
        return found;
    const qint64 self = ::getpid();
    const QStringList entries = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok || pid == self)
            continue;
        std::optional<SeenProcess> p = process(pid);
        if (!p)
            continue;
        // The kernel keeps 15 bytes of the name; the program's file names it whole.
        const QByteArray cmdline = readSmallFile(m_root + u'/' + entry + QStringLiteral("/cmdline"));
        const QString program =
            QFileInfo(QString::fromLocal8Bit(cmdline.left(cmdline.indexOf('\0')))).fileName();
        if (p->name == name || program == name) {
            if (!program.isEmpty() && program.startsWith(p->name))
                p->name = program;
            found.push_back(*p);
        }
    }
    return found;
}

bool PidfdProcessWatch::watch(const SeenProcess& seen)
{
    if (m_watched.count(seen.pid) != 0)
        return true;
    const int fd = openPidfd(seen.pid);
    if (fd < 0)
        return false;
    // The id may have passed to another process between the look and the pidfd: the start of the
    // process the pidfd holds must be the one seen.
    const std::optional<SeenProcess> now = process(seen.pid);
    if (!now || now->startTicks != seen.startTicks) {
        ::close(fd);
        return false;
    }
    Watched& w = m_watched[seen.pid];
    w.fd = fd;
    w.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    const qint64 pid = seen.pid;
    connect(w.notifier.get(), &QSocketNotifier::activated, this, [this, pid] { endedNow(pid); });
    return true;
}

void PidfdProcessWatch::unwatch(qint64 pid)
{
    const auto it = m_watched.find(pid);
    if (it == m_watched.end())
        return;
    // The notifier may be the one whose signal runs now: it goes once the event loop has it back.
    QSocketNotifier* notifier = it->second.notifier.release();
    notifier->setEnabled(false);
    notifier->deleteLater();
    ::close(it->second.fd);
    m_watched.erase(it);
}

void PidfdProcessWatch::endedNow(qint64 pid)
{
    unwatch(pid);
    Q_EMIT ended(pid);
}

} // namespace haltbox
