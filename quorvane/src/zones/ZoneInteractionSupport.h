#pragma once

#include <QPointF>
#include <Qt>

class ImageViewBase;
class InteractionHandler;

// The cursor's pixel centre in the view's viewport coordinates, as handlers see positions.
QPointF zoneCursorWidgetPos(ImageViewBase& view);

// Puts next (when there is one) right before current in current's handler list, then deletes
// current. The caller touches nothing of current afterwards.
void replaceZoneInteraction(InteractionHandler& current, InteractionHandler* next);

// The modifiers held once the key event has happened. Platforms differ on whether pressing or
// releasing a modifier key counts that key itself; this settles it.
class QKeyEvent;
Qt::KeyboardModifiers zoneKeyEventModifiers(const QKeyEvent& event);

// Linear gradient pen strokes from a start point to an end point.
class QLinearGradient;
class QPainter;
class QPen;
void drawZoneGradientLine(QPainter& painter, QPen pen, QLinearGradient gradient,
                          const QPointF& from, const QPointF& to);
