#include "ui/settings/settings_dialog.h"

#include "engine/program_state.h"
#include "engine/user_formats.h"
#include "platform/autostart.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/prompts.h"
#include "platform/session_exit.h"
#include "platform/settings_store_location.h"
#include "startup/registry.h"
#include "startup/settings.h"
#include "ui/common/controls.h"
#include "ui/common/twips.h"
#include "ui/common/twips_layout.h"
#include "ui/common/window_helpers.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <span>

namespace haltbox {

namespace {

using K = ControlKind;

const ControlRow kFrameRows[] = {
    {K::Frame,
     "frmSettings",
     {120, 120, 1815, 3615},
     QT_TRANSLATE_NOOP("haltbox::SettingsDialog", "Settings")},
    {K::ListBox, "List1", {120, 240, 1575, 3180}, "", "", "frmSettings"},
    {K::Label,
     "lblDateTime",
     {120, 3960, 1815, 255},
     "00/00/0000 00:00:00",
     QT_TRANSLATE_NOOP("haltbox::SettingsDialog", "Displays current date and time"),
     "",
     Qt::AlignCenter,
     true},
};

// Built after the pages: Tab goes from the page list through the controls of the page shown, in the
// order they were built, and then to OK and Cancel. The pages not shown are hidden, and Tab passes
// over their controls.
const ControlRow kButtonRows[] = {
    {K::Button, "btnOK", {4920, 3840, 1335, 375}, QT_TRANSLATE_NOOP("haltbox::SettingsDialog", "OK")},
    {K::Button, "btnCancel", {6360, 3840, 1335, 375}, QT_TRANSLATE_NOOP("haltbox::SettingsDialog", "Cancel")},
};

// The values that each page shows, by the page's frame, for each dialog: the record it edits and
// which of its values. A page that shows a value fixed by the system's policy is shown disabled as a
// whole, with policyNoteText() beside OK.
struct PageValues
{
    const char* frame;
    SettingsRecordKind record;
    SettingsGroup group;
};

constexpr SettingsRecordKind kTS = SettingsRecordKind::TerminationSettings;
constexpr SettingsRecordKind kSTS = SettingsRecordKind::StartupTerminationSettings;
using G = SettingsGroup;

const PageValues kSettingsValues[] = {
    {"frmCountdown", kTS, G::Countdown},
    {"frmDCT", kTS, G::DoubleClickTermination},
    {"frmDeactivation", kTS, G::Deactivation},
    {"frmEject", kTS, G::Eject},
    {"frmFolders", kTS, G::Folders},
    {"frmName", kTS, G::Name},
    {"frmPasswordProtect", kTS, G::PasswordProtect},
    {"frmTD", kTS, G::Date},
    {"frmTT", kTS, G::Time},
    {"frmTType", kTS, G::TerminationType},
    {"frmWM", kTS, G::WarningMessage},
};

const PageValues kAdvancedValues[] = {
    {"frmATSS", SettingsRecordKind::StartupOptions, G::StartupOptions},
    {"frmCountdown", kSTS, G::Countdown},
    {"frmDeactivation", kSTS, G::Deactivation},
    {"frmEject", kSTS, G::Eject},
    {"frmFolders", kSTS, G::Folders},
    {"frmName", kSTS, G::Name},
    {"frmPasswordProtect", kSTS, G::PasswordProtect},
    {"frmTD", kSTS, G::Date},
    {"frmTT", kSTS, G::Time},
    {"frmTType", kSTS, G::TerminationType},
    {"frmWM", kSTS, G::WarningMessage},
    {"frmCD", SettingsRecordKind::ConfirmOptions, G::Confirmations},
};

// The window's outer size is 7905 x 4710 twips, border and caption bar included; the inside is
// that less a thin border and a caption bar.
constexpr int kClientWidth = 7905 - 2 * 60;
constexpr int kClientHeight = 4710 - 2 * 60 - 300;

// The frames draw their caption on their top line, as the places of the controls inside them
// expect: a control a sixth of an inch below the frame's top stands below the caption.
const char* const kFrameStyle = "QGroupBox { border: 1px solid palette(mid); border-radius: 2px;"
                                " margin-top: 0.55em; }"
                                "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                                " left: 6px; padding: 0px 2px; }";

// The blanks that a row of the page list stands indented by. The row's text leaves them out, so that
// a screen reader reads the page's name alone, and the list's delegate draws them before it.
constexpr int kIndentRole = Qt::UserRole + 1;

class IndentedRows final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text.prepend(QString(index.data(kIndentRole).toInt(), QLatin1Char(' ')));
    }
};

// The blanks before a row's text in the page table.
int indentOf(const char* text)
{
    int blanks = 0;
    while (text[blanks] == ' ')
        ++blanks;
    return blanks;
}

