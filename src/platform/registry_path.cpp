/*
 * Splits a key path at backslashes by walking a view of it, returning nothing at the first empty
 * level; for example "A\B\" gives A and B, while "A\\B" and "\" give nothing.
 */
#include "platform/registry_path.h"

namespace haltbox {

std::optional<QStringList> splitKeyPath(const QString& path)
{
    QStringView rest(path);
    if (rest.isEmpty())
        return QStringList();
    if (rest.startsWith(u'\\'))
        return std::nullopt;
    if (rest.endsWith(u'\\'))
        rest.chop(1);
    QStringList levels;
    for (const QStringView level : rest.split(u'\\')) {
        if (level.isEmpty())
            return std::nullopt;
        levels.append(level.toString());
    }
    return levels;
}

} // namespace haltbox
