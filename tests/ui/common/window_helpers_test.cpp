#include "support/test_support.h"
#include "ui/common/window_helpers.h"

#include <QCloseEvent>
#include <QDialog>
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
