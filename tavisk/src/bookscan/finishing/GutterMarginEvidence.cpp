/*
 * Measures the removable inner margin of a page whose crease was refilled from neighbouring paper,
 * using the support mask and coverage as well as brightness. An inner strip is cut out and
 * mirrored if needed so that column 0 is the gutter. The refilled crease and any even, full-height
 * shading beside it set the requested crop, and the remaining unsupported marks limit the safe
 * one. The order matters: printed strokes are found first because they can veto a shading track,
 * and only accepted tracks are left out of the protected marks. The shorter overload makes the
 * grey and ink images itself, while the longer one takes them from a caller that already has them.
 */
#include "bookscan/finishing/GutterMarginEvidence.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/pixels/PixelStatistics.h"
#include "core/RecycledMatAllocator.h"

namespace quendal::bookscan {
namespace {

constexpr const char* kCreaseSampledNote = "verified crease sampled from adjacent ink-free paper";

// Which labels hold a pixel darker than level, gathered in one pass over the label image.
std::vector<uint8_t> creaseMarginLabelsWithGreyBelow(const cv::Mat& labels, int count,
                                                     const cv::Mat& grey, int level) {
  // One flag per label, gathered together, avoids rescanning the image for each component; entry
  // 0, the background, stays 0.
  std::vector<uint8_t> below(static_cast<size_t>(count), 0);
  for (int y = 0; y < labels.rows; ++y) {
    const int* l = labels.ptr<int>(y);
    const uint8_t* g = grey.ptr<uint8_t>(y);
    for (int x = 0; x < labels.cols; ++x)
      if (l[x] > 0 && g[x] < level) below[static_cast<size_t>(l[x])] = 1;
  }
  return below;
}

}  // namespace

// The threshold needs an odd block, which the lowest bit ensures: 1600 rows give 40, then 41.
// Below about 1000 rows the floor of 25 takes over.
int creaseMarginOddBlock(int rows) { return std::max(25, cvRound(rows * 0.025) | 1); }

// The note inside page.message acts as a switch here, so its wording must match the text put there
// when the crease was sampled. The type and size tests let the measurement index all three images
// with the same coordinates.
bool creaseSampledMarginApplies(const UVDocResult& page, const cv::Mat& support) {
  const cv::Mat& image = page.image;
  return !image.empty() && image.type() == CV_8UC3 && support.type() == CV_8UC1 &&
         support.size() == image.size() && page.coverage.type() == CV_32FC1 &&
         page.coverage.size() == image.size() &&
         page.message.find(kCreaseSampledNote) != std::string::npos;
}

GutterMarginEvidence measureCreaseSampledMargin(const UVDocResult& page, const cv::Mat& support,
                                                bool innerOnRight) {
  // Tested before the conversion, because cvtColor throws on an empty image.
  if (!creaseSampledMarginApplies(page, support)) return {};
  cv::Mat grey, ink;
  cv::cvtColor(page.image, grey, cv::COLOR_BGR2GRAY);
  cv::adaptiveThreshold(grey, ink, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV,
                        creaseMarginOddBlock(grey.rows), 15);
  return measureCreaseSampledMargin(page, support, innerOnRight, grey, ink);
}

GutterMarginEvidence measureCreaseSampledMargin(const UVDocResult& page, const cv::Mat& support,
                                                bool innerOnRight, const cv::Mat& grey,
                                                const cv::Mat& pageInk) {
  if (!creaseSampledMarginApplies(page, support)) return {};
  const cv::Mat& image = page.image;
  const int width = image.cols, height = image.rows;
  // No lower bound is applied, so a tiny page can give 0; the check before the strip is cut
  // handles that.
  const int s = cvRound(0.065 * width);

  cv::Mat labels = tavisk::recycledMat(), stats, centroids;
  const int count = cv::connectedComponentsWithStats(pageInk, labels, stats, centroids, 8, CV_32S);
  std::vector<double> heights;
  for (int i = 1; i < count; ++i) {
    const int w = stats.at<int>(i, cv::CC_STAT_WIDTH), h = stats.at<int>(i, cv::CC_STAT_HEIGHT);
    if (h >= 8 && h < 0.045 * height && w >= 4 && w < 0.06 * width &&
        stats.at<int>(i, cv::CC_STAT_AREA) >= 24)
      heights.push_back(h);
  }
  const double u = std::max(12.0, percentile(heights, 0.5));  // text scale
  const int v = std::max(12, cvRound(0.4 * u));                // margin

  // Starts from the central rows and widens to take in text-sized pieces outside both side
  // margins, with v rows of clearance. On 1000 rows with v 16, a piece starting at row 50 moves
  // top from 65 to 34. bottom is exclusive.
  int top = cvRound(0.065 * height), bottom = cvRound(0.965 * height);
  for (int i = 1; i < count; ++i) {
    const int l = stats.at<int>(i, cv::CC_STAT_LEFT), t = stats.at<int>(i, cv::CC_STAT_TOP);
    const int w = stats.at<int>(i, cv::CC_STAT_WIDTH), h = stats.at<int>(i, cv::CC_STAT_HEIGHT);
    const int area = stats.at<int>(i, cv::CC_STAT_AREA);
    // Pieces touching the page's top or bottom are left out, as they may be cut off or belong to
    // the border.
    if (l > s && l + w < width - s && t > 0 && t + h < height && h >= 0.4 * u && h < 2.5 * u &&
        w >= 0.2 * u && w < 2.5 * u && area >= 1.5 * u) {
      top = std::min(top, std::max(1, t - v));
      bottom = std::max(bottom, std::min(t + h + v, height - 1));
    }
  }
  if (s <= 0 || bottom <= top) return {};

  const cv::Rect stripRect(innerOnRight ? width - s : 0, top, s, bottom - top);
  cv::Mat unsupported = support(stripRect) == 0;
  // Cloned because the flips below work in place and would otherwise mirror the caller's grey
  // image and coverage.
  cv::Mat stripGrey = grey(stripRect).clone();
  cv::Mat coverage = page.coverage(stripRect).clone();
  // After mirroring, x is the distance from the gutter on both pages.
  if (innerOnRight) {
    cv::flip(unsupported, unsupported, 1);
    cv::flip(stripGrey, stripGrey, 1);
    cv::flip(coverage, coverage, 1);
  }
  const int rows = stripRect.height;

  // Printed strokes: thin dark marks on paper the crease sampling did not vouch for.
  const int k = std::max(3, cvRound(2 * u) | 1);
  const cv::Mat column = cv::Mat::ones(k, 1, CV_8U);
  cv::Mat closedGrey;
  // A closing with a tall, one-pixel-wide column brightens dark marks shorter than about 2u but
  // leaves long vertical shading dark. The difference from the original therefore picks out
  // strokes and not the crease shadow.
  cv::morphologyEx(stripGrey, closedGrey, cv::MORPH_CLOSE, column);
  cv::Mat candidates = ((closedGrey - stripGrey) > 18) & unsupported;
  cv::Mat candidateLabels, candidateStats;
  const int candidateCount =
      cv::connectedComponentsWithStats(candidates, candidateLabels, candidateStats, centroids, 8,
                                       CV_32S);
  const std::vector<uint8_t> candidateDark =
      creaseMarginLabelsWithGreyBelow(candidateLabels, candidateCount, stripGrey, 100);
  std::vector<uint8_t> printedLabel(static_cast<size_t>(candidateCount), 0);
  for (int i = 1; i < candidateCount; ++i) {
    const int t = candidateStats.at<int>(i, cv::CC_STAT_TOP);
    const int w = candidateStats.at<int>(i, cv::CC_STAT_WIDTH);
    const int h = candidateStats.at<int>(i, cv::CC_STAT_HEIGHT);
    // A short piece at the strip's first or last row may be a cut-off fragment, so its size and
    // darkness prove nothing.
    if ((t == 0 || t + h == rows) && h < 0.4 * u) continue;
    // With u 40, a mark counts as print if it has a pixel below 100, or if it is at least 9 wide
    // and 6 tall.
    printedLabel[static_cast<size_t>(i)] =
        candidateDark[static_cast<size_t>(i)] || (w >= 0.22 * u && h >= 0.15 * u);
  }
  cv::Mat printed(stripGrey.size(), CV_8U, cv::Scalar(0));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < s; ++x)
      if (printedLabel[static_cast<size_t>(candidateLabels.at<int>(y, x))])
        printed.at<uint8_t>(y, x) = 255;

