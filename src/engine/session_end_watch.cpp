/*
 * Follows a session-end request that has been handed to the session manager, until the session
 * really ends or the end turns out to be cancelled. The termination's signals drive three flags:
 * m_requesting covers the span from the request going out until its answer, m_cancelledEarly holds
 * a cancel that arrives in that span, and m_waiting covers the wait itself. start() is expected to
 * follow exitRequestStarting. A cancel signal or the alarm ringing leads to endCancelled, which
 * logs the cancel, tells the user, and either deactivates the termination or activates it again.
 * When the session bus closes, sessionEnded is emitted instead.
 */
#include "engine/session_end_watch.h"

#include "engine/automatic_termination.h"
#include "engine/event_history.h"
#include "engine/program_state.h"
#include "platform/clock.h"
#include "platform/desktop_id.h"
#include "platform/notifications.h"
#include "platform/prompts.h"
#include "platform/session_end_signals.h"
#include "platform/termination_types.h"
#include "platform/timer_alarm.h"
#include "settings/command_line.h"
#include "settings/dates.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace haltbox {

namespace {

// The same termination again, its moment the warning's minutes from now (at least one minute), on
// the time line, so that the warning opens at once and the user has that long.
ActiveTerminationRecord againFromNow(const ActiveTerminationRecord& active, const QDateTime& now)
{
    ActiveTerminationRecord again = active;
    // A warning that is enabled with 5 minutes gives 5; a disabled warning, or an enabled one with
    // 0 minutes, gives 1.
    const int minutes = std::max(1, active.WarningMessage.Enabled ? int(active.WarningMessage.Minutes) : 0);
    // Cutting to whole seconds keeps Moment equal to the split fields below. For example,
    // 10:00:07.4 with 5 minutes gives 10:05:07.
    const QDateTime moment = wholeSeconds(now).addSecs(qint64(minutes) * 60);
    again.Moment = moment;
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Each field is taken from the shifted moment, so a shift that crosses midnight or a month end
    // also updates the date.
    again.Day = static_cast<std::int16_t>(date.day());
    again.Month = static_cast<std::int16_t>(date.month());
    again.Year = static_cast<std::int16_t>(date.year());
    again.Hour = static_cast<std::int16_t>(time.hour());
    again.Minute = static_cast<std::int16_t>(time.minute());
    again.Second = static_cast<std::int16_t>(time.second());
    return again;
}

// Whether the user could end this termination with no more than a click: deactivation allowed and
// not protected by a password.
bool freelyDeactivated(const ActiveTerminationRecord& active)
{
    // Both conditions must hold: a termination that allows deactivation but is password-protected
    // is activated again instead.
    return active.Deactivation && !active.PasswordProtect.Enabled;
}

} // namespace

SessionEndWatch::SessionEndWatch(ProgramState& state, Services& services, AutomaticTermination& termination,
                                 std::unique_ptr<WallClockAlarm> alarm, QObject* parent)
    : QObject(parent), m_state(state), m_services(services), m_termination(termination),
      m_alarm(std::move(alarm))
{
    // With no alarm given, a TimerAlarm over the services' clock measures the wait.
    if (m_alarm == nullptr)
        m_alarm = std::make_unique<TimerAlarm>(m_services.clock);
    connect(&m_termination, &AutomaticTermination::exitRequestStarting, this, [this] {
        m_requesting = true;
        // A new request clears any early cancel that is still held from an earlier one.
        m_cancelledEarly = false;
    });
    connect(&m_termination, &AutomaticTermination::exitRequested, this, [this] { m_requesting = false; });
    connect(&m_termination, &AutomaticTermination::exitAwaitingSessionEnd, this, &SessionEndWatch::start);
    connect(m_alarm.get(), &WallClockAlarm::rang, this, [this] {
        // The guard stops a ring that arrives after the wait has already ended from running
        // endCancelled a second time.
        if (m_waiting)
            endCancelled();
    });
    if (SessionEndSignals* signals = m_services.sessionEndSignals) {
        connect(signals, &SessionEndSignals::endCancelled, this, &SessionEndWatch::sessionManagerCancelled);
        connect(signals, &SessionEndSignals::busClosed, this, [this] {
            // The bus closing ends the wait without any cancel handling: nothing is logged,
            // restored or shown.
            m_waiting = false;
            m_alarm->disarm();
            Q_EMIT sessionEnded();
        });
    }
}

