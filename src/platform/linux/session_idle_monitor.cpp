/*
 * Finds a way to learn how long the session's user has been idle, then relays that source's
 * signals. The constructor lists candidate sources in order of preference: the two Wayland
 * protocols, Mutter's idle monitor, X SYNC (only outside Wayland), the screen saver interface, and
 * logind's idle hint. Each is added only when its display or bus is there. tryNext probes them one
 * after another on the event loop and keeps the first that answers; its idleSince and activeAgain
 * are forwarded, and a threshold set by arm before the choice is applied once a source is chosen.
 * ready is emitted both when a source is found and when none is.
 */
#include "platform/linux/session_idle_monitor.h"

#include "platform/linux/idle_source.h"
#include "platform/linux/wayland_idle_source.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace haltbox {

using namespace std::chrono_literals;

namespace {

// How long a probe of a bus source may take before the next source is tried.
constexpr int kProbeTimeoutMs = 1000;

// Runs `done` with the reply once the call finishes. The watcher is parented to `context`, so if
// `context` goes first, `done` never runs; after firing, the watcher deletes itself later.
void whenAnswered(const QDBusPendingCall& call, QObject* context,
                  std::function<void(const QDBusMessage&)> done)
{
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [done = std::move(done)](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         done(w->reply());
                     });
}

QDateTime nowUtc()
{
    return QDateTime::currentDateTimeUtc();
}

// GNOME: watches that the compositor fires once the user has been idle for a time, and at input.
class MutterIdleSource final : public IdleSource
{
    Q_OBJECT
public:
    explicit MutterIdleSource(QDBusConnection bus) : m_bus(std::move(bus)) {}
    QString name() const override { return QStringLiteral("org.gnome.Mutter.IdleMonitor"); }

    // GetIdletime serves only as a test that the monitor answers. WatchFired is subscribed only on
    // success, and with no sender name, so the callback always comes from the event loop.
    void probe(std::function<void(bool)> answered) override
    {
        whenAnswered(m_bus.asyncCall(message(QStringLiteral("GetIdletime")), kProbeTimeoutMs), this,
                     [this, answered](const QDBusMessage& reply) {
                         const bool ok = reply.type() == QDBusMessage::ReplyMessage;
                         if (ok)
                             m_bus.connect(QString(), path(), interface(), QStringLiteral("WatchFired"), this,
                                           SLOT(watchFired(uint)));
                         answered(ok);
                     });
    }

    // disarm first removes the earlier watches and bumps the generation, so a reply to an older
    // AddIdleWatch that arrives late is ignored and cannot overwrite the new watch's number.
    void arm(std::chrono::milliseconds threshold) override
    {
        disarm();
        m_threshold = threshold;
        QDBusMessage m = message(QStringLiteral("AddIdleWatch"));
        m << static_cast<qulonglong>(threshold.count());
        whenAnswered(m_bus.asyncCall(m), this, [this, generation = m_generation](const QDBusMessage& reply) {
            if (generation == m_generation && !reply.arguments().isEmpty())
                claim(m_idleWatch, reply.arguments().constFirst().toUInt());
        });
    }

