#include "dialog_controls.h"
#include "engine/program_state.h"
#include "engine/user_formats.h"
#include "platform/autostart.h"
#include "platform/drives.h"
#include "platform/folder_browser.h"
#include "settings/registry.h"
#include "settings/scrambler.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/test_support.h"
#include "ui/settings/settings_dialog.h"
#include "ui/windows/program_windows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// A store whose writes fail, as on a full disk.
class FailingRegistry final : public RegistryBackend
{
public:
    RegResult openKey(const QString& k) override { return inner.openKey(k); }
    RegResult createKey(const QString&) override { return regerr::CantWrite; }
    RegResult deleteKey(const QString&) override { return regerr::CantWrite; }
    RegResult deleteTree(const QString&) override { return regerr::CantWrite; }
    std::optional<RegValue> queryValue(const QString& k, const QString& n, RegResult* e) override
    {
        return inner.queryValue(k, n, e);
    }
    RegResult setValue(const QString&, const RegValue&) override { return regerr::CantWrite; }
    RegResult deleteValue(const QString&, const QString&) override { return regerr::CantWrite; }
    RegResult listValues(const QString& k, std::vector<RegValue>& v) override
    {
        return inner.listValues(k, v);
    }
    RegResult listSubkeys(const QString& k, QStringList& n) override { return inner.listSubkeys(k, n); }
    RegSnapshot readSnapshot(const QString& k, RegDeadline d) override { return inner.readSnapshot(k, d); }
    RegResult readTree(const QString& k, std::vector<RegKeyValues>& keys) override
    {
        return inner.readTree(k, keys);
    }
    RegResult applyBatch(const std::vector<RegChange>&) override { return regerr::CantWrite; }
    MemoryRegistry inner;
};

using Store = std::map<QString, QString>;

// The dialogs on fakes. The clock stands at Wednesday 17 June 2026, 12:00:00; no confirmation is
// asked unless a test turns it on.
class SettingsDialogs : public ::testing::Test
{
protected:
    SettingsDialogs()
    {
        services.drives = &drives;
        services.autostart = &autostart;
        services.folderBrowser = &browser;
        reload();
    }

    void reload()
    {
        static_cast<StoredSettings&>(state) = loadSettings(reg, clock);
        state.ConfirmOptions.SettingsChanges = false;
        state.ConfirmOptions.AdvancedSettingsChanges = false;
    }

    template <typename D> std::unique_ptr<D> open()
    {
        auto dialog = std::make_unique<D>(state, services, nullptr);
        dialog->load();
        return dialog;
    }

    // Lets a test reach the controls of every page without paging to each (a hidden page is
    // disabled as a whole).
    static void reachEveryPage(SettingsDialog& d)
    {
        for (const PageRow& row : pageRows(d.kind()))
            d.pageFrame(row.frame)->setEnabled(true);
    }

    Store store() const
    {
        Store out;
        for (const QString& name : backend.valueNames())
            out[name] = backend.text(name);
        return out;
    }

    static void type(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    FakeClock clock{QDateTime(QDate(2026, 6, 17), QTime(12, 0, 0))};
    FakePrompts prompts;
    MemoryRegistry backend;
    SettingsStore reg{backend};
    Journal journal;
    FakeSessionExit sessionExit{journal};
    FakeShell shell;
    FakeDrives drives{FakeDrives::Reply::Held}; // the list answers when the test says
    FakeAutostart autostart;
    FakeFolderBrowser browser;
    Services services{clock, prompts, reg, sessionExit, shell};
    ProgramState state;
};

QString frameName(const SettingsDialog& d)
{
    return d.currentFrame() != nullptr ? d.currentFrame()->objectName() : QString();
}

} // namespace

// ---- Frame and navigation ---------------------------------------------------------------------------

TEST_F(SettingsDialogs, OpenOnTheWelcomePageAndFindPagesByKey)
{
    auto f3 = open<AutomaticTerminationSettings>();
    EXPECT_EQ(f3->windowTitle(), QStringLiteral("HaltBox Automatic Termination Settings"));
    EXPECT_EQ(f3->currentRow(), 0);
    EXPECT_EQ(frameName(*f3), QStringLiteral("frmWelcome"));
    f3->showPage(QStringLiteral("  PP  "));
    EXPECT_EQ(f3->currentRow(), 7);
    EXPECT_EQ(frameName(*f3), QStringLiteral("frmPasswordProtect"));
    EXPECT_TRUE(f3->currentFrame()->isEnabled());
    EXPECT_FALSE(f3->pageFrame("frmWelcome")->isVisibleTo(f3.get()));
    f3->showPage(QStringLiteral("no such page"));
    EXPECT_EQ(f3->currentRow(), 0);

    auto f4 = open<AdvancedSettings>();
    EXPECT_EQ(f4->windowTitle(), QStringLiteral("Advanced Settings"));
    f4->showPage(QStringLiteral("dct"));
    EXPECT_EQ(frameName(*f4), QStringLiteral("frmWelcome"));
    EXPECT_EQ(f4->pageFrame("frmDCT"), nullptr);
    EXPECT_EQ(f3->pageFrame("frmATSS"), nullptr);
    EXPECT_EQ(f3->pageFrame("frmCD"), nullptr);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// With start-up activation off, a click on a sub-page row shows the gate's message and the start-up
// page; with it on, every sub-page opens; the short keys from OK are never gated.
// The Termination Type page says where a plain request goes in this session: to the desktop's
// session manager, which lets programs save, or, where none is known, to an end without saving.
TEST_F(SettingsDialogs, TerminationTypePageTellsWhetherAPlainRequestLetsProgramsSave)
{
    using namespace Qt::Literals::StringLiterals;
    const struct
    {
        std::optional<SessionManagerKind> manager;
        QString note;
    } cases[] = {
        {SessionManagerKind::Kde, u"Without Force Termination, HaltBox asks the KDE Plasma session manager, "
                                  "which lets applications save their work first."_s},
        {SessionManagerKind::Lxqt, u"Without Force Termination, HaltBox asks the LXQt session manager, "
                                   "which lets applications save their work first."_s},
        {std::nullopt, u"HaltBox knows no session manager of this desktop: even without Force Termination, "
                       "applications are ended without being asked to save their work."_s},
    };
    for (const auto& c : cases) {
        sessionExit.plainManager = c.manager;
        for (const bool advanced : {false, true}) {
            SCOPED_TRACE(c.note.toStdString() + (advanced ? " (Advanced Settings)" : ""));
            std::unique_ptr<SettingsDialog> dialog;
            if (advanced)
                dialog = open<AdvancedSettings>();
            else
                dialog = open<AutomaticTerminationSettings>();
            auto* note = dialog->pageFrame("frmTType")->findChild<QLabel*>(u"lblTTypePlain"_s);
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->text(), c.note);
        }
    }
}

