// HaltBox: ends the desktop session at a moment the user chooses.
#include "engine/display_texts.h"
#include "engine/program_state.h"
#include "engine/session_commands.h"
#include "platform/desktop_id.h"
#include "platform/session_commands.h"
#include "platform/system_services.h"
#include "startup/command_line.h"
#include "startup/program_info.h"
#include "startup/registry.h"
#include "startup/system_layer.h"
#include "ui/common/desktop_shell.h"
#include "ui/common/folder_chooser.h"
#include "ui/common/message_prompts.h"
#include "ui/common/second_start.h"
#include "ui/common/translations.h"
#include "ui/main/main_window.h"
#include "ui/main/side_windows.h"
#include "ui/main/startup_procedure.h"
#include "ui/main/tray_icon.h"
#include "ui/windows/program_windows.h"

#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>

#include <cstdio>
#include <memory>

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
            // Said in the user's language: read again once the catalogues are in.
            QCoreApplication core(argc, argv);
            haltbox::installTranslations(core);
            haltbox::handleInformationalOptions(args, output, exitCode);
            std::fputs(output.toLocal8Bit().constData(), stdout);
            return exitCode;
        }
    }

    // A command for the session's running program (--logoff, --reboot, --shutdown, --cancel,
    // --status): answered without a display, by a process that ends once the program has answered.
    {
        QStringList args;
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        const haltbox::SessionCommand command = haltbox::parseSessionCommand(args);
        if (!command.usageError.isEmpty()) {
            // Said in the user's language: the refusal is read again once the catalogues are in.
            QCoreApplication core(argc, argv);
            haltbox::installTranslations(core);
            const QString line =
                QCoreApplication::translate("haltbox::CommandLine", "haltbox: %1 (see haltbox --help)")
                    .arg(haltbox::parseSessionCommand(args).usageError) +
                u'\n';
            std::fputs(line.toLocal8Bit().constData(), stderr);
            return haltbox::cmdexit::kUsage;
        }
        if (command.kind != haltbox::SessionCommand::Kind::None) {
            QCoreApplication core(argc, argv);
            haltbox::installTranslations(core);
            const haltbox::CommandServices services =
                haltbox::makeCommandServices(QCoreApplication::applicationFilePath());
            // The system's policies, which an activation that starts the program is checked against.
            const std::unique_ptr<haltbox::RegistryBackend> store = haltbox::openSettingsStore();
            haltbox::clsReg reg(*store);
            reg.setSystemLayer(haltbox::readSystemLayer());
            return haltbox::runSessionCommand(command, *services.client, *services.password,
                                              *services.starter, *services.sessionExit, reg, *services.clock,
                                              stdout, stderr);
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

    // Wayland where the session is Wayland, X11 otherwise; the choice is not handed on to the
    // programs that this one starts (the help viewer, a browser).
    const QByteArray platform =
        haltbox::preferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    // Under X11 the windows are drawn through the connection rather than through shared memory: a
    // shared-memory repaint waits for the server's completion event, a second wake-up in every
    // second while the clock runs. Our windows are small, and a setting of the user's own stands.
    const bool ownShmChoice = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (ownShmChoice)
        qputenv("QT_XCB_NO_MITSHM", "1");
    const bool startedByCommand = qgetenv(haltbox::kCommandStartVariable) == "1";
    qunsetenv(haltbox::kCommandStartVariable);
    QApplication app(argc, argv);
    if (!platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    if (ownShmChoice)
        qunsetenv("QT_XCB_NO_MITSHM");
    // The autostart entry, with its switches, is the program's only start with a session. A session
    // manager that saved an earlier run (before it was told never to restart the program) starts it
    // again with "-session <id>" and nothing else: that copy ends at once and quietly, so that the
    // entry's own start takes the session and activates it.
    if (app.isSessionRestored())
        return 0;
    // Never saved with the session: asked at every save, the program says it is not to be restarted.
    const auto neverRestart = [](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
    };
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, neverRestart, Qt::DirectConnection);
    QObject::connect(&app, &QGuiApplication::saveStateRequest, &app, neverRestart, Qt::DirectConnection);
    // Also the class of the X11 windows, which the desktop entries name as StartupWMClass.
    QApplication::setApplicationName(haltbox::applicationName());
    QApplication::setApplicationVersion(haltbox::versionText());
    QApplication::setOrganizationName(QStringLiteral("Morvane"));
    // The desktop entry's name, which Wayland compositors take as the windows' application id.
    QGuiApplication::setDesktopFileName(haltbox::desktopEntryId());
    // The user's language, Qt's own texts in it, and this system's wording, before any window.
    haltbox::installTranslations(app);

    const haltbox::SystemServices system = haltbox::makeSystemServices();
    // One program per session: a second start shows the first one's window and ends, before it
    // has built a window of its own. A start made by a command that another program has beaten to
    // the session ends quietly: the command talks to that one, and a command shows no window.
    haltbox::MessagePrompts prompts;
    if (system.instance != nullptr && system.instance->claim() == haltbox::SessionInstance::Claim::Running)
        return startedByCommand
                   ? 0
                   : haltbox::answerSecondStart(*system.instance, prompts, system.terminationSignals.get());
    haltbox::clsReg reg(*system.store);
    haltbox::DesktopShell shell;
    haltbox::Services services{*system.clock, prompts, reg, *system.sessionExit, shell};
    services.drives = system.drives.get();
    services.autostart = system.autostart.get();
    haltbox::FolderChooser folderChooser;
    services.folderBrowser = &folderChooser;
    services.notifications = system.notifications.get();
    services.alarm = system.alarm.get();
    services.sleepWatch = system.sleepWatch.get();
    services.eventLog = system.eventLog.get();
    services.sessionEndSignals = system.sessionEndSignals.get();
    haltbox::ProgramState state;
    haltbox::ProgramWindows sideWindows(state, services);
    haltbox::SystemTrayIcon tray;

    const haltbox::RunningProgram program =
        haltbox::runStartup(haltbox::argumentText(QApplication::arguments()), state, services, sideWindows,
                            tray, system.terminationSignals.get());
    // The commands of the command line, carried out on the window thread.
    haltbox::SessionCommands commands(state, *program.termination, services.reg, *system.clock,
                                      system.notifications.get());
    if (system.instance != nullptr) {
        QObject::connect(system.instance.get(), &haltbox::SessionInstance::showRequested, program.form.get(),
                         [form = program.form.get()] { haltbox::showMainWindow(*form); });
        system.instance->setCommandHandler(&commands);
    }
    const int exitCode = haltbox::runEventLoop(program);
    if (system.instance != nullptr)
        system.instance->setCommandHandler(nullptr);
    return exitCode;
}
