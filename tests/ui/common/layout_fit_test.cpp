// Every text fits its control: in every window and settings page, in the source English, the Linux
// English wording, German and French, at the screen density the test runs at (96 logical DPI, and
// 144 in the run with the 144 DPI screen), and with a large application font. No text is drawn
// smaller than the application's font; the windows grow instead. Also the twips layout's own rule
// on a small window of its own.
#include "../actions/warned_record.h"
#include "../main/main_window_fixture.h"
#include "engine/termination_jobs.h"
#include "platform/translations.h"
#include "ui/about/about_box.h"
#include "ui/about/splash.h"
#include "ui/actions/disk_ejection_window.h"
#include "ui/actions/folder_clearing_window.h"
#include "ui/actions/warning_dialog.h"
#include "ui/common/controls.h"
#include "ui/common/twips_layout.h"
#include "ui/common/window_helpers.h"
#include "ui/settings/page_table.h"
#include "ui/settings/settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

#include <functional>
#include <map>
#include <memory>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// The density this run's screen is set to (see tests/ui/CMakeLists.txt).
double expectedDpi()
{
    const QByteArray dpi = qgetenv("HALTBOX_TEST_DPI");
    return dpi.isEmpty() ? 96.0 : dpi.toDouble();
}

QString withoutAccessKey(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

QString describe(const QWidget* control)
{
    return QStringLiteral("%1 (%2) in %3")
        .arg(control->objectName(), QString::fromLatin1(control->metaObject()->className()),
             control->parentWidget() != nullptr ? control->parentWidget()->objectName() : QString());
}

// Where the frame's style draws its title.
QRect titleRect(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

// The text with every digit as the widest one in the font.
QString withWidestDigits(const QFontMetrics& metrics, QString text)
{
    QChar widest = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest))
            widest = QChar(d);
    }
    for (QChar& c : text) {
        if (c.isDigit())
            c = widest;
    }
    return text;
}

