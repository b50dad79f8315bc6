#pragma once

#include <QIcon>

namespace haltbox {

// The program's icon: a red octagon with a white bar, drawn at the usual sizes.
QIcon programIcon();

} // namespace haltbox
