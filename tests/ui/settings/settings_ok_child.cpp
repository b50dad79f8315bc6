// Presses OK of the Advanced Settings again and again on the real store and the real start-up entry,
// going from one round of settings to the next (settings_ok_rounds.h), so that a test can kill it at
// any moment. Usage:
//   haltbox_settings_ok_child STORE ENTRY FIRST COUNT
// FIRST is the round of the first OK (0-3), COUNT the number of OKs (-1: until killed). After each
// OK that closed the dialog it prints the round's number on its own line. Everything else it says
// goes to standard error, and any message of the dialog ends it with status 3.
#include "engine/program_state.h"
#include "platform/clock.h"
#include "platform/linux/sqlite_registry.h"
#include "platform/linux/xdg_autostart.h"
#include "platform/prompts.h"
#include "platform/session_exit.h"
#include "settings/registry.h"
#include "settings_ok_rounds.h"
#include "support/fake_shell.h"
#include "ui/settings/settings_dialog.h"

#include <QApplication>
#include <QDialog>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace haltbox;

class YesPrompts final : public Prompts
{
public:
    void information(const QString& text, QWidget*) override { fail(text); }
    void exclamation(const QString& text, QWidget*) override { fail(text); }
    void plain(const QString& text, QWidget*) override { fail(text); }
    bool question(const QString&, QWidget*) override { return true; }
    QString input(const QString&, const QString&, QWidget*) override { return {}; }

private:
    [[noreturn]] static void fail(const QString& text)
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        std::exit(3);
    }
};

class RefusingExit final : public SessionExit
{
public:
    SessionExitResult exitWindows(std::int32_t) override { return {false, QStringLiteral("not here")}; }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fputs("usage: haltbox_settings_ok_child STORE ENTRY FIRST COUNT\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SqliteRegistry store(QString::fromLocal8Bit(argv[1]));
    XdgAutostart autostart(QStringLiteral("/usr/bin/haltbox"), QString::fromLocal8Bit(argv[2]));
    SettingsStore reg(store);
    SystemClock clock;
    YesPrompts prompts;
    RefusingExit sessionExit;
    test::FakeShell shell;
    shell.succeed = false;
    Services services{clock, prompts, reg, sessionExit, shell};
    services.autostart = &autostart;
    const auto rounds = test::okRounds(clock.now().date());

    int round = std::atoi(argv[3]);
    const int count = std::atoi(argv[4]);
    for (int done = 0; count < 0 || done < count; ++done, round = (round + 1) % 4) {
        ProgramState state;
        static_cast<StoredSettings&>(state) = loadSettings(reg, clock);
        state.ConfirmOptions.AdvancedSettingsChanges = true; // the question is part of OK
        AdvancedSettings dialog(state, services, nullptr);
        dialog.load();
        const test::OkRound& r = rounds[static_cast<size_t>(round)];
        // The round's values, as the pages show them after a load: the start-up values only where
        // the round has them.
        const StartupTerminationSettingsRecord& s = r.startup ? *r.startup : state.StartupTerminationSettings;
        const PageRecords records{s, nullptr, &s, &r.options, &r.confirm};
        for (const PageRow& row : pageRows(DialogKind::Advanced)) {
            if (r.startup || row.id == PageId::StartupOptions || row.id == PageId::Confirmations)
                dialog.page(row.id)->loadFrom(records);
        }
        dialog.ok();
        if (dialog.result() != QDialog::Accepted) {
            std::fputs("OK did not close the dialog\n", stderr);
            return 4;
        }
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
    return 0;
}
