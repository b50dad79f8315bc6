/*
 * Drives MainWindow over MainWindowFixture's fakes and checks what the user sees and what the
 * program asks the system to do. It covers both views and the twips layout, activation with its
 * confirmation and refusals, deactivation with or without a password and under policies, and the
 * warning dialog. It also covers the termination sequence, the HaltBox Now commands from either
 * menu, the closing rules, the menus' contents and enabling, opening the help file and the
 * password box's character filter. The tests move time by setting or advancing the fake clock and
 * then calling tick or clockTick themselves. Most expectations compare the shared journal, the
 * prompt texts or visible widget state in order.
 */
#include "engine/countdown.h"
#include "engine/display_texts.h"
#include "main_window_fixture.h"
#include "ui/actions/warning_dialog.h"
#include "ui/common/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

using namespace haltbox;
using namespace haltbox::test;

namespace {

using MainWindowTest = MainWindowFixture;

// The refusal texts for a termination moment that has already passed. ActivationRefused picks one
// of them per case by its address.
const QString kDateMessage = QStringLiteral(
    "The date entered for Automatic Termination has already passed. Please specify an alternate date before "
    "activating Automatic Termination.");
const QString kTimeMessage = QStringLiteral(
    "The time entered for Automatic Termination has already passed. Please specify a different time before "
    "activating Automatic Termination.");

} // namespace

// ---- Load and the two views -------------------------------------------------------------------

TEST_F(MainWindowTest, LoadsDeactivatedWithItsTrayIconAndClock)
{
    // window() builds the MainWindow on first use. Construction alone adds the tray icon with its
    // menu and starts the clock display.
    MainWindow& w = window();
    EXPECT_TRUE(tray.added);
    EXPECT_EQ(tray.tip, QStringLiteral("HaltBox"));
    EXPECT_EQ(tray.menu, w.smnuMenu());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("HaltBox"));
    EXPECT_EQ(find<QLabel>("lblAT")->text(),
              QStringLiteral("Automatic Termination is currently deactivated."));
    EXPECT_EQ(find<QPushButton>("btnActivate")->text(), QStringLiteral("&Activate"));
    EXPECT_TRUE(find<QGroupBox>("frmInstructions")->isVisibleTo(&w));
    EXPECT_FALSE(find<QGroupBox>("frmActivated")->isVisibleTo(&w));
    EXPECT_EQ(find<QLabel>("Label3")->text(),
              QStringLiteral("Once options have been set, click the 'Activate'  button to activate Automatic "
                             "Termination."));
    // The expected text comes from the engine's own currentTimeText applied to the fake clock, so
    // the test does not depend on a time format.
    EXPECT_EQ(find<QLabel>("lblCurrentTime")->text(), currentTimeText(clock.now()));
    EXPECT_FALSE(w.termination().terminationTimerActive());
    // The clock ticks as the next second begins.
    EXPECT_TRUE(w.termination().clockTimerActive());
    // The fake clock stands exactly on a whole second, so the alarm is armed for one second later.
    EXPECT_EQ(alarm.armedAt, clock.now().addSecs(1));

    // 61 seconds crosses a minute boundary. clockTick is called directly, and the label must then
    // show the advanced time.
    clock.advanceSecs(61);
    w.clockTick();
    EXPECT_EQ(find<QLabel>("lblCurrentTime")->text(), currentTimeText(clock.now()));
}

TEST_F(MainWindowTest, HiddenWindowRestsItsClockAndShowsTheTimeAgainWhenShown)
{
    MainWindow& w = window();
    w.show();
    // Hiding a deactivated window stops the clock timer and leaves the alarm unarmed. Showing it
    // again restarts the timer and writes the current time at once, without waiting for a tick.
    w.hide();
    EXPECT_FALSE(w.termination().clockTimerActive());
    EXPECT_EQ(alarm.armedAt, std::nullopt); // deactivated and hidden: nothing to wake for

    // An hour passes while the window is hidden, so a label that was not refreshed on show would
    // still show the old time.
    clock.advanceSecs(3600);
    w.show();
    EXPECT_TRUE(w.termination().clockTimerActive());
    EXPECT_EQ(find<QLabel>("lblCurrentTime")->text(), currentTimeText(clock.now()));
}

