#pragma once

#include <QString>
#include <QUrl>

namespace haltbox {

// Opens a file or an address with its default action.
class Shell
{
public:
    virtual ~Shell() = default;
    // False when nothing could open it.
    virtual bool open(const QUrl& url) = 0;

    // Whether the desktop could open a local file of a MIME type by its default action.
    enum class Opener {
        Found,    // a program opens it (or the system cannot tell: the attempt decides)
        NoOpener, // the desktop's own opener of files is missing
        NoReader, // the opener is there, but no program takes this type
    };
    virtual Opener openerFor(const QString& mimeType)
    {
        static_cast<void>(mimeType);
        return Opener::Found;
    }
};

} // namespace haltbox
