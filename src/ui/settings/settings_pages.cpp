/*
 * Builds the pages of the settings dialogs as Qt group boxes laid out on one grid. SettingsPage
 * keeps a running row counter: each add call appends a row in column 1, or across both columns,
 * beside the program icon in column 0, and finish() stretches the next free row. Each page follows
 * the same cycle: the constructor builds its controls and wires user clicks, loadFrom copies
 * stored records into the controls and re-runs the enable handlers, read copies the controls into
 * a DialogInput, and check, where present, returns a Refusal naming the page. Pages are coupled
 * only where shown: the deactivation page drives the password fields, and the termination-type and
 * trigger pages follow power and idle monitors through their signals.
 */
#include "ui/settings/settings_pages.h"

#include "platform/power_actions.h"
#include "settings/repetition.h"
#include "settings/settings_codec.h"
#include "ui/common/program_icon.h"
#include "ui/common/window_helpers.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>

namespace haltbox {

namespace {

// Translation context for every text on these pages; the QT_TRANSLATE_NOOP markers below spell the
// same context as a literal, so the two must stay equal or the lookups find no translation.
constexpr const char* kContext = "haltbox::SettingsPage";

// Texts marked with QT_TRANSLATE_NOOP are only registered for extraction; they must pass through
// here to be shown translated.
QString said(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// The button face in the disabled state of a field, so that a greyed field looks like the page.
void giveDisabledLook(QWidget* control)
{
    // Only the disabled Base colour changes: the active Button colour is copied into it, so a
    // field greyed by setEnabled(false) gets a button-coloured background instead of the style's
    // disabled base. The enabled colours are untouched.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
    control->setPalette(palette);
}

// A label's text as a name: without its access key's '&', blanks or closing colon.
QString nameOfCaption(const QString& caption)
{
    // Example: "Reminder Question: " after the first trim is "Reminder Question:". It then loses
    // its colon, and a second trim removes any blank left before the colon, giving "Reminder
    // Question".
    QString name = withoutAccessKey(caption).trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

// The page's picture, the program's icon, at its size in an 8 point window (a third of an inch).
QLabel* pagePicture(QWidget* page)
{
    // The side is a third of the horizontal logical DPI, so 32 pixels at 96 DPI. The icon is drawn
    // at that square size and aligned top-left, so it does not centre itself in a taller cell.
    auto* picture = new QLabel(page);
    picture->setObjectName(QStringLiteral("imgPage"));
    const int side = page->logicalDpiX() / 3;
    picture->setPixmap(programIcon().pixmap(side, side));
    picture->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return picture;
}

// A sentence with a count field inside it ("Terminate Windows [60] minutes after it starts.") is one
// text for translators, with %n where the field stands, in the plural form of the count the field
// holds: the label before the field shows the words before it, the label after the field the rest,
// so that each language orders its own words. The first number of the translated sentence is the
// field's place.
void splitAroundCount(const char* source, const QLineEdit* field, QLabel* before, QLabel* after)
{
    // The count chooses both the plural form given by translate and the number searched for. With
    // the field at "60", the sentence "Terminate Window&s 60 minutes after it starts." matches at
    // "60": the before label gets "Terminate Window&s ", keeping the access key, and the after
    // label gets "minutes after it starts.".
    const int count = fieldValue(field->text());
    const QString sentence = QCoreApplication::translate(kContext, source, nullptr, count);
    // The lookarounds keep the count from matching inside a longer number. For a count of 6, the 6
    // in "60" or "16" is not taken; only a 6 with no digit on either side is.
    const QRegularExpression number(QStringLiteral("(?<!\\d)%1(?!\\d)").arg(count));
    const QRegularExpressionMatch found = number.match(sentence);
    // A translation that drops the number puts the whole sentence before the field and leaves the
    // label after it empty.
    if (!found.hasMatch()) {
        before->setText(sentence);
        after->clear();
        return;
    }
    // Only the first match counts. The text before it keeps its trailing blank, which spaces it
    // from the field, while the rest is trimmed.
    before->setText(sentence.left(found.capturedStart()));
    after->setText(sentence.mid(found.capturedEnd()).trimmed());
}

// A frame of fields inside a page (the date, the weekday, the exact time, the time after start).
QGroupBox* fieldFrame(const char* name, const QString& title, QWidget* page)
{
    // The frame is parented to the page but not placed; the caller gives it a layout and adds it
    // to the grid.
    auto* frame = new QGroupBox(title, page);
    frame->setObjectName(QString::fromLatin1(name));
    // Read by its own title (a screen reader would take the page's around it).
    frame->setAccessibleName(nameOfCaption(title));
    return frame;
}

} // namespace

QString shownWeekdayName(int n, const QLocale& locale)
{
    // Numbers outside 1 to 7, including 0 and 8, give an empty name instead of a locale lookup.
    if (n < 1 || n > 7)
        return {};
    // The program counts from Sunday (1), the locale from Monday (1) to Sunday (7). A name that
    // stands alone in a list begins with a capital, as "Sunday" does, whatever the language.
    const QString name = locale.standaloneDayName(n == 1 ? 7 : n - 1, QLocale::LongFormat);
    // Example: n = 2 asks the locale for day 1, and a name such as "lundi" is shown as "Lundi". An
    // empty name is returned as it is.
    return name.isEmpty() ? name : locale.toUpper(name.left(1)) + name.mid(1);
}

void giveCaptionRoom(QPushButton* button)
{
    const QStyle* style = button->style();
    // The width needed is the caption's advance without its '&', plus a button margin and a frame
    // width on each side. Because of the max below, a short caption still keeps the style's normal
    // button width.
    const int needed = button->fontMetrics().horizontalAdvance(nameOfCaption(button->text())) +
                       2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                       2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    button->setMinimumWidth(std::max(button->sizeHint().width(), needed));
}

// The enabled state is set and the disabled palette is reapplied on every call. The palette change
// only shows once the control is disabled, so the same call serves both states.
void setEnabledLook(QWidget* control, bool enabled)
{
    control->setEnabled(enabled);
    giveDisabledLook(control);
}

// ---- The page and its builders --------------------------------------------------------------------

SettingsPage::SettingsPage(const PageRow& row, QWidget* parent)
    : QGroupBox(shownCaption(row), parent), m_id(row.id), m_grid(new QGridLayout(this))
{
    // The object name comes from the row's frame name; the group box title, the row's shown
    // caption, is set in the initializer.
    setObjectName(QString::fromLatin1(row.frame));
    // The picture spans rows 0 and 1 of column 0, so the first two rows added sit beside it in
    // column 1.
    m_grid->addWidget(pagePicture(this), 0, 0, 2, 1, Qt::AlignTop | Qt::AlignLeft);
    // Column 1 takes all spare width; column 0 stays at its minimum.
    m_grid->setColumnStretch(1, 1);
    // The page's picture stands in a column of its own, as wide as itself and a little more.
    m_grid->setColumnMinimumWidth(0, logicalDpiX() / 3 + logicalDpiX() / 12);
}

QCheckBox* SettingsPage::addSwitch(const char* name, const char* text, const char* tip)
{
    // Takes untranslated source texts and translates them here; the box fills the next row of
    // column 1.
    auto* box = new QCheckBox(said(text), this);
    box->setObjectName(QString::fromLatin1(name));
    // An empty tip leaves the tool tip unset. Since its first byte is read, tip must point to a
    // string, even an empty one.
    if (*tip != '\0')
        box->setToolTip(said(tip));
    addControl(box);
    return box;
}

namespace {

// A text box as tall as a number of lines in its own font, whatever that font is when it is shown.
class LinesTextEdit final : public QPlainTextEdit
{
public:
    // The fixed vertical policy makes layouts use sizeHint's height exactly, so the box stays the
    // given number of lines tall while it widens with the page.
    LinesTextEdit(int lines, QWidget* parent) : QPlainTextEdit(parent), m_lines(lines)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // Polishing first applies the style and font, so the margins and font metrics read below
        // are the ones the box is shown with.
        ensurePolished();
        const QMargins frame = contentsMargins();
        const QMargins around = viewportMargins();
        // Example: two lines at a line spacing of 16 and a document margin of 4 give 32 + 8 = 40
        // pixels, plus the top and bottom frame and viewport margins.
        const int height = m_lines * QFontMetrics(document()->defaultFont()).lineSpacing() +
                           static_cast<int>(std::ceil(2 * document()->documentMargin())) + frame.top() +
                           frame.bottom() + around.top() + around.bottom();
        // The width is the base class's; only the height is computed here.
        return {QPlainTextEdit::sizeHint().width(), height};
    }
    QSize minimumSizeHint() const override
    {
        // The minimum height equals the hint, so a layout never squeezes the box below its lines.
        return {QPlainTextEdit::minimumSizeHint().width(), sizeHint().height()};
    }

private:
    int m_lines;
};

// Of a group of option buttons, Tab stops only on the one that is on (the arrow keys move among
// them), so that Space there never changes the choice; with none on, on each.
void keepTabOnTheCheckedOption(const QRadioButton* changed)
{
    QList<QRadioButton*> group;
    // The group is every auto-exclusive option button that is a direct child of the same parent,
    // which is how Qt groups auto-exclusive buttons. addOption parents each button to the page, so
    // all of a page's option buttons form one group.
    for (QRadioButton* option :
         changed->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (option->autoExclusive())
            group << option;
    }
    const bool anyOn =
        std::any_of(group.cbegin(), group.cend(), [](const QRadioButton* o) { return o->isChecked(); });
    // Example: with three options and the second checked, only the second takes Tab (StrongFocus)
    // and the other two take focus only by click. With none checked, all three take Tab so the
    // group can still be reached from the keyboard.
    for (QRadioButton* option : std::as_const(group))
        option->setFocusPolicy(!anyOn || option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

QRadioButton* SettingsPage::addOption(const char* name, const char* text, const char* tip, int indent)
{
    auto* option = new QRadioButton(said(text), this);
    option->setObjectName(QString::fromLatin1(name));
    // toggled fires both on clicks and on setChecked, so the Tab rule is re-applied to the whole
    // group whichever way the choice changes.
    connect(option, &QRadioButton::toggled, this, [option] { keepTabOnTheCheckedOption(option); });
    if (*tip != '\0')
        option->setToolTip(said(tip));
    // A zero indent puts the button straight into the grid. Any other indent wraps it in a row
    // with that many pixels of spacing before it, and the button takes the rest of the width.
    if (indent == 0) {
        addControl(option);
    } else {
        auto* row = new QHBoxLayout;
        row->addSpacing(indent);
        row->addWidget(option, 1);
        addControls(row);
    }
    return option;
}

void SettingsPage::addControls(QLayout* row)
{
    // Each add call takes the row m_row and then advances it, so rows appear in call order. A
    // layout row goes in column 1, beside the picture column.
    m_grid->addLayout(row, m_row++, 1);
}

void SettingsPage::addWide(QWidget* control)
{
    // Spans both columns, starting under the picture, for frames and notes that need the full
    // width.
    m_grid->addWidget(control, m_row++, 0, 1, 2);
}

void SettingsPage::addControl(QWidget* control)
{
    // One control per row, in column 1 only.
    m_grid->addWidget(control, m_row++, 1);
}

void SettingsPage::addLine()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // A little room above the line sets the explanations apart from the controls.
    m_grid->setRowMinimumHeight(m_row++, fontMetrics().height() / 2);
    // The line spans both columns in the row after the spacer, so each addLine uses two rows.
    m_grid->addWidget(line, m_row++, 0, 1, 2);
}

QLabel* SettingsPage::addNote(const char* name, const char* text)
{
    // Notes wrap within column 1 and align to the top, so long translations grow downward. The
    // returned label lets a caller replace its text, as the date page does.
    auto* note = new QLabel(said(text), this);
    note->setObjectName(QString::fromLatin1(name));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    addControl(note);
    return note;
}

QLabel* SettingsPage::label(const char* name, const char* text, QWidget* field, QWidget* parent)
{
    // The label is created but not placed; callers add it to their own layouts. With no parent
    // given it belongs to the page, and the buddy lets its access key move focus to the field.
    auto* shown = new QLabel(said(text), parent != nullptr ? parent : this);
    shown->setObjectName(QString::fromLatin1(name));
    shown->setBuddy(field);
    return shown;
}

void SettingsPage::nameField(QWidget* field, const QString& name, const char* tip)
{
    // A non-empty tip becomes both the tool tip and the accessible description.
    if (*tip != '\0') {
        field->setToolTip(said(tip));
        field->setAccessibleDescription(field->toolTip());
    }
    // An empty name falls back to the tool tip. That fallback is itself empty when no tip was
    // given here and none was set before.
    field->setAccessibleName(name.isEmpty() ? field->toolTip() : name);
}

void SettingsPage::finish()
{
    // Stretches the first unused row, so the rows above keep their natural heights and gather at
    // the top. finish() does not advance m_row, so it must come after the last row is added, or
    // that row would take the stretched place.
    m_grid->setRowStretch(m_row, 1);
}

// ---- Plain switches ---------------------------------------------------------------------------------

namespace {

// Each binding pairs an object name, a switch text and a tip with two accessors: stored reads the
// saved value from the records, and input names the DialogInput field that read writes.
const SwitchBinding kCountdownSwitches[] = {
    {"chkCountdown", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Display &Countdown"),
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Display a countdown timer (toggle)"),
     [](const PageRecords& r) { return r.options.Countdown; },
     [](DialogInput& in) -> bool& { return in.countdown; }},
};

// Reads false when the records hold no settings record.
const SwitchBinding kDoubleClickSwitches[] = {
    {"chkDCT", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Enable &Double Click Termination"),
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Enable Double Click Termination (toggle)"),
     [](const PageRecords& r) { return r.settings != nullptr && r.settings->DoubleClickTermination; },
     [](DialogInput& in) -> bool& { return in.doubleClickTermination; }},
};

// A confirmation's switch: unchecked while the dialog has no confirmation record.
template <bool ConfirmOptionsRecord::*member>
constexpr SwitchBinding confirmation(const char* name, const char* text, const char* tip)
{
    // Because the member pointer is a template argument, these lambdas need no capture and each
    // confirmation gets its own pair. Without a confirmation record the stored value is false.
    return {name, text, tip, [](const PageRecords& r) { return r.confirm != nullptr && r.confirm->*member; },
            [](DialogInput& in) -> bool& { return in.confirm.*member; }};
}

using C = ConfirmOptionsRecord;

// Seven confirmation switches, shown in this order; the last has an empty tip and so gets no tool
// tip.
const SwitchBinding kConfirmationSwitches[] = {
    confirmation<&C::Activation>(
        "chkCDActivationAT",
        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Activation of Automatic Termination"),
        QT_TRANSLATE_NOOP(
            "haltbox::SettingsPage",
            "When Automatic Termination is manually activated from the HaltBox main interface")),
    confirmation<&C::Quitting>("chkCDQuit",
                               QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Quitting of HaltBox"),
                               QT_TRANSLATE_NOOP("haltbox::SettingsPage", "When the user exits HaltBox")),
    confirmation<&C::HaltBoxNow>(
        "chkCDHN", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "HaltBox &Now (manual Termination)"),
        QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                          "When the user manually reboots, shuts down, or logs off using HaltBox")),
    confirmation<&C::ForceHaltBoxNow>(
        "chkCDFHN",
        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Force HaltBox Now (forced manual Termination)"),
        QT_TRANSLATE_NOOP(
            "haltbox::SettingsPage",
            "When the user manually forcefully reboots, shuts down, or logs off using HaltBox")),
    confirmation<&C::SettingsChanges>(
        "chkCDATS", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Changes to Automatic Termination Settings"),
        QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                          "When user makes changes to Automatic Termination Settings")),
    confirmation<&C::AdvancedSettingsChanges>(
        "chkCDAdvancedS", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Changes to Ad&vanced Settings"),
        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "When user makes changes to Advanced Settings")),
    confirmation<&C::DoubleClickTermination>(
        "chkCDDCT", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Double Click Termination"), ""),
};

} // namespace

// The spans view the static tables, so the bindings they point to last for the whole run of the
// program.
std::span<const SwitchBinding> countdownSwitches()
{
    return kCountdownSwitches;
}

std::span<const SwitchBinding> doubleClickSwitches()
{
    return kDoubleClickSwitches;
}

std::span<const SwitchBinding> confirmationSwitches()
{
    return kConfirmationSwitches;
}

SwitchPage::SwitchPage(const PageRow& row, std::span<const SwitchBinding> switches,
                       std::span<const PageNote> notes, QWidget* parent)
    : SettingsPage(row, parent)
{
    // Each switch keeps a pointer to its binding, so the span passed in must outlive the page; the
    // tables above are static. Switches appear in span order, followed by a line and then the
    // notes.
    for (const SwitchBinding& binding : switches)
        m_switches.push_back({&binding, addSwitch(binding.name, binding.text, binding.tip)});
    addLine();
    for (const PageNote& note : notes)
        addNote(note.name, note.text);
    finish();
}

void SwitchPage::loadFrom(const PageRecords& records)
{
    // These switches have no handlers to re-run, so setting the check marks is the whole load.
    for (const Bound& bound : m_switches)
        bound.box->setChecked(bound.binding->stored(records));
}

void SwitchPage::read(DialogInput& in) const
{
    // Writes through the reference the binding returns, so each switch lands in its own
    // DialogInput field.
    for (const Bound& bound : m_switches)
        bound.binding->input(in) = bound.box->isChecked();
}

// ---- Welcome ------------------------------------------------------------------------------------

WelcomePage::WelcomePage(const PageRow& row, DialogKind kind, QWidget* parent) : SettingsPage(row, parent)
{
    // Only the first note depends on the dialog kind; any kind other than Settings gets the
    // advanced text.
    addNote("Label1",
            kind == DialogKind::Settings
                ? QT_TRANSLATE_NOOP(
                      "haltbox::SettingsPage",
                      "Welcome to HaltBox's Automatic Termination Settings dialog. Here you will be able to "
                      "set a multitude of options regarding HaltBox's behaviour when Automatic Termination "
                      "is enabled, and what happens after Termination.")
                : QT_TRANSLATE_NOOP(
                      "haltbox::SettingsPage",
                      "Welcome to HaltBox's Advanced Settings dialog. Here you will be able to set a "
                      "multitude of advanced options regarding HaltBox's behaviour, and set Automatic "
                      "Termination to be activated when Windows starts."));
    addNote("Label2",
            QT_TRANSLATE_NOOP(
                "haltbox::SettingsPage",
                "Navigate through the various option screens by using the list at left. Hover the mouse "
                "cursor over the item in question to view a short description, and click on an item to "
                "view the option screen."));
    addNote("Label3",
            QT_TRANSLATE_NOOP(
                "haltbox::SettingsPage",
                "Once you are done making changes, click 'OK' below to save changes and exit this dialog. "
                "Alternatively, click 'Cancel' to discard all changes and close this dialog."));
    finish();
}

// ---- Password Protect -----------------------------------------------------------------------------

PasswordProtectPage::PasswordProtectPage(const PageRow& row, const PageContext& context, QWidget* parent)
    : SettingsPage(row, parent), m_kind(context.kind)
{
    // The protect switch comes first. The password, mask, question and answer then sit in a small
    // sub-grid that is added to the page as a single row.
    m_enabled =
        addSwitch("chkPP", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Password pro&tect deactivation"),
                  QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                    "Password protect the deactivation of Automatic Termination (toggle)"));
    auto* form = new QGridLayout;
    auto* password = new QLineEdit(this);
    m_passwordLabel =
        label("lblPPPasswordText", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Password:"), password);
    password->setObjectName(QStringLiteral("txtPPPassword"));
    // The accessible name is the label's caption without the access key and colon, so a screen
    // reader names the field as the label reads.
    nameField(password, nameOfCaption(m_passwordLabel->text()),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Enter a password"));
    m_mask = new QCheckBox(said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Mask Password")), this);
    m_mask->setObjectName(QStringLiteral("chkPPMask"));
    m_mask->setToolTip(
        said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Hide the password behind asterixes (*) (toggle)")));
    auto* question = new QLineEdit(this);
    m_questionLabel = label("lblPPQuestionText",
                            QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Reminder &Question:"), question);
    question->setObjectName(QStringLiteral("txtPPQuestion"));
    nameField(question, nameOfCaption(m_questionLabel->text()),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                "Question that will be presented in case the password is forgotten"));
    auto* answer = new QLineEdit(this);
    m_answerLabel =
        label("lblPPAnswerText", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Reminder &Answer:"), answer);
    answer->setObjectName(QStringLiteral("txtPPAnswer"));
    nameField(answer, nameOfCaption(m_answerLabel->text()),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Answer for the above question"));
    // Column 0 holds the labels and column 1 the fields. The mask box takes column 2 of the
    // password row, and the question and answer fields span columns 1 and 2, so their right edges
    // line up with the mask box.
    form->addWidget(m_passwordLabel, 0, 0);
    form->addWidget(password, 0, 1);
    form->addWidget(m_mask, 0, 2);
    form->addWidget(m_questionLabel, 1, 0);
    form->addWidget(question, 1, 1, 1, 2);
    form->addWidget(m_answerLabel, 2, 0);
    form->addWidget(answer, 2, 1, 1, 2);
    // Column 1 takes the spare width, so the fields grow while the labels and the mask box keep
    // their size.
    form->setColumnStretch(1, 1);
    addControls(form);
    addLine();
    addNote(
        "Label18",
        QT_TRANSLATE_NOOP(
            "haltbox::SettingsPage",
            "If you elected to allow the deactivation of Automatic Termination, then you can lock the "
            "deactivation with a password so that only users who know the password can deactivate Automatic "
            "Termination."));
    addNote("Label21", QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                         "Use Reminders just in case you forget the password."));
    finish();

    // The editors wrap the fields only after the layout is built. Each allows up to 255
    // characters, and the password uses KeyFilter::Password.
    m_password = new FieldEditor(password, KeyFilter::Password, 255, false);
    m_question = new FieldEditor(question, KeyFilter::None, 255, false);
    m_answer = new FieldEditor(answer, KeyFilter::None, 255, false);
    // The page starts masked: the mask box is on and the password echoes hidden; maskWithAsterisks
    // is applied before the echo mode is set.
    m_mask->setChecked(true);
    maskWithAsterisks(password);
    password->setEchoMode(QLineEdit::Password);
    // Both handlers run on clicked, which user clicks emit but setChecked does not; loadFrom
    // therefore calls them itself after setting the boxes.
    connect(m_enabled, &QCheckBox::clicked, this, [this] { ppClicked(); });
    connect(m_mask, &QCheckBox::clicked, this, [this] { maskClicked(); });
}

void PasswordProtectPage::loadFrom(const PageRecords& records)
{
    // Each switch is set and its handler run before the text fields are filled, so the enabled
    // state follows the loaded values.
    const PasswordProtectRecord& r = records.options.PasswordProtect;
    m_enabled->setChecked(r.Enabled);
    ppClicked();
    m_mask->setChecked(r.Mask);
    maskClicked();
    m_password->setValue(r.Password);
    m_question->setValue(r.Question);
    m_answer->setValue(r.Answer);
}

void PasswordProtectPage::read(DialogInput& in) const
{
    // Copies the raw editor values; checking them is left to check.
    PasswordProtectRecord& r = in.passwordProtect;
    r.Enabled = m_enabled->isChecked();
    r.Mask = m_mask->isChecked();
    r.Password = m_password->value();
    r.Question = m_question->value();
    r.Answer = m_answer->value();
}

std::optional<Refusal> PasswordProtectPage::check(const DialogInput& in, const QDateTime& now) const
{
    // The rules live in pageRefusal, chosen by the dialog kind and the Password Protect page; now
    // is passed on unchanged.
    return pageRefusal(m_kind, CheckedPage::PasswordProtect, in, now);
}

// The three fields get the disabled look as well as the state, while the mask box and the three
// labels are only enabled or disabled.
void PasswordProtectPage::enablePasswordFields(bool enabled)
{
    setEnabledLook(m_password->edit(), enabled);
    m_mask->setEnabled(enabled);
    setEnabledLook(m_question->edit(), enabled);
    setEnabledLook(m_answer->edit(), enabled);
    for (QLabel* shown : {m_passwordLabel, m_questionLabel, m_answerLabel})
        shown->setEnabled(enabled);
}

// Called by the deactivation page. The argument is recorded and sets the protect switch, then
// ppClicked brings the fields in line with both switches.
void PasswordProtectPage::enableDeactivation(bool enabled)
{
    m_deactivation = enabled;
    m_enabled->setEnabled(enabled);
    enablePasswordFields(enabled);
    // Trace: with enabled false and the switch checked, ppClicked is skipped and the fields stay
    // off from the line above. With enabled false and the switch unchecked, ppClicked also gives
    // false. With enabled true it always runs, so the fields follow the switch.
    if (!m_enabled->isChecked() || enabled)
        ppClicked();
}

void PasswordProtectPage::ppClicked()
{
    // The fields need both the protect switch on and deactivation allowed; m_deactivation holds
    // the last value the deactivation page sent.
    enablePasswordFields(m_enabled->isChecked() && m_deactivation);
}

void PasswordProtectPage::maskClicked()
{
    // Unchecking the mask shows the password as typed; only the password editor's line edit is
    // switched.
    m_password->edit()->setEchoMode(m_mask->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
}

// ---- Deactivation ---------------------------------------------------------------------------------

DeactivationPage::DeactivationPage(const PageRow& row, PasswordProtectPage& pp, QWidget* parent)
    : SettingsPage(row, parent), m_pp(pp)
{
    // The page keeps a reference to the password page and drives it, so that page must live at
    // least as long as this one.
    m_switch = addSwitch(
        "chkDeactivation",
        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Allow users to deactivate Automatic Termination"),
        QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                          "Allow the deactivation of Automatic Termination (toggle)"));
    addLine();
    addNote("Label7",
            QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Checking this option will allow users (including "
                                                       "yourself) to deactivate Automatic Termination once "
                                                       "it has been activated."));
    addNote("Label8",
            QT_TRANSLATE_NOOP("haltbox::SettingsPage", "If you uncheck this option, you and other users will "
                                                       "not be able to stop the Termination sequence "
                                                       "once Automatic Termination is activated."));
    addNote("Label9",
            QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                              "It is recommended that you allow the deactivation of Automatic Termination."));
    finish();
    // The switch starts on, but clicked is not run here: the password page only hears of the state
    // through a click or loadFrom.
    m_switch->setChecked(true);
    connect(m_switch, &QCheckBox::clicked, this, [this] { clicked(); });
}

void DeactivationPage::loadFrom(const PageRecords& records)
{
    // setChecked emits no clicked, so clicked is called to pass the loaded state on to the
    // password page.
    m_switch->setChecked(records.options.Deactivation);
    clicked();
}

void DeactivationPage::read(DialogInput& in) const
{
    in.deactivation = m_switch->isChecked();
}

void DeactivationPage::clicked()
{
    m_pp.enableDeactivation(m_switch->isChecked());
}

// ---- Eject ----------------------------------------------------------------------------------------

namespace {
// Item data roles above Qt::UserRole. kListedRole holds whether the drive is attached now (false
// for a kept letter whose drive is absent), and kLetterRole holds the upper-case letter used for
// sorting, matching and reading.
constexpr int kListedRole = Qt::UserRole + 1;
constexpr int kLetterRole = Qt::UserRole + 2;
} // namespace

EjectPage::EjectPage(const PageRow& row, QWidget* parent) : SettingsPage(row, parent)
{
    m_switch = addSwitch(
        "chkEject", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Perform disk &ejection when Terminating"),
        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Eject the selected disks when Terminating (toggle)"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstEject"));
    nameField(m_list, said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Drives to eject")),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage", "List of ejectable drives"));
    // Four font heights keep a few drives visible even on a short page.
    m_list->setMinimumHeight(4 * fontMetrics().height());
    addControl(m_list);
    addLine();
    addNote("Label10",
            QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Disk Ejection allows HaltBox to attempt to eject "
                                                       "removable disks from their drives before HaltBox "
                                                       "Terminates Windows."));
    addNote("Label11",
            QT_TRANSLATE_NOOP(
                "haltbox::SettingsPage",
                "Put a check next to the drive(s) you want ejected before HaltBox Terminates Windows."));
    finish();
    connect(m_switch, &QCheckBox::clicked, this, [this] { clicked(); });
}

void EjectPage::addRow(QChar letter, const QString& text, bool checked, Row row)
{
    // A linear search finds the first row whose letter is not below the new one, so rows stay in
    // letter order. Example: with rows C and E, a new D gives at = 1.
    int at = 0;
    while (at < m_list->count() && m_list->item(at)->data(kLetterRole).toChar() < letter)
        ++at;
    // The shown text is upper-cased as a whole, not only its letter.
    auto* item = new QListWidgetItem(text.toUpper());
    // A drive that is never ejected cannot be chosen: its box stays empty.
    item->setFlags(row == Row::NeverEjected
                       ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                       : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // A never-ejected row is forced unchecked whatever checked says; the other kinds take checked
    // as given.
    item->setCheckState(checked && row != Row::NeverEjected ? Qt::Checked : Qt::Unchecked);
    item->setData(kListedRole, row != Row::Absent);
    item->setData(kLetterRole, letter);
    // Ejectable rows keep the normal text colour and no tip. The other two kinds are drawn in the
    // disabled text colour, and their tip doubles as the accessible description.
    if (row != Row::Ejectable) {
        item->setForeground(m_list->palette().brush(QPalette::Disabled, QPalette::Text));
        item->setToolTip(row == Row::Absent
                             ? said(QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                                      "This drive is not attached now; it stays chosen."))
                             : said(QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                                      "This drive is fixed in the computer, and HaltBox "
                                                      "never ejects it.")));
        item->setData(Qt::AccessibleDescriptionRole, item->toolTip());
    }
    m_list->insertItem(at, item);
}

