/*
 * Holds an outline as a plain list of points, built from a polygon, an editable spline or XML, and
 * returns mapped copies without changing the source.
 */
#include "zones/ZoneSpline.h"

#include <QDomDocument>
#include <algorithm>

#include "core/XmlNodeReader.h"
#include "core/XmlNodeWriter.h"
#include "zones/EditableSpline.h"

ZoneSpline::ZoneSpline(const QPolygonF& polygon) : m_points(polygon) {
  std::reverse(m_points.begin(), m_points.end());
}

ZoneSpline::ZoneSpline(const EditableSpline& spline) {
  // Never makes the walk end after the last vertex instead of going round, so the first point
  // isn't added twice.
  for (SplineVertex::Ptr vertex = spline.firstVertex(); vertex;
       vertex = vertex->next(SplineVertex::Never)) {
    m_points.push_back(vertex->point());
  }
}

ZoneSpline::ZoneSpline(const QDomElement& element) : m_points(XmlNodeReader::polygonF(element)) {}

QDomElement ZoneSpline::toXml(QDomDocument& doc, const QString& name) const {
  return XmlNodeWriter(doc).polygonF(m_points, name);
}

ZoneSpline ZoneSpline::transformed(const QTransform& transform) const {
  ZoneSpline result;
  result.m_points = transform.map(m_points);
  return result;
}

ZoneSpline ZoneSpline::transformed(const PointMapper& mapper) const {
  // Checked before the loop so that an empty mapper throws even for an outline without points.
  if (mapper.empty()) throw boost::bad_function_call();
  ZoneSpline result;
  result.m_points.reserve(m_points.size());
  for (const QPointF& point : m_points) result.m_points.push_back(mapper(point));
  return result;
}
