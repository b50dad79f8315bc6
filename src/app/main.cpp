// HaltBox: ends the desktop session at a moment the user chooses.
#include "engine/program_state.h"
#include "platform/clock.h"
#include "platform/linux/dbus_session_exit.h"
#include "platform/linux/sqlite_registry.h"
#include "platform/linux/unix_signals.h"
#include "startup/program_info.h"
#include "startup/registry.h"
#include "ui/common/desktop_shell.h"
#include "ui/common/message_prompts.h"
#include "ui/main/main_window.h"
#include "ui/main/side_windows.h"
#include "ui/main/startup_procedure.h"
#include "ui/main/tray_icon.h"

#include <QApplication>
#include <QDBusConnection>

#include <cstdio>

int main(int argc, char** argv)
{
    // --help and --version answer before anything else, without a display.
    {
        QStringList args;
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        QString output;
        int exitCode = 0;
        if (haltbox::handleInformationalOptions(args, output, exitCode)) {
            std::fputs(output.toLocal8Bit().constData(), stdout);
            return exitCode;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HaltBox"));
    QApplication::setApplicationVersion(haltbox::versionText());
    QApplication::setOrganizationName(QStringLiteral("Morvane"));

    haltbox::SystemClock clock;
    haltbox::MessagePrompts prompts;
    const auto store = haltbox::SqliteRegistry::forCurrentUser();
    haltbox::clsReg reg(*store, &prompts);
    haltbox::DbusSessionExit sessionExit(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    haltbox::DesktopShell shell;
    haltbox::Services services{clock, prompts, reg, sessionExit, shell};
    haltbox::ProgramState state;
    haltbox::NoSideWindows sideWindows;
    haltbox::SystemTrayIcon tray;
    haltbox::UnixSignals signals;

    const haltbox::RunningProgram program = haltbox::runStartup(
        haltbox::argumentText(QApplication::arguments()), state, services, sideWindows, tray, &signals);
    return QApplication::exec();
}
