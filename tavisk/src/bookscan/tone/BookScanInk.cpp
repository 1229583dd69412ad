/*
 * Builds the black-and-white page through a chain of masks, each derived from the one before.
 * Local statistics drive a pixel pass that yields a Sauvola mask, a mask of strong thin strokes
 * and the valley depth behind it. Text-like Sauvola components are then dilated into a text-line
 * zone, which decides which strong strokes join the ink, which marks may be removed and where gaps
 * may be bridged. Ink is 255 in all the working masks and is inverted once at the end. Pixel
 * counts are taken between the steps, so their order also fixes what the result reports.
 */
#include "bookscan/tone/BookScanInk.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/ComponentPixels.h"
#include "bookscan/pixels/FinishingBands.h"
#include "bookscan/pixels/FinishingPixels.h"
#include "bookscan/tone/InkEvidence.h"

namespace quendal::bookscan {
namespace {

// Stored in the result before the empty-page return, so an empty page carries it as well.
constexpr const char* kMethod = "book-scan-ink-v2";

// A wrong type or size sets the flag before the loop, so mismatched planes are never read. Those
// cases share the exception and the message of a real overlap.
void checkRepairMask(const cv::Mat& mask, const cv::Mat& coverage) {
  if (mask.empty()) return;
  bool overlaps = mask.type() != CV_8UC1 || mask.size() != coverage.size();
  for (int y = 0; y < mask.rows && !overlaps; ++y) {
    const uint8_t* m = mask.ptr<uint8_t>(y);
    const float* c = coverage.ptr<float>(y);
    for (int x = 0; x < mask.cols; ++x) {
      if (m[x] != 0 && c[x] > 0.0f) {
        overlaps = true;
        break;
      }
    }
  }
  if (overlaps)
    throw std::invalid_argument("Paper presentation repair cannot replace observed ink coverage");
}

// Both planes are CV_32F and have the size of the page.
struct LocalStatistics {
  cv::Mat mean, deviation;
};

// Coverage-weighted mean and deviation over W x W windows.
LocalStatistics localStatistics(const cv::Mat& n, const cv::Mat& cov, int W) {
  // The two planes hold coverage times value and coverage times value squared, the sums needed for
  // a weighted mean and variance in a single pass of filters.
  cv::Mat weighted = finishing::finishingPlane(n.size(), CV_32F);
  cv::Mat squared = finishing::finishingPlane(n.size(), CV_32F);
  finishing::forEachRowBand(n.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const uint8_t* g = n.ptr<uint8_t>(y);
      const float* c = cov.ptr<float>(y);
      float* v1 = weighted.ptr<float>(y);
      float* v2 = squared.ptr<float>(y);
      for (int x = 0; x < n.cols; ++x) {
        const float value = g[x];
        v1[x] = value * c[x];
        v2[x] = v1[x] * value;
      }
    }
  });
  cv::Mat area, sum, sumSquares;
  finishing::bandedBoxFilter(cov, area, W, cv::BORDER_REFLECT);
  finishing::bandedBoxFilter(weighted, sum, W, cv::BORDER_REFLECT);
  finishing::bandedBoxFilter(squared, sumSquares, W, cv::BORDER_REFLECT);
  LocalStatistics stats;
  stats.mean = finishing::finishingPlane(n.size(), CV_32F);
  stats.deviation = finishing::finishingPlane(n.size(), CV_32F);
  finishing::forEachRowBand(n.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const float* a = area.ptr<float>(y);
      const float* s1 = sum.ptr<float>(y);
      const float* s2 = sumSquares.ptr<float>(y);
      float* mu = stats.mean.ptr<float>(y);
      float* sigma = stats.deviation.ptr<float>(y);
      for (int x = 0; x < n.cols; ++x) {
        // Dividing by the filtered coverage cancels the uncovered part: a window half covered by
        // paper of 240 still gives a mean of 240, not 120. Without any coverage the sums are 0
        // too, so mean and deviation become 0.
        const float A = std::max(a[x], 0.00001f);
        mu[x] = s1[x] / A;
        const float m2 = s2[x] / A;
        // Values of 100 and 200 in equal parts give a mean of 150 and a deviation of 50. The max
        // guards the root against a variance that rounding has pushed below 0.
        sigma[x] = std::sqrt(std::max(m2 - mu[x] * mu[x], 0.0f));
      }
    }
  });
  return stats;
}

