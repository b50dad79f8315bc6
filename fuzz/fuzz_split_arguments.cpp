// The command line comes from whoever starts the program: any text must split without harm, and
// the result must be one of the three codes with items that never contain a blank.
#include "startup/command_line.h"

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
    return 0;
}
