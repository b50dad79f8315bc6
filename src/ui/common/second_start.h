#pragma once

#include <cstdio>

namespace haltbox {

class Prompts;
class SessionInstance;
class TerminationSignals;

// A start that finds the session's program running (Claim::Running): asks that program to show its
// main window and prints one line on standard error. When the running program did not show its
// window (it hangs, or the name belongs to another program), the same words are shown on screen too,
// in a warning message: a start from the desktop menu or the autostart entry has no terminal. A
// termination signal (`signals`, when given) closes that message. Returns the exit code: 0 when the
// window was shown, 1 when not.
int answerSecondStart(SessionInstance& instance, Prompts& prompts, TerminationSignals* signals = nullptr,
                      std::FILE* errors = stderr);

} // namespace haltbox
