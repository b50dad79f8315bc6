// The time of OK in the two settings dialogs: every check, then every write to the real settings store
// (SQLite) and, in the Advanced Settings, to the real XDG autostart entry. Usage:
//   haltbox_settings_ok_bench [RUNS]      (50 runs when not given)
// Everything happens in a temporary folder of its own: HALTBOX_REGISTRY and XDG_CONFIG_HOME point
// into it before anything starts, and the D-Bus addresses name a socket there that does not exist.
// The prompts answer every question with yes, so the confirmation question is part of each OK; the
// dialogs are never shown. Each run opens a fresh dialog, changes one text and presses OK; only OK
// is timed. Prints the median, the fastest and the slowest run of each dialog.
#include "engine/program_state.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/session_exit.h"
#include "platform/settings_store_location.h"
#include "platform/shell.h"
#include "platform/system_services.h"
#include "platform/termination_types.h"
#include "settings/registry.h"
#include "ui/settings/settings_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace haltbox;

class YesPrompts final : public Prompts
{
public:
    void information(const QString& text, QWidget*) override { report(text); }
    void exclamation(const QString& text, QWidget*) override { report(text); }
    void plain(const QString& text, QWidget*) override { report(text); }
    bool question(const QString&, QWidget*) override { return true; }
    QString input(const QString&, const QString&, QWidget*) override { return {}; }
    int messages = 0;

private:
    void report(const QString& text)
    {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
};

class RefusingExit final : public SessionExit
{
public:
    SessionExitResult exitWindows(std::int32_t) override { return {false, QStringLiteral("not here")}; }
};

class NoShell final : public Shell
{
public:
    bool open(const QUrl&) override { return false; }
};

// Settings that give every page something to write: a date, an exact time, a password with its
// reminder, a warning with its message, two folders, two drives.
template <typename Record> void fill(Record& r, const QDate& day)
{
    r.Countdown = true;
    r.Deactivation = true;
    r.Eject = {true, QStringLiteral("AD")};
    r.Folders = {true, {QStringLiteral("/home/ada/Downloads"), QStringLiteral("/var/tmp/scratch")}};
    r.Name = {true, QStringLiteral("Ada")};
    r.PasswordProtect = {true, QStringLiteral("sécret"), true, QStringLiteral("First pet?"),
                         QStringLiteral("Tabby cat")};
    r.UseDate = true;
    r.Day = static_cast<std::int16_t>(day.day());
    r.Month = static_cast<std::int16_t>(day.month());
    r.Year = static_cast<std::int16_t>(day.year());
    r.Weekday = 3;
    r.Hour = 23;
    r.Minute = 37;
    r.TerminationType = {false, kTypeShutdown};
    r.WarningMessage = {true, 5, true, QStringLiteral("Save your work.")};
}

struct Figures
{
    double median = 0;
    double fastest = 0;
    double slowest = 0;
};

Figures figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    const double median = n % 2 == 1 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2.0;
    return {median, ms.front(), ms.back()};
}

// Opens the dialog afresh, changes the name and times OK. Negative when OK did not close it.
template <typename Dialog> double timeOk(ProgramState& state, Services& services, int run)
{
    Dialog dialog(state, services, nullptr);
    dialog.load();
    dialog.template findChild<QLineEdit*>(QStringLiteral("txtName"))
        ->setText(QStringLiteral("Ada %1").arg(run));
    QElapsedTimer timer;
    timer.start();
    dialog.ok();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    return dialog.result() == QDialog::Accepted ? ms : -1.0;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/haltbox-bench-XXXXXX"));
    if (!home.isValid())
        return 1;
    qputenv("HALTBOX_REGISTRY", QFile::encodeName(home.filePath(QStringLiteral("registry.sqlite"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    const QByteArray noBus = "unix:path=" + QFile::encodeName(home.filePath(QStringLiteral("no-bus")));
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", noBus);
    qputenv("DBUS_SESSION_BUS_ADDRESS", noBus);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    const std::unique_ptr<RegistryBackend> store = openSettingsStore();
    const std::unique_ptr<Autostart> autostart = openAutostart();
    const QString entryPath = autostartLocation();
    if (!settingsStoreLocation().startsWith(home.path()) || !entryPath.startsWith(home.path())) {
        std::fputs("the store or the autostart entry is not in the temporary folder\n", stderr);
        return 1;
    }
    SettingsStore reg(*store);
    SystemClock clock;
    YesPrompts prompts;
    RefusingExit sessionExit;
    NoShell shell;
    Services services{clock, prompts, reg, sessionExit, shell};
    services.autostart = autostart.get();

    ProgramState state;
    static_cast<StoredSettings&>(state) = loadSettings(reg, clock);
    const QDate later = clock.now().date().addDays(30);
    fill(state.TerminationSettings, later);
    fill(state.StartupTerminationSettings, later);
    state.StartupTerminationSettings.ExactTime = true;
    state.StartupOptions = {true, false, true};
    state.ConfirmOptions.SettingsChanges = true;
    state.ConfirmOptions.AdvancedSettingsChanges = true;

    std::vector<double> form3;
    std::vector<double> form4;
    for (int run = 0; run < runs; ++run) {
        form3.push_back(timeOk<AutomaticTerminationSettings>(state, services, run));
        form4.push_back(timeOk<AdvancedSettings>(state, services, run));
    }
    if (prompts.messages != 0 || std::any_of(form3.begin(), form3.end(), [](double v) { return v < 0; }) ||
        std::any_of(form4.begin(), form4.end(), [](double v) { return v < 0; }) ||
        !QFile::exists(entryPath)) {
        std::fputs("an OK was refused or did not write: the figures would mean nothing\n", stderr);
        return 1;
    }
    std::printf("OK over %d runs each, real SQLite store and autostart entry in %s\n", runs,
                qPrintable(home.path()));
    for (const auto& [label, values] :
         {std::pair{"Automatic Termination Settings", &form3}, std::pair{"Advanced Settings", &form4}}) {
        const Figures f = figures(*values);
        std::printf("  %-32s median %7.2f ms   fastest %7.2f ms   slowest %7.2f ms\n", label, f.median,
                    f.fastest, f.slowest);
    }
    return 0;
}
