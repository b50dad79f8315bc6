/*
 * Tests the tray icon at two levels. A table of activation sequences goes through
 * TrayClickTracker, which must count double clicks whether the desktop sends Trigger then
 * DoubleClick or only Triggers. Window tests on MainWindowFixture drive the fake tray, the menu
 * items and the termination settings. They check that hiding and minimising send the window to the
 * tray and swap which of Show and Hide is enabled, and that without a tray the window is only
 * minimised. They also check that a double click either restores the window or terminates, asking
 * first when the confirmation option is on.
 */
#include "main_window_fixture.h"
#include "ui/main/tray_icon.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

using namespace haltbox;
using namespace haltbox::test;

// ---- Double clicks on both tray paths ---------------------------------------------------------

namespace {

struct Activation
{
    QSystemTrayIcon::ActivationReason reason;
    // Time of the activation in milliseconds on the case's own timeline, which starts at 0.
    qint64 msecs;
};

struct ClickCase
{
    const char* name;
    std::vector<Activation> activations;
    // How many calls to activated must return true over the whole sequence.
    int doubleClicks;
};

[[maybe_unused]] void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class TrayClicks : public ::testing::TestWithParam<ClickCase>
{
};

constexpr auto T = QSystemTrayIcon::Trigger;
constexpr auto D = QSystemTrayIcon::DoubleClick;
constexpr auto C = QSystemTrayIcon::Context;
constexpr auto M = QSystemTrayIcon::MiddleClick;
// The double-click interval passed on every call; TwoTriggersAtTheLimit and TwoTriggersTooFarApart
// show that a 400 ms gap still pairs and 401 ms does not.
constexpr int kInterval = 400;

} // namespace

