// How often the program wakes while a trigger waits: a `sleep` child watched through its pidfd, and,
// with a display given, the X server's idle counter armed for an hour. The event loop runs for the
// seconds given; the main thread's voluntary context switches (getrusage) count its wake-ups, less
// the one that ends the run.
//   cmake --build build --target haltbox_trigger_wait_bench
//   build/haltbox_trigger_wait_bench 30 [:DISPLAY]
#include "platform/linux/pidfd_process_watch.h"
#include "platform/linux/session_idle_monitor.h"

#include <QCoreApplication>
#include <QDBusConnection>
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
    PidfdProcessWatch processes;
    const std::optional<SeenProcess> seen = processes.process(child.processId());
    if (!seen || !processes.watch(*seen))
        return 1;
    std::printf("pidfd watch: %ld wake-ups in %d s\n", wakeUpsWhile(app, seconds), seconds);

    if (argc > 2) {
        // No bus at all (never the machine's): the X server is the source.
        const QDBusConnection none(QStringLiteral("haltbox-bench-no-bus"));
        IdleSession session{none, none, argv[2], false, QString()};
        SessionIdleMonitor idle(session);
        QTimer::singleShot(3000, &app, &QCoreApplication::quit);
        QCoreApplication::exec();
        idle.arm(std::chrono::hours(1));
        std::printf("idle source %s: %ld wake-ups in %d s\n", qPrintable(idle.sourceName()),
                    wakeUpsWhile(app, seconds), seconds);
    }
    child.kill();
    child.waitForFinished();
    return 0;
}