// What is cut or too small in the window's shown controls: every control that a layout places (the
// twips layout, or Qt's own), checked on its own measures (not the layout's).
QStringList faults(QWidget* window)
{
    QStringList found;
    const double userPoints = QApplication::font().pointSizeF();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        QWidget* parent = control->parentWidget();
        if (parent == nullptr || parent->layout() == nullptr || !control->isVisibleTo(window))
            continue;
        const QString name = describe(control);
        if (control->font().pointSizeF() > 0 && control->font().pointSizeF() < userPoints)
            found << name + QStringLiteral(": font %1 pt").arg(control->font().pointSizeF());
        if (!parent->rect().contains(control->geometry()))
            found << name + QStringLiteral(": outside its parent (%1,%2 %3x%4 in %5x%6)")
                                .arg(control->x())
                                .arg(control->y())
                                .arg(control->width())
                                .arg(control->height())
                                .arg(parent->width())
                                .arg(parent->height());
        if (auto* frame = qobject_cast<QGroupBox*>(parent); frame != nullptr && !frame->title().isEmpty()) {
            if (control->y() < titleRect(frame).top() + frame->fontMetrics().height())
                found << name + QStringLiteral(": under its frame's title");
        }
        const QFontMetrics metrics(control->font());
        const QStyle* style = control->style();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap()) {
                if (label->minimumSizeHint().width() > label->width())
                    found << name + QStringLiteral(": a word wider than the label, %1 > %2")
                                        .arg(label->minimumSizeHint().width())
                                        .arg(label->width());
                if (label->heightForWidth(label->width()) > label->height())
                    found << name + QStringLiteral(": lines cut, %1 > %2")
                                        .arg(label->heightForWidth(label->width()))
                                        .arg(label->height());
            } else {
                const QString shown =
                    label->buddy() != nullptr ? withoutAccessKey(label->text()) : label->text();
                const int room = label->contentsRect().width() - 2 * label->margin();
                if (metrics.horizontalAdvance(shown) > room ||
                    metrics.height() > label->contentsRect().height())
                    found << name + QStringLiteral(": '%1' cut, %2 x %3 in %4 x %5")
                                        .arg(shown)
                                        .arg(metrics.horizontalAdvance(shown))
                                        .arg(metrics.height())
                                        .arg(room)
                                        .arg(label->contentsRect().height());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            const QString shown = withoutAccessKey(button->text());
            int needed = metrics.horizontalAdvance(shown);
            if (qobject_cast<QPushButton*>(button) != nullptr) {
                needed += 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            } else if (qobject_cast<QRadioButton*>(button) != nullptr) {
                needed += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                          style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
            } else {
                needed += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
            }
            if (!shown.isEmpty() && (needed > button->width() || metrics.height() > button->height()))
                found
                    << name +
                           QStringLiteral(": '%1' cut, %2 in %3").arg(shown).arg(needed).arg(button->width());
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            if (box->title().isEmpty())
                continue;
            const QRect title = titleRect(box);
            const QString shown = withoutAccessKey(box->title());
            // The title starts at the title place's leading edge: the left one, or the right one
            // from right to left.
            const int advance = metrics.horizontalAdvance(shown);
            const bool cut = box->layoutDirection() == Qt::RightToLeft
                                 ? title.right() + 1 - advance < 0 || title.left() < 0
                                 : title.left() + advance > box->width() || title.right() >= box->width();
            if (cut)
                found << name + QStringLiteral(": title '%1' cut, %2 wide at %3-%4 in %5")
                                    .arg(shown)
                                    .arg(advance)
                                    .arg(title.left())
                                    .arg(title.right())
                                    .arg(box->width());
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // A number field shows its number whole, whatever its digits.
            bool number = false;
            edit->text().toInt(&number);
            if (!number)
                continue;
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth =
                edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
            const QMargins margins = edit->textMargins();
            const int room = style->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
                             margins.left() - margins.right() - 2 * 2; // Qt's room beside the text
            const int needed = metrics.horizontalAdvance(withWidestDigits(metrics, edit->text()));
            if (needed > room)
                found << name +
                             QStringLiteral(": '%1' cut, %2 in %3").arg(edit->text()).arg(needed).arg(room);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
            // A text box shows at least two whole lines.
            const int lines = 2 * QFontMetrics(text->document()->defaultFont()).lineSpacing() +
                              static_cast<int>(2 * text->document()->documentMargin());
            if (text->viewport()->height() < lines)
                found << name + QStringLiteral(": two lines cut, %1 < %2")
                                    .arg(text->viewport()->height())
                                    .arg(lines);
        } else if (auto* list = qobject_cast<QListWidget*>(control)) {
            if (list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                continue; // it scrolls to a long row
            list->doItemsLayout();
            const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* item = list->item(i);
                // What the row's delegate draws may be more than its text (an indent).
                const int needed =
                    std::max(QFontMetrics(list->font()).horizontalAdvance(item->text()) + margin,
                             list->sizeHintForIndex(list->model()->index(i, 0)).width());
                if (needed > list->visualItemRect(item).width())
                    found << name + QStringLiteral(": row '%1' cut, %2 in %3")
                                        .arg(item->text())
                                        .arg(needed)
                                        .arg(list->visualItemRect(item).width());
            }
        }
    }
    return found;
}

