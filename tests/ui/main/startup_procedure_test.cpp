#include "engine/program_state.h"
#include "form1_fixture.h"
#include "platform/linux/unix_signals.h"
#include "ui/main/startup_procedure.h"

#include <QApplication>
#include <QTimer>

#include <csignal>

using namespace haltbox;
using namespace haltbox::test;

namespace {

class StartupProcedure : public Form1Fixture
{
protected:
    void store(const char* name, const QString& value)
    {
        reg.setString(RegistryRoot::CurrentUser, kSettingsPath, QString::fromLatin1(name), value);
    }
    void store(const char* name, int value) { store(name, QString::number(value)); }

    // Start-up settings in date mode for today at the given time of day.
    void storeStartupToday(int h, int m, int s)
    {
        store("sttexa", 1);
        store("stdusd", 1);
        store("stddda", 15);
        store("stddmo", 6);
        store("stddyr", 2026);
        store("stthou", h);
        store("sttmin", m);
        store("sttsec", s);
        store("swmsen", 0);
    }

    Form1& start(const char* arguments)
    {
        program = runStartup(QString::fromLatin1(arguments), state, services, side, tray);
        QObject::connect(program.form.get(), &Form1::unloaded, program.form.get(),
                         [this] { journal.append(QStringLiteral("unloaded")); });
        return *program.form;
    }

    ~StartupProcedure() override { program.form.reset(); }

    RunningProgram program;
};

} // namespace

TEST_F(StartupProcedure, ArgumentTextIsWhatFollowsTheProgram)
{
    EXPECT_EQ(argumentText(strings({"/usr/bin/haltbox", "/ata", "/m"})), QStringLiteral("/ata /m"));
    EXPECT_EQ(argumentText(strings({"/usr/bin/haltbox"})), QString());
}

TEST_F(StartupProcedure, WithoutSwitchesShowsSplashAndWindow)
{
    Form1& w = start("");
    EXPECT_EQ(journal.value(0), QStringLiteral("frmSplash"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(tray.added);
    EXPECT_FALSE(state.bATActivated);
    EXPECT_FALSE(state.bStartHidden);
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    // The settings were loaded: an empty store gives every confirmation on.
    EXPECT_TRUE(state.ConfirmOptions.Activation);
    EXPECT_TRUE(state.ConfirmOptions.Quitting);
}

TEST_F(StartupProcedure, HiddenWithoutSplash)
{
    Form1& w = start("/m /NS");
    EXPECT_FALSE(journal.contains(QStringLiteral("frmSplash")));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(state.bStartHidden);
    EXPECT_TRUE(tray.added);
    // Hiding at start-up leaves both tray items as they are until the window is shown or hidden again.
    EXPECT_TRUE(w.findChild<QAction*>(QStringLiteral("smnuShow"))->isEnabled());
    EXPECT_TRUE(w.findChild<QAction*>(QStringLiteral("smnuHide"))->isEnabled());
}

TEST_F(StartupProcedure, HiddenWithoutTrayStaysMinimised)
{
    tray.available = false;
    Form1& w = start("/M");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isMinimized());
}

TEST_F(StartupProcedure, MalformedSwitchesAreIgnored)
{
    Form1& w = start("/m  /ns");
    EXPECT_TRUE(journal.contains(QStringLiteral("frmSplash")));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(StartupProcedure, ActivatesFromTheStartupSettingsWithoutAsking)
{
    store("sttexa", 0);
    store("sttaft", 60);
    store("adcten", 1);
    store("snamee", 1);
    store("snamen", QStringLiteral("Boot"));
    Form1& w = start("/ata /ns");
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(state.bATActivated);
    EXPECT_FALSE(state.bStartupActivation);
    EXPECT_TRUE(w.schedule().terminationActive());
    EXPECT_EQ(state.ActiveTermination.Hour, 13);
    EXPECT_EQ(state.ActiveTermination.Minute, 0);
    EXPECT_EQ(state.ActiveTermination.Name.Text, QStringLiteral("Boot"));
    EXPECT_FALSE(state.ActiveTermination.DoubleClickTermination);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(StartupProcedure, APassedMomentStartsDeactivatedWithoutAWord)
{
    storeStartupToday(11, 59, 59);
    Form1& w = start("/ATA");
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_FALSE(state.bATActivated);
    EXPECT_FALSE(state.bStartupActivation);
    EXPECT_FALSE(w.schedule().terminationActive());
}

TEST_F(StartupProcedure, TheCurrentSecondActivatesAndTerminatesAtOnce)
{
    storeStartupToday(12, 0, 0);
    Form1& w = start("/ATA /M /NS");
    EXPECT_EQ(sessionExit.requests, QList<std::int32_t>{0});
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_TRUE(tray.removed);
}

TEST_F(StartupProcedure, ATerminationSignalEndsTheProgramInOrder)
{
    UnixSignals signals;
    ASSERT_TRUE(signals.isInstalled());
    state.ConfirmOptions.Quitting = true;
    program = runStartup(QStringLiteral("/ns"), state, services, side, tray, &signals);
    Form1& w = *program.form;
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(waitFor([&] { return w.isUnloaded(); }));
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(tray.removed);
    EXPECT_TRUE(journal.contains(QStringLiteral("closeAll")));
}
