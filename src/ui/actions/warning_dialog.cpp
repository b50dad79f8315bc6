/*
 * Builds the non-modal warning dialog from a twips control table, fills it from the active
 * termination record, and runs a one-second countdown that closes it. The constructor passes its
 * parent through withAlertRole so that the alert factory is installed before the QDialog base is
 * constructed. buildControls then creates the widgets and the timer, and only after that does the
 * constructor set the texts and start the timer. Each timer tick calls countCloseDown, and
 * showEvent tells a screen reader that the dialog has opened.
 */
#include "ui/actions/warning_dialog.h"

#include "engine/display_texts.h"
#include "ui/common/controls.h"
#include "ui/common/program_icon.h"
#include "ui/common/twips.h"
#include "ui/common/twips_layout.h"
#include "ui/common/window_helpers.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace haltbox {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// Places are in twips within the parent. txtMessage names frmMessage as its parent, so its place
// counts from the frame's corner, and the frame's row must come before it.
constexpr ControlRow kWarningDialogControls[] = {
    {.kind = K::Picture, .name = "imgHaltBox", .place = {120, 120, 480, 480}},
    {.kind = K::Label, .name = "lblType", .place = {840, 120, 4215, 255}, .alignment = kCentre},
    {.kind = K::Label,
     .name = "lblTermination",
     .place = {840, 480, 4215, 255},
     .alignment = kCentre,
     .border = true},
    {.kind = K::Label, .name = "lblInfo", .place = {840, 840, 4215, 615}, .alignment = kCentre},
    {.kind = K::Separator, .place = {120, 1560, 4935, 30}},
    {.kind = K::Frame,
     .name = "frmMessage",
     .place = {120, 1680, 4935, 1215},
     .caption = QT_TRANSLATE_NOOP("haltbox::WarningDialog", "Message")},
    {.kind = K::MultiLineText, .name = "txtMessage", .place = {120, 240, 4695, 855}, .parent = "frmMessage"},
    {.kind = K::Separator, .place = {120, 3000, 4935, 30}},
    {.kind = K::Label, .name = "lblClose", .place = {120, 3120, 4935, 255}, .alignment = kCentre},
    {.kind = K::Separator, .place = {120, 3480, 4935, 30}},
    {.kind = K::Button,
     .name = "Command1",
     .place = {1320, 3600, 2535, 375},
     .caption = QT_TRANSLATE_NOOP("haltbox::WarningDialog", "Close")},
};

// The warning as a screen reader sees it: an alert, which it reads out whole when it appears.
QAccessibleInterface* warningAccessible(const QString& className, QObject* object)
{
    // Any other class gets null, which leaves the interface to Qt's default factories; only
    // WarningDialog widgets get the AlertMessage role.
    if (className != QLatin1String(WarningDialog::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

// The parent, once the warning's accessible interface is known: before the dialog is built, so that
// no interface of a plain dialog is made for it on the way.
QWidget* withAlertRole(QWidget* parent)
{
    // The function-local static runs the lambda once per process, so the factory is installed once
    // however many warnings open.
    static const bool installed = [] {
        QAccessible::installFactory(&warningAccessible);
        return true;
    }();
    static_cast<void>(installed);
    return parent;
}

} // namespace

WarningDialog::WarningDialog(const ActiveTerminationRecord& active, QWidget* parent, const QLocale& locale)
    : QDialog(withAlertRole(parent), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form5"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    trimSystemMenu(this);
    setWindowTitle(warningNotificationSummary());
    setWindowIcon(programIcon());
    applyFormFont(this);
    buildControls();

    setFittedText(m_typeLabel, warningTypeText(active.TerminationType));
    setFittedText(m_terminationLabel, warningTerminationText(active, locale));
    m_messageText->setPlainText(warningMessageText(active.WarningMessage));
    // The label shows 10 before the first tick, one second after the timer starts.
    m_closeSeconds = 10;
    setFittedText(m_closeLabel, warningCloseText(m_closeSeconds));
    // Four texts are joined by newlines; trimming drops the trailing newline that an empty message
    // would leave.
    setAccessibleDescription(QStringList{m_typeLabel->text(), m_terminationLabel->text(), m_infoLabel->text(),
                                         m_messageText->toPlainText()}
                                 .join(QLatin1Char('\n'))
                                 .trimmed());
    // The countdown starts at construction rather than at showing.
    m_closeCountdown->start();
}

void WarningDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Screen readers that listen for alerts announce it now; those on the accessibility bus announce
    // a window of the alert role as it appears.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void WarningDialog::buildControls()
{
    // The window size is fixed at 5175 x 4095 twips, which is 345 x 273 pixels at 96 DPI.
    setTwipsSize(this, 5175, 4095);
    centreOnScreen(this);

    // Each get stops the program if the name is missing from the table or the widget is of another
    // type.
    const Controls c = makeControls(this, kWarningDialogControls);
    m_iconLabel = c.get<QLabel>("imgHaltBox");
    m_typeLabel = c.get<QLabel>("lblType");
    m_terminationLabel = c.get<QLabel>("lblTermination");
    m_infoLabel = c.get<QLabel>("lblInfo");
    m_infoLabel->setText(warningInfoText());
    m_messageText = c.get<QPlainTextEdit>("txtMessage");
    m_closeLabel = c.get<QLabel>("lblClose");
    m_closeButton = c.get<QPushButton>("Command1");

    m_messageText->setReadOnly(true);
    m_messageText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = m_messageText->palette();
    // The edit's background takes the button colour of the same palette.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_messageText->setPalette(palette);

    // Table buttons are built with autoDefault off, so this call is what makes Enter click Close.
    m_closeButton->setDefault(true);
    m_closeButton->setAutoDefault(true);
    // Enter presses the default button; Escape rejects the dialog, which closes it as well.
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::rejected, this, &QWidget::close);

    // The dialog owns the timer, so the timer goes away with the dialog.
    m_closeCountdown = new QTimer(this);
    m_closeCountdown->setObjectName(QStringLiteral("Timer1"));
    m_closeCountdown->setInterval(1000);
    connect(m_closeCountdown, &QTimer::timeout, this, &WarningDialog::countCloseDown);
}

void WarningDialog::countCloseDown()
{
    // Starting from 10, ten ticks show 9 down to 0. The eleventh tick, about 11 seconds after
    // construction, takes the else branch.
    if (m_closeSeconds != 0) {
        --m_closeSeconds;
        setFittedText(m_closeLabel, warningCloseText(m_closeSeconds));
    } else {
        // The timer is stopped before the signal and the close, so no further tick arrives while
        // the dialog closes.
        m_closeCountdown->stop();
        Q_EMIT countdownEnded();
        close();
    }
}

} // namespace haltbox
