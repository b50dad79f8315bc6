#pragma once

#include "platform/shell.h"

namespace haltbox {

// Opens files and addresses with the desktop's default application.
class DesktopShell final : public Shell
{
public:
    bool open(const QUrl& url) override;
    Opener openerFor(const QString& mimeType) override;
};

} // namespace haltbox
