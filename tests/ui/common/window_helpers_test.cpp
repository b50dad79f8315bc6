/*
 * Tests the window helpers on real Qt widgets. One test trims the system menu so that a close from
 * the window system is ignored, and another turns stay-on-top on and off without moving or hiding
 * the window. Others cover the unexpected-error prompt text, the lower limit on the form font, and
 * labels whose text widens them and shifts their neighbours. The rest cover access-key removal and
 * centring a window on the screen or a dialog on its owner. FittingWindow builds a small form,
 * laid out in twips, that the two label-text tests share. The one test that changes the
 * application font puts it back before it ends.
 */
#include "support/test_support.h"
#include "ui/common/controls.h"
#include "ui/common/twips_layout.h"
#include "ui/common/window_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

using namespace haltbox;

TEST(WindowHelpers, TrimSystemMenuTakesTheCloseCommandAway)
{
    // QPointer clears itself once WA_DeleteOnClose has deleted the dialog, which is how the end of
    // the test sees that the program's own close took effect.
    QPointer<QDialog> dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    trimSystemMenu(dialog);
    dialog->show();
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowTitleHint));

    // The close event goes to the dialog's QWindow, the path a close from the window system takes,
    // rather than to the widget. The dialog must survive it and stay shown.
    QCloseEvent fromWindowSystem;
    QGuiApplication::sendEvent(dialog->windowHandle(), &fromWindowSystem);
    // Lets any events posted while handling the close run before the dialog's state is checked.
    QCoreApplication::processEvents();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());

    // The program's own close still works.
    EXPECT_TRUE(dialog->close());
    // WA_DeleteOnClose deletes through deleteLater, so the deletion comes after an event-loop
    // pass; the test waits for the QPointer to clear instead of checking it at once.
    EXPECT_TRUE(test::waitFor([&] { return dialog.isNull(); }));
}

TEST(WindowHelpers, SetTopmostKeepsPlaceAndVisibility)
{
    QDialog dialog;
    // In Qt, changing window flags on a shown widget hides it. These checks would catch a helper
    // that forgets to show the dialog again or lets it move or resize.
    dialog.setGeometry(130, 140, 200, 100);
    dialog.show();
    const QPoint position = dialog.pos();
    setTopmost(true, &dialog);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.pos(), position);
    EXPECT_EQ(dialog.size(), QSize(200, 100));
    setTopmost(false, &dialog);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.pos(), position);

    // A dialog that was never shown still gets the flag, but the helper must not show it.
    QDialog hidden;
    setTopmost(true, &hidden);
    EXPECT_TRUE(hidden.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(hidden.isVisible());
}

TEST(WindowHelpers, UnexpectedErrorReport)
{
    test::FakePrompts prompts;
    // The error number and the description are joined by " - ". An empty description still leaves
    // the separator, as the second expected text shows.
    reportUnexpectedError(prompts, 13, QStringLiteral("Type mismatch"));
    reportUnexpectedError(prompts, 5, QString());
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("plain"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("An unexpected error has occured. 13 - Type mismatch"));
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("An unexpected error has occured. 5 - "));
}

namespace {

// A window of three one-line labels: the one under test, one beside it and one under it.
struct FittingWindow
{
    // The form font is applied before the controls are made, so the labels measure with it. The
    // label under test is 1800 twips wide. lblBeside starts at 1920, which is 120 twips past that
    // label's right edge, and lblUnder starts 360 twips down, in a window of 3500 by 700 twips.
    FittingWindow()
    {
        applyFormFont(&window);
        EXPECT_GE(window.font().pointSizeF(), QApplication::font().pointSizeF());
        static const ControlRow rows[] = {
            {.kind = ControlKind::Label, .name = "lblText", .place = {0, 0, 1800, 255}},
            {.kind = ControlKind::Label,
             .name = "lblBeside",
             .place = {1920, 0, 1500, 255},
             .caption = "Beside"},
            {.kind = ControlKind::Label,
             .name = "lblUnder",
             .place = {0, 360, 1500, 255},
             .caption = "Under"},
        };
        setTwipsSize(&window, 3500, 700);
        const Controls c = makeControls(&window, rows);
        label = c.get<QLabel>("lblText");
        beside = c.get<QLabel>("lblBeside");
        under = c.get<QLabel>("lblUnder");
    }
    // The number of pixels by which setFittedText has widened the label beyond its 1800-twip
    // place; it is 0 while the label still fits its place.
    int grown() const { return label->width() - twipsToPixels(&window, 1800); }

    QWidget window;
    QLabel* label = nullptr;
    QLabel* beside = nullptr;
    QLabel* under = nullptr;
};

} // namespace