    void disarm() override
    {
        // Replies to watches added before this point carry an older generation and are dropped.
        // RemoveWatch is sent without waiting for its answer.
        ++m_generation;
        m_unclaimed.clear();
        for (uint* id : {&m_idleWatch, &m_activeWatch}) {
            if (*id != 0) {
                QDBusMessage m = message(QStringLiteral("RemoveWatch"));
                m << *id;
                m_bus.asyncCall(m);
                *id = 0;
            }
        }
    }

public Q_SLOTS:
    // Zero is the number of no watch, so it matches nothing.
    void watchFired(uint id)
    {
        if (id == 0)
            return;
        if (id == m_idleWatch) {
            // Mutter fires once the idle time reaches the threshold, so idleness began one
            // threshold ago: a threshold of 300000 ms firing at 12:05:00 gives 12:00:00.
            Q_EMIT idleSince(nowUtc().addMSecs(-m_threshold.count()));
            // The active watch is added only once idle, and it fires at the next input.
            whenAnswered(m_bus.asyncCall(message(QStringLiteral("AddUserActiveWatch"))), this,
                         [this, generation = m_generation](const QDBusMessage& reply) {
                             if (generation == m_generation && !reply.arguments().isEmpty())
                                 claim(m_activeWatch, reply.arguments().constFirst().toUInt());
                         });
        } else if (id == m_activeWatch) {
            m_activeWatch = 0; // fired once, and gone
            Q_EMIT activeAgain();
        } else {
            // Perhaps a watch whose number has not come back yet.
            m_unclaimed.append(id);
            // Keeps at most eight unclaimed numbers, dropping the oldest.
            if (m_unclaimed.size() > 8)
                m_unclaimed.removeFirst();
        }
    }

private:
    // The number of a watch just added; a watch that fired before its number came back fires now.
    void claim(uint& watch, uint id)
    {
        // A watch that fired before its number came back was parked in m_unclaimed; it is handled
        // now, once its number is known.
        watch = id;
        if (m_unclaimed.removeAll(id) > 0)
            watchFired(id);
    }

    static QString path() { return QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"); }
    static QString interface() { return QStringLiteral("org.gnome.Mutter.IdleMonitor"); }
    static QDBusMessage message(const QString& method)
    {
        return QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Mutter.IdleMonitor"), path(),
                                              interface(), method);
    }

    QDBusConnection m_bus;
    std::chrono::milliseconds m_threshold{0};
    uint m_idleWatch = 0;
    uint m_activeWatch = 0;
    QList<uint> m_unclaimed;
    quint64 m_generation = 0;
};

// X11: an alarm of the X server on its IDLETIME counter, first when it passes the threshold, then
// when it falls back (input).
class XSyncIdleSource final : public IdleSource
{
public:
    explicit XSyncIdleSource(QByteArray display) : m_display(std::move(display)) {}
    ~XSyncIdleSource() override
    {
        m_notifier.reset();
        if (m_connection != nullptr)
            xcb_disconnect(m_connection);
    }
    QString name() const override { return QStringLiteral("X SYNC IDLETIME"); }

    void probe(std::function<void(bool)> answered) override
    {
        // open() runs at once, but the answer is posted through a zero timer so that, like the bus
        // sources, `answered` is called from the event loop and never from inside probe.
        const bool ok = open();
        QTimer::singleShot(0, this, [answered, ok] { answered(ok); });
    }

    void arm(std::chrono::milliseconds threshold) override
    {
        m_threshold = threshold;
        // A positive comparison rings when the IDLETIME counter reaches the value, here the
        // threshold in milliseconds.
        setAlarm(XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON, threshold.count());
        m_waitingForInput = false;
    }

