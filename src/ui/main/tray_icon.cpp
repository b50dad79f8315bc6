/*
 * Keeps the program's icon in the notification area and turns its activations into one
 * double-click signal. Each activation is timed on a monotonic clock and passed to
 * TrayClickTracker with the desktop's double-click interval. When no notification area exists at
 * construction, a single-shot timer looks again after growing pauses until one appears; remove
 * stops that search.
 */
#include "ui/main/tray_icon.h"

#include "ui/common/program_icon.h"

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

namespace haltbox {

bool TrayClickTracker::activated(QSystemTrayIcon::ActivationReason reason, qint64 msecs, int intervalMsecs)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick: {
        // With a 400 ms interval, Triggers at 1000 and 1300 complete a double click at 1300, so a
        // DoubleClick at 1350 (50 ms later) returns false. A DoubleClick with no such recent pair
        // returns true.
        m_pendingTrigger.reset();
        // The Triggers of this very click may have made the double click already.
        const bool countedAlready =
            m_doubleClickByTriggers && msecs - *m_doubleClickByTriggers <= intervalMsecs;
        m_doubleClickByTriggers.reset();
        return !countedAlready;
    }
    case QSystemTrayIcon::Trigger:
        if (m_pendingTrigger && msecs - *m_pendingTrigger <= intervalMsecs) {
            m_pendingTrigger.reset();
            m_doubleClickByTriggers = msecs;
            return true;
        }
        // A first Trigger, or one too late for the pending one, starts a new wait and clears the
        // record of the last Trigger-made double click.
        m_pendingTrigger = msecs;
        m_doubleClickByTriggers.reset();
        return false;
    case QSystemTrayIcon::Context:
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
    return false;
}

namespace {

qint64 monotonicMsecs()
{
    // Started once, on first use, so every reading is measured from the same start.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

namespace {
constexpr int kFirstLookPauseMs = 1000;
constexpr int kLongestLookPauseMs = 30000;
} // namespace

SystemTrayIcon::SystemTrayIcon(QObject* parent)
    : TrayIcon(parent), m_icon(new QSystemTrayIcon(this)), m_lookForTray(new QTimer(this))
{
    m_icon->setIcon(programIcon());
    connect(m_icon, &QSystemTrayIcon::activated, this, &SystemTrayIcon::onActivated);
    m_lookForTray->setSingleShot(true);
    connect(m_lookForTray, &QTimer::timeout, this, &SystemTrayIcon::lookForTray);
    if (!isAvailable()) {
        m_lookPauseMs = kFirstLookPauseMs;
        m_lookForTray->start(m_lookPauseMs);
    }
}

void SystemTrayIcon::lookForTray()
{
    if (isAvailable()) {
        // Dock an icon that was put in place while there was nowhere to show it.
        if (m_icon->isVisible()) {
            m_icon->hide();
            m_icon->show();
        }
        Q_EMIT becameAvailable();
        return;
    }
    // The pauses run 1000, 2000, 4000, 8000 and 16000 ms, then 30000 ms each time after that.
    m_lookPauseMs = std::min(m_lookPauseMs * 2, kLongestLookPauseMs);
    m_lookForTray->start(m_lookPauseMs);
}

SystemTrayIcon::~SystemTrayIcon() = default;

void SystemTrayIcon::add(const QString& tip, QMenu* menu)
{
    m_icon->setToolTip(tip);
    m_icon->setContextMenu(menu);
    m_icon->show();
}

void SystemTrayIcon::modify(const QString& tip)
{
    m_icon->setToolTip(tip);
}

void SystemTrayIcon::remove()
{
    m_lookForTray->stop();
    m_icon->hide();
}

bool SystemTrayIcon::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (m_clicks.activated(reason, monotonicMsecs(), QApplication::doubleClickInterval()))
        Q_EMIT doubleClicked();
}

} // namespace haltbox
