#include "ui/main/tray_icon.h"

#include "ui/common/program_icon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>

namespace haltbox {

bool TrayClickTracker::activated(QSystemTrayIcon::ActivationReason reason, qint64 msecs, int intervalMsecs)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick: {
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
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

SystemTrayIcon::SystemTrayIcon(QObject* parent) : TrayIcon(parent), m_icon(new QSystemTrayIcon(this))
{
    m_icon->setIcon(programIcon());
    connect(m_icon, &QSystemTrayIcon::activated, this, &SystemTrayIcon::onActivated);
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
