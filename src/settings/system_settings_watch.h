#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QFileSystemWatcher;

namespace haltbox {

// Watches the two system files in the running program: the policy file in the system's own folder
// and the machine's defaults that are in use (or, where none is, the first configuration folder's).
// The folders are watched as well as the files, since an administrator's tools replace a file by
// renaming a new one over it. A burst of changes (an editor's temporary files, a rename) is taken as
// one: once the folders have been quiet for a moment, changed() is emitted when either file's
// contents, or its presence, differ from what they were. The settings in force are not read again.
class SystemSettingsWatch final : public QObject
{
    Q_OBJECT
public:
    explicit SystemSettingsWatch(QObject* parent = nullptr);
    ~SystemSettingsWatch() override;

    // The folders watched: those that exist.
    QStringList folders() const;
    // A burst of changes is under way: the folders have not been quiet long enough yet.
    bool isSettling() const { return m_quiet.isActive(); }

Q_SIGNALS:
    void changed();

private:
    struct Snapshot
    {
        QString machineFile;
        QByteArray machine;
        QByteArray policy;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const;
    void settle();
    void watchFiles(const Snapshot& files);

    QString m_policyFile;
    QString m_machineFolder;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer m_quiet;
    Snapshot m_seen;
};

} // namespace haltbox
