#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include "core/PageId.h"
#include "page_split/LayoutType.h"

class QDomDocument;
class QDomElement;

namespace page_split {

// How one image divides into pages: its outline in the coordinates its transformation gives
// at the split stage, up to two cutter lines and the kind of division. Cutters are infinite
// lines; only their position and direction count.
class PageLayout {
 public:
  enum Type { SINGLE_UNCUT = 0, SINGLE_CUT = 1, TWO_PAGES = 2 };

  // The null layout: no outline.
  PageLayout() = default;
  // One page, nothing cut; the cutters lie on the left and right edges.
  explicit PageLayout(const QRectF& rect);
  // One page between two cutters.
  PageLayout(const QRectF& rect, const QLineF& cutter1, const QLineF& cutter2);
  // Two pages either side of the split line.
  PageLayout(const QRectF& rect, const QLineF& splitLine);
  // Attribute "type", children "outline", "cutter1" and "cutter2".
  explicit PageLayout(const QDomElement& element);

  bool isNull() const { return m_outline.isEmpty(); }
  Type type() const { return m_type; }
  // TWO_PAGES also copies cutter 1 into cutter 2.
  void setType(Type type);
  const QPolygonF& outline() const { return m_outline; }
  void setOutline(const QRectF& rect);
  // Cutter 1 for 0, cutter 2 for any other index.
  QLineF cutterLine(int index) const { return index == 0 ? m_cutter1 : m_cutter2; }
  void setCutterLine(int index, const QLineF& line);
  int numCutters() const;
  LayoutType toLayoutType() const;

  PageLayout transformed(const QTransform& xform) const;

  // Empty when the layout has no such page (or its outline has fewer than four points).
  QPolygonF singlePageOutline() const;
  QPolygonF leftPageOutline() const;
  QPolygonF rightPageOutline() const;
  QPolygonF pageOutline(PageId::SubPage subPage) const;

  // Makes a layout whose cutters no longer cut anything (both on the side edges, crossing
  // inside the page, coinciding, or a split line on an edge) one uncut page; the cutters stay.
  void dropDegenerateCuts();

  QDomElement toXml(QDomDocument& doc, const QString& name) const;

 private:
  QPolygonF m_outline;
  QLineF m_cutter1;
  QLineF m_cutter2;
  Type m_type = SINGLE_UNCUT;
};

}  // namespace page_split