  // The refilled crease.
  int refilledRows = 0, reach = -1;
  for (int y = 0; y < rows; ++y) {
    const float* c = coverage.ptr<float>(y);
    const uint8_t* un = unsupported.ptr<uint8_t>(y);
    bool refilled = false;
    for (int x = 0; x < s; ++x)
      if (c[x] == 0.0f && un[x] == 0) {
        refilled = true;
        reach = std::max(reach, x);
      }
    refilledRows += refilled;
  }
  // Without refilled pixels in 65% of the rows there is no crease to measure from. Past this point
  // reach is at least 0.
  if (refilledRows < 0.65 * rows) return {};

  // Roll tracks: tall unsupported shading beside the crease, of even width.
  cv::Mat regions;
  // Closing along the column joins a track broken by short gaps, so its height and row widths are
  // judged as one region.
  cv::morphologyEx(unsupported, regions, cv::MORPH_CLOSE, column);
  regions |= unsupported;
  cv::Mat regionLabels, regionStats;
  const int regionCount =
      cv::connectedComponentsWithStats(regions, regionLabels, regionStats, centroids, 8, CV_32S);
  std::vector<uint8_t> rollTrack(static_cast<size_t>(regionCount), 0);
  GutterMarginEvidence evidence;
  int extent = reach;
  for (int i = 1; i < regionCount; ++i) {
    const int l = regionStats.at<int>(i, cv::CC_STAT_LEFT), t = regionStats.at<int>(i, cv::CC_STAT_TOP);
    const int w = regionStats.at<int>(i, cv::CC_STAT_WIDTH), h = regionStats.at<int>(i, cv::CC_STAT_HEIGHT);
    // A track must start within v of the crease and end more than v before the strip does, so that
    // its full width is visible. With s 130, v 16 and reach 20, it starts by column 36 and ends
    // before column 114.
    if (h < 0.85 * rows || l > v + reach || l + w >= s - v) continue;
    std::vector<double> rowWidths;
    bool printVeto = false;
    for (int y = t; y < t + h; ++y) {
      const int* lab = regionLabels.ptr<int>(y);
      int first = -1, last = -1;
      for (int x = l; x < l + w; ++x) {
        if (lab[x] != i) continue;
        if (first < 0) first = x;
        last = x;
        // Print counts against a track only where the photograph contributed to the pixel, that
        // is, where coverage is above 0.
        if (printed.at<uint8_t>(y, x) && coverage.at<float>(y, x) > 0) printVeto = true;
      }
      if (first >= 0) rowWidths.push_back(last - first + 1);
    }
    evidence.detail += " rollTrack=" + std::to_string(l) + "," + std::to_string(w) +
                       ",printVeto=" + (printVeto ? "1" : "0");
    // Compares the widest row with the median: with u 40 a spread of 16 still passes, while a
    // wider bulge keeps the region out of the crop.
    if (!printVeto &&
        percentile(rowWidths, 1) - percentile(rowWidths, 0.5) <= std::max(0.4 * u, 14.0)) {
      rollTrack[static_cast<size_t>(i)] = 1;
      extent = std::max(extent, l + w - 1);
    }
  }
  // extent is a column index: 30 with v 16 requests 46 columns, 0 to 45, and never more than the
  // strip.
  evidence.requestedCrop = std::min(extent + v, s);