void EjectPage::loadFrom(const PageRecords& records)
{
    // The switch is set and clicked run first, since setChecked does not emit clicked.
    const EjectRecord& r = records.options.Eject;
    m_switch->setChecked(r.Enabled);
    clicked();
    // The list is rebuilt from the stored letters alone: every row starts as an absent, checked
    // row until setDrives reports what is attached.
    m_list->clear();
    for (const QChar c : r.Drives) {
        const QChar letter = c.toUpper();
        // Only A to Z survive. A non-letter, or a letter above 'Z' after upper-casing such as an
        // accented one, is skipped.
        if (!letter.isLetter() || letter.unicode() > u'Z')
            continue;
        // A letter stored twice gets one row. Example: "dEd" gives a row for D and a row for E,
        // both checked.
        bool seen = false;
        for (int i = 0; i < m_list->count(); ++i)
            seen = seen || m_list->item(i)->data(kLetterRole).toChar() == letter;
        if (!seen)
            addRow(letter, QString(letter) + QLatin1Char(':'), true, Row::Absent);
    }
}

void EjectPage::read(DialogInput& in) const
{
    // The switch is read even while the list is greyed, and the list's checks are kept and read
    // whatever the switch says.
    in.eject.Enabled = m_switch->isChecked();
    QStringList checked;
    // Letters of checked rows are joined in list order, which is letter order, with no separator:
    // checked rows C and E give "CE". Checked absent rows are written back too, while rows without
    // a check mark, including the unavailable line, add nothing.
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked)
            checked << QString(m_list->item(i)->data(kLetterRole).toChar());
    }
    in.eject.Drives = checked.join(QString());
}

