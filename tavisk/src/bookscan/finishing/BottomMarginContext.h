#pragma once

// What one bottom-crop call knows about its page, the photograph and the outside material below
// the paper; the pixel tests and the cut validation of that call read it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/finishing/OutlineDistanceIndex.h"
#include "bookscan/finishing/PageSourceMapping.h"
#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/UVDocResult.h"
#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {

// The four probe directions of the source tests.
inline const cv::Point2f kBottomProbeDirections[4] = {
    {1.0f, 0.0f}, {0.0f, 1.0f}, {0.7071f, 0.7071f}, {0.7071f, -0.7071f}};

// Memo plane entries.
enum : uint8_t { kMemoUnknown = 0, kMemoFalse = 1, kMemoTrue = 2 };

struct BottomOutsideStatistics {
  double median = 0, p05 = 0, p95 = 0, spread = 0;
  double medianBG = 0, toleranceBG = 8, medianRG = 0, toleranceRG = 8;
};

struct BottomMarginContext {
  BottomMarginContext(const UVDocResult& page, const cv::Mat& source, const PageGeometry& geometry)
      : page(page),
        source(source),
        outline(geometry.outline),
        outlineIndex(geometry.outline),
        mapping(page, geometry, source.size()),
        rows(page.image.rows),
        columns(page.image.cols) {}

  const UVDocResult& page;
  const cv::Mat& source;
  const Polyline& outline;
  OutlineDistanceIndex outlineIndex;
  PageSourceMapping mapping;
  int rows, columns;
  // The grey page is made with the ink mask; the blurred grey holds the rows from blurredTop.
  cv::Mat grey, blurred;
  int blurredTop = 0;
  int band = 0, bandTop = 0, sourceBand = 4, margin = 3;
  std::vector<double> paperReference, correctedReference;
  BottomOutsideStatistics outside;
  std::vector<int> boundaryRow;
  double textScale = 10;
  int retreat = 4;
  // Step-4 candidate labels (band-sized) and which of them are source-exterior anchors.
  cv::Mat candidateLabels;
  std::vector<uint8_t> anchor;
  // Ink components of the whole page.
  cv::Mat inkLabels, inkStats;
  int inkCount = 0;

  cv::Point2f map(float x, float y) const { return mapping.map(x, y); }
  double outlineDistance(cv::Point2f p) const { return outlineIndex.signedDistance(p); }
  bool sample(cv::Point2f p, uint8_t* bgr) const { return sampleBgrBilinear(source, p, bgr); }
  bool inPage(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
  bool inBand(int y) const { return y >= bandTop && y < rows; }
  bool covered(int x, int y) const { return page.coverage.at<float>(y, x) >= 0.999f; }
  double greyAt(int x, int y) const { return grey.at<uint8_t>(y, x); }
  int blurredAt(int x, int y) const { return blurred.at<uint8_t>(y - blurredTop, x); }
  // The page pixel repeats the source sample within 8 on every channel.
  bool faithful(int x, int y, const uint8_t* sampled) const {
    const cv::Vec3b& p = page.image.at<cv::Vec3b>(y, x);
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(p[c]) - int(sampled[c])) > 8) return false;
    return true;
  }
  bool anchored(int x, int y) const {
    return inBand(y) && anchor[static_cast<size_t>(candidateLabels.at<int>(y - bandTop, x))];
  }
  int sourceReach() const {
    return std::max(24, static_cast<int>(std::nearbyint(0.02 * source.rows)));
  }

  int inkStat(int label, int which) const { return inkStats.at<int>(label, which); }
  cv::Rect inkBox(int label) const {
    return {inkStat(label, cv::CC_STAT_LEFT), inkStat(label, cv::CC_STAT_TOP),
            inkStat(label, cv::CC_STAT_WIDTH), inkStat(label, cv::CC_STAT_HEIGHT)};
  }
  // A component touching the page's left or right edge.
  bool inkOnSide(int label) const {
    const cv::Rect box = inkBox(label);
    return box.x == 0 || box.x + box.width == columns;
  }
  bool sideColumn(int x) const { return x < columns / 50 || x >= columns - columns / 50; }
  cv::Point clampedInkCentre(int label) const {
    const cv::Rect box = inkBox(label);
    return {std::clamp(box.x + box.width / 2, 0, columns - 1),
            std::clamp(box.y + box.height / 2, 0, rows - 1)};
  }
};

}  // namespace quendal::bookscan
