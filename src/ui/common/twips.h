#pragma once

#include <QRect>

class QWidget;

namespace haltbox {

// Positions and sizes of the windows are laid out in twips (1/1440 inch). One twip is 1/15 pixel at
// 96 logical DPI; other densities scale alike.
int twipsToPixels(int twips, double logicalDpi = 96.0);
int twipsToPixels(const QWidget* widget, int twips);
QRect twipsRect(const QWidget* widget, int left, int top, int width, int height);

} // namespace haltbox