// The page list shows its rows whole: it has no horizontal scroll bar, and the dialog's twips layout
// widens it to its widest row where the rows need more than its place.
void fitRows(QListWidget* list)
{
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    relayout(list);
}

} // namespace

SettingsDialog::SettingsDialog(DialogKind kind, ProgramState& state, Services& services, QWidget* parent)
    : QDialog(parent), m_state(state), m_services(services), m_kind(kind)
{
    trimSystemMenu(this);
    applyFormFont(this);
    setStyleSheet(QString::fromLatin1(kFrameStyle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(kind == DialogKind::Settings ? tr("HaltBox Automatic Termination Settings")
                                                : tr("Advanced Settings"));
    setTwipsSize(this, kClientWidth, kClientHeight);

    Controls frame = makeControls(this, kFrameRows, "haltbox::SettingsDialog");
    m_list = frame.get<QListWidget>("List1");
    m_clock = frame.get<QLabel>("lblDateTime");
    m_policyNote = new QLabel(policyNoteText(), this);
    m_policyNote->setObjectName(QStringLiteral("lblPolicy"));
    placeTwips(m_policyNote, {2040, 3900, 2760, 255});
    m_policyNote->setWordWrap(true);
    m_policyNote->setVisible(false);

    m_list->setItemDelegate(new IndentedRows(m_list));
    m_list->setAccessibleName(tr("Pages"));
    for (const PageRow& row : pageRows(kind)) {
        auto* item = new QListWidgetItem(shownRowText(row).trimmed());
        item->setData(kIndentRole, indentOf(row.text));
        item->setData(Qt::AccessibleDescriptionRole,
                      descriptionForRow(kind, static_cast<int>(m_list->count())));
        m_list->addItem(item);
        auto* page = new QGroupBox(shownCaption(row), this);
        page->setObjectName(QString::fromUtf8(row.frame));
        placeTwips(page, {2040, 120, 5655, 3615});
        page->setEnabled(false);
        page->setVisible(false);
        m_frames.push_back(page);
    }
    fitRows(m_list);

    PageContext context{kind, this, services.prompts, services.folderBrowser,
                        [this](FieldEditor* field, NumberField which) {
                            // The check runs once the focus has settled on the next control, never inside the
                            // focus change.
                            connect(
                                field, &FieldEditor::left, this,
                                [this, field, which] { fieldLeft(field, which); }, Qt::QueuedConnection);
                        }};
    welcome = std::make_unique<WelcomePage>(pageFrame("frmWelcome"), kind);
    countdown = std::make_unique<SwitchPage>(pageFrame("frmCountdown"), SwitchPage::Which::Countdown);
    if (kind == DialogKind::Settings)
        dct = std::make_unique<SwitchPage>(pageFrame("frmDCT"), SwitchPage::Which::DoubleClickTermination);
    passwordProtect = std::make_unique<PasswordProtectPage>(pageFrame("frmPasswordProtect"), context);
    deactivation = std::make_unique<DeactivationPage>(pageFrame("frmDeactivation"), *passwordProtect);
    eject = std::make_unique<EjectPage>(pageFrame("frmEject"));
    folders = std::make_unique<FoldersPage>(pageFrame("frmFolders"), context);
    name = std::make_unique<NamePage>(pageFrame("frmName"));
    date = std::make_unique<DatePage>(pageFrame("frmTD"), context);
    time = std::make_unique<TimePage>(pageFrame("frmTT"), context);
    terminationType = std::make_unique<TerminationTypePage>(pageFrame("frmTType"),
                                                            services.sessionExit.plainRequestManager());
    warningMessage = std::make_unique<WarningMessagePage>(pageFrame("frmWM"), context);
    if (kind == DialogKind::Advanced) {
        startup = std::make_unique<StartupPage>(pageFrame("frmATSS"));
        confirmation = std::make_unique<ConfirmationPage>(pageFrame("frmCD"));
    }

    // The pages in the order of the page list, each found by its frame.
    SettingsPage* const named[] = {welcome.get(),
                                   countdown.get(),
                                   dct.get(),
                                   passwordProtect.get(),
                                   deactivation.get(),
                                   eject.get(),
                                   folders.get(),
                                   name.get(),
                                   date.get(),
                                   time.get(),
                                   terminationType.get(),
                                   warningMessage.get(),
                                   startup.get(),
                                   confirmation.get()};
    for (QGroupBox* pageBox : m_frames) {
        for (SettingsPage* page : named) {
            if (page != nullptr && page->frame() == pageBox)
                m_pages.push_back(page);
        }
    }
    Q_ASSERT(m_pages.size() == m_frames.size());

    Controls buttons = makeControls(this, kButtonRows, "haltbox::SettingsDialog");
    m_ok = buttons.get<QPushButton>("btnOK");
    m_cancel = buttons.get<QPushButton>("btnCancel");
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);

    m_list->setMouseTracking(true);
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListWidget::currentRowChanged, this, &SettingsDialog::listRowChanged);
    // The list's selection follows the page shown. A click or an arrow key selects its row after the
    // current row has changed, so a row that the start-up gate refused would stay highlighted beside
    // the page shown in its place: once the event is done, the selection is put back on the page.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_selectingByCode)
            QMetaObject::invokeMethod(this, &SettingsDialog::followShownPage, Qt::QueuedConnection);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(m_cancel, &QPushButton::clicked, this, &SettingsDialog::reject);

    m_timer = new QTimer(this);
    m_timer->setInterval(950);
    connect(m_timer, &QTimer::timeout, this, &SettingsDialog::refreshClock);
    m_timer->start();

    if (kind == DialogKind::Settings)
        refreshClock();
    showPage(QStringLiteral("welcome"));
    if (kind == DialogKind::Advanced)
        refreshClock();
}

