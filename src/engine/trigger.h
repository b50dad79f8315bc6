#pragma once

#include "engine/activation.h"
#include "settings/settings.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace haltbox {

// What makes an activated Automatic Termination end the session. Automatic Termination asks its
// trigger whether it may be activated, and at each tick when it is due; it never reads the record's
// date and time itself. A trigger that waits for something other than a moment of the clock (a
// process that ends, the user idle) gives no moment until it has one.
class Trigger
{
public:
    virtual ~Trigger() = default;

    // Whether an activation may start at `now` (a refused moment says why).
    virtual ActivationCheck check(const QDateTime& now) const = 0;
    // The termination moment as far as it is known at `nowUtc` (in UTC); invalid when it is not
    // known, or the record names no moment of the calendar (no time is left then).
    virtual QDateTime moment(const QDateTime& nowUtc) = 0;
    // Called once at the activation: from then on `changed` is called whenever the moment may have
    // changed other than by the clock (a watched program ended, the user came back). A moment of the
    // clock never calls it.
    virtual void watch(std::function<void()> changed) { (void)changed; }
    // What the trigger still waits for, for people and --status ("firefox (4242)"); empty for a
    // moment of the clock, and once the moment is known.
    virtual QString waitingFor() const { return {}; }
};

// A moment of the clock: a date (given as such or worked out from a weekday) and a time of day, made
// a local moment, or the exact moment some minutes after start-up or after a command. The moment is
// worked out again only when the offset of local time from UTC changes, and at the first tick of
// each minute (a new time zone whose rules differ at the moment).
class MomentTrigger final : public Trigger
{
public:
    explicit MomentTrigger(const ActiveTerminationRecord& active);

    ActivationCheck check(const QDateTime& now) const override;
    QDateTime moment(const QDateTime& nowUtc) override;

private:
    ActiveTerminationRecord m_when; // only its date, time of day and exact moment count
    QDateTime m_moment;
    bool m_known = false;
    int m_offset = 0;
    qint64 m_minute = 0;
};

// The trigger of an Automatic Termination record.
std::unique_ptr<Trigger> triggerFor(const ActiveTerminationRecord& active);

} // namespace haltbox
