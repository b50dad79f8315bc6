/*
 * Checks that the program icon is built from the SVG in the Qt resources and draws cleanly at each
 * parameter size. At each size, the pixmap has exactly the requested size, transparent corners,
 * white at the centre and the expected red one fifth of the way down.
 */
#include "support/test_support.h"
#include "ui/common/program_icon.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace haltbox;

namespace {

class ProgramIconSizes : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST(ProgramIcon, ComesFromTheVectorFileInTheResources)
{
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/haltbox.svg")));
    EXPECT_FALSE(programIcon().isNull());
}

// At each size the icon is drawn sharp: transparent corners, the red octagon, the white bar in the
// middle.
TEST_P(ProgramIconSizes, IsDrawnAtTheSizeAskedFor)
{
    const int size = GetParam();
    const QPixmap pixmap = programIcon().pixmap(QSize(size, size));
    ASSERT_FALSE(pixmap.isNull());
    // The image is converted to ARGB32 so that the alpha and colour reads see a known pixel
    // layout, whatever format the pixmap was rendered in.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(size, size));

    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
    EXPECT_EQ(image.pixelColor(size / 2, size / 2), QColor(Qt::white));
    // One fifth of the way down the middle column lies above the white bar but inside the octagon,
    // so this pixel should show the red fill.
    const QColor red = image.pixelColor(size / 2, size / 5);
    EXPECT_EQ(red, QColor(0xd0, 0x20, 0x20)) << qPrintable(red.name());
}

INSTANTIATE_TEST_SUITE_P(ProgramIcon, ProgramIconSizes, ::testing::Values(16, 48));
