#include "dialog_controls.h"
#include "engine/program_state.h"
#include "settings/registry.h"
#include "settings/settings_codec.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/test_support.h"
#include "ui/settings/settings_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace haltbox;
using namespace haltbox::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// How the Trigger page is set before OK, and what the store holds after it.
struct TriggerCase
{
    const char* label;
    const char* option;    // the kind's option
    QString programs;      // as typed
    QString minutes;       // as typed
    bool latest;           // the latest-moment switch
    QString kind;          // the stored kind
    QStringList stored;    // the stored names
    QString storedMinutes; // the stored minutes
};

[[maybe_unused]] void PrintTo(const TriggerCase& c, std::ostream* os)
{
    *os << c.label;
}

const TriggerCase kKinds[] = {
    {"the moment", "optTrgMoment", u""_s, u"60"_s, false, u"0"_s, {}, u"60"_s},
    {"two programs end",
     "optTrgProgram",
     u" firefox ,, rsync "_s,
     u"60"_s,
     false,
     u"1"_s,
     {u"firefox"_s, u"rsync"_s},
     u"60"_s},
    {"a program with a blank in its name, latest moment",
     "optTrgProgram",
     u"Web Content"_s,
     u"60"_s,
     true,
     u"1"_s,
     {u"Web Content"_s},
     u"60"_s},
    {"away 45 minutes", "optTrgIdle", u""_s, u"45"_s, false, u"2"_s, {}, u"45"_s},
    {"away 999 minutes, latest moment",
     "optTrgIdle",
     u"kept"_s,
     u"999"_s,
     true,
     u"2"_s,
     {u"kept"_s},
     u"999"_s},
};

// The dialogs on fakes, with an idle source that answers unless a test says otherwise. The clock
// stands at Wednesday 17 June 2026, 12:00:00; the stored date is the 20th, so that the moment
// itself is accepted.
class TriggerPages : public ::testing::Test
{
protected:
    TriggerPages()
    {
        services.idle = &idle;
        reload();
    }

    void reload()
    {
        static_cast<StoredSettings&>(state) = loadSettings(reg, clock);
        state.ConfirmOptions.SettingsChanges = false;
        state.ConfirmOptions.AdvancedSettingsChanges = false;
        state.TerminationSettings.Day = 20;
        state.StartupOptions.StartWithWindows = true;
        state.StartupOptions.ActivateAtStartup = true;
        state.StartupTerminationSettings.Day = 20;
    }

    std::unique_ptr<SettingsDialog> open(DialogKind kind)
    {
        std::unique_ptr<SettingsDialog> d;
        if (kind == DialogKind::Settings)
            d = std::make_unique<AutomaticTerminationSettings>(state, services, nullptr);
        else
            d = std::make_unique<AdvancedSettings>(state, services, nullptr);
        d->load();
        d->showPage(u"trigger"_s);
        EXPECT_EQ(d->currentFrame()->objectName(), u"frmTrigger"_s);
        return d;
    }

    static void type(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Sets the page as the case says and presses OK.
    static void fill(SettingsDialog& d, const TriggerCase& c)
    {
        control<QRadioButton>(d, c.option)->click();
        auto* programs = control<QLineEdit>(d, "txtTrgPrograms");
        programs->setEnabled(true);
        type(programs, c.programs);
        auto* minutes = control<QLineEdit>(d, "txtTrgIdle");
        minutes->setEnabled(true);
        type(minutes, c.minutes);
        auto* latest = control<QCheckBox>(d, "chkTrgLatest");
        if (latest->isChecked() != c.latest)
            latest->click();
        d.ok();
    }

    QString stored(const char* name) const { return backend.text(QString::fromLatin1(name)); }

    FakeClock clock{QDateTime(QDate(2026, 6, 17), QTime(12, 0, 0))};
    FakePrompts prompts;
    MemoryRegistry backend;
    SettingsStore reg{backend};
    Journal journal;
    FakeSessionExit sessionExit{journal};
    FakeShell shell;
    FakeIdleMonitor idle;
    Services services{clock, prompts, reg, sessionExit, shell};
    ProgramState state;
};

class TriggerKinds : public TriggerPages,
                     public ::testing::WithParamInterface<std::tuple<DialogKind, TriggerCase>>
{
};

} // namespace