// The actions after which the session goes on, below the three: each is offered as the system
// answers, and OK stores it as type 3 beside its code; the wait for a lifted block is offered for the
// sleep actions alone, force for none of them.
TEST_F(SettingsDialogs, TerminationTypePageOffersSleepAndLockAsTheSystemAnswers)
{
    using namespace Qt::Literals::StringLiterals;
    FakePowerActions power{journal};
    power.answers.insert(static_cast<int>(SessionAction::Hibernate), ActionAvailability::No);
    power.answers.insert(static_cast<int>(SessionAction::HybridSleep),
                         ActionAvailability::NeedsAuthentication);
    power.answers.insert(static_cast<int>(SessionAction::SuspendThenHibernate), ActionAvailability::Unknown);
    services.powerActions = &power;
    const struct
    {
        const char* option;
        const char* text;
        bool enabled;
        const char* action; // stored when chosen and saved
        bool waitOffered;
    } cases[] = {
        {"optTTypeSuspend", "S&uspend", true, "1", true},
        {"optTTypeHibernate", "&Hibernate (not available on this machine)", false, nullptr, false},
        {"optTTypeHybridSleep", "Hy&brid Sleep (needs your password)", false, nullptr, false},
        {"optTTypeSuspendThenHibernate", "Suspend &then Hibernate", true, "4", true},
        {"optTTypeLock", "Loc&k", true, "5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // A moment ahead, rebooting.
        for (const auto& [name, text] :
             {std::pair{u"atddda"_s, u"20"_s}, std::pair{u"atddmo"_s, u"6"_s},
              std::pair{u"atddyr"_s, u"2026"_s}, std::pair{u"attype"_s, u"2"_s},
              std::pair{u"attypf"_s, u"0"_s}, std::pair{u"atactn"_s, u"0"_s}, std::pair{u"atinhm"_s, u"0"_s}})
            backend.putText(name, text);
        reload();
        auto d = open<AutomaticTerminationSettings>();
        reachEveryPage(*d);
        auto* option = control<QRadioButton>(*d, c.option);
        EXPECT_EQ(option->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(option->isEnabled(), c.enabled);
        auto* wait = control<QLineEdit>(*d, "txtTTypeInhibit");
        auto* force = control<QCheckBox>(*d, "chkTTypeForce");
        // The page opens on reboot: force offered, no wait.
        EXPECT_TRUE(force->isEnabled());
        EXPECT_FALSE(wait->isEnabled());
        if (!c.enabled)
            continue;
        // Force, set for the reboot, is not kept for an action that keeps the session.
        force->click();
        ASSERT_TRUE(force->isChecked());
        option->click();
        EXPECT_FALSE(force->isEnabled());
        EXPECT_EQ(wait->isEnabled(), c.waitOffered);
        if (c.waitOffered)
            type(wait, u"15"_s);
        d->ok();
        ASSERT_EQ(d->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(backend.text(u"attype"_s), u"3"_s);
        EXPECT_EQ(backend.text(u"attypf"_s), u"0"_s);
        EXPECT_EQ(backend.text(u"atactn"_s), QString::fromLatin1(c.action));
        EXPECT_EQ(backend.text(u"atinhm"_s), c.waitOffered ? u"15"_s : u"0"_s);
    }
    // Going back to an action that ends the session clears the action beside it.
    reload();
    auto d = open<AutomaticTerminationSettings>();
    reachEveryPage(*d);
    EXPECT_TRUE(control<QRadioButton>(*d, "optTTypeLock")->isChecked());
    control<QRadioButton>(*d, "optTTypeShutdown")->click();
    EXPECT_TRUE(control<QCheckBox>(*d, "chkTTypeForce")->isEnabled());
    d->ok();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(backend.text(u"attype"_s), u"1"_s);
    EXPECT_EQ(backend.text(u"atactn"_s), u"0"_s);
}

// The system is asked about sleep and lock when the page that offers them shows, once; a dialog
// that never shows it asks nothing.
TEST_F(SettingsDialogs, TheSystemIsAskedAboutSleepAndLockWhenTheirPageShows)
{
    FakePowerActions power{journal};
    services.powerActions = &power;
    auto d = open<AutomaticTerminationSettings>();
    d->show();
    d->showPage(QStringLiteral("pp"));
    EXPECT_EQ(power.refreshes, 0);
    d->showPage(QStringLiteral("ttype"));
    EXPECT_EQ(frameName(*d), QStringLiteral("frmTType"));
    EXPECT_EQ(power.refreshes, 1);
    d->showPage(QStringLiteral("pp"));
    d->showPage(QStringLiteral("ttype"));
    EXPECT_EQ(power.refreshes, 1);
    d->close();
}

TEST_F(SettingsDialogs, StartupGateHoldsTheSubPagesBackWhileActivationIsOff)
{
    auto f4 = open<AdvancedSettings>();
    f4->pageList()->setCurrentRow(6); // "   Name", as a click selects it
    EXPECT_EQ(prompts.texts(), QStringList{startupGateMessage()});
    EXPECT_EQ(f4->currentRow(), 1);
    EXPECT_EQ(frameName(*f4), QStringLiteral("frmATSS"));

    prompts.shown.clear();
    f4->showPage(QStringLiteral("pp"));
    EXPECT_EQ(frameName(*f4), QStringLiteral("frmPasswordProtect"));
    EXPECT_EQ(f4->currentRow(), 7);
    EXPECT_TRUE(prompts.shown.isEmpty());

    reachEveryPage(*f4);
    // chkSUActivate checked but chkStartup not: still held back; checking chkStartup opens them.
    control<QCheckBox>(*f4, "chkStartup")->click();
    control<QCheckBox>(*f4, "chkSUActivate")->click();
    control<QCheckBox>(*f4, "chkStartup")->click();
    f4->pageList()->setCurrentRow(5);
    EXPECT_EQ(f4->currentRow(), 1);
    control<QCheckBox>(*f4, "chkStartup")->click();
    for (int row = 2; row <= 11; ++row) {
        f4->pageList()->setCurrentRow(row);
        EXPECT_EQ(f4->currentRow(), row);
    }
    EXPECT_EQ(prompts.shown.size(), 1);
}

// Resting the pointer on a row shows its description; off the rows, or with a button held, nothing
// changes.
TEST_F(SettingsDialogs, HoverShowsTheRowsDescription)
{
    auto f3 = open<AutomaticTerminationSettings>();
    f3->show();
    QListWidget* list = f3->pageList();
    const QPoint onRow = list->visualItemRect(list->item(9)).center();
    QMouseEvent move(QEvent::MouseMove, onRow, list->viewport()->mapToGlobal(onRow), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(list->toolTip(), QStringLiteral("Set the time when you want HaltBox to Terminate Windows"));
    const QPoint onOther = list->visualItemRect(list->item(1)).center();
    QMouseEvent held(QEvent::MouseMove, onOther, list->viewport()->mapToGlobal(onOther), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &held);
    const QPoint below(5, list->viewport()->height() - 2);
    QMouseEvent off(QEvent::MouseMove, below, list->viewport()->mapToGlobal(below), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &off);
    EXPECT_EQ(list->toolTip(), QStringLiteral("Set the time when you want HaltBox to Terminate Windows"));
}

// ---- Switch rules -------------------------------------------------------------------------------

// In any order of clicks: chkPP is enabled exactly when deactivation is allowed, the password
// controls exactly when both are checked; date boxes and weekday list never together; the custom
// message follows its own box; activatesAtStartup is both start-up boxes.
TEST_F(SettingsDialogs, SwitchRulesHoldInEveryOrderOfClicks)
{
    auto f4 = open<AdvancedSettings>();
    reachEveryPage(*f4);
    const QWidget& pp = *f4;
    QAbstractButton* buttons[] = {
        control<QCheckBox>(*f4, "chkDeactivation"), control<QCheckBox>(pp, "chkPP"),
        control<QRadioButton>(*f4, "optTDDate"),    control<QRadioButton>(*f4, "optTDWeekday"),
        control<QCheckBox>(*f4, "chkWM"),           control<QCheckBox>(*f4, "chkWMCustom"),
        control<QCheckBox>(*f4, "chkStartup"),      control<QCheckBox>(*f4, "chkSUActivate"),
        control<QRadioButton>(*f4, "optTTExact"),   control<QRadioButton>(*f4, "optTTAfter"),
    };
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        QAbstractButton* b = buttons[random() % std::size(buttons)];
        b->click(); // a disabled control takes no click

        const bool deac = control<QCheckBox>(*f4, "chkDeactivation")->isChecked();
        const bool ppOn = control<QCheckBox>(pp, "chkPP")->isChecked();
        ASSERT_EQ(control<QCheckBox>(pp, "chkPP")->isEnabled(), deac);
        ASSERT_EQ(control<QLineEdit>(pp, "txtPPPassword")->isEnabled(), deac && ppOn);
        ASSERT_EQ(control<QCheckBox>(pp, "chkPPMask")->isEnabled(), deac && ppOn);
        ASSERT_EQ(control<QLineEdit>(pp, "txtPPAnswer")->isEnabled(), deac && ppOn);
        ASSERT_NE(control<QLineEdit>(*f4, "txtTDDay")->isEnabled(),
                  control<QComboBox>(*f4, "cmbTDWeekday")->isEnabled());
        ASSERT_EQ(control<QPlainTextEdit>(*f4, "txtWMCustom")->isEnabled(),
                  control<QCheckBox>(*f4, "chkWMCustom")->isChecked());
        ASSERT_NE(control<QLineEdit>(*f4, "txtTTHour")->isEnabled(),
                  control<QLineEdit>(*f4, "txtTTAfter")->isEnabled());
        ASSERT_EQ(f4->page<StartupPage>(PageId::StartupOptions)->startupActivation(),
                  control<QCheckBox>(*f4, "chkStartup")->isChecked() &&
                      control<QCheckBox>(*f4, "chkSUActivate")->isChecked());
    }
}

TEST_F(SettingsDialogs, MaskAndDisabledLook)
{
    auto f3 = open<AutomaticTerminationSettings>();
    reachEveryPage(*f3);
    const QWidget& pp = *f3;
    QLineEdit* password = control<QLineEdit>(pp, "txtPPPassword");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password), u'*');
    control<QCheckBox>(pp, "chkPPMask")->setEnabled(true);
    control<QCheckBox>(pp, "chkPPMask")->click();
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(password->isEnabled());
    EXPECT_EQ(password->palette().color(QPalette::Disabled, QPalette::Base),
              password->palette().color(QPalette::Active, QPalette::Button));
    control<QCheckBox>(*f3, "chkFolders")->click();
    EXPECT_TRUE(control<QPushButton>(*f3, "btnFoldersAdd")->isEnabled());
}

// ---- Field editors --------------------------------------------------------------------------------

// Typed, pasted or dropped text passes the filter or nothing is inserted; a load puts texts in whole.
TEST_F(SettingsDialogs, FieldsTakeTextOnlyThroughTheirFilters)
{
    auto f3 = open<AutomaticTerminationSettings>();
    reachEveryPage(*f3);
    QLineEdit* hour = control<QLineEdit>(*f3, "txtTTHour");
    type(hour, QStringLiteral("1a"));
    EXPECT_EQ(hour->text(), QStringLiteral("1"));
    hour->selectAll();
    hour->insert(QStringLiteral("2x")); // as a paste or a drop inserts
    EXPECT_EQ(hour->text(), QStringLiteral("1"));
    type(hour, QStringLiteral("123"));
    EXPECT_EQ(hour->text(), QStringLiteral("12"));
    QLineEdit* password = control<QLineEdit>(*f3, "txtPPPassword");
    password->insert(QString(QChar(22)) + QStringLiteral("~"));
    EXPECT_EQ(password->text(), QString());
    password->insert(QStringLiteral("ab~"));
    EXPECT_EQ(password->text(), QStringLiteral("ab~"));
}

// Leaving a field checks it: the message, the text kept and selected; padding when accepted; nothing
// while loading.
TEST_F(SettingsDialogs, LeavingAFieldChecksIt)
{
    auto f3 = open<AutomaticTerminationSettings>();
    f3->show();
    f3->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == f3.get(); }));
    f3->showPage(QStringLiteral("tt"));
    QLineEdit* hour = control<QLineEdit>(*f3, "txtTTHour");
    QLineEdit* minute = control<QLineEdit>(*f3, "txtTTMinute");
    hour->setFocus();
    type(hour, QStringLiteral("24"));
    minute->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitFor([&] { return !prompts.shown.isEmpty() && hour->hasFocus(); }));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Invalid hour entered. Please try again.")});
    EXPECT_EQ(hour->text(), QStringLiteral("24"));
    EXPECT_TRUE(hour->hasFocus());
    EXPECT_EQ(hour->selectedText(), QStringLiteral("24"));
    type(hour, QStringLiteral("9"));
    minute->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitFor([&] { return hour->text() == QStringLiteral("09"); }));
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(minute->selectedText(), minute->text());
}

// ---- Folder list editor ---------------------------------------------------------------------------

