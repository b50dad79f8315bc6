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

constexpr ControlRow kForm5Controls[] = {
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
    if (className != QLatin1String(WarningDialog::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

// The parent, once the warning's accessible interface is known: before the dialog is built, so that
// no interface of a plain dialog is made for it on the way.
QWidget* withAlertRole(QWidget* parent)
{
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

    setFittedText(m_lblType, warningTypeText(active.TerminationType));
    setFittedText(m_lblTermination, warningTerminationText(active, locale));
    m_txtMessage->setPlainText(warningMessageText(active.WarningMessage));
    m_nCloseSeconds = 10;
    setFittedText(m_lblClose, warningCloseText(m_nCloseSeconds));
    setAccessibleDescription(QStringList{m_lblType->text(), m_lblTermination->text(), m_lblInfo->text(),
                                         m_txtMessage->toPlainText()}
                                 .join(QLatin1Char('\n'))
                                 .trimmed());
    m_timer1->start();
}

void WarningDialog::setReason(const QString& reason)
{
    if (reason.isEmpty())
        return;
    const QString message = m_txtMessage->toPlainText();
    m_txtMessage->setPlainText(message.isEmpty() ? reason : reason + QStringLiteral("\n\n") + message);
    setAccessibleDescription(reason + u'\n' + accessibleDescription());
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
    setTwipsSize(this, 5175, 4095);
    centreOnScreen(this);

    const Controls c = makeControls(this, kForm5Controls);
    m_imgHaltBox = c.get<QLabel>("imgHaltBox");
    m_lblType = c.get<QLabel>("lblType");
    m_lblTermination = c.get<QLabel>("lblTermination");
    m_lblInfo = c.get<QLabel>("lblInfo");
    m_lblInfo->setText(warningInfoText());
    m_txtMessage = c.get<QPlainTextEdit>("txtMessage");
    m_lblClose = c.get<QLabel>("lblClose");
    m_command1 = c.get<QPushButton>("Command1");

    m_txtMessage->setReadOnly(true);
    m_txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = m_txtMessage->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_txtMessage->setPalette(palette);

    m_command1->setDefault(true);
    m_command1->setAutoDefault(true);
    // Enter presses the default button; Escape rejects the dialog, which closes it as well.
    connect(m_command1, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::rejected, this, &QWidget::close);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &WarningDialog::timer1Tick);
}

void WarningDialog::timer1Tick()
{
    if (m_nCloseSeconds != 0) {
        --m_nCloseSeconds;
        setFittedText(m_lblClose, warningCloseText(m_nCloseSeconds));
    } else {
        m_timer1->stop();
        Q_EMIT countdownEnded();
        close();
    }
}

} // namespace haltbox
