#pragma once

#include <QPolygonF>

#include "core/AutoManualMode.h"

class QDomDocument;
class QDomElement;

namespace select_content {

// What the stored boxes were found for: the page's outline after the earlier stages, and the
// detection switches in force.
class Dependencies {
 public:
  Dependencies() = default;
  explicit Dependencies(const QPolygonF& rotatedPageOutline)
      : m_rotatedPageOutline(rotatedPageOutline) {}
  Dependencies(const QPolygonF& rotatedPageOutline, AutoManualMode contentDetectionMode,
               AutoManualMode pageDetectionMode, bool fineTuneCorners);
  // Child "rotated-page-outline" and child "params" with the three switches.
  explicit Dependencies(const QDomElement& element);

  const QPolygonF& rotatedPageOutline() const { return m_rotatedPageOutline; }
  AutoManualMode contentDetectionMode() const { return m_contentDetectionMode; }
  AutoManualMode pageDetectionMode() const { return m_pageDetectionMode; }
  bool fineTuneCorners() const { return m_fineTuneCorners; }
  void setContentDetectionMode(AutoManualMode mode) { m_contentDetectionMode = mode; }
  void setPageDetectionMode(AutoManualMode mode) { m_pageDetectionMode = mode; }

  // Whether boxes found under `stored` still serve these dependencies; reports which box must
  // be found again (both when the outline moved).
  bool compatibleWith(const Dependencies& stored, bool* contentChanged = nullptr,
                      bool* pageChanged = nullptr) const;

  QDomElement toXml(QDomDocument& doc, const QString& name) const;

 private:
  QPolygonF m_rotatedPageOutline;
  AutoManualMode m_contentDetectionMode = AutoManualMode::MODE_AUTO;
  AutoManualMode m_pageDetectionMode = AutoManualMode::MODE_DISABLED;
  bool m_fineTuneCorners = false;
};

// The three switches as attributes of an element, the way both records write them.
void writeDetectionSwitches(QDomElement& element, AutoManualMode contentMode,
                            AutoManualMode pageMode, bool fineTuneCorners);

}  // namespace select_content
