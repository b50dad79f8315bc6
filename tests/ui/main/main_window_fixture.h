#pragma once

#include "engine/automatic_termination.h"
#include "engine/program_state.h"
#include "engine/tick_schedule.h"
#include "settings/registry.h"
#include "support/fake_jobs.h"
#include "support/fakes.h"
#include "support/test_support.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QMap>
#include <QMenu>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace haltbox::test {

// A list of texts written as plain literals.
inline QStringList strings(const std::vector<const char*>& items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

// The menus' commands are one action each, shown in both menus under the main menu's name; the tray
// names of the same commands, as the tray's items were once called.
inline const QMap<QString, QString>& trayCommandNames()
{
    static const QMap<QString, QString> names = [] {
        QMap<QString, QString> map;
        for (const char* name : {"AdvancedSettings", "About", "Help", "Hide", "Exit"})
            map.insert(QStringLiteral("mnu") + QString::fromLatin1(name),
                       QStringLiteral("smnu") + QString::fromLatin1(name));
        for (const HaltBoxNowCommand& command : haltBoxNowCommands())
            map.insert(command.item, u's' + command.item);
        return map;
    }();
    return names;
}

// Whether the action is an item of the menu or of one of its submenus.
inline bool menuHolds(const QMenu* menu, const QAction* action)
{
    for (const QAction* a : menu->actions()) {
        if (a == action || (a->menu() != nullptr && menuHolds(a->menu(), action)))
            return true;
    }
    return false;
}

// The item of that name in the window's menus. A tray name of a command ("smnuExit") finds the
// command's one action, which must be in the tray menu.
inline QAction* commandIn(MainWindow& w, const char* name)
{
    QString wanted = QString::fromLatin1(name);
    const QString shared = trayCommandNames().key(wanted);
    if (!shared.isEmpty())
        wanted = shared;
    const auto all = w.findChildren<QAction*>(wanted);
    EXPECT_EQ(all.size(), 1) << name;
    if (all.isEmpty())
        return nullptr;
    if (!shared.isEmpty()) {
        EXPECT_TRUE(menuHolds(w.smnuMenu(), all.first())) << name;
    }
    return all.first();
}

// A main window on fakes. The clock stands at Monday 15 June 2026, 12:00:00; the settings terminate
// today at 12:10:00 (log off), with the countdown, deactivation allowed and the warning five minutes
// before; no confirmation is asked unless a test turns it on. The termination's jobs are fakes.
class MainWindowFixture : public ::testing::Test
{
protected:
    MainWindowFixture()
    {
        TerminationSettingsRecord& t = state.TerminationSettings;
        t.Countdown = true;
        t.Deactivation = true;
        t.UseDate = true;
        t.Day = 15;
        t.Month = 6;
        t.Year = 2026;
        t.Hour = 12;
        t.Minute = 10;
        t.Second = 0;
        t.WarningMessage.Enabled = true;
        t.WarningMessage.Minutes = 5;
        services.alarm = &alarm;
        services.sleepWatch = &sleepWatch;
        automatic = std::make_unique<AutomaticTermination>(state, services);
        automatic->setJobFactory(jobs.factory());
    }

    ~MainWindowFixture() override
    {
        form.reset();
        automatic.reset();
    }

    // The Automatic Termination the window shows.
    AutomaticTermination& termination() { return *automatic; }

    MainWindow& window()
    {
        if (!form) {
            form = std::make_unique<MainWindow>(state, services, *automatic, side, tray);
            QObject::connect(form.get(), &MainWindow::unloaded, form.get(),
                             [this] { journal.append(QStringLiteral("unloaded")); });
        }
        return *form;
    }

    template <typename T> T* find(const char* name)
    {
        T* child = window().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    QAction* item(const char* name) { return commandIn(window(), name); }

    // Shows the window and waits until it is the active window, so that it takes the keyboard focus.
    static void showActive(QWidget& w)
    {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(waitFor([&] { return w.isActiveWindow(); }));
    }

    // Activates with a click on btnActivate.
    void activate() { window().activateOrDeactivate(); }

    QDateTime at(int h, int m, int s, int ms = 0) const
    {
        return QDateTime(QDate(2026, 6, 15), QTime(h, m, s, ms));
    }

    Journal journal;
    FakeClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0))};
    FakePrompts prompts;
    MemoryRegistry backend;
    SettingsStore reg{backend};
    FakeSessionExit sessionExit{journal};
    FakeShell shell;
    FakeAlarm alarm;
    FakeSleepWatch sleepWatch;
    Services services{clock, prompts, reg, sessionExit, shell};
    ProgramState state;
    FakeSideWindows side{journal};
    FakeJobs jobs;
    FakeTray tray{journal};
    std::unique_ptr<AutomaticTermination> automatic;
    std::unique_ptr<MainWindow> form;
};

} // namespace haltbox::test
