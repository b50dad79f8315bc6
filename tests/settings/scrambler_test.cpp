#include "settings/scrambler.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace haltbox;

namespace {

bool allLetters(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

// Byte counts that reach every remainder of the divisor's modulus, and wrap once.
constexpr int kLengths = 2 * kScrambleModulus + 1;

} // namespace

TEST(ScramblerTest, DivisorStaysWithinTenToTwentySixForEveryLength)
{
    for (int n = 0; n < 4 * kScrambleModulus; ++n) {
        EXPECT_GE(scrambleDivisor(n), 10) << n;
        EXPECT_LE(scrambleDivisor(n), 26) << n;
    }
}

TEST(ScramblerTest, EveryByteRoundTripsAtEveryLengthAndPosition)
{
    for (int n = 1; n <= kLengths; ++n) {
        for (int b = 0; b < 256; ++b) {
            // Both positions of a pair (odd and even) carry the byte, at every divisor.
            const QByteArray plain(n, static_cast<char>(b));
            const QString stored = scrambleBytes(plain);
            ASSERT_EQ(stored.size(), 2 * n);
            ASSERT_TRUE(allLetters(stored)) << stored.toStdString();
            ASSERT_EQ(unscrambleBytes(stored), plain) << "byte " << b << " length " << n;
        }
    }
}

TEST(ScramblerTest, MixedBytesRoundTrip)
{
    for (int n = 0; n <= kLengths; ++n) {
        QByteArray plain;
        for (int i = 0; i < n; ++i)
            plain.append(static_cast<char>((i * 97 + n * 31) % 256));
        EXPECT_EQ(unscrambleBytes(scrambleBytes(plain)), plain) << n;
    }
}

TEST(ScramblerTest, EveryCharacterCodeUpTo255RoundTripsAsText)
{
    for (int code = 0; code < 256; ++code) {
        for (int k = 1; k <= kLengths; ++k) {
            const QString plain(k, QChar(code));
            const QString stored = scrambleText(plain);
            // Codes from 128 on take two UTF-8 bytes, and so four letters.
            ASSERT_EQ(stored.size(), 2 * plain.toUtf8().size());
            ASSERT_TRUE(allLetters(stored));
            ASSERT_EQ(unscrambleText(stored), plain) << "code " << code << " length " << k;
        }
    }
}

TEST(ScramblerTest, WorkedExamples)
{
    // "Hi": n = 2, d = 12. 'H' 72 = 6 * 12 + 0 -> "A"+6, "Z"-0; 'i' 105 = 8 * 12 + 9 -> "Z"-8, "A"+9.
    EXPECT_EQ(scrambleText(QStringLiteral("Hi")), QStringLiteral("GZRJ"));
    // "abc": n = 3, d = 13. 97 = 7*13+6, 98 = 7*13+7, 99 = 7*13+8.
    EXPECT_EQ(scrambleText(QStringLiteral("abc")), QStringLiteral("HTSHHR"));
    EXPECT_EQ(unscrambleText(QStringLiteral("GZRJ")), QStringLiteral("Hi"));
    EXPECT_EQ(unscrambleText(QStringLiteral("HTSHHR")), QStringLiteral("abc"));
}

TEST(ScramblerTest, EmptyTextMapsToEmptyText)
{
    EXPECT_EQ(scrambleText(QString()), QString());
    EXPECT_EQ(unscrambleText(QString()), QString());
}

TEST(ScramblerTest, HandEditedStoredTexts)
{
    struct Case
    {
        const char* stored;
        const char* plain;
    };
    const Case cases[] = {
        {"GZR1", ""},    // a digit
        {"GZrJ", ""},    // a lower-case letter
        {"G ZRJ", ""},   // a blank shifts the pairs
        {"[ZRJ", ""},    // just past "Z" in the code table
        {"ZZ", ""},      // 25 * 11 + 0 is beyond 255
        {"GZRJ1", "Hi"}, // odd length: 2.5 rounds to 2, the left-over character is ignored
        // 3.5 rounds to 4: the divisor is that of four bytes (14), not of three.
        {"HTSHHRX", "hij"},
        {"G", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unscrambleText(QString::fromLatin1(c.stored)), QString::fromLatin1(c.plain)) << c.stored;
}

TEST(ScramblerTest, NonAsciiTextRoundTripsThroughItsUtf8Bytes)
{
    const QString texts[] = {
        QStringLiteral("Grüße, Jürgen"),
        QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"), // three CJK characters
        QString::fromUtf8("pa\xf0\x9f\x98\x80ss"),                 // a character beyond the BMP
        // A leading U+FEFF is part of the password, not a byte order mark to drop on the way back.
        QString(QChar(0xFEFF)) + QStringLiteral("starts with a byte order mark"),
        QString(QChar(0xFEFF)),
        QString(QChar(0)) + QStringLiteral("nul inside") + QChar(0),
    };
    for (const QString& t : texts) {
        const QString stored = scrambleText(t);
        EXPECT_EQ(stored.size(), 2 * t.toUtf8().size());
        EXPECT_TRUE(allLetters(stored));
        EXPECT_EQ(unscrambleText(stored), t) << t.toStdString();
    }
}

TEST(ScramblerTest, BytesThatAreNotUtf8GiveTheEmptyText)
{
    const QByteArray notUtf8[] = {
        QByteArray("\xff"),
        QByteArray("ok\xc3"),          // cut short
        QByteArray("\xc0\xaf"),        // overlong "/"
        QByteArray("\xed\xa0\x80"),    // a surrogate
        QByteArray("\xf4\x90\x80\x80") // beyond U+10FFFF
    };
    for (const QByteArray& bytes : notUtf8) {
        const QString stored = scrambleBytes(bytes);
        EXPECT_EQ(unscrambleBytes(stored), bytes);
        EXPECT_EQ(unscrambleText(stored), QString()) << bytes.toHex().toStdString();
    }
}

TEST(ScramblerTest, TextWithoutUtf8FormGivesTheEmptyText)
{
    const QString lone = QStringLiteral("ab") + QChar(0xD800) + QStringLiteral("cd");
    EXPECT_EQ(scrambleText(lone), QString());
    EXPECT_EQ(scrambleText(QString(QChar(0xDC00))), QString());
}
