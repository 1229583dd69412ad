// Text-line bands from the second directional derivative, their seeds on the middle line and
// the ridge walk from each seed to both bounds.

#include <immintrin.h>

#include <QPainter>
#include <algorithm>
#include <array>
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

// A line without length gives the zero vector instead of a division by zero.
QPointF tracingUnit(const QLineF& line) {
  const double len = line.length();
  return len > 0 ? (line.p2() - line.p1()) / len : QPointF();
}

// Four values from p on; at a row's end fewer, the rest zero.
__m128 tracingValues(const float* p, int n) {
  // Reading four values at a row's end would take in the next row or run past the grid. The zeros
  // filled in never count as black, because the callers compare strictly against a threshold of
  // zero or more and its negative.
  if (n >= 4) {
    return _mm_loadu_ps(p);
  }
  float part[4] = {};
  std::copy(p, p + n, part);
  return _mm_loadu_ps(part);
}

// Masks of the given size built four verdicts at a time. verdicts(i, n) gives, for each mask,
// the sign bits of a vector comparison: bit k set where value i + k of the row-major values is
// black; n of the four values are in the row. Masks of the same values so come out of one pass
// over them.
template <size_t Count, typename Verdicts>
std::array<BinaryImage, Count> tracingMasksWhere(QSize size, Verdicts verdicts) {
  // The first pixel of a word is its most significant bit: lane k of four goes to bit 3 - k.
  static constexpr uint8_t kReversedNibble[16] = {0, 8, 4, 12, 2, 10, 6, 14,
                                                  1, 9, 5, 13, 3, 11, 7, 15};
  std::array<BinaryImage, Count> masks;
  std::array<uint32_t*, Count> words;
  for (size_t j = 0; j < Count; ++j) {
    masks[j] = BinaryImage(size);
    words[j] = masks[j].data();
  }
  const int wpl = masks[0].wordsPerLine();
  const int w = size.width();
  for (int y = 0; y < size.height(); ++y) {
    // The values are taken as rows of exactly w entries without gaps between them.
    const size_t row = size_t(y) * size_t(w);
    const size_t line = size_t(y) * size_t(wpl);
    for (int x0 = 0; x0 < w; x0 += 32) {
      std::array<uint32_t, Count> word{};
      for (int x = x0; x < std::min(x0 + 32, w); x += 4) {
        const std::array<int, Count> black = verdicts(row + size_t(x), w - x);
        for (size_t j = 0; j < Count; ++j) {
          // The first four pixels of a word go to its top four bits and each later group four bits
          // lower. For x - x0 = 4 with only lane 0 set, the verdict 1 becomes 8 and is shifted by
          // 24 to bit 27, which is the fifth pixel from the top.
          word[j] |= uint32_t(kReversedNibble[black[j]]) << (28 - (x - x0));
        }
      }
      for (size_t j = 0; j < Count; ++j) {
        words[j][line + size_t(x0 >> 5)] = word[j];
      }
    }
  }
  return masks;
}