TEST_F(MainWindowTest, LaidOutInTwips)
{
    MainWindow& w = window();
    // Never smaller than its size in twips; larger only where a text needs more room than its place
    // (no text is drawn smaller to fit).
    EXPECT_GE(w.width(), twipsToPixels(&w, 5295));
    EXPECT_GE(w.height(), twipsToPixels(&w, 5655));
    // The password field keeps its place, moved right by as much as its caption had to grow.
    auto* caption = find<QLabel>("lblPasswordText");
    const QRect captionPlace = twipsRect(&w, 120, 1460, 735, 255);
    EXPECT_EQ(caption->pos(), captionPlace.topLeft());
    EXPECT_GE(caption->width(), captionPlace.width());
    // The password field's expected place is its own twips place, shifted right by however much
    // its caption grew beyond 735 twips (by 0 if the caption did not grow).
    EXPECT_EQ(find<QLineEdit>("txtPassword")->geometry(),
              twipsRect(&w, 960, 1440, 2895, 285).translated(caption->width() - captionPlace.width(), 0));
    EXPECT_GE(caption->font().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_EQ(find<QGroupBox>("frmActivated")->pos(), twipsRect(&w, 120, 840, 0, 0).topLeft());
    // The main menu opens at the centre of btnMenu, at its twips place, moved down by as much as the
    // frames above it grew.
    auto* menuFrame = find<QGroupBox>("frmMenu");
    EXPECT_EQ(menuFrame->x(), twipsToPixels(&w, 3480));
    EXPECT_GE(menuFrame->y(), twipsToPixels(&w, 4440));
    // The x coordinate adds three values, each converted from twips separately: the frame's left
    // edge at 3480, the button's offset of 120 inside the frame, and half of the button's 1455
    // width. The y coordinate starts from the frame's actual top and adds the offset of 240 and
    // half of the 375 height.
    EXPECT_EQ(w.btnMenuPopupPoint(),
              QPoint(twipsToPixels(&w, 3480) + twipsToPixels(&w, 120) + twipsToPixels(&w, 1455) / 2,
                     menuFrame->y() + twipsToPixels(&w, 240) + twipsToPixels(&w, 375) / 2));
    const QFont countdown = find<QLabel>("lblCountdown")->font();
    EXPECT_TRUE(countdown.bold());
    // The countdown has its own bold font of 27.75 points, set apart from the form font.
    EXPECT_DOUBLE_EQ(countdown.pointSizeF(), 27.75);
}

TEST_F(MainWindowTest, ActivationShowsTheActivatedView)
{
    // With confirmation on, activation asks exactly one question. No answer is queued in the fake,
    // and activation goes ahead.
    state.ConfirmOptions.Activation = true;
    state.TerminationSettings.Name = {true, QStringLiteral("Alice")};
    MainWindow& w = window();
    activate();

    ASSERT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Are you sure you wish to activate Automatic Termination?")});
    EXPECT_TRUE(termination().isActivated());
    EXPECT_TRUE(w.termination().terminationTimerActive());
    EXPECT_EQ(find<QPushButton>("btnActivate")->text(), QStringLiteral("&Deactivate"));
    EXPECT_EQ(find<QLabel>("lblAT")->text(), QStringLiteral("Automatic Termination is currently activated."));
    EXPECT_EQ(find<QLabel>("lblWho")->text(),
              QStringLiteral("Automatic Termination has been activated by Alice."));
    EXPECT_EQ(find<QLabel>("lblDeac")->text(), QStringLiteral("You can deactivate Automatic Termination."));
    EXPECT_EQ(find<QLabel>("lblTermination")->text(), terminationText(termination().ActiveTermination()));
    // From the clock's 12:00:00 to the termination at 12:10:00 is ten minutes. The countdown text
    // written on activation starts with a space.
    EXPECT_EQ(find<QLabel>("lblCountdown")->text(), QStringLiteral(" 00:10:00"));
    EXPECT_TRUE(find<QGroupBox>("frmActivated")->isVisibleTo(&w));
    EXPECT_FALSE(find<QGroupBox>("frmInstructions")->isVisibleTo(&w));
    EXPECT_TRUE(find<QGroupBox>("frmCountdown")->isVisibleTo(&w));
    EXPECT_EQ(tray.tip, QStringLiteral("HaltBox - Automatic Termination Activated"));

    // One second later a tick brings the countdown down to 9 minutes 59.
    clock.advanceSecs(1);
    w.tick();
    EXPECT_EQ(find<QLabel>("lblCountdown")->text(), QStringLiteral(" 00:09:59"));
}

TEST_F(MainWindowTest, CountdownOffHidesItsFrameAndLeavesItsText)
{
    state.TerminationSettings.Countdown = false;
    MainWindow& w = window();
    activate();
    EXPECT_FALSE(find<QGroupBox>("frmCountdown")->isVisibleTo(&w));
    // With the countdown off, the label keeps its initial text, which has no leading space, unlike
    // the texts the countdown writes.
    EXPECT_EQ(find<QLabel>("lblCountdown")->text(), QStringLiteral("00:00:00"));
}

TEST_F(MainWindowTest, DeclinedConfirmationCopiesNothing)
{
    state.ConfirmOptions.Activation = true;
    state.TerminationSettings.DoubleClickTermination = true;
    prompts.questionAnswers = {QStringLiteral("no")};
    MainWindow& w = window();
    activate();
    EXPECT_FALSE(termination().isActivated());
    EXPECT_FALSE(w.termination().terminationTimerActive());
    // Declining leaves the termination in force without Double Click Termination, so the settings
    // were not copied. Compare ActivationRefused, where they are copied before the date test.
    EXPECT_FALSE(termination().ActiveTermination().DoubleClickTermination);
    EXPECT_EQ(find<QPushButton>("btnActivate")->text(), QStringLiteral("&Activate"));
}

// One refused activation: the termination moment written into the settings and the message
// expected for it.
struct RefusalCase
{
    const char* name;
    int day;
    int hour, minute, second;
    const QString* message;
};

// Lets gtest show the case by its name in test names and failure output, instead of as raw bytes.
[[maybe_unused]] void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ActivationRefused : public MainWindowFixture, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(ActivationRefused, ShowsTheMessageAndStaysDeactivated)
{
    const RefusalCase& c = GetParam();
    TerminationSettingsRecord& t = state.TerminationSettings;
    // The settings fields are std::int16_t, so the case's int values are narrowed explicitly.
    t.Day = static_cast<std::int16_t>(c.day);
    t.Hour = static_cast<std::int16_t>(c.hour);
    t.Minute = static_cast<std::int16_t>(c.minute);
    t.Second = static_cast<std::int16_t>(c.second);
    t.DoubleClickTermination = true;
    MainWindow& w = window();
    activate();
    EXPECT_EQ(prompts.texts(), QStringList{*c.message});
    // QList::value returns an empty entry when there is none, so a missing prompt fails this check
    // instead of reading out of range.
    EXPECT_EQ(prompts.shown.value(0).kind, QStringLiteral("information"));
    EXPECT_FALSE(termination().isActivated());
    EXPECT_FALSE(w.termination().terminationTimerActive());
    EXPECT_FALSE(find<QGroupBox>("frmActivated")->isVisibleTo(&w));
    // The settings were copied before the test: Double Click Termination is now in force.
    EXPECT_TRUE(termination().ActiveTermination().DoubleClickTermination);
    EXPECT_TRUE(sessionExit.requests.isEmpty());
}

// The day before the clock's day gives the date message, even at 23:59:59. The clock's own day at
// 11:59:59, one second before the clock's 12:00:00, gives the time message.
INSTANTIATE_TEST_SUITE_P(MainWindow, ActivationRefused,
                         ::testing::Values(RefusalCase{"DatePassed", 14, 23, 59, 59, &kDateMessage},
                                           RefusalCase{"TimePassed", 15, 11, 59, 59, &kTimeMessage}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MainWindowTest, AStartupActivationIsShownUnchangedWithoutQuestion)
{
    state.ConfirmOptions.Activation = true;
    state.TerminationSettings.DoubleClickTermination = true;
    ActiveTerminationRecord startup;
    startup.Year = 2026;
    startup.Month = 6;
    startup.Day = 16;
    startup.Hour = 8;
    startup.Name = {true, QStringLiteral("Boot")};
    startup.Deactivation = true;

    MainWindow& w = window();
    // activateAtStartup takes the record as given. It asks no question even with
    // ConfirmOptions.Activation on, and it does not copy the window's settings, so Double Click
    // Termination stays off.
    termination().activateAtStartup(startup);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(termination().isActivated());
    EXPECT_TRUE(w.termination().terminationTimerActive());
    EXPECT_EQ(termination().ActiveTermination().Name.Text, QStringLiteral("Boot"));
    EXPECT_EQ(termination().ActiveTermination().Day, 16);
    EXPECT_FALSE(termination().ActiveTermination().DoubleClickTermination);
    EXPECT_EQ(find<QLabel>("lblWho")->text(),
              QStringLiteral("Automatic Termination has been activated by Boot."));
}

// ---- Deactivation and the password ------------------------------------------------------------

struct RowCase
{
    bool deactivation;
    bool password;
};

[[maybe_unused]] void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << "deactivation " << c.deactivation << ", password " << c.password;
}

class PasswordRow : public MainWindowFixture, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(PasswordRow, EnabledOnlyWhenDeactivationNeedsThePassword)
{
    const RowCase& c = GetParam();
    state.TerminationSettings.Deactivation = c.deactivation;
    state.TerminationSettings.PasswordProtect = {c.password, QStringLiteral("Secret"), true,
                                                 QStringLiteral("Q"), QStringLiteral("A")};
    MainWindow& w = window();
    // Text left in the box before activation must be cleared by activating.
    find<QLineEdit>("txtPassword")->setText(QStringLiteral("left over"));
    activate();
    // The password row is live only when deactivation is allowed and password protection is on.
    // All four combinations are instantiated below.
    const bool p = c.deactivation && c.password;
    auto* box = find<QLineEdit>("txtPassword");
    EXPECT_EQ(find<QLabel>("lblPasswordText")->isEnabled(), p);
    EXPECT_EQ(box->isEnabled(), p);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box->maxLength(), 255);
    // The expected background is Base when the row is live and Button otherwise. It is set in both
    // the Active and Disabled colour groups.
    const QColor expected = w.palette().color(p ? QPalette::Base : QPalette::Button);
    EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Base), expected);
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), expected);
    EXPECT_EQ(find<QPushButton>("btnForgot")->isEnabled(), p);
    // btnActivate follows only whether deactivation is allowed. btnSettings is off in every case,
    // because the window is activated.
    EXPECT_EQ(find<QPushButton>("btnActivate")->isEnabled(), c.deactivation);
    EXPECT_FALSE(find<QPushButton>("btnSettings")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(MainWindow, PasswordRow,
                         ::testing::Values(RowCase{true, true}, RowCase{true, false}, RowCase{false, true},
                                           RowCase{false, false}));

struct ForbiddenCase
{
    const char* name;
    const char* policy; // the policy value that forbids deactivation, or none
    bool atStartup;     // activated at start-up; otherwise from the window
    bool administrator; // the administrator is named
};

[[maybe_unused]] void PrintTo(const ForbiddenCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeactivationForbidden : public MainWindowFixture, public ::testing::WithParamInterface<ForbiddenCase>
{
};

// Deactivation that the administrator's policy forbids names the administrator: the policy of the
// settings the activation comes from (adeaca for the Automatic Termination Settings, sdeaca at
// start-up). Forbidden by the user's own settings, it stays the plain refusal.
TEST_P(DeactivationForbidden, ByAPolicySaysSo)
{
    const ForbiddenCase& c = GetParam();
    state.TerminationSettings.Deactivation = false;
    window();
    // The policy layer is installed after the window exists but before activation, and the
    // activation still picks it up.
    SystemLayer layer;
    if (c.policy != nullptr)
        layer.policies = {SettingsStore::textValue(QString::fromUtf8(c.policy), QStringLiteral("0"))};
    reg.setSystemLayer(layer);
    if (c.atStartup)
        termination().activateAtStartup(activeTerminationFrom(state.TerminationSettings));
    else
        activate();
    ASSERT_TRUE(termination().isActivated());
    EXPECT_EQ(
        find<QLabel>("lblDeac")->text(),
        c.administrator
            ? QStringLiteral("Your administrator does not allow Automatic Termination to be deactivated.")
            : QStringLiteral("You cannot deactivate Automatic Termination."));
    // Whoever forbids it, deactivation is not allowed, so the button that would deactivate is
    // disabled.
    EXPECT_FALSE(find<QPushButton>("btnActivate")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, DeactivationForbidden,
    ::testing::Values(ForbiddenCase{"BySettings", nullptr, false, false},
                      ForbiddenCase{"ByItsPolicy", "adeaca", false, true},
                      ForbiddenCase{"TheStartupPolicyIsNotItsOwn", "sdeaca", false, false},
                      ForbiddenCase{"AtStartupByItsPolicy", "sdeaca", true, true},
                      ForbiddenCase{"AtStartupTheWindowsPolicyIsNotItsOwn", "adeaca", true, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MainWindowTest, DeactivationWithoutPasswordIsImmediate)
{
    MainWindow& w = window();
    activate();
    // With password protection off, a typed password is ignored, and the second activate()
    // deactivates at once.
    find<QLineEdit>("txtPassword")->setText(QStringLiteral("whatever"));
    activate();
    // Nothing is asked on the way out, since the default settings need no confirmation and no
    // password.
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_FALSE(termination().isActivated());
    EXPECT_FALSE(w.termination().terminationTimerActive());
    EXPECT_EQ(find<QPushButton>("btnActivate")->text(), QStringLiteral("&Activate"));
    EXPECT_TRUE(find<QGroupBox>("frmInstructions")->isVisibleTo(&w));
    EXPECT_TRUE(find<QPushButton>("btnSettings")->isEnabled());
    EXPECT_EQ(tray.tip, QStringLiteral("HaltBox"));
    // The settings in force stay after deactivation.
    EXPECT_EQ(termination().ActiveTermination().Minute, 10);
}

// Once the termination sequence runs, the button no longer deactivates: the session ends as planned.
TEST_F(MainWindowTest, NoDeactivationWhileTheSequenceRuns)
{
    // With Folders on and the jobs holding their steps, the sequence stops at the folder step
    // (Form6). This lets the button be pressed while the sequence is running.
    state.TerminationSettings.Folders = {true, {QStringLiteral("/nowhere")}};
    jobs.holdSteps = true;
    MainWindow& w = window();
    activate();
    clock.set(at(12, 10, 0));
    w.tick();
    ASSERT_TRUE(journal.contains(QStringLiteral("Form6")));
    activate();
    EXPECT_TRUE(termination().isActivated());
    EXPECT_TRUE(prompts.shown.isEmpty());
    // Releasing the held step lets the sequence finish. It makes one exit request with flags 0 and
    // unloads the window.
    jobs.finishStep();
    EXPECT_EQ(sessionExit.requests, QList<std::int32_t>{0});
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(MainWindowTest, DeactivationPasswordIsCaseSensitive)
{
    state.TerminationSettings.PasswordProtect = {true, QStringLiteral("Secret"), true, QStringLiteral("Pet?"),
                                                 QStringLiteral("Rex")};
    MainWindow& w = window();
    activate();
    auto* box = find<QLineEdit>("txtPassword");
    // Lower-case "secret" does not match "Secret" and is refused. The box keeps its text with all
    // of it selected, ready to be typed over.
    box->setText(QStringLiteral("secret"));
    activate();
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("The password you have entered is incorrect. Please try again.")});
    EXPECT_TRUE(termination().isActivated());
    EXPECT_TRUE(w.termination().terminationTimerActive());
    EXPECT_EQ(box->text(), QStringLiteral("secret"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("secret"));

    box->setText(QStringLiteral("Secret"));
    activate();
    EXPECT_FALSE(termination().isActivated());
    // There is still only one prompt: the correct password deactivates without any message.
    EXPECT_EQ(prompts.shown.size(), 1);
}

TEST_F(MainWindowTest, PasswordReminder)
{
    state.TerminationSettings.PasswordProtect = {true, QStringLiteral("Secret"), true, QStringLiteral("Pet?"),
                                                 QStringLiteral("Rex")};
    window();
    activate();
    auto* forgot = find<QPushButton>("btnForgot");

    // The reminder answer is compared without regard to case, so "rEx" matches "Rex". It is not
    // trimmed, so "Rex " with a trailing space fails.
    prompts.inputAnswers = {QStringLiteral("rEx")};
    forgot->click();
    // Each click shows the input prompt and then the result, so one answered click adds two
    // prompts.
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("input"));
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral(
                  "The Password Reminder Question is:\n\nPet?\n\nEnter the Answer to the Question below. "
                  "Note that this is not case sensitive."));
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("Your Password is: \n\nSecret"));

    prompts.inputAnswers = {QStringLiteral("Rex ")};
    forgot->click();
    ASSERT_EQ(prompts.shown.size(), 4);
    EXPECT_EQ(prompts.shown[3].text,
              QStringLiteral("The Answer you entered is incorrect. Please try again."));

    // Cancel (or nothing typed) shows nothing more.
    forgot->click();
    // No answer is queued, so the input prompt returns nothing and only the prompt itself is
    // recorded.
    EXPECT_EQ(prompts.shown.size(), 5);
    EXPECT_EQ(prompts.shown[4].kind, QStringLiteral("input"));
    EXPECT_TRUE(termination().isActivated());
}

TEST_F(MainWindowTest, PasswordBoxTakesOnlyPrintableAsciiAndEnterDeactivates)
{
    state.TerminationSettings.PasswordProtect = {true, QStringLiteral("ab c~"), true, QStringLiteral("Q"),
                                                 QStringLiteral("A")};
    MainWindow& w = window();
    showActive(w);
    activate();
    auto* box = find<QLineEdit>("txtPassword");
    box->setFocus();
    // The test waits until btnActivate is the default button, so the Return pressed later goes to
    // it.
    ASSERT_TRUE(waitFor([&] { return find<QPushButton>("btnActivate")->isDefault(); }));

    // Typing "abx" and then Backspace leaves "ab".
    QTest::keyClicks(box, QStringLiteral("abx"));
    QTest::keyClick(box, Qt::Key_Backspace);
    // Sends one key press carrying the given text, so that non-ASCII and control characters reach
    // the box's filter.
    const auto type = [box](Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    };
    type(Qt::Key_Space, QStringLiteral(" "));
    type(Qt::Key_Eacute, QStringLiteral("\u00e9"));
    type(Qt::Key_C, QStringLiteral("c"));
    type(Qt::Key_Udiaeresis, QStringLiteral("\u00fc"));
    type(Qt::Key_unknown, QStringLiteral("\u0007"));
    type(Qt::Key_AsciiTilde, QStringLiteral("~"));
    // Of the six presses, only the space, "c" and "~" are kept. The two accented letters and the
    // 0x07 control character are dropped.
    EXPECT_EQ(box->text(), QStringLiteral("ab c~"));

    // Return with the matching password deactivates without a prompt.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(termination().isActivated());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(MainWindowTest, FocusSelectsThePassword)
{
    state.TerminationSettings.PasswordProtect = {true, QStringLiteral("x"), true, QStringLiteral("Q"),
                                                 QStringLiteral("A")};
    MainWindow& w = window();
    showActive(w);
    activate();
    auto* box = find<QLineEdit>("txtPassword");
    box->setText(QStringLiteral("typed"));
    box->deselect();
    find<QPushButton>("btnForgot")->setFocus();
    box->setFocus(Qt::TabFocusReason);
    // Focus comes in by Tab from btnForgot, and the whole text must then be selected. The
    // selection is polled rather than checked once.
    EXPECT_TRUE(waitFor([&] { return box->selectedText() == QStringLiteral("typed"); }));
}

// ---- Warning ----------------------------------------------------------------------------------

TEST_F(MainWindowTest, WarningOpensAtItsSecondAndIsOnlyRaisedAgain)
{
    // The clock starts 100 ms before 12:05:00, the warning time five minutes before 12:10:00, so
    // activating opens no warning yet.
    clock.set(at(12, 4, 59, 100));
    MainWindow& w = window();
    activate();
    EXPECT_EQ(w.warningDialog(), nullptr);

    // 80 ms into 12:05:00, the tick opens the warning. It is not modal, has no parent and is kept
    // on top.
    clock.set(at(12, 5, 0, 80));
    w.tick();
    WarningDialog* warning = w.warningDialog();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_FALSE(warning->isModal());
    EXPECT_EQ(warning->parentWidget(), nullptr);
    EXPECT_TRUE(warning->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // After one countCloseDown call it reads 9. The later ticks must neither reset it nor make a
    // new dialog.
    warning->countCloseDown();
    EXPECT_EQ(warning->nCloseSeconds(), 9);

    // A second tick in the same second brings the same dialog forward; its countdown goes on.
    clock.set(at(12, 5, 0, 990));
    w.tick();
    EXPECT_EQ(w.warningDialog(), warning);
    EXPECT_EQ(warning->nCloseSeconds(), 9);

    // A tick in the next second also reuses the same dialog and leaves its count untouched.
    clock.set(at(12, 5, 1, 900));
    w.tick();
    EXPECT_EQ(w.warningDialog(), warning);
    EXPECT_EQ(warning->nCloseSeconds(), 9);
}

// ---- Waking on the wall clock -----------------------------------------------------------------

TEST_F(MainWindowTest, ShownAgainItsCountdownCatchesUpAtOnce)
{
    MainWindow& w = window();
    w.show();
    activate();
    w.hideToTray();
    clock.set(at(12, 2, 0, 500));
    w.show();
    // Shown again at 12:02:00.500, the countdown catches up at once to the eight whole minutes
    // left, without waiting for a tick.
    EXPECT_EQ(find<QLabel>("lblCountdown")->text(), QStringLiteral(" 00:08:00"));
    // The alarm is armed again for the next whole second after the fake time, 12:02:01.
    EXPECT_EQ(alarm.armedAt, at(12, 2, 1));
}

// ---- The termination sequence -----------------------------------------------------------------

struct SequenceCase
{
    const char* name;
    bool folders;
    bool eject;
    const char* drives;
    bool force;
    std::int32_t type;
    // The journal entries expected after the termination tick, in order.
    std::vector<const char*> journal;
};

[[maybe_unused]] void PrintTo(const SequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class TerminationSequenceSteps : public MainWindowFixture, public ::testing::WithParamInterface<SequenceCase>
{
};

TEST_P(TerminationSequenceSteps, RunsInOrder)
{
    const SequenceCase& c = GetParam();
    TerminationSettingsRecord& t = state.TerminationSettings;
    t.Folders = {c.folders, {QStringLiteral("/nowhere")}};
    t.Eject = {c.eject, QString::fromLatin1(c.drives)};
    t.TerminationType = {c.force, c.type};
    // The warning is off, so the tick that jumps to 12:10:01 runs only the termination sequence.
    t.WarningMessage.Enabled = false;
    MainWindow& w = window();
    activate();
    // Clearing the journal leaves only the entries written by the sequence to compare.
    journal.clear();
    bool terminatingAtExit = false;
    bool timerOffInSideWindows = true;
    // Records whether the termination timer was already stopped at every call into the side
    // windows.
    side.onCall = [&](const QString&) {
        timerOffInSideWindows = timerOffInSideWindows && !w.termination().terminationTimerActive();
    };
    // Records whether the termination is marked as terminating at the moment the session exit is
    // requested.
    sessionExit.onExit = [&] { terminatingAtExit = termination().isTerminating(); };

    // 12:10:01 is one second past the termination moment and still starts the sequence.
    clock.set(at(12, 10, 1));
    w.tick();
    EXPECT_EQ(journal, strings(c.journal));
    EXPECT_TRUE(terminatingAtExit);
    EXPECT_TRUE(timerOffInSideWindows);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(tray.removed);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(find<QLabel>("lblCountdown")->text(), QStringLiteral(" 00:00:00"));
}

// In these cases, Form6 appears when Folders is on, and Form7 when Eject is on with at least one
// drive. The exitWindows value is the type, plus 4 when force is on: 0 gives 4, 1 gives 1, 2 with
// force gives 6, and 2 without force gives 2.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, TerminationSequenceSteps,
    ::testing::Values(SequenceCase{"FoldersAndEject",
                                   true,
                                   true,
                                   "EF",
                                   true,
                                   0,
                                   {"Form6", "Form7", "exitWindows 4", "closeAll", "tray remove",
                                    "unloaded"}},
                      SequenceCase{"FoldersOnly",
                                   true,
                                   false,
                                   "EF",
                                   false,
                                   1,
                                   {"Form6", "exitWindows 1", "closeAll", "tray remove", "unloaded"}},
                      SequenceCase{"EjectWithoutDrives",
                                   false,
                                   true,
                                   "",
                                   true,
                                   2,
                                   {"exitWindows 6", "closeAll", "tray remove", "unloaded"}},
                      SequenceCase{"EjectOnly",
                                   false,
                                   true,
                                   "E",
                                   false,
                                   2,
                                   {"Form7", "exitWindows 2", "closeAll", "tray remove", "unloaded"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MainWindowTest, ARefusedExitIsReportedAndTheProgramEnds)
{
    // Minute 0 puts the termination at 12:00:00, the clock's own time, so activating runs the
    // sequence at once.
    state.TerminationSettings.Hour = 12;
    state.TerminationSettings.Minute = 0;
    sessionExit.result = {false, QStringLiteral("HaltBox could not log off the current user: no reply.")};
    window();
    activate();
    // The session exit's refusal text is shown as an information prompt, and the program still
    // unloads and removes its tray icon.
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("HaltBox could not log off the current user: no reply.")});
    EXPECT_EQ(prompts.shown.value(0).kind, QStringLiteral("information"));
    EXPECT_TRUE(window().isUnloaded());
    EXPECT_TRUE(tray.removed);
}

TEST_F(MainWindowTest, ARefusedExitIsReportedAboveEveryWindowEvenFromTheTray)
{
    state.TerminationSettings.Hour = 12;
    state.TerminationSettings.Minute = 0;
    sessionExit.result = {false, QStringLiteral("refused")};
    MainWindow& w = window();
    w.show();
    // The window is hidden to the tray before activation, so the refusal is reported while no main
    // window is visible.
    w.hideToTray();
    ASSERT_FALSE(w.isVisible());
    activate();
    ASSERT_EQ(prompts.shown.size(), 1);
    // A message without an owner is kept above all windows; one owned by the hidden main window
    // could wait unseen behind others.
    EXPECT_EQ(prompts.shown[0].owner, nullptr);
}

TEST_F(MainWindowTest, TheSequenceStopsWhenTheSystemEndedTheProgramMeanwhile)
{
    // Folders is on with an empty list and Eject is on with drive E, so both side-window steps are
    // due.
    state.TerminationSettings.Folders = {true, {}};
    state.TerminationSettings.Eject = {true, QStringLiteral("E")};
    MainWindow& w = window();
    activate();
    // Ending the program from inside the Form6 call must stop the sequence: there is no Form7 and
    // no exit request.
    side.onCall = [&](const QString& call) {
        if (call == QStringLiteral("Form6"))
            w.endBySignal();
    };
    clock.set(at(12, 10, 0));
    w.tick();
    EXPECT_TRUE(sessionExit.requests.isEmpty());
    EXPECT_FALSE(journal.contains(QStringLiteral("Form7")));
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(MainWindowTest, SideWindowsRunWithoutHoldingTheWindowAndAnEndMeanwhileMeansNoExit)
{
    state.TerminationSettings.Folders = {true, {}};
    state.TerminationSettings.Eject = {true, QStringLiteral("E")};
    MainWindow& w = window();
    activate();
    jobs.holdSteps = true;
    journal.clear();

    clock.set(at(12, 10, 0));
    w.tick();
    // The folder clearing runs over the main window; the tick has returned meanwhile.
    EXPECT_EQ(journal, strings({"Form6"}));
    // The folder step's window is opened with the main window as its parent.
    EXPECT_EQ(side.stepParent, &w);
    // While the step is held, the termination timer is already stopped, so no further tick
    // restarts the sequence.
    EXPECT_FALSE(w.termination().terminationTimerActive());
    EXPECT_FALSE(w.isUnloaded());

    jobs.finishStep();
    EXPECT_EQ(journal, strings({"Form6", "Form7"}));
    // The program is ended between the two steps. When the held Eject step finishes, the sequence
    // winds down without an exit request and leaves the terminating state.
    w.endBySignal();
    jobs.finishStep();
    EXPECT_TRUE(sessionExit.requests.isEmpty());
    EXPECT_FALSE(termination().isTerminating());
    EXPECT_EQ(journal, strings({"Form6", "Form7", "closeAll", "tray remove", "unloaded"}));
}

// ---- HaltBox Now --------------------------------------------------------------------------------

class HaltBoxNowCommands : public MainWindowFixture,
                           public ::testing::WithParamInterface<std::tuple<size_t, bool>>
{
};

TEST_P(HaltBoxNowCommands, AskThenEndTheSession)
{
    // The parameters are an index into haltBoxNowCommands and whether to look the command up by
    // its tray name. Both names lead to the same action.
    const auto [index, fromTray] = GetParam();
    const HaltBoxNowCommand& command = haltBoxNowCommands()[index];
    state.ConfirmOptions.HaltBoxNow = true;
    state.ConfirmOptions.ForceHaltBoxNow = true;
    // Works while activated with deactivation forbidden.
    state.TerminationSettings.Deactivation = false;
    window();
    activate();
    // The tray name comes from trayCommandNames, which maps each command's main-menu name to its
    // tray name.
    const QString name = fromTray ? trayCommandNames().value(command.item) : command.item;
    QAction* action = item(name.toLatin1().constData());
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    journal.clear();
    action->trigger();
    // One question is asked. With no answer queued, the command goes ahead, requests the exit with
    // the command's own flags, and then unloads.
    EXPECT_EQ(prompts.texts(), QStringList{command.question});
    EXPECT_EQ(prompts.shown.value(0).kind, QStringLiteral("question"));
    EXPECT_TRUE(termination().isTerminating());
    EXPECT_EQ(journal,
              (QStringList{QStringLiteral("exitWindows %1").arg(command.flags), QStringLiteral("closeAll"),
                           QStringLiteral("tray remove"), QStringLiteral("unloaded")}));
}

// Range(0, 6) gives indexes 0 to 5, and Combine with Bool gives twelve cases: each command from
// each menu.
INSTANTIATE_TEST_SUITE_P(MainWindow, HaltBoxNowCommands,
                         ::testing::Combine(::testing::Range<size_t>(0, 6), ::testing::Bool()));

TEST_F(MainWindowTest, HaltBoxNowAsksOnlyWhereTheSettingsSay)
{
    state.ConfirmOptions.HaltBoxNow = false;
    state.ConfirmOptions.ForceHaltBoxNow = true;
    window();
    item("mnuHBNShutdown")->trigger();
    // With HaltBoxNow confirmation off, nothing is asked, and the shutdown command requests exit 1
    // at once.
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(sessionExit.requests, QList<std::int32_t>{1});
}

TEST_F(MainWindowTest, DeclinedHaltBoxNowChangesNothing)
{
    state.ConfirmOptions.ForceHaltBoxNow = true;
    prompts.questionAnswers = {QStringLiteral("no")};
    MainWindow& w = window();
    activate();
    // The queued "no" declines the forced reboot, so nothing is requested and the window stays
    // loaded and activated.
    item("smnuHBNFReboot")->trigger();
    EXPECT_FALSE(termination().isTerminating());
    EXPECT_TRUE(sessionExit.requests.isEmpty());
    EXPECT_FALSE(w.isUnloaded());
    // A later quit still meets the usual refusal.
    w.close();
    // Because the termination is still activated, the close meets the refusal to quit.
    EXPECT_EQ(prompts.texts().last(),
              QStringLiteral("Please deactivate Automatic Termination before quitting HaltBox."));
    EXPECT_FALSE(w.isUnloaded());
}

// ---- Closing -----------------------------------------------------------------------------------

struct CloseCase
{
    const char* name;
    bool activated;
    bool confirmQuit;
    const char* answer;
    // The close is made from inside the session exit request instead of directly.
    bool terminating;
    // The prompt texts expected, in order.
    std::vector<const char*> shown;
    // Whether the close is accepted and the window unloads.
    bool unloads;
};

[[maybe_unused]] void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class Closing : public MainWindowFixture, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(Closing, FollowsTheRules)
{
    const CloseCase& c = GetParam();
    state.ConfirmOptions.Quitting = c.confirmQuit;
    prompts.questionAnswers = {QString::fromLatin1(c.answer)};
    MainWindow& w = window();
    w.show();
    if (c.activated)
        activate();
    journal.clear();
    bool closed = false;
    if (c.terminating) {
        // Closed while the session exit is being requested.
        sessionExit.onExit = [&] { closed = w.close(); };
        termination().requestExit(0);
        // requestExit's own journal entry is removed, so that only the close's entries are
        // compared.
        journal.removeAll(QStringLiteral("exitWindows 0"));
    } else {
        closed = w.close();
    }
    EXPECT_EQ(prompts.texts(), strings(c.shown));
    EXPECT_EQ(closed, c.unloads);
    EXPECT_EQ(w.isUnloaded(), c.unloads);
    // A refused close leaves the window shown, and an accepted one hides it.
    EXPECT_EQ(w.isVisible(), !c.unloads);
    if (c.unloads)
        EXPECT_EQ(journal, (QStringList{QStringLiteral("closeAll"), QStringLiteral("tray remove"),
                                        QStringLiteral("unloaded")}));
    else
        EXPECT_TRUE(journal.isEmpty());
}

// While terminating, the close asks nothing, even with Quitting confirmation on and a "no" queued.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, Closing,
    ::testing::Values(
        CloseCase{"RefusedWhileActivated",
                  true,
                  true,
                  "yes",
                  false,
                  {"Please deactivate Automatic Termination before quitting HaltBox."},
                  false},
        CloseCase{
            "QuitQuestionYes", false, true, "yes", false, {"Are you sure you wish to quit HaltBox?"}, true},
        CloseCase{
            "QuitQuestionNo", false, true, "no", false, {"Are you sure you wish to quit HaltBox?"}, false},
        CloseCase{"NoQuestion", false, false, "no", false, {}, true},
        CloseCase{"TerminatingAsksNothing", true, true, "no", true, {}, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MainWindowTest, ExitMenuUnloadsAndClosesTheWarning)
{
    // At 12:05:00 the warning time has come, so activating opens the warning without a tick.
    clock.set(at(12, 5, 0));
    MainWindow& w = window();
    activate();
    QPointer<WarningDialog> warning = w.warningDialog();
    ASSERT_FALSE(warning.isNull());
    // Exit is disabled while activated, so the termination is deactivated before the Exit item is
    // triggered.
    activate(); // deactivate
    item("smnuExit")->trigger();
    EXPECT_TRUE(w.isUnloaded());
    // The warning dialog is deleted after an event-loop pass, so the QPointer is polled until it
    // clears.
    EXPECT_TRUE(waitFor([&] { return warning.isNull(); }));
}

TEST_F(MainWindowTest, EndedBySignalWithoutQuestions)
{
    state.ConfirmOptions.Quitting = true;
    state.TerminationSettings.Deactivation = false;
    MainWindow& w = window();
    activate();
    journal.clear();
    // Ending by signal skips both the quit question and the refusal to quit while activated. It
    // stops the timer and unloads without asking the session to exit.
    w.endBySignal();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_FALSE(w.termination().terminationTimerActive());
    EXPECT_EQ(journal, (QStringList{QStringLiteral("closeAll"), QStringLiteral("tray remove"),
                                    QStringLiteral("unloaded")}));
    EXPECT_TRUE(sessionExit.requests.isEmpty());
}

// ---- Menus -------------------------------------------------------------------------------------

namespace {

// The items of a menu as "text", "-" for a separator, "text >" for a submenu.
QStringList layoutOf(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-")
                : a->menu()      ? a->text() + QStringLiteral(" >")
                                 : a->text());
    return out;
}

// The names of a menu's items; a tray menu's commands by their tray names.
QStringList namesOf(const QMenu* menu)
{
    // Menus whose names start with "smnu" belong to the tray. Their shared actions carry main-menu
    // names and are reported here by their tray names.
    const bool tray = menu->objectName().startsWith(QStringLiteral("smnu"));
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (tray ? trayCommandNames().value(a->objectName(), a->objectName()) : a->objectName());
    return out;
}

} // namespace

TEST_F(MainWindowTest, MenusHoldEveryItemInOrder)
{
    MainWindow& w = window();
    EXPECT_EQ(layoutOf(w.mnuMenu()),
              strings({"&Cancel", "-", "Ad&vanced Settings...", "-", "&About HaltBox", "HaltBox &Help", "-",
                       "HaltBox &Now >", "-", "H&ide HaltBox", "-", "E&xit HaltBox"}));
    EXPECT_EQ(layoutOf(w.smnuMenu()),
              strings({"&Cancel", "Sn&ooze 10 min", "-", "&Show HaltBox", "H&ide HaltBox", "-",
                       "Ad&vanced Settings...", "-", "&About HaltBox", "HaltBox &Help", "-", "HaltBox &Now >",
                       "-", "E&xit HaltBox"}));
    // The snooze item shows only while the termination in force allows snoozes.
    EXPECT_FALSE(w.findChild<QAction*>(QStringLiteral("smnuSnooze"))->isVisible());
    // Below the three, a line and the actions after which the session goes on; this machine offers
    // none of them (no PowerActions), so each says why.
    const QStringList haltBoxNow = strings(
        {"&Force >", "-", "&Reboot", "&Log Off", "&Shutdown", "-", "S&uspend (not available on this machine)",
         "&Hibernate (not available on this machine)", "Hy&brid Sleep (not available on this machine)",
         "Suspend &then Hibernate (not available on this machine)", "Loc&k (not available on this machine)"});
    // The separator after Shutdown and the actions after it, which keep the session going. In both
    // menus they are the same objects, so both report these main-menu names.
    const QStringList keeping = strings({"mnuHBNLine2", "mnuHBNSuspend", "mnuHBNHibernate",
                                         "mnuHBNHybridSleep", "mnuHBNSuspendThenHibernate", "mnuHBNLock"});
    const QStringList force = strings({"&Reboot", "&Log Off", "&Shutdown"});
    auto* mnuHaltBoxNow = w.findChild<QMenu*>(QStringLiteral("mnuHaltBoxNow"));
    auto* smnuHBN = w.findChild<QMenu*>(QStringLiteral("smnuHBN"));
    ASSERT_NE(mnuHaltBoxNow, nullptr);
    ASSERT_NE(smnuHBN, nullptr);
    EXPECT_EQ(layoutOf(mnuHaltBoxNow), haltBoxNow);
    EXPECT_EQ(layoutOf(smnuHBN), haltBoxNow);
    EXPECT_EQ(namesOf(mnuHaltBoxNow),
              strings({"mnuForce", "mnuHaltBoxNowLine1", "mnuHBNReboot", "mnuHBNLogOff", "mnuHBNShutdown"}) +
                  keeping);
    EXPECT_EQ(namesOf(smnuHBN),
              strings({"smnuHBNForce", "smnuHBNLine1", "smnuHBNReboot", "smnuHBNLogOff", "smnuHBNShutdown"}) +
                  keeping);
    // mid(6) skips Force, the first line, the three items that end the session and the second
    // line, leaving the unavailable actions, which must be disabled.
    for (QAction* a : mnuHaltBoxNow->actions().mid(6))
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(layoutOf(w.findChild<QMenu*>(QStringLiteral("mnuForce"))), force);
    EXPECT_EQ(namesOf(w.findChild<QMenu*>(QStringLiteral("smnuHBNForce"))),
              strings({"smnuHBNFReboot", "smnuHBNFLogOff", "smnuHBNFShutdown"}));
    // Both menus show the very same commands.
    EXPECT_EQ(mnuHaltBoxNow->actions().mid(2), smnuHBN->actions().mid(2));
    EXPECT_EQ(w.findChild<QMenu*>(QStringLiteral("mnuForce"))->actions(),
              w.findChild<QMenu*>(QStringLiteral("smnuHBNForce"))->actions());
    for (const char* name : {"mnuAdvancedSettings", "mnuAbout", "mnuHelp", "mnuHide", "mnuExit"}) {
        QAction* command = item(name);
        EXPECT_TRUE(w.mnuMenu()->actions().contains(command)) << name;
        EXPECT_TRUE(w.smnuMenu()->actions().contains(command)) << name;
    }
}

TEST_F(MainWindowTest, EnabledItemsInBothViews)
{
    // These are Exit and Advanced Settings in both menus: the items that are disabled while
    // activated and enabled again after deactivation.
    const char* const lockedWhileActivated[] = {"mnuExit", "smnuExit", "mnuAdvancedSettings",
                                                "smnuAdvancedSettings"};
    MainWindow& w = window();
    for (const char* name : lockedWhileActivated)
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    EXPECT_TRUE(item("smnuShow")->isEnabled());
    EXPECT_TRUE(item("smnuHide")->isEnabled());
    activate();
    for (const char* name : lockedWhileActivated)
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    for (const char* name : {"mnuAbout", "mnuHelp", "mnuHide", "mnuHaltBoxNow", "smnuHBN", "mnuHBNFReboot"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    EXPECT_FALSE(find<QPushButton>("btnSettings")->isEnabled());
    activate();
    for (const char* name : lockedWhileActivated)
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    EXPECT_TRUE(find<QPushButton>("btnSettings")->isEnabled());
    Q_UNUSED(w);
}

TEST_F(MainWindowTest, ItemsOpenTheirWindows)
{
    window();
    find<QPushButton>("btnSettings")->click();
    item("mnuAdvancedSettings")->trigger();
    item("smnuAdvancedSettings")->trigger();
    item("mnuAbout")->trigger();
    item("smnuAbout")->trigger();
    item("mnuCancel")->trigger();
    // window() adds the tray icon first. btnSettings opens Form3, each Advanced Settings item
    // opens Form4, each About item opens Form2, and Cancel adds nothing.
    EXPECT_EQ(journal, strings({"tray add", "Form3", "Form4", "Form4", "Form2", "Form2"}));
}

TEST_F(MainWindowTest, HelpOpensTheFileNextToTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MainWindow& w = window();
    // The program directory is an empty temporary directory, so the first try finds no help file.
    w.setProgramDirectory(dir.path());
    item("mnuHelp")->trigger();
    // The message names the directory with a trailing slash, and nothing is handed to the shell.
    EXPECT_EQ(
        prompts.texts(),
        QStringList{QStringLiteral("The help file [HaltBox.chm] could not be found in this application's "
                                   "directory [") +
                    dir.path() + QStringLiteral("/]. The help file appears to be missing.")});
    EXPECT_TRUE(shell.opened.isEmpty());

    QFile file(dir.filePath(QStringLiteral("HaltBox.chm")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    item("smnuHelp")->trigger();
    // Once the file exists, it is opened through the shell as a local-file URL, and no new prompt
    // is shown.
    EXPECT_EQ(shell.opened, QList<QUrl>{QUrl::fromLocalFile(dir.filePath(QStringLiteral("HaltBox.chm")))});
    EXPECT_EQ(prompts.shown.size(), 1);

    // When the shell fails to open the file, an error prompt is shown in its place.
    shell.succeed = false;
    item("mnuHelp")->trigger();
    EXPECT_EQ(prompts.texts().last(),
              QStringLiteral("An error was encountered while HaltBox was attempting to load the help file."));
}

TEST_F(MainWindowTest, PasswordBoxRefusesOtherCharactersOnEveryPathAndShowsStars)
{
    state.TerminationSettings.PasswordProtect = {true, QStringLiteral("ab"), true, QStringLiteral("Q"),
                                                 QStringLiteral("A")};
    MainWindow& w = window();
    showActive(w);
    activate();
    auto* box = find<QLineEdit>("txtPassword");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("ab"));

    // An input method or a compose key delivers finished text, not a key press.
    const auto compose = [box](const QString& text) {
        QInputMethodEvent event(QString(), {});
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
    };
    compose(QStringLiteral("\u00e9"));
    compose(QStringLiteral("x\u00fcy"));
    EXPECT_EQ(box->text(), QStringLiteral("ab"));
    compose(QStringLiteral("c"));
    EXPECT_EQ(box->text(), QStringLiteral("abc"));

    // Text dropped onto the box.
    const auto drop = [box](const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPointF at(box->rect().center());
        // The drag-enter event is sent before the drop, in the order a real drag delivers them.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent dropEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &dropEvent);
    };
    drop(QStringLiteral("\u00e9t\u00e9"));
    // The tab is a control character, so the whole drop is refused even though every other
    // character is ASCII.
    drop(QStringLiteral("tab\there"));
    EXPECT_EQ(box->text(), QStringLiteral("abc"));

    // Pasted text.
    box->end(false);
    // The clipboard text contains a non-ASCII letter, so the whole paste is refused.
    QApplication::clipboard()->setText(QStringLiteral("na\u00efve"));
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("abc"));

    EXPECT_EQ(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box), u'*');
    // The style's password character is '*', and the box shows one star for each of the three
    // characters.
    EXPECT_EQ(box->displayText(), QStringLiteral("***"));
}

// A screen reader sees the main window as a window, named by its title.
TEST_F(MainWindowTest, AScreenReaderSeesAWindow)
{
    window().show();
    // The window is shown first, and its accessible interface must report the Window role with the
    // title as its name.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&window());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("HaltBox"));
    EXPECT_GE(iface->childCount(), 1);
}