// Per component: pixels inside the text-line zone, summed darkness below paper and valley depth.
struct ZoneStats {
  std::vector<int64_t> inZone;
  std::vector<double> darkSum, valleySum;
};

// The vectors are indexed by component label, so they have one entry per label including 0, which
// the callers skip. Darkness is measured from 245, hence a pixel lighter than that lowers its
// component's sum.
ZoneStats zoneStatistics(const finishing::Components& components, const cv::Mat& zone,
                         const cv::Mat& n, const cv::Mat& valley) {
  ZoneStats stats{std::vector<int64_t>(components.count, 0),
                  std::vector<double>(components.count, 0.0),
                  std::vector<double>(components.count, 0.0)};
  finishing::forEachComponentPixel(components, [&](int label, int x, int y) {
    if (zone.ptr<uint8_t>(y)[x] != 0) ++stats.inZone[label];
    stats.darkSum[label] += 245.0 - n.ptr<uint8_t>(y)[x];
    stats.valleySum[label] += valley.ptr<float>(y)[x];
  });
  return stats;
}

}  // namespace

namespace {

// The ink evidence's planes and numbers the steps read.
struct BookInkInputs {
  // These two are references to planes owned elsewhere, so the struct must not outlive the
  // evidence it was built from.
  const cv::Mat& n;
  const cv::Mat& cov;
  cv::Size size;
  // The struct is filled by position. In order these are faint ink retention, speckle removal,
  // bleed-through suppression, character height and stroke width; swapping two of them would still
  // compile.
  float f, s, b, K, w;
  int d;
};

// The Sauvola and strong masks of the pixel pass with the valley depth it read.
struct BookInkPlanes {
  cv::Mat sauvola, strong, valley;
};

// The pixel pass.
BookInkPlanes bookInkPixelPass(const BookInkInputs& in, const LocalStatistics& local,
                               const finishing::UsablePlane& usable, float k) {
  const cv::Mat& n = in.n;
  const cv::Mat& cov = in.cov;
  const cv::Size size = in.size;
  const float f = in.f;
  const int d = in.d;
  BookInkPlanes planes;
  // The planes must start at zero, because the loop writes just the pixels that pass and skips the
  // uncovered ones.
  cv::Mat& sauvola = planes.sauvola = finishing::zeroPlane(size, CV_8UC1);
  cv::Mat& strong = planes.strong = finishing::zeroPlane(size, CV_8UC1);
  cv::Mat& valley = planes.valley = finishing::zeroPlane(size, CV_32F);
  finishing::forEachRowBand(size.height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      finishing::checkRow(y);
      const uint8_t* nr = n.ptr<uint8_t>(y);
      const float* c = cov.ptr<float>(y);
      const float* mu = local.mean.ptr<float>(y);
      const float* sigma = local.deviation.ptr<float>(y);
      uint8_t* sv = sauvola.ptr<uint8_t>(y);
      uint8_t* st = strong.ptr<uint8_t>(y);
      float* va = valley.ptr<float>(y);
      const finishing::NeighbourRows rows(usable, n, cov, y);
      for (int x = 0; x < size.width; ++x) {
        if (c[x] < 0.5f) continue;
        const float value = nr[x];
        // Sauvola test: the threshold drops well below the mean on flat paper and comes closer to
        // it where contrast is high.
        const bool dark = mu[x] * (1.0f + k * (sigma[x] / 128.0f - 1.0f)) >= value;
        if (dark) sv[x] = 255;
        // Finds ink too faint for the Sauvola test. With f = 0.5 a pixel must be 12 below the
        // local mean and 13 below 245: a value of 220 with a mean of 235 qualifies, although the
        // Sauvola threshold there is near 195 when the deviation is about 10.
        const bool strongCandidate =
            mu[x] - value >= 18.0f - 12.0f * f && 245.0f - value >= 18.0f - 10.0f * f;
        // The valley depth is read only on Sauvola and strong pixels (0 elsewhere).
        if (!dark && !strongCandidate) continue;
        // The best contrast over the directions is taken, so a stroke counts whichever way it
        // runs. A strong candidate also needs this depth, 7 at f = 0.5, which rejects broad
        // shading that has no lighter sides.
        float deepest = 0.0f;
        for (const auto& u : finishing::kDirections)
          deepest = std::max(deepest, rows.pairContrast(x, u[0], u[1], d));
        va[x] = deepest;
        if (strongCandidate && deepest >= 10.0f - 6.0f * f) st[x] = 255;
      }
    }
  });
  return planes;
}

