/*
 * Takes a page image to a model builder in one pass: the page is scaled to about 200 dpi,
 * binarized and cleaned to find its side bounds, and its text lines are traced on the grey image
 * between them. Traced lines are filtered by their position against the bounds, refined as snakes,
 * and filtered again by curvature. Everything up to the last step is in working coordinates; only
 * the bounds and lines handed to the builder are mapped back to the page image.
 */
#include "dewarping/TextLineFinder.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/DebugImages.h"
#include "core/Dpi.h"
#include "core/TaskStatus.h"
#include "dewarping/DistortionModelBuilder.h"
#include "dewarping/SnakeRefiner.h"
#include "imaging/Binarize.h"
#include "imaging/BinaryImage.h"
#include "imaging/Grayscale.h"
#include "imaging/Morphology.h"
#include "imaging/RasterOp.h"
#include "imaging/ScaleToGray.h"
#include "imaging/SeedFill.h"
#include "math/LineProjector.h"

namespace dewarping {

using imageproc::BinaryImage;

namespace {

bool finderResolutionInWindow(int dpi) { return dpi >= 180 && dpi <= 220; }

QImage drawFinderPolylines(const QImage& gray, const std::list<TextLineFinder::Polyline>& lines) {
  QImage canvas = gray.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(Qt::blue);
  pen.setWidthF(3.0);
  painter.setPen(pen);
  for (const TextLineFinder::Polyline& line : lines) {
    painter.drawPolyline(line.data(), int(line.size()));
  }
  return canvas;
}

// True when p lies between the bounds or on one of them.
bool finderBetweenBounds(const QPointF& p, const TextLineFinder::Bounds& bounds) {
  // The normal is turned towards the other bound, whichever way the bound itself runs, so a
  // product of zero or more means inside. For a left bound from (10, 0) to (10, 100) the normal is
  // (100, 0), and a point at x = 15 gives 500.
  auto inside = [&p](const QLineF& bound, bool normalRightwards) {
    QPointF normal(bound.p2().y() - bound.p1().y(), -(bound.p2().x() - bound.p1().x()));
    if (normalRightwards ? normal.x() < 0 : normal.x() > 0) {
      normal = -normal;
    }
    return QPointF::dotProduct(p - bound.p1(), normal) >= 0;
  };
  return inside(bounds.first, true) && inside(bounds.second, false);
}

}  // namespace

QSize TextLineFinder::workingSize(const QSize& imageSize, const Dpi& dpi) {
  // A damaged resolution (below 1 dpi) leaves nothing to scale by: analyse as it is.
  if (dpi.horizontal() < 1 || dpi.vertical() < 1) {
    return imageSize;
  }
  if (finderResolutionInWindow(dpi.horizontal()) && finderResolutionInWindow(dpi.vertical())) {
    return imageSize;
  }
  // The product is taken in 64 bits, since width times 200 may not fit an int. A page of 2480 x
  // 3508 at 300 dpi becomes 1653 x 2338; the lower limit of 1 keeps a very thin image from
  // vanishing.
  return QSize(std::max(1, int(int64_t(imageSize.width()) * 200 / dpi.horizontal())),
               std::max(1, int(int64_t(imageSize.height()) * 200 / dpi.vertical())));
}

void TextLineFinder::cleanForBounds(BinaryImage& image, const QRect& contentRect) {
  using namespace imageproc;
  BinaryImage frame(image.size(), WHITE);
  // Seeds a one-pixel frame along the image edge; the fill then collects every blob connected to
  // it. This has to come before the cut to the content area, which could part such a blob from the
  // edge and let its rest stay.
  frame.fillExcept(image.rect().adjusted(1, 1, -1, -1), BLACK);
  const BinaryImage touching = seedFill(frame, image, EightConnected);
  rasterOp<RopAnd<RopDst, RopComplement<RopSrc>>>(image, touching);

  // A blob survives if a 2 x 3 or a 3 x 2 block fits into it somewhere; a one-pixel line or a 2 x
  // 2 dot holds neither. The fill from these remains then restores the full shape of the
  // survivors, which opening alone would have eroded.
  BinaryImage solid = openBrick(image, QSize(2, 3), WHITE);
  rasterOp<RopOr<RopSrc, RopDst>>(solid, openBrick(image, QSize(3, 2), WHITE));
  image = seedFill(solid, image, EightConnected);

  image.fillExcept(contentRect.intersected(image.rect()), WHITE);
}

bool TextLineFinder::hasConsistentCurvature(const Polyline& polyline) {
  if (polyline.size() < 2) {
    return false;
  }
  // cos² 84° equals sin² 6°, about 0.0109, so the turns can be compared as squared sines without a
  // root or an arcsine.
  const float threshold = float(std::pow(std::cos(84.0 * M_PI / 180.0), 2.0));
  bool positive = false;
  bool negative = false;
  for (size_t i = 2; i < polyline.size(); ++i) {
    const float ux = float(polyline[i - 1].x() - polyline[i - 2].x());
    const float uy = float(polyline[i - 1].y() - polyline[i - 2].y());
    const float vx = float(polyline[i].x() - polyline[i - 1].x());
    const float vy = float(polyline[i].y() - polyline[i - 1].y());
    const float lengths = (ux * ux + uy * uy) * (vx * vx + vy * vy);
    float f = 0.0f;
    if (lengths > FLT_EPSILON) {
      const float c = ux * vy - uy * vx;
      // Multiplying by the absolute value keeps the sign of the turn in the squared sine. Steps
      // (10, 0) and (10, 1) give 100 / 10100 = 0.0099, which is ignored; (10, 0) and (10, 2) give
      // 400 / 10400 = 0.038, which counts.
      f = c * std::fabs(c) / lengths;
    }
    if (std::fabs(f) >= threshold) {
      (f > 0 ? positive : negative) = true;
    }
  }
  return !(positive && negative);
}

void TextLineFinder::trace(const QImage& image, const Dpi& dpi, const QRect& contentRect,
                           DistortionModelBuilder& builder, const TaskStatus&, DebugImages* dbg) {
  if (image.isNull()) {
    return;
  }
  const QSize size = workingSize(image.size(), dpi);
  const QImage working =
      imageproc::scaleToGray(imageproc::GrayImage(image), size).toQImage();
  if (dbg) {
    dbg->add(working, "downscaled");
  }
  // Maps working coordinates to the page image. Its inverse brings the content rectangle down to
  // working size here, and the map itself is applied to the results at the end.
  const QTransform toImage = QTransform::fromScale(
      1.0 / (double(size.width()) / image.width()), 1.0 / (double(size.height()) / image.height()));
  const QRect workingContent = toImage.inverted().mapRect(contentRect);

  BinaryImage binary = imageproc::binarizeWolf(working, QSize(31, 31), 1, 254, 0.3);
  if (dbg) {
    dbg->add(binary, "binarized");
  }
  cleanForBounds(binary, workingContent);
  if (dbg) {
    dbg->add(binary, "sanitized");
  }
  const Bounds bounds = findVerticalBounds(binary, dbg);
  if (dbg) {
    QImage canvas = binary.toQImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::blue);
    pen.setWidthF(2.0);
    painter.setPen(pen);
    painter.setOpacity(0.7);
    painter.drawLine(bounds.first);
    painter.drawLine(bounds.second);
    painter.end();
    dbg->add(canvas, "vertBounds");
  }

