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
};

// The real clock of the machine.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace haltbox