// Text components of the Sauvola mask, which mark the text-line zone.
cv::Mat bookInkTextPixels(const BookInkInputs& in, const cv::Mat& sauvola, int& textCount) {
  const cv::Mat& n = in.n;
  const float K = in.K, w = in.w;
  const finishing::Components candidates(sauvola);
  // Starts at 255 so that the minimum works from the first pixel of each component.
  std::vector<int> darkest(candidates.count, 255);
  finishing::forEachComponentPixel(candidates, [&](int label, int x, int y) {
    darkest[label] = std::min<int>(darkest[label], n.ptr<uint8_t>(y)[x]);
  });
  std::vector<uint8_t> text(candidates.count, 0);
  for (int label = 1; label < candidates.count; ++label) {
    finishing::checkLabel(label);
    // Text needs one really dark pixel and enough size. For K = 40 and w = 4 that is a longest
    // side of at least 10 and an area of at least 32. The count is added to the caller's variable,
    // which must start at 0, and later decides whether the clean-up runs.
    if (darkest[label] <= 180 && candidates.maxSide(label) >= std::max(0.25 * K, 5.0) &&
        candidates.area(label) >= std::max(2.0 * w * w, 5.0)) {
      text[label] = 1;
      ++textCount;
    }
  }
  return finishing::maskOfLabels(candidates.labels, text);
}

// Accepted strong components join the ink (faint ink retained).
void addBookInkStrongStrokes(const BookInkInputs& in, const BookInkPlanes& planes,
                             const cv::Mat& zone, const cv::Mat& grownSauvola, cv::Mat& ink) {
  const cv::Size size = in.size;
  const float f = in.f, K = in.K, w = in.w;
  const finishing::Components strokes(planes.strong);
  const ZoneStats stats = zoneStatistics(strokes, zone, in.n, planes.valley);
  std::vector<uint8_t> accepted(strokes.count, 0);
  for (int label = 1; label < strokes.count; ++label) {
    finishing::checkLabel(label);
    const double maxSide = strokes.maxSide(label);
    const double area = strokes.area(label);
    // A long thin mark is accepted even outside the zone, such as a ruled line. With K = 40 and w
    // = 4 it must be at least 30 long, and at that length its area may be up to 720.
    const bool longThin = maxSide >= 0.75 * K && area <= 6.0 * w * maxSide;
    // Other marks must touch the zone and have some size. At f of 0.8 or more small dots pass too,
    // provided their valley depth is at least 80 percent of their darkness, meaning they stand out
    // sharply from their surroundings.
    const bool zoned =
        stats.inZone[label] > 0 && ((maxSide >= std::max(0.25 * K, 4.0) && area >= 4) ||
                                    (f >= 0.8f && area <= std::max(9.0 * w * w, 9.0) &&
                                     stats.valleySum[label] >= 0.8 * stats.darkSum[label]));
    accepted[label] = longThin || zoned;
  }
  finishing::forEachRowBand(size.height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const int* l = strokes.labels.ptr<int>(y);
      const uint8_t* grown = grownSauvola.ptr<uint8_t>(y);
      uint8_t* out = ink.ptr<uint8_t>(y);
      for (int x = 0; x < size.width; ++x) {
        const int label = l[x];
        if (label == 0 || !accepted[label]) continue;
        // Below f = 0.4 an accepted stroke that touches the zone adds just the pixels inside the
        // grown Sauvola mask, so it cannot thicken the letters much. Strokes wholly outside the
        // zone are added in full.
        if (grown[x] != 0 || stats.inZone[label] == 0 || f >= 0.4f) out[x] = 255;
      }
    }
  });
}

