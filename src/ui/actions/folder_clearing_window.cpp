/*
 * Shows a modal, topmost window for a FolderClearingJob: the status label and a read-only folder
 * field follow the job's signals. A timer wipes one random row of a copy of the picture on each
 * tick and restores the full picture after kWipesPerPicture ticks. When the job finishes, the
 * timer stops, the picture is restored and the window closes. A job already finished at
 * construction gets a zero-delay call to that step instead of the animation. The random generator
 * is seeded from the milliseconds since midnight.
 */
#include "ui/actions/folder_clearing_window.h"

#include "engine/termination_jobs.h"
#include "ui/common/controls.h"
#include "ui/common/program_icon.h"
#include "ui/common/twips.h"
#include "ui/common/twips_layout.h"
#include "ui/common/window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTime>
#include <QTimer>

namespace haltbox {

namespace {

using K = ControlKind;

constexpr ControlRow kFolderClearingControls[] = {
    {.kind = K::Picture, .name = "Image1", .place = {120, 120, 480, 480}},
    {.kind = K::Label, .name = "lblStatus", .place = {720, 120, 4695, 255}},
    {.kind = K::TextBox, .name = "txtFolder", .place = {720, 480, 4695, 285}},
};

} // namespace

FolderClearingWindow::FolderClearingWindow(FolderClearingJob& job, QWidget* parent,
                                           std::chrono::milliseconds animation)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_random(static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()))
{
    setObjectName(QStringLiteral("Form6"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    trimSystemMenu(this);
    setWindowTitle(tr("HaltBox - Clearing Folders..."));
    setWindowIcon(programIcon());
    applyFormFont(this);
    buildControls(animation);

    // Load: on top, empty lines (or what the job has told already), the animation.
    setTopmost(true, this);
    // The status is set even when empty, so watchers get one statusShown at load.
    setStatus(job.status());
    m_folderField->setText(job.folder());
    connect(&job, &TerminationJob::statusChanged, this, &FolderClearingWindow::setStatus);
    connect(&job, &FolderClearingJob::folderChanged, m_folderField, &QLineEdit::setText);
    connect(&job, &TerminationJob::finished, this, &FolderClearingWindow::jobFinished);
    if (job.isFinished())
        QTimer::singleShot(0, this, &FolderClearingWindow::jobFinished);
    else
        m_animationTimer->start();
}

void FolderClearingWindow::buildControls(std::chrono::milliseconds animation)
{
    setTwipsSize(this, twipsWidthForTitle(this, 5655), 1215);
    centreOnScreen(this);
    const Controls c = makeControls(this, kFolderClearingControls);
    m_pictureLabel = c.get<QLabel>("Image1");
    m_statusLabel = c.get<QLabel>("lblStatus");
    m_folderField = c.get<QLineEdit>("txtFolder");

    m_folderField->setReadOnly(true);
    m_folderField->setFrame(false);
    m_folderField->setFocusPolicy(Qt::NoFocus);
    QPalette palette = m_folderField->palette();
    // The field takes the button colour as its base, so it reads as text rather than as an input.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_folderField->setPalette(palette);

    // m_picture keeps the untouched picture from the control table; m_wiped is the copy that gets
    // painted on.
    m_picture = m_pictureLabel->pixmap();
    m_wiped = m_picture;

    m_animationTimer = new QTimer(this);
    m_animationTimer->setObjectName(QStringLiteral("Timer1"));
    m_animationTimer->setInterval(animation);
    connect(m_animationTimer, &QTimer::timeout, this, &FolderClearingWindow::wipeNextLine);
}

QString FolderClearingWindow::statusText() const
{
    return m_statusLabel->text();
}

QString FolderClearingWindow::folderText() const
{
    return m_folderField->text();
}

void FolderClearingWindow::setStatus(const QString& text)
{
    m_statusLabel->setText(text);
    Q_EMIT statusShown(text);
}

void FolderClearingWindow::jobFinished()
{
    m_animationTimer->stop();
    m_wiped = m_picture;
    m_pictureLabel->setPixmap(m_wiped);
    close();
}

void FolderClearingWindow::wipeNextLine()
{
    ++m_wipedLines;
    // With no picture the ticks still count and reset, but nothing is drawn.
    if (!m_wiped.isNull()) {
        const int height = static_cast<int>(m_wiped.deviceIndependentSize().height());
        // The row drawn is wipedRow's result less one. Sizes come from the device-independent
        // size, matching the logical coordinates that QPainter uses on a scaled pixmap.
        const int row = wipedRow(std::generate_canonical<double, 32>(m_random), height) - 1;
        QPainter painter(&m_wiped);
        // Wiped rows take the window background colour, so they look erased.
        painter.setPen(palette().color(QPalette::Window));
        painter.drawLine(0, row, static_cast<int>(m_wiped.deviceIndependentSize().width()) - 1, row);
        painter.end();
        m_pictureLabel->setPixmap(m_wiped);
    }
    // After kWipesPerPicture ticks the full picture returns and the count starts again.
    if (m_wipedLines >= kWipesPerPicture) {
        m_wiped = m_picture;
        m_pictureLabel->setPixmap(m_wiped);
        m_wipedLines = 0;
    }
}

} // namespace haltbox
