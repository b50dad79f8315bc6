#pragma once

#include <QDateTime>
#include <QObject>

namespace haltbox {

// An alarm set to a moment of the wall clock (the real-time clock, not the time elapsed), and the
// news that the wall clock was set. One moment at a time.
class WallClockAlarm : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~WallClockAlarm() override = default;

    // Rings once when the wall clock reaches `moment`, at once when it already has. A later call
    // replaces the moment.
    virtual void arm(const QDateTime& moment) = 0;
    // Rings no more until armed again.
    virtual void disarm() = 0;

Q_SIGNALS:
    void rang();
    // The wall clock was set, forward or back (by hand or by time synchronisation), while the alarm
    // was armed. Where the system cannot tell, never emitted.
    void clockChanged();
};

} // namespace haltbox
