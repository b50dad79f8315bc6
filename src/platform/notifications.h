#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace haltbox {

// A picture carried inside a notification: rows of 8-bit RGBA (or RGB) pixels.
struct NotificationImage
{
    int width = 0;
    int height = 0;
    int rowStride = 0; // bytes from one row to the next
    bool hasAlpha = true;
    int bitsPerSample = 8;
    int channels = 4;
    QByteArray pixels;

    bool isNull() const { return width <= 0 || height <= 0 || pixels.isEmpty(); }
};

// One desktop notification as the program asks for it.
struct Notice
{
    enum class Urgency { Low = 0, Normal = 1, Critical = 2 };

    QString summary;
    QString body; // plain text; lines end with "\n"
    Urgency urgency = Urgency::Normal;
    QString iconName;        // a name from the icon theme; the image, when given, comes first
    NotificationImage image; // the program's own picture
    // Buttons, as pairs of a key and a caption, where the desktop shows them.
    QList<QPair<QString, QString>> actions{};
};

// The desktop's notifications, for the program's one notification at a time. Every call returns at
// once; where the desktop has no notification service nothing is shown and nothing is reported.
class DesktopNotifications
{
public:
    virtual ~DesktopNotifications() = default;

    // Shows `notice`, in place of the one shown before, if any.
    virtual void show(const Notice& notice) = 0;
    // Puts `notice` in place of the one shown, when that one is still shown; a notification the
    // user has dismissed (or never shown) stays away.
    virtual void update(const Notice& notice) = 0;
    // Takes the one shown away.
    virtual void close() = 0;
    // `invoked` is called with the key of an action of the notification shown, when the user chooses
    // it (empty: no longer).
    virtual void onAction(std::function<void(const QString& key)> invoked) { static_cast<void>(invoked); }
};

} // namespace haltbox
