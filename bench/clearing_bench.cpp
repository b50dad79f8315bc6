// How long folder clearing takes for one folder of many files, beside `find DIR -maxdepth 1 ! -type
// d -delete` on the same machine and the same kind of folder. Each run fills a fresh temporary
// folder, clears it with FolderClearingJob (from its start to its finished(), the start delay set to
// nothing) and fills another for find. Prints each run, then the medians and their ratio, and how
// often the status line changed.
//
//   cmake --build build --target haltbox_clearing_bench
//   build/haltbox_clearing_bench [FILES (20000)] [RUNS (5)]
#include "engine/folder_clearing.h"
#include "engine/termination_jobs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A folder of `count` small files, hidden ones among them, as a user's temporary folder holds.
bool fill(const QString& folder, int count)
{
    if (!QDir().mkpath(folder))
        return false;
    const QByteArray base = QFile::encodeName(folder) + '/';
    for (int i = 0; i < count; ++i) {
        const QByteArray path = base + (i % 10 == 0 ? "." : "") + "file" + QByteArray::number(i);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        if (::write(fd, "x", 1) != 1) {
            ::close(fd);
            return false;
        }
        ::close(fd);
    }
    return true;
}

qsizetype entries(const QString& folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .size();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/haltbox-clearing-bench-XXXXXX"));
    if (!dir.isValid() || files <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: haltbox_clearing_bench [FILES] [RUNS]\n");
        return 2;
    }

    std::vector<double> job;
    std::vector<double> find;
    std::vector<double> linesPerSecond;
    for (int run = 1; run <= runs; ++run) {
        const QString a = dir.path() + QStringLiteral("/job%1").arg(run);
        const QString b = dir.path() + QStringLiteral("/find%1").arg(run);
        if (!fill(a, files) || !fill(b, files)) {
            std::fprintf(stderr, "could not fill the folders\n");
            return 1;
        }

        haltbox::ClearingTiming timing;
        timing.start = std::chrono::milliseconds(0);
        haltbox::FolderClearingJob clearing({a}, haltbox::FolderClearingJob::defaultOpener(), timing);
        int lines = 0;
        QObject::connect(&clearing, &haltbox::TerminationJob::statusChanged, &clearing,
                         [&lines] { ++lines; });
        QEventLoop loop;
        QObject::connect(&clearing, &haltbox::TerminationJob::finished, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        clearing.start();
        loop.exec();
        const double jobMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;

        clock.restart();
        const int rc =
            QProcess::execute(QStringLiteral("find"),
                              {b, QStringLiteral("-maxdepth"), QStringLiteral("1"), QStringLiteral("!"),
                               QStringLiteral("-type"), QStringLiteral("d"), QStringLiteral("-delete")});
        const double findMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (rc != 0 || entries(a) != 0 || entries(b) != 0) {
            std::fprintf(stderr, "a folder was not emptied (find: %d)\n", rc);
            return 1;
        }
        job.push_back(jobMs);
        find.push_back(findMs);
        linesPerSecond.push_back(lines / (jobMs / 1000.0));
        std::printf("run %d: %d files: folder clearing %.0f ms (%d status lines), find -delete %.0f ms\n",
                    run, files, jobMs, lines, findMs);
        std::fflush(stdout);
    }
    const double j = median(job);
    const double f = median(find);
    std::printf("\nmedian folder clearing: %.0f ms for %d files (%.1f us a file)\n", j, files,
                j * 1000.0 / files);
    std::printf("median find -delete:    %.0f ms for %d files (%.1f us a file)\n", f, files,
                f * 1000.0 / files);
    std::printf("ratio: %.2f; status lines a second: %.1f (median)\n", j / f, median(linesPerSecond));
    return 0;
}
