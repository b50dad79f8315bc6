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
    TickMoments m;
    const QDateTime t = terminationMoment(active);
    if (!t.isValid())
        return m;
    m.termination = t.toUTC();
    if (active.WarningMessage.Enabled)
        m.warning = warningMoment(active, m.termination);
    return m;
}

TickDecision decideTick(const ActiveTerminationRecord& active, const TickMoments& moments,
                        const QDateTime& nowWithMs, const std::optional<QDateTime>& previousTick)
{
    const QDateTime now = wholeSeconds(nowWithMs);
    TickDecision d;
    // A date that is no moment (refused at activation) leaves no time.
    d.secondsLeft = moments.termination.isValid() ? now.secsTo(moments.termination) : 0;
    if (active.Countdown)
        d.countdown = countdownText(d.secondsLeft);
    if (moments.warning) {
        const QDateTime& w = *moments.warning;
        const bool atW = now == w;
        const bool passedW = previousTick.has_value() && wholeSeconds(*previousTick) < w && now >= w;
        // The first tick of an activation that falls inside the warning's minutes opens it at once.
        const bool activatedInside = !previousTick.has_value() && now > w;
        d.openWarning = atW || passedW || activatedInside;
    }
    d.startSequence = d.secondsLeft <= 0;
    return d;
}

TickDecision decideTick(const ActiveTerminationRecord& active, const QDateTime& now,
                        const std::optional<QDateTime>& previousTick)
{
    return decideTick(active, tickMoments(active), now, previousTick);
}

} // namespace haltbox
