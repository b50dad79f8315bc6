#include "settings/scrambler.h"

#include "platform/utf8_text.h"

namespace haltbox {

namespace {

// The letter count of a stored form, halved and rounded to a whole number, a half to the even
// neighbour. For every form that scrambleBytes made this is the byte count of the plain text.
qsizetype roundedHalf(qsizetype letters)
{
    const qsizetype whole = letters / 2;
    if (letters % 2 == 0)
        return whole;
    return whole % 2 == 0 ? whole : whole + 1;
}

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

} // namespace

QString scrambleBytes(QByteArrayView bytes)
{
    const int d = scrambleDivisor(bytes.size());
    QString out;
    out.reserve(bytes.size() * 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int x = static_cast<unsigned char>(bytes[i]);
        const int q = x / d;
        const int r = x % d;
        // Positions count from 1: the odd ones put the quotient first from "A", the remainder back
        // from "Z"; the even ones the other way round.
        if (i % 2 == 0) {
            out.append(QChar(u'A' + q));
            out.append(QChar(u'Z' - r));
        } else {
            out.append(QChar(u'Z' - q));
            out.append(QChar(u'A' + r));
        }
    }
    return out;
}

QByteArray unscrambleBytes(QStringView stored)
{
    const int d = scrambleDivisor(roundedHalf(stored.size()));
    const qsizetype pairs = stored.size() / 2;
    QByteArray out;
    out.reserve(pairs);
    for (qsizetype i = 0; i < pairs; ++i) {
        const char16_t l1 = stored[2 * i].unicode();
        const char16_t l2 = stored[2 * i + 1].unicode();
        if (l1 < u'A' || l1 > u'Z' || l2 < u'A' || l2 > u'Z')
            return {};
        int q = 0;
        int r = 0;
        if (i % 2 == 0) {
            q = l1 - u'A';
            r = u'Z' - l2;
        } else {
            q = u'Z' - l1;
            r = l2 - u'A';
        }
        const int code = q * d + r;
        if (code > 255)
            return {};
        out.append(static_cast<char>(code));
    }
    return out;
}

bool isValidUtf8(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        qsizetype len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
            min = 0x10000;
        } else {
            return false;
        }
        if (n - i < len)
            return false;
        for (qsizetype k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(bytes[i + k]);
            if (!isContinuation(cc))
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

QString scrambleText(const QString& text)
{
    // An unpaired surrogate has no UTF-8 form; converting it would silently change the text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return {};
    }
    return scrambleBytes(text.toUtf8());
}

QString unscrambleText(const QString& text)
{
    const QByteArray bytes = unscrambleBytes(text);
    if (!isValidUtf8(bytes))
        return {};
    // A password may begin with U+FEFF: it must come back with it.
    return textFromUtf8(bytes);
}

} // namespace haltbox
