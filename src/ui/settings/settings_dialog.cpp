/*
 * The dialog frame shared by Automatic Termination Settings and Advanced Settings: a page list on
 * the left drives a stack of page widgets on the right, with a ticking clock under the list and a
 * policy note beside OK and Cancel. The constructor builds one list item and one page per table
 * row, in the same order, so list rows, stack widgets and m_pages share indices. A change of row
 * runs through showPage, which applies the Advanced start-up gate, and then showRow, which
 * disables the old page, enables the new one unless policy fixes it, and reselects its row under
 * m_selectingByCode. load fills the pages from ProgramState and then clears m_loading. ok runs
 * inside guarded: it reads every page, checks each in list order, saves, and only then writes the
 * state and accepts.
 */
#include "ui/settings/settings_dialog.h"

#include "engine/program_state.h"
#include "engine/user_formats.h"
#include "platform/autostart.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/prompts.h"
#include "platform/session_exit.h"
#include "platform/settings_store_location.h"
#include "settings/registry.h"
#include "settings/settings.h"
#include "ui/common/window_helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

namespace haltbox {

namespace {

// The blanks that a row of the page list stands indented by. The row's text leaves them out, so that
// a screen reader reads the page's name alone, and the list's delegate draws them before it.
constexpr int kIndentRole = Qt::UserRole + 1;

// Draws each row's indent, taken from kIndentRole, at paint time only, so the item's own text
// stays bare; an indent of 2 with the text Date shows as two blanks and then Date.
class IndentedRows final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // This must come after the base call, which fills option->text from the display role; an
        // item with no indent data gives toInt() 0 and so no blanks.
        option->text.prepend(QString(index.data(kIndentRole).toInt(), QLatin1Char(' ')));
    }
};

// The page list: its rows whole, without a horizontal scroll bar, and room for a few of them
// whatever the font.
class PageList final : public QListWidget
{
public:
    explicit PageList(QWidget* parent) : QListWidget(parent)
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override
    {
        // The widest row's text, both frame edges and room for a vertical scroll bar, so a row is
        // never clipped when that bar appears; the horizontal bar is always off.
        const int width = sizeHintForColumn(0) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        // Six rows of the first row's height; std::max keeps each row at least one pixel tall when
        // sizeHintForRow(0) reports zero or less.
        return {width, kShownRows * std::max(1, sizeHintForRow(0)) + 2 * frameWidth()};
    }
    // With the minimum equal to the hint, the layout never shrinks the list below six rows.
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    static constexpr int kShownRows = 6; // at the least, at any font size
};

