/*
 * Works out margins in millimetres and page outlines from the page and content boxes. pageRectPhys
 * runs the main path: it converts the content polygon to millimetres, grows it by the hard
 * margins, lets alignmentMarginsMM find what is still lacking to the aggregate size, grows it
 * again and converts back. autoMarginsMM goes the other way, from a known page box to the margins
 * that produce it.
 */
#include "page_layout/MarginsGeometry.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

#include "core/ImageTransformation.h"
#include "core/UnitsConverter.h"
#include "page_layout/Alignment.h"
#include "page_layout/Params.h"
#include "select_content/PhysicalSizeConverter.h"

namespace page_layout {

namespace {

QPointF unitVector(const QPointF& from, const QPointF& to) {
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  return length > 0 ? d / length : QPointF();
}

// The share of `room` that goes before the box along one axis; `natural` is the share that
// keeps the box where its content sat on the sheet.
double shareBefore(double room, double natural, int mode, int autoMode, int startMode,
                   int centerMode, int endMode) {
  const double after = room - natural;
  if (mode == autoMode) {
    // Auto picks a side only when one gap is more than three times the other. With room 40 and
    // natural 8, after is 32, above 24, so the box goes to the start; with natural 15 the gaps are
    // 15 and 25 and it is centred.
    mode = after > 3 * natural ? startMode : natural > 3 * after ? endMode : centerMode;
  }
  if (mode == startMode) return 0;
  if (mode == centerMode) return room * 0.5;
  if (mode == endMode) return room;
  return natural;
}

// Where the hard box must start, relative to the aggregate box, to sit where the content's
// centre sat on the page, clamped into the room there is.
double naturalShare(double room, double aggregate, double hard, double position) {
  // position is a fraction of the page. With aggregate 200, hard 150, room 50 and position 0.6, u
  // is 120 - 75 = 45; at 0.8 it is 85 and is cut to 50.
  const double u = aggregate * position - hard * 0.5;
  return u > 0 ? std::min(u, room) : 0;
}

}  // namespace

QTransform pixelsToMM(const ImageTransformation& xform) {
  return UnitsConverter(xform.sourceDpi()).transform(PIXELS, MILLIMETRES);
}

QSizeF rectSizeMM(const ImageTransformation& xform, const QRectF& rect) {
  return select_content::PhysicalSizeConverter(xform).sizeMM(rect);
}

Margins autoMarginsMM(const ImageTransformation& xform, const QRectF& pageRect,
                      const QRectF& contentRect) {
  const QSizeF pageMM = rectSizeMM(xform, pageRect);
  const QSizeF contentMM = rectSizeMM(xform, contentRect);
  const double gl = contentRect.left() - pageRect.left();
  const double gr = pageRect.right() - contentRect.right();
  const double gt = contentRect.top() - pageRect.top();
  const double gb = pageRect.bottom() - contentRect.bottom();
  const double gx = gl + gr;
  const double gy = gt + gb;
  // With 60 mm to spare and gaps of 100 and 200 pixels, the sides get 20 and 40 mm.
  const double spareW = pageMM.width() - contentMM.width();
  const double spareH = pageMM.height() - contentMM.height();
  // Gaps below a pixel in all are rounding, not margins.
  return Margins(gx < 1 ? 0 : gl * spareW / gx, gy < 1 ? 0 : gt * spareH / gy,
                 gx < 1 ? 0 : gr * spareW / gx, gy < 1 ? 0 : gb * spareH / gy);
}

Margins alignmentMarginsMM(const QSizeF& hardSizeMM, const QSizeF& aggregateHardSizeMM,
                           const Alignment& alignment, const QRectF& contentRect,
                           const QSizeF& contentSizeMM, const QRectF& pageRect) {
  if (alignment.isNull()) return Margins();
  const double dW = aggregateHardSizeMM.width() - hardSizeMM.width();
  const double dH = aggregateHardSizeMM.height() - hardSizeMM.height();
  // Without boxes the natural place is the top-left corner.
  double a = 0;
  double b = 0;
  if (!contentSizeMM.isEmpty() && !contentRect.isEmpty() && !pageRect.isEmpty()) {
    // The page is measured at the content's own pixel-to-millimetre ratio, which cancels out in cx
    // / pageW and cy / pageH.
    const double pageW = pageRect.width() * contentSizeMM.width() / contentRect.width();
    const double pageH = pageRect.height() * contentSizeMM.height() / contentRect.height();
    const double cx = pageW * (contentRect.center().x() - pageRect.left()) / pageRect.width();
    const double cy = pageH * (contentRect.center().y() - pageRect.top()) / pageRect.height();
    if (dW > 0) {
      a = naturalShare(dW, aggregateHardSizeMM.width(), hardSizeMM.width(), cx / pageW);
    }
    if (dH > 0) {
      b = naturalShare(dH, aggregateHardSizeMM.height(), hardSizeMM.height(), cy / pageH);
    }
  }
  // An axis already at or above the aggregate size gets no margins; a negative difference never
  // shrinks the box.
  double left = 0;
  double top = 0;
  if (dW > 0) {
    left = shareBefore(dW, a, alignment.horizontal(), Alignment::HAUTO, Alignment::LEFT,
                       Alignment::HCENTER, Alignment::RIGHT);
  }
  if (dH > 0) {
    top = shareBefore(dH, b, alignment.vertical(), Alignment::VAUTO, Alignment::TOP,
                      Alignment::VCENTER, Alignment::BOTTOM);
  }
  return Margins(left, top, dW > 0 ? dW - left : 0, dH > 0 ? dH - top : 0);
}

void growPolygon(QPolygonF& polygon, const Margins& margins) {
  if (polygon.size() < 4) return;
  // Both directions are taken before any corner moves, since the lines below change the points
  // they come from. A side of zero length gives a null vector, so the polygon does not grow along
  // it.
  const QPointF u = unitVector(polygon[0], polygon[1]);
  const QPointF v = unitVector(polygon[0], polygon[3]);
  polygon[0] -= v * margins.top() + u * margins.left();
  polygon[1] += -v * margins.top() + u * margins.right();
  polygon[2] += v * margins.bottom() + u * margins.right();
  polygon[3] += v * margins.bottom() - u * margins.left();
  if (polygon.size() > 4) polygon[4] = polygon[3];
}

QPolygonF pageRectPhys(const ImageTransformation& xform, const QPolygonF& contentPolygonPhys,
                       const Params& params, const QSizeF& aggregateHardSizeMM) {
  const QTransform toMM = pixelsToMM(xform);
  QPolygonF polygon = toMM.map(contentPolygonPhys);
  growPolygon(polygon, params.hardMarginsMM());
  if (polygon.size() < 4) return contentPolygonPhys;
  // The hard size is measured on the grown polygon, as the box will be drawn.
  const QSizeF hardSize(QLineF(polygon[0], polygon[1]).length(),
                        QLineF(polygon[0], polygon[3]).length());
  growPolygon(polygon,
              alignmentMarginsMM(hardSize, aggregateHardSizeMM, params.alignment(),
                                 params.contentRect(), params.contentSizeMM(), params.pageRect()));
  return toMM.inverted().map(polygon);
}

QRectF adaptContentRect(const ImageTransformation& xform, const QRectF& contentRect) {
  if (!contentRect.isEmpty()) return contentRect;
  // The box is nearly a point but not empty, so its sides still have a direction to grow along.
  const QPointF centre = xform.resultingRect().center();
  return QRectF(centre - QPointF(0.01, 0.01), centre + QPointF(0.01, 0.01));
}

QPolygonF shiftToRoundedOrigin(const QPolygonF& polygon) {
  const QRectF box = polygon.boundingRect();
  // The shift is at most half a pixel: a left side at 10.4 moves by -0.4. The size is kept, so the
  // far sides may still end between pixels.
  return polygon.translated(std::round(box.left()) - box.left(), std::round(box.top()) - box.top());
}

}  // namespace page_layout
