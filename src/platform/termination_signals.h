#pragma once

#include <QObject>

namespace haltbox {

// The system's requests that the program end (on Linux SIGTERM, SIGINT and SIGHUP), delivered as a
// Qt signal on the event loop, so that the program can end in order instead of being cut off.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~TerminationSignals() override = default;

Q_SIGNALS:
    // The system asks the program to end; signalNumber says how, where the system numbers them.
    void terminationRequested(int signalNumber);
};

} // namespace haltbox
