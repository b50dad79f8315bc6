#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace haltbox {

// One running process as it was seen: its id, its name, and the moment it started (in the system's
// clock ticks since boot), which tells it from a later process that was given the same id.
struct SeenProcess
{
    qint64 pid = 0;
    QString name;
    quint64 startTicks = 0;

    bool operator==(const SeenProcess&) const = default;
};

// The user's running processes, and the news that one of them ended. A watch costs no wake-up while
// the process runs: the system tells when it ends.
class ProcessWatch : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ProcessWatch() override = default;

    // The process with this id as it runs now; nothing when none runs with it, or it is not this
    // user's.
    virtual std::optional<SeenProcess> process(qint64 pid) const = 0;
    // Every process of this user whose name is `name` (the kernel's short name, or the file name of
    // the program it runs), this program itself left out.
    virtual std::vector<SeenProcess> processesNamed(const QString& name) const = 0;
    // Watches the process: true when it runs and is the one seen (the same start); false when it
    // has ended already or its id now belongs to another process. ended() follows once.
    virtual bool watch(const SeenProcess& process) = 0;
    // Stops watching it (nothing when it is not watched).
    virtual void unwatch(qint64 pid) = 0;

Q_SIGNALS:
    // A watched process ended.
    void ended(qint64 pid);
};

} // namespace haltbox