    void disarm() override
    {
        if (m_alarm != 0) {
            xcb_sync_destroy_alarm(m_connection, m_alarm);
            xcb_flush(m_connection);
            m_alarm = 0;
        }
    }

private:
    bool open()
    {
        if (m_display.isEmpty())
            return false;
        // A connection that failed is still kept in m_connection, where the destructor disconnects
        // it.
        m_connection = xcb_connect(m_display.constData(), nullptr);
        if (xcb_connection_has_error(m_connection) != 0)
            return false;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_connection, &xcb_sync_id);
        if (ext == nullptr || ext->present == 0)
            return false;
        m_firstEvent = ext->first_event;
        // SYNC must be initialized with a version before its requests are used; the reply is freed
        // unread.
        free(xcb_sync_initialize_reply(m_connection, xcb_sync_initialize(m_connection, 3, 1), nullptr));
        xcb_sync_list_system_counters_reply_t* list = xcb_sync_list_system_counters_reply(
            m_connection, xcb_sync_list_system_counters(m_connection), nullptr);
        if (list == nullptr)
            return false;
        m_counter = idleCounter(list);
        free(list);
        if (m_counter == 0)
            return false;
        // Events are read on the event loop whenever the X connection's socket has data.
        m_notifier =
            std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &XSyncIdleSource::readEvents);
        return true;
    }

    // The IDLETIME counter of the list. Each entry is padded to four bytes as a whole, which the
    // library's own iterator does not follow: walked here by hand.
    static xcb_sync_counter_t idleCounter(const xcb_sync_list_system_counters_reply_t* list)
    {
        // On the wire: the counter (4 bytes), its resolution (8), the name's length (2), the name.
        constexpr std::size_t kHeader = 14;
        // Entries start right after the fixed part of the reply. The end comes from the reply's
        // length field: 32 bytes plus that many four-byte words.
        const auto* p = reinterpret_cast<const uint8_t*>(list) + sizeof(*list);
        const uint8_t* const end = reinterpret_cast<const uint8_t*>(list) + 32 + list->length * 4U;
        // Stops at the announced count, or when a whole header would pass the end.
        for (uint32_t i = 0; i < list->counters_len && p + kHeader <= end; ++i) {
            xcb_sync_counter_t counter = 0;
            uint16_t nameLength = 0;
            std::memcpy(&counter, p, sizeof counter);
            std::memcpy(&nameLength, p + 12, sizeof nameLength);
            const uint8_t* name = p + kHeader;
            if (name + nameLength > end)
                break;
            if (QByteArray(reinterpret_cast<const char*>(name), nameLength) == "IDLETIME")
                return counter;
            // Rounds the entry up to four bytes: for "IDLETIME", 14 + 8 = 22 becomes 24.
            p += (kHeader + nameLength + 3U) & ~std::size_t{3};
        }
        return 0;
    }

    // The 64-bit value is split into a signed high and an unsigned low half (300000 gives hi 0, lo
    // 300000). events = 1 asks the server for a notify event when the alarm rings.
    template <typename Values> Values alarmValues(uint32_t test, qint64 value) const
    {
        Values values = {};
        values.counter = m_counter;
        values.valueType = XCB_SYNC_VALUETYPE_ABSOLUTE;
        values.value.hi = static_cast<int32_t>(value >> 32);
        values.value.lo = static_cast<uint32_t>(value & 0xffffffff);
        values.testType = test;
        // No step after it rings (the default of one would be refused for a test downwards).
        values.delta.hi = 0;
        values.delta.lo = 0;
        values.events = 1;
        return values;
    }

    // A new alarm each time, so that no notice of the old one is taken for the new one's.
    void setAlarm(uint32_t test, qint64 value)
    {
        // The old alarm is destroyed before the new one is made, so at most one alarm exists.
        disarm();
        const uint32_t mask = XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE | XCB_SYNC_CA_VALUE |
                              XCB_SYNC_CA_TEST_TYPE | XCB_SYNC_CA_DELTA | XCB_SYNC_CA_EVENTS;
        m_alarm = xcb_generate_id(m_connection);
        const auto values = alarmValues<xcb_sync_create_alarm_value_list_t>(test, value);
        xcb_sync_create_alarm_aux(m_connection, m_alarm, mask, &values);
        xcb_flush(m_connection);
        // Kept so that alarmRang can tell whether a notice meets the downward test.
        m_alarmValue = value;
    }

    void readEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            // The top bit of response_type marks an event sent by SendEvent and is masked off. The
            // alarm notice's code is the extension's first event plus XCB_SYNC_ALARM_NOTIFY.
            if ((event->response_type & 0x7f) == m_firstEvent + XCB_SYNC_ALARM_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_sync_alarm_notify_event_t*>(event);
                // Notices of alarms already destroyed are dropped here.
                if (notify->alarm == m_alarm)
                    alarmRang(static_cast<qint64>(notify->counter_value.hi) << 32 | notify->counter_value.lo);
            }
            free(event);
        }
    }

    // Example with a 300000 ms threshold: a ring at 300012 means idle, so a downward alarm at
    // 300011 is set and idleSince is now − 300012 ms. Input resets the counter to 0, which is
    // below 300011; that ring means active again, and the upward alarm at 300000 returns.
    void alarmRang(qint64 idleMs)
    {
        // The server also tells of an alarm's state: only a counter that met the test counts.
        if (m_waitingForInput ? idleMs > m_alarmValue : idleMs < m_threshold.count())
            return;
        if (!m_waitingForInput) {
            m_waitingForInput = true;
            // Input sets the counter back to zero: below what it reads now.
            setAlarm(XCB_SYNC_TESTTYPE_NEGATIVE_COMPARISON, idleMs - 1);
            Q_EMIT idleSince(nowUtc().addMSecs(-idleMs));
        } else {
            m_waitingForInput = false;
            setAlarm(XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON, m_threshold.count());
            Q_EMIT activeAgain();
        }
    }

    QByteArray m_display;
    xcb_connection_t* m_connection = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    uint8_t m_firstEvent = 0;
    xcb_sync_counter_t m_counter = 0;
    xcb_sync_alarm_t m_alarm = 0;
    qint64 m_alarmValue = 0;
    std::chrono::milliseconds m_threshold{0};
    bool m_waitingForInput = false;
};

