#include "ui/settings/settings_pages.h"

#include "ui/common/twips_layout.h"
#include "ui/common/window_helpers.h"

#include <QAbstractButton>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace haltbox {

namespace {

using K = ControlKind;

// Explanatory labels and switches span the page's text column.
constexpr int kColumn = 720;
constexpr int kColumnWidth = 4815;
constexpr int kLine = 255;

ControlRow icon()
{
    return {K::Picture, "imgPage", {120, 240, 480, 480}};
}

// The etched line across the page that sets the explanations apart from the controls above them.
ControlRow line(int top)
{
    return {K::Separator, "", {120, top, 5400, 30}};
}

ControlRow note(const char* name, int top, int height, const char* text)
{
    return {K::Label, name, {kColumn, top, kColumnWidth, height}, text};
}

ControlRow check(const char* name, int left, int top, int width, const char* text, const char* tip = "")
{
    return {K::CheckBox, name, {left, top, width, kLine}, text, tip};
}

ControlRow option(const char* name, int left, int top, int width, const char* text, const char* tip = "")
{
    return {K::OptionButton, name, {left, top, width, kLine}, text, tip};
}

// The button face in the disabled state of a field, so that a greyed field looks like the page.
void giveDisabledLook(QWidget* control)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
    control->setPalette(palette);
}

bool isChecked(const SettingsPage& page, const char* name)
{
    return page.get<QCheckBox>(name)->isChecked();
}

// The names a screen reader gives the fields and lists that no label names, or that the label beside
// them names less clearly; every other field takes its label's text.
struct FieldName
{
    const char* field;
    const char* name;
};