TEST_F(SettingsDialogs, FolderEditorMessagesAndDeleteKey)
{
    QTemporaryDir dir(processTempDir() + QStringLiteral("/fold-XXXXXX"));
    for (DialogKind kind : {DialogKind::Settings, DialogKind::Advanced}) {
        prompts.shown.clear();
        std::unique_ptr<SettingsDialog> d;
        if (kind == DialogKind::Settings)
            d = open<AutomaticTerminationSettings>();
        else
            d = open<AdvancedSettings>();
        reachEveryPage(*d);
        const QWidget& page = *d;
        FolderListEditor& editor = *d->findChild<FolderListEditor*>();
        control<QCheckBox>(page, "chkFolders")->click();
        QLineEdit* text = control<QLineEdit>(page, "txtFolders");
        QListWidget* list = control<QListWidget>(page, "lstFolders");
        editor.remove();
        editor.add();
        text->setText(dir.path() + QStringLiteral("/missing"));
        editor.add();
        text->setText(dir.path());
        editor.add();
        EXPECT_TRUE(text->text().isEmpty());
        // The same folder again, spelled otherwise, is refused.
        text->setText(dir.path() + QStringLiteral("/."));
        editor.add();
        EXPECT_EQ(list->count(), 1);
        editor.remove();
        // The file-system root is refused; the root of another mounted file system asks first.
        text->setText(QStringLiteral("/"));
        editor.add();
        EXPECT_EQ(text->text(), QStringLiteral("/"));
        prompts.questionAnswers = {QStringLiteral("no")};
        text->setText(QStringLiteral("/proc"));
        editor.add();
        EXPECT_EQ(text->text(), QStringLiteral("/proc"));
        browser.answer = dir.path();
        editor.browse();
        EXPECT_EQ(text->text(), dir.path());
        EXPECT_EQ(list->count(), 1);
        browser.answer.clear();
        editor.browse();
        EXPECT_EQ(text->text(), dir.path());

        const bool f3 = kind == DialogKind::Settings;
        EXPECT_EQ(prompts.texts(),
                  (QStringList{
                      QStringLiteral("There are no folders to remove."), QStringLiteral("No folder entered."),
                      QStringLiteral("The selected folder was not found. Please try again."),
                      QStringLiteral("The selected folder is already in the list:\n\n") + dir.path(),
                      f3 ? QStringLiteral("Please select a folder first.")
                         : QStringLiteral("Please select a folder before you click this button."),
                      QStringLiteral("The selected folder is the root of the file system, which HaltBox "
                                     "never clears. Please choose another folder."),
                      f3 ? QStringLiteral("You have entered a root directory. Are you sure you wish to "
                                          "clear it when HaltBox Terminates Windows? Doing so could be "
                                          "potentially hazardous.")
                         : QStringLiteral("You have entered a root directory. Are you sure you wish to "
                                          "clear it when HaltBox Terminates Windows?")}));
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(list->count(), 0);
        EXPECT_FALSE(control<QPushButton>(page, "btnFoldersRemove")->isEnabled());
    }
}

// A folder reached through a symbolic link, typed or chosen with Browse, is added as the folder the
// link leads to, and the user is told; the clearing never follows a link, so the link itself would
// never be cleared. A link to the file-system root, and every spelling of the root, is refused, and
// so is a folder that the list holds already, however it is spelled or reached: Add can be clicked
// for each of them, and says why.
TEST_F(SettingsDialogs, FolderEditorAddsTheFolderALinkLeadsTo)
{
    QTemporaryDir dir(processTempDir() + QStringLiteral("/fold-XXXXXX"));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/real/inner")));
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/real"), dir.path() + QStringLiteral("/link")));
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/real"), dir.path() + QStringLiteral("/link2")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), dir.path() + QStringLiteral("/to-root")));
    const QString real = QFileInfo(dir.path() + QStringLiteral("/real")).canonicalFilePath();
    const QString inner = real + QStringLiteral("/inner");
    const QString rootRefusal = QStringLiteral(
        "The selected folder is the root of the file system, which HaltBox never clears. Please choose "
        "another folder.");
    const auto notice = [](const QString& folder) -> QString {
        return QStringLiteral(
                   "The selected folder is reached through a symbolic link, and HaltBox never clears "
                   "a folder through a link. The folder that the link leads to has been added in its "
                   "place:\n\n") +
               folder;
    };

    auto d = open<AutomaticTerminationSettings>();
    reachEveryPage(*d);
    const QWidget& page = *d;
    FolderListEditor& editor = *d->findChild<FolderListEditor*>();
    control<QCheckBox>(page, "chkFolders")->click();
    QLineEdit* text = control<QLineEdit>(page, "txtFolders");
    const auto listed = [](const QString& folder) -> QString {
        return QStringLiteral("The selected folder is already in the list:\n\n") + folder;
    };
    const QString viaLink2 = dir.path() + QStringLiteral("/link2");
    struct Case
    {
        QString typed;
        bool browsed;
        QStringList before; // the list before Add
        QString added;      // empty: refused
        QString message;
    };
    const Case cases[] = {
        {dir.path() + QStringLiteral("/link"), false, {}, real, notice(real)},
        {dir.path() + QStringLiteral("/link/"), false, {}, real, notice(real)},
        {dir.path() + QStringLiteral("/link/."), false, {}, real, notice(real)},
        {dir.path() + QStringLiteral("/link/inner"), false, {}, inner, notice(inner)},
        {dir.path() + QStringLiteral("/link/inner/.."), true, {}, real, notice(real)},
        {dir.path() + QStringLiteral("/link"), true, {}, real, notice(real)},
        {real, false, {}, real, QString()},
        {dir.path() + QStringLiteral("/to-root"), false, {}, QString(), rootRefusal},
        {dir.path() + QStringLiteral("/to-root/tmp/.."), true, {}, QString(), rootRefusal},
        {QStringLiteral("//"), false, {}, QString(), rootRefusal},
        {QStringLiteral("/"), false, {}, QString(), rootRefusal},
        {QStringLiteral("/tmp/.."), false, {}, QString(), rootRefusal},
        {QStringLiteral("/./"), false, {}, QString(), rootRefusal},
        // The folder the list holds already, reached by a second link, spelled otherwise, or held
        // by the list through a link (a list from before these checks).
        {dir.path() + QStringLiteral("/link2"), false, {real}, QString(), listed(real)},
        {dir.path() + QStringLiteral("/link2/inner"), true, {real, inner}, QString(), listed(inner)},
        {real + QStringLiteral("/"), false, {inner, real}, QString(), listed(real)},
        {real, false, {viaLink2}, QString(), listed(viaLink2)},
        {inner, false, {real}, inner, QString()},
    };
    QPushButton* add = control<QPushButton>(page, "btnFoldersAdd");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        prompts.shown.clear();
        editor.setFolders(c.before);
        if (c.browsed) {
            browser.answer = c.typed;
            editor.browse();
        } else {
            text->setText(c.typed);
        }
        ASSERT_TRUE(add->isEnabled());
        add->click();
        EXPECT_EQ(editor.folders(), c.added.isEmpty() ? c.before : c.before + QStringList{c.added});
        EXPECT_EQ(prompts.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(text->text().isEmpty(), !c.added.isEmpty());
    }
    // What the dialog stores is the folder itself.
    editor.setFolders({});
    text->setText(dir.path() + QStringLiteral("/link/inner"));
    editor.add();
    d->ok();
    EXPECT_EQ(state.TerminationSettings.Folders.List, QStringList{inner});

    // A list kept from before that names a folder through a link is refused at OK, on the Folders
    // page, and nothing is written.
    const QString viaLink = dir.path() + QStringLiteral("/link/inner");
    state.TerminationSettings.Folders = {true, {viaLink}};
    state.TerminationSettings.Day = 20; // ahead of the clock
    const QStringList written = backend.valueNames();
    prompts.shown.clear();
    auto again = open<AutomaticTerminationSettings>();
    reachEveryPage(*again);
    again->ok();
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().constFirst().contains(viaLink));
    EXPECT_TRUE(prompts.texts().constFirst().contains(inner));
    EXPECT_EQ(frameName(*again), QStringLiteral("frmFolders"));
    EXPECT_EQ(backend.valueNames(), written);
    EXPECT_EQ(state.TerminationSettings.Folders.List, QStringList{viaLink});
    EXPECT_NE(again->result(), QDialog::Accepted);
}

// ---- OK: checks before writes -----------------------------------------------------------------------

namespace {

struct RefusedCase
{
    const char* label;
    std::function<void(SettingsDialog&)> edit;
    const char* frame;
    const char* message;
};

[[maybe_unused]] void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.label;
}

QLineEdit* field(SettingsDialog& d, const char* name)
{
    return control<QLineEdit>(d, name);
}

std::function<void(SettingsDialog&)> setText(const char* name, const char* text)
{
    return [=](SettingsDialog& d) {
        field(d, name)->setText(QString::fromUtf8(text));
        field(d, name)->setModified(true);
    };
}

std::function<void(SettingsDialog&)> both(std::function<void(SettingsDialog&)> a,
                                          std::function<void(SettingsDialog&)> b)
{
    return [=](SettingsDialog& d) {
        a(d);
        b(d);
    };
}

const std::function<void(SettingsDialog&)> kPasswordOn = [](SettingsDialog& d) {
    control<QCheckBox>(d, "chkPP")->click();
};

const RefusedCase kSettingsRefusals[] = {
    {"hour 24 (Enter skips the field's check)", setText("txtTTHour", "24"), "frmTT",
     "Invalid hour entered. Please try again."},
    {"minute 60", setText("txtTTMinute", "60"), "frmTT", "Invalid minute entered. Please try again."},
    {"second 60", setText("txtTTSecond", "60"), "frmTT", "Invalid second entered. Please try again."},
    {"day 31 of April", both(setText("txtTDMonth", "04"), setText("txtTDDay", "31")), "frmTD",
     "Invalid day entered. Please try again."},
    {"month 13", setText("txtTDMonth", "13"), "frmTD", "Invalid month entered. Please try again."},
    {"empty day", setText("txtTDDay", ""), "frmTD", "Invalid day entered. Please try again."},
    {"last year", setText("txtTDYear", "2025"), "frmTD", "Invalid year entered. Please try again."},
    {"yesterday", setText("txtTDDay", "16"), "frmTD", "The entered date has already passed."},
    {"today, a second ago", both(setText("txtTDDay", "17"), setText("txtTTHour", "11")), "frmTT",
     "The time you specified has already passed."},
    {"short password", kPasswordOn, "frmPasswordProtect",
     "The password must be at least 5 characters in length."},
    {"no reminder", both(kPasswordOn, setText("txtPPPassword", "secret")), "frmPasswordProtect",
     "Please enter something for the Question and Answer."},
    {"short answer",
     both(both(kPasswordOn, setText("txtPPPassword", "secret")),
          both(setText("txtPPQuestion", "q?"), setText("txtPPAnswer", "abcde"))),
     "frmPasswordProtect", "The Reminder Answer must be at least 6 characters in length."},
    {"no weekday",
     [](SettingsDialog& d) {
         control<QRadioButton>(d, "optTDWeekday")->click();
         control<QComboBox>(d, "cmbTDWeekday")->setCurrentIndex(-1); // as a stored weekday 0 loads
     },
     "frmTD", "In order to use the Weekday feature, you must select a day from the dropdown list."},
    {"warning 0 minutes", setText("txtWM", "0"), "frmWM",
     "Please enter a valid value for the number of minutes before Termination to display the message."},
    {"custom message empty", [](SettingsDialog& d) { control<QCheckBox>(d, "chkWMCustom")->click(); },
     "frmWM", "To use the custom message feature, please enter a custom message."},
};