// Merges the drives reported now into the list that loadFrom built. A matching row is removed,
// remembering whether it was checked, and the drive is added again with its reported text. Stored
// letters that are not reported keep their absent rows.
void EjectPage::setDrives(const QList<DriveEntry>& drives)
{
    for (const DriveEntry& drive : drives) {
        const QChar letter = drive.letter.toUpper();
        // Example: stored "DF" with D reported ejectable, F reported fixed and G reported
        // ejectable gives D checked, F greyed and unchecked, and G unchecked; read then yields
        // "D".
        bool kept = false;
        bool checked = false;
        // Only the first row with the letter is taken; loadFrom never makes two.
        for (int i = 0; i < m_list->count(); ++i) {
            if (m_list->item(i)->data(kLetterRole).toChar() == letter) {
                kept = true;
                checked = m_list->item(i)->checkState() == Qt::Checked;
                delete m_list->takeItem(i);
                break;
            }
        }
        // A drive that is never ejected is shown only where a kept letter names it, unchecked, so that
        // OK drops that letter.
        if (drive.ejectable)
            addRow(letter, drive.text, checked, Row::Ejectable);
        else if (kept)
            addRow(letter, drive.text, false, Row::NeverEjected);
    }
}

void EjectPage::setDrivesUnavailable()
{
    // A line of its own below the kept letters, which stay as they are: it names no drive, cannot be
    // checked or selected, and sorts after every letter.
    auto* item = new QListWidgetItem(said(QT_TRANSLATE_NOOP(
        "haltbox::SettingsPage", "The drives cannot be listed now: the drive service did not "
                                 "answer. Letters kept above stay chosen.")));
    // The italic font and disabled colour set the line apart from drive rows, and its tool tip
    // shows the full text where the list is too narrow for it.
    item->setFlags(Qt::ItemIsEnabled);
    item->setData(kLetterRole, QChar(0xFFFF));
    item->setForeground(m_list->palette().brush(QPalette::Disabled, QPalette::Text));
    QFont font = item->font();
    font.setItalic(true);
    item->setFont(font);
    item->setToolTip(item->text());
    m_list->addItem(item);
}

