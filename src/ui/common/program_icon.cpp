#include "ui/common/program_icon.h"

// The resources live in a static library: registering them here also makes the linker keep them.
// Q_INIT_RESOURCE declares a function, so it is called outside the namespace.
static void registerResources()
{
    Q_INIT_RESOURCE(haltbox);
}

namespace haltbox {

QIcon programIcon()
{
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
    // Drawn from the vector file at the size asked for, by Qt's SVG icon engine.
    return QIcon(QStringLiteral(":/icons/haltbox.svg"));
}

} // namespace haltbox
