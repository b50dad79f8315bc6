#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

namespace haltbox {

// How the stored texts of the settings are read and written. Every setting is stored as a text; these
// are the readers and writers of each kind of value.

// The separator between the folders of a stored folder list (code 23).
inline constexpr QChar kFolderSeparator = QChar(0x17);

// The number at the start of a text: leading spaces skipped, an optional sign, digits, an optional
// fraction and an optional exponent ("12", "-3", "7.5", "1e2"), rounded to the nearest whole number,
// a half to the even neighbour. Whatever follows the number is ignored. Independent of the locale.
struct NumberReading
{
    bool isNumber = false;  // the text begins with a number; when not, value is 0
    bool overflow = false;  // the rounded number lies beyond a 64-bit integer (value is then 0)
    std::int64_t value = 0; // the rounded number
};
NumberReading readNumber(QStringView text);

// Whether a text is a plain whole number: spaces, an optional sign, decimal digits, spaces; nothing
// else (no fraction, no exponent, no other character).
bool isPlainWholeNumber(QStringView text);

// A number field. A text without a number gives 0; a number outside the field's width gives fallback.
std::int16_t readInt16(QStringView text, std::int16_t fallback);
std::int32_t readInt32(QStringView text, std::int32_t fallback);

// Switches. "On if 1": true only when the number of the text is 1. "Off if 0": false only when it is 0.
// A text that does not begin with a number at all gives fallback.
bool readOnIf1(QStringView text, bool fallback);
bool readOffIf0(QStringView text, bool fallback);

// A text without its leading and trailing spaces.
QString trimBlanks(QStringView text);

// A stored folder list: split at every separator, so n separators give n + 1 folders (some may be
// empty); the empty text is the empty list.
QStringList readFolderList(QStringView text);
// The stored form of a folder list. An empty list has no stored form: its value is deleted instead.
QString writeFolderList(const QStringList& folders);

// The stored form of a switch: "1" or "0".
QString writeSwitch(bool on);
// The stored form of a number: plain decimal digits, a minus sign when negative, no padding.
QString writeNumber(std::int64_t value);

// The drive letters of a list of drive entries: each entry's first character upper-cased, in list
// order, without separators. Empty entries give nothing.
QString driveLettersOf(const QStringList& entries);

} // namespace haltbox
