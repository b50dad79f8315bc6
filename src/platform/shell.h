#pragma once

#include <QUrl>

namespace haltbox {

// Opens a file or an address with its default action.
class Shell
{
public:
    virtual ~Shell() = default;
    // False when nothing could open it.
    virtual bool open(const QUrl& url) = 0;
};

} // namespace haltbox
