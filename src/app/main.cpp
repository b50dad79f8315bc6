// HaltBox: ends the desktop session at a moment the user chooses.
#include "engine/display_texts.h"
#include "engine/program_state.h"
#include "platform/system_services.h"
#include "startup/program_info.h"
#include "startup/registry.h"
#include "ui/common/desktop_shell.h"
#include "ui/common/folder_chooser.h"
#include "ui/common/message_prompts.h"
#include "ui/main/main_window.h"
#include "ui/main/side_windows.h"
#include "ui/main/startup_procedure.h"
#include "ui/main/tray_icon.h"
#include "ui/windows/program_windows.h"

#include <QApplication>
#include <QFileInfo>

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

    // --help-file: where the Help command looks for the help file, for installers and tests; the
    // exit code says whether it is there. Answered without a display.
    if (argc == 2 && qstrcmp(argv[1], "--help-file") == 0) {
        QCoreApplication core(argc, argv);
        const QString path =
            haltbox::helpDirectory(QCoreApplication::applicationDirPath()) + haltbox::helpFileName();
        std::fputs((path + u'\n').toLocal8Bit().constData(), stdout);
        return QFileInfo(path).isFile() ? 0 : 1;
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
    haltbox::FolderChooser folderChooser;
    services.folderBrowser = &folderChooser;
    haltbox::ProgramState state;
    haltbox::ProgramWindows sideWindows(state, services);
    haltbox::SystemTrayIcon tray;

    const haltbox::RunningProgram program =
        haltbox::runStartup(haltbox::argumentText(QApplication::arguments()), state, services, sideWindows,
                            tray, system.terminationSignals.get());
    return haltbox::runEventLoop(program);
}
