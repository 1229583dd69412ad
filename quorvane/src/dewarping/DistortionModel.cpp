/*
 * Holds a page's bend as two curves, checks that they can bound a page and finds the output area
 * of the flattened page. The XML constructor reads the two child elements that toXml() writes.
 * toXml() and matches() ask isValid() first, while modelDomain() takes the curves as they are.
 */
#include "dewarping/DistortionModel.h"

#include <algorithm>
#include <cmath>

#include "dewarping/CylindricalMapper.h"

namespace dewarping {

DistortionModel::DistortionModel(const QDomElement& element)
    : m_topCurve(element.firstChildElement("top-curve")),
      m_bottomCurve(element.firstChildElement("bottom-curve")) {}

QDomElement DistortionModel::toXml(QDomDocument& doc, const QString& name) const {
  if (!isValid()) {
    return QDomElement();
  }
  QDomElement element = doc.createElement(name);
  element.appendChild(m_topCurve.toXml(doc, "top-curve"));
  element.appendChild(m_bottomCurve.toXml(doc, "bottom-curve"));
  return element;
}

bool DistortionModel::isValid() const {
  if (!m_topCurve.isValid() || !m_bottomCurve.isValid()) {
    return false;
  }
  const QPointF corners[4] = {m_topCurve.polyline().front(), m_topCurve.polyline().back(),
                              m_bottomCurve.polyline().back(), m_bottomCurve.polyline().front()};
  double largest = -INFINITY;
  double smallest = INFINITY;
  for (int i = 0; i < 4; ++i) {
    const QPointF u = corners[i] - corners[(i + 3) % 4];
    const QPointF v = corners[(i + 1) % 4] - corners[i];
    // The sign tells which way the outline turns at this corner, so four equal signs mean a convex
    // shape in either winding. Corners (0,0), (100,0), (100,50), (0,50) give 5000 each time; with
    // the bottom curve reversed the outline crosses itself, two signs flip and the product of the
    // extremes is negative.
    const double cross = u.x() * v.y() - u.y() * v.x();
    largest = std::max(largest, cross);
    smallest = std::min(smallest, cross);
  }
  return largest * smallest > 0 && std::fabs(smallest) >= 0.01 && std::fabs(largest) >= 0.01;
}

bool DistortionModel::matches(const DistortionModel& other) const {
  if (!isValid()) {
    return !other.isValid();
  }
  return other.isValid() && m_topCurve.matches(other.m_topCurve) &&
         m_bottomCurve.matches(other.m_bottomCurve);
}

QRectF DistortionModel::modelDomain(const CylindricalMapper& mapper,
                                    const QTransform& modelToOutput,
                                    const QRectF& outputRect) const {
  bool any = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const Curve* curve : {&m_topCurve, &m_bottomCurve}) {
    for (const QPointF& p : curve->polyline()) {
      const QPointF q = modelToOutput.map(p);
      // The first point seeds all four extremes, otherwise their initial zeros would stretch the
      // box to the origin.
      minX = any ? std::min(minX, q.x()) : q.x();
      maxX = any ? std::max(maxX, q.x()) : q.x();
      minY = any ? std::min(minY, q.y()) : q.y();
      maxY = any ? std::max(maxY, q.y()) : q.y();
      any = true;
    }
  }
  QRectF box(minX, minY, maxX - minX, maxY - minY);
  const double arc = mapper.totalArcLength();
  if (arc > 0) {
    // For a centre at 500, a box from 100 to 900 and an arc of 1.25, the top becomes 500 - 400 /
    // 1.25 = 180 and the height 640.
    const double cy = outputRect.center().y();
    box = QRectF(box.left(), cy - (cy - box.top()) / arc, box.width(), box.height() / arc);
  }
  return box;
}

}  // namespace dewarping
