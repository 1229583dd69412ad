/*
 * Decides whether a page may be cut at a given row by asking, for each ink component that comes
 * near or below it, what explains its pixels. validateBottomCut tries the explanations in a fixed
 * order, and the first component that fails ends the attempt, sometimes raising `next` to a lower
 * row. The evidence on single pixels comes from the shared tests object, which reads the source
 * photograph. Print and speck answers depend on the label and not on the cut, so they are cached
 * between calls, while the counters restart with each one.
 */
#include "bookscan/finishing/BottomCutValidation.h"

#include <algorithm>
#include <cmath>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {
namespace {

int cutRound(double v) { return static_cast<int>(std::nearbyint(v)); }

// Calls visit(x, y) for the component's pixels in rows firstRow .. lastRow - 1 until it
// returns false; false when it did.
template <typename Visit>
bool everyInkPixel(const BottomMarginContext& c, int label, int firstRow, int lastRow,
                   Visit visit) {
  const cv::Rect box = c.inkBox(label);
  // Rows are clipped to the component's box, so 0 and c.rows mean the whole component, and a range
  // that misses the box visits nothing and returns true.
  for (int y = std::max(firstRow, box.y); y < std::min(lastRow, box.y + box.height); ++y) {
    const int* labels = c.inkLabels.ptr<int>(y);
    for (int x = box.x; x < box.x + box.width; ++x)
      if (labels[x] == label && !visit(x, y)) return false;
  }
  return true;
}

double inkCentreRow(const cv::Rect& box) { return box.y + 0.5 * box.height; }
double inkCentreColumn(const cv::Rect& box) { return box.x + 0.5 * box.width; }

}  // namespace

// Labels index the caches directly, and one entry exists even without ink. Both arguments are kept
// by reference and must outlive this object.
BottomCutValidation::BottomCutValidation(const BottomMarginContext& context,
                                         BottomMarginPixelTests& tests)
    : c(context),
      tests(tests),
      printCache(static_cast<size_t>(std::max(1, context.inkCount)), kMemoUnknown),
      speckCache(static_cast<size_t>(std::max(1, context.inkCount)), kMemoUnknown) {}

// Steps outwards until the pixels at equal distance left and right are both as light as paper and
// within 12 of each other. At text scale 20 the distances run from 3 to 12, and a corrected
// reference of 210 asks for at least 202 on both sides.
bool BottomCutValidation::pairedPaperAround(int x, int y) const {
  const double s = c.textScale, reference = c.correctedReference[static_cast<size_t>(x)] - 8;
  for (int t = std::max(3, cutRound(0.15 * s)); t <= 0.6 * s; ++t) {
    if (x - t < 0 || x + t >= c.columns) break;
    const double a = c.greyAt(x - t, y), b = c.greyAt(x + t, y);
    if (a >= reference && b >= reference && std::abs(a - b) < 12) return true;
  }
  return false;
}