TEST_P(TrayClicks, CountEachDoubleClickOnce)
{
    TrayClickTracker tracker;
    int count = 0;
    // One tracker sees the activations in order, so its state carries across them. In
    // FourTriggersMakeTwo, Triggers at 0, 100, 200 and 300 must give two double clicks, so a
    // completed pair does not join the next Trigger.
    for (const Activation& a : GetParam().activations)
        count += tracker.activated(a.reason, a.msecs, kInterval) ? 1 : 0;
    EXPECT_EQ(count, GetParam().doubleClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Tray, TrayClicks,
    ::testing::Values(
        // XEmbed: the first press is a Trigger, the second a DoubleClick (sometimes after its own Trigger).
        ClickCase{"XEmbedDoubleClick", {{T, 0}, {D, 150}}, 1},
        ClickCase{"XEmbedWithSecondTrigger", {{T, 0}, {T, 150}, {D, 151}}, 1},
        // StatusNotifierItem: only Triggers.
        ClickCase{"TwoTriggers", {{T, 0}, {T, 300}}, 1},
        ClickCase{"TwoTriggersAtTheLimit", {{T, 0}, {T, 400}}, 1},
        ClickCase{"TwoTriggersTooFarApart", {{T, 0}, {T, 401}}, 0}, ClickCase{"SingleClick", {{T, 0}}, 0},
        ClickCase{"ThreeTriggersMakeOne", {{T, 0}, {T, 100}, {T, 200}}, 1},
        ClickCase{"FourTriggersMakeTwo", {{T, 0}, {T, 100}, {T, 200}, {T, 300}}, 2},
        ClickCase{"TwoXEmbedDoubleClicks", {{T, 0}, {D, 100}, {T, 1000}, {D, 1100}}, 2},
        ClickCase{"SlowClicksThenDoubleClick", {{T, 0}, {T, 1000}, {D, 1100}}, 1},
        ClickCase{"OtherButtonsDoNothing", {{C, 0}, {C, 100}, {M, 200}, {M, 300}}, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// ---- The main window and its tray icon --------------------------------------------------------

using TrayWindow = MainWindowFixture;

TEST_F(TrayWindow, DoubleClickBringsTheWindowBack)
{
    MainWindow& w = window();
    w.show();
    item("mnuHide")->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(item("smnuShow")->isEnabled());
    EXPECT_FALSE(item("smnuHide")->isEnabled());

    tray.doubleClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    EXPECT_FALSE(item("smnuShow")->isEnabled());
    EXPECT_TRUE(item("smnuHide")->isEnabled());
    // Showing the window must not reach the session-exit fake.
    EXPECT_TRUE(sessionExit.requests.isEmpty());
}

TEST_F(TrayWindow, MinimisingHidesToTheTray)
{
    MainWindow& w = window();
    w.show();
    w.showMinimized();
    // Hiding after a minimise is not immediate, so the test waits; the minimised flag must be
    // cleared, or Show would bring back a minimised window.
    ASSERT_TRUE(waitFor([&] { return !w.isVisible(); }));
    EXPECT_FALSE(w.windowState().testFlag(Qt::WindowMinimized));
    EXPECT_TRUE(item("smnuShow")->isEnabled());
    EXPECT_FALSE(item("smnuHide")->isEnabled());

    item("smnuShow")->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    EXPECT_FALSE(item("smnuShow")->isEnabled());
}

TEST_F(TrayWindow, WithoutATrayTheWindowIsMinimisedNeverHidden)
{
    // Set before window() is first called.
    tray.available = false;
    MainWindow& w = window();
    w.show();
    item("mnuHide")->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isMinimized());

    w.showNormal();
    w.showMinimized();
    // Lets pending events run, so that a deferred hide after the minimise would show up in the
    // checks below.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isMinimized());

    w.showNormal();
    w.hideToTray();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isMinimized());
}

TEST_F(TrayWindow, DoubleClickTerminationWithoutQuestion)
{
    state.TerminationSettings.DoubleClickTermination = true;
    state.TerminationSettings.TerminationType = {true, kTypeShutdown};
    state.ConfirmOptions.DoubleClickTermination = false;
    state.TerminationSettings.Deactivation = true;
    window();
    activate();
    // Deactivation is allowed here because Deactivation is on, which leaves the double-click
    // settings from state in force with nothing activated.
    activate(); // deactivated again: the settings in force still allow it
    ASSERT_FALSE(termination().isActivated());
    // Cleared so that only what the double click causes is compared.
    journal.clear();
    tray.doubleClick();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(termination().isTerminating());
    // No prompt; the exit request comes first, then windows close, the tray is removed and the
    // window unloads.
    EXPECT_EQ(journal, strings({"exitWindows 5", "closeAll", "tray remove", "unloaded"}));
}

TEST_F(TrayWindow, DoubleClickTerminationAsksWhenTheSettingsSay)
{
    // The termination in force (here the start-up's) allows the double click.
    ActiveTerminationRecord inForce;
    inForce.Year = 2026;
    inForce.Month = 6;
    inForce.Day = 20;
    inForce.DoubleClickTermination = true;
    inForce.TerminationType = {true, kTypeReboot};
    state.ConfirmOptions.DoubleClickTermination = true;
    // Only the first question is answered no; later questions fall back to yes.
    prompts.questionAnswers = {QStringLiteral("no")};
    MainWindow& w = window();
    termination().activateAtStartup(inForce);
    tray.doubleClick();
    EXPECT_EQ(prompts.texts(), strings({"Are you sure you wish to forcefully reboot this machine?"}));
    EXPECT_FALSE(termination().isTerminating());
    EXPECT_FALSE(w.isUnloaded());

    tray.doubleClick(); // answered Yes by default
    EXPECT_EQ(sessionExit.requests, QList<std::int32_t>{6});
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(TrayWindow, AfterAStartupActivationADoubleClickOnlyShowsTheWindow)
{
    ActiveTerminationRecord startup;
    startup.Year = 2026;
    startup.Month = 6;
    startup.Day = 20;
    // The start-up record's setting wins over state's, so the double click below only restores the
    // window.
    startup.DoubleClickTermination = false;
    state.TerminationSettings.DoubleClickTermination = true;
    MainWindow& w = window();
    termination().activateAtStartup(startup);
    w.hideToTray();
    tray.doubleClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(sessionExit.requests.isEmpty());
}