TEST(WindowHelpers, FormFontIsNeverSmallerThanTheUsersFont)
{
    const QFont user = QApplication::font();
    // A size of 6 points is below the lower limit and comes out as 8. Sizes of 8 and 14 pass
    // through unchanged, and each keeps the user's font family.
    for (const double points : {6.0, 8.0, 14.0}) {
        QFont font = user;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        QWidget window;
        applyFormFont(&window);
        EXPECT_DOUBLE_EQ(window.font().pointSizeF(), std::max(8.0, points)) << points;
        EXPECT_EQ(window.font().family(), font.family());
    }
    // Puts back the user's font so that later tests in the same process start from it.
    QApplication::setFont(user);
}

TEST(WindowHelpers, FittedTextGrowsItsPlaceInsteadOfShrinking)
{
    FittingWindow w;
    // The expected places are computed from twips before any text is set, so later checks compare
    // against the untouched layout.
    const QRect place = twipsRect(&w.window, 0, 0, 1800, 255);
    const QRect besidePlace = twipsRect(&w.window, 1920, 0, 1500, 255);
    const QString shortText = QStringLiteral("Short");
    setFittedText(w.label, shortText);
    EXPECT_EQ(w.label->text(), shortText);
    // A short text leaves the label's point size, place and the window size exactly as laid out.
    EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), w.window.font().pointSizeF());
    EXPECT_EQ(w.label->geometry(), place);
    EXPECT_EQ(w.window.size(), QSize(twipsToPixels(&w.window, 3500), twipsToPixels(&w.window, 700)));

    const QString longText = QStringLiteral("A text far too long for the place it was given");
    setFittedText(w.label, longText);
    EXPECT_EQ(w.label->text(), longText);
    // Even for the long text the font stays at the form's size: fitting widens the place and never
    // shrinks the font.
    EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), w.window.font().pointSizeF());
    EXPECT_GT(w.grown(), 0);
    // The measured text must fit inside the label's contents rectangle, with at least 2 pixels to
    // spare.
    EXPECT_LE(QFontMetricsF(w.label->font()).horizontalAdvance(longText),
              w.label->contentsRect().width() - 2.0);
    // What lies beside moves on by as much; what lies under stays; the window grows with it.
    EXPECT_EQ(w.beside->geometry(), besidePlace.translated(w.grown(), 0));
    EXPECT_EQ(w.under->geometry(), twipsRect(&w.window, 0, 360, 1500, 255));
    // The window widens by exactly the label's growth and keeps its height, because only one row
    // of the form grew.
    EXPECT_EQ(w.window.width(), twipsToPixels(&w.window, 3500) + w.grown());
    EXPECT_EQ(w.window.height(), twipsToPixels(&w.window, 700));

    setFittedText(w.label, shortText); // back to its place
    // Setting short text again undoes the growth completely: the label, its neighbour and the
    // window all return to their twips sizes.
    EXPECT_EQ(w.label->geometry(), place);
    EXPECT_EQ(w.beside->geometry(), besidePlace);
    EXPECT_EQ(w.window.width(), twipsToPixels(&w.window, 3500));
}

TEST(WindowHelpers, TickingTextKeepsItsSizeWhileOnlyDigitsChange)
{
    FittingWindow w;
    // Builds a clock line whose only changing part is the time digits, so the ticking rule for
    // digit-only changes applies.
    const auto text = [](const char* digits) {
        return QStringLiteral("Sunday 13/12/2026 %1").arg(QString::fromLatin1(digits));
    };
    // widest is the zero time with every '0' replaced by whichever digit has the largest advance
    // in the label's font. It is the widest line this format can show.
    QString widest = text("00:00:00");
    const QFontMetricsF metrics(w.label->font());
    QChar wide = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(wide))
            wide = QChar(d);
    }
    widest.replace(u'0', wide);

    // The label is sized for the widest digits, not for the digits of this first text, so later
    // times with different digit widths leave its width alone.
    setTickingText(w.label, text("11:11:11"));
    const int width = w.label->width();
    // The 2.0 is the same two-pixel margin that the fitted-text test requires.
    EXPECT_GE(width, metrics.horizontalAdvance(widest) + 2.0);
    const QRect beside = w.beside->geometry();
    // These times cross roll-overs from 59 to 00 and use many different digits. For each one, the
    // text changes while the font, the width and the neighbour's place stay fixed.
    for (const char* digits : {"09:59:58", "10:00:00", "23:59:59", "00:00:01"}) {
        setTickingText(w.label, text(digits));
        EXPECT_EQ(w.label->text(), text(digits));
        EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), w.window.font().pointSizeF()) << digits;
        EXPECT_EQ(w.label->width(), width) << digits;
        EXPECT_EQ(w.beside->geometry(), beside) << digits;
    }
    // More than digits changed: measured again.
    setTickingText(w.label, QStringLiteral("Mon 00:00"));
    // The non-digit part differs, so the text is measured afresh. Being short, it fits its
    // 1800-twip place, and the label shrinks back to that place.
    EXPECT_EQ(w.label->width(), twipsToPixels(&w.window, 1800));
    // A fitted text after it is measured on its own, and the ticking text is measured again after that.
    setFittedText(w.label, QStringLiteral("A"));
    setTickingText(w.label, text("11:11:11"));
    // After the fitted "A", the ticking text is measured again and comes back to the same width as
    // before.
    EXPECT_EQ(w.label->width(), width);
}

