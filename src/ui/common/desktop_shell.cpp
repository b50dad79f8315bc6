#include "ui/common/desktop_shell.h"

#include <QDesktopServices>

namespace haltbox {

bool DesktopShell::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace haltbox
