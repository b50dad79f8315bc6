#include "dialog_controls.h"
#include "engine/program_state.h"
#include "settings/registry.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/test_support.h"
#include "ui/settings/settings_dialog.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// One page of one of the two dialogs, found by its frame and brought up by its first key.
struct PageCase
{
    DialogKind kind;
    const char* frame;
    const char* key;
};

void PrintTo(const PageCase& page, std::ostream* out)
{
    *out << (page.kind == DialogKind::Settings ? "Settings " : "Advanced ") << page.frame;
}

std::vector<PageCase> everyPage()
{
    std::vector<PageCase> pages;
    for (DialogKind kind : {DialogKind::Settings, DialogKind::Advanced}) {
        for (const PageRow& row : pageRows(kind))
            pages.push_back({kind, row.frame, row.keys[0]});
    }
    return pages;
}

std::string pageName(const ::testing::TestParamInfo<PageCase>& info)
{
    return std::string(info.param.kind == DialogKind::Settings ? "Settings_" : "Advanced_") +
           info.param.frame;
}

// The dialogs on fakes, with start-up activation on so that every page of the Advanced Settings
// opens.
class AccessibleDialogs
{
protected:
    AccessibleDialogs()
    {
        static_cast<StoredSettings&>(state) = loadSettings(reg, clock);
        state.ConfirmOptions.SettingsChanges = false;
        state.ConfirmOptions.AdvancedSettingsChanges = false;
        state.StartupOptions = {true, false, true};
    }

    std::unique_ptr<SettingsDialog> open(DialogKind kind)
    {
        std::unique_ptr<SettingsDialog> dialog;
        if (kind == DialogKind::Settings)
            dialog = std::make_unique<AutomaticTerminationSettings>(state, services, nullptr);
        else
            dialog = std::make_unique<AdvancedSettings>(state, services, nullptr);
        dialog->load();
        return dialog;
    }

    FakeClock clock{QDateTime(QDate(2026, 6, 17), QTime(12, 0, 0))};
    FakePrompts prompts;
    MemoryRegistry backend;
    SettingsStore reg{backend};
    Journal journal;
    FakeSessionExit sessionExit{journal};
    FakeShell shell;
    Services services{clock, prompts, reg, sessionExit, shell};
    ProgramState state;
};

QString accessibleText(QObject* object, QAccessible::Text which)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface != nullptr ? iface->text(which) : QStringLiteral("<no interface>");
}

// Whether a widget is a part of another control (the field of a spin box, the list of a drop-down
// list), or of no control of the window.
bool partOfAnother(const QWidget* w, const QWidget* window)
{
    if (w->window() != window)
        return true;
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(p) != nullptr ||
            qobject_cast<const QComboBox*>(p) != nullptr)
            return true;
    }
    return false;
}

// A control that takes the focus with Tab on its own.
bool tabStop(const QWidget* w, const QWidget* window)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->focusProxy() == nullptr &&
           w->isVisibleTo(window) && w->isEnabled() && !partOfAnother(w, window);
}

// The lists and fields of a page: every control the user types in or chooses from.
bool isField(const QWidget* w, const QWidget* window)
{
    if (partOfAnother(w, window))
        return false;
    return qobject_cast<const QLineEdit*>(w) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(w) != nullptr ||
           qobject_cast<const QComboBox*>(w) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
           qobject_cast<const QAbstractItemView*>(w) != nullptr;
}

// The name a screen reader reads for a field. A drop-down list's accessible name is its choice on
// this system, where a screen reader names it by the label it is related to: then its own name is
// the one it is given, and a label must name it as well.
QString fieldName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (iface == nullptr)
        return QString();
    if (qobject_cast<QComboBox*>(w) == nullptr)
        return iface->text(QAccessible::Name);
    const auto labels = iface->relations(QAccessible::Label);
    const bool labelled = std::any_of(labels.begin(), labels.end(), [](const auto& label) {
        return !label.first->text(QAccessible::Name).trimmed().isEmpty();
    });
    return labelled ? w->accessibleName() : QString();
}

QRect placeIn(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

QString describe(const QWidget* w)
{
    return w == nullptr ? QStringLiteral("(none)")
                        : QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                        QString::fromLatin1(w->metaObject()->className()));
}

class PageAccessibility : public AccessibleDialogs, public ::testing::TestWithParam<PageCase>
{
};

} // namespace

