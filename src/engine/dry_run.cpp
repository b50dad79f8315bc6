/*
 * Builds the dry-run report of an activation command, and asks the login manager about single
 * actions with a bounded wait. dryRunReport builds the activation from the settings and the
 * command at the clock's current time. It judges whether the activation would be accepted, then
 * appends "key=value" lines for the moment, the warning stages, the route, the power answers, the
 * folders and the drives, taking each from the DryRunServices hooks. Both power queries run a
 * local QEventLoop that quits when the answers arrive or after kPowerAnswerWait, so the caller
 * blocks for up to two seconds.
 */
#include "engine/dry_run.h"

#include "engine/activation.h"
#include "engine/countdown.h"
#include "engine/event_history.h"
#include "engine/session_commands.h"
#include "platform/clock.h"
#include "platform/power_actions.h"
#include "platform/session_exit.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace haltbox {

namespace {

// How long a dry run waits for the login manager's answers.
constexpr std::chrono::milliseconds kPowerAnswerWait{2000};

// Unknown, and any value not listed, falls out of the switch as "unknown".
QString availabilityWord(ActionAvailability availability)
{
    switch (availability) {
    case ActionAvailability::Yes:
        return QStringLiteral("yes");
    case ActionAvailability::NeedsAuthentication:
        return QStringLiteral("challenge");
    case ActionAvailability::No:
        return QStringLiteral("no");
    case ActionAvailability::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// The value is not escaped, so values that can hold line breaks go through oneLine first;
// line("forced", "no") gives "forced=no\n".
QString line(const char* key, const QString& value)
{
    return QString::fromLatin1(key) + u'=' + value + u'\n';
}

// Each Other_Control character, newline and tab included, becomes a blank, so a folder name, drive
// text or inhibitor reason cannot split one report line into two.
QString oneLine(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return text;
}

// The route of an action after which the session goes on.
QString sessionKeepingRoute(std::int32_t action)
{
    // A code that is not a SessionAction, or is None, gives an empty route, which dryRunReport
    // reports as "unknown".
    switch (static_cast<SessionAction>(action)) {
    case SessionAction::Suspend:
        return QStringLiteral("logind Suspend");
    case SessionAction::Hibernate:
        return QStringLiteral("logind Hibernate");
    case SessionAction::HybridSleep:
        return QStringLiteral("logind HybridSleep");
    case SessionAction::SuspendThenHibernate:
        return QStringLiteral("logind SuspendThenHibernate");
    case SessionAction::Lock:
        return QStringLiteral("logind session Lock, then the screen saver's Lock");
    case SessionAction::None:
        break;
    }
    return {};
}

// The login manager's answers and inhibitors, asked once, waiting at most kPowerAnswerWait.
QString powerLines(PowerActions* power)
{
    constexpr SessionAction kActions[] = {SessionAction::Suspend, SessionAction::Hibernate,
                                          SessionAction::HybridSleep, SessionAction::SuspendThenHibernate,
                                          SessionAction::Lock};
    QString out;
    // Without a power service, every action and the inhibitors read "not available" and nothing is
    // waited for; "hybrid-sleep" becomes the key "can_hybrid_sleep".
    if (power == nullptr) {
        for (const SessionAction action : kActions)
            out +=
                QStringLiteral("can_%1=not available\n").arg(sessionActionName(action).replace(u'-', u'_'));
        return out + line("inhibitors", QStringLiteral("not available"));
    }
    // The loop quits only when both hold: every sleep action is answered and the inhibitor list
    // has arrived. context owns the connections and the timer, so they end when the function
    // returns and the lambdas never touch dead locals.
    bool answered = false;
    std::optional<QList<InhibitorInfo>> inhibitors;
    QEventLoop loop;
    QObject context;
    const auto maybeDone = [&] {
        if (answered && inhibitors)
            loop.quit();
    };
    // Each answer comes on its own: done once every sleep action has one.
    const auto allAnswered = [power, &kActions] {
        return std::all_of(std::begin(kActions), std::end(kActions), [power](SessionAction action) {
            // Lock counts as answered at once, so only the four sleep actions hold up the wait.
            return action == SessionAction::Lock ||
                   power->availability(action) != ActionAvailability::Unknown;
        });
    };
    QObject::connect(power, &PowerActions::availabilityChanged, &context, [&] {
        answered = allAnswered();
        maybeDone();
    });
    QObject::connect(power, &PowerActions::inhibitorsListed, &context,
                     [&](const QList<InhibitorInfo>& listed) {
                         inhibitors = listed;
                         maybeDone();
                     });
    // The connections are made before the requests so that no answer is lost. The state is then
    // checked once: if both answers came during the calls, the loop never runs.
    power->refreshAvailability();
    power->listInhibitors();
    answered = allAnswered();
    if (!answered || !inhibitors) {
        // Whatever has arrived when the timer fires is reported; an availability still Unknown
        // prints "unknown".
        QTimer::singleShot(kPowerAnswerWait, &context, [&loop] { loop.quit(); });
        loop.exec();
    }
    for (const SessionAction action : kActions) {
        out += QStringLiteral("can_%1=%2\n")
                   .arg(sessionActionName(action).replace(u'-', u'_'),
                        availabilityWord(power->availability(action)));
    }
    // An unset list means no answer in time, which differs from "inhibitors=0", an answer that
    // lists none.
    if (!inhibitors)
        return out + line("inhibitors", QStringLiteral("no answer"));
    out += line("inhibitors", QString::number(inhibitors->size()));
    for (const InhibitorInfo& i : *inhibitors) {
        // who "editor", pid 42, why "Saving", mode "block", what "shutdown" gives
        // "inhibitor=editor (pid 42): Saving; block shutdown".
        out += line(
            "inhibitor",
            oneLine(
                QStringLiteral("%1 (pid %2): %3; %4 %5").arg(i.who).arg(i.pid).arg(i.why, i.mode, i.what)));
    }
    return out;
}

} // namespace

// A known answer is returned without asking; otherwise the function refreshes and waits until this
// action is known or kPowerAnswerWait passes, and returns Unknown if nothing came.
ActionAvailability askAvailability(PowerActions& power, SessionAction action)
{
    if (power.availability(action) != ActionAvailability::Unknown)
        return power.availability(action);
    QEventLoop loop;
    QObject context;
    QObject::connect(&power, &PowerActions::availabilityChanged, &context, [&] {
        if (power.availability(action) != ActionAvailability::Unknown)
            loop.quit();
    });
    power.refreshAvailability();
    // The refresh may already have filled the answer, in which case there is no wait.
    if (power.availability(action) == ActionAvailability::Unknown) {
        QTimer::singleShot(kPowerAnswerWait, &context, [&loop] { loop.quit(); });
        loop.exec();
    }
    return power.availability(action);
}

QString dryRunReport(const SessionCommand& command, const TerminationSettingsRecord& settings,
                     bool fixedByPolicy, DryRunServices& services)
{
    const QDateTime now = services.clock.now();
    const ActiveTerminationRecord active =
        commandActivation(settings, command.type, command.forced, command.when, now, command.action);
    QString out = line("dry_run", QStringLiteral("yes"));
    QString verdict = QStringLiteral("accepted");
    // A policy refusal wins over the moment check, and any ActivationCheck other than DatePassed
    // or TimePassed counts as accepted. The rest of the report is written even when the activation
    // is refused.
    if (fixedByPolicy) {
        verdict = QStringLiteral("refused, the moment and type are fixed by policy");
    } else {
        const ActivationCheck check = checkActivationMoment(active, now);
        if (check == ActivationCheck::DatePassed || check == ActivationCheck::TimePassed)
            verdict = QStringLiteral("refused, the moment has passed");
    }
    out += line("activation", verdict);
    out += line("type", commandTypeName(command.type, command.action));
    out += line("forced", command.forced ? QStringLiteral("yes") : QStringLiteral("no"));
    const QDateTime moment = terminationMoment(active);
    // An invalid moment leaves the value empty rather than dropping the key, so every report has
    // the same keys.
    out += line("moment", moment.isValid() ? isoMomentText(moment) : QString());
    // The warning's first moment; the later stages of a staged warning follow on their own lines.
    const bool warned = active.WarningMessage.Enabled && moment.isValid();
    out += line("warning", warned ? isoMomentText(warningMoment(active, moment)) : QString());
    if (warned) {
        // The loop starts at index 1, so a list with one entry gives no stage lines. With
        // stages[1] = 1 and a moment of 17:30:00, the line is stage=17:29:00.
        const std::vector<int> stages = warningStageMinutes(active.WarningMessage);
        for (std::size_t i = 1; i < stages.size(); ++i)
            out += line("stage", isoMomentText(moment.addSecs(-60LL * stages[i])));
    }
    // A nonzero action takes its logind route. Otherwise SessionExit is asked about the type's
    // code, plus kForceFlag when the activation is forced.
    const QString route =
        command.action != 0
            ? sessionKeepingRoute(command.action)
            : services.sessionExit.routeFor(active.TerminationType.Type + (command.forced ? kForceFlag : 0));
    out += line("route", route.isEmpty() ? QStringLiteral("unknown") : route);
    out += powerLines(services.powerActions);
    // A disabled folder or eject section gives a count of 0 and no item lines.
    const QStringList folders = active.Folders.Enabled ? active.Folders.List : QStringList();
    out += line("folders", QString::number(folders.size()));
    for (const QString& folder : folders) {
        // Without a fileCount hook, every folder reads "(cannot be read)".
        const std::optional<qsizetype> count = services.fileCount ? services.fileCount(folder) : std::nullopt;
        out += line("folder", oneLine(folder) + u' ' +
                                  (count ? QStringLiteral("(%1 files)").arg(*count)
                                         : QStringLiteral("(cannot be read)")));
    }
    const QString drives = active.Eject.Enabled ? active.Eject.Drives : QString();
    // Drives are letters in one string, so the count is its length. Without a driveText hook, each
    // drive prints as a bare "C:"; when the hook returns nothing, it prints "C: (not present)".
    out += line("drives", QString::number(drives.size()));
    for (const QChar letter : drives) {
        if (!services.driveText) {
            out += line("drive", QString(letter) + u':');
            continue;
        }
        const std::optional<QString> text = services.driveText(letter);
        out += line("drive", text ? oneLine(*text) : QString(letter) + QStringLiteral(": (not present)"));
    }
    return out;
}

} // namespace haltbox
