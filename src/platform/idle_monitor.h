#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <chrono>

namespace haltbox {

// How long the user has been away from keyboard and mouse, as the session's idle source tells it.
// The sources are tried in a fixed order when the monitor starts; the first that answers is used.
class IdleMonitor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~IdleMonitor() override = default;

    // Whether the sources have been tried (ready() has come).
    virtual bool isReady() const = 0;
    // The source in use, for people ("X SYNC IDLETIME"); empty while none answers.
    virtual QString sourceName() const = 0;
    // Why no source is in use; empty while one is.
    virtual QString unavailableReason() const = 0;
    bool available() const { return !sourceName().isEmpty(); }

    // From now on: idleSince() at the latest once the user has been idle for `threshold`, and
    // activeAgain() at the first input after that. A later call replaces the threshold.
    virtual void arm(std::chrono::milliseconds threshold) = 0;
    virtual void disarm() = 0;

Q_SIGNALS:
    // The sources have been tried: sourceName() or unavailableReason() says the outcome.
    void ready();
    // The user has been idle since `since` (UTC) and still is.
    void idleSince(const QDateTime& since);
    // Input came after idleSince().
    void activeAgain();
};

} // namespace haltbox