// Lays the shown window out as the window system would once its events are handled.
void settle(QWidget* window)
{
    window->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// With HALTBOX_LAYOUT_PICTURES set to a folder, each window or page checked is saved there as a
// picture too, for a look by eye.
void keepPicture(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("HALTBOX_LAYOUT_PICTURES");
    if (!folder.isEmpty())
        window->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

struct LanguageCase
{
    const char* name;
    std::optional<QLocale> locale; // none: the source texts
    double points;                 // the application's font size; 0 keeps the platform's
};

[[maybe_unused]] void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

const LanguageCase kLanguages[] = {
    {"Source", std::nullopt, 0},
    {"LinuxEnglish", QLocale(QLocale::English, QLocale::UnitedStates), 0},
    {"German", QLocale(QLocale::German, QLocale::Germany), 0},
    {"French", QLocale(QLocale::French, QLocale::France), 0},
    {"German14pt", QLocale(QLocale::German, QLocale::Germany), 14},
    {"Source14pt", std::nullopt, 14},
};

class WindowsFit;

// Brings the row's page into view as a click would, the start-up gate aside.
void showPageOf(SettingsDialog& dialog, const PageRow& row)
{
    QGroupBox* page = dialog.pageFrame(row.frame);
    qobject_cast<QStackedWidget*>(page->parentWidget())->setCurrentWidget(page);
}

// One window of the program as it is shown: built, filled and laid out.
struct WindowCase
{
    const char* name;
    bool grows; // grows with a 14 pt font (the disk ejection line has room to spare)
    std::function<QWidget*(WindowsFit&)> open;
    bool paged = false; // a settings dialog: each of its pages is checked
};

[[maybe_unused]] void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class WindowsFit : public MainWindowFixture,
                   public ::testing::WithParamInterface<std::tuple<WindowCase, LanguageCase>>
{
protected:
    void SetUp() override
    {
        userFont = QApplication::font();
        const LanguageCase& language = std::get<1>(GetParam());
        if (language.points > 0) {
            QFont font = userFont;
            font.setPointSizeF(language.points);
            QApplication::setFont(font);
        }
        if (language.locale) {
            QLocale::setDefault(*language.locale);
            installTranslations(*QCoreApplication::instance(), *language.locale);
        }
    }
    void TearDown() override
    {
        owned.reset();
        form.reset();
        removeTranslations(*QCoreApplication::instance());
        QLocale::setDefault(QLocale::system());
        QApplication::setFont(userFont);
    }

public:
    using MainWindowFixture::clock;
    using MainWindowFixture::shell;
    QWidget* keep(QWidget* window)
    {
        owned.reset(window);
        return window;
    }
    QWidget* mainWindow(bool activated)
    {
        MainWindow& w = window();
        if (activated) {
            activate();
            EXPECT_TRUE(termination().isActivated());
        }
        return &w;
    }
    template <typename D> QWidget* settings()
    {
        auto* dialog = new D(state, services, nullptr);
        dialog->load();
        return keep(dialog);
    }

    FolderClearingJob clearing{{}, [](const QString&) { return nullptr; }, ClearingTiming{}};
    DiskEjectionJob ejection{QStringLiteral("A"), nullptr};
    std::unique_ptr<QWidget> owned;
    QFont userFont;
};

const WindowCase kWindows[] = {
    {"Main", true, [](WindowsFit& t) { return t.mainWindow(false); }, false},
    {"MainActivated", true, [](WindowsFit& t) { return t.mainWindow(true); }, false},
    {"About", true, [](WindowsFit& t) { return t.keep(new AboutBox(t.shell, [] { return 0.0; })); }, false},
    {"Splash", false, [](WindowsFit& t) { return t.keep(new SplashScreen(t.clock)); }, false},
    {"Warning", true, [](WindowsFit& t) { return t.keep(new WarningDialog(warnedShutdown())); }, false},
    {"FolderClearing", true, [](WindowsFit& t) { return t.keep(new FolderClearingWindow(t.clearing)); },
     false},
    {"DiskEjection", false, [](WindowsFit& t) { return t.keep(new DiskEjectionWindow(t.ejection)); }, false},
    {"Settings", true, [](WindowsFit& t) { return t.settings<AutomaticTerminationSettings>(); }, true},
    {"AdvancedSettings", true, [](WindowsFit& t) { return t.settings<AdvancedSettings>(); }, true},
};

} // namespace

TEST_P(WindowsFit, NoTextIsCutNorSmallerThanTheApplicationFont)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), expectedDpi());
    const WindowCase& c = std::get<0>(GetParam());
    const LanguageCase& language = std::get<1>(GetParam());
    QWidget* window = c.open(*this);
    ASSERT_NE(window, nullptr);
    settle(window);
    EXPECT_GE(window->font().pointSizeF(), QApplication::font().pointSizeF());

    // A window laid out in twips: never smaller than its size in twips; larger with a larger font.
    if (!c.paged) {
        auto* layout = qobject_cast<TwipsLayout*>(window->layout());
        ASSERT_NE(layout, nullptr);
        const QSize smallest = layout->smallestSize();
        EXPECT_GE(window->width(), smallest.width());
        EXPECT_GE(window->height(), smallest.height());
        if (language.points >= 14 && c.grows) {
            EXPECT_TRUE(window->width() > smallest.width() || window->height() > smallest.height());
        }
    }

    const QString picture = QString::fromLatin1(c.name) + u'_' + QString::fromLatin1(language.name) +
                            QStringLiteral("_%1dpi").arg(expectedDpi());
    if (!c.paged) {
        keepPicture(window, picture);
        EXPECT_EQ(faults(window), QStringList());
        return;
    }
    // Each page in turn; the window keeps one size whichever page shows.
    const QSize size = window->size();
    auto* dialog = static_cast<SettingsDialog*>(window);
    // The page list shows at least half of its rows whole, whatever the font.
    QListWidget* list = dialog->pageList();
    EXPECT_GE(2 * (list->viewport()->height() / list->sizeHintForRow(0)), list->count());
    for (const PageRow& row : pageRows(dialog->kind())) {
        showPageOf(*dialog, row);
        settle(window);
        keepPicture(window, picture + u'_' + QString::fromLatin1(row.frame));
        EXPECT_EQ(faults(window), QStringList()) << row.frame;
        EXPECT_EQ(window->size(), size) << row.frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Layout, WindowsFit,
                         ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::ValuesIn(kLanguages)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::get<1>(param.param).name;
                         });

