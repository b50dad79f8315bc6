/*
 * Reads and writes the texts in which each setting is stored. readNumber parses the number at the
 * start of a text into a rounded 64-bit value, and the field and switch readers build on its
 * result: they apply the field's width, or return a fallback when the text does not begin with a
 * number. The writers produce texts the readers take back unchanged: switches as "1" or "0",
 * numbers as plain decimal, folder lists joined at the separator. isPlainWholeNumber, with
 * trimBlanks, tells whether a stored text is exactly a whole number rather than one that was
 * rounded.
 */
#include "settings/settings_codec.h"

#include <limits>
#include <string>

namespace haltbox {

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A bound on the exponent that is far beyond any number that fits in 64 bits and far from the limits
// of the arithmetic below.
constexpr std::int64_t kExponentCap = 1'000'000'000;

} // namespace

NumberReading readNumber(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // The significant digits and the power of ten that scales them.
    std::string digits;
    const qsizetype digitsStart = i;
    while (i < n && isDigit(text[i]))
        digits.push_back(static_cast<char>(text[i++].unicode()));
    // With no digit before the point, ".5", "-" and "" are not numbers, and the reading keeps
    // isNumber false and value 0.
    if (i == digitsStart)
        return {};
    std::int64_t scale = 0;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            digits.push_back(static_cast<char>(text[i++].unicode()));
            --scale;
        }
    }
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            expNegative = text[j] == u'-';
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            std::int64_t exponent = 0;
            while (j < n && isDigit(text[j])) {
                // Further exponent digits are still consumed but no longer grow the value. A huge
                // exponent therefore cannot overflow, and it still pushes wholeDigits past 19,
                // which reports overflow.
                if (exponent < kExponentCap)
                    exponent = exponent * 10 + (text[j].unicode() - u'0');
                ++j;
            }
            scale += expNegative ? -exponent : exponent;
        }
    }

    NumberReading out;
    out.isNumber = true;

    // Leading zeros say nothing; trailing zeros move into the scale, so that every digit left after
    // the last one of the whole part makes a non-zero remainder.
    const auto first = digits.find_first_not_of('0');
    // An all-zero number such as "0", "0.00" or "-0e5" reads as 0 without overflow.
    if (first == std::string::npos)
        return out;
    digits.erase(0, first);
    // Example: "7.50" gives digits "750" and scale -2, which become "75" and scale -1, so
    // wholeDigits = 2 - 1 = 1.
    while (digits.back() == '0') {
        digits.pop_back();
        ++scale;
    }

    const auto count = static_cast<std::int64_t>(digits.size());
    const std::int64_t wholeDigits = count + scale;
    // Nineteen digits stay below 2^64, so the accumulation below cannot wrap. Numbers that fit in
    // 19 digits but exceed the int64 range are caught after rounding.
    if (wholeDigits > 19) {
        out.overflow = true;
        return out;
    }

    std::uint64_t whole = 0; // at most 19 digits: below 2^64
    for (std::int64_t k = 0; k < wholeDigits; ++k)
        whole =
            whole * 10 + (k < count ? static_cast<std::uint64_t>(digits[static_cast<size_t>(k)] - '0') : 0);

    // The first digit after the point decides, with the parity of the whole part for an exact half.
    if (wholeDigits >= 0 && wholeDigits < count) {
        const int firstFraction = digits[static_cast<size_t>(wholeDigits)] - '0';
        const bool moreFollow = wholeDigits + 1 < count;
        // Examples: "2.5" stays 2 (even), "3.5" becomes 4, "2.51" becomes 3, "0.5" gives 0 and
        // "0.6" gives 1.
        if (firstFraction > 5 || (firstFraction == 5 && (moreFollow || whole % 2 == 1)))
            ++whole;
    }

    // Rounding up can carry a 19-digit value past the int64 maximum. Because the magnitude is
    // checked before the sign is applied, -2^63 is also reported as overflow.
    if (whole > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        out.overflow = true;
        return out;
    }
    const auto magnitude = static_cast<std::int64_t>(whole);
    out.value = negative ? -magnitude : magnitude;
    return out;
}

bool isPlainWholeNumber(QStringView text)
{
    const QString trimmed = trimBlanks(text); // the view below must not outlive it
    const QStringView t(trimmed);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    // A blank text, or a sign alone, is not a whole number.
    if (i == t.size())
        return false;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i]))
            return false;
    }
    return true;
}

std::int16_t readInt16(QStringView text, std::int16_t fallback)
{
    const NumberReading r = readNumber(text);
    // Overflow and out-of-width numbers give fallback. A text without a number passes this check
    // with value 0, so it gives 0.
    if (r.overflow || r.value < std::numeric_limits<std::int16_t>::min() ||
        r.value > std::numeric_limits<std::int16_t>::max())
        return fallback;
    return static_cast<std::int16_t>(r.value);
}

std::int32_t readInt32(QStringView text, std::int32_t fallback)
{
    const NumberReading r = readNumber(text);
    if (r.overflow || r.value < std::numeric_limits<std::int32_t>::min() ||
        r.value > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(r.value);
}

bool readOnIf1(QStringView text, bool fallback)
{
    const NumberReading r = readNumber(text);
    if (!r.isNumber)
        return fallback;
    // An overflowing number counts as not 1, so the switch is off.
    return !r.overflow && r.value == 1;
}

bool readOffIf0(QStringView text, bool fallback)
{
    const NumberReading r = readNumber(text);
    if (!r.isNumber)
        return fallback;
    // An overflowing number counts as non-zero, so the switch is on.
    return r.overflow || r.value != 0;
}

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin).toString();
}

QStringList readFolderList(QStringView text)
{
    // Splitting the empty text would give one empty folder, so it is handled separately as the
    // empty list.
    if (text.isEmpty())
        return {};
    QStringList out;
    for (const QStringView part : text.split(kFolderSeparator))
        out.append(part.toString());
    return out;
}

QString writeFolderList(const QStringList& folders)
{
    return folders.join(kFolderSeparator);
}

QString writeSwitch(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString writeNumber(std::int64_t value)
{
    return QString::number(value);
}

QString driveLettersOf(const QStringList& entries)
{
    QString out;
    for (const QString& entry : entries) {
        if (!entry.isEmpty())
            out.append(entry.front().toUpper());
    }
    return out;
}

} // namespace haltbox
