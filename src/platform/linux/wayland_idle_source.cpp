/*
 * Reports the user's idleness from a Wayland compositor over a connection of its own. probe
 * connects, asks for the registry and sends a sync; the registry callback binds a seat and the
 * chosen protocol's idle global, and the sync's done event reports whether both were found. A
 * timer answers false after a second, and finishProbe passes only the first answer on. arm then
 * asks the compositor for a notification at the threshold, whose idle and resume events become
 * idleSince and activeAgain; readEvents dispatches whatever the socket notifier sees.
 */
#include "platform/linux/wayland_idle_source.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "kde-idle-client-protocol.h"

#include <QSocketNotifier>
#include <QTimer>

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace haltbox {

namespace {

// How long the compositor may take to list its globals before the next source is tried.
constexpr int kProbeTimeoutMs = 1000;

} // namespace

// The connection to the compositor and the objects bound on it.
struct WaylandIdleSource::Connection
{
    // This is the source whose protocol and signals the static listener callbacks reach through
    // their data pointer.
    WaylandIdleSource* owner = nullptr;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    // listed holds the sync callback whose done event closes the registry listing; it is null once
    // that event has fired.
    wl_callback* listed = nullptr;
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* notifier = nullptr;
    ext_idle_notification_v1* notification = nullptr;
    org_kde_kwin_idle* kdeIdle = nullptr;
    org_kde_kwin_idle_timeout* kdeTimeout = nullptr;
    std::unique_ptr<QSocketNotifier> readable;
    // The idle flag stops a second idled without a resumed in between from being reported again.
    bool idle = false;

    ~Connection()
    {
        // The notifier goes first so that no read starts on a dying display; the display is
        // disconnected last, after a flush sends the destroy requests.
        readable.reset();
        if (notification != nullptr)
            ext_idle_notification_v1_destroy(notification);
        if (kdeTimeout != nullptr)
            org_kde_kwin_idle_timeout_release(kdeTimeout);
        if (notifier != nullptr)
            ext_idle_notifier_v1_destroy(notifier);
        if (kdeIdle != nullptr)
            org_kde_kwin_idle_destroy(kdeIdle);
        if (seat != nullptr)
            wl_seat_destroy(seat);
        if (listed != nullptr)
            wl_callback_destroy(listed);
        if (registry != nullptr)
            wl_registry_destroy(registry);
        if (display != nullptr) {
            wl_display_flush(display);
            wl_display_disconnect(display);
        }
    }

    void dropTimers()
    {
        // Clearing idle here means that after a re-arm the next idled event is reported even if
        // the last one had no resumed.
        idle = false;
        if (notification != nullptr) {
            ext_idle_notification_v1_destroy(notification);
            notification = nullptr;
        }
        if (kdeTimeout != nullptr) {
            org_kde_kwin_idle_timeout_release(kdeTimeout);
            kdeTimeout = nullptr;
        }
    }

    // The user idle and back again, from either protocol.
    void idled()
    {
        if (idle)
            return;
        idle = true;
        // The user went idle one threshold ago: with a 300000 ms threshold, an event at time T
        // reports T minus five minutes.
        Q_EMIT owner->idleSince(QDateTime::currentDateTimeUtc().addMSecs(-owner->m_threshold.count()));
    }
    void resumed()
    {
        if (!idle)
            return;
        idle = false;
        Q_EMIT owner->activeAgain();
    }

    static void global(void* data, wl_registry* registry, uint32_t id, const char* interface, uint32_t)
    {
        auto* c = static_cast<Connection*>(data);
        // Only the first seat and the first global of the chosen protocol are bound, each at
        // version 1.
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && c->seat == nullptr)
            c->seat = static_cast<wl_seat*>(wl_registry_bind(registry, id, &wl_seat_interface, 1));
        else if (c->owner->m_protocol == Protocol::ExtIdleNotify &&
                 std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0 && c->notifier == nullptr)
            c->notifier = static_cast<ext_idle_notifier_v1*>(
                wl_registry_bind(registry, id, &ext_idle_notifier_v1_interface, 1));
        else if (c->owner->m_protocol == Protocol::KdeIdle &&
                 std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0 && c->kdeIdle == nullptr)
            c->kdeIdle = static_cast<org_kde_kwin_idle*>(
                wl_registry_bind(registry, id, &org_kde_kwin_idle_interface, 1));
    }
    static void globalRemove(void*, wl_registry*, uint32_t) {}

    static void listDone(void* data, wl_callback*, uint32_t)
    {
        auto* c = static_cast<Connection*>(data);
        // After done, the callback object is spent, so it is destroyed and its pointer cleared for
        // the destructor.
        wl_callback_destroy(c->listed);
        c->listed = nullptr;
        const bool bound =
            c->owner->m_protocol == Protocol::ExtIdleNotify ? c->notifier != nullptr : c->kdeIdle != nullptr;
        // Both a seat and the protocol's global are needed; a later answer, such as the one from
        // the timer, is ignored by finishProbe.
        c->owner->finishProbe(c->seat != nullptr && bound);
    }

    static void extIdled(void* data, ext_idle_notification_v1*) { static_cast<Connection*>(data)->idled(); }
    static void extResumed(void* data, ext_idle_notification_v1*)
    {
        static_cast<Connection*>(data)->resumed();
    }
    static void kdeIdled(void* data, org_kde_kwin_idle_timeout*) { static_cast<Connection*>(data)->idled(); }
    static void kdeResumed(void* data, org_kde_kwin_idle_timeout*)
    {
        static_cast<Connection*>(data)->resumed();
    }

    static constexpr wl_registry_listener kRegistry{&global, &globalRemove};
    static constexpr wl_callback_listener kListed{&listDone};
    static constexpr ext_idle_notification_v1_listener kExtNotification{&extIdled, &extResumed};
    static constexpr org_kde_kwin_idle_timeout_listener kKdeTimeout{&kdeIdled, &kdeResumed};
};

