// Draws the side windows (about box, splash, folder clearing, disk ejection) as they look while
// they work, and saves each as a PNG: screenshots OUTDIR. Folder clearing works in a temporary
// folder of its own; the drive service is a stand-in that never answers, so nothing is ejected.
#include "engine/folder_clearing.h"
#include "engine/termination_jobs.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/shell.h"
#include "platform/translations.h"
#include "ui/about/about_box.h"
#include "ui/about/splash.h"
#include "ui/actions/disk_ejection_window.h"
#include "ui/actions/folder_clearing_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <thread>

namespace {

// Opens nothing: every link the about box offers fails quietly, so no browser starts while
// pictures are taken.
class NoShell final : public haltbox::Shell
{
public:
    bool open(const QUrl&) override { return false; }
};

// Never calls either callback, so the ejection job gets no drive list and no ejection result, and
// its window stays in whatever state it shows first.
class SilentDrives final : public haltbox::DriveService
{
public:
    void listDrives(QObject*, std::function<void(const std::optional<QList<haltbox::DriveEntry>>&)>) override
    {
    }
    void ejectDrive(QChar, QObject*, std::function<void(bool, const QString&)>) override {}
};

// A real folder whose removals take their time, so that the picture catches a file's number.
class SlowFolder final : public haltbox::OpenFolder
{
public:
    explicit SlowFolder(std::shared_ptr<haltbox::OpenFolder> real) : m_real(std::move(real)) {}
    std::optional<QList<QByteArray>> files() const override { return m_real->files(); }
    // Each removal waits 200 ms before it happens, so six files take at least 1.2 s, long enough
    // for the status to stay on one file while the picture is taken.
    int remove(const QByteArray& name) const override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return m_real->remove(name);
    }

private:
    std::shared_ptr<haltbox::OpenFolder> m_real;
};

// Grabs the widget as it is drawn now, reports the outcome on stdout, and returns whether the file
// was written so that callers can count failures.
bool save(QWidget* window, const QString& path)
{
    const bool ok = window->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "cannot write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: screenshots OUTDIR\n", stderr);
        return 2;
    }
    // The windows speak the language of the locale, as the program does (LANG=de_DE.UTF-8 for
    // German pictures; C.UTF-8 gives the Linux wording).
    haltbox::installTranslations(app);
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    int failures = 0;

    NoShell shell;
    // The about box and splash are shown, grabbed and closed before the event loop runs, so each
    // picture is taken at once.
    auto* about = new haltbox::AboutBox(shell, [] { return 0.0; });
    about->show();
    failures += save(about, out + QStringLiteral("/about-box.png")) ? 0 : 1;
    about->close();

    haltbox::SystemClock clock;
    auto* splash = new haltbox::SplashScreen(clock);
    splash->show();
    failures += save(splash, out + QStringLiteral("/splash.png")) ? 0 : 1;
    splash->close();

    // The temporary folder and everything in it are removed when temp goes out of scope at the end
    // of main.
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/home-XXXXXX"));
    const QString folder = temp.path() + QStringLiteral("/Downloads");
    QDir().mkpath(folder);
    // Six one-byte files give the clearing job several numbered files to go through.
    for (int i = 1; i <= 6; ++i) {
        QFile file(folder + QStringLiteral("/file-%1.tmp").arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
    haltbox::ClearingTiming timing;
    timing.start = std::chrono::milliseconds(150);
    timing.shownEvery = std::chrono::milliseconds(0);
    // Each folder the job opens is wrapped in SlowFolder; when openFolderForClearing returns null,
    // the factory also returns null.
    haltbox::FolderClearingJob clearingJob(
        {folder},
        [](const QString& path) -> std::shared_ptr<haltbox::OpenFolder> {
            std::shared_ptr<haltbox::OpenFolder> real = haltbox::openFolderForClearing(path);
            return real ? std::make_shared<SlowFolder>(real) : nullptr;
        },
        timing);
    auto* clearing = new haltbox::FolderClearingWindow(clearingJob);
    QObject::connect(
        clearing, &haltbox::FolderClearingWindow::statusShown, clearing, [&](const QString& text) {
            // Only the status naming the second file triggers a picture, taken 100 ms later while
            // that file is still being removed. The references in the lambda stay valid because
            // everything they name lives until exec returns.
            if (text == haltbox::deletingFileText(2))
                QTimer::singleShot(100, clearing, [&] {
                    failures += save(clearing, out + QStringLiteral("/folder-clearing.png")) ? 0 : 1;
                });
        });
    SilentDrives drives;
    haltbox::DiskEjectionJob ejectionJob(QStringLiteral("ad"), &drives);
    QPointer<haltbox::DiskEjectionWindow> ejection;
    // The ejection window is created only after clearing finishes, so the order is clearing, then
    // ejection, then quitting.
    QObject::connect(&clearingJob, &haltbox::TerminationJob::finished, &app, [&] {
        ejection = new haltbox::DiskEjectionWindow(ejectionJob);
        QObject::connect(ejection, &haltbox::DiskEjectionWindow::statusShown, ejection, [&](const QString&) {
            // The first status the ejection window shows schedules its picture; closing the window
            // and quitting then end exec below.
            QTimer::singleShot(100, ejection, [&] {
                failures += save(ejection, out + QStringLiteral("/disk-ejection.png")) ? 0 : 1;
                ejection->close();
                QApplication::quit();
            });
        });
        ejection->show();
        ejectionJob.start();
    });
    clearing->show();
    clearingJob.start();
    QApplication::exec();
    // Returns 1 if any picture failed to save.
    return failures == 0 ? 0 : 1;
}
