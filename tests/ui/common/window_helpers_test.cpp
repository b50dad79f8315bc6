#include "support/test_support.h"
#include "ui/common/window_helpers.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace haltbox;

TEST(WindowHelpers, TrimSystemMenuTakesTheCloseCommandAway)
{
    QPointer<QDialog> dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    trimSystemMenu(dialog);
    dialog->show();
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowTitleHint));

    QCloseEvent fromWindowSystem;
    QGuiApplication::sendEvent(dialog->windowHandle(), &fromWindowSystem);
    QCoreApplication::processEvents();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());

    // The program's own close still works.
    EXPECT_TRUE(dialog->close());
    EXPECT_TRUE(test::waitFor([&] { return dialog.isNull(); }));
}

TEST(WindowHelpers, SetTopmostKeepsPlaceAndVisibility)
{
    QDialog dialog;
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

    QDialog hidden;
    setTopmost(true, &hidden);
    EXPECT_TRUE(hidden.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(hidden.isVisible());
}

TEST(WindowHelpers, UnexpectedErrorReport)
{
    test::FakePrompts prompts;
    reportUnexpectedError(prompts, 13, QStringLiteral("Type mismatch"));
    reportUnexpectedError(prompts, 5, QString());
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("plain"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("An unexpected error has occured. 13 - Type mismatch"));
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("An unexpected error has occured. 5 - "));
}

TEST(WindowHelpers, FittedTextShrinksOnlyWhatDoesNotFit)
{
    QWidget window;
    applyFormFont(&window);
    auto* label = new QLabel(&window);
    label->setGeometry(0, 0, 120, 17);
    const QString shortText = QStringLiteral("Short");
    setFittedText(label, shortText);
    EXPECT_EQ(label->text(), shortText);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8.0);

    const QString longText = QStringLiteral("A text far too long for the place it was given");
    setFittedText(label, longText);
    EXPECT_EQ(label->text(), longText);
    EXPECT_LT(label->font().pointSizeF(), 8.0);
    EXPECT_GE(label->font().pointSizeF(), 6.0);

    setFittedText(label, shortText); // back to the window's size
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8.0);
}

TEST(WindowHelpers, TickingTextKeepsItsSizeWhileOnlyDigitsChange)
{
    QWidget window;
    applyFormFont(&window);
    auto* label = new QLabel(&window);
    const auto text = [](const char* digits) {
        return QStringLiteral("Sunday 13/12/2026 %1").arg(QString::fromLatin1(digits));
    };
    // A place just too narrow for the widest digits at the window's size.
    QString widest = text("00:00:00");
    const QFontMetricsF metrics(window.font());
    QChar wide = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(wide))
            wide = QChar(d);
    }
    widest.replace(u'0', wide);
    label->setGeometry(0, 0, static_cast<int>(metrics.horizontalAdvance(widest)), 17);

    setTickingText(label, text("11:11:11"));
    const double size = label->font().pointSizeF();
    EXPECT_LT(size, 8.0);
    for (const char* digits : {"09:59:58", "10:00:00", "23:59:59", "00:00:01"}) {
        setTickingText(label, text(digits));
        EXPECT_EQ(label->text(), text(digits));
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), size) << digits;
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(widest), label->width() - 2.0);
    }
    // More than digits changed: fitted again.
    setTickingText(label, QStringLiteral("Mon 1/1/27 00:00:00"));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8.0);
    // A fitted text after it is fitted on its own, and the ticking text is measured again after that.
    setFittedText(label, widest);
    setTickingText(label, text("11:11:11"));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), size);
}