class SettingsRefusals : public SettingsDialogs, public ::testing::WithParamInterface<RefusedCase>
{
};

} // namespace

// Every refusal of OK shows its page and its one message, and nothing is written anywhere.
TEST_P(SettingsRefusals, WriteNothing)
{
    const RefusedCase& c = GetParam();
    state.TerminationSettings.Day = 20; // 20 June 2026, 23:59:59: ahead of the clock
    auto f3 = open<AutomaticTerminationSettings>();
    reachEveryPage(*f3);
    const TerminationSettingsRecord before = state.TerminationSettings;
    c.edit(*f3);
    f3->ok();
    EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(frameName(*f3), QString::fromUtf8(c.frame));
    EXPECT_TRUE(backend.valueNames().isEmpty());
    EXPECT_EQ(state.TerminationSettings.Day, before.Day);
    EXPECT_EQ(state.TerminationSettings.Countdown, before.Countdown);
    EXPECT_NE(f3->result(), QDialog::Accepted);
}
INSTANTIATE_TEST_SUITE_P(Ok, SettingsRefusals, ::testing::ValuesIn(kSettingsRefusals));

// An empty time field is read as 0, not as a failure.
TEST_F(SettingsDialogs, AnEmptyTimeFieldIsZero)
{
    state.TerminationSettings.Day = 20;
    auto f3 = open<AutomaticTerminationSettings>();
    setText("txtTTSecond", "")(*f3);
    f3->ok();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(backend.text(QStringLiteral("attsec")), QStringLiteral("0"));
    EXPECT_EQ(f3->result(), QDialog::Accepted);
}

namespace {

void startupOn(SettingsDialog& d)
{
    control<QCheckBox>(d, "chkStartup")->click();
    control<QCheckBox>(d, "chkSUActivate")->click();
}

} // namespace

// A refused Advanced Settings OK writes neither the start-up switches nor the start-up entry, so a
// later Cancel leaves no start-up activation behind; "Use time after" 0 is refused on its page.
TEST_F(SettingsDialogs, RefusedAdvancedOkWritesNothing)
{
    const std::function<void(SettingsDialog&)> edits[] = {
        setText("txtTTHour", "24"),
        [](SettingsDialog& d) {
            control<QRadioButton>(d, "optTTAfter")->click();
            setText("txtTTAfter", "0")(d);
        },
        both(setText("txtTDYear", "2026"), setText("txtTDMonth", "01")),
    };
    const char* messages[] = {"Invalid hour entered. Please try again.", "Please enter a non-zero value.",
                              "The entered date has already passed."};
    const char* frames[] = {"frmTT", "frmTT", "frmTD"};
    for (size_t i = 0; i < std::size(edits); ++i) {
        prompts.shown.clear();
        state.StartupTerminationSettings.Day = 20;
        auto f4 = open<AdvancedSettings>();
        reachEveryPage(*f4);
        startupOn(*f4);
        edits[i](*f4);
        f4->ok();
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(messages[i])}) << i;
        EXPECT_EQ(frameName(*f4), QString::fromUtf8(frames[i])) << i;
        EXPECT_TRUE(backend.valueNames().isEmpty()) << i;
        EXPECT_TRUE(autostart.calls.isEmpty()) << i;
        EXPECT_FALSE(state.StartupOptions.ActivateAtStartup) << i;
    }
}

// The start-up activation with the time after start never looks at the date: an old date does not
// block OK.
TEST_F(SettingsDialogs, TimeAfterStartDoesNotTestTheDate)
{
    state.StartupTerminationSettings.Year = 2020;
    auto f4 = open<AdvancedSettings>();
    reachEveryPage(*f4);
    startupOn(*f4);
    control<QRadioButton>(*f4, "optTTAfter")->click();
    f4->ok();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(f4->result(), QDialog::Accepted);
    EXPECT_EQ(backend.text(QStringLiteral("sttexa")), QStringLiteral("0"));
    EXPECT_EQ(backend.text(QStringLiteral("sttaft")), QStringLiteral("60"));
    EXPECT_EQ(autostart.calls, QStringList{QStringLiteral("enable /ata")});
}

// A refusal that brings up the date page while the sub-pages are held back shows that page and its
// one message, never the gate's.
TEST_F(SettingsDialogs, RefusalPageIsNotHeldBackByTheGate)
{
    state.StartupTerminationSettings.Year = 2020;
    auto f4 = open<AdvancedSettings>();
    reachEveryPage(*f4);
    startupOn(*f4);
    control<QCheckBox>(*f4, "chkStartup")->click(); // activation at start-up, no start with the session
    ASSERT_FALSE(f4->page<StartupPage>(PageId::StartupOptions)->startupActivation());
    f4->ok();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Invalid year entered. Please try again.")});
    EXPECT_EQ(frameName(*f4), QStringLiteral("frmTD"));
    EXPECT_EQ(f4->currentRow(), 8);
}

// Lists kept: a folder list and drive letters stay stored while their feature is off, and a stored
// drive that is not attached now keeps its letter.
TEST_F(SettingsDialogs, ListsTheUserKeptStayKept)
{
    state.TerminationSettings.Day = 20;
    state.TerminationSettings.Folders = {false, {QStringLiteral("/a"), QStringLiteral("/b")}};
    state.TerminationSettings.Eject = {true, QStringLiteral("EK")};
    auto f3 = open<AutomaticTerminationSettings>();
    drives.answerList({{QChar(u'K'), QStringLiteral("K: USB Stick"), true},
                       {QChar(u'L'), QStringLiteral("L: Card"), true}});
    QListWidget* ejects = control<QListWidget>(*f3, "lstEject");
    ASSERT_EQ(ejects->count(), 3);
    EXPECT_EQ(ejects->item(0)->text(), QStringLiteral("E:"));
    EXPECT_EQ(ejects->item(1)->text(), QStringLiteral("K: USB STICK"));
    EXPECT_EQ(ejects->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(ejects->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(control<QListWidget>(*f3, "lstFolders")->count(), 2);
    EXPECT_FALSE(control<QListWidget>(*f3, "lstFolders")->isEnabled());
    f3->ok();
    EXPECT_EQ(backend.text(QStringLiteral("afoldl")),
              QStringLiteral("/a") + QChar(0x17) + QStringLiteral("/b"));
    EXPECT_EQ(backend.text(QStringLiteral("afolde")), QStringLiteral("0"));
    EXPECT_EQ(backend.text(QStringLiteral("aejctd")), QStringLiteral("EK"));
    EXPECT_EQ(backend.text(QStringLiteral("aejcte")), QStringLiteral("1"));
}

// A store that cannot be written is reported with the file and the reason, and the dialog stays.
TEST_F(SettingsDialogs, FailedWriteIsReported)
{
    FailingRegistry failing;
    SettingsStore failingReg(failing);
    Services broken{clock, prompts, failingReg, sessionExit, shell};
    state.TerminationSettings.Day = 20;
    AutomaticTerminationSettings f3(state, broken, nullptr);
    f3.load();
    f3.ok();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("exclamation"));
    EXPECT_TRUE(prompts.shown[0].text.contains(qEnvironmentVariable("HALTBOX_REGISTRY")));
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("cannot be written")));
    EXPECT_NE(f3.result(), QDialog::Accepted);

    prompts.shown.clear();
    autostart.fail = true;
    auto f4 = open<AdvancedSettings>();
    reachEveryPage(*f4);
    control<QCheckBox>(*f4, "chkStartup")->click();
    f4->ok();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("No space left on device")));
    EXPECT_NE(f4->result(), QDialog::Accepted);
}

// OK never runs inside itself, a close asked for meanwhile waits for it, and a second Settings
// command brings up the open dialog instead of a second one.
TEST_F(SettingsDialogs, NoReentry)
{
    state.ConfirmOptions.SettingsChanges = true;
    state.TerminationSettings.Day = 20;
    auto f3 = open<AutomaticTerminationSettings>();
    f3->show();
    int questions = 0;
    prompts.onShown = [&](const FakePrompts::Shown& shown) {
        if (shown.kind == QStringLiteral("question")) {
            ++questions;
            f3->ok();           // a second click on OK, a second Enter
            f3->requestClose(); // Exit from the tray
        }
    };
    prompts.questionAnswers = {QStringLiteral("yes")};
    f3->ok();
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(f3->isVisible());
    prompts.onShown = nullptr;

    ProgramWindows windows(state, services);
    int opened = 0;
    QTimer::singleShot(0, [&] {
        const auto all = QApplication::topLevelWidgets();
        opened = static_cast<int>(std::count_if(all.cbegin(), all.cend(), [](QWidget* w) {
            return qobject_cast<AutomaticTerminationSettings*>(w) != nullptr && w->isVisible();
        }));
        windows.showSettings(nullptr); // returns at once
        const auto after = QApplication::topLevelWidgets();
        const auto copies = std::count_if(after.cbegin(), after.cend(), [](QWidget* w) {
            return qobject_cast<AutomaticTerminationSettings*>(w) != nullptr && w->isVisible();
        });
        EXPECT_EQ(copies, 1);
        windows.closeAll();
    });
    windows.showSettings(nullptr);
    EXPECT_EQ(opened, 1);
}

// ---- Round trip ------------------------------------------------------------------------------------

namespace {

struct RoundTripCase
{
    const char* label;
    std::function<void(ProgramState&)> set;
};

[[maybe_unused]] void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.label;
}

