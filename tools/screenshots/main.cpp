// Draws the side windows (about box, splash, folder clearing, disk ejection) as they look while
// they work, and saves each as a PNG: screenshots OUTDIR. Folder clearing works in a temporary
// folder of its own; the drive service is a stand-in that never answers, so nothing is ejected.
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/shell.h"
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

namespace {

class NoShell final : public haltbox::Shell
{
public:
    bool open(const QUrl&) override { return false; }
};

class SilentDrives final : public haltbox::DriveService
{
public:
    void listDrives(QObject*, std::function<void(const std::optional<QList<haltbox::DriveEntry>>&)>) override
    {
    }
    void ejectDrive(QChar, QObject*, std::function<void(bool, const QString&)>) override {}
};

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
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    int failures = 0;

    NoShell shell;
    auto* about = new haltbox::Form2(shell, [] { return 0.0; });
    about->show();
    failures += save(about, out + QStringLiteral("/about-box.png")) ? 0 : 1;
    about->close();

    haltbox::SystemClock clock;
    auto* splash = new haltbox::frmSplash(clock);
    splash->show();
    failures += save(splash, out + QStringLiteral("/splash.png")) ? 0 : 1;
    splash->close();

    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/home-XXXXXX"));
    const QString folder = temp.path() + QStringLiteral("/Downloads");
    QDir().mkpath(folder);
    for (int i = 1; i <= 6; ++i) {
        QFile file(folder + QStringLiteral("/file-%1.tmp").arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
    haltbox::ClearingTiming timing;
    timing.start = std::chrono::milliseconds(150);
    timing.afterDeletion = std::chrono::milliseconds(200);
    auto* clearing = new haltbox::Form6({folder}, nullptr, haltbox::Form6::defaultOpener(), timing);
    QObject::connect(clearing, &haltbox::Form6::statusShown, clearing, [&](const QString& text) {
        if (text == QStringLiteral("Deleting file #2..."))
            QTimer::singleShot(100, clearing, [&] {
                failures += save(clearing, out + QStringLiteral("/folder-clearing.png")) ? 0 : 1;
            });
    });
    SilentDrives drives;
    QPointer<haltbox::Form7> ejection;
    QObject::connect(clearing, &QObject::destroyed, &app, [&] {
        ejection = new haltbox::Form7(QStringLiteral("ad"), &drives);
        QObject::connect(ejection, &haltbox::Form7::statusShown, ejection, [&](const QString&) {
            QTimer::singleShot(100, ejection, [&] {
                failures += save(ejection, out + QStringLiteral("/disk-ejection.png")) ? 0 : 1;
                ejection->close();
                QApplication::quit();
            });
        });
        ejection->show();
    });
    clearing->show();
    QApplication::exec();
    return failures == 0 ? 0 : 1;
}
