// A program of the session that has unsaved work: it takes part in X session management and, asked
// before the session ends, cancels the end the first time; its user has saved the work by the next
// time, and lets the session end. It writes what happens to the file named by its first
// argument, one line each: "registered <client id>", "cancelled" (an end it cancelled), "saved" (a
// save that was no end), and it ends when the session manager says so ("die").
#include <QFile>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTextStream>

namespace {

void note(const QString& path, const QString& line)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        QTextStream(&file) << line << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 2)
        return 2;
    const QString log = args.at(1);
    bool unsaved = true;
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &app,
        [log, &unsaved](QSessionManager& manager) {
            // Never restored with a saved session, whatever else happens.
            manager.setRestartHint(QSessionManager::RestartNever);
            if (unsaved && manager.allowsInteraction()) {
                unsaved = false;
                // "Save your changes?" - "Cancel".
                manager.cancel();
                note(log, QStringLiteral("cancelled"));
            } else {
                note(log, QStringLiteral("saved"));
            }
        },
        Qt::DirectConnection);
    QObject::connect(
        &app, &QGuiApplication::saveStateRequest, &app,
        [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); },
        Qt::DirectConnection);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [log] { note(log, QStringLiteral("die")); });
    note(log, QStringLiteral("registered ") + app.sessionId());
    return QGuiApplication::exec();
}
