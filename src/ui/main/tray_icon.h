#pragma once

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <chrono>
#include <optional>

class QMenu;
class QTimer;

namespace haltbox {

// The program's icon in the notification area. The main window puts it in place, changes its tip and
// removes it; the icon reports double clicks. Tests hand in a fake.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Shows the icon with its tip; `menu` opens on the right button.
    virtual void add(const QString& tip, QMenu* menu) = 0;
    virtual void modify(const QString& tip) = 0;
    virtual void remove() = 0;
    // Whether the desktop has a notification area at all. Without one the main window is never
    // hidden, since nothing could bring it back.
    virtual bool isAvailable() const = 0;
    // How long a program that starts with the session, hidden in the tray, waits for a notification
    // area that is not there yet (the panel often starts after it) before its window waits minimised
    // on the task bar instead.
    virtual std::chrono::milliseconds arrivalWait() const { return std::chrono::seconds(20); }

Q_SIGNALS:
    void doubleClicked();
    // A notification area has appeared where there was none (for example when the program starts
    // with the session before the panel).
    void becameAvailable();
};

// Turns the activations of a tray icon into double clicks. The XEmbed tray reports a double click
// as such (after the Trigger of its first press); the StatusNotifierItem tray reports only Triggers,
// so two Triggers within the double-click interval make one double click. A double click is counted
// once: a DoubleClick that follows the Triggers already counted does not count again.
class TrayClickTracker
{
public:
    // One activation at `msecs` on a monotonic clock. True when it completes a double click.
    bool activated(QSystemTrayIcon::ActivationReason reason, qint64 msecs, int intervalMsecs);

private:
    std::optional<qint64> m_pendingTrigger;        // a first click waiting for its second
    std::optional<qint64> m_doubleClickByTriggers; // when two Triggers last made a double click
};

// The icon on the desktop's notification area (QSystemTrayIcon).
class SystemTrayIcon final : public TrayIcon
{
    Q_OBJECT
public:
    explicit SystemTrayIcon(QObject* parent = nullptr);
    ~SystemTrayIcon() override;

    void add(const QString& tip, QMenu* menu) override;
    void modify(const QString& tip) override;
    void remove() override;
    bool isAvailable() const override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void lookForTray();

    QSystemTrayIcon* m_icon;
    TrayClickTracker m_clicks;
    // While there is no notification area, it is looked for again after a pause that doubles each
    // time up to half a minute: a panel that starts with the session is found within seconds, and a
    // desktop without one costs next to nothing.
    QTimer* m_lookForTray;
    int m_lookPauseMs = 0;
};

} // namespace haltbox