void EjectPage::clicked()
{
    // Only the list's enabled state follows the switch; its check marks stay and are still read
    // while it is greyed.
    setEnabledLook(m_list, m_switch->isChecked());
}

// ---- Folders --------------------------------------------------------------------------------------

FoldersPage::FoldersPage(const PageRow& row, const PageContext& context, QWidget* parent)
    : SettingsPage(row, parent), m_kind(context.kind)
{
    m_switch = addSwitch(
        "chkFolders", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Clear selected folders when Terminating"),
        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Clear folders when Terminating (toggle)"));
    m_text = new QLineEdit(this);
    m_label = label("lblFoldersText", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Folder:"), m_text);
    m_text->setObjectName(QStringLiteral("txtFolders"));
    nameField(m_text, nameOfCaption(m_label->text()),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Folder name"));
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(m_label);
    textRow->addWidget(m_text, 1);
    addControls(textRow);

    // Each button is translated, named, kept from taking over the dialog's Enter key when it gets
    // focus, and widened to fit its caption.
    const auto button = [this](const char* name, const char* text, const char* tip) {
        auto* b = new QPushButton(said(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(said(tip));
        b->setAutoDefault(false);
        giveCaptionRoom(b);
        return b;
    };
    m_add = button("btnFoldersAdd", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Add"),
                   QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Add the selected folder to the list"));
    m_remove = button("btnFoldersRemove", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Remove"),
                      QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Remove the selected folder from the list"));
    m_browse = button("btnFoldersBrowse", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Browse..."),
                      QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Browse for a folder"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    // Add and Remove sit at the left and Browse at the far right, with the stretch between them.
    buttons->addStretch(1);
    buttons->addWidget(m_browse);
    addControls(buttons);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstFolders"));
    nameField(m_list, said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Folders to clear")),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage", "List of folders to be emptied at Termination"));
    m_list->setMinimumHeight(4 * fontMetrics().height());
    addControl(m_list);
    addLine();
    addNote("Label13", QT_TRANSLATE_NOOP(
                           "haltbox::SettingsPage",
                           "HaltBox can clear selected folders when Terminating Windows. Add or remove paths "
                           "to folders above, "
                           "or "
                           "click 'Browse...' to select a folder from the Browse Folder dialog."));
    finish();
    // The folder editor receives the field, the three buttons and the list, together with the
    // context's prompts, folder browser and dialog, and drives those controls from then on. The
    // page only sets and gets the folder list through it.
    m_editor = new FolderListEditor(context.kind, {m_text, m_add, m_remove, m_browse, m_list},
                                    context.prompts, context.folderBrowser, context.dialog);
    connect(m_switch, &QCheckBox::clicked, this, [this] { clicked(); });
}

void FoldersPage::loadFrom(const PageRecords& records)
{
    const FoldersRecord& r = records.options.Folders;
    m_switch->setChecked(r.Enabled);
    // clicked runs last, so the loaded switch decides which controls are enabled; setChecked alone
    // does not emit clicked.
    m_editor->setFolders(r.List);
    clicked();
}

void FoldersPage::read(DialogInput& in) const
{
    // Both values are taken even with the switch off, so a list that is greyed is still saved.
    in.folders = {m_switch->isChecked(), m_editor->folders()};
}

std::optional<Refusal> FoldersPage::check(const DialogInput& in, const QDateTime& now) const
{
    static_cast<void>(now);
    // The Advanced Settings check nothing while activation at start-up is off.
    if (!in.folders.Enabled || (m_kind == DialogKind::Advanced && !in.startup.ActivateAtStartup))
        return std::nullopt;
    // With clearing off, or in the Advanced dialog without start-up activation, the list is not
    // checked at all. Otherwise listedFolderRefusal returns the message for the list, empty when
    // it passes, and a message becomes a refusal on the Folders page.
    const QString refusal = listedFolderRefusal(in.folders.List);
    if (refusal.isEmpty())
        return std::nullopt;
    return Refusal{PageId::Folders, refusal};
}

void FoldersPage::clicked()
{
    // The text field and the list get the disabled look; the label and the buttons are only
    // enabled or disabled.
    const bool on = m_switch->isChecked();
    setEnabledLook(m_text, on);
    m_label->setEnabled(on);
    m_add->setEnabled(on);
    m_remove->setEnabled(on);
    m_browse->setEnabled(on);
    setEnabledLook(m_list, on);
}

// ---- Name -----------------------------------------------------------------------------------------

NamePage::NamePage(const PageRow& row, QWidget* parent) : SettingsPage(row, parent)
{
    m_switch = addSwitch("chkName", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Use Name"),
                         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Display a Name (toggle)"));
    auto* text = new QLineEdit(this);
    m_label = label("lblNameText", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Name:"), text);
    text->setObjectName(QStringLiteral("txtName"));
    nameField(text, nameOfCaption(m_label->text()),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Enter a name"));
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(m_label);
    textRow->addWidget(text, 1);
    addControls(textRow);
    addLine();
    addNote("Label15",
            QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Want to be famous? Then enter your name above!"));
    addNote("Label16", QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                         "Just joking. HaltBox can display a name so that users "
                                         "can see who activated Automatic Termination. "
                                         "Enter that name above."));
    finish();
    // The name field allows up to 125 characters with no key filter.
    m_name = new FieldEditor(text, KeyFilter::None, 125, false);
    connect(m_switch, &QCheckBox::clicked, this, [this] { clicked(); });
}

void NamePage::loadFrom(const PageRecords& records)
{
    // clicked runs before the text is set, since setChecked does not emit clicked.
    const NameRecord& r = records.options.Name;
    m_switch->setChecked(r.Enabled);
    clicked();
    m_name->setValue(r.Text);
}

void NamePage::read(DialogInput& in) const
{
    // The name is read even while the switch is off, so it is kept for later.
    in.name = {m_switch->isChecked(), m_name->value()};
}

void NamePage::clicked()
{
    const bool on = m_switch->isChecked();
    setEnabledLook(m_name->edit(), on);
    m_label->setEnabled(on);
}

// ---- Termination Date -----------------------------------------------------------------------------

DatePage::DatePage(const PageRow& row, const PageContext& context, QWidget* parent)
    : SettingsPage(row, parent), m_kind(context.kind)
{
    // Access keys on the date and weekday frame titles are only given in the Advanced dialog; the
    // Settings dialog shows the same titles without them.
    const bool advanced = context.kind == DialogKind::Advanced;
    m_byDate = addOption("optTDDate", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use &Date"),
                         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use a Date for Termination"));
    m_byWeekday = addOption("optTDWeekday", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use &Weekday"),
                            QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use a Weekday for Termination"));

    QGroupBox* dateFrame = fieldFrame("Frame11",
                                      advanced ? said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Da&te"))
                                               : said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Date")),
                                      this);
    static constexpr const char* kSeparators[] = {"lblTDS1", "lblTDS2"};
    // The day, month and year fields come from dateFields() and dateSeparator(), and the two
    // separator labels take the names in kSeparators; the fields are registered through
    // context.addNumberField.
    m_date =
        new NumberFields(dateFields(), dateSeparator(), kSeparators, true, context.addNumberField, dateFrame);
    m_calendar = new QToolButton(dateFrame);
    m_calendar->setObjectName(QStringLiteral("btnTDCalendar"));
    m_calendar->setArrowType(Qt::DownArrow);
    // The arrow button opens its menu as soon as it is pressed. The menu's only item is the
    // calendar widget itself, placed through a QWidgetAction.
    m_calendar->setPopupMode(QToolButton::InstantPopup);
    nameField(m_calendar, said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Choose the date on a calendar")),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Choose the date on a calendar"));
    auto* calendarMenu = new QMenu(m_calendar);
    m_calendarView = new QCalendarWidget(calendarMenu);
    m_calendarView->setObjectName(QStringLiteral("calTDDate"));
    m_calendarView->setGridVisible(true);
    auto* calendarItem = new QWidgetAction(calendarMenu);
    calendarItem->setDefaultWidget(m_calendarView);
    calendarMenu->addAction(calendarItem);
    m_calendar->setMenu(calendarMenu);
    // Just before the menu opens, the calendar moves to the typed date, or to today when the
    // fields hold no valid date.
    connect(calendarMenu, &QMenu::aboutToShow, this, [this] { showTypedDateOnCalendar(); });
    // Both activated (Enter or double click) and clicked (single click) type the chosen date into
    // the fields and close the menu, so one click is enough.
    connect(m_calendarView, &QCalendarWidget::activated, this, [this, calendarMenu](QDate date) {
        typeDate(date);
        calendarMenu->close();
    });
    connect(m_calendarView, &QCalendarWidget::clicked, this, [this, calendarMenu](QDate date) {
        typeDate(date);
        calendarMenu->close();
    });
    // The layout belongs to the frame; the calendar button follows the fields, and the stretch
    // keeps both at the left.
    auto* dateRow = new QHBoxLayout(dateFrame);
    dateRow->addWidget(m_date);
    dateRow->addWidget(m_calendar);
    dateRow->addStretch(1);
    addWide(dateFrame);

    QGroupBox* weekdayFrame =
        fieldFrame("Frame12",
                   advanced ? said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Wee&kday"))
                            : said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Weekday")),
                   this);
    m_weekday = new QComboBox(weekdayFrame);
    m_weekday->setObjectName(QStringLiteral("cmbTDWeekday"));
    nameField(m_weekday, said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Weekday")),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Weekday"));
    auto* weekdayRow = new QHBoxLayout(weekdayFrame);
    weekdayRow->addWidget(m_weekday);
    weekdayRow->addStretch(1);
    addWide(weekdayFrame);

    // Repetition: the checked days replace the date or the weekday; the time of day repeats on each.
    QGroupBox* repeatFrame =
        fieldFrame("FrameRepeat", said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Repeat On")), this);
    auto* repeatRow = new QHBoxLayout(repeatFrame);
    // Seven boxes, numbered 1 to 7 from Sunday as the program counts, each named with its number.
    // A click re-runs optionClicked, which greys the date and weekday while any box is checked.
    for (int n = 1; n <= 7; ++n) {
        auto* box = new QCheckBox(shownWeekdayName(n), repeatFrame);
        box->setObjectName(QStringLiteral("chkTDRepeat%1").arg(n));
        box->setToolTip(said(QT_TRANSLATE_NOOP(
            "haltbox::SettingsPage", "Repeat at the same time of day on each day checked, in place of "
                                     "the date or the weekday")));
        connect(box, &QCheckBox::clicked, this, [this] { optionClicked(); });
        repeatRow->addWidget(box);
        m_repeat.append(box);
    }
    repeatRow->addStretch(1);
    addWide(repeatFrame);

    addLine();
    // The second note below is added with its raw source text, then given the same text
    // translated, with the locale's date pattern as %1 and 11 August 2000 typed as the fields
    // would show it as %2. Both calls use the same source string, so they find the same
    // translation.
    addNote("Label24",
            QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Select the date when you want HaltBox to Terminate "
                                                       "Windows. Either enter a Date, or select a "
                                                       "Weekday."));
    // The note names the fields in the order the locale gives them.
    addNote("Label29", QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                         "Dates are entered in %1 format. For example, 11th August 2000 "
                                         "would be %2."))
        ->setText(said("Dates are entered in %1 format. For example, 11th August 2000 would be %2.")
                      .arg(datePattern(), typedDate(QDate(2000, 8, 11))));
    finish();

    // Each row holds its weekday's number (1 Sunday ... 7 Saturday, 8 "On the same day"): the number,
    // never the text shown, is what OK stores. The names are the user's locale's, as the dates
    // around them are.
    for (int n = 1; n <= 7; ++n)
        m_weekday->addItem(shownWeekdayName(n), n);
    // Each weekday item carries its number as data, so findData in load selects by number in any
    // language. Only the Advanced dialog offers the same-day entry; in the Settings dialog that
    // stored value finds no row.
    if (advanced)
        m_weekday->addItem(said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "On the same day")),
                           kWeekdaySameDay);
    // No weekday is selected until load, so read gives weekday 0 for a page that was never loaded.
    m_weekday->setCurrentIndex(-1);
    // The date option starts chosen. optionClicked first runs from load, since setChecked emits no
    // clicked.
    m_byDate->setChecked(true);
    connect(m_byDate, &QRadioButton::clicked, this, [this] { optionClicked(); });
    connect(m_byWeekday, &QRadioButton::clicked, this, [this] { optionClicked(); });
}

void DatePage::load(bool useDate, int day, int month, int year, int weekday, std::int32_t repeatDays)
{
    // The repeat boxes are set first, because optionClicked at the end reads them through
    // repeatDays to decide what is enabled.
    for (int n = 1; n <= 7; ++n)
        m_repeat[n - 1]->setChecked(repeatsOn(repeatDays, n));
    (useDate ? m_byDate : m_byWeekday)->setChecked(true);
    m_date->setValue(NumberField::Day, numberText(day, true));
    m_date->setValue(NumberField::Month, numberText(month, true));
    m_date->setValue(NumberField::Year, numberText(year, false));
    // findData returns -1 for a weekday with no row, which clears the selection; read then stores
    // 0.
    m_weekday->setCurrentIndex(m_weekday->findData(weekday));
    // Neither setChecked nor setCurrentIndex emits clicked, so the enabled states are brought up
    // to date here.
    optionClicked();
}

void DatePage::loadFrom(const PageRecords& records)
{
    // A start-up record takes precedence over a settings record; with neither, the page keeps what
    // it shows.
    if (records.startup != nullptr) {
        const StartupTerminationSettingsRecord& r = *records.startup;
        load(r.UseDate, r.Day, r.Month, r.Year, r.Weekday, r.RepeatDays);
    } else if (records.settings != nullptr) {
        const TerminationSettingsRecord& r = *records.settings;
        load(r.UseDate, r.Day, r.Month, r.Year, r.Weekday, r.RepeatDays);
    }
}

void DatePage::read(DialogInput& in) const
{
    // All values are read whichever option is chosen; the date parts are read as field text, and
    // the weekday is 0 when nothing is selected.
    in.useDate = m_byDate->isChecked();
    in.month = m_date->value(NumberField::Month);
    in.day = m_date->value(NumberField::Day);
    in.year = m_date->value(NumberField::Year);
    const QVariant weekday = m_weekday->currentData();
    in.weekday = weekday.isValid() ? weekday.toInt() : 0;
    in.repeatDays = repeatDays();
}

// Day n sets bit n - 1: Sunday alone gives 1, Sunday and Saturday give 1 | 64 = 65, and no day
// gives 0.
std::int32_t DatePage::repeatDays() const
{
    std::int32_t mask = 0;
    for (int n = 1; n <= 7; ++n) {
        if (m_repeat[n - 1]->isChecked())
            mask |= 1 << (n - 1);
    }
    return mask;
}

std::optional<Refusal> DatePage::check(const DialogInput& in, const QDateTime& now) const
{
    return pageRefusal(m_kind, CheckedPage::Date, in, now);
}

QString DatePage::monthText() const
{
    return m_date->field(NumberField::Month)->edit()->text();
}

QString DatePage::yearText() const
{
    return m_date->field(NumberField::Year)->edit()->text();
}

void DatePage::showTypedDateOnCalendar()
{
    // The fields go through fieldValue. A date they do not form, such as 31 February or empty
    // fields, is invalid, and today is shown instead.
    const QDate typed(fieldValue(m_date->value(NumberField::Year)),
                      fieldValue(m_date->value(NumberField::Month)),
                      fieldValue(m_date->value(NumberField::Day)));
    const QDate shown = typed.isValid() ? typed : QDate::currentDate();
    // Selecting a date does not by itself bring its month into view, so the page is also turned to
    // the shown date's year and month.
    m_calendarView->setSelectedDate(shown);
    m_calendarView->setCurrentPage(shown.year(), shown.month());
}

void DatePage::typeDate(QDate date)
{
    // Fills the fields the same way load does, so a picked date looks like a loaded one.
    m_date->setValue(NumberField::Day, numberText(date.day(), true));
    m_date->setValue(NumberField::Month, numberText(date.month(), true));
    m_date->setValue(NumberField::Year, numberText(date.year(), false));
}

void DatePage::optionClicked()
{
    const bool byDate = m_byDate->isChecked();
    // A repeating record names its days: the date and the weekday are not used.
    const bool repeating = repeatDays() != 0;
    // Example: with Monday checked, both options and all date and weekday controls are disabled.
    // With no day checked and the weekday option on, only the weekday list is enabled.
    m_byDate->setEnabled(!repeating);
    m_byWeekday->setEnabled(!repeating);
    m_date->setFieldsEnabled(byDate && !repeating);
    m_calendar->setEnabled(byDate && !repeating);
    // The weekday list also gets the disabled look; the date fields are switched through
    // setFieldsEnabled.
    setEnabledLook(m_weekday, !byDate && !repeating);
}

// ---- Termination Time -----------------------------------------------------------------------------

TimePage::TimePage(const PageRow& row, const PageContext& context, QWidget* parent)
    : SettingsPage(row, parent), m_kind(context.kind)
{
    // The Settings dialog shows only the exact time fields and returns here. The options, frames
    // and minutes editor are not created for it, which is why optionClicked, load and read test
    // the kind or m_after before using them.
    if (m_kind == DialogKind::Settings) {
        static constexpr const char* kSeparators[] = {"Label25", "Label26"};
        // The hour, minute and second fields are separated by ':' and registered through
        // context.addNumberField.
        m_time = new NumberFields(timeFields(), QStringLiteral(":"), kSeparators, true,
                                  context.addNumberField, this);
        addControl(m_time);
        addLine();
        addNote(
            "Label27",
            QT_TRANSLATE_NOOP(
                "haltbox::SettingsPage",
                "When would you like HaltBox to Terminate Windows? Enter the time above, in HH:MM:SS 24 hour "
                "format."));
        addNote("Label28",
                QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                  "For example, to Terminate Windows at 11:37 pm, enter 23:37:00."));
        finish();
        return;
    }

    m_exact = addOption(
        "optTTExact", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use &exact time"),
        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Tell HaltBox to Terminate Windows at an exact time"));
    m_afterStart =
        addOption("optTTAfter", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use time &after"),
                  QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                    "Tell HaltBox to Terminate Windows after however many minutes"));

    // In the Advanced dialog the time sits in an Exact Time frame and the minutes in a Time After
    // frame; each is enabled only while its option is chosen.
    m_exactFrame =
        fieldFrame("frmTTExact", said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Exact Time")), this);
    m_exactLabel =
        new QLabel(said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Terminate Windows a&t:")), m_exactFrame);
    m_exactLabel->setObjectName(QStringLiteral("lblTTExactText1"));
    static constexpr const char* kSeparators[] = {"lblTTExactText2", "lblTTExactText3"};
    m_time = new NumberFields(timeFields(), QStringLiteral(":"), kSeparators, false, context.addNumberField,
                              m_exactFrame);
    // The label's access key moves focus to the first of the time fields.
    m_exactLabel->setBuddy(m_time->firstEdit());
    auto* exactRow = new QHBoxLayout(m_exactFrame);
    exactRow->addWidget(m_exactLabel);
    exactRow->addWidget(m_time, 1);
    addControl(m_exactFrame);

    m_afterFrame =
        fieldFrame("frmTTAfter", said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Time After")), this);
    m_afterBefore = new QLabel(m_afterFrame);
    m_afterBefore->setObjectName(QStringLiteral("lblTTAfterText1"));
    // A fitted edit three characters wide, holding 60 until load; its text drives the sentence
    // split as it changes.
    auto* after = new FittedLineEdit(3, m_afterFrame);
    after->setObjectName(QStringLiteral("txtTTAfter"));
    after->setAlignment(Qt::AlignCenter);
    after->setText(QStringLiteral("60"));
    nameField(after, said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minutes after start-up")), "");
    m_afterAfter = new QLabel(m_afterFrame);
    m_afterAfter->setObjectName(QStringLiteral("lblTTAfterText2"));
    static constexpr const char* kAfterStart =
        QT_TRANSLATE_N_NOOP("haltbox::SettingsPage", "Terminate Window&s %n minutes after it starts.");
    // The split runs once now for the starting 60 and again on every text change, so the words
    // around the field follow the plural form of the typed count.
    splitAroundCount(kAfterStart, after, m_afterBefore, m_afterAfter);
    connect(after, &QLineEdit::textChanged, this,
            [this, after] { splitAroundCount(kAfterStart, after, m_afterBefore, m_afterAfter); });
    m_afterBefore->setBuddy(after);
    auto* afterRow = new QHBoxLayout(m_afterFrame);
    afterRow->addWidget(m_afterBefore);
    afterRow->addWidget(after);
    afterRow->addWidget(m_afterAfter, 1);
    addControl(m_afterFrame);

    addLine();
    addNote("Label27", QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                         "When would you like HaltBox to Terminate Windows? To "
                                         "Terminate Windows at a specific time, enter "
                                         "the "
                                         "exact time in HH:MM:SS format. To Terminate Windows a "
                                         "set number of minutes after it starts, enter "
                                         "the "
                                         "value (in minutes) in the Time After slot."));
    finish();

    // The minutes editor takes KeyFilter::Digits, up to three characters, and is registered as the
    // minutes-after number field.
    m_after = new FieldEditor(after, KeyFilter::Digits, 3, true);
    context.addNumberField(m_after, NumberField::MinutesAfter);
    // Exact time starts chosen; optionClicked first runs from load.
    m_exact->setChecked(true);
    connect(m_exact, &QRadioButton::clicked, this, [this] { optionClicked(); });
    connect(m_afterStart, &QRadioButton::clicked, this, [this] { optionClicked(); });
}

void TimePage::load(bool exact, int hour, int minute, int second, int minutesAfter)
{
    // The option and the minutes exist only in the Advanced dialog; the time fields are set in
    // both.
    if (m_kind == DialogKind::Advanced) {
        (exact ? m_exact : m_afterStart)->setChecked(true);
        optionClicked();
        m_after->setValue(numberText(minutesAfter, false));
    }
    m_time->setValue(NumberField::Hour, numberText(hour, true));
    m_time->setValue(NumberField::Minute, numberText(minute, true));
    m_time->setValue(NumberField::Second, numberText(second, true));
}

void TimePage::loadFrom(const PageRecords& records)
{
    if (records.startup != nullptr) {
        const StartupTerminationSettingsRecord& r = *records.startup;
        load(r.ExactTime, r.Hour, r.Minute, r.Second, r.MinutesAfter);
    } else if (records.settings != nullptr) {
        const TerminationSettingsRecord& r = *records.settings;
        // A settings record has only an exact time, so exact is passed as true and minutes as 0;
        // load uses neither outside the Advanced dialog.
        load(true, r.Hour, r.Minute, r.Second, 0);
    }
}

void TimePage::read(DialogInput& in) const
{
    // The Settings dialog always reads as exact time, and its minutesAfter is empty text because
    // the field does not exist.
    in.exactTime = m_kind == DialogKind::Settings || m_exact->isChecked();
    in.hour = m_time->value(NumberField::Hour);
    in.minute = m_time->value(NumberField::Minute);
    in.second = m_time->value(NumberField::Second);
    in.minutesAfter = m_after != nullptr ? m_after->value() : QString();
}

std::optional<Refusal> TimePage::check(const DialogInput& in, const QDateTime& now) const
{
    return pageRefusal(m_kind, CheckedPage::Time, in, now);
}

void TimePage::optionClicked()
{
    // The Settings dialog has no options to follow.
    if (m_kind != DialogKind::Advanced)
        return;
    const bool exactTime = m_exact->isChecked();
    // The frames and labels are only enabled or disabled, while the minutes field also gets the
    // disabled look.
    m_exactFrame->setEnabled(exactTime);
    m_exactLabel->setEnabled(exactTime);
    m_time->setFieldsEnabled(exactTime);
    m_afterFrame->setEnabled(!exactTime);
    m_afterBefore->setEnabled(!exactTime);
    m_afterAfter->setEnabled(!exactTime);
    setEnabledLook(m_after->edit(), !exactTime);
}

// ---- Termination Type -----------------------------------------------------------------------------

TerminationTypePage::TerminationTypePage(const PageRow& row, std::optional<SessionManagerKind> plainManager,
                                         PowerActions* power, QWidget* parent)
    : SettingsPage(row, parent), m_power(power)
{
    // Force is a switch, and reboot, log off and shutdown are the plain options. The
    // session-keeping options added below join their group, since all are option buttons parented
    // to the page.
    m_force = addSwitch("chkTTypeForce", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Force Termination"),
                        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Force the Termination of Windows"));
    m_reboot = addOption("optTTypeReboot", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Reboot machine"),
                         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Reboot the computer"));
    m_logOff =
        addOption("optTTypeLogOff", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Log Off current User"),
                  QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Log Off the current user"));
    m_shutdown =
        addOption("optTTypeShutdown", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Shutdown machine"),
                  QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Shut down the computer"));
    // The actions after which the session goes on: offered where the system says "yes" (or has not
    // answered yet); otherwise shown disabled, with the reason.
    for (const SessionKeepingAction& action : sessionKeepingActions()) {
        // Each keeping option starts with no text; showAvailability writes its text and enabled
        // state. The code is stored with the button so that read and loadFrom can match stored
        // actions.
        auto* option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("optTType") + action.itemName);
        addControl(option);
        m_keepingOptions.append({action.code, option});
    }
    // While another program blocks sleep: the minutes to wait for the block to be lifted before the
    // sleep is asked for once more (0: refused at once). For the sleep actions only.
    m_inhibitBefore = new QLabel(this);
    m_inhibitBefore->setObjectName(QStringLiteral("lblTTypeInhibit"));
    auto* inhibit = new FittedLineEdit(3, this);
    inhibit->setObjectName(QStringLiteral("txtTTypeInhibit"));
    inhibit->setAlignment(Qt::AlignCenter);
    nameField(
        inhibit,
        said(
            QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minutes to wait while another program blocks sleep")),
        QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                          "Minutes to wait while another program blocks sleep, then ask again (0: do not "
                          "wait)"));
    m_inhibitAfter = new QLabel(this);
    m_inhibitAfter->setObjectName(QStringLiteral("lblTTypeInhibit2"));
    // The sentence around the wait field is split the same way as the other count sentences, once
    // now and on each change of the field.
    static constexpr const char* kInhibitWait = QT_TRANSLATE_N_NOOP(
        "haltbox::SettingsPage", "&Wait up to %n minutes while another program blocks sleep.");
    splitAroundCount(kInhibitWait, inhibit, m_inhibitBefore, m_inhibitAfter);
    connect(inhibit, &QLineEdit::textChanged, this,
            [this, inhibit] { splitAroundCount(kInhibitWait, inhibit, m_inhibitBefore, m_inhibitAfter); });
    m_inhibitBefore->setBuddy(inhibit);
    auto* inhibitLine = new QHBoxLayout;
    inhibitLine->addWidget(m_inhibitBefore);
    inhibitLine->addWidget(inhibit);
    inhibitLine->addWidget(m_inhibitAfter, 1);
    addControls(inhibitLine);
    // The wait starts at 0 until loadFrom gives another value.
    m_inhibitMinutes = new FieldEditor(inhibit, KeyFilter::Digits, 3, true);
    m_inhibitMinutes->setValue(QStringLiteral("0"));
    // These run on toggled, which also fires on setChecked, so loading a type re-runs typeChosen
    // without an explicit call.
    for (const auto& entry : m_keepingOptions)
        connect(entry.second, &QRadioButton::toggled, this, [this] { typeChosen(); });
    for (QRadioButton* option : {m_reboot, m_logOff, m_shutdown})
        connect(option, &QRadioButton::toggled, this, [this] { typeChosen(); });

    // Shown at once with whatever the power object knows, and with No when there is none; later
    // answers arrive through availabilityChanged.
    showAvailability();
    if (m_power != nullptr)
        connect(m_power, &PowerActions::availabilityChanged, this, &TerminationTypePage::showAvailability);
    // Where a plain request goes in this session.
    auto* plain = new QLabel(plainRequestNote(plainManager), this);
    // The note on where a plain request goes spans both columns and wraps.
    plain->setObjectName(QStringLiteral("lblTTypePlain"));
    plain->setWordWrap(true);
    addWide(plain);
    addLine();
    addNote(
        "Label30",
        QT_TRANSLATE_NOOP(
            "haltbox::SettingsPage",
            "How do you want HaltBox to Terminate Windows? Check 'Force Termination' if you want "
            "Termination to "
            "be "
            "forced - that is, applications are forcefully terminated. Note that you could lose any unsaved "
            "information in applications that are open when HaltBox forcefully Terminates Windows."));
    addNote("Label31",
            QT_TRANSLATE_NOOP(
                "haltbox::SettingsPage",
                "Select either Reboot, Log Off, or Shutdown. This is how HaltBox will Terminate Windows."));
    finish();
    // Reboot starts chosen, and typeChosen also runs directly so Force and the wait field match
    // it.
    m_reboot->setChecked(true);
    typeChosen();
}

void TerminationTypePage::showEvent(QShowEvent* event)
{
    // The base event is handled first. m_availabilityAsked makes the refresh happen only once,
    // however often the page is shown again.
    SettingsPage::showEvent(event);
    // The system is asked the first time the page shows its actions, not when the dialog opens on
    // another page.
    if (m_power != nullptr && !m_availabilityAsked) {
        m_availabilityAsked = true;
        m_power->refreshAvailability();
    }
}

void TerminationTypePage::typeChosen()
{
    // Force belongs to the actions that end the session; the wait for a lifted block to sleep.
    bool keeping = false;
    bool sleep = false;
    // Example: a keeping option with the Lock code gives keeping true and sleep false, so Force
    // and the wait field are both off. Any other keeping option enables the wait field, and a
    // plain option enables Force and disables the wait.
    for (const auto& [code, option] : m_keepingOptions) {
        if (option->isChecked()) {
            keeping = true;
            sleep = code != static_cast<std::int32_t>(SessionAction::Lock);
        }
    }
    m_force->setEnabled(!keeping);
    setEnabledLook(m_inhibitMinutes->edit(), sleep);
    m_inhibitBefore->setEnabled(sleep);
    m_inhibitAfter->setEnabled(sleep);
}

QRadioButton* TerminationTypePage::optionOf(std::int32_t code) const
{
    // Maps a stored type code to its plain option; any other code, kTypeSessionKeeping included,
    // gives null.
    switch (code) {
    case kTypeLogOff:
        return m_logOff;
    case kTypeShutdown:
        return m_shutdown;
    case kTypeReboot:
        return m_reboot;
    default:
        return nullptr;
    }
}

void TerminationTypePage::showAvailability()
{
    for (const auto& [code, option] : m_keepingOptions) {
        // These codes came from sessionKeepingActions, and each must be one
        // findSessionKeepingAction finds, since its result is dereferenced below.
        const SessionKeepingAction* action = findSessionKeepingAction(code);
        const ActionAvailability answer = m_power != nullptr
                                              ? m_power->availability(static_cast<SessionAction>(code))
                                              : ActionAvailability::No;
        QString text = action->menuText();
        // Needs-password and unavailable answers add a note to the menu text; Yes and Unknown show
        // the text alone.
        if (answer == ActionAvailability::NeedsAuthentication)
            text = QCoreApplication::translate("haltbox::SettingsPage", "%1 (needs your password)").arg(text);
        else if (answer == ActionAvailability::No)
            text = QCoreApplication::translate("haltbox::SettingsPage", "%1 (not available on this machine)")
                       .arg(text);
        option->setText(text);
        // A choice already made stays selectable, so that the page never changes it by itself.
        option->setEnabled(answer == ActionAvailability::Yes || answer == ActionAvailability::Unknown ||
                           option->isChecked());
    }
}

QString TerminationTypePage::plainRequestNote(std::optional<SessionManagerKind> plainManager)
{
    // With a known session manager, the note names it; otherwise it says that applications are
    // ended without being asked to save.
    if (plainManager) {
        return QCoreApplication::translate("haltbox::SettingsPage",
                                           "Without Force Termination, HaltBox asks %1, which lets "
                                           "applications save their work first.")
            .arg(sessionManagerName(*plainManager));
    }
    return QCoreApplication::translate("haltbox::SettingsPage",
                                       "HaltBox knows no session manager of this desktop: even without "
                                       "Force Termination, applications are ended without being asked to "
                                       "save their work.");
}

void TerminationTypePage::loadFrom(const PageRecords& records)
{
    const TerminationTypeRecord& r = records.options.TerminationType;
    // Force is set first. A plain type checks its option and returns, so for plain types the wait
    // minutes keep the value they had.
    m_force->setChecked(r.Force);
    if (QRadioButton* option = optionOf(r.Type)) {
        option->setChecked(true);
        return;
    }
    // The wait minutes are loaded for session-keeping and unknown types alike.
    m_inhibitMinutes->setValue(QString::number(r.InhibitMinutes));
    for (const auto& [code, option] : m_keepingOptions) {
        // Only a session-keeping record whose action matches one of the listed codes checks that
        // option.
        if (r.Type == kTypeSessionKeeping && r.Action == code) {
            option->setChecked(true);
            return;
        }
    }
    // A stored code of no known type selects none, so that OK keeps it as it is.
    for (const Action& action : haltbox::actions()) {
        // Qt will not uncheck the checked button of an auto-exclusive group directly, so
        // exclusivity is turned off around setChecked(false) and back on. Every code in actions()
        // must be one optionOf knows.
        QRadioButton* button = optionOf(action.code);
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    // The keeping options are cleared the same way, leaving the whole group unchecked; read then
    // finds no type.
    for (const auto& entry : m_keepingOptions) {
        entry.second->setAutoExclusive(false);
        entry.second->setChecked(false);
        entry.second->setAutoExclusive(true);
    }
}

void TerminationTypePage::read(DialogInput& in) const
{
    in.force = m_force->isChecked();
    // type stays empty when no option is checked; otherwise the first checked plain option sets
    // it.
    in.type.reset();
    for (const Action& action : haltbox::actions()) {
        if (optionOf(action.code)->isChecked()) {
            in.type = action.code;
            break;
        }
    }
    in.inhibitMinutes = m_inhibitMinutes->value();
    in.action = 0;
    // A checked keeping option overrides the plain type with kTypeSessionKeeping and its code;
    // otherwise action stays 0.
    for (const auto& [code, option] : m_keepingOptions) {
        if (option->isChecked()) {
            in.type = kTypeSessionKeeping;
            in.action = code;
        }
    }
}

// ---- Warning Message ------------------------------------------------------------------------------

WarningMessagePage::WarningMessagePage(const PageRow& row, const PageContext& context, QWidget* parent)
    : SettingsPage(row, parent), m_kind(context.kind)
{
    m_warning =
        addSwitch("chkWM", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Display &warning message"),
                  QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                    "Display a warning message to warn of impending Termination (toggle)"));
    m_before = new QLabel(this);
    m_before->setObjectName(QStringLiteral("lblWMText"));
    // The field is one character wide, and its editor below allows one printable character; it
    // starts at "1".
    auto* minutes = new FittedLineEdit(1, this);
    minutes->setObjectName(QStringLiteral("txtWM"));
    minutes->setAlignment(Qt::AlignCenter);
    nameField(minutes, said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minutes before Termination")),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                "Number of minutes prior to Termination to display warning message"));
    m_after = new QLabel(this);
    m_after->setObjectName(QStringLiteral("lblWMText2"));
    // Re-split on each change, so the words follow the plural form of the count wherever the
    // translation has one.
    static constexpr const char* kMinutesBefore =
        QT_TRANSLATE_N_NOOP("haltbox::SettingsPage", "&Display message %n minute(s) before Termination.");
    splitAroundCount(kMinutesBefore, minutes, m_before, m_after);
    connect(minutes, &QLineEdit::textChanged, this,
            [this, minutes] { splitAroundCount(kMinutesBefore, minutes, m_before, m_after); });
    m_before->setBuddy(minutes);
    auto* sentence = new QHBoxLayout;
    sentence->addWidget(m_before);
    sentence->addWidget(minutes);
    sentence->addWidget(m_after, 1);
    addControls(sentence);

    m_custom = new QCheckBox(said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Custom &Message:")), this);
    m_custom->setObjectName(QStringLiteral("chkWMCustom"));
    m_custom->setToolTip(said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use a custom message (toggle)")));
    // Two lines tall, with the vertical scroll bar always shown and no horizontal one; Tab moves
    // focus on instead of typing a tab.
    m_messageBox = new LinesTextEdit(2, this);
    m_messageBox->setObjectName(QStringLiteral("txtWMCustom"));
    nameField(m_messageBox, said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Custom message")),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Custom message"));
    m_messageBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_messageBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_messageBox->setTabChangesFocus(true);
    auto* custom = new QHBoxLayout;
    // The check box sits at the top of its row, beside the taller message box.
    custom->addWidget(m_custom, 0, Qt::AlignTop);
    custom->addWidget(m_messageBox, 1);
    addControls(custom);

    // The later warnings and the snooze.
    m_stagesLabel = new QLabel(
        said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Warn &again at (minutes before):")), this);
    m_stagesLabel->setObjectName(QStringLiteral("lblWMStages"));
    auto* stages = new QLineEdit(this);
    stages->setObjectName(QStringLiteral("txtWMStages"));
    nameField(stages, said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Later warnings")),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                "Up to four more warnings, in minutes before Termination, such as 5,1"));
    m_stagesLabel->setBuddy(stages);
    // The stages field takes up to 20 printable characters, such as "5,1"; the text is stored as
    // typed and judged by pageRefusal.
    auto* stagesRow = new QHBoxLayout;
    stagesRow->addWidget(m_stagesLabel);
    stagesRow->addWidget(stages, 1);
    addControls(stagesRow);

    m_snooze = new QCheckBox(said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Allow &snoozing:")), this);
    m_snooze->setObjectName(QStringLiteral("chkWMSnooze"));
    m_snooze->setToolTip(said(
        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Allow the warning to put Termination off (toggle)")));
    auto* snoozeMinutes = new FittedLineEdit(3, this);
    snoozeMinutes->setObjectName(QStringLiteral("txtWMSnoozeMinutes"));
    nameField(snoozeMinutes, said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minutes per snooze")),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minutes that one snooze puts Termination off"));
    m_snoozeMinutesLabel =
        new QLabel(said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "minutes, at most")), this);
    auto* snoozeCount = new FittedLineEdit(2, this);
    snoozeCount->setObjectName(QStringLiteral("txtWMSnoozeCount"));
    nameField(snoozeCount, said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Most snoozes")),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage", "How many times Termination may be put off"));
    m_snoozeCountLabel = new QLabel(said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "times")), this);
    auto* snoozeRow = new QHBoxLayout;
    snoozeRow->addWidget(m_snooze);
    snoozeRow->addWidget(snoozeMinutes);
    snoozeRow->addWidget(m_snoozeMinutesLabel);
    snoozeRow->addWidget(snoozeCount);
    snoozeRow->addWidget(m_snoozeCountLabel, 1);
    addControls(snoozeRow);
    addLine();
    addNote("Label34",
            QT_TRANSLATE_NOOP(
                "haltbox::SettingsPage",
                "If you would like HaltBox to display a warning message prior to Termination to warn of the "
                "impending "
                "Termination, then check the Display checkbox. Set when the message should be displayed, and "
                "enter a "
                "custom message to display if you wish."));
    finish();

    // Setting "1" emits textChanged, so the connected split runs for a count of 1 before any load.
    minutes->setText(QStringLiteral("1"));
    m_minutes = new FieldEditor(minutes, KeyFilter::Printable, 1, true);
    m_message = new MultiLineField(m_messageBox);
    // Only the warning minutes are registered as a number field; the stage and snooze fields are
    // not.
    context.addNumberField(m_minutes, NumberField::WarningMinutes);
    m_stages = new FieldEditor(stages, KeyFilter::Printable, 20, true);
    m_snoozeMinutes = new FieldEditor(snoozeMinutes, KeyFilter::Digits, 3, true);
    m_snoozeCount = new FieldEditor(snoozeCount, KeyFilter::Digits, 2, true);
    // The handlers run on clicked only, so loadFrom calls them itself.
    connect(m_snooze, &QCheckBox::clicked, this, [this] { snoozeClicked(); });
    connect(m_warning, &QCheckBox::clicked, this, [this] { warningClicked(); });
    connect(m_custom, &QCheckBox::clicked, this, [this] { customClicked(); });
}

void WarningMessagePage::loadFrom(const PageRecords& records)
{
    const WarningMessageRecord& r = records.options.WarningMessage;
    m_warning->setChecked(r.Enabled);
    // warningClicked runs twice: first to enable the custom box before customClicked, and again
    // after the snooze values are set, so snoozeClicked sees the loaded snooze switch.
    warningClicked();
    m_minutes->setValue(QString::number(r.Minutes));
    m_custom->setChecked(r.Custom);
    customClicked();
    m_message->setValue(r.Message);
    m_stages->setValue(r.Stages);
    m_snooze->setChecked(records.options.Snooze.Enabled);
    m_snoozeMinutes->setValue(QString::number(records.options.Snooze.Minutes));
    m_snoozeCount->setValue(QString::number(records.options.Snooze.Count));
    warningClicked();
}

void WarningMessagePage::read(DialogInput& in) const
{
    in.warningEnabled = m_warning->isChecked();
    in.warningMinutes = m_minutes->value();
    in.customMessage = m_custom->isChecked();
    in.message = m_message->value();
    in.warningStages = m_stages->value();
    // Snooze counts as enabled only while the warning itself is on; the minutes and count are read
    // either way.
    in.snoozeEnabled = m_warning->isChecked() && m_snooze->isChecked();
    in.snoozeMinutes = m_snoozeMinutes->value();
    in.snoozeCount = m_snoozeCount->value();
}

std::optional<Refusal> WarningMessagePage::check(const DialogInput& in, const QDateTime& now) const
{
    return pageRefusal(m_kind, CheckedPage::WarningMessage, in, now);
}

void WarningMessagePage::warningClicked()
{
    const bool on = m_warning->isChecked();
    // The warning switch gates the minutes, their words and the custom box; customClicked then
    // gates the message box on its own check.
    setEnabledLook(m_minutes->edit(), on);
    m_before->setEnabled(on);
    m_after->setEnabled(on);
    m_custom->setEnabled(on);
    customClicked();
    // Stops before the stage and snooze controls while m_stages is null.
    if (m_stages == nullptr)
        return;
    m_stagesLabel->setEnabled(on);
    setEnabledLook(m_stages->edit(), on);
    m_snooze->setEnabled(on);
    snoozeClicked();
}

void WarningMessagePage::customClicked()
{
    setEnabledLook(m_messageBox, m_custom->isChecked());
}

void WarningMessagePage::snoozeClicked()
{
    // The snooze fields need both the warning and the snooze switches on, matching what read
    // stores.
    const bool on = m_warning->isChecked() && m_snooze->isChecked();
    setEnabledLook(m_snoozeMinutes->edit(), on);
    setEnabledLook(m_snoozeCount->edit(), on);
    m_snoozeMinutesLabel->setEnabled(on);
    m_snoozeCountLabel->setEnabled(on);
}

// ---- Trigger ---------------------------------------------------------------------------------------

TriggerPage::TriggerPage(const PageRow& row, DialogKind kind, IdleMonitor* idle, QWidget* parent)
    : SettingsPage(row, parent), m_kind(kind), m_idle(idle)
{
    m_moment = addOption(
        "optTrgMoment", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "At the &moment of the date and time"),
        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Terminate at the date and time set on their pages"));
    m_program = addOption(
        "optTrgProgram", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "When a &program ends"),
        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Terminate when every program of these names has ended"));
    m_programs = new QLineEdit(this);
    m_programs->setObjectName(QStringLiteral("txtTrgPrograms"));
    m_programsLabel =
        label("lblTrgPrograms", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "P&rograms:"), m_programs);
    nameField(m_programs, nameOfCaption(m_programsLabel->text()),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                "The names of the programs, separated by commas (firefox, rsync)"));
    auto* programsRow = new QHBoxLayout;
    // The programs row is indented by two 'M' widths, so it lines up under the option it belongs
    // to.
    programsRow->addSpacing(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 2);
    programsRow->addWidget(m_programsLabel);
    programsRow->addWidget(m_programs, 1);
    addControls(programsRow);

    m_away = addOption("optTrgIdle", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "When I have been &away"),
                       QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                         "Terminate when no key or mouse has been used for these minutes"));
    m_minutesBefore = new QLabel(this);
    m_minutesBefore->setObjectName(QStringLiteral("lblTrgIdle"));
    auto* minutes = new FittedLineEdit(3, this);
    minutes->setObjectName(QStringLiteral("txtTrgIdle"));
    minutes->setAlignment(Qt::AlignCenter);
    nameField(minutes, said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minutes away")),
              QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minutes without input, from 1 to 999"));
    m_minutesAfter = new QLabel(this);
    m_minutesAfter->setObjectName(QStringLiteral("lblTrgIdle2"));
    // The idle minutes sentence is split around its field like the other count sentences.
    static constexpr const char* kIdleFor =
        QT_TRANSLATE_N_NOOP("haltbox::SettingsPage", "&Idle for %n minutes.");
    splitAroundCount(kIdleFor, minutes, m_minutesBefore, m_minutesAfter);
    connect(minutes, &QLineEdit::textChanged, this,
            [this, minutes] { splitAroundCount(kIdleFor, minutes, m_minutesBefore, m_minutesAfter); });
    m_minutesBefore->setBuddy(minutes);
    auto* minutesRow = new QHBoxLayout;
    minutesRow->addSpacing(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 2);
    minutesRow->addWidget(m_minutesBefore);
    minutesRow->addWidget(minutes);
    minutesRow->addWidget(m_minutesAfter, 1);
    addControls(minutesRow);
    // Shows the idle source in use, or why there is none; showIdleSource fills it now and on each
    // ready signal.
    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("lblTrgIdleSource"));
    m_source->setWordWrap(true);
    addControl(m_source);

    m_latest =
        addSwitch("chkTrgLatest",
                  QT_TRANSLATE_NOOP("haltbox::SettingsPage", "The date and time stand as the &latest moment"),
                  QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                    "Terminate at the date and time at the latest, even if the program "
                                    "has not ended or you have not been away (toggle)"));
    addLine();
    addNote(
        "lblTrgNote",
        QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                          "HaltBox can wait for programs to end, such as a download or a backup, or for you "
                          "to be away, and then Terminate after the warning. A program is known by its "
                          "name, as the system lists it."));
    finish();

    // The idle minutes editor takes KeyFilter::Digits, up to three characters.
    m_minutes = new FieldEditor(minutes, KeyFilter::Digits, 3, true);
    for (QRadioButton* option : {m_moment, m_program, m_away})
        connect(option, &QRadioButton::clicked, this, [this] { kindClicked(); });
    // Without an idle monitor, the source line and check both give the no-source reason.
    if (m_idle)
        connect(m_idle, &IdleMonitor::ready, this, [this] { showIdleSource(); });
    // The moment option starts chosen, and kindClicked runs at once since setChecked does not emit
    // clicked.
    m_moment->setChecked(true);
    kindClicked();
    showIdleSource();
}

QString TriggerPage::shownPrograms(const QStringList& programs)
{
    // Example: ["firefox", "rsync"] is shown as "firefox, rsync".
    return programs.join(QStringLiteral(", "));
}

QStringList TriggerPage::enteredPrograms(const QString& text)
{
    // Splits on commas, trims each part and drops empty parts: " firefox, ,rsync " gives
    // ["firefox", "rsync"].
    QStringList names;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

void TriggerPage::loadFrom(const PageRecords& records)
{
    // The settings record's trigger is used when there is one, else the start-up record's.
    const TriggerRecord& r =
        records.settings != nullptr ? records.settings->Trigger : records.startup->Trigger;
    // Kinds other than program-ends and idle, unknown ones included, show as the moment option.
    QRadioButton* option = r.Kind == kTriggerProgramEnds ? m_program
                           : r.Kind == kTriggerIdle      ? m_away
                                                         : m_moment;
    option->setChecked(true);
    m_programs->setText(shownPrograms(r.Programs));
    m_minutes->setValue(QString::number(r.IdleMinutes));
    m_latest->setChecked(r.Latest);
    kindClicked();
}

void TriggerPage::read(DialogInput& in) const
{
    // The programs, the latest switch and the minutes are read whichever kind is chosen.
    in.trigger.Kind = m_program->isChecked() ? kTriggerProgramEnds
                      : m_away->isChecked()  ? kTriggerIdle
                                             : kTriggerMoment;
    in.trigger.Programs = enteredPrograms(m_programs->text());
    in.trigger.Latest = m_latest->isChecked();
    in.idleMinutes = m_minutes->value();
}

std::optional<Refusal> TriggerPage::check(const DialogInput& in, const QDateTime& now) const
{
    // now is not used. In the Advanced dialog nothing is checked while start-up activation is off.
    static_cast<void>(now);
    // The Advanced Settings check nothing while activation at start-up is off.
    if (m_kind == DialogKind::Advanced && !in.startup.ActivateAtStartup)
        return std::nullopt;
    // An empty program list is refused first. Then each name is checked in order, and the first
    // one holding '/' or the folder separator, such as "bin/rsync", is refused and named in the
    // message.
    if (in.trigger.Kind == kTriggerProgramEnds) {
        if (in.trigger.Programs.isEmpty())
            return Refusal{id(), said(QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                                        "Please enter the name of at least one program."))};
        for (const QString& name : in.trigger.Programs) {
            if (name.contains(QLatin1Char('/')) || name.contains(kFolderSeparator))
                return Refusal{id(), said(QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                                            "A program's name cannot hold \"/\": %1"))
                                         .arg(name)};
        }
    }
    if (in.trigger.Kind == kTriggerIdle) {
        const int minutes = fieldValue(in.idleMinutes);
        // The minutes go through fieldValue and must lie between kIdleMinutesMin and
        // kIdleMinutesMax; the message gives that range as 1 to 999.
        if (minutes < kIdleMinutesMin || minutes > kIdleMinutesMax)
            return Refusal{id(), said(QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                                        "Please enter from 1 to 999 minutes away."))};
        // Minutes in range are still refused while no idle source can answer.
        if (const QString reason = idleRefusalReason(); !reason.isEmpty())
            return Refusal{id(), said(QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                                        "HaltBox cannot tell when you are away: %1"))
                                     .arg(reason)};
    }
    return std::nullopt;
}

QString TriggerPage::idleRefusalReason() const
{
    // The reasons are tried in order: no monitor, a monitor still asking, then a ready monitor
    // without a source. An empty string means the source can be used.
    if (!m_idle)
        return said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "this system offers no idle source."));
    if (!m_idle->isReady())
        return said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "the idle sources are still being asked."));
    if (!m_idle->available())
        return m_idle->unavailableReason();
    return QString();
}