// Specks and show-through outside the zone leave the ink (at least 6 text components).
cv::Mat cleanBookInkComponents(const BookInkInputs& in, const cv::Mat& ink, const cv::Mat& zone,
                               const cv::Mat& valley) {
  const float f = in.f, s = in.s, b = in.b, K = in.K, w = in.w;
  const finishing::Components marks(ink);
  const ZoneStats stats = zoneStatistics(marks, zone, in.n, valley);
  std::vector<uint8_t> kept(marks.count, 1);
  // Label 0 is the background and would turn the whole page to ink if kept.
  kept[0] = 0;
  for (int label = 1; label < marks.count; ++label) {
    finishing::checkLabel(label);
    // A single pixel inside the zone is enough to keep a component, which protects dots and
    // accents near text.
    if (stats.inZone[label] != 0) continue;
    const double area = marks.area(label);
    const double maxSide = marks.maxSide(label);
    // With K = 40, w = 4 and s = 0.5 a speck has an area below 40 and a longest side below 6.4. A
    // strength of 0 turns the test off.
    const bool speckle = s > 0.0f && area < std::max(0.012 * K * K * s, (1.0 + 3.0 * s) * w * w) &&
                         maxSide < std::max(0.16 * K, 3.0);
    // Show-through is pale and soft, so all the limits must hold together. With f = 0.5 and b =
    // 0.5, a mean darkness of 28 and a mean valley depth of 10 pass 31.2 and 13, and 0.75 x 28 =
    // 21 exceeds 10, so the mark is dropped. Retaining more faint ink lowers the darkness limit.
    const bool showThrough = b > 0.0f &&
                             stats.darkSum[label] / area < (1.0 - 0.6 * f) * 32.0 * b + 20.0 &&
                             stats.valleySum[label] / area < 18.0 * b + 4.0 &&
                             0.75 * stats.darkSum[label] > stats.valleySum[label];
    if (speckle || showThrough) kept[label] = 0;
  }
  return finishing::maskOfLabels(marks.labels, kept);
}

// Short gaps in strokes bridged inside the text-line zone.
void bridgeBookInkGaps(const BookInkInputs& in, const finishing::UsablePlane& usable,
                       const cv::Mat& ink, const cv::Mat& zone, cv::Mat& repaired) {
  const cv::Mat& cov = in.cov;
  const cv::Size size = in.size;
  const float f = in.f, w = in.w;
  const int d = in.d;
  // A stroke width of 2 allows gaps of up to 2 pixels and a width of 4 up to 3.
  const int maxGap = std::clamp(finishing::roundEven(0.8 * w), 1, 3);
  const float minDark = 14.0f - 8.0f * f;
  // The bounds are tested before the read, so callers may probe positions outside the page.
  auto isInk = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < size.width && y < size.height && ink.at<uint8_t>(y, x) != 0;
  };
  // Bands only read ink; a bridge may reach into another band's rows, so each band lists its
  // bridged pixels and they are set afterwards.
  std::vector<std::vector<cv::Point>> bridged((size.height + 63) / 64);  // by first row / 64
  finishing::forEachRowBand(size.height, [&](int begin, int end) {
    // Each slot belongs to one 64-row block, which relies on no two bands starting in the same
    // block; otherwise they would append to one list at the same time.
    std::vector<cv::Point>& found = bridged[begin / 64];
    for (int y = begin; y < end; ++y) {
      finishing::checkRow(y);
      const uint8_t* inkRow = ink.ptr<uint8_t>(y);
      const uint8_t* zoneRow = zone.ptr<uint8_t>(y);
      const float* c = cov.ptr<float>(y);
      for (int x = 0; x < size.width; ++x) {
        if (inkRow[x] != 0 || zoneRow[x] == 0 || c[x] < 0.5f) continue;
        for (const auto& u : finishing::kDirections) {
          const int dx = u[0], dy = u[1];
          // A gap is entered from its first empty pixel, directly after ink, and must end on ink
          // within maxGap steps. Both ends are therefore inside the page, and so is every pixel
          // read between them.
          if (!isInk(x - dx, y - dy)) continue;
          for (int gap = 1; gap <= maxGap; ++gap) {
            if (!isInk(x + gap * dx, y + gap * dy)) continue;
            bool pass = true;
            for (int i = 0; i < gap && pass; ++i) {
              const int gx = x + i * dx, gy = y + i * dy;
              if (cov.at<float>(gy, gx) < 0.5f) {
                pass = false;
                break;
              }
              // Each gap pixel must be somewhat dark itself and darker than its two sides across
              // the stroke, hence the turned direction (-dy, dx). A darkness of 30 needs a
              // contrast of 12, and 10 needs the minimum of 4. Clean paper between two letters
              // fails this.
              const float D = 245.0f - usable.value(gx, gy);
              pass = D >= minDark &&
                     usable.pairContrast(gx, gy, -dy, dx, d) >= std::max(0.4f * D, 4.0f);
            }
            if (!pass) continue;
            for (int i = 0; i < gap; ++i) found.push_back({x + i * dx, y + i * dy});
          }
        }
      }
    }
  });
  // A pixel may be listed more than once, which does no harm as it is just set to 255. Since ink
  // itself is unchanged, a bridge never becomes the start of another bridge.
  for (const auto& band : bridged)
    for (const cv::Point& p : band) repaired.at<uint8_t>(p) = 255;
}

}  // namespace

