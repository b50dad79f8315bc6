#include "ui/actions/disk_ejection_window.h"

#include "engine/disk_ejection.h"
#include "platform/drives.h"
#include "ui/common/controls.h"
#include "ui/common/program_icon.h"
#include "ui/common/twips.h"
#include "ui/common/window_helpers.h"

#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace haltbox {

namespace {

using K = ControlKind;

constexpr ControlRow kForm7Controls[] = {
    {.kind = K::Picture, .name = "Image1", .place = {120, 120, 480, 480}},
    {.kind = K::Label,
     .name = "lblStatus",
     .place = {720, 240, 3840, 255},
     .caption = "Ejecting Disks...",
     .alignment = Qt::AlignLeft | Qt::AlignVCenter},
};

} // namespace

Form7::Form7(const QString& sDrives, DriveService* drives, QWidget* parent, std::chrono::milliseconds start)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_drives(drives),
      m_letters(ejectionLetters(sDrives))
{
    setObjectName(QStringLiteral("Form7"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    trimSystemMenu(this);
    setWindowTitle(QStringLiteral("HaltBox - Ejecting Disks..."));
    setWindowIcon(programIcon());
    applyFormFont(this);

    setFixedSize(twipsToPixels(this, 4680), twipsToPixels(this, 735));
    if (const QScreen* screen = this->screen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    const Controls c = makeControls(this, kForm7Controls);
    m_lblStatus = c.get<QLabel>("lblStatus");
    m_lblStatus->setAttribute(Qt::WA_TranslucentBackground);
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(start);
    connect(m_timer1, &QTimer::timeout, this, &Form7::timer1Tick);

    // Load: on top, the ejection a second later.
    setTopmost(true, this);
    m_timer1->start();
}

QString Form7::statusText() const
{
    return m_lblStatus->text();
}

void Form7::setStatus(const QString& text)
{
    setFittedText(m_lblStatus, text);
    Q_EMIT statusShown(text);
}

void Form7::timer1Tick()
{
    m_timer1->stop(); // the ejection runs once
    nextDrive();
}

void Form7::nextDrive()
{
    if (m_letters.isEmpty()) {
        close();
        return;
    }
    const QChar letter = m_letters.takeFirst();
    setStatus(ejectingDiskText(letter));
    if (m_drives == nullptr) {
        QTimer::singleShot(0, this, &Form7::nextDrive);
        return;
    }
    // Whatever the answer (ejected, gone, refused, no answer in time), the next letter follows.
    m_drives->ejectDrive(letter, this, [this](bool, const QString&) { nextDrive(); });
}

} // namespace haltbox