// The screen saver interface of KDE and others: the idle time, asked when it may have reached the
// threshold, never more often than once a minute.
class ScreenSaverIdleSource final : public IdleSource
{
public:
    // The single-shot timer drives each later ask.
    explicit ScreenSaverIdleSource(QDBusConnection bus) : m_bus(std::move(bus))
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &ScreenSaverIdleSource::ask);
    }
    QString name() const override { return QStringLiteral("org.freedesktop.ScreenSaver"); }

    void probe(std::function<void(bool)> answered) override
    {
        whenAnswered(m_bus.asyncCall(message(), kProbeTimeoutMs), this,
                     [answered](const QDBusMessage& reply) {
                         // A reply must carry the idle time for the source to count as answering.
                         answered(reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty());
                     });
    }

    void arm(std::chrono::milliseconds threshold) override
    {
        m_threshold = threshold;
        m_idle = false;
        // The first ask is made at once; later ones follow from answered.
        ask();
    }

    void disarm() override
    {
        // Replies to asks already sent are dropped by their older generation, and no next ask is
        // scheduled.
        ++m_generation;
        m_timer.stop();
    }

private:
    static QDBusMessage message()
    {
        return QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetSessionIdleTime"));
    }

    void ask()
    {
        // Each ask takes a new generation, so only the latest answer counts. A failed call is
        // retried after kLeast.
        whenAnswered(m_bus.asyncCall(message()), this,
                     [this, generation = ++m_generation](const QDBusMessage& r) {
                         if (generation != m_generation)
                             return;
                         if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) {
                             m_timer.start(kLeast);
                             return;
                         }
                         answered(std::chrono::milliseconds(r.arguments().constFirst().toLongLong()));
                     });
    }

    void answered(std::chrono::milliseconds idle)
    {
        // Asked again kLeast later, an unbroken idle reads at least m_idleBefore + kLeast. For
        // example, from 400 s an unbroken idle reads 460 s or more, so a reading of 30 s means
        // there was input.
        if (m_idle && idle < m_idleBefore + kLeast) {
            m_idle = false;
            Q_EMIT activeAgain();
        }
        // Checked after the previous test, so one answer can both end an idle time and start the
        // next.
        if (!m_idle && idle >= m_threshold) {
            m_idle = true;
            Q_EMIT idleSince(nowUtc().addMSecs(-idle.count()));
        }
        m_idleBefore = idle;
        // Idle: asked again for the input that ends it. Not yet: when it may be reached.
        m_timer.start(m_idle ? kLeast : std::max<std::chrono::milliseconds>(kLeast, m_threshold - idle));
    }

    static constexpr std::chrono::milliseconds kLeast = 60s;
    QDBusConnection m_bus;
    QTimer m_timer;
    std::chrono::milliseconds m_threshold{0};
    std::chrono::milliseconds m_idleBefore{0};
    bool m_idle = false;
    quint64 m_generation = 0;
};

