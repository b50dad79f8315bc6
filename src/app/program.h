#pragma once

#include <QStringList>

namespace haltbox {

// The arguments behind the program's path, as the system's text encoding gives them.
QStringList commandLineArguments(int argc, char** argv);

// Runs HaltBox with its command line and returns its exit code: an option (--help, --version,
// --help-file) or a command for the session's running program is answered without a display;
// anything else starts the program with its windows.
int runProgram(int& argc, char** argv);

} // namespace haltbox
