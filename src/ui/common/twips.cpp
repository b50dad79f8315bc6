/*
 * Converts twips to pixels at the logical DPI of the widget's screen, falling back to 96 when
 * there is no widget or screen.
 */
#include "ui/common/twips.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

namespace haltbox {

int twipsToPixels(int twips, double logicalDpi)
{
    // std::lround rounds halves away from zero. For example, 5175 twips at 144 DPI is 517.5, which
    // gives 518 pixels.
    return static_cast<int>(std::lround(twips * logicalDpi / 1440.0));
}

int twipsToPixels(const QWidget* widget, int twips)
{
    double dpi = 96.0;
    if (widget != nullptr && widget->screen() != nullptr)
        dpi = widget->screen()->logicalDotsPerInchX();
    return twipsToPixels(twips, dpi);
}

QRect twipsRect(const QWidget* widget, int left, int top, int width, int height)
{
    return {twipsToPixels(widget, left), twipsToPixels(widget, top), twipsToPixels(widget, width),
            twipsToPixels(widget, height)};
}

QRect twipsRect(const QWidget* widget, const TwipsRect& place)
{
    return twipsRect(widget, place.left, place.top, place.width, place.height);
}

} // namespace haltbox