const RoundTripCase kRoundTrips[] = {
    {"date, log off, defaults", [](ProgramState& s) { s.TerminationSettings.Day = 20; }},
    {"weekday, forced reboot, every page",
     [](ProgramState& s) {
         auto& t = s.TerminationSettings;
         t.UseDate = false;
         t.Weekday = 2;
         t.Countdown = false;
         t.DoubleClickTermination = true;
         t.Eject = {true, QStringLiteral("DE")};
         t.Folders = {true, {QStringLiteral("/tmp/a b"), QStringLiteral("/srv/x"), QStringLiteral("/y")}};
         t.Name = {true, QStringLiteral("Zoë\nLine")};
         t.PasswordProtect = {true, QStringLiteral("pässwörd"), false, QStringLiteral("Wohér?"),
                              QStringLiteral("àñswer123")};
         t.TerminationType = {true, kTypeReboot};
         t.WarningMessage = {true, 7, true, QStringLiteral("Save\r\nyour work")};
         s.StartupOptions = {true, false, true};
         auto& u = s.StartupTerminationSettings;
         u.UseDate = false;
         u.Weekday = 8;
         u.ExactTime = false;
         u.MinutesAfter = 90;
         u.Folders = {true, {QStringLiteral("/q"), QStringLiteral("/r")}};
         u.PasswordProtect = {true, QStringLiteral("sécret"), true, QStringLiteral("Q?"),
                              QStringLiteral("ånswer!")};
         u.TerminationType = {false, kTypeShutdown};
         u.Name = {true, QString(300, QChar(u'n'))};
     }},
    {"suspend with a wait for a lifted block, lock at start-up",
     [](ProgramState& s) {
         s.TerminationSettings.Day = 18;
         s.TerminationSettings.TerminationType = {false, kTypeSessionKeeping, 1, 20};
         s.StartupOptions = {false, true, true};
         s.StartupTerminationSettings.Day = 19;
         s.StartupTerminationSettings.TerminationType = {false, kTypeSessionKeeping, 5, 0};
     }},
    {"shut down, start-up by date and exact time",
     [](ProgramState& s) {
         s.TerminationSettings.Day = 18;
         s.TerminationSettings.TerminationType = {false, kTypeShutdown};
         s.StartupOptions = {false, true, true};
         s.StartupTerminationSettings.Day = 19;
         s.StartupTerminationSettings.Hour = 7;
         s.StartupTerminationSettings.Eject = {true, QStringLiteral("F")};
         s.ConfirmOptions.Quitting = false;
     }},
};

class RoundTrip : public SettingsDialogs, public ::testing::WithParamInterface<RoundTripCase>
{
protected:
    void saveBoth()
    {
        auto f3 = open<AutomaticTerminationSettings>();
        f3->ok();
        ASSERT_EQ(f3->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
        auto f4 = open<AdvancedSettings>();
        f4->ok();
        ASSERT_EQ(f4->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    }
};

} // namespace

// A store that the dialogs wrote, loaded again and saved with no change on the same day, stays the
// same value for value.
TEST_P(RoundTrip, SavingWithNoChangeKeepsEveryValue)
{
    GetParam().set(state);
    saveBoth();
    const Store first = store();
    reload();
    saveBoth();
    EXPECT_EQ(store(), first);
    EXPECT_TRUE(prompts.shown.isEmpty());
}
INSTANTIATE_TEST_SUITE_P(Dialogs, RoundTrip, ::testing::ValuesIn(kRoundTrips));

// ---- Plain switches ------------------------------------------------------------------------------

namespace {

struct PlainSwitchCase
{
    DialogKind kind;
    const char* box;
    const char* stored; // the stored name of its value
};

[[maybe_unused]] void PrintTo(const PlainSwitchCase& c, std::ostream* os)
{
    *os << c.box;
}

const PlainSwitchCase kPlainSwitches[] = {
    {DialogKind::Settings, "chkCountdown", "actdwn"},
    {DialogKind::Settings, "chkDCT", "adcten"},
    {DialogKind::Advanced, "chkCDActivationAT", "conATA"},
    {DialogKind::Advanced, "chkCDQuit", "conQ"},
    {DialogKind::Advanced, "chkCDHN", "conHN"},
    {DialogKind::Advanced, "chkCDFHN", "conFHN"},
    {DialogKind::Advanced, "chkCDATS", "conATSC"},
    {DialogKind::Advanced, "chkCDAdvancedS", "conASC"},
    {DialogKind::Advanced, "chkCDDCT", "conDCT"},
};

class PlainSwitches : public SettingsDialogs, public ::testing::WithParamInterface<PlainSwitchCase>
{
protected:
    // OK of the case's dialog, with its switch clicked or not.
    void save(bool click)
    {
        std::unique_ptr<SettingsDialog> d;
        if (GetParam().kind == DialogKind::Settings)
            d = open<AutomaticTerminationSettings>();
        else
            d = open<AdvancedSettings>();
        reachEveryPage(*d);
        if (click)
            control<QCheckBox>(*d, GetParam().box)->click();
        d->ok();
        ASSERT_EQ(d->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    }
};

} // namespace

// Each switch that only holds a value changes its own stored value when clicked, and no other.
TEST_P(PlainSwitches, ASwitchChangesItsOwnStoredValueAndNoOther)
{
    state.TerminationSettings.Day = 18;
    save(false);
    const Store before = store();
    reload();
    save(true);
    const Store after = store();
    QStringList changed;
    for (const auto& [name, value] : after) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != value)
            changed << name;
    }
    ASSERT_EQ(changed.size(), 1) << changed.join(u' ').toStdString();
    EXPECT_TRUE(changed.first().endsWith(QLatin1String(GetParam().stored))) << changed.first().toStdString();
}
INSTANTIATE_TEST_SUITE_P(Dialogs, PlainSwitches, ::testing::ValuesIn(kPlainSwitches));

// ---- Cancel ----------------------------------------------------------------------------------------

