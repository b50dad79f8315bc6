/*
 * Shows a modal, topmost status window for a DiskEjectionJob, showing each status line the job
 * sends and closing when the job finishes. The job's current status is copied in before the
 * signals are connected. A job that finished before the window existed is closed by a zero-delay
 * timer, since its finished signal will not come again.
 */
#include "ui/actions/disk_ejection_window.h"

#include "engine/termination_jobs.h"
#include "ui/common/controls.h"
#include "ui/common/program_icon.h"
#include "ui/common/twips.h"
#include "ui/common/twips_layout.h"
#include "ui/common/window_helpers.h"

#include <QLabel>
#include <QTimer>

namespace haltbox {

namespace {

using K = ControlKind;

constexpr ControlRow kDiskEjectionControls[] = {
    {.kind = K::Picture, .name = "Image1", .place = {120, 120, 480, 480}},
    {.kind = K::Label,
     .name = "lblStatus",
     .place = {720, 240, 3840, 255},
     .caption = QT_TRANSLATE_NOOP("haltbox::DiskEjectionWindow", "Ejecting Disks..."),
     .alignment = Qt::AlignLeft | Qt::AlignVCenter},
};

} // namespace

DiskEjectionWindow::DiskEjectionWindow(DiskEjectionJob& job, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form7"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    trimSystemMenu(this);
    setWindowTitle(tr("HaltBox - Ejecting Disks..."));
    setWindowIcon(programIcon());
    applyFormFont(this);

    setTwipsSize(this, twipsWidthForTitle(this, 4680), 735);
    centreOnScreen(this);
    const Controls c = makeControls(this, kDiskEjectionControls);
    m_statusLabel = c.get<QLabel>("lblStatus");
    m_statusLabel->setAttribute(Qt::WA_TranslucentBackground);

    // Load: on top, the job's line once it has told one.
    setTopmost(true, this);
    // An empty status keeps the table's caption "Ejecting Disks..." until the job reports one.
    if (!job.status().isEmpty())
        setStatus(job.status());
    connect(&job, &TerminationJob::statusChanged, this, &DiskEjectionWindow::setStatus);
    connect(&job, &TerminationJob::finished, this, &QWidget::close);
    if (job.isFinished())
        QTimer::singleShot(0, this, &QWidget::close);
}

QString DiskEjectionWindow::statusText() const
{
    return m_statusLabel->text();
}

void DiskEjectionWindow::setStatus(const QString& text)
{
    // The label is fitted to each new line before statusShown reports it.
    setFittedText(m_statusLabel, text);
    Q_EMIT statusShown(text);
}

} // namespace haltbox
