#pragma once

#include "platform/linux/idle_source.h"

#include <QByteArray>

#include <memory>

namespace haltbox {

// The Wayland compositor's own notice of the user's absence, on a connection of its own: the
// standard ext_idle_notifier_v1, or KDE's org_kde_kwin_idle. The compositor tells when the seat
// has been idle for the threshold and when input comes again; nothing is asked in between.
class WaylandIdleSource final : public IdleSource
{
    Q_OBJECT
public:
    enum class Protocol { ExtIdleNotify, KdeIdle };

    // display: the Wayland display's name ("wayland-1") or socket path.
    WaylandIdleSource(Protocol protocol, QByteArray display);
    ~WaylandIdleSource() override;

    QString name() const override;
    void probe(std::function<void(bool)> answered) override;
    void arm(std::chrono::milliseconds threshold) override;
    void disarm() override;

    // For the tests: tells the compositor of input, as KDE's protocol allows (false elsewhere).
    bool simulateActivity();

    struct Connection;

private:
    void readEvents();
    void finishProbe(bool ok);

    Protocol m_protocol;
    QByteArray m_display;
    std::unique_ptr<Connection> m_connection;
    std::function<void(bool)> m_answered;
    std::chrono::milliseconds m_threshold{0};
};

} // namespace haltbox
