#include "app/startup_procedure.h"
#include "engine/program_state.h"
#include "main_window_fixture.h"
#include "platform/linux/sqlite_registry.h"
#include "platform/linux/unix_signals.h"
#include "ui/common/message_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

class StartupProcedure : public MainWindowFixture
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

    MainWindow& start(const char* arguments) { return start(arguments, services); }
    MainWindow& start(const char* arguments, Services& with)
    {
        program = runStartup(QString::fromLatin1(arguments), state, with, side, tray);
        QObject::connect(program.form.get(), &MainWindow::unloaded, program.form.get(),
                         [this] { journal.append(QStringLiteral("unloaded")); });
        return *program.form;
    }

    ~StartupProcedure() override
    {
        program.form.reset();
        // A termination signal in a test asks the event loop to quit.
        forgetQuitRequest();
    }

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
    MainWindow& w = start("");
    EXPECT_EQ(journal.value(0), QStringLiteral("frmSplash"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(tray.added);
    EXPECT_FALSE(program.termination->isActivated());
    EXPECT_FALSE(state.startHidden);
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    // The settings were loaded: an empty store gives every confirmation on.
    EXPECT_TRUE(state.ConfirmOptions.Activation);
    EXPECT_TRUE(state.ConfirmOptions.Quitting);
}

TEST_F(StartupProcedure, HiddenWithoutSplash)
{
    MainWindow& w = start("/m /NS");
    EXPECT_FALSE(journal.contains(QStringLiteral("frmSplash")));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(state.startHidden);
    EXPECT_TRUE(tray.added);
    // Hiding at start-up leaves both tray items as they are until the window is shown or hidden again.
    EXPECT_TRUE(commandIn(w, "smnuShow")->isEnabled());
    EXPECT_TRUE(commandIn(w, "smnuHide")->isEnabled());
}

TEST_F(StartupProcedure, HiddenInTheTrayIsNeverMadeOnTheScreen)
{
    // With a tray, "M" shows nothing at all: no native window exists to be mapped, drawn or left
    // behind, with or without an activation at start-up; the clock of the unseen window rests.
    storeStartupToday(23, 59, 0);
    for (const char* arguments : {"/M", "/M /NS", "/ATA /M /NS"}) {
        MainWindow& w = start(arguments);
        EXPECT_EQ(w.windowHandle(), nullptr) << arguments;
        EXPECT_FALSE(w.testAttribute(Qt::WA_WState_ExplicitShowHide)) << arguments;
        EXPECT_FALSE(w.termination().clockTimerActive()) << arguments;
        // Asked for, it comes as any hidden window does.
        showMainWindow(w);
        EXPECT_TRUE(w.isVisible()) << arguments;
        EXPECT_TRUE(w.termination().clockTimerActive()) << arguments;
        w.termination().deactivate(std::nullopt);
        program.form.reset();
    }
}

TEST_F(StartupProcedure, HiddenWithoutTrayWaitsForOneThenStaysMinimised)
{
    // No tray yet: nothing is made on the screen while the tray may still come; then the window
    // waits minimised on the task bar.
    tray.available = false;
    MainWindow& w = start("/M");
    EXPECT_EQ(w.windowHandle(), nullptr);
    ASSERT_TRUE(waitFor([&] { return w.isMinimized(); }));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(StartupProcedure, ATrayThatComesInTimeTakesTheProgramWithoutAWindow)
{
    tray.available = false;
    MainWindow& w = start("/M /NS");
    tray.appear();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.windowHandle(), nullptr);
    EXPECT_FALSE(w.isVisible());
    showMainWindow(w);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(StartupProcedure, HiddenWithoutTrayMovesToATrayThatAppearsLater)
{
    tray.available = false;
    MainWindow& w = start("/M /NS");
    ASSERT_TRUE(waitFor([&] { return w.isMinimized(); }));
    tray.appear();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(commandIn(w, "smnuShow")->isEnabled());
    EXPECT_FALSE(commandIn(w, "smnuHide")->isEnabled());
    // Shown again from the tray, it comes back in its normal state.
    w.showFromTray();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
}

TEST_F(StartupProcedure, AWindowTheUserRestoredStaysWhenATrayAppears)
{
    tray.available = false;
    MainWindow& w = start("/M /NS");
    ASSERT_TRUE(waitFor([&] { return w.isMinimized(); }));
    w.showNormal();
    tray.appear();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
}

TEST_F(StartupProcedure, ALaterStartBringsTheWindowBack)
{
    // Hidden in the tray, and minimised for want of a tray: the window comes back in front, normal.
    for (const bool trayAvailable : {true, false}) {
        tray.available = trayAvailable;
        MainWindow& w = start("/m /ns");
        ASSERT_TRUE(!w.isVisible() || w.isMinimized());
        showMainWindow(w);
        EXPECT_TRUE(w.isVisible()) << trayAvailable;
        EXPECT_FALSE(w.isMinimized()) << trayAvailable;
        EXPECT_FALSE(commandIn(w, "smnuShow")->isEnabled()) << trayAvailable;
        EXPECT_TRUE(commandIn(w, "smnuHide")->isEnabled()) << trayAvailable;
        EXPECT_TRUE(waitFor([&] { return w.isActiveWindow(); })) << trayAvailable;
        program.form.reset();
    }
    // A window that has unloaded stays gone.
    MainWindow& w = start("/ns");
    w.exitProgram();
    ASSERT_TRUE(w.isUnloaded());
    showMainWindow(w);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(StartupProcedure, MalformedSwitchesAreIgnored)
{
    MainWindow& w = start("/m  /ns");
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
    MainWindow& w = start("/ata /ns");
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(program.termination->isActivated());
    EXPECT_TRUE(w.termination().terminationTimerActive());
    EXPECT_EQ(program.termination->ActiveTermination().Hour, 13);
    EXPECT_EQ(program.termination->ActiveTermination().Minute, 0);
    EXPECT_EQ(program.termination->ActiveTermination().Name.Text, QStringLiteral("Boot"));
    EXPECT_FALSE(program.termination->ActiveTermination().DoubleClickTermination);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(StartupProcedure, APassedMomentStartsDeactivatedWithoutAWord)
{
    storeStartupToday(11, 59, 59);
    MainWindow& w = start("/ATA");
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_FALSE(program.termination->isActivated());
    EXPECT_FALSE(w.termination().terminationTimerActive());
}

TEST_F(StartupProcedure, TheCurrentSecondActivatesAndTerminatesAtOnce)
{
    storeStartupToday(12, 0, 0);
    MainWindow& w = start("/ATA /M /NS");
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
    MainWindow& w = *program.form;
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(waitFor([&] { return w.isUnloaded(); }));
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(tray.removed);
    EXPECT_TRUE(journal.contains(QStringLiteral("closeAll")));
}

TEST_F(StartupProcedure, ATerminationSignalWhileAStartupMessageWaitsEndsTheProgram)
{
    // A real message box, whose nested event loop waits for an answer, before the program's own
    // event loop has started: the report of a session exit refused by the start-up activation.
    MessagePrompts boxes;
    Services withBoxes{clock, boxes, reg, sessionExit, shell};
    UnixSignals signals;
    ASSERT_TRUE(signals.isInstalled());
    storeStartupToday(12, 0, 0);
    sessionExit.result = {false, QStringLiteral("refused")};
    bool boxSeen = false;
    sessionExit.onExit = [&] {
        // Once the report is on screen, the system asks the program to end.
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
            if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                return;
            boxSeen = true;
            poll->deleteLater();
            ::raise(SIGTERM);
        });
        poll->start(10);
    };

    program = runStartup(QStringLiteral("/ata /ns"), state, withBoxes, side, tray, &signals);
    // runStartup returned: the message was answered for the user.
    EXPECT_TRUE(boxSeen);
    ASSERT_NE(program.form, nullptr);
    EXPECT_TRUE(program.form->isUnloaded());
    EXPECT_TRUE(tray.removed);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The program's event loop is not entered at all: it would wait for ever.
    EXPECT_EQ(runEventLoop(program), 0);
}

namespace {

// Start-up on the real store in a temporary folder: the store is stored into, then spoiled, and the
// program started with "/ata". The start-up record ends the session today at 23:59:59; its values
// taken from defaults instead would make the current second the moment, and end it at once.
class StartupOnTheStore : public StartupProcedure
{
public:
    QString path() const { return dir.path() + QStringLiteral("/registry.sqlite"); }

    void storeText(const char* name, int value)
    {
        ASSERT_EQ(store.setValue(kSettingsPath,
                                 {QString::fromLatin1(name), regtype::Sz, QByteArray::number(value)}),
                  regerr::Success);
    }
    void storeStartupRecord()
    {
        for (const auto& [name, value] : {std::pair{"sttexa", 1},
                                          {"stdusd", 0},
                                          {"stdwkd", 8},
                                          {"stthou", 23},
                                          {"sttmin", 59},
                                          {"sttsec", 59},
                                          {"swmsen", 0}})
            storeText(name, value);
    }
    // Runs SQL on the file from a connection of its own.
    void sql(const char* statements)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << statements;
        sqlite3_close(db);
    }

protected:
    MainWindow& startOnStore(const char* arguments) { return start(arguments, storeServices); }

    // The information message that says the store could not be read, once the event loop has run.
    QString notice()
    {
        EXPECT_TRUE(waitFor([&] { return !prompts.shown.isEmpty(); }));
        EXPECT_EQ(prompts.shown.size(), 1);
        return prompts.shown.isEmpty() ? QString()
                                       : prompts.shown.first().kind + u':' + prompts.shown.first().text;
    }

    QTemporaryDir dir{processTempDir() + QStringLiteral("/startup-XXXXXX")};
    SqliteRegistry store{path()};
    SettingsStore storeReg{store};
    Services storeServices{clock, prompts, storeReg, sessionExit, shell};
};

TEST_F(StartupOnTheStore, TheStoredRecordActivates)
{
    storeStartupRecord();
    MainWindow& w = startOnStore("/ata /ns");
    EXPECT_TRUE(program.termination->isActivated());
    EXPECT_EQ(program.termination->ActiveTermination().Hour, 23);
    EXPECT_TRUE(w.termination().terminationTimerActive());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// A malformed system file is said once at start-up, naming the file and the line; only that file is
// passed over: the other system file and the user's store count, and the stored record activates.
TEST_F(StartupOnTheStore, AMalformedSystemFileIsSaidOnceAndOnlyItIsIgnored)
{
    const StagedSystemFiles files(dir.path());
    const QString& folder = files.folder();
    ASSERT_TRUE(files.write(QStringLiteral("policies.reg"),
                            "REGEDIT4\n[HKLM\\Software\\Policies\\Morvane\\HaltBox]\n"
                            "\"sttexa\"=\"0\"\n\"sttaft\"=\"1\n"));
    ASSERT_TRUE(files.write(QStringLiteral("machine.reg"),
                            "REGEDIT4\n[HKLM\\Software\\Morvane\\HaltBox]\n\"anamen\"=\"Lab 3\"\n"));
    storeStartupRecord();

    startOnStore("/ata /ns");
    EXPECT_TRUE(program.termination->isActivated());
    EXPECT_EQ(program.termination->ActiveTermination().Hour, 23);
    EXPECT_EQ(state.TerminationSettings.Name.Text, QStringLiteral("Lab 3"));
    const QString text = notice();
    EXPECT_TRUE(text.startsWith(QStringLiteral("information:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(folder + QStringLiteral("/policies.reg: line 4:"))) << text.toStdString();
}

// The policy that applies to the user goes to the history at each start: a group's key for a group
// of the user's (this process's own primary group) is named.
TEST_F(StartupOnTheStore, ThePolicyInForceIsRecorded)
{
    const StagedSystemFiles files(dir.path());
    const struct group* own = ::getgrgid(::getgid());
    ASSERT_NE(own, nullptr);
    const QByteArray group(own->gr_name);
    ASSERT_TRUE(files.write(QStringLiteral("policies.reg"),
                            "REGEDIT4\n[HKLM\\Software\\Policies\\Morvane\\HaltBox]\n\"sttype\"=\"0\"\n"
                            "[HKLM\\Software\\Policies\\Morvane\\HaltBox\\Groups\\nobody-has-this]\n"
                            "\"sttype\"=\"2\"\n"
                            "[HKLM\\Software\\Policies\\Morvane\\HaltBox\\Groups\\" +
                                group + "]\n\"sttype\"=\"1\"\n"));
    FakeEventLog log;
    storeServices.eventLog = &log;

    startOnStore("/ns");
    EXPECT_EQ(log.lines, QStringList{u"policy in force: " + QString::fromLocal8Bit(group)});
    EXPECT_EQ(state.StartupTerminationSettings.TerminationType.Type, 1);
}

// What the system files hold that is not used goes to the history as well; a change of a system file
// while the program runs is told once, and the settings in force stay.
TEST_F(StartupOnTheStore, SystemFileProblemsAreRecordedAndAChangeIsTold)
{
    const StagedSystemFiles files(dir.path());
    const QString& folder = files.folder();
    ASSERT_TRUE(files.write(QStringLiteral("policies.reg"),
                            "REGEDIT4\n[HKLM\\Software\\Policies\\Morvane\\HaltBox]\n\"stthou\"=\"25\"\n"));
    FakeEventLog log;
    storeServices.eventLog = &log;

    startOnStore("/ns");
    EXPECT_EQ(log.lines,
              QStringList{QStringLiteral("policy problem: %1/policies.reg: stthou: it must be a whole "
                                         "number from 0 to 23, not \"25\"")
                              .arg(folder)});
    EXPECT_TRUE(notice().contains(QStringLiteral("stthou")));
    prompts.shown.clear();

    ASSERT_TRUE(files.write(QStringLiteral("machine.reg"),
                            "REGEDIT4\n[HKLM\\Software\\Morvane\\HaltBox]\n\"anamen\"=\"Lab 3\"\n"));
    EXPECT_TRUE(waitFor([&] { return !prompts.shown.isEmpty(); }));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.first().text, systemSettingsChangedText());
    EXPECT_NE(state.TerminationSettings.Name.Text, QStringLiteral("Lab 3"));
}

struct Unreadable
{
    const char* name;
    std::function<void(StartupOnTheStore&)> spoil;
    const char* reason; // what the notice says of it
    bool damaged;       // the notice says where the damaged file is kept
};

class StartupOnAnUnreadableStore : public StartupOnTheStore, public ::testing::WithParamInterface<Unreadable>
{
};

TEST_P(StartupOnAnUnreadableStore, StartsDeactivatedAndSaysSo)
{
    const Unreadable& c = GetParam();
    storeStartupRecord();
    ASSERT_NO_FATAL_FAILURE(c.spoil(*this));

    MainWindow& w = startOnStore("/ata /ns");
    EXPECT_TRUE(sessionExit.requests.isEmpty());
    EXPECT_FALSE(program.termination->isActivated());
    EXPECT_FALSE(w.termination().terminationTimerActive());
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_TRUE(w.isVisible());

    const QString text = notice();
    EXPECT_TRUE(text.startsWith(QStringLiteral("information:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(path())) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("default settings are shown"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("not activated"))) << text.toStdString();
    EXPECT_EQ(text.contains(path() + QStringLiteral(".damaged-")), c.damaged) << text.toStdString();
    EXPECT_TRUE(sessionExit.requests.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    StartupProcedure, StartupOnAnUnreadableStore,
    ::testing::ValuesIn(std::vector<Unreadable>{
        {"Truncated", [](StartupOnTheStore& fixture) { ASSERT_TRUE(QFile::resize(fixture.path(), 10000)); },
         "damaged", true},
        {"Garbage",
         [](StartupOnTheStore& fixture) {
             QFile f(fixture.path());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(8192, 'x'));
         },
         "damaged", true},
        {"AKeyThatIsItsOwnParent",
         [](StartupOnTheStore& fixture) {
             fixture.sql("INSERT INTO keys(id, parent, name, fold) VALUES(0, 0, 'loop', 'loop')");
         },
         "damaged", true},
        {"LaterVersion", [](StartupOnTheStore& fixture) { fixture.sql("PRAGMA user_version=2"); },
         "later version", false},
        {"AFolder",
         [](StartupOnTheStore& fixture) {
             ASSERT_TRUE(QFile::remove(fixture.path()));
             ASSERT_TRUE(QDir().mkdir(fixture.path()));
         },
         "folder", false},
        // A device would read as an empty store: /dev/null, through a link in the test's folder.
        {"ADevice",
         [](StartupOnTheStore& fixture) {
             ASSERT_TRUE(QFile::remove(fixture.path()));
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), fixture.path()));
         },
         "not a regular file", false},
        {"AFifo",
         [](StartupOnTheStore& fixture) {
             ASSERT_TRUE(QFile::remove(fixture.path()));
             ASSERT_EQ(::mkfifo(QFile::encodeName(fixture.path()).constData(), 0600), 0);
         },
         "not a regular file", false},
    }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(StartupOnTheStore, AStoreThatMayNotBeReadStartsDeactivatedAndSaysSo)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may read any file";
    storeStartupRecord();
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions()));
    startOnStore("/ata /ns");
    EXPECT_FALSE(program.termination->isActivated());
    const QString text = notice();
    EXPECT_TRUE(text.contains(QStringLiteral("not permitted"))) << text.toStdString();
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(sessionExit.requests.isEmpty());
}

// Holds the store's exclusive lock from a connection of its own for as long as it lives.
class ExclusiveLock
{
public:
    explicit ExclusiveLock(const QString& path)
    {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &m_db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~ExclusiveLock()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

private:
    sqlite3* m_db = nullptr;
};

TEST_F(StartupOnTheStore, ABusyStoreStartsDeactivatedAfterOneShortWaitAndSaysSo)
{
    storeStartupRecord();
    ExclusiveLock lock(path());
    MainWindow& w = startOnStore("/ata /ns");
    EXPECT_FALSE(program.termination->isActivated());
    EXPECT_FALSE(w.isUnloaded());
    const QString text = notice();
    EXPECT_TRUE(text.contains(QStringLiteral("busy"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("default settings are shown"))) << text.toStdString();
    EXPECT_TRUE(sessionExit.requests.isEmpty());
}

TEST_F(StartupOnTheStore, ATerminationSignalDuringTheWaitForABusyStoreEndsTheProgram)
{
    storeStartupRecord();
    UnixSignals signals;
    ASSERT_TRUE(signals.isInstalled());
    ExclusiveLock lock(path());
    // The signal arrives before the load has finished waiting.
    ASSERT_EQ(::raise(SIGTERM), 0);
    program = runStartup(QStringLiteral("/ata /ns"), state, storeServices, side, tray, &signals);
    MainWindow& w = *program.form;
    EXPECT_TRUE(waitFor([&] { return w.isUnloaded(); }));
    EXPECT_TRUE(sessionExit.requests.isEmpty());
}

TEST_F(StartupOnTheStore, ATerminationSignalCutsTheWaitForABusyStoreShort)
{
    storeStartupRecord();
    UnixSignals signals;
    ASSERT_TRUE(signals.isInstalled());
    ExclusiveLock lock(path());
    ASSERT_EQ(::raise(SIGTERM), 0);
    // However long the load would wait for the store, a termination signal ends the wait: this
    // returns at once instead of after an hour.
    SettingsLoadReport load;
    loadSettings(storeReg, clock, &load, std::chrono::hours(1));
    EXPECT_TRUE(load.unreadable());
}

struct Incomplete
{
    const char* name;
    std::vector<std::pair<const char*, int>> stored;
};

class StartupWithAnIncompleteRecord : public StartupOnTheStore,
                                      public ::testing::WithParamInterface<Incomplete>
{
};

// The store is read, but what it holds is no start-up record to end the session by: nothing is
// activated, and there is nothing to report.
TEST_P(StartupWithAnIncompleteRecord, StartsDeactivatedWithoutAWord)
{
    for (const auto& [name, value] : GetParam().stored)
        storeText(name, value);
    MainWindow& w = startOnStore("/ata /ns");
    EXPECT_FALSE(program.termination->isActivated());
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_TRUE(sessionExit.requests.isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    StartupProcedure, StartupWithAnIncompleteRecord,
    ::testing::ValuesIn(std::vector<Incomplete>{
        {"NoStore", {}},
        {"OnlyOtherSettings", {{"attype", 1}, {"conQ", 0}}},
        {"SwitchesButNoTime",
         {{"sustart", 1}, {"susuact", 1}, {"sttexa", 1}, {"stdusd", 0}, {"stdwkd", 8}, {"sttype", 0}}},
        {"NoModeSwitch", {{"stdusd", 0}, {"stdwkd", 8}, {"stthou", 23}, {"sttmin", 59}, {"sttsec", 59}}},
        {"NoSecond", {{"sttexa", 1}, {"stdusd", 0}, {"stdwkd", 8}, {"stthou", 23}, {"sttmin", 59}}},
        {"NoDateSwitch", {{"sttexa", 1}, {"stdwkd", 8}, {"stthou", 23}, {"sttmin", 59}, {"sttsec", 59}}},
        {"DateModeWithoutTheDate",
         {{"sttexa", 1}, {"stdusd", 1}, {"stthou", 23}, {"sttmin", 59}, {"sttsec", 59}}},
        {"TimeAfterWithoutMinutes", {{"sttexa", 0}}},
        {"NoMinutesAfter", {{"sttexa", 0}, {"sttaft", 0}}},
        {"NegativeMinutesAfter", {{"sttexa", 0}, {"sttaft", -5}}},
    }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(StartupOnTheStore, AStoreDeletedWhileTheEntryStayedStartsDeactivated)
{
    storeStartupRecord();
    ASSERT_TRUE(QFile::remove(path()));
    startOnStore("/ata /m /ns");
    EXPECT_FALSE(program.termination->isActivated());
    EXPECT_TRUE(sessionExit.requests.isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(prompts.shown.isEmpty());
}

} // namespace
