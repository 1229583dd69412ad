#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QPointF>
#include <QString>
#include <vector>

#include "math/XSpline.h"

namespace dewarping {

// One of the two curves of a distortion model, in warped-image coordinates: the spline a user
// edits and the polyline every mapping uses. A curve made from a spline samples its polyline
// once; afterwards the two are not kept in step.
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<QPointF> polyline);
  explicit Curve(const XSpline& spline);
  // A damaged element (a coordinate that is not finite) gives an empty curve.
  explicit Curve(const QDomElement& element);

  // A curve that is not valid writes a null element.
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  // At least two points, and distinct ends.
  bool isValid() const;
  // The same number of points, each within 0.01 of its counterpart.
  bool matches(const Curve& other) const;

  const std::vector<QPointF>& polyline() const { return m_polyline; }
  const XSpline& xspline() const { return m_xspline; }

 private:
  XSpline m_xspline;
  std::vector<QPointF> m_polyline;
};

}  // namespace dewarping
