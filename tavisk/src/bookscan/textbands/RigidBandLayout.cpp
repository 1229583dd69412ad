/*
 * Turns text bands into a vertical resampling mesh: for an output point it finds the page row to
 * read. Glyph boxes are first attached to bands, which widens the rows each band moves as one
 * piece and adds curveless bands for some of the ink left over. A mesh row then takes one of two
 * routes, through whole bands with blank bridges, or through the ink intervals found beforehand at
 * each column. Both routes blend neighbouring shifts with the same ramp and leave the page's first
 * and last rows in place. Both walk their list from top to bottom, so it must be in that order.
 */
#include "bookscan/textbands/RigidBandLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

struct LeftOverInk {
  cv::Rect box;
  double cy = 0;
};

// The curve stays empty, which is how findBlankBridges recognises such a band. An extent with y
// 100 and height 21 gives centre 110 and half height 13, so the band covers rows 97 to 123.
RigidTextBand anchoredInkBand(const std::vector<LeftOverInk>& group, const cv::Rect& extent) {
  RigidTextBand band;
  band.centreY = band.referenceY = extent.y + (extent.height - 1) / 2.0;
  band.left = extent.x;
  band.right = extent.x + extent.width - 1;
  band.halfHeight = (extent.height - 1) / 2.0 + 3.0;
  for (const LeftOverInk& ink : group) band.inkBoxes.push_back(ink.box);
  return band;
}

double bandShiftAt(const std::vector<RigidTextBand>& bands, size_t i, double x, double width,
                   const std::vector<double>* shifts) {
  return shifts != nullptr ? (*shifts)[i] : bandOffsetAt(bands[i], x, width);
}

}  // namespace

// Boxes compete only for the bands present on entry. New bands go to the end of the list whatever
// their height on the page, so the list needs ordering by row again before findBlankBridges or
// bandSourceY reads it.
void attachInkToBands(std::vector<RigidTextBand>& bands, const std::vector<cv::Rect>& boxes,
                      cv::Size size, double glyphHeight) {
  const double width = size.width, h = glyphHeight;
  const size_t existing = bands.size();
  std::vector<LeftOverInk> leftOver;
  for (const cv::Rect& box : boxes) {
    const double cx = box.x + (box.width - 1) / 2.0, cy = box.y + (box.height - 1) / 2.0;
    size_t picked = existing;
    double nearest = 0.65 * h;
    for (size_t i = 0; i < existing; ++i) {
      const double d = std::abs(cy - bands[i].referenceY - bandOffsetAt(bands[i], cx, width));
      if (d < nearest) {
        nearest = d;
        picked = i;
      }
    }
    if (picked == existing) {
      leftOver.push_back({box, cy});
      continue;
    }
    RigidTextBand& band = bands[picked];
    band.inkBoxes.push_back(box);
    // A band that fades out sideways must keep its full shift across ink it has just gained, so
    // the fade edges move outside the box.
    if (band.fadeWidth > 0) {
      band.fadeLeft = std::min(band.fadeLeft, box.x - 2.0);
      band.fadeRight = std::max(band.fadeRight, box.x + box.width + 1.0);
    }
    // The half height must cover the box after the shift is removed, and the shift varies along
    // the box, hence three columns. With box rows 100 to 120, offset 3 and reference 105, the
    // distances are 12 and 8, so the half height becomes at least 14.
    for (double px : {static_cast<double>(box.x), cx, box.x + box.width - 1.0}) {
      const double o = bandOffsetAt(band, px, width);
      band.halfHeight =
          std::max(band.halfHeight, std::max(std::abs(box.y + box.height - 1 - o - band.referenceY),
                                             std::abs(box.y - o - band.referenceY)) +
                                        2.0);
    }
  }
  std::stable_sort(leftOver.begin(), leftOver.end(),
                   [](const LeftOverInk& a, const LeftOverInk& b) { return a.cy < b.cy; });
  // Members are compared with the first of the group, not with their neighbour, so a slanting
  // chain cannot grow without end. For h = 20 the limit is 8: centres 100 and 107 join, 114 starts
  // a new group.
  for (size_t start = 0; start < leftOver.size();) {
    size_t end = start + 1;
    while (end < leftOver.size() && std::abs(leftOver[end].cy - leftOver[start].cy) < 0.4 * h) ++end;
    const std::vector<LeftOverInk> group(leftOver.begin() + std::ptrdiff_t(start),
                                         leftOver.begin() + std::ptrdiff_t(end));
    cv::Rect extent = group.front().box;
    for (const LeftOverInk& ink : group) extent |= ink.box;
    // A single box is accepted at any width, while several boxes must together be wider than one
    // glyph height. Groups that fail this or are too tall get no band, and their ink then moves
    // with whatever blend covers it.
    const bool shaped = (group.size() >= 2 && extent.width > h) || group.size() == 1;
    if (shaped && extent.height < 1.8 * h) bands.push_back(anchoredInkBand(group, extent));
    start = end;
  }
}

