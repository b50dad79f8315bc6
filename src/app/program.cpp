#include "app/program.h"

#include "app/program_services.h"
#include "app/startup_procedure.h"
#include "engine/display_texts.h"
#include "engine/dry_run.h"
#include "engine/program_state.h"
#include "engine/session_commands.h"
#include "platform/command_channel.h"
#include "platform/desktop_id.h"
#include "platform/folder_files.h"
#include "platform/power_actions.h"
#include "platform/system_services.h"
#include "platform/translations.h"
#include "settings/command_line.h"
#include "settings/program_info.h"
#include "settings/registry.h"
#include "settings/system_layer.h"
#include "ui/common/desktop_shell.h"
#include "ui/common/folder_chooser.h"
#include "ui/common/message_prompts.h"
#include "ui/common/second_start.h"
#include "ui/main/main_window.h"
#include "ui/main/side_windows.h"
#include "ui/main/tray_icon.h"
#include "ui/windows/program_windows.h"

#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>

#include <cstdio>
#include <memory>
#include <optional>

namespace haltbox {

namespace {

// A command for the session's running program (--logoff, --reboot, --shutdown, --cancel,
// --status): answered by this process, which ends once the program has answered.
int runCommand(const SessionCommand& command)
{
    const CommandServices services = makeCommandServices(QCoreApplication::applicationFilePath());
    // An action after which the session goes on that this machine does not offer is refused before
    // anything starts: the running program asks the login manager only once it shows those actions.
    if (command.kind == SessionCommand::Kind::Activate && command.action != 0 && services.powerActions) {
        const ActionAvailability answer =
            askAvailability(*services.powerActions, static_cast<SessionAction>(command.action));
        if (answer == ActionAvailability::No || answer == ActionAvailability::NeedsAuthentication) {
            const QString text = QCoreApplication::translate("haltbox::SessionCommands",
                                                             "%1 is not available on this machine.")
                                     .arg(commandTypeName(command.type, command.action));
            std::fputs((QStringLiteral("haltbox: ") + text + u'\n').toLocal8Bit().constData(), stderr);
            return cmdexit::kNotAvailable;
        }
    }
    // The system's policies, which an activation that starts the program is checked against.
    const std::unique_ptr<RegistryBackend> store = openSettingsStore();
    SettingsStore reg(*store);
    reg.setSystemLayer(readSystemLayer());
    return runSessionCommand(command, *services.client, *services.password, *services.starter,
                             *services.sessionExit, reg, *services.clock, stdout, stderr);
}

// --dry-run before an activation: what it would do, printed; nothing is asked of the running program,
// nothing ends, nothing is deleted and nothing is written.
int runDryRun(const SessionCommand& command)
{
    const CommandServices services = makeCommandServices(QCoreApplication::applicationFilePath());
    const std::unique_ptr<RegistryBackend> store = openSettingsStore();
    SettingsStore reg(*store);
    reg.setSystemLayer(readSystemLayer());
    const StoredSettings settings = loadSettings(reg, *services.clock);
    DryRunServices dry{*services.clock,
                       *services.sessionExit,
                       services.powerActions.get(),
                       [](const QString& folder) -> std::optional<qsizetype> {
                           const std::shared_ptr<OpenFolder> open = openFolderForClearing(folder);
                           if (open == nullptr)
                               return std::nullopt;
                           const std::optional<QList<QByteArray>> files = open->files();
                           if (!files)
                               return std::nullopt;
                           return files->size();
                       },
                       {}};
    const QString report =
        dryRunReport(command, settings.TerminationSettings, activationFixedByPolicy(reg), dry);
    std::fputs(report.toUtf8().constData(), stdout);
    return cmdexit::kOk;
}

// --help, --version, --help-file, a command or a usage error: answered in the user's language,
// without a display. Nothing when the arguments ask for none of these.
std::optional<int> answerWithoutDisplay(int& argc, char** argv, const QStringList& arguments)
{
    if (!answeredWithoutDisplay(arguments))
        return std::nullopt;
    QCoreApplication core(argc, argv);
    installTranslations(core);
    writeDatesInTheTextsLanguage();

    // --help and --version answer before anything else.
    QString output;
    int exitCode = 0;
    if (handleInformationalOptions(arguments, output, exitCode)) {
        std::fputs(output.toLocal8Bit().constData(), stdout);
        return exitCode;
    }
    const SessionCommand command = parseSessionCommand(arguments);
    if (!command.usageError.isEmpty()) {
        const QString line =
            QCoreApplication::translate("haltbox::CommandLine", "haltbox: %1 (see haltbox --help)")
                .arg(command.usageError) +
            u'\n';
        std::fputs(line.toLocal8Bit().constData(), stderr);
        return cmdexit::kUsage;
    }
    if (command.dryRun)
        return runDryRun(command);
    if (command.kind != SessionCommand::Kind::None)
        return runCommand(command);
    // --help-file: where the Help command looks for the help file, for installers and tests; the
    // exit code says whether it is there.
    if (arguments == QStringList{QStringLiteral("--help-file")}) {
        const QString path = helpDirectory(QCoreApplication::applicationDirPath()) + helpFileName();
        std::fputs((path + u'\n').toLocal8Bit().constData(), stdout);
        return QFileInfo(path).isFile() ? 0 : 1;
    }
    return std::nullopt;
}

// The program with its windows, until it ends.
int runWithWindows(int& argc, char** argv)
{
    // Wayland where the session is Wayland, X11 otherwise; the choice is not handed on to the
    // programs that this one starts (the help viewer, a browser).
    const QByteArray platform = preferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    // Under X11 the windows are drawn through the connection rather than through shared memory: a
    // shared-memory repaint waits for the server's completion event, a second wake-up in every
    // second while the clock runs. Our windows are small, and a setting of the user's own stands.
    const bool ownShmChoice = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (ownShmChoice)
        qputenv("QT_XCB_NO_MITSHM", "1");
    const bool startedByCommand = qgetenv(kCommandStartVariable) == "1";
    qunsetenv(kCommandStartVariable);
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
    QApplication::setApplicationName(applicationName());
    QApplication::setApplicationVersion(versionText());
    QApplication::setOrganizationName(QStringLiteral("Morvane"));
    // The desktop entry's name, which Wayland compositors take as the windows' application id.
    QGuiApplication::setDesktopFileName(desktopEntryId());
    // The user's language, Qt's own texts in it, and this system's wording, before any window.
    installTranslations(app);
    writeDatesInTheTextsLanguage();

    const SystemServices system = makeSystemServices();
    // One program per session: a second start shows the first one's window and ends, before it
    // has built a window of its own. A start made by a command that another program has beaten to
    // the session ends quietly: the command talks to that one, and a command shows no window.
    MessagePrompts prompts;
    if (system.instance != nullptr && system.instance->claim() == SessionInstance::Claim::Running)
        return startedByCommand
                   ? 0
                   : answerSecondStart(*system.instance, prompts, system.terminationSignals.get());
    SettingsStore reg(*system.store);
    DesktopShell shell;
    FolderChooser folderChooser;
    Services services = servicesOf(system, prompts, reg, shell, &folderChooser);
    ProgramState state;
    ProgramWindows sideWindows(state, services);
    SystemTrayIcon tray;

    // The switches as Qt leaves them, without the options that Qt has taken for itself.
    const RunningProgram program = runStartup(argumentText(QApplication::arguments()), state, services,
                                              sideWindows, tray, system.terminationSignals.get());
    // The commands of the command line, carried out on the window thread.
    SessionCommands commands(state, *program.termination, *system.clock, system.processes.get());
    if (system.instance != nullptr) {
        QObject::connect(system.instance.get(), &SessionInstance::showRequested, program.form.get(),
                         [form = program.form.get()] { showMainWindow(*form); });
        system.instance->setCommandHandler(&commands);
    }
    const int exitCode = runEventLoop(program);
    if (system.instance != nullptr)
        system.instance->setCommandHandler(nullptr);
    return exitCode;
}

} // namespace

QStringList commandLineArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int runProgram(int& argc, char** argv)
{
    if (const std::optional<int> answered =
            answerWithoutDisplay(argc, argv, commandLineArguments(argc, argv)))
        return *answered;
    return runWithWindows(argc, argv);
}

} // namespace haltbox
