#pragma once

#include "platform/command_channel.h"

#include <QProcessEnvironment>

#include <chrono>

namespace haltbox {

// Whether a program started with this environment would reach a display: the window systems that
// Qt will try for it (QT_QPA_PLATFORM, else Wayland first where WAYLAND_DISPLAY names a compositor,
// then X11), each asked by a connection to its socket as libxcb and libwayland make it, without
// speaking their protocols. A platform that needs no display of these (offscreen, eglfs...) counts
// as reached. Each connection waits at most `wait`.
DisplayReach displayReach(const QProcessEnvironment& environment,
                          std::chrono::milliseconds wait = std::chrono::milliseconds(700));

} // namespace haltbox