SessionEndWatch::~SessionEndWatch() = default;

QString SessionEndWatch::cancelledText(std::int32_t flags)
{
    const std::optional<ExitRequest> request = exitRequestFromFlags(flags);
    // Flags that give no request fall back to the log-off text.
    const std::int32_t type = request ? request->type->code : kTypeLogOff;
    switch (type) {
    case kTypeShutdown:
        return QCoreApplication::translate(
            "haltbox::SessionEndWatch",
            "The shutdown was cancelled, probably by a program with unsaved work");
    case kTypeReboot:
        return QCoreApplication::translate(
            "haltbox::SessionEndWatch", "The reboot was cancelled, probably by a program with unsaved work");
    default:
        return QCoreApplication::translate(
            "haltbox::SessionEndWatch", "The log off was cancelled, probably by a program with unsaved work");
    }
}

void SessionEndWatch::start(std::int32_t flags, const QString& route)
{
    m_requesting = false;
    m_waiting = true;
    m_flags = flags;
    m_route = route;
    // A cancel that arrived while the request was still unanswered is handled now that the wait
    // has begun.
    if (m_cancelledEarly) {
        // The session manager said so while the program still waited for its answer.
        m_cancelledEarly = false;
        endCancelled();
        return;
    }
    // The end counts as cancelled if the session is still running kCancelledAfter (60 s) from now.
    m_alarm->arm(m_services.clock.now().addSecs(kCancelledAfter.count()));
}

void SessionEndWatch::sessionManagerCancelled()
{
    if (m_waiting)
        endCancelled();
    else if (m_requesting)
        m_cancelledEarly = true;
}

void SessionEndWatch::endCancelled()
{
    // The wait and the alarm are cleared before the early return, so a later signal or ring does
    // nothing.
    m_waiting = false;
    m_alarm->disarm();
    if (m_termination.hasEnded())
        return;
    // The window's closing rules hold again, and another request may follow.
    m_termination.sessionEndCancelled();
    const std::optional<ExitRequest> request = exitRequestFromFlags(m_flags);
    recordEvent(m_services, m_state.StartupOptions, EventSeverity::Warning,
                QStringLiteral("exit cancelled: %1, plain, via %2")
                    .arg(request ? commandTypeName(request->type->code) : QString::number(m_flags), m_route));
    const QString text = cancelledText(m_flags);
    if (m_services.notifications != nullptr) {
        Notice notice;
        notice.summary = QStringLiteral("HaltBox");
        notice.body = text;
        notice.iconName = desktopEntryId();
        m_services.notifications->show(notice);
    }
    // Only an activated termination is changed; otherwise the cancel is only logged and shown.
    if (m_termination.isActivated()) {
        const ActiveTerminationRecord& active = m_termination.ActiveTermination();
        if (freelyDeactivated(active))
            m_termination.deactivate(std::nullopt, CommandOrigin::CancelledEnd);
        else
            m_termination.activateAgain(againFromNow(active, m_services.clock.now()));
    }
    // Once the event loop runs again: the message waits for its answer while everything else goes on.
    QMetaObject::invokeMethod(
        this, [this, text] { m_services.prompts.information(text, nullptr); }, Qt::QueuedConnection);
    // The signal is emitted before the queued message opens, since that message waits for the next
    // pass of the event loop.
    Q_EMIT cancelled(m_flags, text);
}

} // namespace haltbox
