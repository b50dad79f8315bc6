#pragma once

#include <QObject>

namespace haltbox {

// The machine going to sleep (suspend, hibernate) and waking up again.
class SleepWatch : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SleepWatch() override = default;

Q_SIGNALS:
    void goingToSleep();
    // The machine is awake again; the wall clock has moved on by the time it slept.
    void wokeUp();
};

} // namespace haltbox
