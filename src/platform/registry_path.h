#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace haltbox {

// The levels of a key path ("Software\Morvane\HaltBox"). The empty path is the root and has no
// levels; one trailing "\" is ignored. A path with an empty level (a leading "\", or "\\" inside)
// is not a key path: the result is empty.
std::optional<QStringList> splitKeyPath(const QString& path);

} // namespace haltbox
