#include "ui/common/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace haltbox {

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    const double centre = size / 2.0;
    const double radius = size / 2.0 - std::max(1.0, size / 32.0);
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        const double angle = std::numbers::pi / 8.0 + i * std::numbers::pi / 4.0;
        octagon << QPointF(centre + radius * std::cos(angle), centre + radius * std::sin(angle));
    }
    p.setPen(QPen(QColor(0x7f, 0x10, 0x10), std::max(1.0, size / 24.0)));
    p.setBrush(QColor(0xd0, 0x20, 0x20));
    p.drawPolygon(octagon);

    const double barWidth = size * 0.56;
    const double barHeight = size * 0.16;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(centre - barWidth / 2.0, centre - barHeight / 2.0, barWidth, barHeight));
    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace haltbox