// Writes the magnitudes of the values into `magnitudes` and returns the largest value, four
// lanes at a time: derivatives of grey levels are never NaN, so the order the comparisons run
// in changes nothing.
float tracingMagnitudesAndLargest(const FloatGrid& values, FloatGrid& magnitudes) {
  const size_t count = size_t(values.width()) * size_t(values.height());
  if (count == 0) {
    return 0.0f;
  }
  const float* in = values.data();
  float* out = magnitudes.data();
  const __m128 sign = _mm_set1_ps(-0.0f);
  // Starting from a real value and not from zero means that the result is negative when all the
  // values are; traceLines clamps that case itself.
  __m128 lanes = _mm_set1_ps(in[0]);
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128 v = _mm_loadu_ps(in + i);
    lanes = _mm_max_ps(v, lanes);
    // Clearing the sign bit gives the magnitude without a branch.
    _mm_storeu_ps(out + i, _mm_andnot_ps(sign, v));
  }
  float largest[4];
  _mm_storeu_ps(largest, lanes);
  // Up to three values are left over; they join lane 0, so the final maximum still covers
  // everything.
  for (; i < count; ++i) {
    largest[0] = std::max(largest[0], in[i]);
    out[i] = std::fabs(in[i]);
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
  // The bounds are copied because stretchLineToRect changes the line it is given.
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

// Both bounds count equally, whatever their lengths, because their unit vectors are added. They
// have to run the same way: opposite directions cancel out and give the zero vector.
QPointF TextLineFinder::meanDirection(const Bounds& bounds) {
  const QPointF sum = tracingUnit(bounds.first) + tracingUnit(bounds.second);
  const float len = std::hypot(float(sum.x()), float(sum.y()));
  return len > 0 ? QPointF(float(sum.x()) / len, float(sum.y()) / len) : QPointF();
}

QLineF TextLineFinder::middleLine(const QLineF& leftBound, const QLineF& rightBound) {
  QPointF crossing;
  // Any crossing will do, even one far off the page. The sum of the two unit vectors halves the
  // angle between the bounds, so the line from the crossing stays equally far from both.
  if (leftBound.intersects(rightBound, &crossing) != QLineF::NoIntersection) {
    return QLineF(crossing, crossing + 0.5 * (tracingUnit(leftBound) + tracingUnit(rightBound)));
  }
  // Parallel bounds have no crossing, so the line starts halfway between the right bound's first
  // point and its foot on the left bound. For verticals at x = 10 and x = 90 starting at y = 0,
  // that is (50, 0).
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
  // One grid serves three uses in turn: scratch space for the second derivative, the magnitudes,
  // and the blurred magnitudes.
  FloatGrid work(w, h, FloatGrid::Unfilled());
  firstDerivativeAlong(grayImage, down, derivative);
  if (dbg) {
    dbg->add(drawGridImage(derivative, grayImage), "first_dir_deriv");
  }
  recursiveGaussianBlur(derivative, 6.0f, 6.0f);
  if (dbg) {
    dbg->add(drawGridImage(derivative, grayImage), "first_dir_deriv_blurred");
  }
  // Going down the page, grey falls into a text line and rises out of it, so the second derivative
  // is positive within the dark band and negative in the light gaps around it. The blur before it
  // melts single letters into such bands.
  secondDerivativeAlong(derivative, down, work);
  if (dbg) {
    dbg->add(drawGridImage(derivative, grayImage), "second_dir_deriv");
  }
  const size_t count = size_t(w) * size_t(h);
  // Clamped so that the threshold is never negative. On an even page it is zero, and since the
  // comparisons are strict, no pixel is marked.
  const float largest = std::max(0.0f, tracingMagnitudesAndLargest(derivative, work));
  const float threshold = largest * 15.0f / 255.0f;
  const float* second = derivative.data();
  float* smoothed = work.data();

  // Without debug images the initial mask and the two masks of the blurred magnitudes plus the
  // negative part come out of one pass, their sum never stored.
  BinaryImage initial;
  const __m128 above = _mm_set1_ps(threshold);
  const __m128 below = _mm_set1_ps(-threshold);
  // The debug path works out the same masks in separate steps, so that each stage can be shown. A
  // change to a formula or threshold here has to be made in the other branch below as well.
  if (dbg) {
    initial = std::move(tracingMasksWhere<1>(derivative.size(), [&](size_t i, int n) {
      return std::array<int, 1>{_mm_movemask_ps(_mm_cmpgt_ps(tracingValues(second + i, n), above))};
    })[0]);
    dbg->add(initial, "initialBinarization");
    dbg->add(drawGridImage(work, grayImage), "abs");
  }
  recursiveGaussianBlur(work, 12.0f, 12.0f);
  BinaryImage post;
  BinaryImage obstacles;
  if (dbg) {
    dbg->add(drawGridImage(work, grayImage), "blurred");
    for (size_t i = 0; i < count; ++i) {
      // Adds nothing where the second derivative is positive and twice its value where it is
      // negative. With a blurred magnitude of 0.03, a value of -0.02 gives 0.03 - 0.04 = -0.01, so
      // gaps between lines are pushed below zero while the bands keep their level.
      smoothed[i] += second[i] - std::fabs(second[i]);
    }
    dbg->add(drawGridImage(work, grayImage), "+= diff");
    auto masks = tracingMasksWhere<2>(work.size(), [&](size_t i, int n) {
      const __m128 v = tracingValues(smoothed + i, n);
      return std::array<int, 2>{_mm_movemask_ps(_mm_cmpgt_ps(v, above)),
                                _mm_movemask_ps(_mm_cmplt_ps(v, below))};
    });
    post = std::move(masks[0]);
    obstacles = std::move(masks[1]);
  } else {
    const __m128 sign = _mm_set1_ps(-0.0f);
    auto masks = tracingMasksWhere<3>(work.size(), [&](size_t i, int n) {
      const __m128 s = tracingValues(second + i, n);
      const __m128 v =
          _mm_add_ps(tracingValues(smoothed + i, n), _mm_sub_ps(s, _mm_andnot_ps(sign, s)));
      // The initial mask comes from the second derivative alone, the other two from the sum.
      return std::array<int, 3>{_mm_movemask_ps(_mm_cmpgt_ps(s, above)),
                                _mm_movemask_ps(_mm_cmpgt_ps(v, above)),
                                _mm_movemask_ps(_mm_cmplt_ps(v, below))};
    });
    initial = std::move(masks[0]);
    post = std::move(masks[1]);
    obstacles = std::move(masks[2]);
  }
  if (dbg) {
    dbg->add(post, "postBinarization");
    dbg->add(obstacles, "obstacles");
  }
  // Frees the grid's memory before the distance map is built. smoothed points into it and must not
  // be used from here on; derivative is still needed by the ridge tracers.
  work = FloatGrid(0, 0);

  // Closing bridges the gaps between the pieces of a text line, but may also join neighbouring
  // lines. Taking the obstacles out cuts those joins along the light gaps, and the fill then keeps
  // what is connected to the initial mask. It spreads through edges only, so it cannot slip
  // diagonally between two lines.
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

  // The distance to the nearest white pixel peaks along the middle of each band, which is what the
  // seeds and the ridge walk look for. The image border counts as white, so bands that run into it
  // peak inside the image too.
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
    // Finds the peaks of the distance along the middle line: a seed is set when a climb turns into
    // a fall, and the next climb has to start before another can follow. The values 0, 1, 4, 4, 1,
    // 0, 1, 0 give two seeds, at the second 4 and at the last 1. Equal values change nothing, so a
    // flat top yields its last point.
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
    // The leftward walk yields its points from the seed outwards. Reversed, and followed by the
    // seed and the rightward walk, they run from left to right in one polyline, which holds at
    // least the seed even if both walks end at once.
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
