/*
 * Tests the settings codec's readers and writers and the weekday names. The table of number cases
 * drives one parameterised test through readNumber, which reads a rounded whole number from the
 * start of a text and reports whether a number was found and whether it overflowed. The integer
 * and switch readers are then checked for how they treat that result: an out-of-range number, a
 * number of the wrong value, and text with no number at all. Writers, space trimming, folder-list
 * splitting and weekday lookup are checked by pairs of input and expected output.
 */
#include "settings/settings_codec.h"
#include "settings/weekdays.h"

#include <gtest/gtest.h>

#include <limits>

using namespace haltbox;

namespace {

// One row per text: whether a number is found at its start, whether its rounded value falls
// outside int64, and the value expected, which is 0 both when there is no number and when it
// overflows.
struct NumberCase
{
    const char16_t* text;
    bool isNumber;
    bool overflow;
    std::int64_t value;
};

// The table pairs this with -kMax, which is one above int64's minimum.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Halves round to the even neighbour (7.5 to 8, 6.5 to 6, -2.5 to -2, -3.5 to -4), and anything
// past the half rounds away (0.500001 to 1). An exponent counts only when digits follow it, so
// "1e", "1e+" and "1ex" stop at 1. "9223372036854775806.5" rounds down to the even kMax - 1, while
// "...807.5" rounds up to 2^63 and overflows. A leading point, a sign without a digit, a tab, or
// non-ASCII digits give no number at all.
const NumberCase kNumberCases[] = {
    {u"07", true, false, 7},
    {u"7.5", true, false, 8},
    {u"6.5", true, false, 6},
    {u"2.5", true, false, 2},
    {u"0.5", true, false, 0},
    {u"1.5", true, false, 2},
    {u"0.500001", true, false, 1},
    {u"2.4999", true, false, 2},
    {u"-2.5", true, false, -2},
    {u"-3.5", true, false, -4},
    {u"-0.6", true, false, -1},
    {u"-3", true, false, -3},
    {u"+4", true, false, 4},
    {u"-0", true, false, 0},
    {u"  12abc", true, false, 12},
    {u"12 34", true, false, 12},
    {u"1,5", true, false, 1}, // the point is the decimal separator, whatever the locale
    {u"7.", true, false, 7},
    {u"1e2", true, false, 100},
    {u"1E3", true, false, 1000},
    {u"2.5e1", true, false, 25},
    {u"25e-1", true, false, 2},
    {u"35E-1", true, false, 4},
    {u"6e-1", true, false, 1},
    {u"1e-400", true, false, 0},
    {u"0e999999999999999999", true, false, 0},
    {u"1e", true, false, 1},
    {u"1e+", true, false, 1},
    {u"1ex", true, false, 1},
    {u"000000000000000000000000001", true, false, 1},
    {u"9223372036854775807", true, false, kMax},
    {u"-9223372036854775807", true, false, -kMax},
    {u"9223372036854775806.5", true, false, kMax - 1},
    {u"9223372036854775807.5", true, true, 0},
    {u"9223372036854775808", true, true, 0},
    {u"99999999999999999999", true, true, 0},
    {u"1e400", true, true, 0},
    {u"-1e19", true, true, 0},
    {u"", false, false, 0},
    {u"   ", false, false, 0},
    {u"abc", false, false, 0},
    {u".5", false, false, 0},
    {u"-.5", false, false, 0},
    {u"- 3", false, false, 0},
    {u"+", false, false, 0},
    {u"\t5", false, false, 0},    // only spaces count as leading blanks
    {u"\u0663", false, false, 0}, // a digit of another script
    {u"\uff11", false, false, 0}, // a full-width digit
};

// Runs once for each row of kNumberCases.
class NumberReaderTest : public ::testing::TestWithParam<NumberCase>
{
};

} // namespace