// From the page list, Tab goes through the page's own controls in reading order, then OK and
// Cancel, and back to the list.
TEST_P(PageAccessibility, TabGoesThroughThePageBeforeOkAndCancel)
{
    const PageCase page = GetParam();
    auto d = open(page.kind);
    d->show();
    d->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == d.get(); }));
    d->showPage(QString::fromLatin1(page.key));
    QGroupBox* frame = d->currentFrame();
    ASSERT_EQ(frame->objectName(), QString::fromLatin1(page.frame));
    d->pageList()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == d->pageList(); }));

    std::vector<QWidget*> visited;
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == d->pageList() || now == nullptr)
            break;
        visited.push_back(now);
    }
    EXPECT_EQ(QApplication::focusWidget(), d->pageList()) << "Tab did not come back to the page list";
    ASSERT_GE(visited.size(), 2u);
    EXPECT_EQ(visited[visited.size() - 2], d->okButton())
        << describe(visited[visited.size() - 2]).toStdString();
    EXPECT_EQ(visited.back(), d->cancelButton()) << describe(visited.back()).toStdString();

    // Before OK: the page's controls, each once, in reading order (top to bottom, and left to right
    // on a line).
    const std::vector<QWidget*> onPage(visited.begin(), visited.end() - 2);
    QSet<QWidget*> seen;
    for (size_t i = 0; i < onPage.size(); ++i) {
        QWidget* w = onPage[i];
        EXPECT_TRUE(frame->isAncestorOf(w)) << describe(w).toStdString() << " is not on the page";
        EXPECT_FALSE(seen.contains(w)) << describe(w).toStdString() << " is reached twice";
        seen.insert(w);
        if (i == 0)
            continue;
        const QRect before = placeIn(onPage[i - 1], d.get());
        const QRect here = placeIn(w, d.get());
        const bool sameLine = here.top() < before.bottom() && before.top() < here.bottom();
        EXPECT_TRUE(sameLine ? before.left() < here.left() : before.top() < here.top())
            << describe(onPage[i - 1]).toStdString() << " comes before " << describe(w).toStdString();
    }
    // Every control of the page that Tab can reach is reached (of a group of option buttons, Tab
    // stops on the one that is on).
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!tabStop(w, d.get()))
            continue;
        if (auto* option = qobject_cast<QRadioButton*>(w); option != nullptr && !option->isChecked())
            continue;
        EXPECT_TRUE(seen.contains(w)) << describe(w).toStdString() << " is never reached with Tab";
    }
    // The checks of the fields left run once the focus has settled: none refuses what was loaded.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

// Every list and field of the page has a name of its own, its tooltip as its description; the page
// list has a name too.
TEST_P(PageAccessibility, EveryListAndFieldHasItsOwnName)
{
    const PageCase page = GetParam();
    auto d = open(page.kind);
    d->showPage(QString::fromLatin1(page.key));
    QGroupBox* frame = d->currentFrame();
    ASSERT_EQ(frame->objectName(), QString::fromLatin1(page.frame));

    EXPECT_FALSE(accessibleText(d->pageList(), QAccessible::Name).isEmpty());
    QSet<QString> names;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!isField(w, d.get()))
            continue;
        const QString name = fieldName(w);
        EXPECT_FALSE(name.trimmed().isEmpty()) << describe(w).toStdString();
        EXPECT_FALSE(name.contains(QLatin1Char('&'))) << name.toStdString();
        EXPECT_EQ(name, name.trimmed()) << describe(w).toStdString();
        EXPECT_FALSE(names.contains(name))
            << describe(w).toStdString() << " shares the name " << name.toStdString();
        names.insert(name);
        if (!w->toolTip().isEmpty()) {
            EXPECT_EQ(accessibleText(w, QAccessible::Description), w->toolTip()) << describe(w).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, PageAccessibility, ::testing::ValuesIn(everyPage()), pageName);

namespace {
std::string dialogName(const ::testing::TestParamInfo<DialogKind>& info)
{
    return info.param == DialogKind::Settings ? "Settings" : "Advanced";
}

class DialogAccessibility : public AccessibleDialogs, public ::testing::TestWithParam<DialogKind>
{
};
} // namespace