void TriggerPage::showIdleSource()
{
    // The source is named only when the monitor exists, is ready and has a source; otherwise the
    // same reason as check is shown.
    if (m_idle && m_idle->isReady() && m_idle->available())
        m_source->setText(
            said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Idle source: %1")).arg(m_idle->sourceName()));
    else
        m_source->setText(
            said(QT_TRANSLATE_NOOP("haltbox::SettingsPage", "No idle source: %1")).arg(idleRefusalReason()));
}

void TriggerPage::kindClicked()
{
    // The programs field follows the program option and the minutes follow the away option; latest
    // only applies to a waiting trigger, so it is disabled for the moment option.
    const bool program = m_program->isChecked();
    const bool away = m_away->isChecked();
    m_programsLabel->setEnabled(program);
    setEnabledLook(m_programs, program);
    m_minutesBefore->setEnabled(away);
    setEnabledLook(m_minutes->edit(), away);
    m_minutesAfter->setEnabled(away);
    m_latest->setEnabled(program || away);
}

// ---- Automatic Termination Startup Settings ---------------------------------------------------------

StartupPage::StartupPage(const PageRow& row, QWidget* parent) : SettingsPage(row, parent)
{
    // This page puts its note and line above the controls, unlike the others.
    addNote("Label5", QT_TRANSLATE_NOOP(
                          "haltbox::SettingsPage",
                          "HaltBox can be told to activate Automatic Termination when Windows starts up."));
    addLine();
    m_startup = addSwitch(
        "chkStartup", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Start HaltBox when Windows starts up"),
        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Run HaltBox when Windows starts (toggle)"));
    // The two start options are indented two average character widths under the start switch.
    const int indent = 2 * fontMetrics().averageCharWidth();
    m_interface = addOption("optSUInterface",
                            QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Start the HaltBox I&nterface"),
                            QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                              "When HaltBox starts with Windows, show the full interface"),
                            indent);
    m_icon = addOption("optSUIcon",
                       QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Start with system tray &Icon only"), "",
                       indent);
    m_activate = addSwitch(
        "chkSUActivate",
        QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Activate Automatic Termination when Windows starts"),
        QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                          "Allow HaltBox to activate Automatic Termination when Windows starts"));
    finish();
    // Icon-only start is the default choice.
    m_icon->setChecked(true);
    connect(m_startup, &QCheckBox::clicked, this, [this] { startupClicked(); });
    connect(m_activate, &QCheckBox::clicked, this, [this] { activateClicked(); });
}