  // Only the tracing sees the stretched levels; the binarization and the snakes use the working
  // image as it is.
  const QImage stretched =
      imageproc::stretchLevels(imageproc::GrayImage(working), 0.0, 0.0).toQImage();
  std::list<Polyline> lines = traceLines(stretched, bounds, dbg);
  if (dbg) {
    dbg->add(drawFinderPolylines(working, lines), "traced");
  }

  const LineProjector leftLine(bounds.first);
  const LineProjector rightLine(bounds.second);
  // Drops lines whose gaps to the two bounds add up to more than 30% of the distance between their
  // ends: with ends 500 apart, gaps of 60 and 100 are too much. front() and back() need a point,
  // and traceLines puts at least the seed into each line.
  lines.remove_if([&](const Polyline& line) {
    const QPointF& first = line.front();
    const QPointF& last = line.back();
    return leftLine.projectionDist(first) + rightLine.projectionDist(last) >
           0.3 * QLineF(first, last).length();
  });
  // One end between the bounds is enough to stay; a line goes only when both ends lie outside.
  lines.remove_if([&](const Polyline& line) {
    return !finderBetweenBounds(line.front(), bounds) && !finderBetweenBounds(line.back(), bounds);
  });
  if (dbg) {
    dbg->add(drawFinderPolylines(working, lines), "filtered1");
  }

  QPointF down = meanDirection(bounds);
  if (down.y() < 0) {
    down = -down;
  }
  // The refiner is told 200 dpi even where workingSize kept the image at its own resolution.
  SnakeRefiner(working, Dpi(200, 200), down).refine(lines, 100, dbg);
  lines.remove_if([](const Polyline& line) { return !hasConsistentCurvature(line); });
  if (dbg) {
    dbg->add(drawFinderPolylines(working, lines), "filtered2");
  }

  // The builder receives the bounds even when no line is left; only a null image leaves it
  // untouched.
  builder.setVerticalBounds(toImage.map(bounds.first), toImage.map(bounds.second));
  for (Polyline& line : lines) {
    for (QPointF& p : line) {
      p = toImage.map(p);
    }
    builder.addCurve(line);
  }
}

}  // namespace dewarping