// The three date fields are named apart, in the order they are shown.
TEST_P(DialogAccessibility, TheDateFieldsAreNamedApart)
{
    auto d = open(GetParam());
    d->showPage(QStringLiteral("td"));
    std::vector<QLineEdit*> fields;
    for (const char* name : {"txtTDMonth", "txtTDDay", "txtTDYear"})
        fields.push_back(control<QLineEdit>(*d, name));
    std::sort(fields.begin(), fields.end(), [&](QWidget* a, QWidget* b) {
        return placeIn(a, d.get()).left() < placeIn(b, d.get()).left();
    });
    QStringList names;
    for (QLineEdit* field : fields)
        names << accessibleText(field, QAccessible::Name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Month"), QStringLiteral("Day"), QStringLiteral("Year")}));
}

// The rows of the page list are read without blanks before them, with the row's description; an
// indented row keeps its indent on the screen.
TEST_P(DialogAccessibility, PageRowsAreReadWithoutTheirIndent)
{
    auto d = open(GetParam());
    QListWidget* list = d->pageList();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(iface, nullptr);
    const auto rows = pageRows(GetParam());
    ASSERT_EQ(iface->childCount(), static_cast<int>(rows.size()));
    int indented = 0;
    for (int i = 0; i < iface->childCount(); ++i) {
        const QString source = QString::fromUtf8(rows[static_cast<size_t>(i)].text);
        QAccessibleInterface* row = iface->child(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(QAccessible::Name), source.trimmed()) << "row " << i;
        EXPECT_EQ(row->text(QAccessible::Description), descriptionForRowText(GetParam(), source))
            << "row " << i;
        EXPECT_FALSE(list->item(i)->text().startsWith(QLatin1Char(' '))) << "row " << i;
        if (rows[static_cast<size_t>(i)].indent == 0)
            continue;
        ++indented;
        // The same text without an indent draws narrower by the blanks.
        auto* plain = new QListWidgetItem(list->item(i)->text());
        list->addItem(plain);
        QStyleOptionViewItem option;
        option.initFrom(list);
        const int withIndent = list->itemDelegate()->sizeHint(option, list->model()->index(i, 0)).width();
        const int without = list->itemDelegate()->sizeHint(option, list->indexFromItem(plain)).width();
        EXPECT_GE(withIndent - without, QFontMetrics(list->font()).horizontalAdvance(QStringLiteral("   ")))
            << "row " << i;
        delete list->takeItem(list->row(plain));
    }
    EXPECT_EQ(indented, GetParam() == DialogKind::Advanced ? 11 : 0);
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, DialogAccessibility,
                         ::testing::Values(DialogKind::Settings, DialogKind::Advanced), dialogName);

// ---- Option groups by keyboard -----------------------------------------------------------------------

namespace {

struct OptionTabCase
{
    std::int32_t type;
    const char* checked;
};

[[maybe_unused]] void PrintTo(const OptionTabCase& c, std::ostream* os)
{
    *os << c.checked;
}

class OptionTabs : public AccessibleDialogs, public ::testing::TestWithParam<OptionTabCase>
{
};

const OptionTabCase kOptionTabs[] = {
    {kTypeReboot, "optTTypeReboot"},
    {kTypeLogOff, "optTTypeLogOff"},
    {kTypeShutdown, "optTTypeShutdown"},
};

} // namespace

// Tab into a group of options lands on the one that is on, whichever it is, so that Space there keeps
// the choice; the next Tab leaves the group, Shift+Tab comes back to the same one; an arrow key moves
// the choice, and Tab then stops on the new one.
TEST_P(OptionTabs, TabLandsOnTheCheckedOption)
{
    const OptionTabCase& c = GetParam();
    state.TerminationSettings.TerminationType = {false, c.type};
    auto d = open(DialogKind::Settings);
    d->show();
    d->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == d.get(); }));
    d->showPage(QStringLiteral("ttype"));
    QWidget* force = control<QWidget>(*d, "chkTTypeForce");
    force->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == force; }));
    auto* checked = control<QRadioButton>(*d, c.checked);
    ASSERT_TRUE(checked->isChecked());

    QTest::keyClick(force, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), checked) << describe(QApplication::focusWidget()).toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(checked->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(qobject_cast<QRadioButton*>(QApplication::focusWidget()), nullptr)
        << describe(QApplication::focusWidget()).toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), checked) << describe(QApplication::focusWidget()).toStdString();

    // An arrow key moves the choice; Tab into the group then lands on the new one.
    QTest::keyClick(checked, c.type == kTypeShutdown ? Qt::Key_Up : Qt::Key_Down);
    auto* moved = qobject_cast<QRadioButton*>(QApplication::focusWidget());
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(moved, checked);
    EXPECT_TRUE(moved->isChecked());
    force->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == force; }));
    QTest::keyClick(force, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), moved) << describe(QApplication::focusWidget()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(TerminationType, OptionTabs, ::testing::ValuesIn(kOptionTabs),
                         [](const auto& p) { return std::string(p.param.checked); });

// The date page's two groups are read by their own titles, and the weekday box by what it is, not by
// the day it shows.
TEST_P(DialogAccessibility, TheDateGroupsAndTheWeekdayBoxAreNamedForWhatTheyAre)
{
    state.TerminationSettings.Weekday = 1;
    state.TerminationSettings.UseDate = false;
    auto d = open(GetParam());
    d->showPage(QStringLiteral("td"));
    struct Case
    {
        const char* name;
        const char* reads;
    };
    for (const Case& c : {Case{"Frame11", "Date"}, Case{"Frame12", "Weekday"},
                          Case{"btnTDCalendar", "Choose the date on a calendar"}}) {
        EXPECT_EQ(accessibleText(control<QWidget>(*d, c.name), QAccessible::Name),
                  QString::fromLatin1(c.reads))
            << c.name;
    }
    // A drop-down list's name on Linux is its value; what it is comes from what labels it.
    QAccessibleInterface* weekday =
        QAccessible::queryAccessibleInterface(control<QWidget>(*d, "cmbTDWeekday"));
    ASSERT_NE(weekday, nullptr);
    QStringList labels;
    for (const auto& [label, relation] : weekday->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    EXPECT_TRUE(labels.contains(QStringLiteral("Weekday"))) << labels.join(u'|').toStdString();
}