// Counts strokes among the pixels that the residue test takes for a paper edge, so that print
// lying close to the edge is not dismissed with it. A component under 0.7 text scales in both
// directions is left to the neighbour search in protectedPrintComponent.
bool BottomCutValidation::componentStrokes(int label) {
  const cv::Rect box = c.inkBox(label);
  const double s = c.textScale;
  if (std::max(box.width, box.height) < 0.7 * s) return false;
  int strokes = 0;
  for (int y = std::max(box.y, c.bandTop); y < box.y + box.height; ++y) {
    throwIfStopped();
    const int* labels = c.inkLabels.ptr<int>(y);
    for (int x = box.x; x < box.x + box.width; ++x) {
      // The residue test must come first, because it records the offset and paper luma read next.
      // A positive offset puts the pixel on the paper side of its edge.
      if (labels[x] != label || !tests.physicalEdgeResidueAt(x, y, 0) ||
          tests.edgeOffset(x, y) <= 0)
        continue;
      const double paper = tests.edgePaperLuma(x, y);
      const cv::Point2f p = c.map(float(x), float(y));
      uint8_t centre[3];
      if (!c.sample(p, centre)) continue;
      const double centreLuma = bgrLuminance(centre);
      bool stroke = false;
      for (const cv::Point2f& v : kBottomProbeDirections)
        for (int r = 1; r <= 4 && !stroke; ++r) {
          const cv::Point2f pa = p + v * float(r), pb = p - v * float(r);
          uint8_t a[3], b[3];
          if (!c.sample(pa, a) || !c.sample(pb, b)) continue;
          if (c.outlineDistance(pa) < 0 || c.outlineDistance(pb) < 0) continue;
          const double la = bgrLuminance(a), lb = bgrLuminance(b);
          // Both sides must match the edge's own paper within 3 and be at least 3.5 lighter than
          // the centre: paper 200, sides 199 and 201 and centre 195 pass, as 199 - 195 is 4.
          stroke = std::abs(la - paper) <= 3 && std::abs(lb - paper) <= 3 &&
                   std::min(la, lb) - centreLuma >= 3.5;
        }
      if (stroke && ++strokes >= std::max(6.0, 0.35 * s)) return true;
    }
  }
  return false;
}

// The box centre stands for the component, whether or not that pixel belongs to it. Above the band
// the downward ray decides alone, without the flood or the sideways search.
bool BottomCutValidation::centreIsExterior(int label, bool side) {
  const cv::Point centre = c.clampedInkCentre(label);
  if (centre.y < c.bandTop) return tests.exteriorRayReaches(centre.x, centre.y, false);
  return tests.exteriorConnected(centre.x, centre.y, side);
}

bool BottomCutValidation::textLineNeighbourIsPrint(int other) {
  const int needed = std::max(4, cutRound(0.25 * c.textScale));
  int strokes = 0;
  // The visitor returns false once enough strokes are counted, so a walk cut short means print and
  // the result is negated. At text scale 20 five stroke pixels are needed.
  return !everyInkPixel(c, other, 0, c.rows, [&](int x, int y) {
    if (c.inBand(y) && tests.physicalEdgeResidueAt(x, y, 0) && tests.edgeOffset(x, y) < 0)
      return true;
    // A neighbour may lie above the band, where no edge has measured its paper, so the column's
    // reference serves instead and the contrast asked below is 6, not 3.5.
    const double paper = c.correctedReference[static_cast<size_t>(x)] - 8;
    const cv::Point2f p = c.map(float(x), float(y));
    uint8_t centre[3];
    if (!c.sample(p, centre)) return true;
    const double centreLuma = bgrLuminance(centre);
    for (const cv::Point2f& v : kBottomProbeDirections)
      for (int r = 1; r <= 4; ++r) {
        const cv::Point2f pa = p + v * float(r), pb = p - v * float(r);
        uint8_t a[3], b[3];
        if (!c.sample(pa, a) || !c.sample(pb, b)) continue;
        if (c.outlineDistance(pa) < 0 || c.outlineDistance(pb) < 0) continue;
        const double la = bgrLuminance(a), lb = bgrLuminance(b);
        if (la >= paper && lb >= paper && std::abs(la - lb) < 12 &&
            std::min(la, lb) - centreLuma >= 6)
          return ++strokes < needed;
      }
    return true;
  });
}

