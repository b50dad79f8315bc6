// Fuzzes the reader of stored numbers and switches: it must never crash, its switch readers must
// agree with it, and for short plain decimals it must round exactly as a double does, half to even.
#include "settings/settings_codec.h"

#include <QString>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace haltbox;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool sameReading(const NumberReading& a, const NumberReading& b)
{
    return a.isNumber == b.isNumber && a.overflow == b.overflow && a.value == b.value;
}

// Builds a short decimal from the bytes (at most 15 significant digits, a small exponent), so that
// a double holds it closely enough to tell an exact half from its neighbours.
void checkAgainstDouble(const uint8_t* data, size_t size)
{
    if (size < 4)
        return;
    const bool negative = data[0] & 1;
    const int intDigits = data[0] >> 1 & 7;                      // 0..7
    const int fracDigits = data[1] & 7;                          // 0..7
    const int exponent = static_cast<int>(data[1] >> 3 & 7) - 3; // -3..4
    const bool withExponent = data[2] & 1;
    std::string text = negative ? "-" : "";
    size_t k = 3;
    auto digit = [&] { return static_cast<char>('0' + (k < size ? data[k++] % 10 : 5)); };
    if (intDigits == 0)
        text += '0';
    for (int i = 0; i < intDigits; ++i)
        text += digit();
    if (fracDigits > 0) {
        text += '.';
        for (int i = 0; i < fracDigits; ++i)
            text += digit();
    }
    if (withExponent)
        text += "e" + std::to_string(exponent);

    const std::string plain = text[0] == '-' ? text.substr(1) : text;
    double magnitude = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), magnitude);
    check(res.ec == std::errc() && res.ptr == plain.data() + plain.size());
    const double expected = std::nearbyint(negative ? -magnitude : magnitude);

    const NumberReading r = readNumber(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    check(r.isNumber && !r.overflow);
    check(static_cast<double>(r.value) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::fesetround(FE_TONEAREST);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const NumberReading r = readNumber(text);
    check(r.isNumber || (!r.overflow && r.value == 0));
    check(!r.overflow || r.value == 0);
    check(sameReading(readNumber(QStringLiteral("   ") + text), r));

    for (const bool fallback : {false, true}) {
        check(readOnIf1(text, fallback) == (r.isNumber ? !r.overflow && r.value == 1 : fallback));
        check(readOffIf0(text, fallback) == (r.isNumber ? r.overflow || r.value != 0 : fallback));
    }
    const std::int16_t n16 = readInt16(text, 1234);
    check(!r.isNumber                                           ? n16 == 0
          : (r.overflow || r.value < -32768 || r.value > 32767) ? n16 == 1234
                                                                : n16 == r.value);
    const std::int32_t n32 = readInt32(text, 1234);
    check(!r.isNumber                                                     ? n32 == 0
          : (r.overflow || r.value != static_cast<std::int32_t>(r.value)) ? n32 == 1234
                                                                          : n32 == r.value);

    // Every number the writers store reads back as itself.
    if (size >= 8) {
        std::int64_t n = 0;
        std::memcpy(&n, data, sizeof n);
        if (n != INT64_MIN) {
            const NumberReading back = readNumber(writeNumber(n));
            check(back.isNumber && !back.overflow && back.value == n);
        }
    }

    checkAgainstDouble(data, size);
    return 0;
}