  // Protected material: any other unsupported region of visible size or darkness.
  cv::Mat protectedPixels(unsupported.size(), CV_8U, cv::Scalar(0));
  // Regions that failed as tracks are kept here too, so a vetoed track limits the crop itself.
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < s; ++x)
      if (unsupported.at<uint8_t>(y, x) &&
          !rollTrack[static_cast<size_t>(regionLabels.at<int>(y, x))])
        protectedPixels.at<uint8_t>(y, x) = 255;
  cv::Mat protectedLabels, protectedStats;
  const int protectedCount = cv::connectedComponentsWithStats(protectedPixels, protectedLabels,
                                                              protectedStats, centroids, 8, CV_32S);
  const std::vector<uint8_t> protectedDark =
      creaseMarginLabelsWithGreyBelow(protectedLabels, protectedCount, stripGrey, 140);
  int limit = s;
  for (int i = 1; i < protectedCount; ++i) {
    const int l = protectedStats.at<int>(i, cv::CC_STAT_LEFT), t = protectedStats.at<int>(i, cv::CC_STAT_TOP);
    const int w = protectedStats.at<int>(i, cv::CC_STAT_WIDTH), h = protectedStats.at<int>(i, cv::CC_STAT_HEIGHT);
    // Only small, faint specks are ignored: with u 40, less than 8 pixels in both directions and
    // no pixel below 140.
    const bool isProtected = protectedDark[static_cast<size_t>(i)] || h >= 0.2 * u || w >= 0.2 * u;
    if (!isProtected || l >= limit) continue;
    // Only pieces nearer the gutter than those before them get here, so detail lists the steps
    // that lowered the limit and not every protected piece.
    limit = l;
    evidence.detail += " protected=" + std::to_string(l) + "," + std::to_string(t) + "," +
                       std::to_string(w) + "," + std::to_string(h);
  }
  // Protected material at column 40 with v 16 leaves a safe crop of 24, or less if less was
  // requested.
  evidence.safeCrop = std::max(0, std::min(limit - v, evidence.requestedCrop));
  // Signals a completed measurement; cleanGutterMargins uses this evidence only when the value is
  // exactly 1.
  evidence.continuity = 1;
  return evidence;
}

}  // namespace quendal::bookscan
