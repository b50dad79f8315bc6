#pragma once

#include "platform/termination_signals.h"

#include <memory>

class QSocketNotifier;

namespace haltbox {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered on the event loop of the thread that
// made this object, so the program can end in order instead of being cut off. The handlers only
// write the signal number to a pipe; everything else happens in the event loop.
//
// One instance at a time: while it lives it owns the handlers of the three signals, and it puts the
// previous handlers back when it goes.
class UnixSignals final : public TerminationSignals
{
    Q_OBJECT
public:
    explicit UnixSignals(QObject* parent = nullptr);
    ~UnixSignals() override;

    UnixSignals(const UnixSignals&) = delete;
    UnixSignals& operator=(const UnixSignals&) = delete;

    // False when the handlers could not be installed (the signals then keep their old behaviour).
    bool isInstalled() const { return m_installed; }

private:
    void readPending();

    bool m_installed = false;
    int m_fds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct SavedHandlers;
    std::unique_ptr<SavedHandlers> m_saved;
};

} // namespace haltbox
