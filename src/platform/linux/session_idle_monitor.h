#pragma once

#include "platform/idle_monitor.h"

#include <QByteArray>
#include <QDBusConnection>

#include <memory>
#include <vector>

namespace haltbox {

class IdleSource;

// Where the idle sources of the session are looked for.
struct IdleSession
{
    QDBusConnection sessionBus;
    QDBusConnection systemBus;
    // The X display ("DISPLAY"); empty: none.
    QByteArray xDisplay;
    // A Wayland session: the X sources see only the input of X clients there and are never asked.
    bool wayland = false;
    // logind's id of the session ("XDG_SESSION_ID"); empty: the session logind finds for the caller.
    QString logindSession;
    // The Wayland display ("WAYLAND_DISPLAY"); empty: none is asked.
    QByteArray waylandDisplay;

    // The session this program runs in, as its environment names it.
    static IdleSession current();
};

// The idle monitor of Linux. The sources are tried in this order, each once, without waiting on the
// window thread: in a Wayland session the compositor's ext_idle_notifier_v1, then KDE's
// org_kde_kwin_idle; GNOME's org.gnome.Mutter.IdleMonitor, the X SYNC extension's IDLETIME counter
// (not in a Wayland session), org.freedesktop.ScreenSaver's GetSessionIdleTime (asked at most once a
// minute), and logind's IdleHint of the session. The first that answers is used.
class SessionIdleMonitor final : public IdleMonitor
{
    Q_OBJECT
public:
    explicit SessionIdleMonitor(IdleSession session, QObject* parent = nullptr);
    ~SessionIdleMonitor() override;

    bool isReady() const override { return m_ready; }
    QString sourceName() const override;
    QString unavailableReason() const override;
    void arm(std::chrono::milliseconds threshold) override;
    void disarm() override;

private:
    void tryNext();

    std::vector<std::unique_ptr<IdleSource>> m_candidates;
    std::size_t m_next = 0;
    IdleSource* m_source = nullptr;
    bool m_ready = false;
    bool m_wayland = false;
    std::optional<std::chrono::milliseconds> m_threshold; // armed before a source answered
};

} // namespace haltbox