namespace {

// Changes a control on every page that the dialog has.
void editEveryPage(SettingsDialog& d)
{
    control<QCheckBox>(d, "chkCountdown")->click();
    if (d.kind() == DialogKind::Settings)
        control<QCheckBox>(d, "chkDCT")->click();
    control<QCheckBox>(d, "chkEject")->click();
    control<QCheckBox>(d, "chkFolders")->click();
    control<QCheckBox>(d, "chkName")->click();
    control<QLineEdit>(d, "txtName")->setText(QStringLiteral("Changed"));
    control<QCheckBox>(d, "chkPP")->click();
    control<QLineEdit>(d, "txtPPPassword")->setText(QStringLiteral("changed"));
    control<QRadioButton>(d, "optTDWeekday")->click();
    control<QComboBox>(d, "cmbTDWeekday")->setCurrentIndex(3);
    control<QLineEdit>(d, "txtTTHour")->setText(QStringLiteral("21"));
    control<QRadioButton>(d, "optTTypeShutdown")->click();
    control<QLineEdit>(d, "txtWM")->setText(QStringLiteral("9"));
    if (d.kind() == DialogKind::Advanced) {
        control<QCheckBox>(d, "chkStartup")->click();
        control<QCheckBox>(d, "chkSUActivate")->click();
        control<QCheckBox>(d, "chkCDQuit")->click();
        control<QRadioButton>(d, "optTTAfter")->click();
    }
}

// What the dialog shows of the values that editEveryPage changes.
QStringList shownValues(SettingsDialog& d)
{
    QStringList out;
    const auto check = [&out](QAbstractButton* b) {
        out << (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    };
    check(control<QCheckBox>(d, "chkCountdown"));
    if (d.kind() == DialogKind::Settings)
        check(control<QCheckBox>(d, "chkDCT"));
    check(control<QCheckBox>(d, "chkEject"));
    check(control<QCheckBox>(d, "chkFolders"));
    check(control<QCheckBox>(d, "chkName"));
    out << control<QLineEdit>(d, "txtName")->text();
    check(control<QCheckBox>(d, "chkPP"));
    out << control<QLineEdit>(d, "txtPPPassword")->text();
    check(control<QRadioButton>(d, "optTDDate"));
    out << QString::number(control<QComboBox>(d, "cmbTDWeekday")->currentIndex());
    out << control<QLineEdit>(d, "txtTTHour")->text();
    check(control<QRadioButton>(d, "optTTypeReboot"));
    out << control<QLineEdit>(d, "txtWM")->text();
    if (d.kind() == DialogKind::Advanced) {
        check(control<QCheckBox>(d, "chkStartup"));
        check(control<QCheckBox>(d, "chkSUActivate"));
        check(control<QCheckBox>(d, "chkCDQuit"));
        check(control<QRadioButton>(d, "optTTExact"));
    }
    return out;
}

} // namespace

// Cancel after changes on every page writes nothing (store, records, start-up entry), and the next
// opening shows the stored values again.
TEST_F(SettingsDialogs, CancelWritesNothingAndTheNextOpeningShowsTheStoredValues)
{
    state.TerminationSettings.Day = 20;
    state.TerminationSettings.Name = {false, QStringLiteral("Stored")};
    state.TerminationSettings.Weekday = 2;
    state.StartupTerminationSettings.Day = 20;
    state.StartupTerminationSettings.Name = {false, QStringLiteral("Stored")};
    for (DialogKind kind : {DialogKind::Settings, DialogKind::Advanced}) {
        SCOPED_TRACE(kind == DialogKind::Settings ? "Form3" : "Form4");
        const auto make = [&]() -> std::unique_ptr<SettingsDialog> {
            if (kind == DialogKind::Settings)
                return open<AutomaticTerminationSettings>();
            return open<AdvancedSettings>();
        };
        {
            auto first = make();
            first->ok(); // the store as the dialog itself writes it
            ASSERT_EQ(first->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
        }
        reload();
        const Store stored = store();
        const QStringList autostartCalls = autostart.calls;
        const TerminationSettingsRecord settingsBefore = state.TerminationSettings;
        const StartupOptionsRecord startupBefore = state.StartupOptions;

        auto d = make();
        reachEveryPage(*d);
        const QStringList shownAtFirst = shownValues(*d);
        editEveryPage(*d);
        ASSERT_NE(shownValues(*d), shownAtFirst) << "the edits changed nothing to compare";
        d->show();
        d->cancelButton()->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_EQ(store(), stored);
        EXPECT_EQ(autostart.calls, autostartCalls);
        EXPECT_EQ(state.TerminationSettings.Name.Text, settingsBefore.Name.Text);
        EXPECT_EQ(state.TerminationSettings.UseDate, settingsBefore.UseDate);
        EXPECT_EQ(state.TerminationSettings.Hour, settingsBefore.Hour);
        EXPECT_EQ(state.StartupOptions.StartWithWindows, startupBefore.StartWithWindows);
        EXPECT_EQ(state.StartupOptions.ActivateAtStartup, startupBefore.ActivateAtStartup);

        reload();
        auto again = make();
        reachEveryPage(*again);
        EXPECT_EQ(shownValues(*again), shownAtFirst);
        EXPECT_EQ(again->currentRow(), 0);
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.texts().join(u'|').toStdString();
    }
}

// ---- Clock -----------------------------------------------------------------------------------------

// The clock shows the short date and the time, follows the clock within about a second, and at
// exactly midnight shows the date alone.
TEST_F(SettingsDialogs, ClockShowsDateAndTimeAndTheDateAloneAtMidnight)
{
    const QDateTime moments[] = {
        QDateTime(QDate(2026, 6, 17), QTime(23, 59, 59)),
        QDateTime(QDate(2026, 6, 18), QTime(0, 0, 0)),
        QDateTime(QDate(2026, 6, 18), QTime(0, 0, 1)),
        QDateTime(QDate(2026, 12, 31), QTime(9, 5, 7)),
    };
    for (DialogKind kind : {DialogKind::Settings, DialogKind::Advanced}) {
        clock.set(QDateTime(QDate(2026, 6, 17), QTime(12, 0, 0)));
        std::unique_ptr<SettingsDialog> d;
        if (kind == DialogKind::Settings)
            d = open<AutomaticTerminationSettings>();
        else
            d = open<AdvancedSettings>();
        // Filled at once when the dialog opens.
        EXPECT_EQ(d->clockLabel()->text(), formatDateWithTime(clock.now()));
        EXPECT_EQ(d->clockLabel()->toolTip(), QStringLiteral("Displays current date and time"));
        for (const QDateTime& moment : moments) {
            clock.set(moment);
            const QString expected =
                moment.time() == QTime(0, 0) ? formatShortDate(moment.date()) : formatDateWithTime(moment);
            // Midnight comes with the dialog's own timer; the other moments are shown at once.
            if (moment.time() != QTime(0, 0))
                d->refreshClock();
            EXPECT_TRUE(waitFor([&] { return d->clockLabel()->text() == expected; }, std::chrono::seconds(5)))
                << moment.toString(Qt::ISODate).toStdString() << " shows "
                << d->clockLabel()->text().toStdString();
        }
        EXPECT_FALSE(formatShortDate(QDate(2026, 6, 18)).contains(u':'));
    }
}

// ---- Hover descriptions of the Advanced Settings ----------------------------------------------------

// Every row of the Advanced Settings, indented sub-pages included, shows its own description: one
// of its own, and for a page that the Automatic Termination Settings show too, the description that
// dialog shows for it.
TEST_F(SettingsDialogs, AdvancedSettingsHoverShowsEveryRowsDescription)
{
    const auto hovered = [](SettingsDialog& d, int row, Qt::MouseButtons buttons = Qt::NoButton) {
        QListWidget* list = d.pageList();
        list->scrollToItem(list->item(row));
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        return list->toolTip();
    };
    auto f3 = open<AutomaticTerminationSettings>();
    f3->show();
    auto f4 = open<AdvancedSettings>();
    f4->show();
    QListWidget* list = f4->pageList();
    QSet<QString> seen;
    for (int row = 0; row < list->count(); ++row) {
        const QString description = hovered(*f4, row);
        EXPECT_FALSE(description.isEmpty()) << "row " << row;
        EXPECT_FALSE(seen.contains(description)) << "row " << row << " repeats " << description.toStdString();
        seen.insert(description);
        const int settingsRow =
            rowOfPage(DialogKind::Settings, pageRows(DialogKind::Advanced)[static_cast<size_t>(row)].id);
        if (settingsRow >= 0) {
            EXPECT_EQ(description, hovered(*f3, settingsRow)) << "row " << row;
        }
    }
    EXPECT_EQ(f4->currentRow(), 0);
    EXPECT_EQ(hovered(*f4, 9), QStringLiteral("Set the time when you want HaltBox to Terminate Windows"));
    // With a button held, or off the rows, the last description stays.
    hovered(*f4, 0, Qt::LeftButton);
    const QPoint below(5, list->viewport()->height() - 2);
    QMouseEvent off(QEvent::MouseMove, below, list->viewport()->mapToGlobal(below), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &off);
    EXPECT_EQ(list->toolTip(), QStringLiteral("Set the time when you want HaltBox to Terminate Windows"));
    // Hovering opens nothing and asks nothing, even over a gated row.
    for (int row = 0; row < list->count(); ++row)
        hovered(*f4, row);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// ---- Advanced Settings: checks that wait for start-up activation -------------------------------------

namespace {

struct StartupCheckCase
{
    const char* label;
    bool startWithSession;
    bool activateAtStartup;
    std::function<void(SettingsDialog&)> edit;
    const char* message; // empty when OK accepts
};

[[maybe_unused]] void PrintTo(const StartupCheckCase& c, std::ostream* os)
{
    *os << c.label;
}

const std::function<void(SettingsDialog&)> kShortPassword = [](SettingsDialog& d) {
    control<QCheckBox>(d, "chkPP")->click();
    setText("txtPPPassword", "abc")(d);
};
const std::function<void(SettingsDialog&)> kNoReminder = [](SettingsDialog& d) {
    control<QCheckBox>(d, "chkPP")->click();
    setText("txtPPPassword", "secret")(d);
};
const std::function<void(SettingsDialog&)> kNoWarningMinutes = [](SettingsDialog& d) {
    setText("txtWM", "0")(d);
};

const StartupCheckCase kStartupChecks[] = {
    {"short password, activation without start with the session", false, true, kShortPassword, ""},
    {"short password, nothing at start-up", false, false, kShortPassword, ""},
    {"no reminder, activation without start with the session", false, true, kNoReminder, ""},
    {"warning 0, activation without start with the session", false, true, kNoWarningMinutes, ""},
    {"short password, start-up activation on", true, true, kShortPassword,
     "The password must be at least 5 characters in length."},
    {"no reminder, start-up activation on", true, true, kNoReminder,
     "Please enter something for the Question and Answer."},
    {"warning 0, start-up activation on", true, true, kNoWarningMinutes,
     "Please enter a valid value for the number of minutes before Termination to display the message."},
    {"old date, activation without start with the session", false, true,
     [](SettingsDialog& d) {
         kShortPassword(d);
         setText("txtTDMonth", "01")(d);
     },
     "The entered date has already passed."},
};

class StartupChecks : public SettingsDialogs, public ::testing::WithParamInterface<StartupCheckCase>
{
};

} // namespace

// While activatesAtStartup is off (start-up activation or start with the session unchecked), OK passes over
// the password and warning checks of the start-up values; the date checks still apply, and the
// start-up values are still written whenever chkSUActivate is checked.
TEST_P(StartupChecks, PasswordAndWarningChecksWaitForStartupActivation)
{
    const StartupCheckCase& c = GetParam();
    state.StartupTerminationSettings.Day = 20;
    auto f4 = open<AdvancedSettings>();
    reachEveryPage(*f4);
    if (c.startWithSession)
        control<QCheckBox>(*f4, "chkStartup")->click();
    if (c.activateAtStartup) {
        // Checked as a click would check it, whether or not start with the session enables it.
        auto* activate = control<QCheckBox>(*f4, "chkSUActivate");
        activate->setEnabled(true);
        activate->click();
    }
    ASSERT_EQ(f4->page<StartupPage>(PageId::StartupOptions)->startupActivation(),
              c.startWithSession && c.activateAtStartup);
    c.edit(*f4);
    f4->ok();
    if (*c.message == '\0') {
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(f4->result(), QDialog::Accepted);
        // The start-up values, the password switch among them, are written exactly when
        // chkSUActivate is checked.
        EXPECT_EQ(backend.valueNames().contains(QStringLiteral("spproe")), c.activateAtStartup);
        EXPECT_EQ(backend.valueNames().contains(QStringLiteral("sttexa")), c.activateAtStartup);
        EXPECT_EQ(autostart.calls, QStringList{QStringLiteral("disable")});
    } else {
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_NE(f4->result(), QDialog::Accepted);
        EXPECT_TRUE(backend.valueNames().isEmpty());
        EXPECT_TRUE(autostart.calls.isEmpty());
    }
}
INSTANTIATE_TEST_SUITE_P(AdvancedSettings, StartupChecks, ::testing::ValuesIn(kStartupChecks));

// ---- AutomaticTerminationSettings in weekday mode
// ---------------------------------------------------------------------------

namespace {

struct WeekdayCase
{
    const char* label;
    int listRow; // 0 Sunday ... 6 Saturday
    const char* hour;
    QDate stored; // invalid when OK refuses
};

[[maybe_unused]] void PrintTo(const WeekdayCase& c, std::ostream* os)
{
    *os << c.label;
}

// Today is Wednesday 17 June 2026, 12:00:00.
const WeekdayCase kWeekdays[] = {
    {"Thursday, tomorrow", 4, "23", QDate(2026, 6, 18)},
    {"Saturday", 6, "23", QDate(2026, 6, 20)},
    {"Sunday, after the week's end", 0, "23", QDate(2026, 6, 21)},
    {"Tuesday, six days on", 2, "23", QDate(2026, 6, 23)},
    {"Wednesday, later today", 3, "13", QDate(2026, 6, 17)},
    {"Wednesday, this very second", 3, "12", QDate(2026, 6, 17)},
    {"Wednesday, earlier today", 3, "11", QDate()},
};

class WeekdayDates : public SettingsDialogs, public ::testing::WithParamInterface<WeekdayCase>
{
};

} // namespace

// In weekday mode AutomaticTerminationSettings writes the weekday number and the date of its next occurrence
// (today while the time is still ahead) and deletes the date values; a weekday of today whose time has passed
// is refused on the time page.
TEST_P(WeekdayDates, Form3WritesTheNextOccurrence)
{
    const WeekdayCase& c = GetParam();
    state.TerminationSettings.Day = 20;
    {
        auto seed = open<AutomaticTerminationSettings>(); // the date values in the store, to see them deleted
        seed->ok();
        ASSERT_EQ(backend.text(QStringLiteral("atddda")), QStringLiteral("20"));
    }
    auto f3 = open<AutomaticTerminationSettings>();
    reachEveryPage(*f3);
    control<QRadioButton>(*f3, "optTDWeekday")->click();
    control<QComboBox>(*f3, "cmbTDWeekday")->setCurrentIndex(c.listRow);
    setText("txtTTHour", c.hour)(*f3);
    setText("txtTTMinute", "00")(*f3);
    setText("txtTTSecond", "00")(*f3);
    const Store before = store();
    f3->ok();
    if (!c.stored.isValid()) {
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The time you specified has already passed.")});
        EXPECT_EQ(frameName(*f3), QStringLiteral("frmTT"));
        EXPECT_EQ(store(), before);
        return;
    }
    ASSERT_TRUE(prompts.shown.isEmpty()) << prompts.texts().join(u'|').toStdString();
    const Store after = store();
    EXPECT_EQ(after.at(QStringLiteral("atdusd")), QStringLiteral("0"));
    EXPECT_EQ(after.at(QStringLiteral("atdwkd")), QString::number(c.listRow + 1));
    EXPECT_EQ(after.at(QStringLiteral("atdwda")), QString::number(c.stored.day()));
    EXPECT_EQ(after.at(QStringLiteral("atdwmo")), QString::number(c.stored.month()));
    EXPECT_EQ(after.at(QStringLiteral("atdwyr")), QString::number(c.stored.year()));
    for (const char* gone : {"atddda", "atddmo", "atddyr"})
        EXPECT_EQ(after.count(QString::fromLatin1(gone)), 0u) << gone;
    EXPECT_EQ(state.TerminationSettings.WeekdayDay, c.stored.day());
    EXPECT_EQ(state.TerminationSettings.Weekday, c.listRow + 1);
}
INSTANTIATE_TEST_SUITE_P(Ok, WeekdayDates, ::testing::ValuesIn(kWeekdays));

// A row that the start-up gate refuses, chosen by a real click or arrow key, does not stay
// highlighted: the list's selection follows the page shown ("AT Startup Settings").
TEST_F(SettingsDialogs, TheSelectionFollowsThePageTheGateShows)
{
    auto f4 = open<AdvancedSettings>();
    f4->show();
    QListWidget* list = f4->pageList();
    const auto onlyRowSelected = [list](int row) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        return list->currentRow() == row && selected.size() == 1 && selected.first() == list->item(row);
    };

    // A click on "   Name".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(6)).center());
    EXPECT_EQ(prompts.texts(), QStringList{startupGateMessage()});
    EXPECT_EQ(frameName(*f4), QStringLiteral("frmATSS"));
    EXPECT_TRUE(waitFor([&] { return onlyRowSelected(1); }))
        << "selected rows: " << list->selectedItems().size();
    EXPECT_FALSE(list->item(6)->isSelected());

    // The down arrow from "AT Startup Settings" to "   Countdown".
    prompts.shown.clear();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(prompts.texts(), QStringList{startupGateMessage()});
    EXPECT_EQ(frameName(*f4), QStringLiteral("frmATSS"));
    EXPECT_TRUE(waitFor([&] { return onlyRowSelected(1); }));
    EXPECT_FALSE(list->item(2)->isSelected());

    // A row that is not held back is shown and selected as clicked.
    prompts.shown.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(13)).center());
    EXPECT_EQ(frameName(*f4), QStringLiteral("frmCD"));
    EXPECT_TRUE(waitFor([&] { return onlyRowSelected(13); }));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

namespace {

// Where a click lands on the check box of a row of a list.
QPoint checkBoxOf(QListWidget* list, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(list->item(row));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.state |= QStyle::State_Enabled;
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
}

} // namespace

// The kept letter of a drive that is not attached (greyed, checked) can be unchecked, by a click on
// its check box or by the space bar, and is then dropped from the stored letters; it stays greyed.
TEST_F(SettingsDialogs, AKeptLetterOfAnAbsentDriveCanBeUnchecked)
{
    state.TerminationSettings.Day = 20;
    state.TerminationSettings.Eject = {true, QStringLiteral("EKM")};
    auto f3 = open<AutomaticTerminationSettings>();
    f3->show();
    f3->showPage(QStringLiteral("eject"));
    drives.answerList({{QChar(u'K'), QStringLiteral("K: USB Stick"), true}});
    QListWidget* list = control<QListWidget>(*f3, "lstEject");
    ASSERT_EQ(list->count(), 3);
    ASSERT_EQ(list->item(0)->text(), QStringLiteral("E:"));
    ASSERT_EQ(list->item(2)->text(), QStringLiteral("M:"));
    const QBrush greyed = list->item(0)->foreground();

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, checkBoxOf(list, 0));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    list->setFocus();
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(0)->foreground(), greyed);
    EXPECT_EQ(list->item(2)->foreground(), greyed);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);

    f3->ok();
    ASSERT_EQ(f3->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(backend.text(QStringLiteral("aejctd")), QStringLiteral("K"));
}

