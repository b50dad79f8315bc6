/*
 * Returns the desktop entry id and the application name from the build-time definitions in
 * haltbox_version.h.
 */
#include "platform/desktop_id.h"

#include "haltbox_version.h"

namespace haltbox {

QString desktopEntryId()
{
    return QStringLiteral(HALTBOX_APP_ID);
}

QString applicationName()
{
    return QStringLiteral(HALTBOX_APP_NAME);
}

} // namespace haltbox
