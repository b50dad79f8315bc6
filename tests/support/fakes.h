#pragma once

#include "engine/termination_jobs.h"
#include "platform/idle_monitor.h"
#include "platform/notifications.h"
#include "platform/power_actions.h"
#include "platform/process_watch.h"
#include "platform/registry_backend.h"
#include "platform/session_exit.h"
#include "support/fake_autostart.h"
#include "support/fake_drives.h"
#include "support/fake_folder_browser.h"
#include "support/fake_shell.h"
#include "support/memory_registry.h"
#include "ui/main/side_windows.h"
#include "ui/main/tray_icon.h"

#include <QMap>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace haltbox::test {

// What the fakes did, in order, so a test can check the order of a sequence.
using Journal = QStringList;

// A session exit that records the flags asked for and gives a scripted answer.
class FakeSessionExit final : public SessionExit
{
public:
    explicit FakeSessionExit(Journal& journal, SessionExitResult answer = {true, QString()})
        : result(std::move(answer)), m_journal(journal)
    {
    }
    SessionExitResult exitWindows(std::int32_t flags) override
    {
        requests.append(flags);
        m_journal.append(QStringLiteral("exitWindows %1").arg(flags));
        if (onExit)
            onExit();
        return result;
    }
    std::optional<SessionManagerKind> plainRequestManager() override { return plainManager; }
    QString routeFor(std::int32_t flags) override
    {
        m_journal.append(QStringLiteral("routeFor %1").arg(flags));
        return route;
    }
    QList<std::int32_t> requests;
    QString route; // what routeFor() answers
    SessionExitResult result;
    std::function<void()> onExit;
    std::optional<SessionManagerKind> plainManager; // where a plain request would go

private:
    Journal& m_journal;
};

// Sleep and lock that record the actions asked for. A request is answered at once with `result`,
// unless `answerLater` is set: then the test calls answer() itself.
class FakePowerActions final : public PowerActions
{
public:
    explicit FakePowerActions(Journal& journal) : m_journal(journal) {}
    ActionAvailability availability(SessionAction action) const override
    {
        return answers.value(static_cast<int>(action), ActionAvailability::Yes);
    }
    void refreshAvailability() override
    {
        ++refreshes;
        Q_EMIT availabilityChanged();
    }
    void request(SessionAction action) override
    {
        requests.append(action);
        m_journal.append(QStringLiteral("powerAction %1").arg(static_cast<int>(action)));
        if (!answerLater)
            answer(action, result);
    }
    void answer(SessionAction action, const PowerActionResult& answer) { Q_EMIT finished(action, answer); }
    void listInhibitors() override { Q_EMIT inhibitorsListed(inhibitors); }

    QMap<int, ActionAvailability> answers; // by action code; Yes when not set
    int refreshes = 0;                     // how often the Can* questions were asked
    QList<SessionAction> requests;
    PowerActionResult result{true, QString(), QStringLiteral("fake")};
    bool answerLater = false;
    QList<InhibitorInfo> inhibitors;

private:
    Journal& m_journal;
};

// The user's processes as a test says: start() and end() them; a watch is kept until the end.
class FakeProcessWatch final : public ProcessWatch
{
public:
    SeenProcess start(const QString& name, qint64 pid, quint64 startTicks = 100)
    {
        SeenProcess p{pid, name, startTicks};
        running.append(p);
        return p;
    }
    // The process ends: a watch of it is told.
    void end(qint64 pid)
    {
        running.removeIf([pid](const SeenProcess& p) { return p.pid == pid; });
        if (watched.removeAll(pid) > 0)
            Q_EMIT ended(pid);
    }
    std::optional<SeenProcess> process(qint64 pid) const override
    {
        for (const SeenProcess& p : running)
            if (p.pid == pid)
                return p;
        return std::nullopt;
    }
    std::vector<SeenProcess> processesNamed(const QString& name) const override
    {
        ++looks;
        std::vector<SeenProcess> out;
        for (const SeenProcess& p : running)
            if (p.name == name)
                out.push_back(p);
        return out;
    }
    bool watch(const SeenProcess& p) override
    {
        const std::optional<SeenProcess> now = process(p.pid);
        if (!now || now->startTicks != p.startTicks)
            return false;
        if (!watched.contains(p.pid))
            watched.append(p.pid);
        return true;
    }
    void unwatch(qint64 pid) override { watched.removeAll(pid); }