// The settings dialogs at more sizes and in French at 14 pt as well.
namespace {
const WindowCase kSettingsWindows[] = {
    {"Settings", true, [](WindowsFit& t) { return t.settings<AutomaticTerminationSettings>(); }, true},
    {"AdvancedSettings", true, [](WindowsFit& t) { return t.settings<AdvancedSettings>(); }, true},
};
const LanguageCase kMoreLanguages[] = {
    {"Source12pt", std::nullopt, 12},
    {"French14pt", QLocale(QLocale::French, QLocale::France), 14},
};
const LanguageCase kMirroredLanguages[] = {
    {"Source", std::nullopt, 0},
    {"German14pt", QLocale(QLocale::German, QLocale::Germany), 14},
};
} // namespace

INSTANTIATE_TEST_SUITE_P(SettingsLayout, WindowsFit,
                         ::testing::Combine(::testing::ValuesIn(kSettingsWindows),
                                            ::testing::ValuesIn(kMoreLanguages)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::get<1>(param.param).name;
                         });

// Right to left, a settings dialog lays out mirrored, about as wide as from left to right, and every
// page fits it.
class MirroredSettings : public WindowsFit
{
protected:
    void TearDown() override
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        WindowsFit::TearDown();
    }
};

TEST_P(MirroredSettings, EveryPageFitsWithinTheLeftToRightWidth)
{
    const WindowCase& c = std::get<0>(GetParam());
    QWidget* leftToRight = c.open(*this);
    settle(leftToRight);
    const int width = leftToRight->width();
    owned.reset();

    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    auto* dialog = static_cast<SettingsDialog*>(c.open(*this));
    settle(dialog);
    ASSERT_EQ(dialog->layoutDirection(), Qt::RightToLeft);
    const QSize size = dialog->size();
    EXPECT_LE(size.width(), width + width / 20);
    // Mirrored: the page list stands at the right, the pages at its left.
    EXPECT_GT(dialog->pageList()->mapTo(dialog, QPoint()).x(),
              dialog->currentFrame()->mapTo(dialog, QPoint()).x());
    const auto rows = pageRows(dialog->kind());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const PageRow& row = rows[static_cast<size_t>(i)];
        dialog->pageList()->setCurrentRow(i); // a gated page stays closed: it is shown directly
        if (dialog->currentFrame() != dialog->pageFrame(row.frame))
            showPageOf(*dialog, row);
        settle(dialog);
        keepPicture(dialog,
                    QStringLiteral("%1_%2_rtl_%3")
                        .arg(QString::fromLatin1(c.name), QString::fromLatin1(std::get<1>(GetParam()).name),
                             QString::fromLatin1(row.frame)));
        EXPECT_EQ(faults(dialog), QStringList()) << row.frame;
        EXPECT_EQ(dialog->size(), size) << row.frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Layout, MirroredSettings,
                         ::testing::Combine(::testing::ValuesIn(kSettingsWindows),
                                            ::testing::ValuesIn(kMirroredLanguages)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::get<1>(param.param).name;
                         });

// Right to left, every other window lays out mirrored at its left-to-right size: each control stands
// where its left-to-right place is mirrored in its holder, every text fits, and once laid out the
// window asks for no more layout (a layout that never settles keeps a window from opening).
namespace {

// Counts the requests for a new layout that reach any widget.
class LayoutRequests final : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Each laid-out control's place in its holder, by its object name.
std::map<QString, QRect> placesIn(QWidget* window)
{
    std::map<QString, QRect> places;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        QWidget* parent = control->parentWidget();
        if (parent == nullptr || parent->layout() == nullptr || control->objectName().isEmpty() ||
            !control->isVisibleTo(window))
            continue;
        places[control->objectName() + u'/' + parent->objectName()] = control->geometry();
    }
    return places;
}

class MirroredWindows : public WindowsFit
{
protected:
    void TearDown() override
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        WindowsFit::TearDown();
    }
};

const WindowCase kFixedWindows[] = {
    kWindows[0], kWindows[1], kWindows[2], kWindows[3], kWindows[4], kWindows[5], kWindows[6],
};

} // namespace