WaylandIdleSource::WaylandIdleSource(Protocol protocol, QByteArray display)
    : m_protocol(protocol), m_display(std::move(display))
{
}

WaylandIdleSource::~WaylandIdleSource() = default;

QString WaylandIdleSource::name() const
{
    return m_protocol == Protocol::ExtIdleNotify ? QStringLiteral("Wayland ext_idle_notifier_v1")
                                                 : QStringLiteral("Wayland org_kde_kwin_idle");
}

void WaylandIdleSource::probe(std::function<void(bool)> answered)
{
    m_answered = std::move(answered);
    auto c = std::make_unique<Connection>();
    c->owner = this;
    // With an empty name, libwayland takes the display from WAYLAND_DISPLAY.
    c->display = wl_display_connect(m_display.isEmpty() ? nullptr : m_display.constData());
    if (c->display == nullptr) {
        // The failure is answered on the next event-loop turn, so the caller never gets its answer
        // from inside probe.
        QTimer::singleShot(0, this, [this] { finishProbe(false); });
        return;
    }
    c->registry = wl_display_get_registry(c->display);
    wl_registry_add_listener(c->registry, &Connection::kRegistry, c.get());
    // The sync is queued after the registry request, so its done event comes only after every
    // global has been announced.
    c->listed = wl_display_sync(c->display);
    wl_callback_add_listener(c->listed, &Connection::kListed, c.get());
    wl_display_flush(c->display);
    c->readable = std::make_unique<QSocketNotifier>(wl_display_get_fd(c->display), QSocketNotifier::Read);
    connect(c->readable.get(), &QSocketNotifier::activated, this, &WaylandIdleSource::readEvents);
    m_connection = std::move(c);
    // A compositor that never lists its globals is a source that does not answer.
    QTimer::singleShot(kProbeTimeoutMs, this, [this] { finishProbe(false); });
}

void WaylandIdleSource::finishProbe(bool ok)
{
    // A null m_answered means the probe was already answered, so a second answer does nothing.
    if (!m_answered)
        return;
    auto answered = std::move(m_answered);
    m_answered = nullptr;
    if (!ok) {
        // Closed on the event loop: this may be called from within the connection's dispatch.
        QTimer::singleShot(0, this, [this] { m_connection.reset(); });
    }
    answered(ok);
}

void WaylandIdleSource::readEvents()
{
    if (!m_connection)
        return;
    wl_display* display = m_connection->display;
    // prepare_read fails while events are already queued; those are dispatched first, as
    // libwayland requires before reading.
    while (wl_display_prepare_read(display) != 0)
        wl_display_dispatch_pending(display);
    // The notifier saw data: reading does not wait.
    if (wl_display_read_events(display) != 0 || wl_display_dispatch_pending(display) < 0) {
        // The compositor is gone: no notice comes any more.
        m_connection->readable->setEnabled(false);
        finishProbe(false);
        return;
    }
    // Callbacks may have queued requests, which are sent now.
    wl_display_flush(display);
}

void WaylandIdleSource::arm(std::chrono::milliseconds threshold)
{
    // Nothing is armed until a probe has bound a seat.
    if (!m_connection || m_connection->seat == nullptr)
        return;
    m_connection->dropTimers();
    m_threshold = threshold;
    // The value is clamped to the protocol's 32-bit field and to at least 1 ms: 0 becomes 1, and
    // 5000000000 becomes 4294967295.
    const auto timeout = static_cast<uint32_t>(std::clamp<std::chrono::milliseconds::rep>(
        threshold.count(), 1, std::numeric_limits<uint32_t>::max()));
    Connection& c = *m_connection;
    if (m_protocol == Protocol::ExtIdleNotify) {
        c.notification = ext_idle_notifier_v1_get_idle_notification(c.notifier, timeout, c.seat);
        ext_idle_notification_v1_add_listener(c.notification, &Connection::kExtNotification, &c);
    } else {
        c.kdeTimeout = org_kde_kwin_idle_get_idle_timeout(c.kdeIdle, c.seat, timeout);
        org_kde_kwin_idle_timeout_add_listener(c.kdeTimeout, &Connection::kKdeTimeout, &c);
    }
    wl_display_flush(c.display);
}

void WaylandIdleSource::disarm()
{
    if (!m_connection)
        return;
    m_connection->dropTimers();
    // The flush makes the compositor drop the timers now, not at the next request.
    wl_display_flush(m_connection->display);
}

bool WaylandIdleSource::simulateActivity()
{
    // Only KDE's timeout object can be told of activity, so this is false with the standard
    // protocol or before arm.
    if (!m_connection || m_connection->kdeTimeout == nullptr)
        return false;
    org_kde_kwin_idle_timeout_simulate_user_activity(m_connection->kdeTimeout);
    wl_display_flush(m_connection->display);
    return true;
}

} // namespace haltbox