SettingsDialog::~SettingsDialog() = default;

QGroupBox* SettingsDialog::pageFrame(const char* frameName) const
{
    for (QGroupBox* frame : m_frames) {
        if (frame->objectName() == QLatin1String(frameName))
            return frame;
    }
    return nullptr;
}

int SettingsDialog::currentRow() const
{
    return m_list->currentRow();
}

void SettingsDialog::showPage(const QString& sPage)
{
    QString page = sPage;
    if (m_kind == DialogKind::Advanced && startup && !startup->bSUActivate && isGatedKey(m_kind, page)) {
        page = QStringLiteral("atss");
        m_services.prompts.information(startupGateMessage(), this);
    }
    if (m_curFrame != nullptr) {
        m_curFrame->setEnabled(false);
        m_curFrame->setVisible(false);
    }
    const int row = pageRowForKey(m_kind, page);
    QGroupBox* frame = m_frames[static_cast<size_t>(row)];
    const bool locked = fixedPage(frame);
    frame->setEnabled(!locked);
    m_policyNote->setVisible(locked);
    frame->setVisible(true);
    frame->raise();
    m_curFrame = frame;
    // Selecting the row here is the program's doing, not a click: it opens nothing more.
    m_selectingByCode = true;
    m_list->setCurrentRow(row);
    m_selectingByCode = false;
}

bool SettingsDialog::fixedPage(const QGroupBox* frame) const
{
    const std::span<const PageValues> pages = m_kind == DialogKind::Settings
                                                  ? std::span<const PageValues>(kSettingsValues)
                                                  : std::span<const PageValues>(kAdvancedValues);
    for (const PageValues& page : pages) {
        if (frame->objectName() != QLatin1StringView(page.frame))
            continue;
        return fixedByPolicy(m_services.reg, page.record, page.group);
    }
    return false;
}

void SettingsDialog::listRowChanged(int row)
{
    if (m_selectingByCode || row < 0)
        return;
    // The row's own key, never its visible text: the gate's key for a gated row, else its first key.
    const PageRow& r = pageRows(m_kind)[static_cast<size_t>(row)];
    showPage(QString::fromUtf8(r.gate != nullptr ? r.gate : r.keys[0]));
}

void SettingsDialog::followShownPage()
{
    const auto shown = std::find(m_frames.begin(), m_frames.end(), m_curFrame);
    if (shown == m_frames.end())
        return;
    const int row = static_cast<int>(shown - m_frames.begin());
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (m_list->currentRow() == row && selected.size() == 1 && selected.first() == m_list->item(row))
        return;
    m_selectingByCode = true;
    m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    m_selectingByCode = false;
}

void SettingsDialog::refreshClock()
{
    const QDateTime now = m_services.clock.now();
    setFittedText(m_clock, now.time() == QTime(0, 0) ? formatShortDate(now.date()) : formatDateWithTime(now));
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() == Qt::NoButton) {
            const QModelIndex index = m_list->indexAt(move->position().toPoint());
            if (index.isValid())
                m_list->setToolTip(descriptionForRow(m_kind, index.row()));
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter presses OK, whatever has the focus, and only OK.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->isAutoRepeat())
            return;
        ok();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SettingsDialog::requestClose()
{
    if (m_busy)
        m_closeRequested = true;
    else
        reject();
}

void SettingsDialog::fieldLeft(FieldEditor* field, NumberField which)
{
    if (m_checking || m_busy || (bLoading && which != NumberField::WarningMinutes))
        return;
    const QString text = field->edit()->text();
    const QString refusal =
        fieldRefusal(which, text, date->monthText(), date->yearText(), m_services.clock.now().date());
    if (refusal.isEmpty()) {
        const QString padded = paddedField(which, text);
        if (padded != text)
            field->setValue(padded);
        return;
    }
    m_checking = true;
    m_services.prompts.information(refusal, this);
    field->edit()->selectAll();
    if (which != NumberField::MinutesAfter)
        field->edit()->setFocus();
    m_checking = false;
}

