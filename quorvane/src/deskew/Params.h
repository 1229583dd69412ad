#pragma once

#include <QPolygonF>

#include "core/AutoManualMode.h"
#include "core/OrthogonalRotation.h"

class QDomDocument;
class QDomElement;

namespace deskew {

// What a stored angle was found for: the page outline before the turn's crop and the image's
// quarter turn.
struct Dependencies {
  QPolygonF pageOutline;
  OrthogonalRotation rotation;

  Dependencies() = default;
  Dependencies(const QPolygonF& outline, const OrthogonalRotation& turn)
      : pageOutline(outline), rotation(turn) {}
  // Children "rotation" and "page-outline"; missing ones give 0 degrees and an empty outline.
  explicit Dependencies(const QDomElement& element);

  // Same turn, and outlines equal within 1/4096.
  bool matches(const Dependencies& other) const;
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
};

struct Params {
  double angleDegrees = 0;
  Dependencies dependencies;
  AutoManualMode mode = AutoManualMode::MODE_AUTO;

  Params() = default;
  Params(double angle, const Dependencies& deps, AutoManualMode angleMode)
      : angleDegrees(angle), dependencies(deps), mode(angleMode) {}
  // Attributes "angle" and "mode" ("manual", anything else auto), child "dependencies".
  explicit Params(const QDomElement& element);
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
};

}  // namespace deskew
