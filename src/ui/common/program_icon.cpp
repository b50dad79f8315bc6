#include "ui/common/program_icon.h"

#include <QImage>

// The resources live in a static library: registering them here also makes the linker keep them.
// Q_INIT_RESOURCE declares a function, so it is called outside the namespace.
static void registerResources()
{
    Q_INIT_RESOURCE(haltbox);
}

namespace haltbox {

QIcon programIcon()
{
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
    // Drawn from the vector file at the size asked for, by Qt's SVG icon engine.
    return QIcon(QStringLiteral(":/icons/haltbox.svg"));
}

NotificationImage programIconImage(int size)
{
    const QImage image = programIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_RGBA8888);
    NotificationImage out;
    out.width = image.width();
    out.height = image.height();
    out.rowStride = static_cast<int>(image.bytesPerLine());
    out.hasAlpha = true;
    out.bitsPerSample = 8;
    out.channels = 4;
    out.pixels = QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return out;
}

} // namespace haltbox
