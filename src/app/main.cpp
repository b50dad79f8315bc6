// HaltBox: ends the desktop session at a moment the user chooses.
#include "engine/program_state.h"
#include "platform/system_services.h"
#include "startup/program_info.h"
#include "startup/registry.h"
#include "ui/common/desktop_shell.h"
#include "ui/common/message_prompts.h"
#include "ui/main/main_window.h"
#include "ui/main/side_windows.h"
#include "ui/main/startup_procedure.h"
#include "ui/main/tray_icon.h"
#include "ui/windows/program_windows.h"

#include <QApplication>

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

    const haltbox::SystemServices system = haltbox::makeSystemServices();
    haltbox::MessagePrompts prompts;
    haltbox::clsReg reg(*system.store, &prompts);
    haltbox::DesktopShell shell;
    haltbox::Services services{*system.clock, prompts, reg, *system.sessionExit, shell};
    services.drives = system.drives.get();
    services.autostart = system.autostart.get();
    services.alarm = system.alarm.get();
    services.sleepWatch = system.sleepWatch.get();
    haltbox::ProgramState state;
    haltbox::ProgramWindows sideWindows(state, services);
    haltbox::SystemTrayIcon tray;

    const haltbox::RunningProgram program =
        haltbox::runStartup(haltbox::argumentText(QApplication::arguments()), state, services, sideWindows,
                            tray, system.terminationSignals.get());
    return QApplication::exec();
}
