// The about box's and the splash's rules: the version label, the logo, the notice, the links' look
// and the splash's click rule.
#include "engine/about_rules.h"
#include "settings/program_info.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <tuple>

using namespace haltbox;

namespace {

// Local time on 15 June 2026 unless another day is given, with milliseconds zero unless given.
QDateTime at(int h, int m, int s, int ms = 0, QDate day = QDate(2026, 6, 15))
{
    return QDateTime(day, QTime(h, m, s, ms));
}

} // namespace

TEST(AboutRules, VersionLogoNoticeAndLinks)
{
    struct VersionCase
    {
        int major;
        int minor;
        const char* text;
    };
    // The minor is always shown with two digits: 5 gives "2.05", 50 gives "2.50" and 0 gives
    // "2.00".
    for (const VersionCase& c :
         {VersionCase{2, 50, "2.50"}, VersionCase{2, 5, "2.05"}, VersionCase{2, 0, "2.00"},
          VersionCase{10, 10, "10.10"}, VersionCase{3, 9, "3.09"}}) {
        EXPECT_EQ(versionLabelText(c.major, c.minor), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(versionText(), QStringLiteral("2.50"));

    struct LogoCase
    {
        double random;
        int k;
    };
    // The cases show six equal bands counted from 1: 0.16 is still in the first band and 1/6
    // starts the second. 1.0 lies outside [0, 1) and still gives 6 rather than 7.
    for (const LogoCase& c : {LogoCase{0.0, 1}, LogoCase{0.16, 1}, LogoCase{1.0 / 6.0, 2}, LogoCase{0.5, 4},
                              LogoCase{0.83, 5}, LogoCase{0.999999, 6}, LogoCase{1.0, 6}}) {
        EXPECT_EQ(pickLogo(c.random, 6), c.k) << c.random;
    }

    const QString notice = productNoticeText();
    EXPECT_TRUE(notice.startsWith(QStringLiteral("HaltBox\r\n\r\n")));
    // The notice has five CRLF blank-line breaks and no line end after its last text.
    EXPECT_EQ(notice.count(QStringLiteral("\r\n\r\n")), 5);
    EXPECT_FALSE(notice.endsWith(u'\n'));

    EXPECT_EQ(makerMailLink(), QStringLiteral("mailto:") + makerEmail());
    const LinkLook away = linkLook(false);
    const LinkLook over = linkLook(true);
    EXPECT_EQ(std::tuple(away.red, away.green, away.blue, away.underlined), std::tuple(0, 0, 255, false));
    EXPECT_EQ(std::tuple(over.red, over.green, over.blue, over.underlined), std::tuple(255, 0, 0, true));
}

// Three seconds or less after it was shown a click does nothing; later it closes the splash. Across
// midnight the difference is negative and a click never closes it.
TEST(AboutRules, SplashClickRule)
{
    struct ClickCase
    {
        const char* name;
        QDateTime shown;
        QDateTime clicked;
        bool closes;
    };
    const ClickCase cases[] = {
        {"at once", at(12, 0, 0), at(12, 0, 0), false},
        {"after 2 s", at(12, 0, 0), at(12, 0, 2), false},
        {"after exactly 3 s", at(12, 0, 0), at(12, 0, 3), false},
        {"after 3.5 s", at(12, 0, 0), at(12, 0, 3, 500), true},
        {"after 4 s", at(12, 0, 0), at(12, 0, 4), true},
        {"after an hour", at(12, 0, 0), at(13, 0, 0), true},
        {"across midnight", at(23, 59, 59), at(0, 0, 5, 0, QDate(2026, 6, 16)), false},
        {"late at night", at(23, 59, 50), at(23, 59, 55), true},
    };
    for (const ClickCase& c : cases) {
        // Both times go through secondsSinceMidnight. Across midnight the click is at about 5
        // seconds and the showing at about 86399, so the difference is negative. A difference of
        // exactly 3.0 s does not close the splash, and 3.5 s does.
        EXPECT_EQ(splashClickCloses(secondsSinceMidnight(c.shown), secondsSinceMidnight(c.clicked)), c.closes)
            << c.name;
    }
    // 1 h 2 min 3.25 s is 3600 + 120 + 3.25 = 3723.25 seconds, and the millisecond fraction is
    // kept.
    EXPECT_FLOAT_EQ(secondsSinceMidnight(at(1, 2, 3, 250)), 3723.25f);
}