    QList<SeenProcess> running;
    QList<qint64> watched;
    mutable int looks = 0;
};

// An idle source that a test drives: idle() and input().
class FakeIdleMonitor final : public IdleMonitor
{
public:
    bool isReady() const override { return true; }
    QString sourceName() const override { return name; }
    QString unavailableReason() const override { return name.isEmpty() ? QStringLiteral("none") : QString(); }
    void arm(std::chrono::milliseconds t) override { threshold = t; }
    void disarm() override { threshold.reset(); }
    void idle(const QDateTime& since) { Q_EMIT idleSince(since); }
    void input() { Q_EMIT activeAgain(); }

    QString name = QStringLiteral("fake");
    std::optional<std::chrono::milliseconds> threshold;
};

// A tray icon that records what the main window asks of it; a test fires the double click.
class FakeTray final : public TrayIcon
{
public:
    explicit FakeTray(Journal& journal) : m_journal(journal) {}
    void add(const QString& firstTip, QMenu* contextMenu) override
    {
        added = true;
        tip = firstTip;
        menu = contextMenu;
        m_journal.append(QStringLiteral("tray add"));
    }
    void modify(const QString& newTip) override { tip = newTip; }
    void remove() override
    {
        removed = true;
        m_journal.append(QStringLiteral("tray remove"));
    }
    bool isAvailable() const override { return available; }
    std::chrono::milliseconds arrivalWait() const override { return wait; }
    void doubleClick() { Q_EMIT doubleClicked(); }
    void appear()
    {
        available = true;
        Q_EMIT becameAvailable();
    }

    bool added = false;
    bool removed = false;
    bool available = true;
    std::chrono::milliseconds wait{0}; // for a tray at a hidden start
    QString tip;
    QMenu* menu = nullptr;

private:
    Journal& m_journal;
};

// Desktop notifications that record each request in the journal ("notification show 2" with the
// urgency, "notification update 1", "notification close") and keep the notices asked for.
class FakeNotifications final : public DesktopNotifications
{
public:
    explicit FakeNotifications(Journal& journal) : m_journal(journal) {}
    void show(const Notice& notice) override { record(QStringLiteral("show"), notice); }
    void update(const Notice& notice) override { record(QStringLiteral("update"), notice); }
    void close() override { m_journal.append(QStringLiteral("notification close")); }
    void onAction(std::function<void(const QString& key)> invoked) override
    {
        actionInvoked = std::move(invoked);
    }

    QList<Notice> notices;                                 // shown and updated, in order
    std::function<void(const QString& key)> actionInvoked; // the user chooses an action

private:
    void record(const QString& what, const Notice& notice)
    {
        notices.append(notice);
        m_journal.append(
            QStringLiteral("notification %1 %2").arg(what).arg(static_cast<int>(notice.urgency)));
    }
    Journal& m_journal;
};

// Side windows that record each call; a test may hook a call (e.g. to act while a side window runs).
// Folder clearing and disk ejection record the job they were asked to show.
class FakeSideWindows final : public SideWindows
{
public:
    explicit FakeSideWindows(Journal& journal) : m_journal(journal) {}
    void showAbout(QWidget*) override { record(QStringLiteral("Form2")); }
    void showSettings(QWidget*) override { record(QStringLiteral("Form3")); }
    void showAdvancedSettings(QWidget*) override { record(QStringLiteral("Form4")); }
    void showFolderClearing(QWidget* parent, FolderClearingJob& job) override
    {
        showStep(QStringLiteral("Form6"), parent, &job);
    }
    void showDiskEjection(QWidget* parent, DiskEjectionJob& job) override
    {
        showStep(QStringLiteral("Form7"), parent, &job);
    }
    void showSplash() override { record(QStringLiteral("frmSplash")); }
    void closeAll() override { record(QStringLiteral("closeAll")); }

    std::function<void(const QString&)> onCall;
    QWidget* stepParent = nullptr; // the parent the last step was opened over
    QObject* stepJob = nullptr;    // the job it shows

private:
    void record(const QString& call)
    {
        m_journal.append(call);
        if (onCall)
            onCall(call);
    }
    void showStep(const QString& call, QWidget* parent, QObject* job)
    {
        stepParent = parent;
        stepJob = job;
        record(call);
    }
    Journal& m_journal;
};

} // namespace haltbox::test
