#pragma once

#include "platform/clock.h"
#include "platform/event_log.h"
#include "platform/prompts.h"
#include "platform/sleep_watch.h"
#include "platform/wall_clock_alarm.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>

// Readable values in test failure messages.
void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);
void PrintTo(const QDate& date, std::ostream* os);
void PrintTo(const QDateTime& moment, std::ostream* os);

namespace haltbox::test {

// The temporary folder that the test main made for this process; HALTBOX_REGISTRY and
// XDG_CONFIG_HOME point into it.
QString processTempDir();

// The program's history as lines, in place of the system log.
class FakeEventLog final : public EventLog
{
public:
    void record(EventSeverity, const QString& line) override { lines.append(line); }
    QStringList lines;
};

// A clock that tests set.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0)))
        : m_now(now.toLocalTime())
    {
    }
    // Local time, as the real clock gives it, whatever form the moment is set in; then moves on by
    // secondsPerRead, so that each value read from it shows which call it came from.
    QDateTime now() const override
    {
        const QDateTime out = m_now;
        m_now = m_now.addSecs(secondsPerRead);
        return out;
    }
    void set(const QDateTime& now) { m_now = now.toLocalTime(); }
    void advanceSecs(qint64 secs) { m_now = m_now.addSecs(secs); }
    void advanceMSecs(qint64 ms) { m_now = m_now.addMSecs(ms); }

    qint64 secondsPerRead = 0;

private:
    mutable QDateTime m_now;
};

// A wall-clock alarm that a test rings: it records where it is set.
class FakeAlarm final : public WallClockAlarm
{
public:
    void arm(const QDateTime& moment) override
    {
        armedAt = moment;
        ++armings;
    }
    void disarm() override { armedAt.reset(); }
    // The alarm's moment has come (the test sets the clock there first).
    void ring()
    {
        armedAt.reset();
        Q_EMIT rang();
    }
    // The wall clock was set (the test sets the clock first).
    void clockSet() { Q_EMIT clockChanged(); }

    std::optional<QDateTime> armedAt;
    int armings = 0;
};

// Sleep and wake, as a test says.
class FakeSleepWatch final : public SleepWatch
{
public:
    void sleep() { Q_EMIT goingToSleep(); }
    void wake() { Q_EMIT wokeUp(); }
};

// Prompts whose answers a test scripts; every prompt shown is recorded.
class FakePrompts final : public Prompts
{
public:
    struct Shown
    {
        QString kind; // "information", "exclamation", "plain", "question", "input"
        QString text;
        QWidget* owner = nullptr; // the window the prompt was given, if any
    };

    void information(const QString& text, QWidget* owner = nullptr) override
    {
        record(QStringLiteral("information"), text, owner);
    }
    void exclamation(const QString& text, QWidget* = nullptr) override
    {
        record(QStringLiteral("exclamation"), text);
    }
    void plain(const QString& text, QWidget* = nullptr) override { record(QStringLiteral("plain"), text); }
    bool question(const QString& text, QWidget* = nullptr) override
    {
        record(QStringLiteral("question"), text);
        return questionAnswers.isEmpty() ? defaultAnswer
                                         : questionAnswers.takeFirst() == QStringLiteral("yes");
    }
    QString input(const QString& prompt, const QString& = QString(), QWidget* = nullptr) override
    {
        record(QStringLiteral("input"), prompt);
        return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
    }

    QList<Shown> shown;
    QStringList questionAnswers; // "yes" or anything else, used in order
    bool defaultAnswer = true;   // when questionAnswers runs out
    QStringList inputAnswers;
    std::function<void(const Shown&)> onShown; // runs as each prompt is shown

    QStringList texts() const
    {
        QStringList out;
        for (const auto& s : shown)
            out << s.text;
        return out;
    }

private:
    void record(const QString& kind, const QString& text, QWidget* owner = nullptr)
    {
        shown.append({kind, text, owner});
        if (onShown)
            onShown(shown.last());
    }
};

// Puts the process in another time zone (a TZ name such as "Europe/Berlin") while it lives.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    QByteArray m_previous;
};

// Points the system's settings files at `base`/xdg/Morvane/HaltBox while it lives: the machine's
// defaults through $XDG_CONFIG_DIRS, the policies through the test build's own policy folder. Puts
// both variables back when it goes.
class StagedSystemFiles
{
public:
    explicit StagedSystemFiles(const QString& base);
    ~StagedSystemFiles();
    StagedSystemFiles(const StagedSystemFiles&) = delete;
    StagedSystemFiles& operator=(const StagedSystemFiles&) = delete;

    // The folder that holds both files.
    const QString& folder() const { return m_folder; }
    // Writes the file `name` of that folder anew; false when it cannot be written.
    bool write(const QString& name, const QByteArray& bytes) const;

private:
    QString m_folder;
    QByteArray m_configDirs;
    QByteArray m_policyDir;
};

// A quit asked for outside the application's event loop makes every later nested event loop (a
// modal dialog, a message box) return at once; the program relies on that when it ends. A test that
// asked for one calls this so that the tests after it run normally.
void forgetQuitRequest();

// Processes events until pred() holds or the deadline passes; returns pred().
bool waitFor(const std::function<bool()>& pred,
             std::chrono::milliseconds deadline = std::chrono::seconds(10));

} // namespace haltbox::test