// The clock below the page list: as wide as its text with every digit as the widest one, so that it
// keeps one width from second to second.
class ClockLabel final : public QLabel
{
public:
    using QLabel::QLabel;
    QSize sizeHint() const override
    {
        const QFontMetrics metrics = fontMetrics();
        QChar widest = u'0';
        // Starts from 0 and takes a later digit only if it is strictly wider, so on a tie the
        // lower digit is kept.
        for (char16_t d = u'1'; d <= u'9'; ++d) {
            if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest))
                widest = QChar(d);
        }
        QString measured = text();
        // Every digit is measured as the widest one: if 4 were widest, 10:21 would be measured as
        // 44:44, and the hint would stay the same as the seconds change.
        for (QChar& c : measured) {
            if (c.isDigit())
                c = widest;
        }
        const QSize usual = QLabel::sizeHint();
        // The label's own extra width (margins, frame, indent) is the base hint less the real
        // text's advance, clamped at zero before it is added back.
        const int frame = usual.width() - metrics.horizontalAdvance(text());
        return {metrics.horizontalAdvance(measured) + std::max(0, frame), usual.height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

SettingsDialog::SettingsDialog(DialogKind kind, ProgramState& state, Services& services, QWidget* parent)
    : QDialog(parent), m_state(state), m_services(services), m_kind(kind)
{
    trimSystemMenu(this);
    applyFormFont(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The title is the only part of this frame that differs by kind.
    setWindowTitle(kind == DialogKind::Settings ? tr("HaltBox Automatic Termination Settings")
                                                : tr("Advanced Settings"));

    // Built in reading order: Tab goes from the page list through the controls of the page shown,
    // and then to OK and Cancel. The pages not shown are hidden, and Tab passes over their controls.
    auto* listFrame = new QGroupBox(tr("Settings"), this);
    listFrame->setObjectName(QStringLiteral("frmSettings"));
    m_list = new PageList(listFrame);
    m_list->setObjectName(QStringLiteral("List1"));
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->addWidget(m_list);
    m_clock = new ClockLabel(this);
    m_clock->setObjectName(QStringLiteral("lblDateTime"));
    m_clock->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_clock->setAlignment(Qt::AlignCenter);
    m_clock->setToolTip(tr("Displays current date and time"));
    // The note text is built once, from the policy groups of the system layer, and is not rebuilt
    // afterwards.
    m_policyNote = new QLabel(policyNoteText(m_services.reg.systemLayer().policyGroups), this);
    m_policyNote->setObjectName(QStringLiteral("lblPolicy"));
    m_policyNote->setWordWrap(true);
    // Hidden until showRow shows a page whose values policy fixes.
    m_policyNote->setVisible(false);
    // The note keeps its room while hidden, so that OK and Cancel never move.
    QSizePolicy notePolicy = m_policyNote->sizePolicy();
    notePolicy.setRetainSizeWhenHidden(true);
    m_policyNote->setSizePolicy(notePolicy);

    m_list->setItemDelegate(new IndentedRows(m_list));
    m_list->setAccessibleName(tr("Pages"));
    // One item per PageRow, in table order, so that item row n is page n; the delegate adds the
    // indent, and the row's description becomes the accessible description.
    for (const PageRow& row : pageRows(kind)) {
        auto* item = new QListWidgetItem(shownRowText(row));
        item->setData(kIndentRole, row.indent);
        item->setData(Qt::AccessibleDescriptionRole, shownDescription(row));
        m_list->addItem(item);
    }

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("pages"));
    // Room for the longest explanations: about sixty characters of the dialog's font in a line.
    m_stack->setMinimumWidth(62 * fontMetrics().averageCharWidth());
    // Each page calls the callback for its numeric fields; the connection is queued, so fieldLeft
    // sees the focus already on the next control.
    PageContext context{kind, this, services.prompts, services.folderBrowser,
                        [this](FieldEditor* field, NumberField which) {
                            // The check runs once the focus has settled on the next control, never inside the
                            // focus change.
                            connect(
                                field, &FieldEditor::left, this,
                                [this, field, which] { fieldLeft(field, which); }, Qt::QueuedConnection);
                        }};
    // Must run after m_stack exists and before showPage, because showRow indexes m_pages by row.
    buildPages(context);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    // Cancel never becomes the default when it takes the focus; Enter is routed to ok by
    // keyPressEvent anyway.
    m_cancel->setAutoDefault(false);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    // OK and Cancel as wide as each other, and as their texts need.
    giveCaptionRoom(m_ok);
    giveCaptionRoom(m_cancel);
    // Both buttons take the larger of the two minimum widths that giveCaptionRoom set.
    const int buttonWidth = std::max(m_ok->minimumWidth(), m_cancel->minimumWidth());
    m_ok->setMinimumWidth(buttonWidth);
    m_cancel->setMinimumWidth(buttonWidth);

    auto* buttons = new QHBoxLayout;
    // A stretch of 1 gives the note the spare width and keeps OK and Cancel at the right.
    buttons->addWidget(m_policyNote, 1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* grid = new QGridLayout(this);
    grid->addWidget(listFrame, 0, 0);
    grid->addWidget(m_stack, 0, 1);
    grid->addWidget(m_clock, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    // The dialog keeps the size its contents need; the user does not resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Tracking makes the viewport receive MouseMove with no button held, which eventFilter turns
    // into the hovered row's tooltip.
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
    // A little under a second, so the shown time is never more than 950 ms behind the clock
    // service.
    m_timer->setInterval(950);
    connect(m_timer, &QTimer::timeout, this, &SettingsDialog::refreshClock);
    m_timer->start();

    // Settings fills the clock before its first page is shown, Advanced Settings after; either way
    // it has text before the timer's first tick.
    if (kind == DialogKind::Settings)
        refreshClock();
    // Shows the welcome key's page, which also enables that page and makes its row current.
    showPage(QStringLiteral("welcome"));
    if (kind == DialogKind::Advanced)
        refreshClock();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::buildPages(const PageContext& context)
{
    const auto rows = pageRows(m_kind);
    const auto rowOf = [&](PageId id) -> const PageRow& {
        // Precondition: rowOfPage must find the id, because its -1 would become a huge index here.
        return rows[static_cast<size_t>(rowOfPage(m_kind, id))];
    };
    // The Deactivation page steers the Password Protect page's switches: that one comes first.
    auto* pp = new PasswordProtectPage(rowOf(PageId::PasswordProtect), context, m_stack);
    for (const PageRow& row : rows) {
        SettingsPage* page = nullptr;
        // Each row yields exactly one page, which keeps the indices of m_pages equal to the list
        // rows.
        switch (row.id) {
        case PageId::Welcome:
            page = new WelcomePage(row, m_kind, m_stack);
            break;
        case PageId::StartupOptions:
            page = new StartupPage(row, m_stack);
            break;
        case PageId::Countdown: {
            // QT_TRANSLATE_NOOP only marks the text for extraction under the haltbox::SettingsPage
            // context; it is not translated here.
            static constexpr PageNote kNotes[] = {
                {"Label4", QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                             "The Countdown feature can display the remaining time "
                                             "before Termination. If you want to display the "
                                             "countdown timer, the check the 'Display Countdown' "
                                             "checkbox. If you do not want to see the timer, "
                                             "then uncheck the checkbox.")}};
            page = new SwitchPage(row, countdownSwitches(), kNotes, m_stack);
            break;
        }
        case PageId::DoubleClickTermination: {
            static constexpr PageNote kNotes[] = {
                {"Label5", QT_TRANSLATE_NOOP(
                               "haltbox::SettingsPage",
                               "Double Click Termination (DCT) allows you to Terminate Windows with a quick "
                               "double-click on "
                               "HaltBox's "
                               "system tray icon.")},
                {"Label6",
                 QT_TRANSLATE_NOOP("haltbox::SettingsPage", "The method of Termination will depend on "
                                                            "what you set for the Termination Type.")}};
            page = new SwitchPage(row, doubleClickSwitches(), kNotes, m_stack);
            break;
        }
        case PageId::Confirmations: {
            static constexpr PageNote kNotes[] = {
                {"Label6",
                 QT_TRANSLATE_NOOP("haltbox::SettingsPage",
                                   "HaltBox can display confirmation dialogs to confirm certain actions. "
                                   "Check the "
                                   "box corresponding to "
                                   "the action you want a confirmation dialog to be displayed for.")}};
            page = new SwitchPage(row, confirmationSwitches(), kNotes, m_stack);
            break;
        }
        case PageId::Deactivation:
            page = new DeactivationPage(row, *pp, m_stack);
            break;
        case PageId::Eject:
            page = new EjectPage(row, m_stack);
            break;
        case PageId::Folders:
            page = new FoldersPage(row, context, m_stack);
            break;
        case PageId::Name:
            page = new NamePage(row, m_stack);
            break;
        case PageId::PasswordProtect:
            page = pp;
            break;
        case PageId::Date:
            page = new DatePage(row, context, m_stack);
            break;
        case PageId::Time:
            page = new TimePage(row, context, m_stack);
            break;
        case PageId::TerminationType:
            page = new TerminationTypePage(row, m_services.sessionExit.plainRequestManager(), m_stack);
            break;
        case PageId::WarningMessage:
            page = new WarningMessagePage(row, context, m_stack);
            break;
        }
        // Every page starts disabled, and showRow enables only the page shown.
        page->setEnabled(false);
        m_stack->addWidget(page);
        m_pages.push_back(page);
    }
}

SettingsPage* SettingsDialog::page(PageId id) const
{
    // A linear search by id, in list order.
    for (SettingsPage* page : m_pages) {
        if (page->id() == id)
            return page;
    }
    return nullptr;
}

QGroupBox* SettingsDialog::pageFrame(const char* frameName) const
{
    // Matches on the page widget's object name.
    for (SettingsPage* page : m_pages) {
        if (page->objectName() == QLatin1String(frameName))
            return page;
    }
    return nullptr;
}

QGroupBox* SettingsDialog::currentFrame() const
{
    return m_curFrame;
}

int SettingsDialog::currentRow() const
{
    return m_list->currentRow();
}

bool SettingsDialog::startupActivation() const
{
    // False where the dialog has no StartupOptions page, and also while its start-up activation is
    // off.
    const auto* startup = page<StartupPage>(PageId::StartupOptions);
    return startup != nullptr && startup->startupActivation();
}

void SettingsDialog::showPage(const QString& page)
{
    QString key = page;
    // In Advanced Settings with start-up activation off, a gated key is swapped for atss and the
    // gate's message is shown first; the message then appears before the page changes.
    if (m_kind == DialogKind::Advanced && !startupActivation() && isGatedKey(m_kind, key)) {
        key = QStringLiteral("atss");
        m_services.prompts.information(startupGateMessage(), this);
    }
    // Trimming and lowering happen in pageRowForKey; a key that stands in no row gives row 0,
    // Welcome.
    showRow(pageRowForKey(m_kind, key));
}

void SettingsDialog::showRow(int row)
{
    // The previous page is disabled again, so only one page at a time is ever enabled.
    if (m_curFrame != nullptr)
        m_curFrame->setEnabled(false);
    SettingsPage* shown = m_pages[static_cast<size_t>(row)];
    // A fixed page is still shown, but disabled, with the note beside OK; the note keeps its room,
    // so the layout does not shift.
    const bool locked = fixedPage(row);
    shown->setEnabled(!locked);
    m_policyNote->setVisible(locked);
    m_stack->setCurrentWidget(shown);
    m_curFrame = shown;
    // Selecting the row here is the program's doing, not a click: it opens nothing more.
    m_selectingByCode = true;
    m_list->setCurrentRow(row);
    m_selectingByCode = false;
}

bool SettingsDialog::fixedPage(int row) const
{
    // A row with no record is never fixed.
    const PageRow& page = pageRows(m_kind)[static_cast<size_t>(row)];
    return page.record && fixedByPolicy(m_services.reg, *page.record, page.group);
}

void SettingsDialog::listRowChanged(int row)
{
    // Row changes made by showRow are ignored here, which stops showPage from recursing; row is -1
    // when the list has no current row.
    if (m_selectingByCode || row < 0)
        return;
    // The row's own key, never its visible text: the gate's key for a gated row, else its first key.
    const PageRow& r = pageRows(m_kind)[static_cast<size_t>(row)];
    showPage(QString::fromUtf8(r.gate != nullptr ? r.gate : r.keys[0]));
}

// Queued after a user selection, this puts the current row and the only selected item back on the
// page actually shown, such as atss after the gate refused a row.
void SettingsDialog::followShownPage()
{
    const auto shown = std::find(m_pages.begin(), m_pages.end(), m_curFrame);
    // No page is shown yet, so there is nothing to follow.
    if (shown == m_pages.end())
        return;
    const int row = static_cast<int>(shown - m_pages.begin());
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // Already in step: returning here avoids selecting again, which would raise one more selection
    // change.
    if (m_list->currentRow() == row && selected.size() == 1 && selected.first() == m_list->item(row))
        return;
    m_selectingByCode = true;
    m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    m_selectingByCode = false;
}

void SettingsDialog::refreshClock()
{
    const QDateTime now = m_services.clock.now();
    // Only an exact midnight (QTime equality includes milliseconds) shows the short date alone;
    // any other instant shows the date with the time.
    m_clock->setText(now.time() == QTime(0, 0) ? formatShortDate(now.date()) : formatDateWithTime(now));
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The tooltip changes only while no button is held and the pointer is over a row; over empty
    // space the previous tooltip stays.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() == Qt::NoButton) {
            const QModelIndex index = m_list->indexAt(move->position().toPoint());
            if (index.isValid())
                m_list->setToolTip(descriptionForRow(m_kind, index.row()));
        }
    }
    // Every event is still passed on, so the list keeps its own handling.
    return QDialog::eventFilter(watched, event);
}

void SettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter presses OK, whatever has the focus, and only OK.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A held Enter runs ok once, on its first press only.
        if (event->isAutoRepeat())
            return;
        ok();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SettingsDialog::requestClose()
{
    // During OK the close is recorded, and guarded rejects once the body returns.
    if (m_busy)
        m_closeRequested = true;
    else
        reject();
}

void SettingsDialog::fieldLeft(FieldEditor* field, NumberField which)
{
    // Skipped while a refusal message is up (the message box moves the focus and could raise
    // another left), while OK runs, and during load for every field except WarningMinutes.
    if (m_checking || m_busy || (m_loading && which != NumberField::WarningMinutes))
        return;
    const QString text = field->edit()->text();
    // Every check reads the Date page's month and year texts and today's date from the clock
    // service, so this dialog must have a Date page.
    const QString refusal =
        fieldRefusal(which, text, page<DatePage>(PageId::Date)->monthText(),
                     page<DatePage>(PageId::Date)->yearText(), m_services.clock.now().date());
    if (refusal.isEmpty()) {
        const QString padded = paddedField(which, text);
        // Accepted text is rewritten only when padding changes it.
        if (padded != text)
            field->setValue(padded);
        return;
    }
    m_checking = true;
    m_services.prompts.information(refusal, this);
    field->edit()->selectAll();
    // The text stays selected in every case; only a MinutesAfter field does not get the focus
    // back.
    if (which != NumberField::MinutesAfter)
        field->edit()->setFocus();
    m_checking = false;
}

DialogInput SettingsDialog::readInput() const
{
    DialogInput in;
    // Every page adds its part to one DialogInput, in list order.
    for (const SettingsPage* page : m_pages)
        page->read(in);
    return in;
}

std::optional<Refusal> SettingsDialog::checkPages(const DialogInput& in, const QDateTime& now) const
{
    for (const SettingsPage* page : m_pages) {
        // The first refusal wins, and later pages are not checked.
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
    // With no drive service, the Eject page is left as built.
    if (m_services.drives == nullptr)
        return;
    // The answer can come after load has returned; an empty optional marks the drives as
    // unavailable.
    m_services.drives->listDrives(this, [this](const std::optional<QList<DriveEntry>>& drives) {
        auto* eject = page<EjectPage>(PageId::Eject);
        if (drives)
            eject->setDrives(*drives);
        else
            eject->setDrivesUnavailable();
    });
}

void SettingsDialog::refuse(const Refusal& refusal)
{
    // The refused page is brought into view first, so it stands behind the message.
    showRow(rowOfPage(m_kind, refusal.page));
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
    // A failure of the start-up entry reports its reason; a store failure reports the store's
    // location and the text of its result code.
    if (failure.entry)
        reportWriteFailure(tr("the start-up entry could not be changed"), failure.reason);
    else
        reportWriteFailure(tr("writing the settings to %1 failed").arg(settingsStoreLocation()),
                           regResultText(failure.code));
}

RegDeadline SettingsDialog::saveDeadline()
{
    // Measured on the steady clock, so changes to the wall clock do not move the deadline.
    return std::chrono::steady_clock::now() + kSettingsSaveWait;
}

bool SettingsDialog::saveConfirmed(bool ask)
{
    // When ask is false, the answer is yes without a question.
    return !ask || m_services.prompts.question(tr("Are you sure you wish to save changes?"), this);
}

// ---- AutomaticTerminationSettings
// ----------------------------------------------------------------------------------------

AutomaticTerminationSettings::AutomaticTerminationSettings(ProgramState& state, Services& services,
                                                           QWidget* parent)
    : SettingsDialog(DialogKind::Settings, state, services, parent)
{
}

void AutomaticTerminationSettings::load()
{
    // Asked for first, because the answer arrives later; m_loading is cleared last, so fieldLeft
    // ignores the fill.
    requestDrives();
    const TerminationSettingsRecord& r = m_state.TerminationSettings;
    loadPages({r, &r});
    m_loading = false;
}

void AutomaticTerminationSettings::ok()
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
        // The new record is built from the input, the current record and the same now that the
        // checks used.
        const TerminationSettingsRecord record = settingsRecordFrom(in, m_state.TerminationSettings, now);
        if (const auto failure = saveSettings(m_services.reg, record, saveDeadline())) {
            reportSaveFailure(*failure);
            return;
        }
        // The state changes only after the save succeeded; on a failure the dialog stays open with
        // the state untouched.
        m_state.TerminationSettings = record;
        accept();
    });
}

