#pragma once

#include "platform/notifications.h"

#include <QIcon>

namespace haltbox {

// The program's icon: a red octagon with a dark red border and a white bar, from the vector file
// resources/icons/haltbox.svg built into the program, drawn sharp at any size.
QIcon programIcon();

// The same icon drawn at `size` pixels square, as a picture to send with a desktop notification.
NotificationImage programIconImage(int size);

} // namespace haltbox
