#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QRectF>
#include <QString>
#include <QTransform>

#include "dewarping/Curve.h"

namespace dewarping {

class CylindricalMapper;

// How a photographed page is bent: a top and a bottom curve running across it, in the
// coordinates of the warped image.
class DistortionModel {
 public:
  DistortionModel() = default;
  explicit DistortionModel(const QDomElement& element);

  // A model that is not valid writes a null element, which adds nothing to a parent.
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  // Both curves valid, running the same way, and their end points a convex quadrilateral
  // with no nearly straight corner.
  bool isValid() const;
  // Two models that are not valid match whatever their curves hold.
  bool matches(const DistortionModel& other) const;

  // The curves' bounding box in output coordinates, shortened by the mapper's arc length about
  // the output rectangle's horizontal centre line, which keeps the page's proportions.
  QRectF modelDomain(const CylindricalMapper& mapper, const QTransform& modelToOutput,
                     const QRectF& outputRect) const;

  const Curve& topCurve() const { return m_topCurve; }
  const Curve& bottomCurve() const { return m_bottomCurve; }
  void setTopCurve(Curve curve) { m_topCurve = std::move(curve); }
  void setBottomCurve(Curve curve) { m_bottomCurve = std::move(curve); }

 private:
  Curve m_topCurve;
  Curve m_bottomCurve;
};

}  // namespace dewarping