// Each kind, with its programs, minutes and latest moment, is stored under the dialog's own names,
// and the next opening shows it as it was set.
TEST_P(TriggerKinds, AreStoredAndShownAgain)
{
    const auto& [kind, c] = GetParam();
    const bool advanced = kind == DialogKind::Advanced;
    {
        auto d = open(kind);
        fill(*d, c);
        ASSERT_EQ(d->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(stored(advanced ? "sttrgk" : "attrgk"), c.kind);
    EXPECT_EQ(readFolderList(stored(advanced ? "sttrgp" : "attrgp")), c.stored);
    EXPECT_EQ(stored(advanced ? "sttrgi" : "attrgi"), c.storedMinutes);
    EXPECT_EQ(stored(advanced ? "sttrgl" : "attrgl"), c.latest ? u"1"_s : u"0"_s);

    reload();
    auto d = open(kind);
    EXPECT_TRUE(control<QRadioButton>(*d, c.option)->isChecked());
    EXPECT_EQ(control<QLineEdit>(*d, "txtTrgPrograms")->text(), c.stored.join(u", "_s));
    EXPECT_EQ(control<QLineEdit>(*d, "txtTrgIdle")->text(), c.storedMinutes);
    EXPECT_EQ(control<QCheckBox>(*d, "chkTrgLatest")->isChecked(), c.latest);
    // Only the kind's own field is open.
    EXPECT_EQ(control<QLineEdit>(*d, "txtTrgPrograms")->isEnabled(), c.kind == u"1"_s);
    EXPECT_EQ(control<QLineEdit>(*d, "txtTrgIdle")->isEnabled(), c.kind == u"2"_s);
    EXPECT_EQ(control<QCheckBox>(*d, "chkTrgLatest")->isEnabled(), c.kind != u"0"_s);
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.texts().join(u'|').toStdString();
}
INSTANTIATE_TEST_SUITE_P(BothDialogs, TriggerKinds,
                         ::testing::Combine(::testing::Values(DialogKind::Settings, DialogKind::Advanced),
                                            ::testing::ValuesIn(kKinds)));

namespace {

struct RefusalCase
{
    const char* label;
    TriggerCase set;
    QString sourceName; // the idle monitor's source; empty: none answers
    QString message;
};

[[maybe_unused]] void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.label;
}

const RefusalCase kRefusals[] = {
    {"no program",
     {"", "optTrgProgram", u" , "_s, u"60"_s, false, u""_s, {}, u""_s},
     u"fake"_s,
     u"Please enter the name of at least one program."_s},
    {"a path for a name",
     {"", "optTrgProgram", u"firefox, /usr/bin/rsync"_s, u"60"_s, false, u""_s, {}, u""_s},
     u"fake"_s,
     u"A program's name cannot hold \"/\": /usr/bin/rsync"_s},
    {"no minutes",
     {"", "optTrgIdle", u""_s, u""_s, false, u""_s, {}, u""_s},
     u"fake"_s,
     u"Please enter from 1 to 999 minutes away."_s},
    {"0 minutes",
     {"", "optTrgIdle", u""_s, u"0"_s, true, u""_s, {}, u""_s},
     u"fake"_s,
     u"Please enter from 1 to 999 minutes away."_s},
    {"away with no idle source",
     {"", "optTrgIdle", u""_s, u"30"_s, false, u""_s, {}, u""_s},
     u""_s,
     u"HaltBox cannot tell when you are away: none"_s},
};

class TriggerRefusals : public TriggerPages,
                        public ::testing::WithParamInterface<std::tuple<DialogKind, RefusalCase>>
{
};

} // namespace

// OK refuses what the trigger could never act on, shows the Trigger page and writes nothing.
TEST_P(TriggerRefusals, WriteNothing)
{
    const auto& [kind, c] = GetParam();
    idle.name = c.sourceName;
    auto d = open(kind);
    d->showPage(u"welcome"_s);
    d->showPage(u"trigger"_s);
    fill(*d, c.set);
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_EQ(prompts.texts(), QStringList{c.message});
    EXPECT_EQ(d->currentFrame()->objectName(), u"frmTrigger"_s);
    EXPECT_TRUE(backend.valueNames().isEmpty()) << backend.valueNames().join(u' ').toStdString();
}
INSTANTIATE_TEST_SUITE_P(BothDialogs, TriggerRefusals,
                         ::testing::Combine(::testing::Values(DialogKind::Settings, DialogKind::Advanced),
                                            ::testing::ValuesIn(kRefusals)));

// A trigger without a latest moment never reads the date: a date long past is no refusal; with the
// latest moment it is.
TEST_F(TriggerPages, TheDateIsCheckedOnlyWhereItCounts)
{
    state.TerminationSettings.Day = 1;
    for (const bool latest : {false, true}) {
        SCOPED_TRACE(latest ? "latest moment" : "no latest moment");
        prompts.shown.clear();
        auto d = open(DialogKind::Settings);
        fill(*d, {"", "optTrgIdle", u""_s, u"30"_s, latest, u""_s, {}, u""_s});
        EXPECT_EQ(d->result() == QDialog::Accepted, !latest) << prompts.texts().join(u'|').toStdString();
    }
}

// The page names the idle source in use, or why there is none; it follows the monitor's answer.
TEST_F(TriggerPages, TheIdleSourceLineNamesTheSourceOrTheReason)
{
    idle.name = u"X SYNC IDLETIME"_s;
    auto d = open(DialogKind::Settings);
    auto* line = control<QLabel>(*d, "lblTrgIdleSource");
    EXPECT_EQ(line->text(), u"Idle source: X SYNC IDLETIME"_s);
    idle.name.clear();
    Q_EMIT idle.ready();
    EXPECT_EQ(line->text(), u"No idle source: none"_s);

    services.idle = nullptr;
    auto none = open(DialogKind::Advanced);
    EXPECT_EQ(control<QLabel>(*none, "lblTrgIdleSource")->text(),
              u"No idle source: this system offers no idle source."_s);
}
