// The crop selection shared by the selection view model, the preview and the module settings:
// a rectangle or a free quadrilateral in pixels of the camera frame.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QPolygonF>

struct SelectionRegion {
  Q_GADGET

 public:
  enum Type : qint32 { None = 0, Rectangle = 1, Polygon = 2 };
  Q_ENUM(Type)

  Type type = None;
  // Top-left, top-right, bottom-right, bottom-left once the view model has normalised it.
  QPolygonF polygon;
};

Q_DECLARE_METATYPE(SelectionRegion)
Q_DECLARE_METATYPE(SelectionRegion::Type)