std::vector<BlankBridge> findBlankBridges(const std::vector<RigidTextBand>& bands, cv::Size size,
                                          double glyphHeight) {
  const double lastColumn = size.width - 1.0, h = glyphHeight;
  std::vector<BlankBridge> bridges;
  for (size_t i = 0; i < bands.size();) {
    throwIfStopped();
    if (!bands[i].curve.empty()) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < bands.size() && bands[j].curve.empty()) ++j;
    bool spoiled = false;
    std::vector<std::pair<double, double>> spans;
    for (size_t k = i; k < j; ++k) {
      const RigidTextBand& band = bands[k];
      if (!band.inkBoxes.empty()) {
        for (const cv::Rect& box : band.inkBoxes)
          spans.emplace_back(std::max(0.0, box.x - 0.8 * h),
                             std::min(lastColumn, box.x + box.width - 1 + 0.8 * h));
      } else if (band.right > band.left) {
        spans.emplace_back(std::max(0.0, band.left - 0.8 * h), std::min(lastColumn, band.right + 0.8 * h));
      } else {
        // One band with neither ink nor width leaves the run's occupied columns unknown, so the
        // whole run gets no bridge.
        spoiled = true;
      }
    }
    if (!spoiled && !spans.empty()) {
      std::sort(spans.begin(), spans.end());
      std::vector<std::pair<double, double>> merged;
      // Spans are sorted by their left edge, so comparing with the last merged one is enough to
      // leave disjoint spans.
      for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second)
          merged.back().second = std::max(merged.back().second, span.second);
        else
          merged.push_back(span);
      }
      BlankBridge bridge;
      bridge.firstBand = static_cast<int>(i);
      bridge.endBand = static_cast<int>(j);
      bridge.top = i == 0 ? 0.0 : bands[i - 1].referenceY + bands[i - 1].halfHeight;
      bridge.bottom = j == bands.size() ? size.height - 1.0 : bands[j].referenceY - bands[j].halfHeight;
      bridge.taper = 2 * h;
      bridge.spans = std::move(merged);
      bridges.push_back(std::move(bridge));
    }
    i = j;
  }
  return bridges;
}

std::vector<InkInterval> inkIntervalsAtColumn(const std::vector<RigidTextBand>& bands, double x,
                                              double width, double glyphHeight) {
  const double h = glyphHeight, margin = std::max(4.0, 0.16 * h);
  std::vector<InkInterval> intervals;
  for (size_t i = 0; i < bands.size(); ++i) {
    const RigidTextBand& band = bands[i];
    const double d = bandOffsetAt(band, x, width);
    const int index = static_cast<int>(i);
    // Subtracting the offset turns page rows into output rows. The 2 rows added at both ends keep
    // glyph edges inside the part that moves rigidly.
    for (const cv::Rect& b : band.inkBoxes)
      if (b.x - margin <= x && x <= b.x + b.width - 1 + margin)
        intervals.push_back({b.y - d - 2, b.y + b.height - 1 - d + 2, d, index});
    if (band.curve.empty()) continue;
    for (const NativeRowGlyph& g : band.glyphs) {
      if (std::abs(x - g.centreX) > 0.55 * h) continue;
      // A glyph already represented by an ink box of its band is skipped; the others still need
      // protection from the blend, so their own extents are used.
      const bool covered = std::any_of(band.inkBoxes.begin(), band.inkBoxes.end(), [&](const cv::Rect& b) {
        return b.x - 2 <= g.centreX && g.centreX <= b.x + b.width + 1 &&
               std::abs((g.top + g.bottom) / 2.0 - (b.y + (b.height - 1) / 2.0)) < 0.5 * h;
      });
      if (!covered) intervals.push_back({g.top - d - 2, g.bottom - d + 2, d, index});
    }
  }
  std::stable_sort(intervals.begin(), intervals.end(),
                   [](const InkInterval& a, const InkInterval& b) { return a.top < b.top; });
  std::vector<InkInterval> merged;
  for (const InkInterval& v : intervals) {
    // Touching intervals join only when their shifts agree. Those with different shifts stay
    // separate, and where they overlap columnSourceY gives the rows to the earlier one.
    if (!merged.empty() && merged.back().bottom + 2 >= v.top &&
        std::abs(merged.back().shift - v.shift) < 1e-6)
      merged.back().bottom = std::max(merged.back().bottom, v.bottom);
    else
      merged.push_back(v);
  }
  return merged;
}

// Parabolic ends joined to a straight middle. At t = 0.1 both pieces give 0.0556 with slope 1.11,
// so value and slope are continuous, and the steepest slope stays at 1.11 where a smoothstep would
// reach 1.5. This limits the stretching in narrow gaps.
double easeRamp(double t) {
  t = std::clamp(t, 0.0, 1.0);
  if (t < 0.1) return t * t / 0.18;
  if (t <= 0.9) return (t - 0.05) / 0.9;
  return 1.0 - (1.0 - t) * (1.0 - t) / 0.18;
}

