// Where a frameless window's pointer sits on its border, answered as the window system's own
// frame would: the edges to hand to QWindow::startSystemResize, empty inside the window.
#pragma once

#include <QPoint>
#include <QSize>
#include <Qt>

// Border width in physical pixels for a device-pixel ratio: five logical pixels, rounded.
int frameBorderWidth(qreal devicePixelRatio);

// The edges of a border position from the sides it is near: a corner when it is near two, and
// top or bottom before left or right when the window is too small to tell.
Qt::Edges borderEdges(bool top, bool bottom, bool left, bool right);

// `pointer` relative to the window's top-left corner and `window` its size, both in physical
// pixels. Corners win over the sides; the top and bottom win over left and right.
Qt::Edges frameBorderAt(const QPoint& pointer, const QSize& window, int border);
