#pragma once

#include "platform/wall_clock_alarm.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>

namespace haltbox {

struct ProgramState;
struct Services;
class AutomaticTermination;

// What the program does after a plain request that the desktop's session manager took. The session
// manager asks the session's programs first, and any of them (an editor with unsaved work) may cancel
// the end: the program therefore stays until the session really ends (the session manager ends it,
// or the session bus closes). When the session manager says the end was cancelled, or the session is
// still running kCancelledAfter after the request, the end was cancelled: the program says so in a
// message and a notification and goes back to what the deactivation rules allow. Where the
// termination in force may be deactivated without a password it is deactivated; otherwise the same
// termination is activated again, its warning's minutes ahead (at least one minute), so that no
// program can end a termination that the user could not end.
class SessionEndWatch final : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kCancelledAfter{60};

    // `alarm` measures the wait (null: a timer over the services' clock).
    SessionEndWatch(ProgramState& state, Services& services, AutomaticTermination& termination,
                    std::unique_ptr<WallClockAlarm> alarm = nullptr, QObject* parent = nullptr);
    ~SessionEndWatch() override;

    // A request is waiting for the session to end.
    bool isWaiting() const { return m_waiting; }

    // What the program says when the end of the session that these exit flags asked for was
    // cancelled.
    static QString cancelledText(std::int32_t flags);

Q_SIGNALS:
    // The end was cancelled: the rules have been applied, and `text` is being told.
    void cancelled(std::int32_t flags, const QString& text);
    // The session bus closed: the session is over, and the program ends.
    void sessionEnded();

private:
    void start(std::int32_t flags, const QString& route);
    void sessionManagerCancelled();
    void endCancelled();

    ProgramState& m_state;
    Services& m_services;
    AutomaticTermination& m_termination;
    std::unique_ptr<WallClockAlarm> m_alarm;
    bool m_waiting = false;
    // From the moment the request goes out until its answer: a cancel that the session manager
    // signals before its answer to the request has reached the program still counts.
    bool m_requesting = false;
    bool m_cancelledEarly = false;
    std::int32_t m_flags = 0;
    QString m_route;
};

} // namespace haltbox
