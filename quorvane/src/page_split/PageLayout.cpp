/*
 * Keeps an outline polygon with up to two cutter lines and works out the outline of each logical
 * page from them. The type decides which cutters count. Cutters are stored as given and are
 * stretched across the outline only when a page is asked for; regionBetween then cuts out the part
 * between two such lines. The left and right pages rely on the outline's vertex order, which a
 * rectangle supplies as top left, top right, bottom right, bottom left.
 */
#include "page_split/PageLayout.h"

#include <QDomDocument>
#include <QDomElement>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/XmlNodeReader.h"
#include "core/XmlNodeWriter.h"
#include "imaging/PolygonUtils.h"
#include "math/LineProjector.h"

namespace page_split {

namespace {

double dot(const QPointF& a, const QPointF& b) { return a.x() * b.x() + a.y() * b.y(); }

// The part of the infinite line `line` that spans the whole outline.
QLineF extendToCover(const QLineF& line, const QPolygonF& outline) {
  if (outline.isEmpty()) {
    return line;
  }
  // Each vertex is projected to a position along the line, 0 at its first point and 1 at its
  // second. For a line from (50,20) to (50,40) and an outline from y 0 to 100 the positions run
  // from -1 to 4, which gives (50,0) to (50,100).
  const LineProjector projector(line);
  double lowest = std::numeric_limits<double>::max();
  // Negated max, because min() of a double is the smallest positive value, not the lowest.
  double highest = -std::numeric_limits<double>::max();
  for (const QPointF& vertex : outline) {
    const double t = projector.projectionScalar(vertex);
    lowest = std::min(lowest, t);
    highest = std::max(highest, t);
  }
  return QLineF(line.pointAt(lowest), line.pointAt(highest));
}

// Where the perpendiculars to both lines through the given ends meet, when that point lies
// strictly between the two ends; a slanted cutter would otherwise cut a corner off the page.
std::optional<QPointF> perpendicularsCrossing(const QLineF& first, const QLineF& second,
                                              bool atFirstPoints) {
  // normalVector() starts at the line's first point, so for the other end both normals are moved
  // along their lines below.
  QLineF firstNormal = first.normalVector();
  QLineF secondNormal = second.normalVector();
  QPointF firstEnd = first.p1();
  QPointF secondEnd = second.p1();
  if (!atFirstPoints) {
    firstNormal.translate(first.p2() - first.p1());
    secondNormal.translate(second.p2() - second.p1());
    firstEnd = first.p2();
    secondEnd = second.p2();
  }
  QPointF crossing;
  if (firstNormal.intersects(secondNormal, &crossing) == QLineF::NoIntersection) {
    return std::nullopt;
  }
  const double t = LineProjector(QLineF(firstEnd, secondEnd)).projectionScalar(crossing);
  if (t <= 0 || t >= 1) {
    return std::nullopt;
  }
  return crossing;
}

// The outline's part between two lines that run across it.
QPolygonF regionBetween(const QPolygonF& outline, const QLineF& first, QLineF second) {
  // Both lines must run the same way; with opposite directions the band below would cross itself
  // like a bow tie.
  if (dot(second.p2() - second.p1(), first.p2() - first.p1()) < 0) {
    second = QLineF(second.p2(), second.p1());
  }
  QPolygonF band;
  // Goes round the band from the first line's start over the second line and back to the first
  // line's end, with the extra corner, if there is one, between the joined ends.
  band << first.p1();
  if (const auto crossing = perpendicularsCrossing(first, second, true)) band << *crossing;
  band << second.p1() << second.p2();
  if (const auto crossing = perpendicularsCrossing(first, second, false)) band << *crossing;
  band << first.p2();
  return imageproc::PolygonUtils::round(outline).intersected(imageproc::PolygonUtils::round(band));
}

QLineF roundedLine(const QLineF& line) {
  return QLineF(std::round(line.x1()), std::round(line.y1()), std::round(line.x2()),
                std::round(line.y2()));
}

// Whether a (rounded) cutter runs down the left or the right edge of the rectangle.
bool liesOnSideEdge(const QLineF& line, double left, double right) {
  // Exact comparison works because the caller rounds the line and the edges first.
  return line.x1() == line.x2() && (line.x1() == left || line.x1() == right);
}

}  // namespace

// An uncut layout still has cutters, on its two side edges, so a later change of type has lines to
// work with.
PageLayout::PageLayout(const QRectF& rect)
    : m_outline(rect),
      m_cutter1(rect.topLeft(), rect.bottomLeft()),
      m_cutter2(rect.topRight(), rect.bottomRight()),
      m_type(SINGLE_UNCUT) {}

PageLayout::PageLayout(const QRectF& rect, const QLineF& cutter1, const QLineF& cutter2)
    : m_outline(rect), m_cutter1(cutter1), m_cutter2(cutter2), m_type(SINGLE_CUT) {}

PageLayout::PageLayout(const QRectF& rect, const QLineF& splitLine)
    : m_outline(rect), m_cutter1(splitLine), m_type(TWO_PAGES) {}

PageLayout::PageLayout(const QDomElement& element)
    : m_outline(XmlNodeReader::polygonF(element.namedItem("outline").toElement())),
      m_cutter1(XmlNodeReader::lineF(element.namedItem("cutter1").toElement())),
      m_cutter2(XmlNodeReader::lineF(element.namedItem("cutter2").toElement())) {
  const QString type = element.attribute("type");
  // An unknown or absent type is read as uncut.
  m_type = type == "two-pages" ? TWO_PAGES : type == "single-cut" ? SINGLE_CUT : SINGLE_UNCUT;
}

// For two pages the second cutter is made equal to the only split line, so no stale line is left
// behind; the other types keep both cutters as they are.
void PageLayout::setType(Type type) {
  m_type = type;
  if (type == TWO_PAGES) {
    m_cutter2 = m_cutter1;
  }
}

void PageLayout::setOutline(const QRectF& rect) { m_outline = QPolygonF(rect); }

void PageLayout::setCutterLine(int index, const QLineF& line) {
  (index == 0 ? m_cutter1 : m_cutter2) = line;
}

int PageLayout::numCutters() const {
  switch (m_type) {
    case SINGLE_CUT:
      return 2;
    case TWO_PAGES:
      return 1;
    default:
      return 0;
  }
}

LayoutType PageLayout::toLayoutType() const {
  switch (m_type) {
    case SINGLE_CUT:
      return PAGE_PLUS_OFFCUT;
    case TWO_PAGES:
      // Qualified because the plain name means PageLayout's own enumerator inside this class.
      return page_split::TWO_PAGES;
    default:
      return SINGLE_PAGE_UNCUT;
  }
}

PageLayout PageLayout::transformed(const QTransform& xform) const {
  PageLayout result(*this);
  result.m_outline = xform.map(m_outline);
  result.m_cutter1 = xform.map(m_cutter1);
  result.m_cutter2 = xform.map(m_cutter2);
  return result;
}

QPolygonF PageLayout::singlePageOutline() const {
  // Empty for two pages, which have no single page, and for an outline without four corners.
  if (m_outline.size() < 4 || m_type == TWO_PAGES) {
    return QPolygonF();
  }
  if (m_type == SINGLE_UNCUT) {
    return m_outline;
  }
  return regionBetween(m_outline, extendToCover(m_cutter1, m_outline),
                       extendToCover(m_cutter2, m_outline));
}

QPolygonF PageLayout::leftPageOutline() const {
  if (m_outline.size() < 4 || m_type != TWO_PAGES) {
    return QPolygonF();
  }
  // Vertices 0 and 3 form the left edge. After a transformation they still denote the same side of
  // the page, wherever it now lies.
  return regionBetween(m_outline, QLineF(m_outline[0], m_outline[3]),
                       extendToCover(m_cutter1, m_outline));
}

QPolygonF PageLayout::rightPageOutline() const {
  if (m_outline.size() < 4 || m_type != TWO_PAGES) {
    return QPolygonF();
  }
  // Vertices 1 and 2 form the right edge.
  return regionBetween(m_outline, QLineF(m_outline[1], m_outline[2]),
                       extendToCover(m_cutter1, m_outline));
}

QPolygonF PageLayout::pageOutline(PageId::SubPage subPage) const {
  switch (subPage) {
    case PageId::Single:
      return singlePageOutline();
    case PageId::Left:
      return leftPageOutline();
    case PageId::Right:
      return rightPageOutline();
  }
  return QPolygonF();
}

// Turns a layout into an uncut one when its cutters no longer divide anything. Comparisons are
// made on whole coordinates, so an offset of a fraction does not keep a useless cut alive; the
// stored cutters themselves are not changed.
void PageLayout::dropDegenerateCuts() {
  const QRectF bounds = m_outline.boundingRect();
  const double left = std::round(bounds.x());
  const double top = std::round(bounds.y());
  const double right = left + std::round(bounds.width());
  const double bottom = top + std::round(bounds.height());
  const QLineF first = roundedLine(m_cutter1);
  if (m_type == SINGLE_CUT) {
    const QLineF second = roundedLine(m_cutter2);
    // Both have to lie on side edges; one cutter inside the page still cuts off something.
    if (liesOnSideEdge(first, left, right) && liesOnSideEdge(second, left, right)) {
      m_type = SINGLE_UNCUT;
    }
    QPointF crossing;
    if (first.intersects(second, &crossing) != QLineF::NoIntersection) {
      // Cutters that cross strictly inside leave no proper page between them. Meeting exactly on
      // the top or bottom edge is allowed, which is where fitLinesToRect puts neighbours that
      // would cross.
      if (crossing.y() > top && crossing.y() < bottom) m_type = SINGLE_UNCUT;
    } else if (first.p1() == second.p1()) {
      m_type = SINGLE_UNCUT;
    }
  }
  if (m_type == TWO_PAGES && liesOnSideEdge(first, left, right)) {
    m_type = SINGLE_UNCUT;
  }
}

QDomElement PageLayout::toXml(QDomDocument& doc, const QString& name) const {
  // Indexed by m_type, so the order must follow the Type enumeration, and the names must match
  // those the reading constructor compares.
  static const char* const kTypeNames[] = {"single-uncut", "single-cut", "two-pages"};
  const XmlNodeWriter writer(doc);
  QDomElement element = doc.createElement(name);
  element.setAttribute("type", kTypeNames[m_type]);
  element.appendChild(writer.polygonF(m_outline, "outline"));
  // Only the cutters that the type uses are written.
  if (numCutters() >= 1) element.appendChild(writer.lineF(m_cutter1, "cutter1"));
  if (numCutters() == 2) element.appendChild(writer.lineF(m_cutter2, "cutter2"));
  return element;
}

}  // namespace page_split