TEST(WindowHelpers, AccessKeyMarksAreNotDrawn)
{
    // Each caption is listed with the text drawn for it. An '&' before a character is dropped,
    // "&&" becomes "&", and an '&' at the end or standing alone is kept, as are empty and plain
    // captions.
    const struct
    {
        const char* caption;
        const char* drawn;
    } cases[] = {
        {"&Help", "Help"},
        {"Save &As...", "Save As..."},
        {"Fish && Chips", "Fish & Chips"},
        {"&&&Both", "&Both"},
        {"A&&B&C", "A&BC"},
        {"Trailing &", "Trailing &"},
        {"&", "&"},
        {"", ""},
        {"No key", "No key"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutAccessKey(QString::fromUtf8(c.caption)), QString::fromUtf8(c.drawn)) << c.caption;
}

TEST(WindowHelpers, CentreOnScreenPutsTheWindowInTheMiddleOfTheUsableScreen)
{
    // One even-sized window and one odd-sized window: the odd one cannot be centred exactly, which
    // is why the test allows one pixel.
    for (const QSize size : {QSize(200, 100), QSize(371, 233)}) {
        QWidget window;
        window.resize(size);
        // The window is moved to the origin first, so that the centre check depends on what the
        // helper moved.
        window.move(0, 0);
        centreOnScreen(&window);
        const QRect usable = window.screen()->availableGeometry();
        // Within a pixel: an odd difference of sizes cannot be halved exactly.
        EXPECT_LE(std::abs(window.geometry().center().x() - usable.center().x()), 1) << size.width();
        EXPECT_LE(std::abs(window.geometry().center().y() - usable.center().y()), 1) << size.height();
    }
}

// A dialog opens over the middle of the shown window it belongs to, kept on the screen; over the
// middle of the screen where that window is hidden.
TEST(WindowHelpers, ADialogIsCentredOnItsWindow)
{
    const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char* what;
        QRect owner; // empty: hidden
        QSize dialog;
        bool atRightEdge; // no room to the right: it stands against the screen's right edge
    };
    // The third owner starts 200 pixels left of the usable right edge and is 150 wide, so its
    // centre is 125 pixels from that edge. A 400-wide dialog centred there would overhang the edge
    // by 75 pixels, so it must be pushed back to end at the edge.
    const Case cases[] = {
        {"in the middle", QRect(usable.center() - QPoint(150, 100), QSize(300, 200)), QSize(200, 100), false},
        {"near the top left corner", QRect(usable.topLeft() + QPoint(10, 20), QSize(300, 200)),
         QSize(200, 100), false},
        {"wider than the room to the right", QRect(usable.right() - 200, usable.top() + 150, 150, 150),
         QSize(400, 120), true},
        {"a hidden window", QRect(), QSize(200, 100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget owner;
        // An empty rectangle leaves the owner unshown, and the dialog should then fall back to the
        // centre of the usable screen.
        if (!c.owner.isEmpty()) {
            owner.setGeometry(c.owner);
            owner.show();
        }
        QDialog dialog(&owner);
        dialog.resize(c.dialog);
        centreOnParent(&dialog);
        const QRect placed(dialog.pos(), c.dialog);
        EXPECT_TRUE(usable.contains(placed));
        // The expected middle is the centre of the owner's frame geometry, that is, its outer
        // rectangle including the window frame.
        const QPoint middle = c.owner.isEmpty() ? usable.center() : owner.frameGeometry().center();
        // The vertical centre is checked in every case. The horizontal centre is checked only
        // where the dialog does not have to stand against the right edge.
        EXPECT_LE(std::abs(placed.center().y() - middle.y()), 1);
        if (c.atRightEdge)
            EXPECT_EQ(placed.right(), usable.right());
        else
            EXPECT_LE(std::abs(placed.center().x() - middle.x()), 1);
    }
}
