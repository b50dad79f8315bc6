// How often the program wakes while a trigger waits: a `sleep` child watched through its pidfd, and,
// with a display given, the X server's idle counter armed for an hour. The event loop runs for the
// seconds given; the main thread's voluntary context switches (getrusage) count its wake-ups, less
// the one that ends the run.
//   cmake --build build --target haltbox_trigger_wait_bench
//   build/haltbox_trigger_wait_bench 30 [:DISPLAY]
#include "platform/system_services.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

using namespace haltbox;

namespace {

long switches()
{
    rusage usage = {};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

// Runs the event loop for `seconds` and gives the wake-ups it took.
long wakeUpsWhile(QCoreApplication& app, int seconds)
{
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    const long before = switches();
    QCoreApplication::exec();
    (void)app;
    return switches() - before - 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;
    QProcess child;
    child.start(QStringLiteral("sleep"), {QString::number(seconds + 60)});
    if (!child.waitForStarted())
        return 1;
    const std::unique_ptr<ProcessWatch> processes = openProcessWatch();
    const std::optional<SeenProcess> seen = processes->process(child.processId());
    if (!seen || !processes->watch(*seen))
        return 1;
    std::printf("pidfd watch: %ld wake-ups in %d s\n", wakeUpsWhile(app, seconds), seconds);

    if (argc > 2) {
        // No bus at all (never the machine's): the X server is the source.
        const std::unique_ptr<IdleMonitor> idle = openXIdleMonitor(argv[2]);
        QTimer::singleShot(3000, &app, &QCoreApplication::quit);
        QCoreApplication::exec();
        idle->arm(std::chrono::hours(1));
        std::printf("idle source %s: %ld wake-ups in %d s\n", qPrintable(idle->sourceName()),
                    wakeUpsWhile(app, seconds), seconds);
    }
    child.kill();
    child.waitForFinished();
    return 0;
}
