// The about box, with a fake random source and a fake shell.
#include "engine/about_rules.h"
#include "support/fakes.h"
#include "support/test_support.h"
#include "ui/about/about_box.h"
#include "ui/common/twips.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;
using namespace std::chrono_literals;

namespace {

template <typename T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

QImage imageOf(const QLabel* label)
{
    return label->pixmap().toImage();
}

} // namespace

TEST(AboutBoxTest, ShowsItsControls)
{
    FakeShell shell;
    QPointer<AboutBox> box = new AboutBox(shell, [] { return 0.0; });
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About HaltBox"));
    // Its size in twips at the least; wider or taller only where a text needs more room.
    EXPECT_GE(box->width(), twipsToPixels(box, 7815));
    EXPECT_GE(box->height(), twipsToPixels(box, 5175));
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(child<QLabel>(box, "Label1")->text(), QStringLiteral("Morvane HaltBox"));
    EXPECT_TRUE(child<QLabel>(box, "Label1")->font().bold());
    EXPECT_EQ(child<QLabel>(box, "Label4")->text(), QStringLiteral("Version:"));
    EXPECT_EQ(child<QLabel>(box, "lblVersion")->text(), QStringLiteral("2.50"));
    EXPECT_EQ(child<QLabel>(box, "Label6")->text(), QStringLiteral("Visit our Website:"));
    EXPECT_EQ(child<QLabel>(box, "Label7")->text(), QStringLiteral("Send us e-mail:"));
    EXPECT_EQ(child<QLabel>(box, "lblWEBSITE")->text(), makerWebsite());
    EXPECT_EQ(child<QLabel>(box, "lblWEBSITE")->toolTip(),
              QStringLiteral("Click to view the Morvane website"));
    EXPECT_EQ(child<QLabel>(box, "lblEMAIL")->text(), makerEmail());
    EXPECT_EQ(child<QLabel>(box, "lblEMAIL")->toolTip(),
              QStringLiteral("Click to send an e-mail to Morvane"));
    auto* notice = child<QPlainTextEdit>(box, "txtNotice");
    EXPECT_TRUE(notice->isReadOnly());
    EXPECT_TRUE(notice->toPlainText().startsWith(QStringLiteral("HaltBox\n\n")));
    auto* ok = child<QPushButton>(box, "btnOK");
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(ok->toolTip(), QStringLiteral("Exit this dialog"));
    EXPECT_TRUE(ok->isDefault());
    box->show();
    QTest::keyClick(box, Qt::Key_Escape); // OK is the cancel button as well
    EXPECT_TRUE(waitFor([&] { return box.isNull(); }));
}

// The row of links: both captions in one size, each whole in its place, none over a link.
TEST(AboutBoxTest, TheCaptionsOfTheLinksShareOneSize)
{
    FakeShell shell;
    QPointer<AboutBox> box = new AboutBox(shell, [] { return 0.0; });
    auto* website = child<QLabel>(box, "Label6");
    auto* mail = child<QLabel>(box, "Label7");
    EXPECT_EQ(mail->font().pointSizeF(), website->font().pointSizeF());
    EXPECT_EQ(website->font().pointSizeF(), box->font().pointSizeF()) << "drawn in the form's size";
    for (QLabel* label : {website, mail}) {
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()),
                  label->contentsRect().width())
            << label->text().toStdString();
    }
    EXPECT_FALSE(mail->geometry().intersects(child<QLabel>(box, "lblWEBSITE")->geometry()));
    EXPECT_FALSE(mail->geometry().intersects(child<QLabel>(box, "lblEMAIL")->geometry()));
    delete box;
}

// The random number picks one of six logos; each number shows its own picture.
TEST(AboutBoxTest, PicksTheLogoAtRandom)
{
    FakeShell shell;
    QList<QImage> seen;
    for (double r : {0.0, 0.2, 0.4, 0.55, 0.7, 0.95}) {
        QPointer<AboutBox> box = new AboutBox(shell, [r] { return r; });
        const int k = pickLogo(r, 6);
        EXPECT_EQ(box->logoNumber(), k);
        auto* logo = child<QLabel>(box, "imgLogoMain");
        EXPECT_EQ(imageOf(logo), QIcon(AboutBox::logoFile(k)).pixmap(logo->size()).toImage()) << k;
        EXPECT_FALSE(seen.contains(imageOf(logo))) << "logo " << k << " looks like another";
        seen << imageOf(logo);
        delete box;
    }
}

// Over a link it turns red and underlined; off it, blue again and nothing opens; a click opens
// its address with the default action.
TEST(AboutBoxTest, LinksLightUpAndOpen)
{
    FakeShell shell;
    QPointer<AboutBox> box = new AboutBox(shell, [] { return 0.0; });
    box->show();
    struct LinkCase
    {
        const char* label;
        QString opens;
    };
    for (const LinkCase& c :
         {LinkCase{"lblWEBSITE", makerWebsite()}, LinkCase{"lblEMAIL", makerMailLink()}}) {
        SCOPED_TRACE(c.label);
        auto* link = child<QLabel>(box, c.label);
        auto colour = [&] { return link->palette().color(QPalette::WindowText); };
        EXPECT_EQ(colour(), QColor(0, 0, 255));
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(link, &enter);
        EXPECT_EQ(colour(), QColor(255, 0, 0));
        EXPECT_TRUE(link->font().underline());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        EXPECT_EQ(colour(), QColor(0, 0, 255));
        EXPECT_FALSE(link->font().underline());
        EXPECT_TRUE(shell.opened.isEmpty());

        QCoreApplication::sendEvent(link, &enter);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_EQ(shell.opened.size(), 1);
        EXPECT_EQ(shell.opened.takeFirst(), QUrl(c.opens));
        EXPECT_EQ(colour(), QColor(0, 0, 255));
        EXPECT_FALSE(link->font().underline());
    }
    delete box;
}

// By keyboard alone: Tab goes from the notice, which a screen reader reads by its name, to each link
// in turn, lit up as under the pointer, and Enter or Space follows it; then OK.
TEST(AboutBoxTest, TheLinksAreReachedAndFollowedByKeyboard)
{
    FakeShell shell;
    QPointer<AboutBox> box = new AboutBox(shell, [] { return 0.0; });
    box->show();
    box->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == box.data(); }));
    auto* notice = child<QPlainTextEdit>(box, "txtNotice");
    EXPECT_FALSE(notice->accessibleName().isEmpty());
    notice->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == notice; }));

    struct LinkCase
    {
        const char* label;
        QString opens;
        Qt::Key key;
    };
    for (const LinkCase& c : {LinkCase{"lblWEBSITE", makerWebsite(), Qt::Key_Return},
                              LinkCase{"lblEMAIL", makerMailLink(), Qt::Key_Space}}) {
        SCOPED_TRACE(c.label);
        auto* link = child<QLabel>(box, c.label);
        EXPECT_EQ(link->accessibleName(), link->text());
        // Tab leaves the notice, as it leaves every field of a dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), link);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QTest::keyClick(link, c.key);
        ASSERT_EQ(shell.opened.size(), 1);
        EXPECT_EQ(shell.opened.takeFirst(), QUrl(c.opens));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(box, "btnOK"));
    EXPECT_EQ(child<QLabel>(box, "lblEMAIL")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    delete box;
}
