#pragma once

#include <QPolygonF>
#include <QTransform>
#include <boost/function.hpp>

class EditableSpline;
class QDomDocument;
class QDomElement;
class QString;

// A stored zone outline in image coordinates, without a repeated closing point when it comes
// from an editable spline.
class ZoneSpline {
 public:
  using PointMapper = boost::function<QPointF(const QPointF&)>;

  ZoneSpline() = default;
  // The points in reverse order, as outlines found on the page are turned into zones.
  explicit ZoneSpline(const QPolygonF& polygon);
  explicit ZoneSpline(const EditableSpline& spline);
  // Every "point" child; absent or malformed coordinates read as 0.
  explicit ZoneSpline(const QDomElement& element);

  const QPolygonF& toPolygon() const { return m_points; }
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  ZoneSpline transformed(const QTransform& transform) const;
  // An empty mapper throws boost::bad_function_call before any point is mapped.
  ZoneSpline transformed(const PointMapper& mapper) const;

 private:
  QPolygonF m_points;
};