TEST_P(MirroredWindows, EachControlStandsMirroredWithinTheLeftToRightSize)
{
    const WindowCase& c = std::get<0>(GetParam());
    QWidget* leftToRight = c.open(*this);
    settle(leftToRight);
    const QSize size = leftToRight->size();
    std::map<QString, QRect> ltrPlaces = placesIn(leftToRight);
    std::map<QString, int> holderWidths;
    for (QWidget* control : leftToRight->findChildren<QWidget*>()) {
        if (control->parentWidget() != nullptr)
            holderWidths[control->objectName() + u'/' + control->parentWidget()->objectName()] =
                control->parentWidget()->width();
    }
    ASSERT_FALSE(ltrPlaces.empty());
    owned.reset();
    form.reset();

    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // The main window shows the Automatic Termination that the first one activated.
    QWidget* window = std::string(c.name) == "MainActivated" ? mainWindow(false) : c.open(*this);
    settle(window);
    ASSERT_EQ(window->layoutDirection(), Qt::RightToLeft);
    // Laid out again until nothing asks for more: a few rounds, never without end.
    LayoutRequests requests;
    QApplication::instance()->installEventFilter(&requests);
    int rounds = 0;
    for (int last = -1; rounds < 10 && requests.count != last; ++rounds) {
        last = requests.count;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    QApplication::instance()->removeEventFilter(&requests);
    EXPECT_LT(rounds, 10) << "the layout does not settle";

    keepPicture(window, QString::fromLatin1(c.name) + u'_' +
                            QString::fromLatin1(std::get<1>(GetParam()).name) + QStringLiteral("_rtl"));
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(faults(window), QStringList());
    const std::map<QString, QRect> rtlPlaces = placesIn(window);
    EXPECT_EQ(rtlPlaces.size(), ltrPlaces.size());
    for (const auto& [name, ltr] : ltrPlaces) {
        const auto found = rtlPlaces.find(name);
        if (found == rtlPlaces.end()) {
            ADD_FAILURE() << name.toStdString() << " is not laid out right to left";
            continue;
        }
        const int holder = holderWidths[name];
        const QRect mirrored(holder - ltr.x() - ltr.width(), ltr.y(), ltr.width(), ltr.height());
        EXPECT_EQ(found->second, mirrored) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Layout, MirroredWindows,
                         ::testing::Combine(::testing::ValuesIn(kFixedWindows),
                                            ::testing::ValuesIn(kMirroredLanguages)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::get<1>(param.param).name;
                         });

// ---- The twips layout's rule on a window of its own ----------------------------------------------

namespace {

// Two frames side by side, a third in the second one's place, and a line under them. In the first
// frame: a check box with a button beside it, and a wrapped note with a field under it.
struct GrowingWindow
{
    explicit GrowingWindow(bool longTexts)
    {
        const char* check = longTexts ? "A check box whose caption runs far past its place" : "Short";
        const char* note = longTexts
                               ? "A note of many words that wraps to more lines than its place has room "
                                 "for, however wide the font may be, and then some more words."
                               : "A note.";
        const char* other = longTexts ? "Another check box with a caption far too long" : "Other";
        rows = {
            {.kind = ControlKind::Frame, .name = "frmA", .place = {120, 0, 3000, 1500}, .caption = "A"},
            {.kind = ControlKind::CheckBox,
             .name = "chkA",
             .place = {120, 240, 1000, 255},
             .caption = check,
             .parent = "frmA"},
            {.kind = ControlKind::Button,
             .name = "btnA",
             .place = {1200, 240, 1000, 375},
             .caption = "OK",
             .parent = "frmA"},
            {.kind = ControlKind::Label,
             .name = "lblA",
             .place = {120, 720, 2000, 255},
             .caption = note,
             .parent = "frmA"},
            {.kind = ControlKind::TextBox, .name = "txtA", .place = {120, 1080, 2000, 285}, .parent = "frmA"},
            {.kind = ControlKind::Frame, .name = "frmB", .place = {3240, 0, 2000, 1500}, .caption = "B"},
            {.kind = ControlKind::Frame, .name = "frmC", .place = {3240, 0, 2000, 1500}, .caption = "C"},
            {.kind = ControlKind::CheckBox,
             .name = "chkC",
             .place = {120, 240, 1500, 255},
             .caption = other,
             .parent = "frmC"},
            {.kind = ControlKind::Label,
             .name = "lblBottom",
             .place = {120, 1620, 3000, 255},
             .caption = "Bottom"},
        };
        applyFormFont(&window);
        setTwipsSize(&window, 5400, 2000);
        controls = makeControls(&window, rows);
        window.findChild<QWidget*>(QStringLiteral("frmC"))->hide();
        settle(&window);
    }
    QWidget* operator[](const char* name) const { return controls.widget(name); }
    QRect place(const char* name) const
    {
        for (const ControlRow& row : rows) {
            if (qstrcmp(row.name, name) == 0)
                return twipsRect(&window, row.place);
        }
        return {};
    }

    QWidget window;
    std::vector<ControlRow> rows;
    Controls controls;
};

} // namespace

TEST(TwipsLayoutRule, TextsThatFitLeaveEveryPlaceAsDrawn)
{
    GrowingWindow w(false);
    for (const ControlRow& row : w.rows)
        EXPECT_EQ(w[row.name]->geometry(), w.place(row.name)) << row.name;
    EXPECT_EQ(w.window.size(), QSize(twipsToPixels(&w.window, 5400), twipsToPixels(&w.window, 2000)));
    EXPECT_EQ(faults(&w.window), QStringList());
}

TEST(TwipsLayoutRule, LongTextsGrowTheirControlsAndMoveWhatLiesBesideAndUnder)
{
    GrowingWindow w(true);
    EXPECT_EQ(faults(&w.window), QStringList());
    const int wider = w["chkA"]->width() - w.place("chkA").width();
    const int taller = w["lblA"]->height() - w.place("lblA").height();
    ASSERT_GT(wider, 0);
    ASSERT_GT(taller, 0);
    // Beside the check box: moved right by as much; under the note: moved down by as much.
    EXPECT_EQ(w["btnA"]->geometry(), w.place("btnA").translated(wider, 0));
    EXPECT_EQ(w["txtA"]->geometry(), w.place("txtA").translated(0, taller));
    EXPECT_EQ(w["lblA"]->pos(), w.place("lblA").topLeft());
    // The frame grows by as much as its contents reach further; the frame beside it moves on, the
    // line under it moves down.
    const QSize frameGrowth = w["frmA"]->size() - w.place("frmA").size();
    EXPECT_EQ(frameGrowth.width(), w["btnA"]->geometry().right() - w.place("btnA").right());
    EXPECT_EQ(frameGrowth.height(), w["txtA"]->geometry().bottom() - w.place("txtA").bottom());
    EXPECT_EQ(w["frmB"]->pos(), w.place("frmB").topLeft() + QPoint(frameGrowth.width(), 0));
    EXPECT_EQ(w["lblBottom"]->pos(), w.place("lblBottom").topLeft() + QPoint(0, frameGrowth.height()));
    // Frames in one place grow together, the hidden one included, so showing it moves nothing.
    EXPECT_GT(w["frmC"]->width(), w.place("frmC").width());
    EXPECT_EQ(w["frmB"]->geometry(), w["frmC"]->geometry());
    const QSize size = w.window.size();
    w["frmB"]->hide();
    w["frmC"]->show();
    settle(&w.window);
    EXPECT_EQ(w.window.size(), size);
    EXPECT_EQ(faults(&w.window), QStringList());
    // The window holds it all.
    EXPECT_EQ(w.window.width(), w["frmB"]->geometry().right() + 1 + twipsToPixels(&w.window, 5400 - 5240));
    EXPECT_GT(w.window.height(), twipsToPixels(&w.window, 2000));
}

// A wrapped note whose one word is wider than its place (a German compound) grows to that word.
TEST(TwipsLayoutRule, AWordWiderThanItsNoteWidensTheNote)
{
    QWidget window;
    applyFormFont(&window);
    const ControlRow rows[] = {
        {.kind = ControlKind::Label,
         .name = "lblWord",
         .place = {120, 120, 600, 480},
         .caption = "Donaudampfschifffahrtsgesellschaftskapitän"},
        {.kind = ControlKind::Label,
         .name = "lblBeside",
         .place = {840, 120, 1200, 255},
         .caption = "Beside"},
    };
    setTwipsSize(&window, 2160, 720);
    const Controls c = makeControls(&window, rows);
    settle(&window);
    auto* word = c.get<QLabel>("lblWord");
    const int wider = word->width() - twipsToPixels(&window, 600);
    EXPECT_GT(wider, 0);
    EXPECT_EQ(c.widget("lblBeside")->geometry(),
              twipsRect(&window, 840, 120, 1200, 255).translated(wider, 0));
    EXPECT_EQ(faults(&window), QStringList());
}
