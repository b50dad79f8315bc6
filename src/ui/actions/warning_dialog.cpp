#include "ui/actions/warning_dialog.h"

#include "engine/display_texts.h"
#include "ui/common/program_icon.h"
#include "ui/common/twips.h"
#include "ui/common/window_helpers.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace haltbox {

namespace {

QLabel* addLabel(QWidget* parent, const char* name, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

void addSeparator(QWidget* parent, const QRect& place)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(place);
}

} // namespace

Form5::Form5(const ActiveTerminationRecord& active, QWidget* parent, const QLocale& locale)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form5"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    trimSystemMenu(this);
    setWindowTitle(QStringLiteral("HaltBox - WARNING"));
    setWindowIcon(programIcon());
    applyFormFont(this);
    buildControls();

    setFittedText(m_lblType, warningTypeText(active.TerminationType));
    setFittedText(m_lblTermination, warningTerminationText(active, locale));
    m_txtMessage->setPlainText(warningMessageText(active.WarningMessage));
    m_nCloseSeconds = 10;
    setFittedText(m_lblClose, warningCloseText(m_nCloseSeconds));
    m_timer1->start();
}

void Form5::buildControls()
{
    const auto tw = [this](int l, int t, int w, int h) { return twipsRect(this, l, t, w, h); };
    setFixedSize(twipsToPixels(this, 5175), twipsToPixels(this, 4095));
    if (const QScreen* screen = this->screen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    m_imgHaltBox = new QLabel(this);
    m_imgHaltBox->setObjectName(QStringLiteral("imgHaltBox"));
    m_imgHaltBox->setGeometry(tw(120, 120, 480, 480));
    m_imgHaltBox->setPixmap(programIcon().pixmap(m_imgHaltBox->size()));

    m_lblType = addLabel(this, "lblType", tw(840, 120, 4215, 255));
    m_lblTermination = addLabel(this, "lblTermination", tw(840, 480, 4215, 255));
    m_lblTermination->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblInfo = addLabel(this, "lblInfo", tw(840, 840, 4215, 615));
    m_lblInfo->setText(
        QStringLiteral("It is strongly recommended that you prepare in advance for Termination to "
                       "avoid losing unsaved data in any currently running applications."));

    addSeparator(this, tw(120, 1560, 4935, 30));

    auto* frame = new QGroupBox(QStringLiteral("Message"), this);
    frame->setObjectName(QStringLiteral("frmMessage"));
    frame->setGeometry(tw(120, 1680, 4935, 1215));
    m_txtMessage = new QPlainTextEdit(frame);
    m_txtMessage->setObjectName(QStringLiteral("txtMessage"));
    m_txtMessage->setGeometry(tw(120, 240, 4695, 855));
    m_txtMessage->setReadOnly(true);
    m_txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = m_txtMessage->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_txtMessage->setPalette(palette);

    addSeparator(this, tw(120, 3000, 4935, 30));
    m_lblClose = addLabel(this, "lblClose", tw(120, 3120, 4935, 255));
    addSeparator(this, tw(120, 3480, 4935, 30));

    m_command1 = new QPushButton(QStringLiteral("Close"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(tw(1320, 3600, 2535, 375));
    m_command1->setDefault(true);
    m_command1->setAutoDefault(true);
    // Enter presses the default button; Escape rejects the dialog, which closes it as well.
    connect(m_command1, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::rejected, this, &QWidget::close);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &Form5::timer1Tick);
}

void Form5::timer1Tick()
{
    if (m_nCloseSeconds != 0) {
        --m_nCloseSeconds;
        setFittedText(m_lblClose, warningCloseText(m_nCloseSeconds));
    } else {
        m_timer1->stop();
        close();
    }
}

} // namespace haltbox
