// The text-line mask and the cut-off decision of the content box detector.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/DebugImages.h"
#include "imaging/BinaryImage.h"
#include "imaging/ConnectedComponentEraser.h"
#include "imaging/RasterOp.h"
#include "imaging/SlicedHistogram.h"
#include "imaging/SquaredDistanceMap.h"
#include "select_content/ContentBoxDetector.h"
#include "select_content/Garbage.h"

namespace select_content {

using imageproc::BinaryImage;
using imageproc::RopAnd, imageproc::RopDst, imageproc::RopOr, imageproc::RopSrc;
using imageproc::SlicedHistogram;
using imageproc::SquaredDistanceMap;

namespace {

BinaryImage textMaskCrop(const BinaryImage& image, const QRect& area) {
  BinaryImage crop(area.size());
  imageproc::rasterOp<RopSrc>(crop, crop.rect(), image, area.topLeft());
  return crop;
}

// Pixels that touch only at a corner count as separate components. A component without pixels
// marks the end.
int textMaskComponentCount(const BinaryImage& image) {
  imageproc::ConnectedComponentEraser eraser(image, imageproc::FourConnected);
  int count = 0;
  while (eraser.nextComponent().pixelCount != 0) ++count;
  return count;
}

// The row ranges of a block between valleys of its ink profile.
std::vector<std::pair<int, int>> textLineCandidates(const SlicedHistogram& ink) {
  std::vector<std::pair<int, int>> finished;
  std::vector<std::pair<int, int>> stack{{0, int(ink.size()) - 1}};
  while (!stack.empty()) {
    const auto [a, b] = stack.back();
    stack.pop_back();
    if (b - a + 1 < 6) continue;
    // The highest row above and below every row of the range, in one pass each way.
    std::vector<int> above(b - a + 1);
    std::vector<int> below(b - a + 1);
    for (int r = a + 1; r <= b; ++r)
      above[r - a] = std::max(r - 1 > a ? above[r - 1 - a] : 0, ink[r - 1]);
    for (int r = b - 1; r >= a; --r)
      below[r - a] = std::max(r + 1 < b ? below[r + 1 - a] : 0, ink[r + 1]);
    int best = -1;
    int bestDepth = 0;
    for (int r = a + 1; r < b; ++r) {
      const int valley = ink[r];
      const int dv = above[r - a] - valley;
      const int dw = below[r - a] - valley;
      // A valley may hold at most 2/7 of the mean of the highest rows on its two sides: between
      // peaks of 70 and 70, a row of 20 passes (20 * 3.5 = 70) and one of 21 does not.
      if (valley * 3.5 > (above[r - a] + below[r - a]) * 0.5 || dv <= 0 || dw <= 0) continue;
      // Rejects valleys where one side barely rises: depths of 100 and 4 fail, as 100 > 20 * 4.
      if (std::max(dv, dw) > 20 * std::min(dv, dw)) continue;
      if (best < 0 || dv + dw > bestDepth) {
        best = r;
        bestDepth = dv + dw;
      }
    }
    if (best < 0) {
      finished.emplace_back(a, b);
    } else {
      // The valley row goes to neither half, so the ranges keep shrinking and the splitting ends.
      stack.emplace_back(a, best - 1);
      stack.emplace_back(best + 1, b);
    }
  }
  return finished;
}

}  // namespace

// Marks the parts of each block that look like text lines. A block is cut into row ranges by its
// ink profile, a band is grown around the ink centre of each range, and the band is marked if its
// ink density, proportions and number of distance peaks suit a line of words.
BinaryImage ContentBoxDetector::estimateTextMask(const BinaryImage& ink, const BinaryImage& blocks,
                                                 DebugImages* dbg) {
  BinaryImage peaks = SquaredDistanceMap(ink, SquaredDistanceMap::TargetBlack, 0).extractPeaks();
  imageproc::rasterOp<RopAnd<RopSrc, RopDst>>(peaks, blocks);
  if (dbg) dbg->add(peaks, "ueps");

  BinaryImage mask(ink.size(), imageproc::WHITE);
  imageproc::ComponentImageEraser eraser(blocks, imageproc::FourConnected);
  for (auto component = eraser.nextComponent(); component.pixelCount != 0;
       component = eraser.nextComponent()) {
    const QRect box = component.boundingBox;
    const BinaryImage shape = eraser.componentImage();
    BinaryImage blockInk = textMaskCrop(ink, box);
    // Drops ink of other blocks that reach into this bounding box, so that h counts the ink and wd
    // the area of this block alone.
    imageproc::rasterOp<RopAnd<RopSrc, RopDst>>(blockInk, shape);
    const SlicedHistogram h(blockInk, SlicedHistogram::Rows);
    const SlicedHistogram wd(shape, SlicedHistogram::Rows);

    for (const auto& [a, b] : textLineCandidates(h)) {
      if (b - a <= 4) continue;
      long long sum = 0;
      long long weighted = 0;
      for (int r = a; r <= b; ++r) {
        sum += h[r];
        weighted += (long long)r * h[r];
      }
      if (sum == 0) continue;
      // The ink's centre of mass, rounded to a row: 10 pixels in row 4 and 30 in row 7 give (250 +
      // 20) / 40 = 6.
      const int e = int((weighted + sum / 2) / sum);
      int top = e - 3;
      int bottom = e + 2;
      if (top < a || bottom > b) continue;
      long long s = 0;
      long long w = 0;
      int widest = 0;
      for (int r = top; r <= bottom; ++r) {
        s += h[r];
        w += wd[r];
        widest = std::max(widest, wd[r]);
      }
      if (s < 0.22 * w || s > 0.65 * w) continue;
      // When one side has reached the end of the range, the other grows on alone only while the
      // band's middle is within half a row of e.
      while ((top > a || bottom < b) && std::abs(2 * e - bottom - top) <= 1) {
        const int newTop = top > a ? top - 1 : top;
        const int newBottom = bottom < b ? bottom + 1 : bottom;
        s += h[newTop] + h[newBottom];
        w += wd[newTop] + wd[newBottom];
        if (s < 0.22 * w) break;
        top = newTop;
        bottom = newBottom;
        widest = std::max({widest, wd[top], wd[bottom]});
      }
      if (s > 0.65 * w || widest < 0.6 * (bottom - top + 1)) continue;
      const QRect line(box.left(), box.top() + top, box.width(), bottom - top + 1);
      // Longer lines need more peaks: 200 x 20 pixels ask for 200 * 0.4 / 20 = 4, while 20 x 10
      // comes to 0 and skips the count.
      const int minWords = int(line.width() * 0.4 / line.height());
      if (minWords > 0 && textMaskComponentCount(textMaskCrop(peaks, line)) < minWords) continue;
      imageproc::rasterOp<RopOr<RopSrc, RopDst>>(mask, line, shape, QPoint(0, top));
    }
  }
  return mask;
}

// Decides whether the strip cut may be trimmed off, and returns newRect if so, else oldRect. The
// strip goes when its blocks lie near earlier garbage and far from the content that would remain,
// with text in the strip raising the resistance to trimming.
QRect ContentBoxDetector::tryCutoff(const BinaryImage& content, const BinaryImage& blocks,
                                    const BinaryImage& textMask, const QRect& oldRect,
                                    const QRect& newRect, const QRect& cut, Garbage& garbage,
                                    bool& retry, DebugImages* dbg) {
  retry = false;
  const auto area = [](const QRect& r) { return double(r.width()) * r.height(); };
  if (area(cut) > 0.3 * area(newRect) && cut.width() > 5 && cut.height() > 5) {
    if (dbg) dbg->add(blocks, "trim_too_much");
    return oldRect;
  }
  const int ink = content.countBlackPixels(cut);
  const int text = textMask.countBlackPixels(cut);
  // An unchanged top and bottom mean a cut at the left or right, which starts from a lower
  // resistance than one at the top or bottom.
  const bool side = newRect.top() == oldRect.top() && newRect.bottom() == oldRect.bottom();
  const double floor = side ? 0.5 : 0.65;
  double resistance = side ? 0.4 : 0.5;
  if (text != 0) {
    const int junk = garbage.image().countBlackPixels(cut);
    const double weight = text >= 5000 ? 1.0 : std::log(text) * 0.8 / std::log(5000.0) + 0.2;
    // In a side cut with 100 text pixels, 199 of ink and no junk, the weight is about 0.63 and the
    // resistance 0.5 * 0.63 * 100 / 200 + 0.5, or about 0.66. The mask marks block area, not just
    // ink, so text can exceed ink and push the value past 1, hence the clamp.
    resistance = (1 - floor) * weight * text / (ink + junk + 1) + floor;
    resistance = std::clamp(resistance, 0.0, 1.0);
  }

  BinaryImage remaining(content.size(), imageproc::WHITE);
  imageproc::rasterOp<RopSrc>(remaining, newRect, content, newRect.topLeft());
  imageproc::rasterOp<RopAnd<RopSrc, RopDst>>(remaining, newRect, blocks, newRect.topLeft());
  const SquaredDistanceMap toContent(remaining, SquaredDistanceMap::TargetBlack, 0);
  const SquaredDistanceMap& toGarbage = garbage.distanceMap();

  double sumGarbage = 0;
  double sumContent = 0;
  for (int y = cut.top(); y <= cut.bottom(); ++y) {
    for (int x = cut.left(); x <= cut.right(); ++x) {
      if (blocks.getPixel(x, y) != imageproc::BLACK) continue;
      sumGarbage += std::sqrt(double(toGarbage.data()[y * toGarbage.stride() + x]));
      sumContent += std::sqrt(double(toContent.data()[y * toContent.stride() + x]));
    }
  }
  // At a resistance of 0.66 the strip goes only if its summed distance to content is more than
  // about 1.9 times that to garbage. Without block pixels in the strip both sums are 0 and it
  // stays.
  if (sumContent * (1 - resistance) <= sumGarbage * resistance) {
    if (dbg) dbg->add(blocks, "not_trimmed");
    retry = resistance < 0.85;
    return oldRect;
  }
  // Only trimmed ink joins the garbage, where it counts in the distances of later cuts.
  garbage.add(content, cut);
  if (dbg) dbg->add(blocks, "trimmed");
  return newRect;
}

}  // namespace select_content