// A component is print through its own strokes or through a text-sized neighbour on roughly the
// same line that shows strokes. A mark too small to prove itself, such as a full stop after a
// word, is therefore protected too.
bool BottomCutValidation::protectedPrintComponent(int label) {
  uint8_t& entry = printCache[static_cast<size_t>(label)];
  if (entry != kMemoUnknown) return entry == kMemoTrue;
  entry = kMemoFalse;
  if (componentStrokes(label)) {
    entry = kMemoTrue;
    return true;
  }
  const cv::Rect box = c.inkBox(label);
  const double s = c.textScale;
  for (int i = 1; i < c.inkCount; ++i) {
    if (i == label) continue;
    const cv::Rect other = c.inkBox(i);
    if (std::abs(inkCentreRow(other) - inkCentreRow(box)) > 0.8 * s) continue;
    if (std::abs(inkCentreColumn(other) - inkCentreColumn(box)) > 6 * s) continue;
    const bool textSized =
        (other.height >= std::max(4.0, 0.2 * s) && other.width >= std::max(2.0, 0.12 * s)) ||
        other.width >= 1.5 * s;
    // Passing true lets the sideways search rule out a neighbour even when it does not touch the
    // page's side.
    if (!textSized || centreIsExterior(i, true)) continue;
    if (textLineNeighbourIsPrint(i)) {
      entry = kMemoTrue;
      return true;
    }
  }
  return false;
}

bool BottomCutValidation::printCrossesCut(int label, int cut) {
  const cv::Rect box = c.inkBox(label);
  // Touching is not crossing: a component whose last row is cut - 1 has its box end at the cut and
  // returns false.
  if (!(box.y < cut && cut < box.y + box.height)) return false;
  const double s = c.textScale;
  int rows = 0;
  for (int y = std::max(box.y, cut - cutRound(1.5 * s)); y < cut; ++y) {
    const int* labels = c.inkLabels.ptr<int>(y);
    for (int x = box.x; x < box.x + box.width; ++x) {
      if (labels[x] != label) continue;
      if (c.greyAt(x, y) >= c.paperReference[static_cast<size_t>(x)] - 30) continue;
      // Inside the band the photograph must confirm the stroke. Above it sourceStrokeAt answers
      // false for every pixel, so the darkness on the page and the paper on both sides have to
      // suffice.
      if (c.inBand(y) && !tests.sourceStrokeAt(x, y)) continue;
      if (pairedPaperAround(x, y)) {
        ++rows;
        break;
      }
    }
  }
  // Rows are counted, not pixels, so a wide mark one row high adds one. Text scale 20 asks for 2
  // rows, 30 for 4.
  return rows >= std::max(2, cutRound(0.12 * s));
}

bool BottomCutValidation::isolatedPaperTexture(int label) {
  const cv::Rect box = c.inkBox(label);
  const int area = c.inkStat(label, cv::CC_STAT_AREA);
  const double s = c.textScale;
  const bool tiny = box.width <= 3 && box.height <= 3 && area <= 3;
  const bool thin =
      !tiny && box.width <= 3 && box.height <= 0.9 * s && area <= std::max(2 * s, 3.0);
  if ((!tiny && !thin) || protectedPrintComponent(label)) return false;
  const bool paperLike = everyInkPixel(c, label, 0, c.rows, [&](int x, int y) {
    const double reference = c.paperReference[static_cast<size_t>(x)], grey = c.greyAt(x, y);
    // With a paper reference of 200 a tiny speck may be as dark as 188, while a thin line must
    // stay between 197 and 203.
    const bool bright =
        tiny ? grey >= std::max(140.0, reference - 12)
             : grey >= std::max(140.0, reference - 3) && std::abs(grey - reference) <= 3;
    return c.covered(x, y) && bright && tests.physicalEdgeResidueAt(x, y, 0) &&
           !tests.sourceStrokeAt(x, y) && tests.flatSourceAt(x, y);
  });
  if (!paperLike) return false;
  const double row = box.y + (box.height - 1) / 2.0, column = box.x + (box.width - 1) / 2.0;
  for (int i = 1; i < c.inkCount; ++i) {
    if (i == label) continue;
    const cv::Rect other = c.inkBox(i);
    if (std::abs(inkCentreRow(other) - row) > 0.8 * s) continue;
    if (std::abs(inkCentreColumn(other) - column) > 6 * s) continue;
    if (other.height < std::max(4.0, 0.2 * s) || other.height > 2.5 * s ||
        other.width < std::max(2.0, 0.12 * s))
      continue;
    if (centreIsExterior(i, c.inkOnSide(i))) continue;
    // A letter-sized neighbour that is neither outside material nor as blank as paper may be print
    // on the same line, and the mark may belong to it, so the component is not accepted.
    const bool blank = everyInkPixel(c, i, 0, c.rows, [&](int x, int y) {
      return std::abs(c.greyAt(x, y) - c.paperReference[static_cast<size_t>(x)]) <= 6 &&
             !tests.sourceStrokeAt(x, y) && tests.flatSourceAt(x, y);
    });
    if (!blank) return false;
  }
  return true;
}

