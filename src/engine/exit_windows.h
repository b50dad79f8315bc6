#pragma once

#include "platform/session_exit.h"

#include <QString>

#include <cstdint>

namespace haltbox {

class Prompts;

// Asks the session to end with the given exit flags. Every way the program ends the session
// comes through here. A request that is refused is reported to the user with its reason, in a
// message of its own on top of every window (the main window may be hidden in the tray, and the
// program cannot end before the message is answered); an accepted one shows nothing. Pending window
// events are processed once before returning. True when accepted.
bool exitWindows(SessionExit& sessionExit, Prompts& prompts, std::int32_t flags);
// What exitWindows() does once the request has been answered: a refusal reported, the pending
// window events processed once.
void reportSessionExit(Prompts& prompts, const SessionExitResult& result);

// The message for a refused request.
QString exitRefusedText(const QString& reason);

} // namespace haltbox
