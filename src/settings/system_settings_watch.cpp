#include "settings/system_settings_watch.h"

#include "platform/system_settings_location.h"
#include "settings/system_layer.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace haltbox {

namespace {

// Larger files are refused when read; their first bytes are enough to see a change.
constexpr qint64 kMostBytes = 1024 * 1024;
// How long the folders stay quiet before a burst of changes counts as over.
constexpr int kQuietMs = 500;

QByteArray contentsOf(const QString& file)
{
    if (file.isEmpty() || !QFileInfo::exists(file))
        return QByteArrayLiteral("\0missing");
    const SystemFileBytes read = readSystemSettingsBytes(file, kMostBytes);
    return read.error.isEmpty() ? read.bytes : QByteArrayLiteral("\0unreadable: ") + read.error.toUtf8();
}

// The folder of the machine's defaults: that of the file in use, else where the first
// configuration folder would hold it.
QString machineFolder()
{
    const QString inUse = systemSettingsFile(kMachineSettingsFile);
    if (!inUse.isEmpty())
        return QFileInfo(inUse).absolutePath();
    const QStringList folders = systemSettingsFolders();
    return folders.isEmpty() ? QString() : folders.front();
}

} // namespace

SystemSettingsWatch::SystemSettingsWatch(QObject* parent)
    : QObject(parent), m_policyFile(policySettingsFile(kPolicySettingsFile).shownFile),
      m_machineFolder(machineFolder()), m_watcher(new QFileSystemWatcher(this))
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &SystemSettingsWatch::settle);
    for (const QString& folder : {QFileInfo(m_policyFile).absolutePath(), m_machineFolder}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !m_watcher->directories().contains(folder))
            m_watcher->addPath(folder);
    }
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_quiet.start(); });
    // A folder's news covers files that come, go or are renamed; an edit in place is the file's own.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_quiet.start(); });
    m_seen = snapshot();
    watchFiles(m_seen);
}

void SystemSettingsWatch::watchFiles(const Snapshot& files)
{
    for (const QString& file : {m_policyFile, files.machineFile}) {
        if (!file.isEmpty() && QFileInfo(file).isFile() && !m_watcher->files().contains(file))
            m_watcher->addPath(file);
    }
}

SystemSettingsWatch::~SystemSettingsWatch() = default;

QStringList SystemSettingsWatch::folders() const
{
    return m_watcher->directories();
}

SystemSettingsWatch::Snapshot SystemSettingsWatch::snapshot() const
{
    Snapshot s;
    s.machineFile = systemSettingsFile(kMachineSettingsFile);
    s.machine = contentsOf(s.machineFile);
    s.policy = contentsOf(m_policyFile);
    return s;
}

void SystemSettingsWatch::settle()
{
    Snapshot now = snapshot();
    // A file replaced by a rename is a new file, watched anew.
    watchFiles(now);
    if (now == m_seen)
        return;
    m_seen = std::move(now);
    Q_EMIT changed();
}

} // namespace haltbox
