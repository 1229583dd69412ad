#pragma once

#include <QRectF>
#include <QSizeF>

#include "select_content/Dependencies.h"

namespace select_content {

// One page's content box and page box, the content's size in millimetres, what they were found
// for, and the detection switches asked for next (plain fields the caller may set).
struct Params {
  QRectF contentRect;
  // -1 x -1 until measured.
  QSizeF contentSizeMM;
  QRectF pageRect;
  Dependencies dependencies;
  AutoManualMode contentDetectionMode = AutoManualMode::MODE_AUTO;
  AutoManualMode pageDetectionMode = AutoManualMode::MODE_DISABLED;
  bool fineTuneCorners = false;

  // Null boxes, an unmeasured size, content detection automatic, page detection off.
  explicit Params(const Dependencies& deps) : dependencies(deps) {}
  // Attributes of the three switches, children "content-rect", "page-rect",
  // "content-size-mm" and "dependencies".
  explicit Params(const QDomElement& element);

  QDomElement toXml(QDomDocument& doc, const QString& name) const;
};

}  // namespace select_content