bool BottomCutValidation::tinyEdgeSpeck(int label) {
  uint8_t& entry = speckCache[static_cast<size_t>(label)];
  if (entry != kMemoUnknown) return entry == kMemoTrue;
  const cv::Rect box = c.inkBox(label);
  // The print check precedes the residue walk, so a dot beside text is not written off as edge
  // residue.
  const bool speck = box.width <= 3 && box.height <= 3 && c.inkStat(label, cv::CC_STAT_AREA) <= 4 &&
                     !protectedPrintComponent(label) &&
                     everyInkPixel(c, label, 0, c.rows, [&](int x, int y) {
                       return tests.physicalEdgeResidueAt(x, y, 0);
                     });
  entry = speck ? kMemoTrue : kMemoFalse;
  return speck;
}

// Last resort for a component below the cut: leftover pixels that nothing explains may pass if
// they are few, faint, compact and ringed by outside material.
bool BottomCutValidation::unprovedPixelsPass(int label, int cut, int& next) {
  const cv::Rect box = c.inkBox(label);
  const double s = c.textScale;
  const bool side = c.inkOnSide(label);
  const bool print = protectedPrintComponent(label);
  int below = 0, explained = 0, unproved = 0;
  bool strong = false;
  cv::Rect unprovedBox;
  everyInkPixel(c, label, cut, c.rows, [&](int x, int y) {
    ++below;
    // Outside material is tested before residue, so a pixel that is both counts as explained.
    // Residue is excused but does not help reach the 95 per cent asked below.
    if (c.anchored(x, y) || tests.exteriorConnected(x, y, side)) {
      ++explained;
      return true;
    }
    if (!print && tests.physicalEdgeResidueAt(x, y, 0)) {
      ++physicalEdgeResidues;
      return true;
    }
    const cv::Rect pixel(x, y, 1, 1);
    unprovedBox = unproved++ == 0 ? pixel : (unprovedBox | pixel);
    const double luma = bgrLuminance(c.page.image.ptr<uint8_t>(y) + 3 * x);
    // Strong means darker than the larger of 120 and the reference less 70: below 140 for a
    // reference of 210, below 120 for 180.
    strong = strong || luma < std::max(c.paperReference[static_cast<size_t>(x)] - 70, 120.0);
    return true;
  });
  if (unproved == 0) return true;
  const int allowance = std::max(4, cutRound(0.2 * s));
  const bool smallBox =
      unprovedBox.width <= std::max(0.35 * s, 3.0) && unprovedBox.height <= std::max(0.18 * s, 2.0);
  // Strong leftovers refuse the cut however few they are. If they are a small flaw in explained
  // material, the next try starts past their box: one ending at row 500 and 10 high gives 502.
  if (strong) {
    if (unproved <= allowance && below > 2 * s && explained >= 0.95 * below && smallBox)
      next = std::max(next, unprovedBox.y + unprovedBox.height +
                                std::max(2, cutRound(0.2 * unprovedBox.height)));
    detailText += " unproved=" + std::to_string(unproved) + " strong=1";
    return false;
  }
  if (unproved > allowance) {
    detailText += " unproved=" + std::to_string(unproved) + " strong=0";
    return false;
  }
  if (!smallBox) return false;
  // A small faint patch inside outside material: the ring around it must be outside material.
  const double cx = unprovedBox.x + (unprovedBox.width - 1) / 2.0;
  const double cy = unprovedBox.y + (unprovedBox.height - 1) / 2.0;
  const int a = std::max(5, cutRound(0.6 * s));
  // The vertical radius is limited to a third of the rows below the cut, but at least 3, to keep
  // more of the ring under it. At text scale 20 with 18 rows left the radii are 12 and 6.
  const int b = std::min(std::max((c.rows - cut) / 3, 3), a);
  int counted = 0, exterior = 0;
  for (int k = 0; k < 24; ++k) {
    const double angle = k * 2 * M_PI / 24;
    const int px = cutRound(cx + a * std::cos(angle)), py = cutRound(cy + b * std::sin(angle));
    if (!c.inPage(px, py) || py < cut) continue;
    ++counted;
    exterior += c.covered(px, py) && tests.exteriorConnected(px, py, side);
  }
  // At least 6 ring points must count and three quarters of them be outside, so 12 points need 9.
  // Otherwise the next try goes past the whole component, not just the patch.
  if (counted <= 5 || exterior < 0.75 * counted) {
    next = std::max(next, box.y + box.height + std::max(2, cutRound(0.2 * box.height)));
    return false;
  }
  // A letter-sized component close by that is not outside material suggests a line of print, which
  // the patch could be part of.
  for (int i = 1; i < c.inkCount; ++i) {
    if (i == label) continue;
    const cv::Rect other = c.inkBox(i);
    if (other.height < 0.4 * s || other.height > 2.5 * s || other.width < 0.2 * s) continue;
    if (std::abs(inkCentreRow(other) - cy) > 0.6 * s ||
        std::abs(inkCentreColumn(other) - cx) > 3 * s)
      continue;
    const cv::Point centre = c.clampedInkCentre(i);
    if (!tests.exteriorRayReaches(centre.x, centre.y, false)) return false;
  }
  ++sourceExteriorComponents;
  return true;
}

