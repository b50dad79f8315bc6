#pragma once

#include <QDateTime>

namespace haltbox {

// The local date and time. Every rule that depends on "now" asks a Clock, so tests can set the time.
class Clock
{
public:
    virtual ~Clock() = default;
    // The current local date and time.
    virtual QDateTime now() const = 0;
    // The same instant as a UTC date and time: for comparing moments, which needs no local time.
    virtual QDateTime utcNow() const { return now().toUTC(); }
};

// The real clock of the machine.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QDateTime utcNow() const override { return QDateTime::currentDateTimeUtc(); }
};

} // namespace haltbox
