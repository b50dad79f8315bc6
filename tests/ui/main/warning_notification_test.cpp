// The warning as a desktop notification beside WarningDialog: shown with the dialog, made quiet when the
// dialog's countdown runs out, and taken away when Automatic Termination ends without a termination.
#include "engine/display_texts.h"
#include "main_window_fixture.h"
#include "ui/actions/warning_dialog.h"
#include "ui/actions/warning_notification.h"

#include <QPushButton>

#include <vector>

using namespace haltbox;
using namespace haltbox::test;

namespace {

class WarningNotification : public MainWindowFixture
{
protected:
    WarningNotification()
    {
        services.notifications = &notifications;
        state.TerminationSettings.TerminationType = {true, kTypeReboot};
        state.TerminationSettings.WarningMessage.Custom = true;
        state.TerminationSettings.WarningMessage.Message = QStringLiteral("Save <everything> & go home.");
    }

    // Activates at 12:04:59 and ticks into the warning's second, 12:05:00.
    WarningDialog* openWarning()
    {
        clock.set(at(12, 4, 59));
        MainWindow& w = window();
        activate();
        journal.clear();
        clock.set(at(12, 5, 0));
        w.tick();
        return w.warningDialog();
    }

    FakeNotifications notifications{journal};
};

} // namespace

TEST_F(WarningNotification, ShownOnceWithTheDialogsTexts)
{
    WarningDialog* dialog = openWarning();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(notifications.notices.size(), 1);
    const Notice& n = notifications.notices.first();
    EXPECT_EQ(n.summary, QStringLiteral("HaltBox - WARNING"));
    EXPECT_EQ(n.body, QStringLiteral("HaltBox is forcefully rebooting this machine at ") +
                          warningTerminationText(termination().ActiveTermination()) +
                          QStringLiteral("\nIt is strongly recommended that you prepare in advance for "
                                         "Termination to avoid losing unsaved data in any currently running "
                                         "applications.\nSave <everything> & go home."));
    EXPECT_EQ(n.urgency, Notice::Urgency::Critical);
    EXPECT_EQ(n.iconName, QStringLiteral("example.morvane.HaltBox"));
    EXPECT_EQ(n.image.width, 64);
    EXPECT_EQ(n.image.height, 64);
    EXPECT_EQ(n.image.pixels.size(), 64 * n.image.rowStride);

    // Ticks while the dialog is open only bring it forward.
    clock.set(at(12, 5, 1));
    window().tick();
    EXPECT_EQ(notifications.notices.size(), 1);
}

namespace {

enum class End { CountdownRunsOut, CloseButton, Deactivation, Signal, Termination };

struct EndCase
{
    const char* name;
    End end;
    std::vector<const char*> journal; // after the warning opened
};

class WarningNotificationEnds : public WarningNotification, public ::testing::WithParamInterface<EndCase>
{
};

} // namespace

TEST_P(WarningNotificationEnds, FollowsTheWarning)
{
    const EndCase& c = GetParam();
    WarningDialog* dialog = openWarning();
    ASSERT_NE(dialog, nullptr);
    switch (c.end) {
    case End::CountdownRunsOut: // 10 ... 0, and closed a second later
        for (int i = 0; i <= 10; ++i)
            dialog->countCloseDown();
        break;
    case End::CloseButton:
        dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        break;
    case End::Deactivation:
        activate();
        break;
    case End::Signal:
        window().endBySignal();
        break;
    case End::Termination:
        clock.set(at(12, 10, 0));
        window().tick();
        break;
    }
    EXPECT_EQ(journal, strings(c.journal));
}

INSTANTIATE_TEST_SUITE_P(
    Ui, WarningNotificationEnds,
    ::testing::Values(
        // The same warning, no longer asking for attention.
        EndCase{"CountdownRunsOut", End::CountdownRunsOut, {"notification show 2", "notification update 1"}},
        // The user has seen it; the notification stays as the desktop keeps it.
        EndCase{"CloseButton", End::CloseButton, {"notification show 2"}},
        EndCase{"Deactivation", End::Deactivation, {"notification show 2", "notification close"}},
        EndCase{"Signal",
                End::Signal,
                {"notification show 2", "closeAll", "notification close", "tray remove", "unloaded"}},
        // The session ends; nothing is taken away.
        EndCase{"Termination",
                End::Termination,
                {"notification show 2", "exitWindows 6", "closeAll", "tray remove", "unloaded"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(WarningNotification, WithoutANotificationServiceTheDialogAlone)
{
    services.notifications = nullptr;
    WarningDialog* dialog = openWarning();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(notifications.notices.isEmpty());
}