double bandSourceY(const std::vector<RigidTextBand>& bands, double x, double y, cv::Size size,
                   int skipFirst, int skipEnd, const std::vector<double>* shifts) {
  const double lastRow = size.height - 1.0;
  if (y <= 0 || y >= lastRow || x <= 0 || x >= size.width - 1.0) return y;
  double prevBottom = 0, prevShift = 0;
  for (size_t i = 0; i < bands.size(); ++i) {
    const int index = static_cast<int>(i);
    if (index >= skipFirst && index < skipEnd) continue;
    const RigidTextBand& band = bands[i];
    const double s = bandShiftAt(bands, i, x, size.width, shifts);
    const double t = band.referenceY - band.halfHeight;
    if (y < t) {
      if (t - prevBottom <= 0) return y;
      // Blends from the shift above to the shift below. With the upper band ending at row 100 with
      // shift 2, the next starting at 120 with shift 4, and y = 110, e is 0.5 and the source row
      // is 113. Above the first band the blend starts from shift 0 at row 0.
      const double e = easeRamp(std::clamp((y - prevBottom) / (t - prevBottom), 0.0, 1.0));
      return e * s + (1 - e) * prevShift + y;
    }
    prevBottom = band.referenceY + band.halfHeight;
    if (y <= prevBottom) return y + s;
    prevShift = s;
  }
  // Below the last band its shift fades to zero at the page's last row, which meets the identity
  // returned there.
  return (1 - easeRamp(std::clamp((y - prevBottom) / (lastRow - prevBottom), 0.0, 1.0))) * prevShift + y;
}

double columnSourceY(const std::vector<InkInterval>& intervals, double y, int height) {
  const double lastRow = height - 1.0;
  if (y <= 0 || y >= lastRow) return y;
  double prevBottom = 0, prevShift = 0;
  for (const InkInterval& v : intervals) {
    if (y < v.top) {
      const double e = easeRamp(std::clamp((y - prevBottom) / std::max(v.top - prevBottom, 1e-6), 0.0, 1.0));
      return (1 - e) * prevShift + y + e * v.shift;
    }
    if (y <= v.bottom) return y + v.shift;
    prevBottom = v.bottom;
    prevShift = v.shift;
  }
  return (1 - easeRamp(std::clamp((y - prevBottom) / std::max(lastRow - prevBottom, 1e-6), 0.0, 1.0))) *
             prevShift +
         y;
}

void composeBandMeshRow(const RigidBandMeshPlan& plan, int r) {
  const double width = plan.size.width, height = plan.size.height;
  const double y = r / 1024.0 * (height - 1);
  cv::Vec2f* row = plan.mesh->ptr<cv::Vec2f>(r);
  double largest = 0;
  for (int c = 0; c < kRigidMeshColumns; ++c) {
    const double x = c / 256.0 * (width - 1);
    double sy = 0;
    if (plan.nativeInkColumns) {
      sy = columnSourceY((*plan.columnIntervals)[size_t(c)], y, plan.size.height);
    } else {
      // The offsets depend on the column alone, so they are read from a table instead of being
      // evaluated again for each mesh row.
      const std::vector<double>* shifts = &(*plan.shiftTable)[size_t(c)];
      sy = bandSourceY(*plan.bands, x, y, plan.size, -1, -1, shifts);
      for (const BlankBridge& bridge : *plan.bridges) {
        if (!(bridge.top < y && y < bridge.bottom)) continue;
        double o = 0;
        for (const auto& [lo, hi] : bridge.spans) {
          // The weight o is 1 over the run's ink and falls smoothly to 0 one taper away. With a
          // taper of 40, a column 20 pixels outside a span has w = 0.5 and o = 0.5.
          const double w = std::clamp(std::max({lo - x, x - hi, 0.0}) / std::max(bridge.taper, 1.0), 0.0, 1.0);
          o = std::max(o, 1.0 - (3.0 - 2.0 * w) * w * w);
        }
        // Near its ink the run takes part in the walk; far from it the walk skips the run, so
        // blank columns blend directly between the curved bands on either side. The second walk is
        // saved where it would have no weight.
        if (o != 1.0)
          sy = bandSourceY(*plan.bands, x, y, plan.size, bridge.firstBand, bridge.endBand, shifts) * (1 - o) +
               o * sy;
        break;
      }
    }
    row[c] = cv::Vec2f(static_cast<float>(2.0 * x / (width - 1) - 1.0),
                       static_cast<float>(2.0 * sy / (height - 1) - 1.0));
    largest = std::max(largest, std::abs(sy - y));
  }
  (*plan.largestMoves)[size_t(r)] = largest;
}

}  // namespace quendal::bookscan
