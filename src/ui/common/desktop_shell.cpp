/*
 * Passes addresses to QDesktopServices and asks the platform layer which opener handles a MIME
 * type; it keeps no state.
 */
#include "ui/common/desktop_shell.h"

#include "platform/file_openers.h"

#include <QDesktopServices>

namespace haltbox {

bool DesktopShell::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

Shell::Opener DesktopShell::openerFor(const QString& mimeType)
{
    return desktopOpenerFor(mimeType);
}

} // namespace haltbox
