/*
 * Tests makeControls, which builds a window's widgets from a table of ControlRow entries placed in
 * twips, and the Controls lookup it returns. One parameterised test runs every kind in kKinds
 * through the same two rows, a frame and a child, checking class, name, parent, pixel geometry,
 * tooltip and caption. The other tests cover rows without a parent or a name, label options and
 * buddies, the picture's icon, and option buttons grouped by frame. Pixel expectations assume a 96
 * DPI screen, where 15 twips make one pixel.
 */
#include "support/test_support.h"
#include "ui/common/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace haltbox;

namespace {

// One entry of kKinds: the kind to build and how the built widget is checked.
struct KindCase
{
    const char* name;
    ControlKind kind;
    const char* className;       // the widget it must become
    const char* captionProperty; // where its caption shows; nullptr when it shows none
};

// Googletest finds this through argument lookup to print a parameter by its name in failure
// messages; no code calls it directly.
[[maybe_unused]] void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

// captionProperty names the Qt property that holds the caption, for example title for QGroupBox
// and plainText for QPlainTextEdit.
const KindCase kKinds[] = {
    {"Frame", ControlKind::Frame, "QGroupBox", "title"},
    {"Label", ControlKind::Label, "QLabel", "text"},
    {"Picture", ControlKind::Picture, "QLabel", nullptr},
    {"Button", ControlKind::Button, "QPushButton", "text"},
    {"TextBox", ControlKind::TextBox, "QLineEdit", "text"},
    {"MultiLineText", ControlKind::MultiLineText, "QPlainTextEdit", "plainText"},
    {"Separator", ControlKind::Separator, "QFrame", nullptr},
    {"CheckBox", ControlKind::CheckBox, "QCheckBox", "text"},
    {"OptionButton", ControlKind::OptionButton, "QRadioButton", "text"},
    {"ComboBox", ControlKind::ComboBox, "QComboBox", nullptr},
    {"ListBox", ControlKind::ListBox, "QListWidget", nullptr},
};

class ControlBuilderKinds : public ::testing::TestWithParam<KindCase>
{
};

} // namespace

// Each kind becomes its widget, named, in its parent, at its place (15 twips a pixel at 96 DPI),
// with its caption and tooltip.
TEST_P(ControlBuilderKinds, BuildsTheWidgetOfItsKind)
{
    const KindCase& c = GetParam();
    QWidget window;
    // Every pixel number below holds only at 96 DPI, so on any other screen the test stops here.
    ASSERT_EQ(window.screen()->logicalDotsPerInchX(), 96.0);
    // A child's place is relative to its parent frame, which itself sits at 150, 300 twips, that
    // is 10, 20 pixels, in the window.
    const ControlRow rows[] = {
        {.kind = ControlKind::Frame, .name = "frmHost", .place = {150, 300, 6000, 4500}, .caption = "Host"},
        {.kind = c.kind,
         .name = "ctlUnderTest",
         .place = {120, 240, 1455, 375},
         .caption = "&Caption",
         .toolTip = "What it does",
         .parent = "frmHost"},
    };
    const Controls controls = makeControls(&window, rows);

    QWidget* control = controls.widget("ctlUnderTest");
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->metaObject()->className(), c.className);
    EXPECT_EQ(control->objectName(), QStringLiteral("ctlUnderTest"));
    EXPECT_EQ(control->parentWidget(), controls.widget("frmHost"));
    EXPECT_EQ(control->parentWidget()->parentWidget(), &window);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("ctlUnderTest")), control);
    // 120/15 = 8, 240/15 = 16, 1455/15 = 97 and 375/15 = 25, all measured inside frmHost.
    EXPECT_EQ(control->geometry(), QRect(8, 16, 97, 25));
    EXPECT_EQ(controls.widget("frmHost")->geometry(), QRect(10, 20, 400, 300));
    EXPECT_EQ(control->toolTip(), QStringLiteral("What it does"));
    if (c.captionProperty != nullptr) {
        // The ampersand is kept in the caption, where Qt reads it as the mnemonic marker.
        EXPECT_EQ(control->property(c.captionProperty).toString(), QStringLiteral("&Caption"));
    }
    // Both rows have names, so both are counted.
    EXPECT_EQ(controls.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlBuilderKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Controls, RowsWithoutParentBelongToTheWindowAndAreFoundTyped)
{
    QWidget window;
    const ControlRow rows[] = {
        {.kind = ControlKind::Button, .name = "btnOne", .place = {0, 0, 1500, 375}, .caption = "&One"},
        {.kind = ControlKind::Separator, .place = {0, 450, 1500, 30}},
        {.kind = ControlKind::CheckBox, .name = "chkTwo", .place = {0, 600, 1500, 255}, .caption = "&Two"},
    };
    const Controls controls = makeControls(&window, rows);

    auto* button = controls.get<QPushButton>("btnOne");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget(), &window);
    // Buttons are built with autoDefault off.
    EXPECT_FALSE(button->autoDefault());
    EXPECT_EQ(controls.get<QCheckBox>("chkTwo")->parentWidget(), &window);
    // get<T> accepts any class the widget derives from; a QCheckBox is a QAbstractButton.
    EXPECT_EQ(controls.get<QAbstractButton>("chkTwo"), controls.widget("chkTwo"));
    // The separator is built, but a row without a name is not looked up.
    EXPECT_EQ(controls.size(), 2);
    EXPECT_FALSE(controls.contains("btnThree"));
    // Only direct children are listed, and neither QPushButton nor QCheckBox derives from QFrame,
    // so the separator is the only match.
    const auto lines = window.findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first()->frameShape(), QFrame::HLine);
    EXPECT_EQ(lines.first()->frameShadow(), QFrame::Sunken);
    // 450/15 = 30 and 1500/15 = 100; the 30-twip height gives 2 pixels.
    EXPECT_EQ(lines.first()->geometry(), QRect(0, 30, 100, 2));
}

