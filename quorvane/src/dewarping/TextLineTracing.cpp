// Text-line bands from the second directional derivative, their seeds on the middle line and
// the ridge walk from each seed to both bounds.

#include <immintrin.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/DebugImages.h"
#include "core/GridLineTraverser.h"
#include "dewarping/RidgeTracer.h"
#include "dewarping/TextLineFinder.h"
#include "imaging/BinaryImage.h"
#include "imaging/Morphology.h"
#include "imaging/RasterOp.h"
#include "imaging/SeedFill.h"
#include "imaging/SquaredDistanceMap.h"
#include "math/LineGeometry.h"
#include "math/LineProjector.h"

namespace dewarping {

using imageproc::BinaryImage;

namespace {

QPointF tracingUnit(const QLineF& line) {
  const double len = line.length();
  return len > 0 ? (line.p2() - line.p1()) / len : QPointF();
}

// Whole words are built from 32 verdicts without branches, which the compiler turns into vector
// comparisons; the last word of a row takes its pixels one by one.
template <typename Predicate>
BinaryImage tracingMaskWhere(const FloatGrid& grid, Predicate black) {
  BinaryImage mask(grid.size(), imageproc::WHITE);
  uint32_t* words = mask.data();
  const int wpl = mask.wordsPerLine();
  const int w = grid.width();
  for (int y = 0; y < grid.height(); ++y) {
    const float* row = grid.data() + size_t(y) * size_t(w);
    uint32_t* line = words + size_t(y) * size_t(wpl);
    int x0 = 0;
    for (; x0 + 32 <= w; x0 += 32) {
      uint32_t word = 0;
      for (int i = 0; i < 32; ++i) {
        word |= uint32_t(black(row[x0 + i])) << (31 - i);
      }
      line[x0 >> 5] = word;
    }
    for (int x = x0; x < w; ++x) {
      if (black(row[x])) {
        line[x >> 5] |= uint32_t(0x80000000u) >> (x & 31);
      }
    }
  }
  return mask;
}

// The largest of the values, four lanes at a time: derivatives of grey levels are never NaN, so
// the order the comparisons run in changes nothing.
float tracingLargest(const float* values, size_t count) {
  if (count == 0) {
    return 0.0f;
  }
  __m128 lanes = _mm_set1_ps(values[0]);
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    lanes = _mm_max_ps(_mm_loadu_ps(values + i), lanes);
  }
  float largest[4];
  _mm_storeu_ps(largest, lanes);
  for (; i < count; ++i) {
    largest[0] = std::max(largest[0], values[i]);
  }
  return *std::max_element(largest, largest + 4);
}

void drawTracingSeeds(const QImage& gray, const BinaryImage& lineMask,
                      const TextLineFinder::Bounds& bounds, const QLineF& middle,
                      const std::vector<QPoint>& seeds, DebugImages& dbg) {
  QImage canvas = gray.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  painter.drawImage(0, 0, lineMask.toAlphaMask(QColor(255, 0, 0, 120)));
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF rect(0, 0, gray.width(), gray.height());
  QPen pen(QColor(0, 0, 255, 180));
  pen.setWidthF(5.0);
  painter.setPen(pen);
  for (QLineF bound : {bounds.first, bounds.second}) {
    stretchLineToRect(bound, rect);
    painter.drawLine(bound);
  }
  pen.setColor(QColor(0, 255, 0, 180));
  painter.setPen(pen);
  QLineF stretched = middle;
  stretchLineToRect(stretched, rect);
  painter.drawLine(stretched);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(45, 0, 109));
  for (const QPoint& seed : seeds) {
    painter.drawEllipse(QPointF(seed) + QPointF(0.5, 0.5), 3.5, 3.5);
  }
  painter.end();
  dbg.add(canvas, "seeds");
}

}  // namespace

QPointF TextLineFinder::meanDirection(const Bounds& bounds) {
  const QPointF sum = tracingUnit(bounds.first) + tracingUnit(bounds.second);
  const float len = std::hypot(float(sum.x()), float(sum.y()));
  return len > 0 ? QPointF(float(sum.x()) / len, float(sum.y()) / len) : QPointF();
}

QLineF TextLineFinder::middleLine(const QLineF& leftBound, const QLineF& rightBound) {
  QPointF crossing;
  if (leftBound.intersects(rightBound, &crossing) != QLineF::NoIntersection) {
    return QLineF(crossing, crossing + 0.5 * (tracingUnit(leftBound) + tracingUnit(rightBound)));
  }
  const QPointF foot = LineProjector(leftBound).projectionPoint(rightBound.p1());
  const QPointF mid = 0.5 * (rightBound.p1() + foot);
  return QLineF(mid, mid + (rightBound.p2() - rightBound.p1()));
}

