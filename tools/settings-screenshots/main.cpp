// Draws every page of the two settings dialogs and saves each as a PNG of the dialog alone:
// haltbox_settings_screenshots OUTDIR. The files are named form3-NN-page-DDDdpi.png and
// form4-NN-page-DDDdpi.png, DDD being the density the dialog was drawn at (logical DPI times the
// device pixel ratio), so that runs at two densities fill one folder.
//
// The dialogs run on stand-ins: a store in a temporary folder (HALTBOX_REGISTRY and XDG_CONFIG_HOME
// point there before anything starts), prompts that print instead of asking, a session exit that
// refuses, drives that answer with two made-up drives, and a fixed clock.
#include "engine/program_state.h"
#include "platform/autostart.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/folder_browser.h"
#include "platform/prompts.h"
#include "platform/session_exit.h"
#include "platform/shell.h"
#include "platform/system_services.h"
#include "platform/termination_types.h"
#include "platform/translations.h"
#include "settings/registry.h"
#include "ui/settings/page_table.h"
#include "ui/settings/settings_dialog.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using namespace haltbox;

// Writes each prompt to stderr as "kind: text". A question always gets yes and an input always
// gets an empty string, so no dialog ever blocks.
class PrintedPrompts final : public Prompts
{
public:
    void information(const QString& text, QWidget*) override { print("information", text); }
    void exclamation(const QString& text, QWidget*) override { print("exclamation", text); }
    void plain(const QString& text, QWidget*) override { print("plain", text); }
    bool question(const QString& text, QWidget*) override
    {
        print("question", text);
        return true;
    }
    QString input(const QString& prompt, const QString&, QWidget*) override
    {
        print("input", prompt);
        return {};
    }

private:
    static void print(const char* kind, const QString& text)
    {
        std::fprintf(stderr, "%s: %s\n", kind, qPrintable(text));
    }
};

class FixedClock final : public Clock
{
public:
    // A fixed moment makes every date and time shown the same on each run.
    QDateTime now() const override { return {QDate(2026, 6, 17), QTime(14, 25, 30)}; }
};

class RefusingExit final : public SessionExit
{
public:
    // Every request to end the session fails with the same reason.
    SessionExitResult exitWindows(std::int32_t) override { return {false, QStringLiteral("not here")}; }
};

class NoShell final : public Shell
{
public:
    bool open(const QUrl&) override { return false; }
};

class TwoDrives final : public DriveService
{
public:
    // Answers later, as the real service does.
    void listDrives(QObject* context,
                    std::function<void(const std::optional<QList<DriveEntry>>&)> done) override
    {
        // Because of the zero-delay timer, done runs on a later event loop turn, and not at all if
        // context is destroyed before then.
        QTimer::singleShot(0, context, [done] {
            done(QList<DriveEntry>{{QLatin1Char('A'), QStringLiteral("A: USB Flash Disk"), true},
                                   {QLatin1Char('D'), QStringLiteral("D: DVD-RW Drive"), true}});
        });
    }
    void ejectDrive(QChar, QObject*, std::function<void(bool, const QString&)> done) override
    {
        // Unlike listDrives, ejectDrive answers at once, inside the call.
        done(false, QStringLiteral("not here"));
    }
};

// Enabling and disabling succeed without doing anything, and current always reports that no entry
// exists.
class NoAutostart final : public Autostart
{
public:
    bool enable(const QString&, QString*) override { return true; }
    bool disable(QString*) override { return true; }
    std::optional<QString> current() const override { return std::nullopt; }
};

class NoBrowser final : public FolderBrowser
{
public:
    QString browseForFolder(const QString&, QWidget*) override { return {}; }
};

// Values that show every kind of control with something in it.
void fill(ProgramState& state)
{
    // The lambda is generic so that it can fill both settings structures, which have different
    // types but share these field names.
    auto fillCommon = [](auto& r) {
        r.Countdown = true;
        r.Deactivation = true;
        r.Eject = {true, QStringLiteral("D")};
        r.Folders = {true, {QStringLiteral("/home/ada/Downloads"), QStringLiteral("/var/tmp/scratch")}};
        r.Name = {true, QStringLiteral("Ada Lovelace")};
        r.PasswordProtect = {true, QStringLiteral("secret"), true, QStringLiteral("First pet?"),
                             QStringLiteral("Tabby cat")};
        r.UseDate = true;
        r.Day = 30;
        r.Month = 6;
        r.Year = 2026;
        r.Weekday = 6;
        r.Hour = 23;
        r.Minute = 37;
        r.Second = 0;
        r.TerminationType = {false, kTypeShutdown};
        r.WarningMessage = {true, 5, true, QStringLiteral("Save your work: the session ends soon.")};
    };
    fillCommon(state.TerminationSettings);
    state.TerminationSettings.DoubleClickTermination = true;
    // The startup settings differ from the others only in ExactTime and MinutesAfter.
    fillCommon(state.StartupTerminationSettings);
    state.StartupTerminationSettings.ExactTime = false;
    state.StartupTerminationSettings.MinutesAfter = 90;
    state.StartupOptions = {true, false, true};
    state.ConfirmOptions = {true, true, true, true, false, false, true};
}