// logind's idle hint of the session, which the desktop sets after its own idle time. The hint
// carries the moment the user went idle.
class LogindIdleSource final : public IdleSource
{
    Q_OBJECT
public:
    LogindIdleSource(QDBusConnection bus, QString sessionId)
        : m_bus(std::move(bus)), m_sessionId(std::move(sessionId))
    {
    }
    QString name() const override { return QStringLiteral("logind IdleHint"); }

    void probe(std::function<void(bool)> answered) override
    {
        // Without a session id, logind's "auto" path is used, which names the caller's own
        // session.
        if (m_sessionId.isEmpty()) {
            m_path = QStringLiteral("/org/freedesktop/login1/session/auto");
            readHint(answered);
            return;
        }
        QDBusMessage m = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("GetSession"));
        m << m_sessionId;
        whenAnswered(m_bus.asyncCall(m, kProbeTimeoutMs), this, [this, answered](const QDBusMessage& reply) {
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
                answered(false);
                return;
            }
            // GetSession returns the session's object path, which is read for the hint from then
            // on.
            m_path = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
            readHint(answered);
        });
    }

    // The threshold is not used, because the desktop sets the hint after its own idle time.
    void arm(std::chrono::milliseconds) override
    {
        m_armed = true;
        m_idle = false;
        readHint({});
    }

    void disarm() override { m_armed = false; }

public Q_SLOTS:
    void propertiesChanged() { readHint({}); }

private:
    // With a callback (the probe), this only checks that IdleHint exists, subscribes to changes
    // and answers. Without one (arm or a change), it compares the hint with m_idle and emits on a
    // change.
    void readHint(std::function<void(bool)> answered)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"), m_path,
                                                        QStringLiteral("org.freedesktop.DBus.Properties"),
                                                        QStringLiteral("GetAll"));
        m << QStringLiteral("org.freedesktop.login1.Session");
        whenAnswered(m_bus.asyncCall(m, kProbeTimeoutMs), this, [this, answered](const QDBusMessage& reply) {
            const bool ok = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
            QVariantMap values;
            if (ok)
                qvariant_cast<QDBusArgument>(reply.arguments().constFirst()) >> values;
            const bool hasHint = values.contains(QStringLiteral("IdleHint"));
            if (answered) {
                if (hasHint)
                    m_bus.connect(QString(), m_path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                  QStringLiteral("PropertiesChanged"), this, SLOT(propertiesChanged()));
                answered(hasHint);
                return;
            }
            // While disarmed, changes are read but nothing is emitted.
            if (!hasHint || !m_armed)
                return;
            const bool idle = values.value(QStringLiteral("IdleHint")).toBool();
            if (idle && !m_idle) {
                m_idle = true;
                // IdleSinceHint is in microseconds since the epoch, so dividing by 1000 gives
                // milliseconds. Zero stands for no moment, and now is used instead.
                const qulonglong since = values.value(QStringLiteral("IdleSinceHint")).toULongLong();
                Q_EMIT idleSince(
                    since > 0 ? QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(since / 1000), Qt::UTC)
                              : nowUtc());
            } else if (!idle && m_idle) {
                m_idle = false;
                Q_EMIT activeAgain();
            }
        });
    }

    QDBusConnection m_bus;
    QString m_sessionId;
    QString m_path;
    bool m_armed = false;
    bool m_idle = false;
};

} // namespace