void StartupPage::loadFrom(const PageRecords& records)
{
    // Without a start-up options record the page keeps its defaults, and m_logEvents keeps
    // whatever it held.
    if (records.startupOptions == nullptr)
        return;
    const StartupOptionsRecord& r = *records.startupOptions;
    // LogEvents has no control; it is held here for read.
    m_logEvents = r.LogEvents;
    m_activate->setChecked(r.ActivateAtStartup);
    (r.StartInterface ? m_interface : m_icon)->setChecked(true);
    m_startup->setChecked(r.StartWithWindows);
    // startupClicked and then activateClicked recompute m_startupActivation from the loaded
    // switches, since setChecked emits no clicked.
    startupClicked();
    activateClicked();
    if (!r.StartWithWindows)
        m_startupActivation = false;
}

void StartupPage::read(DialogInput& in) const
{
    // The system log's switch has no control: it is written back as it was read.
    in.startup = {m_startup->isChecked(), m_interface->isChecked(), m_activate->isChecked(), m_logEvents};
    // activatesAtStartup is true only when both the start switch and the activate switch were on
    // at the last handler run.
    in.activatesAtStartup = m_startupActivation;
}

void StartupPage::startupClicked()
{
    const bool on = m_startup->isChecked();
    m_interface->setEnabled(on);
    m_icon->setEnabled(on);
    m_activate->setEnabled(on);
    // Turning the start switch on recomputes activation from the activate switch; turning it off
    // clears the flag but leaves the activate switch's check mark as it is.
    if (on)
        activateClicked();
    else
        m_startupActivation = false;
}

void StartupPage::activateClicked()
{
    // Activation counts only while starting with the system is also on.
    m_startupActivation = m_activate->isChecked() && m_startup->isChecked();
}

} // namespace haltbox
