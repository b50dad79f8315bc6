#include "platform/system_settings_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace haltbox {

QString systemSettingsFile(const QString& name)
{
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    const QStringList folders = dirs.split(u':', Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        // The base directory specification ignores relative paths.
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString path = folder + QStringLiteral("/Morvane/HaltBox/") + name;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

} // namespace haltbox
