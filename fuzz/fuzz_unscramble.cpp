// Fuzzes the scrambler: any stored text must unscramble without crashing, and every text scrambles
// into letters that unscramble to the same text.
#include "platform/utf8_text.h"
#include "settings/scrambler.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace haltbox;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool allLetters(const QString& s)
{
    for (const QChar c : s) {
        if (c < u'A' || c > u'Z')
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // As a stored text: either as Latin-1 letters or as whatever the UTF-8 holds.
    const QString asLatin1 = QString::fromLatin1(bytes);
    const QString plain1 = unscrambleText(asLatin1);
    check(plain1.isEmpty() || isValidUtf8(plain1.toUtf8()));
    unscrambleText(textFromUtf8(bytes));
    const QByteArray raw = unscrambleBytes(asLatin1);
    check(raw.isEmpty() || raw.size() == asLatin1.size() / 2);

    // As plain bytes: the letter form has two letters a byte and gives the bytes back.
    const QString storedBytes = scrambleBytes(bytes);
    check(storedBytes.size() == 2 * bytes.size() && allLetters(storedBytes));
    check(unscrambleBytes(storedBytes) == bytes);

    // As a plain text, when the bytes are UTF-8.
    if (isValidUtf8(bytes)) {
        const QString text = textFromUtf8(bytes);
        const QString stored = scrambleText(text);
        check(stored.size() == 2 * bytes.size() && allLetters(stored));
        check(unscrambleText(stored) == text);
    }
    return 0;
}
