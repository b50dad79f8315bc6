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

constexpr ControlRow kForm6Controls[] = {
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
    setStatus(job.status());
    m_txtFolder->setText(job.folder());
    connect(&job, &TerminationJob::statusChanged, this, &FolderClearingWindow::setStatus);
    connect(&job, &FolderClearingJob::folderChanged, m_txtFolder, &QLineEdit::setText);
    connect(&job, &TerminationJob::finished, this, &FolderClearingWindow::jobFinished);
    if (job.isFinished())
        QTimer::singleShot(0, this, &FolderClearingWindow::jobFinished);
    else
        m_timer1->start();
}

void FolderClearingWindow::buildControls(std::chrono::milliseconds animation)
{
    setTwipsSize(this, twipsWidthForTitle(this, 5655), 1215);
    centreOnScreen(this);
    const Controls c = makeControls(this, kForm6Controls);
    m_image1 = c.get<QLabel>("Image1");
    m_lblStatus = c.get<QLabel>("lblStatus");
    m_txtFolder = c.get<QLineEdit>("txtFolder");

    m_txtFolder->setReadOnly(true);
    m_txtFolder->setFrame(false);
    m_txtFolder->setFocusPolicy(Qt::NoFocus);
    QPalette palette = m_txtFolder->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_txtFolder->setPalette(palette);

    m_picture = m_image1->pixmap();
    m_wiped = m_picture;

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(animation);
    connect(m_timer1, &QTimer::timeout, this, &FolderClearingWindow::timer1Tick);
}

QString FolderClearingWindow::statusText() const
{
    return m_lblStatus->text();
}

QString FolderClearingWindow::folderText() const
{
    return m_txtFolder->text();
}

void FolderClearingWindow::setStatus(const QString& text)
{
    m_lblStatus->setText(text);
    Q_EMIT statusShown(text);
}

void FolderClearingWindow::jobFinished()
{
    m_timer1->stop();
    m_wiped = m_picture;
    m_image1->setPixmap(m_wiped);
    close();
}

void FolderClearingWindow::timer1Tick()
{
    ++m_nAnimation;
    if (!m_wiped.isNull()) {
        const int height = static_cast<int>(m_wiped.deviceIndependentSize().height());
        const int row = wipedRow(std::generate_canonical<double, 32>(m_random), height) - 1;
        QPainter painter(&m_wiped);
        painter.setPen(palette().color(QPalette::Window));
        painter.drawLine(0, row, static_cast<int>(m_wiped.deviceIndependentSize().width()) - 1, row);
        painter.end();
        m_image1->setPixmap(m_wiped);
    }
    if (m_nAnimation >= kWipesPerPicture) {
        m_wiped = m_picture;
        m_image1->setPixmap(m_wiped);
        m_nAnimation = 0;
    }
}

} // namespace haltbox