// Handles a component that ends at or just above the cut. It passes with a clear gap, or without
// one if it starts in the band and every pixel is explained.
bool BottomCutValidation::componentAboveCutPasses(int label, int cut, int& next) {
  const cv::Rect box = c.inkBox(label);
  const int bottom = box.y + box.height;
  const double s = c.textScale;
  const bool side = c.inkOnSide(label);
  const bool print = protectedPrintComponent(label);
  // A height of 40 with a retreat of 6 gives min(8, 6) = 6 rows; results under 3 become 2.
  int gap = std::min(cutRound(0.2 * box.height), c.retreat);
  if (gap < 3) gap = 2;
  const bool nearSide = box.x < c.columns / 20 || box.x + box.width > c.columns - c.columns / 20;
  // A tall, narrow mark at the page's side that is not print may come within 2 rows of the cut,
  // provided its last rows show no source stroke and any rough spots there are mere specks.
  if (box.height > 2 * s && box.width < s && nearSide && !print) {
    const int first = std::max(box.y, bottom - c.retreat);
    cv::Mat rough = cv::Mat::zeros(bottom - first, box.width, CV_8U);
    const bool strokeFree = everyInkPixel(c, label, first, bottom, [&](int x, int y) {
      if (tests.sourceStrokeAt(x, y)) return false;
      if (!tests.flatSourceAt(x, y)) rough.at<uint8_t>(y - first, x - box.x) = 255;
      return true;
    });
    if (strokeFree) {
      cv::Mat labels, stats, centroids;
      const int blobs =
          cv::connectedComponentsWithStats(rough, labels, stats, centroids, 8, CV_32S);
      bool tinyBlobs = true;
      for (int i = 1; i < blobs && tinyBlobs; ++i)
        tinyBlobs = stats.at<int>(i, cv::CC_STAT_WIDTH) <= 3 &&
                    stats.at<int>(i, cv::CC_STAT_HEIGHT) <= 3 &&
                    stats.at<int>(i, cv::CC_STAT_AREA) <= 4;
      if (tinyBlobs) gap = 2;
    }
  }
  if (cut - bottom >= gap) return true;
  const bool explained =
      box.y >= c.bandTop && everyInkPixel(c, label, 0, c.rows, [&](int x, int y) {
        return c.anchored(x, y) || tests.exteriorConnected(x, y, side) ||
               (!print && tests.physicalEdgeResidueAt(x, y, 0));
      });
  if (explained) return true;
  // The proposed row gives this component its gap: a bottom of 498 and a gap of 5 lead to 503.
  next = std::max(next, bottom + gap);
  return false;
}

