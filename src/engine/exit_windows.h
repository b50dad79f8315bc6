#pragma once

#include "platform/session_exit.h"

#include <QString>

namespace haltbox {

class Prompts;

// What the program does once a request to end the session has been answered: a refusal is reported
// to the user with its reason, in a message of its own on top of every window (the main window may be
// hidden in the tray, and the program cannot end before the message is answered); an accepted one
// shows nothing. Every way the program ends the session comes through AutomaticTermination, which
// calls this.
void reportSessionExit(Prompts& prompts, const SessionExitResult& result);

// The message for a refused request.
QString exitRefusedText(const QString& reason);

} // namespace haltbox