IdleSession IdleSession::current()
{
    IdleSession s{QDBusConnection::sessionBus(),
                  QDBusConnection::systemBus(),
                  qgetenv("DISPLAY"),
                  false,
                  qEnvironmentVariable("XDG_SESSION_ID"),
                  {}};
    // The session counts as Wayland if its type says so, or if a compositor name is set.
    s.wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland") ||
                !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    s.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    if (s.waylandDisplay.isEmpty() && s.wayland)
        s.waylandDisplay = "wayland-0"; // the library's own default
    return s;
}

SessionIdleMonitor::SessionIdleMonitor(IdleSession session, QObject* parent)
    : IdleMonitor(parent), m_wayland(session.wayland)
{
    // A bus that is not there is not asked at all.
    const bool sessionBus = session.sessionBus.isConnected();
    // The Wayland sources need a display name; ExtIdleNotify is tried before KdeIdle.
    if (session.wayland && !session.waylandDisplay.isEmpty()) {
        for (const auto protocol :
             {WaylandIdleSource::Protocol::ExtIdleNotify, WaylandIdleSource::Protocol::KdeIdle})
            m_candidates.push_back(std::make_unique<WaylandIdleSource>(protocol, session.waylandDisplay));
    }
    if (sessionBus)
        m_candidates.push_back(std::make_unique<MutterIdleSource>(session.sessionBus));
    // The X SYNC source is added only outside Wayland.
    if (!session.wayland)
        m_candidates.push_back(std::make_unique<XSyncIdleSource>(session.xDisplay));
    if (sessionBus)
        m_candidates.push_back(std::make_unique<ScreenSaverIdleSource>(session.sessionBus));
    if (session.systemBus.isConnected())
        m_candidates.push_back(std::make_unique<LogindIdleSource>(session.systemBus, session.logindSession));
    // Probing starts from the event loop, so a caller can connect to ready before it can be
    // emitted.
    QTimer::singleShot(0, this, &SessionIdleMonitor::tryNext);
}

SessionIdleMonitor::~SessionIdleMonitor() = default;

// Each probe's answer either advances to the next candidate or adopts that one. Once every
// candidate has refused, ready is emitted with no source.
void SessionIdleMonitor::tryNext()
{
    if (m_next >= m_candidates.size()) {
        m_ready = true;
        Q_EMIT ready();
        return;
    }
    IdleSource* candidate = m_candidates[m_next++].get();
    candidate->probe([this, candidate](bool answered) {
        if (!answered) {
            tryNext();
            return;
        }
        m_source = candidate;
        connect(m_source, &IdleSource::idleSince, this, &IdleMonitor::idleSince);
        connect(m_source, &IdleSource::activeAgain, this, &IdleMonitor::activeAgain);
        // A threshold given to arm before the choice is applied here.
        if (m_threshold)
            m_source->arm(*m_threshold);
        m_ready = true;
        Q_EMIT ready();
    });
}

QString SessionIdleMonitor::sourceName() const
{
    return m_source != nullptr ? m_source->name() : QString();
}

QString SessionIdleMonitor::unavailableReason() const
{
    if (m_source != nullptr)
        return {};
    // Before ready, no source simply means the probing is not finished.
    if (!m_ready)
        return QCoreApplication::translate("haltbox::SessionIdleMonitor",
                                           "The idle time of the session is still being looked for.");
    return m_wayland ? QCoreApplication::translate(
                           "haltbox::SessionIdleMonitor",
                           "This Wayland session tells no program how long the user has been idle.")
                     : QCoreApplication::translate(
                           "haltbox::SessionIdleMonitor",
                           "This session tells no program how long the user has been idle.");
}

void SessionIdleMonitor::arm(std::chrono::milliseconds threshold)
{
    // Stored, so that a source chosen later is armed with it.
    m_threshold = threshold;
    if (m_source != nullptr)
        m_source->arm(threshold);
}

void SessionIdleMonitor::disarm()
{
    // Cleared, so that a source chosen later starts disarmed.
    m_threshold.reset();
    if (m_source != nullptr)
        m_source->disarm();
}

} // namespace haltbox

#include "session_idle_monitor.moc"
