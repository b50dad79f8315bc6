#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace haltbox {

// One way of learning how long the user has been idle.
class IdleSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QString name() const = 0;
    // Asks whether the source answers; `answered` is called once, on the event loop.
    virtual void probe(std::function<void(bool)> answered) = 0;
    virtual void arm(std::chrono::milliseconds threshold) = 0;
    virtual void disarm() = 0;

Q_SIGNALS:
    void idleSince(const QDateTime& since);
    void activeAgain();
};

} // namespace haltbox