std::list<TextLineFinder::Polyline> TextLineFinder::traceLines(const QImage& grayImage,
                                                               const Bounds& bounds,
                                                               DebugImages* dbg) {
  const int w = grayImage.width();
  const int h = grayImage.height();
  std::list<Polyline> lines;
  if (w <= 0 || h <= 0) {
    return lines;
  }
  const QPointF down = meanDirection(bounds);

  FloatGrid derivative(w, h, FloatGrid::Unfilled());
  FloatGrid work(w, h, FloatGrid::Unfilled());
  firstDerivativeAlong(grayImage, down, derivative);
  if (dbg) {
    dbg->add(drawGridImage(derivative, grayImage), "first_dir_deriv");
  }
  recursiveGaussianBlur(derivative, 6.0f, 6.0f);
  if (dbg) {
    dbg->add(drawGridImage(derivative, grayImage), "first_dir_deriv_blurred");
  }
  secondDerivativeAlong(derivative, down, work);
  if (dbg) {
    dbg->add(drawGridImage(derivative, grayImage), "second_dir_deriv");
  }
  const size_t count = size_t(w) * size_t(h);
  const float largest = std::max(0.0f, tracingLargest(derivative.data(), count));
  const float threshold = largest * 15.0f / 255.0f;

  BinaryImage initial =
      tracingMaskWhere(derivative, [threshold](float v) { return v > threshold; });
  if (dbg) {
    dbg->add(initial, "initialBinarization");
  }
  for (size_t i = 0; i < count; ++i) {
    work.data()[i] = std::fabs(derivative.data()[i]);
  }
  if (dbg) {
    dbg->add(drawGridImage(work, grayImage), "abs");
  }
  recursiveGaussianBlur(work, 12.0f, 12.0f);
  if (dbg) {
    dbg->add(drawGridImage(work, grayImage), "blurred");
  }
  for (size_t i = 0; i < count; ++i) {
    const float s = derivative.data()[i];
    work.data()[i] += s - std::fabs(s);
  }
  if (dbg) {
    dbg->add(drawGridImage(work, grayImage), "+= diff");
  }
  BinaryImage post = tracingMaskWhere(work, [threshold](float v) { return v > threshold; });
  if (dbg) {
    dbg->add(post, "postBinarization");
  }
  BinaryImage obstacles = tracingMaskWhere(work, [threshold](float v) { return v < -threshold; });
  if (dbg) {
    dbg->add(obstacles, "obstacles");
  }
  work = FloatGrid(0, 0);

  BinaryImage closed = imageproc::closeBrick(initial, QSize(21, 21), imageproc::WHITE);
  imageproc::rasterOp<
      imageproc::RopAnd<imageproc::RopDst, imageproc::RopComplement<imageproc::RopSrc>>>(closed,
                                                                                         obstacles);
  initial = imageproc::seedFill(initial, closed, imageproc::FourConnected);
  if (dbg) {
    dbg->add(initial, "initial_closed");
  }
  imageproc::rasterOp<imageproc::RopAnd<imageproc::RopSrc, imageproc::RopDst>>(post, initial);
  const BinaryImage& lineMask = post;
  if (dbg) {
    dbg->add(lineMask, "post &&= initial");
  }

  const imageproc::SquaredDistanceMap distances(
      lineMask, imageproc::SquaredDistanceMap::TargetWhite,
      imageproc::SquaredDistanceMap::BorderTop | imageproc::SquaredDistanceMap::BorderLeft |
          imageproc::SquaredDistanceMap::BorderRight | imageproc::SquaredDistanceMap::BorderBottom);

  QLineF middle = middleLine(bounds.first, bounds.second);
  stretchLineToRect(middle, QRectF(0, 0, w - 1, h - 1));

  // Only the part of the middle line inside the image is walked: elsewhere the map has no
  // distances.
  std::vector<QPoint> seeds;
  const QRect imageRect(0, 0, w, h);
  GridLineTraverser traverser(middle);
  int64_t previousValue = 0;
  QPoint previousPoint;
  bool rising = true;
  while (traverser.hasNext()) {
    const QPoint p = traverser.next();
    if (!imageRect.contains(p)) {
      continue;
    }
    const int64_t value = distances.data()[p.y() * distances.stride() + p.x()];
    if (rising ? value < previousValue : value > previousValue) {
      if (rising) {
        seeds.push_back(previousPoint);
      }
      rising = !rising;
    }
    previousPoint = p;
    previousValue = value;
  }
  if (dbg) {
    drawTracingSeeds(grayImage, lineMask, bounds, middle, seeds, *dbg);
  }

  for (const QPoint& seed : seeds) {
    Polyline polyline;
    RidgeTracer towardsLeft(distances.data(), distances.stride(), derivative.data(),
                            derivative.stride(), grayImage.size(), bounds.first, seed);
    while (const auto point = towardsLeft.next(10.0)) {
      polyline.push_back(QPointF(*point));
    }
    std::reverse(polyline.begin(), polyline.end());
    polyline.push_back(QPointF(seed));
    RidgeTracer towardsRight(distances.data(), distances.stride(), derivative.data(),
                             derivative.stride(), grayImage.size(), bounds.second, seed);
    while (const auto point = towardsRight.next(10.0)) {
      polyline.push_back(QPointF(*point));
    }
    lines.push_back(std::move(polyline));
  }
  return lines;
}

}  // namespace dewarping