// Trims and lowercases the text, then turns each character that is not a letter or digit into '-'.
// For example, " Password & Hint" becomes "password---hint".
QString slug(const char* rowText)
{
    QString out;
    for (const QChar c : QString::fromUtf8(rowText).trimmed().toLower())
        out += c.isLetterOrNumber() ? c : QLatin1Char('-');
    return out;
}

// Multiplies the screen's logical DPI by the window's pixel ratio and rounds the result, so 96 ×
// 1.5 gives 144. The window must already be on a screen, so this is called after show().
int drawnDpi(const QWidget* window)
{
    const QScreen* screen = window->screen();
    return static_cast<int>(std::lround(screen->logicalDotsPerInchX() * window->devicePixelRatioF()));
}

// Selects each page by its row text. A page counts as failed if the dialog did not land on the
// expected row, so a wrong page is never saved under another page's name.
int drawDialog(SettingsDialog& dialog, const char* prefix, const QString& out)
{
    dialog.show();
    const int dpi = drawnDpi(&dialog);
    int failures = 0;
    const auto rows = pageRows(dialog.kind());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        dialog.showPage(QString::fromUtf8(rows[static_cast<size_t>(i)].text));
        // The first arg() fills %1 to %4 and the second fills %5. For example, out "/tmp/s",
        // prefix form3, row 0 and text "General" at 96 dpi give
        // "/tmp/s/form3-00-general-96dpi.png".
        const QString path =
            QStringLiteral("%1/%2-%3-%4-%5dpi.png")
                .arg(out, QLatin1String(prefix), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                     slug(rows[static_cast<size_t>(i)].text))
                .arg(dpi);
        const bool ok = dialog.currentRow() == i && dialog.grab().save(path);
        std::printf("%s %s\n", ok ? "wrote" : "cannot write", qPrintable(path));
        failures += ok ? 0 : 1;
    }
    dialog.close();
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    // The environment must be set before QApplication and the settings store exist, so the
    // temporary folder is made first; if it cannot be made, the program exits with 1.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/haltbox-shots-XXXXXX"));
    if (!home.isValid())
        return 1;
    qputenv("HALTBOX_REGISTRY", QFile::encodeName(home.filePath(QStringLiteral("registry.sqlite"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    // Both buses point at a path in the new folder where this code creates nothing, so no
    // connection reaches a real bus.
    const QByteArray noBus = "unix:path=" + QFile::encodeName(home.filePath(QStringLiteral("no-bus")));
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", noBus);
    qputenv("DBUS_SESSION_BUS_ADDRESS", noBus);

    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: haltbox_settings_screenshots OUTDIR\n", stderr);
        return 2;
    }
    // The windows speak the language of the locale, as the program does (LANG=de_DE.UTF-8 for
    // German pictures; C.UTF-8 gives the Linux wording).
    haltbox::installTranslations(app);
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    // Opens the same file that HALTBOX_REGISTRY names.
    const std::unique_ptr<RegistryBackend> store =
        openSettingsStoreAt(home.filePath(QStringLiteral("registry.sqlite")));
    SettingsStore reg(*store);
    FixedClock clock;
    PrintedPrompts prompts;
    RefusingExit sessionExit;
    NoShell shell;
    TwoDrives drives;
    NoAutostart autostart;
    NoBrowser browser;
    Services services{clock, prompts, reg, sessionExit, shell};
    services.drives = &drives;
    services.autostart = &autostart;
    services.folderBrowser = &browser;
    ProgramState state;
    fill(state);

    // Each dialog is drawn once the drive list has come in.
    int failures = 0;
    // Drawing is queued after load, behind any zero-delay answer load has set off, such as
    // TwoDrives' list. exec then runs until the drawing lambda quits, once for each dialog.
    const auto draw = [&](SettingsDialog& dialog, const char* prefix) {
        dialog.load();
        QTimer::singleShot(0, &app, [&] {
            failures += drawDialog(dialog, prefix, out);
            QApplication::quit();
        });
        QApplication::exec();
    };
    {
        // Each dialog lives in its own block, so it is destroyed before the next one is built.
        AutomaticTerminationSettings form3(state, services, nullptr);
        draw(form3, "form3");
    }
    {
        AdvancedSettings form4(state, services, nullptr);
        draw(form4, "form4");
    }
    return failures == 0 ? 0 : 1;
}
