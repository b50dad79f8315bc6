#include "app/program_services.h"
#include "platform/folder_browser.h"
#include "settings/registry.h"
#include "support/fakes.h"
#include "support/memory_registry.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// The system's services as a system with all of them has them, fakes each; `withOptional` false
// leaves out those that a system may lack.
SystemServices fakeSystem(Journal& journal, bool withOptional)
{
    SystemServices system;
    system.clock = std::make_unique<FakeClock>();
    system.store = std::make_unique<MemoryRegistry>();
    system.sessionExit = std::make_unique<FakeSessionExit>(journal);
    system.terminationSignals = std::make_unique<TerminationSignals>();
    if (withOptional) {
        system.drives = std::make_unique<FakeDrives>();
        system.autostart = std::make_unique<FakeAutostart>();
        system.notifications = std::make_unique<FakeNotifications>(journal);
        system.alarm = std::make_unique<FakeAlarm>();
        system.sleepWatch = std::make_unique<FakeSleepWatch>();
        system.eventLog = std::make_unique<FakeEventLog>();
    }
    return system;
}

} // namespace

// Every service that the system offers reaches the engine and the windows, and one it lacks is
// missing there too, never a stand-in.
TEST(ProgramServices, EveryServiceOfTheSystemReachesTheWindows)
{
    for (const bool withOptional : {true, false}) {
        Journal journal;
        const SystemServices system = fakeSystem(journal, withOptional);
        FakePrompts prompts;
        SettingsStore reg(*system.store);
        FakeShell shell;
        FakeFolderBrowser browser;
        const Services services = servicesOf(system, prompts, reg, shell, &browser);
        EXPECT_EQ(&services.clock, system.clock.get());
        EXPECT_EQ(&services.prompts, &prompts);
        EXPECT_EQ(&services.reg, &reg);
        EXPECT_EQ(&services.sessionExit, system.sessionExit.get());
        EXPECT_EQ(&services.shell, &shell);
        EXPECT_EQ(services.folderBrowser, &browser);
        EXPECT_EQ(services.drives, system.drives.get()) << withOptional;
        EXPECT_EQ(services.autostart, system.autostart.get()) << withOptional;
        EXPECT_EQ(services.notifications, system.notifications.get()) << withOptional;
        EXPECT_EQ(services.alarm, system.alarm.get()) << withOptional;
        EXPECT_EQ(services.sleepWatch, system.sleepWatch.get()) << withOptional;
        EXPECT_EQ(services.eventLog, system.eventLog.get()) << withOptional;
    }
}
