#include "ui/actions/folder_clearing_window.h"

#include "platform/bounded_call.h"
#include "ui/common/controls.h"
#include "ui/common/program_icon.h"
#include "ui/common/twips.h"
#include "ui/common/window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include <thread>

namespace haltbox {

namespace {

using K = ControlKind;

constexpr ControlRow kForm6Controls[] = {
    {.kind = K::Picture, .name = "Image1", .place = {120, 120, 480, 480}},
    {.kind = K::Label, .name = "lblStatus", .place = {720, 120, 4695, 255}},
    {.kind = K::TextBox, .name = "txtFolder", .place = {720, 480, 4695, 285}},
};

} // namespace

FolderOpener Form6::defaultOpener()
{
    return [](const QString& path) { return openFolderForClearing(path); };
}

Form6::Form6(QStringList folders, QWidget* parent, FolderOpener opener, const ClearingTiming& timing)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_folders(std::move(folders)),
      m_opener(std::move(opener)), m_timing(timing),
      m_random(static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()))
{
    setObjectName(QStringLiteral("Form6"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    trimSystemMenu(this);
    setWindowTitle(QStringLiteral("HaltBox - Clearing Folders..."));
    setWindowIcon(programIcon());
    applyFormFont(this);
    buildControls();

    // Load: on top, the clearing a second later, empty lines, the animation.
    setTopmost(true, this);
    m_timer2->start();
    setStatus(QString());
    m_txtFolder->clear();
    m_timer1->start();
}

void Form6::buildControls()
{
    setFixedSize(twipsToPixels(this, 5655), twipsToPixels(this, 1215));
    if (const QScreen* screen = this->screen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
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
    m_timer1->setInterval(m_timing.animation);
    connect(m_timer1, &QTimer::timeout, this, &Form6::timer1Tick);

    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(m_timing.start);
    connect(m_timer2, &QTimer::timeout, this, &Form6::timer2Tick);
}

QString Form6::statusText() const
{
    return m_lblStatus->text();
}

QString Form6::folderText() const
{
    return m_txtFolder->text();
}

void Form6::setStatus(const QString& text)
{
    m_lblStatus->setText(text);
    Q_EMIT statusShown(text);
}

void Form6::timer2Tick()
{
    m_timer2->stop(); // the clearing runs once
    m_nextFolder = 0;
    nextFolder();
}

void Form6::nextFolder()
{
    if (m_nextFolder >= m_folders.size()) {
        finishClearing();
        return;
    }
    const QString path = m_folders.at(m_nextFolder++);
    setStatus(seekingText());
    if (!isClearableFolderEntry(path)) {
        // Passed over like a folder that does not exist, after its "Seeking..." has shown.
        QTimer::singleShot(0, this, &Form6::nextFolder);
        return;
    }
    runBounded<std::shared_ptr<OpenFolder>>(
        this, [opener = m_opener, path] { return opener(path); }, m_timing.folderDeadline,
        [this, path](std::optional<std::shared_ptr<OpenFolder>> folder) {
            if (folder.has_value() && *folder != nullptr)
                folderOpened(path, std::move(*folder));
            else
                nextFolder(); // missing, not a folder, a link, or no answer in time
        });
}

void Form6::folderOpened(const QString& path, std::shared_ptr<OpenFolder> folder)
{
    setStatus(examiningText());
    m_txtFolder->setText(path);
    m_folder = std::move(folder);
    runBounded<std::optional<QList<QByteArray>>>(
        this, [folder = m_folder] { return folder->files(); }, m_timing.folderDeadline,
        [this](std::optional<std::optional<QList<QByteArray>>> files) {
            if (!files.has_value() || !files->has_value()) {
                leaveFolder();
                return;
            }
            m_files = std::move(**files);
            m_nextFile = 0;
            nextFile();
        });
}

void Form6::nextFile()
{
    if (m_nextFile >= m_files.size()) {
        leaveFolder();
        return;
    }
    const QByteArray name = m_files.at(m_nextFile++);
    setStatus(deletingFileText(static_cast<int>(m_nextFile)));
    runBounded<int>(
        this, [folder = m_folder, name] { return folder->remove(name); }, m_timing.fileDeadline,
        [this](std::optional<int> result) {
            if (!result.has_value()) {
                leaveFolder(); // the folder stopped answering: go on with the next one
                return;
            }
            // A file that cannot be removed is passed over; the pause follows every file.
            QTimer::singleShot(m_timing.afterDeletion, this, &Form6::nextFile);
        });
}

void Form6::leaveFolder()
{
    // The folder's descriptor is closed off the window thread as well: its file system may not
    // answer.
    if (m_folder)
        std::thread([folder = std::move(m_folder)] {}).detach();
    m_folder.reset();
    m_files.clear();
    QTimer::singleShot(0, this, &Form6::nextFolder);
}

void Form6::finishClearing()
{
    setStatus(clearingDoneText());
    m_txtFolder->clear();
    m_timer1->stop();
    m_wiped = m_picture;
    m_image1->setPixmap(m_wiped);
    close();
}

void Form6::timer1Tick()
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
