#pragma once

#include <QByteArrayList>
#include <QStringList>

class QTextStream;

namespace haltbox {

class RegistryBackend;
struct SystemLayer;

// The haltbox-reg command line: query, add, delete, export and import keys and values of the
// settings store, in the manner of the Windows reg.exe. args are the arguments without the program
// name. Results go to out; a failure is one line "haltbox-reg: ..." on err; delete asks its
// question on out and reads the answer from in. Nothing changes unless the whole command is sound.
// A value that add or import writes to the settings key while the administrator's policy holds it
// is written, and named in one line on err. `system` is the system's settings that this is told
// from; null reads them as the program does (readSystemLayer()), when a write needs them.
// Returns the exit code: 0 done, 1 failed, 2 a usage error.
int runRegTool(const QStringList& args, RegistryBackend& backend, QTextStream& out, QTextStream& err,
               QTextStream& in, const SystemLayer* system = nullptr);

// The same with the arguments as the system gave them. An argument that is not valid UTF-8 would
// reach the store changed (each bad byte as U+FFFD): it is refused with one line, and nothing is
// done (exit code 2).
int runRegTool(const QByteArrayList& rawArgs, RegistryBackend& backend, QTextStream& out, QTextStream& err,
               QTextStream& in, const SystemLayer* system = nullptr);

} // namespace haltbox