DialogInput SettingsDialog::readInput() const
{
    DialogInput in;
    for (const SettingsPage* page : m_pages)
        page->read(in);
    return in;
}

std::optional<Refusal> SettingsDialog::checkPages(const DialogInput& in, const QDateTime& now) const
{
    for (const SettingsPage* page : m_pages) {
        if (auto refusal = page->check(in, now))
            return refusal;
    }
    return std::nullopt;
}

void SettingsDialog::loadPages(const PageRecords& records)
{
    for (SettingsPage* page : m_pages)
        page->loadFrom(records);
}

void SettingsDialog::requestDrives()
{
    if (m_services.drives == nullptr)
        return;
    m_services.drives->listDrives(this, [this](const std::optional<QList<DriveEntry>>& drives) {
        if (drives)
            eject->setDrives(*drives);
        else
            eject->setDrivesUnavailable();
    });
}

void SettingsDialog::refuse(const Refusal& refusal)
{
    showPage(refusal.page);
    m_services.prompts.information(refusal.message, this);
}

void SettingsDialog::reportWriteFailure(const QString& what, const QString& reason)
{
    m_services.prompts.exclamation(
        tr("HaltBox could not save the settings: %1 (%2). Nothing has been closed; you may try "
           "again or cancel.")
            .arg(what, reason),
        this);
}

void SettingsDialog::reportSaveFailure(const SaveFailure& failure)
{
    if (failure.entry)
        reportWriteFailure(tr("the start-up entry could not be changed"), failure.reason);
    else
        reportWriteFailure(tr("writing the settings to %1 failed").arg(settingsStoreLocation()),
                           regResultText(failure.code));
}

RegDeadline SettingsDialog::saveDeadline()
{
    return std::chrono::steady_clock::now() + kSettingsSaveWait;
}

bool SettingsDialog::saveConfirmed(bool ask)
{
    return !ask || m_services.prompts.question(tr("Are you sure you wish to save changes?"), this);
}

// ---- Form3 ----------------------------------------------------------------------------------------

Form3::Form3(ProgramState& state, Services& services, QWidget* parent)
    : SettingsDialog(DialogKind::Settings, state, services, parent)
{
}

void Form3::load()
{
    requestDrives();
    const TerminationSettingsRecord& r = m_state.TerminationSettings;
    loadPages({r, &r});
    bLoading = false;
}

void Form3::ok()
{
    guarded([this] {
        if (!saveConfirmed(m_state.ConfirmOptions.SettingsChanges))
            return;
        const DialogInput in = readInput();
        const QDateTime now = m_services.clock.now();
        if (const auto refusal = checkPages(in, now)) {
            refuse(*refusal);
            return;
        }
        const TerminationSettingsRecord record = settingsRecordFrom(in, m_state.TerminationSettings, now);
        if (const auto failure = saveSettings(m_services.reg, record, saveDeadline())) {
            reportSaveFailure(*failure);
            return;
        }
        m_state.TerminationSettings = record;
        accept();
    });
}

// ---- Form4 ----------------------------------------------------------------------------------------

Form4::Form4(ProgramState& state, Services& services, QWidget* parent)
    : SettingsDialog(DialogKind::Advanced, state, services, parent)
{
}

void Form4::load()
{
    requestDrives();
    const StartupTerminationSettingsRecord& r = m_state.StartupTerminationSettings;
    loadPages({r, nullptr, &r, &m_state.StartupOptions, &m_state.ConfirmOptions});
    bLoading = false;
}

void Form4::ok()
{
    guarded([this] {
        if (!saveConfirmed(m_state.ConfirmOptions.AdvancedSettingsChanges))
            return;
        const DialogInput in = readInput();
        if (const auto refusal = checkPages(in, m_services.clock.now())) {
            refuse(*refusal);
            return;
        }
        AdvancedSettings settings{in.startup, std::nullopt, in.confirm};
        if (in.startup.ActivateAtStartup)
            settings.StartupTerminationSettings = startupRecordFrom(in, m_state.StartupTerminationSettings);
        if (const auto failure = saveAdvancedSettings(m_services.reg, m_services.autostart,
                                                      m_state.StartupOptions, settings, saveDeadline())) {
            reportSaveFailure(*failure);
            return;
        }
        m_state.StartupOptions = settings.StartupOptions;
        if (settings.StartupTerminationSettings)
            m_state.StartupTerminationSettings = *settings.StartupTerminationSettings;
        m_state.ConfirmOptions = settings.ConfirmOptions;
        accept();
    });
}

} // namespace haltbox