TEST_P(NumberReaderTest, ReadsTheRoundedNumberAtTheStart)
{
    const NumberCase& c = GetParam();
    // Views the char16_t literal without copying it into a QString.
    const NumberReading r = readNumber(QStringView(c.text));
    EXPECT_EQ(r.isNumber, c.isNumber);
    EXPECT_EQ(r.overflow, c.overflow);
    EXPECT_EQ(r.value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberReaderTest, ::testing::ValuesIn(kNumberCases));

// A number whose rounded value lies outside the field's range gives the fallback, but text with no
// number gives 0, not the fallback. "32767.5" rounds to the even 32768, one past int16's maximum,
// and so gives 5. "-32768.6" rounds to -32769 and gives 5 as well.
TEST(NumberFieldTest, ANumberOutsideTheFieldTakesTheFallbackAndNoNumberIsZero)
{
    EXPECT_EQ(readInt16(u"32767", 5), 32767);
    EXPECT_EQ(readInt16(u"-32768", 5), -32768);
    EXPECT_EQ(readInt16(u"32768", 5), 5);
    EXPECT_EQ(readInt16(u"-32768.6", 5), 5);
    EXPECT_EQ(readInt16(u"32767.5", 5), 5); // rounds to 32768
    EXPECT_EQ(readInt16(u"1e30", 5), 5);
    EXPECT_EQ(readInt16(u"abc", 5), 0);
    EXPECT_EQ(readInt16(u"", 5), 0);
    EXPECT_EQ(readInt32(u"2147483647", 9), 2147483647);
    EXPECT_EQ(readInt32(u"-2147483648", 9), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(readInt32(u"2147483648", 9), 9);
    EXPECT_EQ(readInt32(u"99999", 9), 99999);
    EXPECT_EQ(readInt32(u"x", 9), 0);
}

// Once a number is read, the fallback plays no part. readOnIf1 is true only for a rounded 1 and
// readOffIf0 is false only for a rounded 0. "1.4" counts as 1 and "0.4" as 0. "1e30" overflows yet
// still counts as a number that is neither 1 nor 0.
TEST(SwitchReaderTest, OnIfOneAndOffIfZero)
{
    struct Case
    {
        const char16_t* text;
        bool onIf1;  // with fallback false
        bool offIf0; // with fallback true
    };
    const Case cases[] = {
        {u"1", true, true},     {u"0", false, false}, {u"2", false, true},         {u"-1", false, true},
        {u" 1", true, true},    {u"1.4", true, true}, {u"0.4", false, false},      {u"1e0", true, true},
        {u"1e30", false, true}, {u"01", true, true},  {u"1 and more", true, true},
    };
    // Each text is read with both fallbacks to show they give the same answer.
    for (const Case& c : cases) {
        EXPECT_EQ(readOnIf1(c.text, false), c.onIf1) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(readOnIf1(c.text, true), c.onIf1) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(readOffIf0(c.text, true), c.offIf0) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(readOffIf0(c.text, false), c.offIf0) << QString::fromUtf16(c.text).toStdString();
    }
    // A text with no number at all is not a stored switch: it takes the fallback.
    for (const char16_t* text : {u"", u"  ", u"yes", u"True", u".5"}) {
        // Unlike readInt16 and readInt32, which give 0 here, the switch readers return the
        // fallback.
        EXPECT_TRUE(readOnIf1(text, true));
        EXPECT_FALSE(readOnIf1(text, false));
        EXPECT_TRUE(readOffIf0(text, true));
        EXPECT_FALSE(readOffIf0(text, false));
    }
}

// driveLettersOf gives one upper-case letter for each non-empty entry: A from "a: (Floppy)" and D
// from "d:", with the empty entry left out.
TEST(SettingsCodecTest, Writers)
{
    EXPECT_EQ(writeSwitch(true), QStringLiteral("1"));
    EXPECT_EQ(writeSwitch(false), QStringLiteral("0"));
    EXPECT_EQ(writeNumber(7), QStringLiteral("7"));
    EXPECT_EQ(writeNumber(-3), QStringLiteral("-3"));
    EXPECT_EQ(writeNumber(0), QStringLiteral("0"));
    EXPECT_EQ(writeNumber(2147483647), QStringLiteral("2147483647"));
    EXPECT_EQ(driveLettersOf({QStringLiteral("a: (Floppy)"), QStringLiteral("d:"), QString()}),
              QStringLiteral("AD"));
    EXPECT_EQ(driveLettersOf({}), QString());
}

// Only U+0020 counts as a blank, so tabs at either end stay, and a text made only of spaces
// becomes empty.
TEST(SettingsCodecTest, TrimmingRemovesSpacesOnly)
{
    EXPECT_EQ(trimBlanks(u"  AD  "), QStringLiteral("AD"));
    EXPECT_EQ(trimBlanks(u"   "), QString());
    EXPECT_EQ(trimBlanks(u"\tA D\t"), QStringLiteral("\tA D\t"));
}

// Splitting at U+0017 keeps empty pieces: a trailing separator adds an empty last entry, and a
// lone separator gives two empty entries. Empty text, however, gives no entries at all. That is
// why a list with an empty member in the middle survives a write followed by a read.
TEST(SettingsCodecTest, FolderListSplitsAtEverySeparatorAndJoinsBack)
{
    const QChar sep(0x17);
    const QString a = QStringLiteral("/home/ann/tmp");
    const QString b = QStringLiteral("/var/tmp/x y");
    EXPECT_EQ(readFolderList(QString()), QStringList());
    EXPECT_EQ(readFolderList(a), QStringList({a}));
    EXPECT_EQ(readFolderList(QString(a + sep + b)), QStringList({a, b}));
    EXPECT_EQ(readFolderList(QString(a + sep)), QStringList({a, QString()}));
    EXPECT_EQ(readFolderList(QString(sep)), QStringList({QString(), QString()}));
    EXPECT_EQ(readFolderList(QString(a + sep + sep + b)), QStringList({a, QString(), b}));
    EXPECT_EQ(writeFolderList({a, b}), a + sep + b);
    EXPECT_EQ(writeFolderList({a}), a);
    EXPECT_EQ(readFolderList(writeFolderList({a, QString(), b})), QStringList({a, QString(), b}));
}

// Weekday 1 is Sunday and 7 is Saturday. weekdayFromName ignores case and surrounding spaces, but
// abbreviations, plurals and inner spaces give 0. weekdayName gives empty text for any number
// outside 1 to 7.
TEST(WeekdaysTest, NamesAndNumbers)
{
    const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int n = 1; n <= 7; ++n) {
        const QString name = QString::fromLatin1(names[n - 1]);
        EXPECT_EQ(weekdayName(n), name);
        EXPECT_EQ(weekdayFromName(name), n);
        EXPECT_EQ(weekdayFromName(QStringLiteral("  ") + name.toUpper() + QStringLiteral(" ")), n);
        EXPECT_EQ(weekdayFromName(name.toLower()), n);
    }
    for (int n : {0, 8, -1, 100})
        EXPECT_EQ(weekdayName(n), QString()) << n;
    for (const char* text : {"", "Sun", "On the same day", "Mon day", "Sundays"})
        EXPECT_EQ(weekdayFromName(QString::fromLatin1(text)), 0) << text;
}
