#pragma once

#include <QRect>

class QWidget;

namespace haltbox {

// Positions and sizes of the windows are laid out in twips (1/1440 inch). One twip is 1/15 pixel at
// 96 logical DPI; other densities scale alike.

// A control's place in its parent, in twips.
struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

int twipsToPixels(int twips, double logicalDpi = 96.0);
int twipsToPixels(const QWidget* widget, int twips);
QRect twipsRect(const QWidget* widget, int left, int top, int width, int height);
QRect twipsRect(const QWidget* widget, const TwipsRect& place);

} // namespace haltbox
