#pragma once

#include <QObject>

namespace haltbox {

// What the session itself says about its end, after a request that its session manager took.
class SessionEndSignals : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SessionEndSignals() override = default;

Q_SIGNALS:
    // The session manager says that the end of the session was cancelled (a program refused it, or
    // the user chose to go on). Where the desktop says nothing of the kind, never emitted.
    void endCancelled();
    // The session bus has closed: the session is over.
    void busClosed();
};

} // namespace haltbox
