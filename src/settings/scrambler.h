#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace haltbox {

// The password and the two reminder texts are kept in the settings store in a letter form that hides
// them from a casual look (it is not encryption: there is no key). Every byte of the text's UTF-8 form
// becomes two letters "A"-"Z"; the divisor that splits a byte into the two letters depends on the
// byte count n of the text:  d = n % kScrambleModulus + kScrambleAddend.
//
// d must lie within 10..26 for every n, so that both the quotient (at most 255 / 10 = 25) and the
// remainder (at most d - 1 = 25) of every byte fit in the 26 letters.
inline constexpr int kScrambleModulus = 17;
inline constexpr int kScrambleAddend = 10;
static_assert(kScrambleModulus > 0 && kScrambleAddend >= 10 && kScrambleModulus - 1 + kScrambleAddend <= 26,
              "the scramble divisor must stay within 10..26");

// The divisor for a text of n bytes.
constexpr int scrambleDivisor(qsizetype n)
{
    return static_cast<int>(n % kScrambleModulus) + kScrambleAddend;
}

// The letter form of a byte string: 2 * size letters "A"-"Z".
QString scrambleBytes(QByteArrayView bytes);

// The bytes back from their letter form. Empty when the form holds anything but "A"-"Z" where a
// letter pair is read, or a pair that gives a code beyond 255. A single letter left over at the end of
// a form of odd length is ignored.
QByteArray unscrambleBytes(QStringView stored);

// The letter form of a text, worked out on its UTF-8 bytes. Empty for the empty text and for a text
// that has no UTF-8 form (an unpaired surrogate).
QString scrambleText(const QString& text);

// The text back from its letter form. Empty when unscrambleBytes fails or its bytes are not valid
// UTF-8.
QString unscrambleText(const QString& text);

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing beyond U+10FFFF).
bool isValidUtf8(QByteArrayView bytes);

} // namespace haltbox