// ---- AdvancedSettings
// ----------------------------------------------------------------------------------------

AdvancedSettings::AdvancedSettings(ProgramState& state, Services& services, QWidget* parent)
    : SettingsDialog(DialogKind::Advanced, state, services, parent)
{
}

void AdvancedSettings::load()
{
    requestDrives();
    const StartupTerminationSettingsRecord& r = m_state.StartupTerminationSettings;
    loadPages({r, nullptr, &r, &m_state.StartupOptions, &m_state.ConfirmOptions});
    m_loading = false;
}

void AdvancedSettings::ok()
{
    guarded([this] {
        if (!saveConfirmed(m_state.ConfirmOptions.AdvancedSettingsChanges))
            return;
        const DialogInput in = readInput();
        if (const auto refusal = checkPages(in, m_services.clock.now())) {
            refuse(*refusal);
            return;
        }
        // With ActivateAtStartup off, no start-up record is built, and the state's
        // StartupTerminationSettings is left as it was.
        AdvancedSettingsSave settings{in.startup, std::nullopt, in.confirm};
        if (in.startup.ActivateAtStartup)
            settings.StartupTerminationSettings = startupRecordFrom(in, m_state.StartupTerminationSettings);
        // The current StartupOptions go along with the new ones.
        if (const auto failure = saveAdvancedSettings(m_services.reg, m_services.autostart,
                                                      m_state.StartupOptions, settings, saveDeadline())) {
            reportSaveFailure(*failure);
            return;
        }
        // As in the other ok, the state is written only after a save without failure, and then the
        // dialog closes.
        m_state.StartupOptions = settings.StartupOptions;
        if (settings.StartupTerminationSettings)
            m_state.StartupTerminationSettings = *settings.StartupTerminationSettings;
        m_state.ConfirmOptions = settings.ConfirmOptions;
        accept();
    });
}

} // namespace haltbox
