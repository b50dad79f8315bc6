/*
 * Formats the fixed English lines of the program's event history and writes them through
 * recordEvent. Each builder turns a record, a result or an origin into one phrase. terminationText
 * supplies the shared "action at moment" part of the activated, warning, stage, snooze and
 * next-occurrence lines. recordEvent drops a line when there is no event log or LogEvents is off.
 */
#include "engine/event_history.h"

#include "engine/countdown.h"
#include "engine/program_state.h"
#include "engine/session_commands.h"
#include "platform/power_actions.h"
#include "platform/session_exit.h"
#include "platform/termination_types.h"
#include "settings/command_line.h"
#include "settings/repetition.h"
#include "settings/system_layer.h"

namespace haltbox {

namespace {

// A value that is not listed gives an empty origin, leaving "()" in the line.
QString originText(CommandOrigin origin)
{
    switch (origin) {
    case CommandOrigin::Window:
        return QStringLiteral("window");
    case CommandOrigin::Startup:
        return QStringLiteral("start-up");
    case CommandOrigin::CommandLine:
        return QStringLiteral("command line");
    case CommandOrigin::CancelledEnd:
        return QStringLiteral("session end cancelled");
    case CommandOrigin::Notification:
        return QStringLiteral("notification");
    }
    return {};
}

// A code without a name prints as "type 7"; a forced one gets the prefix, as in "forced type 7".
QString typeText(std::int32_t type, bool forced)
{
    QString name = commandTypeName(type);
    if (name.isEmpty())
        name = QStringLiteral("type %1").arg(type);
    return forced ? QStringLiteral("forced ") + name : name;
}

// An action that keeps the session is named by its commandName, and the Force flag is ignored for
// it. An invalid moment prints as "an invalid moment", never as an empty string.
QString terminationText(const ActiveTerminationRecord& active)
{
    const QDateTime moment = terminationMoment(active);
    const SessionKeepingAction* keeping = sessionKeepingAction(active.TerminationType);
    return QStringLiteral("%1 at %2")
        .arg(keeping != nullptr ? keeping->commandName
                                : typeText(active.TerminationType.Type, active.TerminationType.Force),
             moment.isValid() ? isoMomentText(moment) : QStringLiteral("an invalid moment"));
}

} // namespace

QString activatedLine(const ActiveTerminationRecord& active, CommandOrigin origin)
{
    return QStringLiteral("activated: %1 (%2)").arg(terminationText(active), originText(origin));
}

QString warningLine(const ActiveTerminationRecord& active)
{
    return QStringLiteral("warning shown: ") + terminationText(active);
}

QString warningStageLine(const ActiveTerminationRecord& active, int minutes)
{
    return QStringLiteral("warning stage: %1 min before %2").arg(minutes).arg(terminationText(active));
}

QString snoozedLine(const ActiveTerminationRecord& active, int minutes, int count, int most,
                    CommandOrigin origin)
{
    return QStringLiteral("snoozed: %1 min, %2 of %3, now %4 (%5)")
        .arg(minutes)
        .arg(count)
        .arg(most)
        .arg(terminationText(active), originText(origin));
}

// Flags that exitRequestFromFlags cannot decode print raw as "flags N". The route is added only
// when it is set, and a refusal reason only when it is not blank, so a reason of "  " ends the
// line at ": refused".
QString exitRequestLine(std::int32_t flags, const SessionExitResult& result)
{
    QString line = QStringLiteral("exit requested: ");
    if (const std::optional<ExitRequest> request = exitRequestFromFlags(flags))
        line += commandTypeName(request->type->code) +
                (request->forced ? QStringLiteral(", forced") : QStringLiteral(", plain"));
    else
        line += QStringLiteral("flags %1").arg(flags);
    if (!result.route.isEmpty())
        line += QStringLiteral(", via ") + result.route;
    if (result.accepted)
        return line + QStringLiteral(": accepted");
    line += QStringLiteral(": refused");
    if (!result.reason.trimmed().isEmpty())
        line += QStringLiteral(": ") + result.reason.trimmed();
    return line;
}

QString sessionKeepingRequestLine(std::int32_t action, const PowerActionResult& result)
{
    // A code without a row prints as "action 9", so an unknown request still leaves a line.
    const SessionKeepingAction* row = findSessionKeepingAction(action);
    QString line = QStringLiteral("requested: ") +
                   (row != nullptr ? row->commandName : QStringLiteral("action %1").arg(action));
    if (!result.route.isEmpty())
        line += QStringLiteral(", via ") + result.route;
    if (result.accepted)
        return line + QStringLiteral(": accepted");
    line += QStringLiteral(": refused");
    if (!result.reason.trimmed().isEmpty())
        line += QStringLiteral(": ") + result.reason.trimmed();
    return line;
}

QString deactivatedLine(CommandOrigin origin)
{
    return QStringLiteral("deactivated (%1)").arg(originText(origin));
}

QString refusalLine(RefusedCommand refusal, CommandOrigin origin)
{
    QString what;
    // A value that is not listed leaves the description empty: "refused:  (window)".
    switch (refusal) {
    case RefusedCommand::MomentPassed:
        what = QStringLiteral("activation, the moment has passed");
        break;
    case RefusedCommand::AlreadyActivated:
        what = QStringLiteral("activation, already activated");
        break;
    case RefusedCommand::FixedByPolicy:
        what = QStringLiteral("activation, the moment and type are fixed by policy");
        break;
    case RefusedCommand::DeactivationForbidden:
        what = QStringLiteral("deactivation forbidden");
        break;
    case RefusedCommand::WrongPassword:
        what = QStringLiteral("deactivation, wrong password");
        break;
    case RefusedCommand::Snooze:
        what = QStringLiteral("snooze");
        break;
    }
    return QStringLiteral("refused: %1 (%2)").arg(what, originText(origin));
}

QString sessionActionName(SessionAction action)
{
    // None, and any value outside the enum, gives an empty name; dry_run turns "-" into "_" when
    // it uses these names as keys.
    switch (action) {
    case SessionAction::None:
        break;
    case SessionAction::Suspend:
        return QStringLiteral("suspend");
    case SessionAction::Hibernate:
        return QStringLiteral("hibernate");
    case SessionAction::HybridSleep:
        return QStringLiteral("hybrid-sleep");
    case SessionAction::SuspendThenHibernate:
        return QStringLiteral("suspend-then-hibernate");
    case SessionAction::Lock:
        return QStringLiteral("lock");
    }
    return {};
}

QString nextOccurrenceLine(const ActiveTerminationRecord& active)
{
    // Weekday 1 prints as "Sun" and 7 as "Sat". With no repeat days, the line ends in "(repeating
    // )".
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QStringList days;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        if (repeatsOn(active.RepeatDays, weekday))
            days << QString::fromLatin1(kDays[weekday - 1]);
    }
    return QStringLiteral("next occurrence: %1 (repeating %2)").arg(terminationText(active), days.join(u' '));
}

QString systemProblemLine(const SystemProblem& problem)
{
    // A file counts as policy only when its path ends in "/" followed by kPolicySettingsFile;
    // every other file is reported as machine settings. The name part is left out when it is
    // empty.
    const bool policy = problem.file.endsWith(u'/' + kPolicySettingsFile);
    QString line = policy ? QStringLiteral("policy problem: ") : QStringLiteral("machine settings problem: ");
    line += problem.file;
    if (!problem.name.isEmpty())
        line += QStringLiteral(": ") + problem.name;
    return line + QStringLiteral(": ") + problem.reason;
}

void recordEvent(const Services& services, const StartupOptionsRecord& options, EventSeverity severity,
                 const QString& line)
{
    if (services.eventLog != nullptr && options.LogEvents)
        services.eventLog->record(severity, line);
}

} // namespace haltbox
