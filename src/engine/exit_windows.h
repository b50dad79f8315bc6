#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace haltbox {

class Prompts;
class SessionExit;

// Asks the session to end with the given exit flags. Every way the program ends the session
// comes through here. A request that is refused is reported to the user with its reason; an accepted one
// shows nothing. Pending window events are processed once before returning. True when accepted.
bool exitWindows(SessionExit& sessionExit, Prompts& prompts, std::int32_t flags, QWidget* parent = nullptr);

// The message for a refused request.
QString exitRefusedText(const QString& reason);

} // namespace haltbox