const FieldName kFieldNames[] = {
    {"txtTDMonth", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Month")},
    {"txtTDDay", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Day")},
    {"txtTDYear", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Year")},
    {"cmbTDWeekday", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Weekday")},
    {"txtTTHour", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Hour")},
    {"txtTTMinute", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minute")},
    {"txtTTSecond", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Second")},
    {"txtTTAfter", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minutes after start-up")},
    {"txtWM", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minutes before Termination")},
    {"txtWMCustom", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Custom message")},
    {"lstEject", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Drives to eject")},
    {"lstFolders", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Folders to clear")},
};

// A label's text as a name: without its access key's '&', blanks or closing colon.
QString nameOfCaption(const QString& caption)
{
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        name += caption[i];
    }
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

// Gives every field and list of a page its name for a screen reader, and its tooltip as its
// description.
void nameFields(const Controls& controls, std::span<const ControlRow> rows)
{
    for (const ControlRow& row : rows) {
        if (row.kind != ControlKind::TextBox && row.kind != ControlKind::MultiLineText &&
            row.kind != ControlKind::ComboBox && row.kind != ControlKind::ListBox)
            continue;
        QWidget* field = controls.widget(row.name);
        QString name;
        for (const FieldName& known : kFieldNames) {
            if (qstrcmp(known.field, row.name) == 0)
                name = QCoreApplication::translate("haltbox::SettingsPage", known.name);
        }
        for (const ControlRow& label : rows) {
            if (name.isEmpty() && label.kind == ControlKind::Label && qstrcmp(label.buddy, row.name) == 0)
                name = nameOfCaption(controls.get<QLabel>(label.name)->text());
        }
        if (name.isEmpty())
            name = field->toolTip();
        field->setAccessibleName(name);
        field->setAccessibleDescription(field->toolTip());
    }
}

} // namespace

QString shownWeekdayName(int n, const QLocale& locale)
{
    if (n < 1 || n > 7)
        return {};
    // The program counts from Sunday (1), the locale from Monday (1) to Sunday (7). A name that
    // stands alone in a list begins with a capital, as "Sunday" does, whatever the language.
    const QString name = locale.standaloneDayName(n == 1 ? 7 : n - 1, QLocale::LongFormat);
    return name.isEmpty() ? name : locale.toUpper(name.left(1)) + name.mid(1);
}

namespace {

// A sentence with a field inside it ("Terminate Windows [60] minutes after it starts.") is one text
// for translators, with %1 where the field stands: the label before the field shows the words
// before it, the label after the field the rest, so that each language orders its own words.
struct SentenceAroundField
{
    const char* before;
    const char* after;
};
constexpr SentenceAroundField kSentencesAroundFields[] = {
    {"lblTTAfterText1", "lblTTAfterText2"},
    {"lblWMText", "lblWMText2"},
};

void splitSentencesAroundFields(const Controls& controls)
{
    for (const SentenceAroundField& s : kSentencesAroundFields) {
        if (!controls.contains(s.before))
            continue;
        auto* before = controls.get<QLabel>(s.before);
        const QString sentence = before->text();
        const qsizetype field = sentence.indexOf(u"%1");
        if (field < 0)
            continue;
        before->setText(sentence.left(field));
        controls.get<QLabel>(s.after)->setText(sentence.mid(field + 2).trimmed());
    }
}

} // namespace

void setEnabledLook(QWidget* control, bool bEnabled)
{
    control->setEnabled(bEnabled);
    giveDisabledLook(control);
}

SettingsPage::SettingsPage(QGroupBox* frame, std::span<const ControlRow> rows)
    : m_frame(frame), m_controls(makeControls(frame, rows, "haltbox::SettingsPage"))
{
    nameFields(m_controls, rows);
    splitSentencesAroundFields(m_controls);
    fitTexts(frame);
}

void SettingsPage::fitTexts(QWidget* page)
{
    const LayoutBatch once; // the dialog is laid out once, when every text is in
    // Every control takes the page's font, fields and lists included (a control built inside a
    // hidden frame would otherwise keep the desktop's size).
    for (QWidget* control : page->findChildren<QWidget*>())
        control->setFont(page->font());
    // Texts are placed for an 8 point font of narrow letters; where a wider or larger font needs more
    // room, the page's twips layout grows the control and moves what lies beside and under it.
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        // A place one line high holds one line, whatever the font; a taller place wraps its text.
        if (label->height() < twipsToPixels(label, kLine + kLine / 2))
            setFittedText(label, label->text());
        else
            fitWrappedText(label);
    }
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
        fitButtonText(button);
}

// ---- Welcome ------------------------------------------------------------------------------------

namespace {
std::vector<ControlRow> welcomeRows(DialogKind kind)
{
    return {
        icon(),
        note("Label1", 240, 960,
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
                       "Termination to be activated when Windows starts.")),
        note("Label2", 1320, 960,
             QT_TRANSLATE_NOOP(
                 "haltbox::SettingsPage",
                 "Navigate through the various option screens by using the list at left. Hover the mouse "
                 "cursor over the item in question to view a short description, and click on an item to "
                 "view the option screen.")),
        note("Label3", 2400, 960,
             QT_TRANSLATE_NOOP(
                 "haltbox::SettingsPage",
                 "Once you are done making changes, click 'OK' below to save changes and exit this dialog. "
                 "Alternatively, click 'Cancel' to discard all changes and close this dialog.")),
    };
}
} // namespace

WelcomePage::WelcomePage(QGroupBox* frame, DialogKind kind) : SettingsPage(frame, welcomeRows(kind)) {}

// ---- Countdown and Double Click Termination -------------------------------------------------------

namespace {
const ControlRow kCountdownRows[] = {
    icon(),
    check("chkCountdown", kColumn, 360, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Display &Countdown"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Display a countdown timer (toggle)")),
    line(780),
    note("Label4", 960, 1200,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "The Countdown feature can display the remaining time "
                                                    "before Termination. If you want to display the "
                                                    "countdown timer, the check the 'Display Countdown' "
                                                    "checkbox. If you do not want to see the timer, "
                                                    "then uncheck the checkbox.")),
};
const ControlRow kDctRows[] = {
    icon(),
    check("chkDCT", kColumn, 360, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Enable &Double Click Termination"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Enable Double Click Termination (toggle)")),
    line(780),
    note("Label5", 960, 480,
         QT_TRANSLATE_NOOP(
             "haltbox::SettingsPage",
             "Double Click Termination (DCT) allows you to Terminate Windows with a quick double-click on "
             "HaltBox's "
             "system tray icon.")),
    note(
        "Label6", 1440, 960,
        QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                          "The method of Termination will depend on what you set for the Termination Type.")),
};
} // namespace

SwitchPage::SwitchPage(QGroupBox* frame, Which which)
    : SettingsPage(frame, which == Which::Countdown ? std::span<const ControlRow>(kCountdownRows)
                                                    : std::span<const ControlRow>(kDctRows)),
      m_which(which), m_switch(get<QCheckBox>(which == Which::Countdown ? "chkCountdown" : "chkDCT"))
{
}

void SwitchPage::loadFrom(const PageRecords& records)
{
    if (m_which == Which::Countdown)
        load(records.options.Countdown);
    else
        load(records.settings != nullptr && records.settings->DoubleClickTermination);
}

void SwitchPage::read(DialogInput& in) const
{
    (m_which == Which::Countdown ? in.countdown : in.doubleClickTermination) = value();
}

void SwitchPage::load(bool on)
{
    m_switch->setChecked(on);
}

bool SwitchPage::value() const
{
    return m_switch->isChecked();
}

// ---- Password Protect -----------------------------------------------------------------------------

namespace {
const ControlRow kPasswordRows[] = {
    icon(),
    check("chkPP", kColumn, 360, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Password pro&tect deactivation"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                            "Password protect the deactivation of Automatic Termination (toggle)")),
    {K::Label,
     "lblPPPasswordText",
     {720, 1040, 825, kLine},
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Password:"),
     "",
     "",
     {},
     false,
     "txtPPPassword"},
    {K::TextBox,
     "txtPPPassword",
     {1560, 1000, 2295, 285},
     "",
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Enter a password")},
    check("chkPPMask", 4080, 1040, 1455, QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Mask Password"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Hide the password behind asterixes (*) (toggle)")),
    {K::Label,
     "lblPPQuestionText",
     {720, 1600, 1545, kLine},
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Reminder &Question:"),
     "",
     "",
     {},
     false,
     "txtPPQuestion"},
    {K::TextBox,
     "txtPPQuestion",
     {2280, 1560, 3255, 285},
     "",
     QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                       "Question that will be presented in case the password is forgotten")},
    {K::Label,
     "lblPPAnswerText",
     {720, 1960, 1545, kLine},
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Reminder &Answer:"),
     "",
     "",
     {},
     false,
     "txtPPAnswer"},
    {K::TextBox,
     "txtPPAnswer",
     {2280, 1920, 3255, 285},
     "",
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Answer for the above question")},
    line(2280),
    note("Label18", 2400, 800,
         QT_TRANSLATE_NOOP(
             "haltbox::SettingsPage",
             "If you elected to allow the deactivation of Automatic Termination, then you can lock the "
             "deactivation with a password so that only users who know the password can deactivate Automatic "
             "Termination.")),
    note("Label21", 3240, 300,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use Reminders just in case you forget the password.")),
};
} // namespace

PasswordProtectPage::PasswordProtectPage(QGroupBox* frame, const PageContext& context)
    : SettingsPage(frame, kPasswordRows), m_kind(context.kind),
      m_password(new FieldEditor(get<QLineEdit>("txtPPPassword"), KeyFilter::Password, 255, false)),
      m_question(new FieldEditor(get<QLineEdit>("txtPPQuestion"), KeyFilter::None, 255, false)),
      m_answer(new FieldEditor(get<QLineEdit>("txtPPAnswer"), KeyFilter::None, 255, false)),
      m_enabled(get<QCheckBox>("chkPP")),
      m_mask(get<QCheckBox>("chkPPMask")), m_labels{get<QLabel>("lblPPPasswordText"),
                                                    get<QLabel>("lblPPQuestionText"),
                                                    get<QLabel>("lblPPAnswerText")}
{
    m_mask->setChecked(true);
    maskWithAsterisks(m_password->edit());
    m_password->edit()->setEchoMode(QLineEdit::Password);
    QObject::connect(m_enabled, &QCheckBox::clicked, frame, [this] { ppClicked(); });
    QObject::connect(m_mask, &QCheckBox::clicked, frame, [this] { maskClicked(); });
}

void PasswordProtectPage::load(const PasswordProtectRecord& r)
{
    m_enabled->setChecked(r.Enabled);
    ppClicked();
    m_mask->setChecked(r.Mask);
    maskClicked();
    m_password->setValue(r.Password);
    m_question->setValue(r.Question);
    m_answer->setValue(r.Answer);
}

void PasswordProtectPage::loadFrom(const PageRecords& records)
{
    load(records.options.PasswordProtect);
}

void PasswordProtectPage::read(DialogInput& in) const
{
    in.passwordProtect = value();
}

std::optional<Refusal> PasswordProtectPage::check(const DialogInput& in, const QDateTime& now) const
{
    return pageRefusal(m_kind, CheckedPage::PasswordProtect, in, now);
}

PasswordProtectRecord PasswordProtectPage::value() const
{
    PasswordProtectRecord r;
    r.Enabled = m_enabled->isChecked();
    r.Mask = m_mask->isChecked();
    r.Password = m_password->value();
    r.Question = m_question->value();
    r.Answer = m_answer->value();
    return r;
}

void PasswordProtectPage::enablePP(bool bEnabled)
{
    setEnabledLook(m_password->edit(), bEnabled);
    m_mask->setEnabled(bEnabled);
    setEnabledLook(m_question->edit(), bEnabled);
    setEnabledLook(m_answer->edit(), bEnabled);
    for (QLabel* label : m_labels)
        label->setEnabled(bEnabled);
}

void PasswordProtectPage::enableDeactivation(bool bEnabled)
{
    m_enabled->setEnabled(bEnabled);
    enablePP(bEnabled);
    if (!m_enabled->isChecked() || bEnabled)
        ppClicked();
}

void PasswordProtectPage::ppClicked()
{
    const bool deactivation = m_deactivation == nullptr || m_deactivation->isChecked();
    enablePP(m_enabled->isChecked() && deactivation);
}

void PasswordProtectPage::maskClicked()
{
    m_password->edit()->setEchoMode(m_mask->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
}

// ---- Deactivation ---------------------------------------------------------------------------------

namespace {
const ControlRow kDeactivationRows[] = {
    icon(),
    check("chkDeactivation", kColumn, 360, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Allow users to deactivate Automatic Termination"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                            "Allow the deactivation of Automatic Termination (toggle)")),
    line(780),
    note("Label7", 960, 480,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Checking this option will allow users (including "
                                                    "yourself) to deactivate Automatic Termination once "
                                                    "it has been activated.")),
    note("Label8", 1440, 700,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "If you uncheck this option, you and other users will "
                                                    "not be able to stop the Termination sequence "
                                                    "once Automatic Termination is activated.")),
    note("Label9", 2160, 960,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                           "It is recommended that you allow the deactivation of Automatic Termination.")),
};
} // namespace

DeactivationPage::DeactivationPage(QGroupBox* frame, PasswordProtectPage& pp)
    : SettingsPage(frame, kDeactivationRows), m_pp(pp), m_switch(get<QCheckBox>("chkDeactivation"))
{
    m_switch->setChecked(true);
    pp.m_deactivation = m_switch;
    QObject::connect(m_switch, &QCheckBox::clicked, frame, [this] { clicked(); });
}

void DeactivationPage::load(bool on)
{
    m_switch->setChecked(on);
    clicked();
}

void DeactivationPage::loadFrom(const PageRecords& records)
{
    load(records.options.Deactivation);
}

void DeactivationPage::read(DialogInput& in) const
{
    in.deactivation = value();
}

bool DeactivationPage::value() const
{
    return m_switch->isChecked();
}

void DeactivationPage::clicked()
{
    m_pp.enableDeactivation(value());
}

// ---- Eject ----------------------------------------------------------------------------------------

namespace {
const ControlRow kEjectRows[] = {
    icon(),
    check("chkEject", kColumn, 360, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Perform disk &ejection when Terminating"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Eject the selected disks when Terminating (toggle)")),
    {K::ListBox,
     "lstEject",
     {720, 960, 4815, 960},
     "",
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "List of ejectable drives")},
    line(2040),
    note("Label10", 2160, 480,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Disk Ejection allows HaltBox to attempt to eject "
                                                    "removable disks from their drives before HaltBox "
                                                    "Terminates Windows.")),
    note("Label11", 2640, 900,
         QT_TRANSLATE_NOOP(
             "haltbox::SettingsPage",
             "Put a check next to the drive(s) you want ejected before HaltBox Terminates Windows.")),
};
constexpr int kListedRole = Qt::UserRole + 1;
constexpr int kLetterRole = Qt::UserRole + 2;
} // namespace

EjectPage::EjectPage(QGroupBox* frame) : SettingsPage(frame, kEjectRows)
{
    QObject::connect(get<QCheckBox>("chkEject"), &QCheckBox::clicked, frame, [this] { clicked(); });
}

void EjectPage::addRow(QChar letter, const QString& text, bool checked, Row row)
{
    auto* list = get<QListWidget>("lstEject");
    int at = 0;
    while (at < list->count() && list->item(at)->data(kLetterRole).toChar() < letter)
        ++at;
    auto* item = new QListWidgetItem(text.toUpper());
    // A drive that is never ejected cannot be chosen: its box stays empty.
    item->setFlags(row == Row::NeverEjected
                       ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                       : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked && row != Row::NeverEjected ? Qt::Checked : Qt::Unchecked);
    item->setData(kListedRole, row != Row::Absent);
    item->setData(kLetterRole, letter);
    if (row != Row::Ejectable) {
        item->setForeground(list->palette().brush(QPalette::Disabled, QPalette::Text));
        item->setToolTip(row == Row::Absent
                             ? QCoreApplication::translate("haltbox::SettingsPage",
                                                           "This drive is not attached now; it stays chosen.")
                             : QCoreApplication::translate("haltbox::SettingsPage",
                                                           "This drive is fixed in the computer, and HaltBox "
                                                           "never ejects it."));
        item->setData(Qt::AccessibleDescriptionRole, item->toolTip());
    }
    list->insertItem(at, item);
}

void EjectPage::load(const EjectRecord& r)
{
    get<QCheckBox>("chkEject")->setChecked(r.Enabled);
    clicked();
    get<QListWidget>("lstEject")->clear();
    for (const QChar c : r.Drives) {
        const QChar letter = c.toUpper();
        if (!letter.isLetter() || letter.unicode() > u'Z')
            continue;
        bool seen = false;
        for (int i = 0; i < get<QListWidget>("lstEject")->count(); ++i)
            seen = seen || get<QListWidget>("lstEject")->item(i)->data(kLetterRole).toChar() == letter;
        if (!seen)
            addRow(letter, QString(letter) + QLatin1Char(':'), true, Row::Absent);
    }
}

void EjectPage::loadFrom(const PageRecords& records)
{
    load(records.options.Eject);
}

void EjectPage::read(DialogInput& in) const
{
    in.eject = value();
}

void EjectPage::setDrives(const QList<DriveEntry>& drives)
{
    auto* list = get<QListWidget>("lstEject");
    for (const DriveEntry& drive : drives) {
        const QChar letter = drive.letter.toUpper();
        bool kept = false;
        bool checked = false;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(kLetterRole).toChar() == letter) {
                kept = true;
                checked = list->item(i)->checkState() == Qt::Checked;
                delete list->takeItem(i);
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
    auto* list = get<QListWidget>("lstEject");
    // A line of its own below the kept letters, which stay as they are: it names no drive, cannot be
    // checked or selected, and sorts after every letter.
    auto* item = new QListWidgetItem(QCoreApplication::translate(
        "haltbox::SettingsPage", "The drives cannot be listed now: the drive service did not "
                                 "answer. Letters kept above stay chosen."));
    item->setFlags(Qt::ItemIsEnabled);
    item->setData(kLetterRole, QChar(0xFFFF));
    item->setForeground(list->palette().brush(QPalette::Disabled, QPalette::Text));
    QFont font = item->font();
    font.setItalic(true);
    item->setFont(font);
    item->setToolTip(item->text());
    list->addItem(item);
}

EjectRecord EjectPage::value() const
{
    EjectRecord r;
    r.Enabled = isChecked(*this, "chkEject");
    QStringList checked;
    auto* list = get<QListWidget>("lstEject");
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            checked << QString(list->item(i)->data(kLetterRole).toChar());
    }
    r.Drives = checked.join(QString());
    return r;
}

void EjectPage::clicked()
{
    setEnabledLook(get<QListWidget>("lstEject"), isChecked(*this, "chkEject"));
}

// ---- Folders --------------------------------------------------------------------------------------

namespace {
const ControlRow kFolderRows[] = {
    icon(),
    check("chkFolders", kColumn, 360, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Clear selected folders when Terminating"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Clear folders when Terminating (toggle)")),
    {K::Label,
     "lblFoldersText",
     {720, 1000, 585, kLine},
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Folder:"),
     "",
     "",
     {},
     false,
     "txtFolders"},
    {K::TextBox,
     "txtFolders",
     {1320, 960, 4215, 285},
     "",
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Folder name")},
    {K::Button,
     "btnFoldersAdd",
     {720, 1320, 1215, 375},
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Add"),
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Add the selected folder to the list")},
    {K::Button,
     "btnFoldersRemove",
     {2040, 1320, 1215, 375},
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Remove"),
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Remove the selected folder from the list")},
    {K::Button,
     "btnFoldersBrowse",
     {4320, 1320, 1215, 375},
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Browse..."),
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Browse for a folder")},
    {K::ListBox,
     "lstFolders",
     {720, 1800, 4815, 840},
     "",
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "List of folders to be emptied at Termination")},
    line(2760),
    note("Label13", 2880, 700,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                           "HaltBox can clear selected folders when Terminating Windows. Add or remove paths "
                           "to folders above, "
                           "or "
                           "click 'Browse...' to select a folder from the Browse Folder dialog.")),
};
} // namespace

FoldersPage::FoldersPage(QGroupBox* frame, const PageContext& context)
    : SettingsPage(frame, kFolderRows), m_kind(context.kind),
      m_editor(new FolderListEditor(context.kind,
                                    {get<QLineEdit>("txtFolders"), get<QPushButton>("btnFoldersAdd"),
                                     get<QPushButton>("btnFoldersRemove"),
                                     get<QPushButton>("btnFoldersBrowse"), get<QListWidget>("lstFolders")},
                                    context.prompts, context.folderBrowser, context.dialog))
{
    QObject::connect(get<QCheckBox>("chkFolders"), &QCheckBox::clicked, frame, [this] { clicked(); });
}

void FoldersPage::load(const FoldersRecord& r)
{
    get<QCheckBox>("chkFolders")->setChecked(r.Enabled);
    m_editor->setFolders(r.List);
    clicked();
}

void FoldersPage::loadFrom(const PageRecords& records)
{
    load(records.options.Folders);
}

void FoldersPage::read(DialogInput& in) const
{
    in.folders = value();
}

std::optional<Refusal> FoldersPage::check(const DialogInput& in, const QDateTime& now) const
{
    static_cast<void>(now);
    // The Advanced Settings check nothing while activation at start-up is off.
    if (!in.folders.Enabled || (m_kind == DialogKind::Advanced && !in.startup.ActivateAtStartup))
        return std::nullopt;
    const QString refusal = listedFolderRefusal(in.folders.List);
    if (refusal.isEmpty())
        return std::nullopt;
    return Refusal{QStringLiteral("folders"), refusal};
}

FoldersRecord FoldersPage::value() const
{
    return {isChecked(*this, "chkFolders"), m_editor->folders()};
}

void FoldersPage::clicked()
{
    const bool on = isChecked(*this, "chkFolders");
    setEnabledLook(get<QLineEdit>("txtFolders"), on);
    get<QLabel>("lblFoldersText")->setEnabled(on);
    get<QPushButton>("btnFoldersAdd")->setEnabled(on);
    get<QPushButton>("btnFoldersRemove")->setEnabled(on);
    get<QPushButton>("btnFoldersBrowse")->setEnabled(on);
    setEnabledLook(get<QListWidget>("lstFolders"), on);
}

// ---- Name -----------------------------------------------------------------------------------------

namespace {
const ControlRow kNameRows[] = {
    icon(),
    check("chkName", kColumn, 360, kColumnWidth, QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Use Name"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Display a Name (toggle)")),
    {K::Label,
     "lblNameText",
     {720, 1120, 585, kLine},
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Name:"),
     "",
     "",
     {},
     false,
     "txtName"},
    {K::TextBox,
     "txtName",
     {1320, 1080, 4215, 285},
     "",
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Enter a name")},
    line(1530),
    note("Label15", 1680, 300,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Want to be famous? Then enter your name above!")),
    note("Label16", 2040, 700,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Just joking. HaltBox can display a name so that users "
                                                    "can see who activated Automatic Termination. "
                                                    "Enter that name above.")),
};
} // namespace

NamePage::NamePage(QGroupBox* frame)
    : SettingsPage(frame, kNameRows),
      m_name(new FieldEditor(get<QLineEdit>("txtName"), KeyFilter::None, 125, false))
{
    QObject::connect(get<QCheckBox>("chkName"), &QCheckBox::clicked, frame, [this] { clicked(); });
}

void NamePage::load(const NameRecord& r)
{
    get<QCheckBox>("chkName")->setChecked(r.Enabled);
    clicked();
    m_name->setValue(r.Text);
}

void NamePage::loadFrom(const PageRecords& records)
{
    load(records.options.Name);
}

void NamePage::read(DialogInput& in) const
{
    in.name = value();
}

NameRecord NamePage::value() const
{
    return {isChecked(*this, "chkName"), m_name->value()};
}

void NamePage::clicked()
{
    const bool on = isChecked(*this, "chkName");
    setEnabledLook(get<QLineEdit>("txtName"), on);
    get<QLabel>("lblNameText")->setEnabled(on);
}

// ---- Termination Date -----------------------------------------------------------------------------

namespace {
std::vector<ControlRow> dateRows(DialogKind kind)
{
    const bool advanced = kind == DialogKind::Advanced;
    return {
        icon(),
        option("optTDDate", 720, 240, 2400, QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use &Date"),
               QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use a Date for Termination")),
        option("optTDWeekday", 720, 480, 2400, QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use &Weekday"),
               QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use a Weekday for Termination")),
        {K::Frame,
         "Frame11",
         {120, 960, 5415, 615},
         advanced ? QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Da&te")
                  : QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Date")},
        {K::TextBox,
         "txtTDMonth",
         {1800, 220, 375, 285},
         "01",
         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Month"),
         "Frame11",
         Qt::AlignCenter},
        {K::Label, "lblTDS1", {2160, 250, 240, kLine}, "/", "", "Frame11", Qt::AlignCenter},
        {K::TextBox,
         "txtTDDay",
         {2400, 220, 375, 285},
         "18",
         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Day"),
         "Frame11",
         Qt::AlignCenter},
        {K::Label, "lblTDS2", {2760, 250, 240, kLine}, "/", "", "Frame11", Qt::AlignCenter},
        {K::TextBox,
         "txtTDYear",
         {3000, 220, 615, 285},
         "2000",
         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Year"),
         "Frame11",
         Qt::AlignCenter},
        {K::Frame,
         "Frame12",
         {120, 1680, 5415, 615},
         advanced ? QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Wee&kday")
                  : QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Weekday")},
        {K::ComboBox,
         "cmbTDWeekday",
         {1560, 200, 2295, 315},
         "",
         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Weekday"),
         "Frame12"},
        line(2400),
        note("Label24", 2520, 480,
             QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Select the date when you want HaltBox to Terminate "
                                                        "Windows. Either enter a Date, or select a "
                                                        "Weekday.")),
        note("Label29", 3000, 480,
             QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Dates are entered in MM/DD/YYYY format. For "
                                                        "example, 11th August 2000 would be 08/11/2000.")),
    };
}
} // namespace

DatePage::DatePage(QGroupBox* frame, const PageContext& context)
    : SettingsPage(frame, dateRows(context.kind)), m_kind(context.kind),
      m_month(new FieldEditor(get<QLineEdit>("txtTDMonth"), KeyFilter::Digits, 2, true)),
      m_day(new FieldEditor(get<QLineEdit>("txtTDDay"), KeyFilter::Digits, 2, true)),
      m_year(new FieldEditor(get<QLineEdit>("txtTDYear"), KeyFilter::Digits, 4, true)),
      m_byDate(get<QRadioButton>("optTDDate")), m_byWeekday(get<QRadioButton>("optTDWeekday")),
      m_weekday(get<QComboBox>("cmbTDWeekday"))
{
    QComboBox* weekday = m_weekday;
    // Each row holds its weekday's number (1 Sunday ... 7 Saturday, 8 "On the same day"): the number,
    // never the text shown, is what OK stores. The names are the user's locale's, as the dates
    // around them are.
    for (int n = 1; n <= 7; ++n)
        weekday->addItem(shownWeekdayName(n), n);
    if (context.kind == DialogKind::Advanced)
        weekday->addItem(QCoreApplication::translate("haltbox::SettingsPage", "On the same day"),
                         kWeekdaySameDay);
    weekday->setCurrentIndex(-1);
    m_byDate->setChecked(true);
    context.addNumberField(m_month, NumberField::Month);
    context.addNumberField(m_day, NumberField::Day);
    context.addNumberField(m_year, NumberField::Year);
    QObject::connect(m_byDate, &QRadioButton::clicked, frame, [this] { optionClicked(); });
    QObject::connect(m_byWeekday, &QRadioButton::clicked, frame, [this] { optionClicked(); });
}

void DatePage::load(bool useDate, int day, int month, int year, int weekday)
{
    (useDate ? m_byDate : m_byWeekday)->setChecked(true);
    m_day->setValue(numberText(day, true));
    m_month->setValue(numberText(month, true));
    m_year->setValue(numberText(year, false));
    m_weekday->setCurrentIndex(m_weekday->findData(weekday));
    optionClicked();
}

void DatePage::loadFrom(const PageRecords& records)
{
    if (records.startup != nullptr) {
        const StartupTerminationSettingsRecord& r = *records.startup;
        load(r.UseDate, r.Day, r.Month, r.Year, r.Weekday);
    } else if (records.settings != nullptr) {
        const TerminationSettingsRecord& r = *records.settings;
        load(r.UseDate, r.Day, r.Month, r.Year, r.Weekday);
    }
}

void DatePage::read(DialogInput& in) const
{
    in.useDate = m_byDate->isChecked();
    in.month = m_month->value();
    in.day = m_day->value();
    in.year = m_year->value();
    const QVariant weekday = m_weekday->currentData();
    in.weekday = weekday.isValid() ? weekday.toInt() : 0;
}

std::optional<Refusal> DatePage::check(const DialogInput& in, const QDateTime& now) const
{
    return pageRefusal(m_kind, CheckedPage::Date, in, now);
}

QString DatePage::monthText() const
{
    return m_month->edit()->text();
}

QString DatePage::yearText() const
{
    return m_year->edit()->text();
}

void DatePage::optionClicked()
{
    const bool bDate = m_byDate->isChecked();
    setEnabledLook(m_month->edit(), bDate);
    setEnabledLook(m_day->edit(), bDate);
    setEnabledLook(m_year->edit(), bDate);
    get<QLabel>("lblTDS1")->setEnabled(bDate);
    get<QLabel>("lblTDS2")->setEnabled(bDate);
    setEnabledLook(m_weekday, !bDate);
}

// ---- Termination Time -----------------------------------------------------------------------------

namespace {
const ControlRow kTimeRowsSettings[] = {
    icon(),
    {K::TextBox,
     "txtTTHour",
     {720, 360, 375, 285},
     "00",
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Hour"),
     "",
     Qt::AlignCenter},
    {K::Label, "Label25", {1080, 390, 120, kLine}, ":", "", "", Qt::AlignCenter},
    {K::TextBox,
     "txtTTMinute",
     {1200, 360, 375, 285},
     "00",
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minute"),
     "",
     Qt::AlignCenter},
    {K::Label, "Label26", {1560, 390, 120, kLine}, ":", "", "", Qt::AlignCenter},
    {K::TextBox,
     "txtTTSecond",
     {1680, 360, 375, 285},
     "00",
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Second"),
     "",
     Qt::AlignCenter},
    line(780),
    note("Label27", 960, 480,
         QT_TRANSLATE_NOOP(
             "haltbox::SettingsPage",
             "When would you like HaltBox to Terminate Windows? Enter the time above, in HH:MM:SS 24 hour "
             "format.")),
    note("Label28", 1440, 480,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                           "For example, to Terminate Windows at 11:37 pm, enter 23:37:00.")),
};
const ControlRow kTimeRowsAdvanced[] = {
    icon(),
    option("optTTExact", 720, 240, 3000, QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use &exact time"),
           QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Tell HaltBox to Terminate Windows at an exact time")),
    option("optTTAfter", 720, 480, 3000, QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use time &after"),
           QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                             "Tell HaltBox to Terminate Windows after however many minutes")),
    {K::Frame, "frmTTExact", {720, 960, 4815, 615}, QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Exact Time")},
    {K::Label,
     "lblTTExactText1",
     {120, 250, 1755, kLine},
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Terminate Windows a&t:"),
     "",
     "frmTTExact",
     {},
     false,
     "txtTTHour"},
    {K::TextBox, "txtTTHour", {1920, 220, 375, 285}, "00", "", "frmTTExact", Qt::AlignCenter},
    {K::Label, "lblTTExactText2", {2280, 250, 120, kLine}, ":", "", "frmTTExact", Qt::AlignCenter},
    {K::TextBox, "txtTTMinute", {2400, 220, 375, 285}, "00", "", "frmTTExact", Qt::AlignCenter},
    {K::Label, "lblTTExactText3", {2760, 250, 120, kLine}, ":", "", "frmTTExact", Qt::AlignCenter},
    {K::TextBox, "txtTTSecond", {2880, 220, 375, 285}, "00", "", "frmTTExact", Qt::AlignCenter},
    {K::Frame,
     "frmTTAfter",
     {720, 1680, 4815, 615},
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Time After")},
    {K::Label,
     "lblTTAfterText1",
     {120, 250, 1545, kLine},
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Terminate Window&s %1 minutes after it starts."),
     "",
     "frmTTAfter",
     {},
     false,
     "txtTTAfter"},
    {K::TextBox, "txtTTAfter", {1680, 220, 615, 285}, "60", "", "frmTTAfter", Qt::AlignCenter},
    {K::Label, "lblTTAfterText2", {2400, 250, 2295, kLine}, "", "", "frmTTAfter"},
    line(2460),
    note("Label27", 2640, 915,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage", "When would you like HaltBox to Terminate Windows? To "
                                                    "Terminate Windows at a specific time, enter "
                                                    "the "
                                                    "exact time in HH:MM:SS format. To Terminate Windows a "
                                                    "set number of minutes after it starts, enter "
                                                    "the "
                                                    "value (in minutes) in the Time After slot.")),
};
} // namespace

TimePage::TimePage(QGroupBox* frame, const PageContext& context)
    : SettingsPage(frame, context.kind == DialogKind::Settings
                              ? std::span<const ControlRow>(kTimeRowsSettings)
                              : std::span<const ControlRow>(kTimeRowsAdvanced)),
      m_kind(context.kind), m_hour(new FieldEditor(get<QLineEdit>("txtTTHour"), KeyFilter::Digits, 2, true)),
      m_minute(new FieldEditor(get<QLineEdit>("txtTTMinute"), KeyFilter::Digits, 2, true)),
      m_second(new FieldEditor(get<QLineEdit>("txtTTSecond"), KeyFilter::Digits, 2, true))
{
    context.addNumberField(m_hour, NumberField::Hour);
    context.addNumberField(m_minute, NumberField::Minute);
    context.addNumberField(m_second, NumberField::Second);
    if (m_kind == DialogKind::Advanced) {
        m_after = new FieldEditor(get<QLineEdit>("txtTTAfter"), KeyFilter::Digits, 3, true);
        context.addNumberField(m_after, NumberField::MinutesAfter);
        get<QRadioButton>("optTTExact")->setChecked(true);
        QObject::connect(get<QRadioButton>("optTTExact"), &QRadioButton::clicked, frame,
                         [this] { optionClicked(); });
        QObject::connect(get<QRadioButton>("optTTAfter"), &QRadioButton::clicked, frame,
                         [this] { optionClicked(); });
    }
}

void TimePage::load(bool exact, int hour, int minute, int second, int minutesAfter)
{
    if (m_kind == DialogKind::Advanced) {
        get<QRadioButton>(exact ? "optTTExact" : "optTTAfter")->setChecked(true);
        optionClicked();
        m_after->setValue(numberText(minutesAfter, false));
    }
    m_hour->setValue(numberText(hour, true));
    m_minute->setValue(numberText(minute, true));
    m_second->setValue(numberText(second, true));
}

void TimePage::loadFrom(const PageRecords& records)
{
    if (records.startup != nullptr) {
        const StartupTerminationSettingsRecord& r = *records.startup;
        load(r.ExactTime, r.Hour, r.Minute, r.Second, r.MinutesAfter);
    } else if (records.settings != nullptr) {
        const TerminationSettingsRecord& r = *records.settings;
        load(true, r.Hour, r.Minute, r.Second, 0);
    }
}

void TimePage::read(DialogInput& in) const
{
    in.exactTime = m_kind == DialogKind::Settings || get<QRadioButton>("optTTExact")->isChecked();
    in.hour = m_hour->value();
    in.minute = m_minute->value();
    in.second = m_second->value();
    in.minutesAfter = m_after != nullptr ? m_after->value() : QString();
}

std::optional<Refusal> TimePage::check(const DialogInput& in, const QDateTime& now) const
{
    return pageRefusal(m_kind, CheckedPage::Time, in, now);
}

void TimePage::optionClicked()
{
    if (m_kind != DialogKind::Advanced)
        return;
    const bool bExact = get<QRadioButton>("optTTExact")->isChecked();
    get<QGroupBox>("frmTTExact")->setEnabled(bExact);
    for (const char* name : {"lblTTExactText1", "lblTTExactText2", "lblTTExactText3"})
        get<QLabel>(name)->setEnabled(bExact);
    setEnabledLook(m_hour->edit(), bExact);
    setEnabledLook(m_minute->edit(), bExact);
    setEnabledLook(m_second->edit(), bExact);
    get<QGroupBox>("frmTTAfter")->setEnabled(!bExact);
    get<QLabel>("lblTTAfterText1")->setEnabled(!bExact);
    get<QLabel>("lblTTAfterText2")->setEnabled(!bExact);
    setEnabledLook(m_after->edit(), !bExact);
}

// ---- Termination Type -----------------------------------------------------------------------------

namespace {
const ControlRow kTypeRows[] = {
    icon(),
    check("chkTTypeForce", kColumn, 360, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Force Termination"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Force the Termination of Windows")),
    option("optTTypeReboot", 720, 720, 2040, QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Reboot machine"),
           QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Reboot the computer")),
    option("optTTypeLogOff", 720, 1080, 2040,
           QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Log Off current User"),
           QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Log Off the current user")),
    option("optTTypeShutdown", 720, 1440, 2040,
           QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Shutdown machine"),
           QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Shut down the computer")),
    // Where a plain request goes in this session; its text is set when the page is made.
    {K::Label, "lblTTypePlain", {2880, 660, 2655, 1080}, ""},
    line(1800),
    note("Label30", 1920, 1080,
         QT_TRANSLATE_NOOP(
             "haltbox::SettingsPage",
             "How do you want HaltBox to Terminate Windows? Check 'Force Termination' if you want "
             "Termination to "
             "be "
             "forced - that is, applications are forcefully terminated. Note that you could lose any unsaved "
             "information in applications that are open when HaltBox forcefully Terminates Windows.")),
    note("Label31", 3000, 480,
         QT_TRANSLATE_NOOP(
             "haltbox::SettingsPage",
             "Select either Reboot, Log Off, or Shutdown. This is how HaltBox will Terminate Windows.")),
};
const char* typeOption(std::int32_t code)
{
    switch (code) {
    case kTypeLogOff:
        return "optTTypeLogOff";
    case kTypeShutdown:
        return "optTTypeShutdown";
    case kTypeReboot:
        return "optTTypeReboot";
    default:
        return nullptr;
    }
}
} // namespace

TerminationTypePage::TerminationTypePage(QGroupBox* frame, std::optional<SessionManagerKind> plainManager)
    : SettingsPage(frame, kTypeRows)
{
    get<QRadioButton>("optTTypeReboot")->setChecked(true);
    auto* plain = get<QLabel>("lblTTypePlain");
    plain->setWordWrap(true);
    plain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    plain->setText(plainRequestNote(plainManager));
}

QString TerminationTypePage::plainRequestNote(std::optional<SessionManagerKind> plainManager)
{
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

void TerminationTypePage::load(const TerminationTypeRecord& r)
{
    get<QCheckBox>("chkTTypeForce")->setChecked(r.Force);
    if (const char* name = typeOption(r.Type)) {
        get<QRadioButton>(name)->setChecked(true);
    } else {
        // A stored code of no known type selects none, so that OK keeps it as it is.
        for (std::int32_t code : {kTypeLogOff, kTypeShutdown, kTypeReboot}) {
            auto* button = get<QRadioButton>(typeOption(code));
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
}

void TerminationTypePage::loadFrom(const PageRecords& records)
{
    load(records.options.TerminationType);
}

void TerminationTypePage::read(DialogInput& in) const
{
    in.force = isChecked(*this, "chkTTypeForce");
    in.type.reset();
    for (std::int32_t code : {kTypeReboot, kTypeShutdown, kTypeLogOff}) {
        if (get<QRadioButton>(typeOption(code))->isChecked()) {
            in.type = code;
            break;
        }
    }
}

// ---- Warning Message ------------------------------------------------------------------------------

namespace {
const ControlRow kWarningRows[] = {
    icon(),
    check("chkWM", kColumn, 360, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Display &warning message"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                            "Display a warning message to warn of impending Termination (toggle)")),
    {K::Label,
     "lblWMText",
     {720, 1120, 1305, kLine},
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Display message %1 minute(s) before Termination."),
     "",
     "",
     {},
     false,
     "txtWM"},
    {K::TextBox,
     "txtWM",
     {2040, 1080, 375, 285},
     "1",
     QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                       "Number of minutes prior to Termination to display warning message"),
     "",
     Qt::AlignCenter},
    {K::Label, "lblWMText2", {2520, 1120, 3015, kLine}},
    check("chkWMCustom", 720, 1800, 1545, QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Custom &Message:"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Use a custom message (toggle)")),
    {K::MultiLineText,
     "txtWMCustom",
     {2280, 1800, 3255, 495},
     "",
     QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Custom message")},
    line(2400),
    note("Label34", 2520, 1035,
         QT_TRANSLATE_NOOP(
             "haltbox::SettingsPage",
             "If you would like HaltBox to display a warning message prior to Termination to warn of the "
             "impending "
             "Termination, then check the Display checkbox. Set when the message should be displayed, and "
             "enter a "
             "custom message to display if you wish.")),
};
} // namespace

WarningMessagePage::WarningMessagePage(QGroupBox* frame, const PageContext& context)
    : SettingsPage(frame, kWarningRows), m_kind(context.kind),
      m_minutes(new FieldEditor(get<QLineEdit>("txtWM"), KeyFilter::Printable, 1, true)),
      m_message(new MultiLineField(get<QPlainTextEdit>("txtWMCustom"))), m_warning(get<QCheckBox>("chkWM")),
      m_custom(get<QCheckBox>("chkWMCustom"))
{
    get<QPlainTextEdit>("txtWMCustom")->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    get<QPlainTextEdit>("txtWMCustom")->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    get<QPlainTextEdit>("txtWMCustom")->setTabChangesFocus(true);
    context.addNumberField(m_minutes, NumberField::WarningMinutes);
    QObject::connect(m_warning, &QCheckBox::clicked, frame, [this] { warningClicked(); });
    QObject::connect(m_custom, &QCheckBox::clicked, frame, [this] { customClicked(); });
}

void WarningMessagePage::load(const WarningMessageRecord& r)
{
    m_warning->setChecked(r.Enabled);
    warningClicked();
    m_minutes->setValue(QString::number(r.Minutes));
    m_custom->setChecked(r.Custom);
    customClicked();
    m_message->setValue(r.Message);
}

void WarningMessagePage::loadFrom(const PageRecords& records)
{
    load(records.options.WarningMessage);
}

void WarningMessagePage::read(DialogInput& in) const
{
    in.warningEnabled = m_warning->isChecked();
    in.warningMinutes = m_minutes->value();
    in.customMessage = m_custom->isChecked();
    in.message = m_message->value();
}

std::optional<Refusal> WarningMessagePage::check(const DialogInput& in, const QDateTime& now) const
{
    return pageRefusal(m_kind, CheckedPage::WarningMessage, in, now);
}

void WarningMessagePage::warningClicked()
{
    const bool on = m_warning->isChecked();
    setEnabledLook(m_minutes->edit(), on);
    get<QLabel>("lblWMText")->setEnabled(on);
    get<QLabel>("lblWMText2")->setEnabled(on);
    m_custom->setEnabled(on);
    customClicked();
}

void WarningMessagePage::customClicked()
{
    setEnabledLook(get<QPlainTextEdit>("txtWMCustom"), m_custom->isChecked());
}

// ---- Automatic Termination Startup Settings ---------------------------------------------------------

namespace {
const ControlRow kStartupRows[] = {
    icon(),
    note("Label5", 240, 600,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                           "HaltBox can be told to activate Automatic Termination when Windows starts up.")),
    line(900),
    check("chkStartup", 720, 1080, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Start HaltBox when Windows starts up"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Run HaltBox when Windows starts (toggle)")),
    option("optSUInterface", 960, 1440, 4575,
           QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Start the HaltBox I&nterface"),
           QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                             "When HaltBox starts with Windows, show the full interface")),
    option("optSUIcon", 960, 1800, 4575,
           QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Start with system tray &Icon only")),
    check("chkSUActivate", 720, 2160, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Activate Automatic Termination when Windows starts"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                            "Allow HaltBox to activate Automatic Termination when Windows starts")),
};
} // namespace

StartupPage::StartupPage(QGroupBox* frame)
    : SettingsPage(frame, kStartupRows), m_startup(get<QCheckBox>("chkStartup")),
      m_interface(get<QRadioButton>("optSUInterface")), m_icon(get<QRadioButton>("optSUIcon")),
      m_activate(get<QCheckBox>("chkSUActivate"))
{
    m_icon->setChecked(true);
    QObject::connect(m_startup, &QCheckBox::clicked, frame, [this] { startupClicked(); });
    QObject::connect(m_activate, &QCheckBox::clicked, frame, [this] { activateClicked(); });
}

void StartupPage::load(const StartupOptionsRecord& r)
{
    m_logEvents = r.LogEvents;
    m_activate->setChecked(r.ActivateAtStartup);
    (r.StartInterface ? m_interface : m_icon)->setChecked(true);
    m_startup->setChecked(r.StartWithWindows);
    startupClicked();
    activateClicked();
    if (!r.StartWithWindows)
        bSUActivate = false;
}

void StartupPage::loadFrom(const PageRecords& records)
{
    if (records.startupOptions != nullptr)
        load(*records.startupOptions);
}

void StartupPage::read(DialogInput& in) const
{
    in.startup = value();
    in.bSUActivate = bSUActivate;
}

StartupOptionsRecord StartupPage::value() const
{
    // The system log's switch has no control: it is written back as it was read.
    return {m_startup->isChecked(), m_interface->isChecked(), m_activate->isChecked(), m_logEvents};
}

void StartupPage::startupClicked()
{
    const bool on = m_startup->isChecked();
    m_interface->setEnabled(on);
    m_icon->setEnabled(on);
    m_activate->setEnabled(on);
    if (on)
        activateClicked();
    else
        bSUActivate = false;
}

void StartupPage::activateClicked()
{
    bSUActivate = m_activate->isChecked() && m_startup->isChecked();
}

// ---- Confirmation Dialogs -------------------------------------------------------------------------

namespace {
const ControlRow kConfirmRows[] = {
    icon(),
    check("chkCDActivationAT", 720, 240, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Activation of Automatic Termination"),
          QT_TRANSLATE_NOOP(
              "haltbox::SettingsPage",
              "When Automatic Termination is manually activated from the HaltBox main interface")),
    check("chkCDQuit", 720, 600, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Quitting of HaltBox"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "When the user exits HaltBox")),
    check("chkCDHN", 720, 960, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "HaltBox &Now (manual Termination)"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                            "When the user manually reboots, shuts down, or logs off using HaltBox")),
    check("chkCDFHN", 720, 1320, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Force HaltBox Now (forced manual Termination)"),
          QT_TRANSLATE_NOOP(
              "haltbox::SettingsPage",
              "When the user manually forcefully reboots, shuts down, or logs off using HaltBox")),
    check("chkCDATS", 720, 1680, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Changes to Automatic Termination Settings"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                            "When user makes changes to Automatic Termination Settings")),
    check("chkCDAdvancedS", 720, 2040, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Changes to Ad&vanced Settings"),
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "When user makes changes to Advanced Settings")),
    check("chkCDDCT", 720, 2400, kColumnWidth,
          QT_TRANSLATE_NOOP("haltbox::SettingsPage", "&Double Click Termination")),
    line(2760),
    note("Label6", 2880, 700,
         QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                           "HaltBox can display confirmation dialogs to confirm certain actions. Check the "
                           "box corresponding to "
                           "the action you want a confirmation dialog to be displayed for.")),
};
} // namespace

ConfirmationPage::ConfirmationPage(QGroupBox* frame) : SettingsPage(frame, kConfirmRows) {}

void ConfirmationPage::load(const ConfirmOptionsRecord& r)
{
    get<QCheckBox>("chkCDActivationAT")->setChecked(r.Activation);
    get<QCheckBox>("chkCDQuit")->setChecked(r.Quitting);
    get<QCheckBox>("chkCDHN")->setChecked(r.HaltBoxNow);
    get<QCheckBox>("chkCDFHN")->setChecked(r.ForceHaltBoxNow);
    get<QCheckBox>("chkCDATS")->setChecked(r.SettingsChanges);
    get<QCheckBox>("chkCDAdvancedS")->setChecked(r.AdvancedSettingsChanges);
    get<QCheckBox>("chkCDDCT")->setChecked(r.DoubleClickTermination);
}

void ConfirmationPage::loadFrom(const PageRecords& records)
{
    if (records.confirm != nullptr)
        load(*records.confirm);
}

void ConfirmationPage::read(DialogInput& in) const
{
    in.confirm = value();
}

ConfirmOptionsRecord ConfirmationPage::value() const
{
    ConfirmOptionsRecord r;
    r.Activation = isChecked(*this, "chkCDActivationAT");
    r.Quitting = isChecked(*this, "chkCDQuit");
    r.HaltBoxNow = isChecked(*this, "chkCDHN");
    r.ForceHaltBoxNow = isChecked(*this, "chkCDFHN");
    r.SettingsChanges = isChecked(*this, "chkCDATS");
    r.AdvancedSettingsChanges = isChecked(*this, "chkCDAdvancedS");
    r.DoubleClickTermination = isChecked(*this, "chkCDDCT");
    return r;
}

} // namespace haltbox
