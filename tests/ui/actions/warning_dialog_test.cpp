/*
 * Tests the warning window opened for a forced shutdown from the shared warned record: its texts
 * and sizes, its ten-second countdown on a one-second timer, the ways it may and may not be
 * closed, and what a screen reader is told. Most tests build the dialog on the heap and watch it
 * through a QPointer, because closing it deletes it. Such a test either waits for the pointer to
 * go null or deletes the dialog itself at the end.
 */
#include "engine/display_texts.h"
#include "support/test_support.h"
#include "ui/actions/warning_dialog.h"
#include "ui/common/twips.h"
#include "warned_record.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// Finds a child by object name; a miss is recorded with that name, but the test goes on and
// receives nullptr.
template <typename T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace

TEST(WarningDialogTest, ComposesItsTexts)
{
    QPointer<WarningDialog> dialog = new WarningDialog(warnedShutdown());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("HaltBox - WARNING"));
    // Its size in twips at the least, grown where a text needs more room; every label whole.
    EXPECT_GE(dialog->width(), twipsToPixels(dialog, 5175));
    EXPECT_GE(dialog->height(), twipsToPixels(dialog, 4095));
    // The text's width in the label's own font must fit its contents rect, and the right edge must
    // stay inside the dialog, whose last pixel column is width - 1.
    for (const char* name : {"lblType", "lblClose"}) {
        auto* label = child<QLabel>(dialog, name);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << name;
        EXPECT_LE(label->geometry().right(), dialog->width() - 1) << name;
    }
    auto* info = child<QLabel>(dialog, "lblInfo");
    // A wrapping label's heightForWidth at its current width is the height all its lines need, so
    // this checks that no line is cut off.
    EXPECT_LE(info->heightForWidth(info->width()), info->height());
    EXPECT_FALSE(dialog->isModal());
    // Without this hint the title bar has no close button.
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(child<QLabel>(dialog, "lblType")->text(),
              QStringLiteral("HaltBox is forcefully shutting down this machine at"));
    // The expected text comes from warningTerminationText on the same record, so the test follows
    // that function rather than a fixed date string.
    EXPECT_EQ(child<QLabel>(dialog, "lblTermination")->text(), warningTerminationText(warnedShutdown()));
    EXPECT_EQ(child<QLabel>(dialog, "lblInfo")->text(),
              QStringLiteral(
                  "It is strongly recommended that you prepare in advance for Termination to avoid losing "
                  "unsaved data in any currently running applications."));
    auto* message = child<QPlainTextEdit>(dialog, "txtMessage");
    EXPECT_EQ(message->toPlainText(), QStringLiteral("Save your work now."));
    EXPECT_TRUE(message->isReadOnly());
    // The countdown starts at ten seconds.
    EXPECT_EQ(child<QLabel>(dialog, "lblClose")->text(),
              QStringLiteral("This window will automatically close in 10 seconds."));
    auto* close = child<QPushButton>(dialog, "Command1");
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    EXPECT_TRUE(close->isDefault());
    EXPECT_TRUE(child<QTimer>(dialog, "Timer1")->isActive());
    // One tick a second, each tick counting down once.
    EXPECT_EQ(child<QTimer>(dialog, "Timer1")->interval(), 1000);
    delete dialog;
}

TEST(WarningDialogTest, WithoutCustomMessageTheBoxIsEmpty)
{
    ActiveTerminationRecord a = warnedShutdown();
    a.WarningMessage.Custom = false;
    // The dialog is on the stack, so delete-on-close is switched off; a close must never delete a
    // stack object.
    WarningDialog dialog(a);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(child<QPlainTextEdit>(&dialog, "txtMessage")->toPlainText().isEmpty());
}

TEST(WarningDialogTest, CountsDownThenClosesItself)
{
    QPointer<WarningDialog> dialog = new WarningDialog(warnedShutdown());
    dialog->show();
    auto* label = child<QLabel>(dialog, "lblClose");
    // Each direct call to countCloseDown does what one timer tick does. Starting from 10, ten
    // calls reach 0, and the label follows warningCloseText at every step.
    for (int expected = 9; expected >= 0; --expected) {
        dialog->countCloseDown();
        EXPECT_EQ(dialog->nCloseSeconds(), expected);
        EXPECT_EQ(label->text(), warningCloseText(expected));
    }
    // At zero seconds the dialog is still open; only the next tick closes it.
    EXPECT_TRUE(dialog->isVisible());
    dialog->countCloseDown(); // eleven seconds after load
    EXPECT_TRUE(test::waitFor([&] { return dialog.isNull(); }));
}

TEST(WarningDialogTest, CloseEnterAndEscapeCloseIt)
{
    // A key of 0 means pressing the Close button; the other two values are sent as key presses.
    for (const int key : {0, int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        QPointer<WarningDialog> dialog = new WarningDialog(warnedShutdown());
        dialog->show();
        if (key == 0)
            child<QPushButton>(dialog, "Command1")->click();
        else
            QTest::keyClick(dialog, static_cast<Qt::Key>(key));
        EXPECT_TRUE(test::waitFor([&] { return dialog.isNull(); })) << key;
        // If the dialog has already closed, the QPointer is null and deleting null does nothing;
        // otherwise this cleans up after a failed wait.
        delete dialog;
    }
}

TEST(WarningDialogTest, TheWindowSystemCannotCloseIt)
{
    QPointer<WarningDialog> dialog = new WarningDialog(warnedShutdown());
    dialog->show();
    QCloseEvent event;
    // The event is accepted before it is sent, so the dialog stays open only if its own handler
    // ignores the event.
    event.setAccepted(true);
    // A close request from the window system is spontaneous.
    QGuiApplication::sendEvent(dialog->windowHandle(), &event);
    QCoreApplication::processEvents();
    // ASSERT stops the test here, so a deleted dialog is never dereferenced below.
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    delete dialog;
}

// A screen reader sees the warning as an alert, which it reads out whole when it appears: the title
// as its name, its texts and the message as its description.
TEST(WarningDialogTest, AScreenReaderSeesAnAlertWithTheWholeWarning)
{
    QPointer<WarningDialog> dialog = new WarningDialog(warnedShutdown());
    dialog->show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog);
    ASSERT_NE(iface, nullptr);
    // The AlertMessage role is what makes a screen reader announce the whole window as soon as it
    // appears.
    EXPECT_EQ(iface->role(), QAccessible::AlertMessage);
    EXPECT_EQ(iface->text(QAccessible::Name), dialog->windowTitle());
    const QString description = iface->text(QAccessible::Description);
    for (const char* name : {"lblType", "lblTermination", "lblInfo"})
        EXPECT_TRUE(description.contains(child<QLabel>(dialog, name)->text())) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Save your work now."))) << description.toStdString();
    // Its controls are still reached as a dialog's are.
    EXPECT_GE(iface->childCount(), 1);
    delete dialog;
}