TEST(Controls, LabelsAlignWrapBorderAndLeadToTheirBuddies)
{
    QWidget window;
    const ControlRow rows[] = {
        {.kind = ControlKind::Label, .name = "lblPlain", .place = {0, 0, 1500, 255}, .caption = "Plain"},
        {.kind = ControlKind::Label,
         .name = "lblName",
         .place = {0, 300, 1500, 255},
         .caption = "&Name:",
         .alignment = Qt::AlignRight | Qt::AlignVCenter,
         .border = true,
         .buddy = "txtName"},
        {.kind = ControlKind::TextBox, .name = "txtName", .place = {1500, 300, 1500, 285}},
    };
    const Controls controls = makeControls(&window, rows);

    auto* plain = controls.get<QLabel>("lblPlain");
    // A label row with no options gets these values: top-left alignment, word wrap on, no frame
    // and no buddy.
    EXPECT_EQ(plain->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_TRUE(plain->wordWrap());
    EXPECT_EQ(plain->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(plain->buddy(), nullptr);

    auto* name = controls.get<QLabel>("lblName");
    EXPECT_EQ(name->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // border = true gives a sunken panel.
    EXPECT_EQ(name->frameShape(), QFrame::Panel);
    EXPECT_EQ(name->frameShadow(), QFrame::Sunken);
    // txtName's row comes after its label's row, so buddies must be resolved only once every
    // widget has been built.
    EXPECT_EQ(name->buddy(), controls.get<QLineEdit>("txtName"));
}

TEST(Controls, APictureShowsTheProgramIconAtItsSize)
{
    QWidget window;
    const ControlRow rows[] = {
        {.kind = ControlKind::Picture, .name = "imgIcon", .place = {120, 120, 480, 480}}};
    const Controls controls = makeControls(&window, rows);

    const QPixmap picture = controls.get<QLabel>("imgIcon")->pixmap();
    ASSERT_FALSE(picture.isNull());
    // 480 twips is 32 pixels at 96 DPI. Comparing the device-independent size keeps the check true
    // for a high-DPI pixmap.
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(32, 32));
}

// Qt radio buttons are auto-exclusive among siblings that share a parent, so each frame forms its
// own group.
TEST(Controls, OptionButtonsAreExclusiveWithinTheirFrame)
{
    QWidget window;
    const ControlRow rows[] = {
        {.kind = ControlKind::Frame, .name = "frmA", .place = {0, 0, 3000, 1500}},
        {.kind = ControlKind::OptionButton,
         .name = "optA1",
         .place = {120, 240, 1500, 255},
         .parent = "frmA"},
        {.kind = ControlKind::OptionButton,
         .name = "optA2",
         .place = {120, 600, 1500, 255},
         .parent = "frmA"},
        {.kind = ControlKind::Frame, .name = "frmB", .place = {0, 1500, 3000, 1500}},
        {.kind = ControlKind::OptionButton,
         .name = "optB1",
         .place = {120, 240, 1500, 255},
         .parent = "frmB"},
    };
    const Controls controls = makeControls(&window, rows);

    controls.get<QRadioButton>("optA1")->setChecked(true);
    controls.get<QRadioButton>("optB1")->setChecked(true);
    // Checking optA2 unchecks optA1 in the same frame but leaves optB1 in frmB checked.
    controls.get<QRadioButton>("optA2")->setChecked(true);
    EXPECT_FALSE(controls.get<QRadioButton>("optA1")->isChecked());
    EXPECT_TRUE(controls.get<QRadioButton>("optA2")->isChecked());
    EXPECT_TRUE(controls.get<QRadioButton>("optB1")->isChecked());
}
