// The command line comes from whoever starts the program: any text must split without harm, and
// the result must be one of the three codes with items that never contain a blank; read as a command,
// a moment must survive its trip to the running program.
#include "settings/command_line.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList items;
    const int rc = haltbox::splitArguments(text, items, QStringLiteral("/"));
    if (rc != haltbox::kSplitDone && rc != haltbox::kSplitEmpty && rc != haltbox::kSplitFailed)
        std::abort();
    for (const QString& item : items) {
        if (item.contains(u' '))
            std::abort();
    }
    if (rc == haltbox::kSplitEmpty && !items.isEmpty())
        std::abort();
    (void)haltbox::parseSwitches(text);
    // The same text as the words of a command: a moment read from it reads back from its own text.
    const haltbox::SessionCommand command = haltbox::parseSessionCommand(text.split(u' '));
    if (command.kind == haltbox::SessionCommand::Kind::Activate &&
        haltbox::parseWhen({haltbox::whenText(command.when)}) != command.when)
        std::abort();
    return 0;
}
