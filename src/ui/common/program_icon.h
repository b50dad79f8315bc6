#pragma once

#include <QIcon>

namespace haltbox {

// The program's icon: a red octagon with a dark red border and a white bar, from the vector file
// resources/icons/haltbox.svg built into the program, drawn sharp at any size.
QIcon programIcon();

} // namespace haltbox
