// The warning's later stages and the snoozes as the main window shows them: the dialog and its
// notification brought back at each stage (the last one critical), "Snooze N min" in the dialog, the
// notification's snooze action and the tray menu's item.
#include "engine/display_texts.h"
#include "main_window_fixture.h"
#include "ui/actions/warning_dialog.h"
#include "ui/actions/warning_notification.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// The settings log off at 12:10:00 with a warning five minutes before.
class WarningStagesAndSnoozes : public MainWindowFixture
{
protected:
    // Routes the window's notices to the fake, which records each one in `notices` and writes to
    // the shared journal; the other tests read both.
    WarningStagesAndSnoozes() { services.notifications = &notifications; }

    // Activates at 12:04:59 and ticks into the warning's second, 12:05:00.
    WarningDialog* openWarning()
    {
        // One second before the warning starts (12:10:00 minus five minutes), so activation
        // happens outside the warning and only the tick crosses into it.
        clock.set(at(12, 4, 59));
        MainWindow& w = window();
        activate();
        clock.set(at(12, 5, 0));
        w.tick();
        return w.warningDialog();
    }

    // Flattens each action into "key=caption" so that a whole notice's actions compare against one
    // QStringList.
    QStringList snoozeActions(const Notice& n) const
    {
        QStringList out;
        for (const auto& [key, caption] : n.actions)
            out << key + u'=' + caption;
        return out;
    }

    FakeNotifications notifications{journal};
};

} // namespace

TEST_F(WarningStagesAndSnoozes, ALaterStageBringsTheWarningBackAndTheLastIsCritical)
{
    // With two stages, the test expects a second notice by 12:08:00, while the first stage's
    // notice is normal and the last is critical.
    state.TerminationSettings.WarningMessage.Stages = QStringLiteral("2");
    WarningDialog* dialog = openWarning();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(notifications.notices.size(), 1);
    EXPECT_EQ(notifications.notices[0].urgency, Notice::Urgency::Normal);
    // A second tick in the same second shows nothing new.
    clock.set(at(12, 5, 0, 900));
    window().tick();
    EXPECT_EQ(notifications.notices.size(), 1);

    clock.set(at(12, 8, 0));
    window().tick();
    // The later stage reuses the dialog that is already open instead of making a new one.
    EXPECT_EQ(window().warningDialog(), dialog);
    ASSERT_EQ(notifications.notices.size(), 2);
    EXPECT_EQ(notifications.notices[1].urgency, Notice::Urgency::Critical);
}

TEST_F(WarningStagesAndSnoozes, TheDialogsButtonPutsTheMomentOff)
{
    // Judged by the checks below: enabled, 10 minutes, and two snoozes before the button
    // disappears.
    state.TerminationSettings.Snooze = {true, 10, 2};
    // A QPointer becomes null when the dialog is deleted, which the wait below relies on.
    QPointer<WarningDialog> dialog = openWarning();
    ASSERT_FALSE(dialog.isNull());
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("cmdSnooze"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("Snooze 10 min"));
    ASSERT_EQ(notifications.notices.size(), 1);
    EXPECT_EQ(snoozeActions(notifications.notices[0]), QStringList{QStringLiteral("snooze=Snooze 10 min")});

    // Cleared so that the "notification close" entry can only come from the click.
    journal.clear();
    button->click();
    EXPECT_TRUE(waitFor([&] { return dialog.isNull(); }));
    EXPECT_EQ(termination().snoozesTaken(), 1);
    // 12:10:00 plus 10 minutes gives 12:20:00, compared in UTC.
    EXPECT_EQ(termination().currentMoment(), at(12, 20, 0).toUTC());
    EXPECT_TRUE(journal.contains(QStringLiteral("notification close")));
    EXPECT_EQ(find<QLabel>("lblTermination")->text(), terminationText(termination().ActiveTermination()));

    // The warning comes again before the new moment, with the button while a snooze is left.
    clock.set(at(12, 15, 0));
    window().tick();
    ASSERT_NE(window().warningDialog(), nullptr);
    window().warningDialog()->findChild<QPushButton*>(QStringLiteral("cmdSnooze"))->click();
    EXPECT_EQ(termination().snoozesTaken(), 2);
    // The second snooze moved the moment to 12:30:00, so 12:25:00 is inside its warning; no snooze
    // is left, so neither the button nor the notice's actions are offered.
    clock.set(at(12, 25, 0));
    window().tick();
    ASSERT_NE(window().warningDialog(), nullptr);
    EXPECT_FALSE(window().warningDialog()->findChild<QPushButton*>(QStringLiteral("cmdSnooze"))->isVisible());
    EXPECT_TRUE(snoozeActions(notifications.notices.last()).isEmpty());
}

TEST_F(WarningStagesAndSnoozes, WithoutSnoozesThereIsNoButtonNorAction)
{
    // The default settings leave snoozing off.
    WarningDialog* dialog = openWarning();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("cmdSnooze"))->isVisible());
    ASSERT_EQ(notifications.notices.size(), 1);
    EXPECT_TRUE(notifications.notices[0].actions.isEmpty());
    ASSERT_TRUE(static_cast<bool>(notifications.actionInvoked));
    // The snooze key is sent even though it was never offered, and it must change nothing.
    notifications.actionInvoked(QStringLiteral("snooze"));
    EXPECT_EQ(termination().snoozesTaken(), 0);
}

TEST_F(WarningStagesAndSnoozes, TheNotificationsActionSnoozes)
{
    state.TerminationSettings.Snooze = {true, 5, 1};
    ASSERT_NE(openWarning(), nullptr);
    ASSERT_TRUE(static_cast<bool>(notifications.actionInvoked));
    // Only the "snooze" key snoozes; other keys such as "default" leave the count at zero.
    notifications.actionInvoked(QStringLiteral("default"));
    EXPECT_EQ(termination().snoozesTaken(), 0);
    notifications.actionInvoked(QStringLiteral("snooze"));
    EXPECT_EQ(termination().snoozesTaken(), 1);
    // 12:10:00 plus 5 minutes.
    EXPECT_EQ(termination().currentMoment(), at(12, 15, 0).toUTC());
}

TEST_F(WarningStagesAndSnoozes, TheTrayItemFollowsTheTerminationInForce)
{
    MainWindow& w = window();
    auto* menu = w.findChild<QMenu*>(QStringLiteral("smnuMenu"));
    ASSERT_NE(menu, nullptr);
    QAction* snooze = item("smnuSnooze");
    ASSERT_NE(snooze, nullptr);
    // The item is refreshed when the menu is about to show, so the signal is emitted by hand
    // before each check.
    Q_EMIT menu->aboutToShow();
    // With no termination active, the item is hidden.
    EXPECT_FALSE(snooze->isVisible());

    state.TerminationSettings.Snooze = {true, 15, 1};
    activate();
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(snooze->isVisible());
    EXPECT_TRUE(snooze->isEnabled());
    EXPECT_EQ(snooze->text(), QStringLiteral("Sn&ooze 15 min"));
    snooze->trigger();
    EXPECT_EQ(termination().snoozesTaken(), 1);
    // 12:10:00 plus 15 minutes.
    EXPECT_EQ(termination().currentMoment(), at(12, 25, 0).toUTC());
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(snooze->isVisible());
    // With its single snooze used, the item stays visible but is disabled.
    EXPECT_FALSE(snooze->isEnabled());
}