bool BottomCutValidation::validateBottomCut(int cut, int& next) {
  sourceExteriorComponents = isolatedSourcePaperTexture = physicalEdgeResidues = 0;
  if (c.inkCount < 2) return true;
  const int width = c.columns;
  for (int label = 1; label < c.inkCount; ++label) {
    throwIfStopped();
    const cv::Rect box = c.inkBox(label);
    const int bottom = box.y + box.height;
    // With a cut at 500 and a retreat of 6, a component ending at 494 is skipped and one ending at
    // 495 is examined.
    if (bottom <= cut - c.retreat) continue;
    detailText = " proposedEnd=" + std::to_string(cut) + " component=" + std::to_string(box.x) +
                 "," + std::to_string(box.y) + "," + std::to_string(box.width) + "," +
                 std::to_string(box.height);
    const bool side = c.inkOnSide(label);
    // A very wide component is first judged by mass. Pixels below the cut and deeper inside the
    // outline than sourceBand count against it unless they are exterior at or under the boundary
    // row, or residue. On a page 1000 wide more than 150 refuse the cut; passing here does not
    // spare it the tests below.
    if (box.width > 0.45 * width) {
      const bool print = protectedPrintComponent(label);
      int inside = 0;
      everyInkPixel(c, label, cut, c.rows, [&](int x, int y) {
        if (c.outlineDistance(c.map(float(x), float(y))) <= c.sourceBand) return true;
        const int boundary = c.boundaryRow[static_cast<size_t>(x)];
        const bool exterior =
            boundary < c.rows && y >= boundary && tests.exteriorConnected(x, y, side);
        const bool residue = !print && tests.physicalEdgeResidueAt(x, y, 0);
        inside += !exterior && !residue;
        return true;
      });
      if (inside > 0.15 * width) return false;
    }
    if (tinyEdgeSpeck(label)) {
      everyInkPixel(c, label, cut, c.rows, [&](int, int) {
        ++physicalEdgeResidues;
        return true;
      });
      continue;
    }
    if (printCrossesCut(label, cut)) {
      detailText += " retained-print";
      return false;
    }
    if (bottom <= cut) {
      if (!componentAboveCutPasses(label, cut, next)) return false;
      continue;
    }
    // From here on the component reaches below the cut. Print refuses it even when printCrossesCut
    // found nothing, as with a word lying wholly below the cut.
    if (protectedPrintComponent(label)) {
      detailText += " print-context";
      return false;
    }
    const bool allAnchored =
        everyInkPixel(c, label, cut, c.rows, [&](int x, int y) { return c.anchored(x, y); });
    if (allAnchored) continue;
    if (isolatedPaperTexture(label)) {
      ++isolatedSourcePaperTexture;
      continue;
    }
    const bool allExterior = everyInkPixel(c, label, cut, c.rows, [&](int x, int y) {
      return c.anchored(x, y) || tests.exteriorConnected(x, y, side);
    });
    if (allExterior) {
      ++sourceExteriorComponents;
      continue;
    }
    if (!unprovedPixelsPass(label, cut, next)) return false;
  }
  return true;
}

}  // namespace quendal::bookscan
