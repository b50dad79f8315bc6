#pragma once

#include "platform/process_watch.h"

#include <QString>

#include <map>
#include <memory>

class QSocketNotifier;

namespace haltbox {

// The process watch of Linux: the processes read from a /proc folder, each watched process through a
// pidfd (pidfd_open) that becomes readable when it ends, on the event loop of the thread that made
// this. The start time checked after the pidfd is open makes sure the id still names the process
// that was seen.
class PidfdProcessWatch final : public ProcessWatch
{
    Q_OBJECT
public:
    // `procRoot` is the folder of the process list ("/proc"); `uid` the user whose processes count.
    explicit PidfdProcessWatch(QString procRoot = QStringLiteral("/proc"), QObject* parent = nullptr);
    PidfdProcessWatch(QString procRoot, unsigned uid, QObject* parent = nullptr);
    ~PidfdProcessWatch() override;

    std::optional<SeenProcess> process(qint64 pid) const override;
    std::vector<SeenProcess> processesNamed(const QString& name) const override;
    bool watch(const SeenProcess& process) override;
    void unwatch(qint64 pid) override;

private:
    struct Watched
    {
        int fd = -1;
        std::unique_ptr<QSocketNotifier> notifier;
    };
    void endedNow(qint64 pid);

    QString m_root;
    unsigned m_uid;
    std::map<qint64, Watched> m_watched;
};

// The start of a process (field 22 of /proc/PID/stat, in clock ticks since boot), read from the stat
// file's text; nothing when the text is not one.
std::optional<quint64> processStartTicks(const QByteArray& statText);

} // namespace haltbox