// The kept letter of an attached drive that is never ejected (a fixed drive, as a store written by
// hand or by haltbox-reg may name) is shown greyed and unchecked with the reason, cannot be checked,
// and OK drops it. A fixed drive that no kept letter names is not listed.
TEST_F(SettingsDialogs, AKeptLetterOfAFixedDriveIsShownUncheckedWithTheReason)
{
    state.TerminationSettings.Day = 20;
    state.TerminationSettings.Eject = {true, QStringLiteral("CK")};
    auto f3 = open<AutomaticTerminationSettings>();
    f3->show();
    f3->showPage(QStringLiteral("eject"));
    drives.answerList({{QChar(u'C'), QStringLiteral("C: ATA Samsung SSD"), false},
                       {QChar(u'D'), QStringLiteral("D: ATA WDC"), false},
                       {QChar(u'K'), QStringLiteral("K: USB Stick"), true}});
    QListWidget* list = control<QListWidget>(*f3, "lstEject");
    ASSERT_EQ(list->count(), 2);
    QListWidgetItem* fixed = list->item(0);
    EXPECT_EQ(fixed->text(), QStringLiteral("C: ATA SAMSUNG SSD"));
    EXPECT_EQ(fixed->checkState(), Qt::Unchecked);
    EXPECT_EQ(fixed->foreground(), list->palette().brush(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(fixed->toolTip(),
              QStringLiteral("This drive is fixed in the computer, and HaltBox never ejects it."));
    EXPECT_EQ(fixed->data(Qt::AccessibleDescriptionRole).toString(), fixed->toolTip());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, checkBoxOf(list, 0));
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(fixed->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);

    f3->ok();
    ASSERT_EQ(f3->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(backend.text(QStringLiteral("aejctd")), QStringLiteral("K"));
}

// Without an answer from the drive service the list says so on a line of its own, which names no
// drive and cannot be checked; the kept letters stay, and stay stored.
TEST_F(SettingsDialogs, TheDriveListSaysWhenTheDriveServiceDoesNotAnswer)
{
    state.TerminationSettings.Day = 20;
    state.TerminationSettings.Eject = {true, QStringLiteral("EK")};
    auto f3 = open<AutomaticTerminationSettings>();
    drives.failList();
    QListWidget* list = control<QListWidget>(*f3, "lstEject");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("E:"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("K:"));
    EXPECT_TRUE(list->item(2)->text().contains(QStringLiteral("drive service did not answer")));
    EXPECT_FALSE(list->item(2)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(list->item(2)->flags() & Qt::ItemIsSelectable);
    f3->ok();
    ASSERT_EQ(f3->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(backend.text(QStringLiteral("aejctd")), QStringLiteral("EK"));
}

// A weekday is stored by its number, whatever its row shows (a translated name, say): in both
// dialogs, "On the same day" included.
TEST_F(SettingsDialogs, AWeekdayIsStoredByItsNumberNotByItsName)
{
    state.TerminationSettings.Day = 20;
    auto f3 = open<AutomaticTerminationSettings>();
    reachEveryPage(*f3);
    control<QRadioButton>(*f3, "optTDWeekday")->click();
    QComboBox* weekdays = control<QComboBox>(*f3, "cmbTDWeekday");
    weekdays->setItemText(5, QStringLiteral("Freitag"));
    weekdays->setCurrentIndex(5);
    f3->ok();
    ASSERT_EQ(f3->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(backend.text(QStringLiteral("atdwkd")), QStringLiteral("6"));

    state.StartupTerminationSettings.Weekday = kWeekdaySameDay;
    state.StartupTerminationSettings.UseDate = false;
    auto f4 = open<AdvancedSettings>();
    reachEveryPage(*f4);
    startupOn(*f4);
    QComboBox* startupWeekdays = control<QComboBox>(*f4, "cmbTDWeekday");
    EXPECT_EQ(startupWeekdays->currentIndex(), 7);
    startupWeekdays->setItemText(7, QStringLiteral("Am selben Tag"));
    f4->ok();
    ASSERT_EQ(f4->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(backend.text(QStringLiteral("stdwkd")), QStringLiteral("8"));
}

// The days under "Repeat On": a repeating record names the time of day and the days, so a date
// that has passed and a time passed today are no refusal; OK writes the mask, and one of its days as
// the weekday (with the weekday switch) for versions that know no repetition; the next opening shows
// the days checked. Both dialogs.
TEST_F(SettingsDialogs, RepeatDaysAreStoredWithOneOfThemAsTheWeekday)
{
    // Today is Wednesday 17 June 2026, 12:00:00.
    state.TerminationSettings.UseDate = true;
    state.TerminationSettings.Day = 1;
    state.TerminationSettings.Month = 1;
    state.TerminationSettings.Year = 2026;
    auto f3 = open<AutomaticTerminationSettings>();
    reachEveryPage(*f3);
    auto* friday = control<QCheckBox>(*f3, "chkTDRepeat6");
    auto* monday = control<QCheckBox>(*f3, "chkTDRepeat2");
    EXPECT_FALSE(friday->isChecked());
    EXPECT_TRUE(control<QRadioButton>(*f3, "optTDDate")->isEnabled());
    friday->click();
    monday->click();
    EXPECT_FALSE(control<QRadioButton>(*f3, "optTDDate")->isEnabled());
    setText("txtTTHour", "11")(*f3);
    setText("txtTTMinute", "00")(*f3);
    setText("txtTTSecond", "00")(*f3);
    f3->ok();
    ASSERT_EQ(f3->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(backend.text(QStringLiteral("atdrep")), QStringLiteral("34"));
    EXPECT_EQ(backend.text(QStringLiteral("atdusd")), QStringLiteral("0"));
    EXPECT_EQ(backend.text(QStringLiteral("atdwkd")), QStringLiteral("2"));
    EXPECT_EQ(backend.text(QStringLiteral("atdwda")), QStringLiteral("22"));
    EXPECT_TRUE(backend.text(QStringLiteral("atddda")).isNull());

    auto again = open<AutomaticTerminationSettings>();
    EXPECT_TRUE(control<QCheckBox>(*again, "chkTDRepeat6")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*again, "chkTDRepeat2")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*again, "chkTDRepeat4")->isChecked());

    state.StartupTerminationSettings.ExactTime = true;
    state.StartupTerminationSettings.Hour = 8;
    auto f4 = open<AdvancedSettings>();
    reachEveryPage(*f4);
    startupOn(*f4);
    control<QCheckBox>(*f4, "chkTDRepeat7")->click();
    control<QCheckBox>(*f4, "chkTDRepeat1")->click();
    f4->ok();
    ASSERT_EQ(f4->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(backend.text(QStringLiteral("stdrep")), QStringLiteral("65"));
    EXPECT_EQ(backend.text(QStringLiteral("stdusd")), QStringLiteral("0"));
    EXPECT_EQ(backend.text(QStringLiteral("stdwkd")), QStringLiteral("1"));
}

// A value that the system's policy fixes: its page is shown disabled with the policy note beside OK,
// other pages as usual, and OK writes every other value but never the fixed ones.
TEST_F(SettingsDialogs, PolicyFixedValuesAreShownDisabledAndNeverWritten)
{
    struct Case
    {
        const char* what;
        bool advanced;
        std::vector<std::pair<const char*, const char*>> policy;
        QString fixedPage, fixedFrame, freePage, written;
    };
    const std::vector<Case> cases = {
        {"deactivation forbidden",
         false,
         {{"adeaca", "0"}},
         QStringLiteral("deac"),
         QStringLiteral("frmDeactivation"),
         QStringLiteral("name"),
         QStringLiteral("actdwn")},
        {"the moment and the type",
         false,
         {{"atthou", "18"}, {"attmin", "0"}, {"attsec", "0"}, {"attype", "2"}},
         QStringLiteral("tt"),
         QStringLiteral("frmTT"),
         QStringLiteral("countdown"),
         QStringLiteral("awmsmi")},
        {"deactivation at start-up forbidden, as the Advanced Settings show it",
         true,
         {{"sdeaca", "0"}},
         QStringLiteral("deac"),
         QStringLiteral("frmDeactivation"),
         QStringLiteral("cd"),
         QStringLiteral("conQ")},
        {"the type, as the Advanced Settings show it",
         true,
         {{"sttype", "1"}},
         QStringLiteral("ttype"),
         QStringLiteral("frmTType"),
         QStringLiteral("cd"),
         QStringLiteral("conQ")},
        {"start with the session and activation at start-up",
         true,
         {{"sustart", "1"}, {"susuact", "1"}},
         QStringLiteral("atss"),
         QStringLiteral("frmATSS"),
         QStringLiteral("cd"),
         QStringLiteral("conQ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.deleteTree(QStringLiteral("Software"));
        SystemLayer layer;
        for (const auto& [name, text] : c.policy)
            layer.policies.push_back(
                SettingsStore::textValue(QString::fromLatin1(name), QString::fromLatin1(text)));
        reg.setSystemLayer(layer);
        reload();
        std::unique_ptr<SettingsDialog> d;
        if (c.advanced)
            d = open<AdvancedSettings>();
        else
            d = open<AutomaticTerminationSettings>();
        d->show();
        auto* note = d->findChild<QLabel*>(QStringLiteral("lblPolicy"));
        ASSERT_NE(note, nullptr);

        d->showPage(c.fixedPage);
        EXPECT_EQ(frameName(*d), c.fixedFrame);
        EXPECT_FALSE(d->currentFrame()->isEnabled());
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), QStringLiteral("Set by your administrator."));
        d->showPage(c.freePage);
        EXPECT_TRUE(d->currentFrame()->isEnabled());
        EXPECT_FALSE(note->isVisible());

        d->ok();
        ASSERT_EQ(d->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
        const Store written = store();
        for (const auto& [name, text] : c.policy)
            EXPECT_EQ(written.count(QString::fromLatin1(name)), 0u) << name;
        EXPECT_EQ(written.count(c.written), 1u);
    }
    // Where a group's policy applies, the note names the group.
    SystemLayer grouped;
    grouped.policies.push_back(SettingsStore::textValue(QStringLiteral("sttype"), QStringLiteral("1")));
    grouped.policyGroups = {QStringLiteral("students")};
    reg.setSystemLayer(grouped);
    reload();
    std::unique_ptr<SettingsDialog> d = open<AdvancedSettings>();
    d->show();
    d->showPage(QStringLiteral("ttype"));
    auto* note = d->findChild<QLabel*>(QStringLiteral("lblPolicy"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Set by your administrator (group students)."));
    reg.setSystemLayer({});
}

// ---- Dates typed in the locale's order ----------------------------------------------------------------

namespace {

struct LocaleDateCase
{
    const char* name;
    QLocale locale;
    const char* separator;
    const char* note; // the note's example of 11 August 2000
    QDate stored;     // what "05", "01", "2027", typed into the fields as they are read, stands for
};

[[maybe_unused]] void PrintTo(const LocaleDateCase& c, std::ostream* os)
{
    *os << c.name;
}

const LocaleDateCase kLocaleDates[] = {
    {"fr_FR", QLocale(QLocale::French, QLocale::France), "/", "11/08/2000", QDate(2027, 1, 5)},
    {"en_GB", QLocale(QLocale::English, QLocale::UnitedKingdom), "/", "11/08/2000", QDate(2027, 1, 5)},
    {"de_DE", QLocale(QLocale::German, QLocale::Germany), ".", "11.08.2000", QDate(2027, 1, 5)},
    {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), "/", "08/11/2000", QDate(2027, 5, 1)},
    {"C", QLocale::c(), "/", "08/11/2000", QDate(2027, 5, 1)},
};

class LocaleDates : public SettingsDialogs, public ::testing::WithParamInterface<LocaleDateCase>
{
protected:
    void SetUp() override { QLocale::setDefault(GetParam().locale); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The dialog shown and active, on its date page, the focus in the date's first field as the user
    // reads them.
    template <typename D> std::unique_ptr<D> openOnTheDate()
    {
        auto d = open<D>();
        d->show();
        d->activateWindow();
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == d.get(); }));
        d->showPage(QStringLiteral("td"));
        fieldsAsRead(*d).front()->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == fieldsAsRead(*d).front(); }));
        return d;
    }

    // The three date fields from left to right.
    static std::vector<QLineEdit*> fieldsAsRead(const SettingsDialog& d)
    {
        std::vector<QLineEdit*> fields;
        for (const char* name : {"txtTDMonth", "txtTDDay", "txtTDYear"})
            fields.push_back(control<QLineEdit>(d, name));
        std::sort(fields.begin(), fields.end(), [&](QWidget* a, QWidget* b) {
            return a->mapTo(&d, QPoint()).x() < b->mapTo(&d, QPoint()).x();
        });
        return fields;
    }

    // Types the three numbers as a user does: into the first field, Tab, the second, Tab, the third.
    static void typeDate(const QStringList& numbers)
    {
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            if (i > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(edit, nullptr);
            type(edit, numbers[i]);
        }
    }

    void expectStored(QDate date) const
    {
        EXPECT_EQ(backend.text(QStringLiteral("atddda")), QString::number(date.day()));
        EXPECT_EQ(backend.text(QStringLiteral("atddmo")), QString::number(date.month()));
        EXPECT_EQ(backend.text(QStringLiteral("atddyr")), QString::number(date.year()));
    }
};

} // namespace

// The fields stand in the locale's order with its separator, the note says so, and what a user of the
// locale types as they read the fields is stored as the date they meant.
TEST_P(LocaleDates, TypedAsTheLocaleReadsAndStoredUnchanged)
{
    const LocaleDateCase& c = GetParam();
    auto d = openOnTheDate<AutomaticTerminationSettings>();
    EXPECT_EQ(control<QLabel>(*d, "lblTDS1")->text(), QString::fromLatin1(c.separator));
    EXPECT_EQ(control<QLabel>(*d, "lblTDS2")->text(), QString::fromLatin1(c.separator));
    EXPECT_TRUE(control<QLabel>(*d, "Label29")->text().contains(QString::fromLatin1(c.note)))
        << control<QLabel>(*d, "Label29")->text().toStdString();

    typeDate({QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("2027")});
    d->ok();
    ASSERT_EQ(d->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    expectStored(c.stored);

    // Opened again, the fields read back what was typed, in the same places.
    reload();
    auto again = open<AutomaticTerminationSettings>();
    again->show();
    again->showPage(QStringLiteral("td"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList shown;
    for (QLineEdit* field : fieldsAsRead(*again))
        shown << field->text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("2027")}));
}

// The calendar beside the fields opens on the date typed; a day picked there by keyboard fills the
// fields, which OK stores.
TEST_P(LocaleDates, TheCalendarOpensOnTheTypedDateAndFillsTheFields)
{
    auto d = openOnTheDate<AutomaticTerminationSettings>();
    typeDate({QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("2027")});
    auto* button = control<QToolButton>(*d, "btnTDCalendar");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->accessibleName().isEmpty());
    QMenu* popup = button->menu();
    ASSERT_NE(popup, nullptr);
    popup->popup(button->mapToGlobal(QPoint(0, button->height())));
    ASSERT_TRUE(waitFor([&] { return popup->isVisible(); }));
    auto* calendar = popup->findChild<QCalendarWidget*>(QStringLiteral("calTDDate"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), GetParam().stored);

    // One day on, chosen with the keyboard.
    calendar->setFocus(Qt::OtherFocusReason);
    auto* days = calendar->findChild<QAbstractItemView*>();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return !popup->isVisible(); }));
    d->ok();
    ASSERT_EQ(d->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    expectStored(GetParam().stored.addDays(1));

    // In weekday mode the calendar is off, as the fields are.
    auto weekday = open<AutomaticTerminationSettings>();
    reachEveryPage(*weekday);
    control<QRadioButton>(*weekday, "optTDWeekday")->click();
    EXPECT_FALSE(control<QToolButton>(*weekday, "btnTDCalendar")->isEnabled());
}
INSTANTIATE_TEST_SUITE_P(Date, LocaleDates, ::testing::ValuesIn(kLocaleDates),
                         [](const auto& p) { return std::string(p.param.name); });
