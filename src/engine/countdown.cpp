/*
 * Turns an Automatic Termination record into the moments each tick compares against, and decides
 * what one tick does. tickMomentsAt derives the UTC termination, warning and later-stage moments.
 * decideTick compares a whole-second now, and the tick before it, with those moments. From that it
 * yields the countdown text, the warning stage to open, and whether the sequence starts. The
 * caller must pass the previous tick of the same activation, so that a late tick still opens a
 * stage it skipped past.
 */
#include "engine/countdown.h"

#include "settings/dates.h"

namespace haltbox {

namespace {

QString twoDigits(qint64 value)
{
    return (value < 10 ? QStringLiteral("0") : QString()) + QString::number(value);
}

} // namespace

QString countdownText(qint64 seconds)
{
    // A tick that comes after the moment (late, or after the machine slept) finds no time left.
    if (seconds < 0)
        seconds = 0;
    // For example, 90061 seconds gives 1 day, 3661 left, 1 hour, 61 left, 1 minute and 1 second,
    // shown as "1 01:01:01". 3600 seconds has no day part, so the text starts with the blank: "
    // 01:00:00".
    const qint64 days = seconds / 86400;
    qint64 rest = seconds % 86400;
    const qint64 hours = rest / 3600;
    rest %= 3600;
    const qint64 minutes = rest / 60;
    const qint64 secs = rest % 60;
    QString text = days > 0 ? QString::number(days) : QString();
    text += u' ' + twoDigits(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(secs);
    return text;
}

QDateTime terminationMoment(const ActiveTerminationRecord& active)
{
    if (active.Moment)
        return *active.Moment;
    return momentSerial(active.Year, active.Month, active.Day, active.Hour, active.Minute, active.Second);
}

QDateTime warningMoment(const ActiveTerminationRecord& active)
{
    return warningMoment(active, terminationMoment(active));
}

QDateTime warningMoment(const ActiveTerminationRecord& active, const QDateTime& termination)
{
    return termination.addSecs(-static_cast<qint64>(active.WarningMessage.Minutes) * 60);
}

TickMoments tickMoments(const ActiveTerminationRecord& active)
{
    return tickMomentsAt(active, terminationMoment(active));
}

TickMoments tickMomentsAt(const ActiveTerminationRecord& active, const QDateTime& termination)
{
    TickMoments m;
    if (!termination.isValid())
        return m;
    m.termination = termination.toUTC();
    // Index 0 of this list is not used here. The first stage is the warning moment taken from the
    // record's warning minutes, and only the later entries become stages, each the termination
    // less its minutes. An empty list means no warning at all.
    const std::vector<int> stages = warningStageMinutes(active.WarningMessage);
    if (stages.empty())
        return m;
    m.warning = warningMoment(active, m.termination);
    for (std::size_t i = 1; i < stages.size(); ++i)
        m.stages.push_back(m.termination.addSecs(-static_cast<qint64>(stages[i]) * 60));
    return m;
}

TickDecision decideTick(const ActiveTerminationRecord& active, const TickMoments& moments,
                        const QDateTime& nowWithMs, const std::optional<QDateTime>& previousTick)
{
    const QDateTime now = wholeSeconds(nowWithMs);
    TickDecision d;
    // No moment (a trigger still waiting): nothing is due, and no time is shown as left.
    if (!moments.termination.isValid())
        return d;
    d.secondsLeft = now.secsTo(moments.termination);
    if (active.Countdown)
        d.countdown = countdownText(d.secondsLeft);
    if (moments.warning) {
        std::vector<QDateTime> stages{*moments.warning};
        // The warning comes first, then the later stages, so an index here is the stage number
        // reported in warningStage. reachedAt relies on this list being in time order to end on
        // the latest stage reached.
        stages.insert(stages.end(), moments.stages.begin(), moments.stages.end());
        // The latest stage at or before a moment; -1 before the first.
        const auto reachedAt = [&stages](const QDateTime& t) {
            int reached = -1;
            for (std::size_t i = 0; i < stages.size(); ++i)
                if (stages[i] <= t)
                    reached = static_cast<int>(i);
            return reached;
        };
        const int reached = reachedAt(now);
        if (reached >= 0) {
            // Both times are whole seconds. For example, take stages at 10:00:00 and 10:05:00, a
            // previous tick at 09:59:59 and now at 10:07:00. reached is 1 and the previous tick
            // reached -1, so the warning opens once, at stage 1.
            const bool inItsSecond = now == stages[static_cast<std::size_t>(reached)];
            // The first tick of an activation that falls inside the warning's minutes opens it at once.
            const bool passed = !previousTick.has_value() || reachedAt(wholeSeconds(*previousTick)) < reached;
            d.openWarning = inItsSecond || passed;
            if (d.openWarning)
                d.warningStage = reached;
        }
    }
    // This is set independently of the warning, so a tick at or after the moment may open the
    // warning and start the sequence together.
    d.startSequence = d.secondsLeft <= 0;
    return d;
}

TickDecision decideTick(const ActiveTerminationRecord& active, const QDateTime& now,
                        const std::optional<QDateTime>& previousTick)
{
    // The moments come from the record alone; a trigger's moment has to come through the other
    // overload.
    return decideTick(active, tickMoments(active), now, previousTick);
}

} // namespace haltbox