// Strengths are checked before any measuring, so a bad one throws even for an empty page. An empty
// page returns after its evidence has been reported, without a binary image or an elapsed time.
BookBinarizationResult binarizeBookScanInk(const qd_bookscan_effect_request& request,
                                           const BinarizationConfig& config) {
  finishing::checkBinarizationStrengths(config);
  reportStage("book-binarization");
  const int64_t start = steadyNowNanoseconds();
  const InkEvidence evidence = measureInkEvidence(request.page, request.coverage);
  const cv::Mat& cov = evidence.coverage;
  checkRepairMask(request.paper_repair_mask, cov);

  BookBinarizationResult result;
  reportInkEvidence(evidence, result);
  result.evidenceMethod = kMethod;
  if (request.page.empty()) return result;

  const float f = config.faintInkRetention;
  const float K = evidence.characterHeight;
  const float w = evidence.strokeWidth;
  const cv::Mat& n = evidence.normalizedGray;
  const cv::Size size = n.size();

  // Setting the lowest bit makes the window odd, so it is centred on its pixel: K = 40 gives 46,
  // then 47.
  const int W = std::max(3, finishing::roundEven(std::clamp(1.15 * K, 15.0, 151.0)) | 1);
  const LocalStatistics local = localStatistics(n, cov, W);
  // Retaining more faint ink lowers k and raises the threshold. On flat paper of 240 it is about
  // 181 at f = 0 and 210 at f = 1.
  const float k = 0.18f + 0.12f * (0.55f - f);
  const int d = std::clamp(finishing::roundEven(w), 2, 4);
  const BookInkInputs in{n, cov, size, f, config.speckleRemoval, config.bleedthroughSuppression,
                         K, w,   d};

  const finishing::UsablePlane usable(n, cov);
  const BookInkPlanes planes = bookInkPixelPass(in, local, usable, k);
  int textCount = 0;
  const cv::Mat textPixels = bookInkTextPixels(in, planes.sauvola, textCount);
  // The zone reaches much further in one dimension than in the other, so the letters of a line
  // merge into a band while neighbouring lines stay mostly apart.
  const cv::Mat zone = finishing::bandedDilated(textPixels, finishing::oddWindow(2.4 * K),
                                                finishing::oddWindow(0.7 * K));
  const cv::Mat grownSauvola = finishing::bandedDilated(planes.sauvola, 3, 3);
  cv::Mat ink = finishing::bandedCopy(planes.sauvola);
  // At f = 0 the ink is the Sauvola mask alone.
  if (f > 0.0f) addBookInkStrongStrokes(in, planes, zone, grownSauvola, ink);

  result.initialInkPixels = finishing::bandedCountNonZero(ink);
  const cv::Mat initialInk = ink;  // the clean-up below makes a new plane
  throwIfStopped();

  // With fewer than 6 text components the zone says too little about where text lies, so nothing
  // is removed and the removed count is 0.
  if (textCount >= 6) ink = cleanBookInkComponents(in, ink, zone, planes.valley);
  result.removedInkPixels = finishing::bandedCountNonZero(finishing::bandedAndNot(initialInk, ink));
  throwIfStopped();

  // Bridging writes to a copy because it reads ink throughout, and the repaired count compares the
  // two planes.
  cv::Mat repaired = finishing::bandedCopy(ink);
  if (config.repairStrokes) bridgeBookInkGaps(in, usable, ink, zone, repaired);
  throwIfStopped();
  result.repairedInkPixels = finishing::bandedCountNonZero(finishing::bandedAndNot(repaired, ink));
  // The inversion gives black ink, 0, on white paper, 255.
  result.binary = finishing::bandedNot(repaired);
  result.elapsedMs = finishing::millisecondsSince(start);
  return result;
}

}  // namespace quendal::bookscan
