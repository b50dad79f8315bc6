/*
 * Checks splitArguments, which cuts a command line at the given "/" into upper-case words and
 * answers done, failed or empty, and parseSwitches, which turns those words into the start-up
 * switches. The cases pin its quirks: blanks around the line are dropped, a double blank fails
 * after the words before it are written, and the last word loses its first character.
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

using namespace haltbox;

namespace {

// result is one of kSplitDone, kSplitFailed or kSplitEmpty; items are the words expected after the
// call, which may be filled even on failure.
struct SplitCase
{
    const char* text;
    int result;
    QStringList items;
};

class SplitArguments : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitArguments, SplitsIntoUpperCaseWords)
{
    const SplitCase& c = GetParam();
    QStringList items;
    EXPECT_EQ(splitArguments(QString::fromUtf8(c.text), items, QStringLiteral("/")), c.result);
    EXPECT_EQ(items, c.items);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitArguments,
    ::testing::Values(
        SplitCase{"/ata /m", kSplitDone, {QStringLiteral("ATA"), QStringLiteral("M")}},
        SplitCase{"/ns", kSplitDone, {QStringLiteral("NS")}},
        SplitCase{"  /Ata /nS  ", kSplitDone, {QStringLiteral("ATA"), QStringLiteral("NS")}},
        // Two blanks between the switches: a blank comes before the next "/".
        SplitCase{"/ata  /m", kSplitFailed, {QStringLiteral("ATA")}}, SplitCase{"", kSplitEmpty, {}},
        SplitCase{"    ", kSplitEmpty, {}},
        // The first "/" lies after the first blank: malformed.
        SplitCase{"ata /m", kSplitFailed, {}},
        // The last word loses its first character, whatever it is.
        SplitCase{"/ata m", kSplitDone, {QStringLiteral("ATA"), QString()}},
        SplitCase{"/", kSplitDone, {QString()}},
        SplitCase{"/a /b /c", kSplitDone, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}}));

// The words are written from index 0 over what the list held, and later entries stay: "/m" into
// {x, y, z} gives {M, y, z}.
TEST(SplitArguments, KeepsEarlierItemsBeyondWhatItWrites)
{
    QStringList items{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    EXPECT_EQ(splitArguments(QStringLiteral("/m"), items, QStringLiteral("/")), kSplitDone);
    EXPECT_EQ(items, (QStringList{QStringLiteral("M"), QStringLiteral("y"), QStringLiteral("z")}));
}

struct SwitchCase
{
    const char* text;
    bool startHidden;
    bool showSplash;
    bool activate;
};

class ParseSwitches : public ::testing::TestWithParam<SwitchCase>
{
};

TEST_P(ParseSwitches, SetsWhatTheSwitchesAskFor)
{
    const SwitchCase& c = GetParam();
    const StartupSwitches s = parseSwitches(QString::fromUtf8(c.text));
    EXPECT_EQ(s.startHidden, c.startHidden);
    EXPECT_EQ(s.showSplash, c.showSplash);
    EXPECT_EQ(s.activateAtStartup, c.activate);
}

// The empty line means not hidden, splash shown, no activation; "/M" hides, "/NS" drops the
// splash, "/ATA" activates, case aside, and unknown words such as "/unknown" or "/atax" change
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseSwitches,
    ::testing::Values(SwitchCase{"", false, true, false}, SwitchCase{"/m", true, true, false},
                      SwitchCase{"/M /NS", true, false, false}, SwitchCase{"/ata /m", true, true, true},
                      SwitchCase{"/Ata /ns /M /m", true, false, true},
                      SwitchCase{"/unknown /ata", false, true, true},
                      // A malformed line gives no switch at all.
                      SwitchCase{"/ata  /m", false, true, false}, SwitchCase{"/atax", false, true, false}));

} // namespace
