/*
 * Works on a two-page spread and decides for each page separately which outer-margin pixels to
 * blank. A first pass over the rows takes a paper brightness from the source photo, just inward of
 * the margin; a second compares the margin pixels with it and maps the darker ones back to the
 * source, where they must miss the page outline. Both passes go through one PageSourceMapping
 * built from the page's grid. The work happens on copies of the pages, which replace the caller's
 * only after both are done.
 */
#include "bookscan/finishing/OuterPaperLayer.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <string>

#include "bookscan/finishing/PageSourceMapping.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {
namespace {

int outerLayerRound(double v) { return static_cast<int>(std::nearbyint(v)); }

// The later passes read the image as 3-byte pixels and the coverage as floats at the same
// coordinates, so types and sizes must match before any at() call.
bool outerLayerPageQualifies(const UVDocResult& page) {
  return page.success && page.usedModel && !page.contentRisk && page.image.type() == CV_8UC3 &&
         page.coverage.type() == CV_32F && page.coverage.size() == page.image.size();
}

// The median luminance of bright, uniform source paper just inward of the outer margin; 0 when
// the row has too little of it.
double outerPaperReference(const UVDocResult& page, int y, int margin, bool leftPage,
                           const cv::Mat& source, const cv::Mat& outlineMask,
                           const PageSourceMapping& mapping) {
  const int columns = page.image.cols;
  int candidates = 0;
  std::vector<double> uniform;
  // Starts 4 columns past the margin so that the reference never comes from pixels that may be
  // blanked. With a margin of 25 it reads the 17 columns 29 to 45, counted from the outer edge.
  for (int j = margin + 4; j <= margin + 20; ++j) {
    const int x = leftPage ? j : columns - 1 - j;
    if (x < 2 || x >= columns - 2 || page.coverage.at<float>(y, x) < 0.999f) continue;
    const cv::Point2f p = mapping.map(float(x), float(y));
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const int X = outerLayerRound(p.x), Y = outerLayerRound(p.y);
    // Keeps the 5 x 5 window read below inside the source image.
    if (X < 2 || X >= source.cols - 2 || Y < 2 || Y >= source.rows - 2 ||
        !outlineMask.at<uint8_t>(Y, X))
      continue;
    uint8_t sample[3];
    if (!sampleBgrBilinear(source, p, sample) || bgrLuminance(sample) < 145) continue;
    // Counted before the flatness test, so that the share of flat samples can be judged below.
    ++candidates;
    bool flat = true;
    for (int k = -2; k <= 2 && flat; ++k)
      for (int i = -2; i <= 2 && flat; ++i) {
        const uint8_t* q = source.ptr<uint8_t>(Y + k) + 3 * (X + i);
        for (int ch = 0; ch < 3; ++ch) flat = flat && std::abs(int(q[ch]) - int(sample[ch])) <= 10;
      }
    if (flat) uniform.push_back(bgrLuminance(sample));
  }
  // With 17 candidates at least 14 must be flat (0.8 * 17 = 13.6); with 8, all of them.
  if (candidates < 8 || uniform.size() < 0.8 * candidates || uniform.size() < 8) return 0;
  return percentile(uniform, 0.5);
}

// Whether the floor cell of the source point lies wholly outside the dilated outline.
bool outsideOutline(cv::Point2f p, const cv::Mat& outlineMask) {
  // A position that can't be checked counts as not outside, so its pixel is kept.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  const int X = static_cast<int>(std::floor(p.x)), Y = static_cast<int>(std::floor(p.y));
  if (X < 0 || Y < 0 || X + 1 >= outlineMask.cols || Y + 1 >= outlineMask.rows) return false;
  return !outlineMask.at<uint8_t>(Y, X) && !outlineMask.at<uint8_t>(Y, X + 1) &&
         !outlineMask.at<uint8_t>(Y + 1, X) && !outlineMask.at<uint8_t>(Y + 1, X + 1);
}

void selectOuterLayerOfPage(UVDocResult& page, bool leftPage, const cv::Mat& source,
                            const PageGeometry& geometry) {
  const int rows = page.image.rows, columns = page.image.cols;
  // 1000 columns give a margin of 25; 200 would give 5 and are raised to 8.
  const int margin = std::max(8, outerLayerRound(0.025 * columns));
  std::vector<cv::Point> outline;
  for (const cv::Point2f& p : geometry.outline)
    outline.emplace_back(outerLayerRound(p.x), outerLayerRound(p.y));
  if (outline.size() < 8) return;
  cv::Mat outlineMask = cv::Mat::zeros(source.size(), CV_8U);
  cv::fillPoly(outlineMask, std::vector<std::vector<cv::Point>>{outline}, 255, cv::LINE_8);
  // Grows the outline by 2 pixels each way, so that rounding of its points doesn't put paper at
  // the border outside.
  cv::dilate(outlineMask, outlineMask, cv::Mat::ones(5, 5, CV_8U));
  const PageSourceMapping mapping(page, geometry, source.size());
  cv::Mat grey;
  cv::cvtColor(page.image, grey, cv::COLOR_BGR2GRAY);
  std::vector<double> reference(static_cast<size_t>(rows), 0);
  int referenced = 0;
  for (int y = 0; y < rows; ++y) {
    if (y % 32 == 0) throwIfStopped();
    reference[size_t(y)] =
        outerPaperReference(page, y, margin, leftPage, source, outlineMask, mapping);
    referenced += reference[size_t(y)] > 0;
  }
  // With 1000 rows, at least 700 need a reference, otherwise the page stays unchanged.
  if (referenced < 0.7 * rows) return;
  cv::Mat selected = cv::Mat::zeros(page.image.size(), CV_8U);
  for (int y = 0; y < rows; ++y) {
    if (y % 32 == 0) throwIfStopped();
    const double r = reference[size_t(y)];
    if (r <= 0) continue;
    for (int k = 0; k < margin && k < columns; ++k) {
      const int x = leftPage ? k : columns - 1 - k;
      // A reference of 200 lets only grey levels below 188 through. Testing this first also spares
      // the mapping for the other pixels.
      if (page.coverage.at<float>(y, x) < 0.999f || grey.at<uint8_t>(y, x) >= r - 12) continue;
      if (outsideOutline(mapping.map(float(x), float(y)), outlineMask))
        selected.at<uint8_t>(y, x) = 255;
    }
  }
  const int count = cv::countNonZero(selected);
  if (count == 0) return;
  // Copying a UVDocResult copies cv::Mat headers that share their pixels, so writing without a
  // clone would change the caller's page even if a later step throws.
  cv::Mat image = page.image.clone(), coverage = page.coverage.clone();
  image.setTo(cv::Scalar::all(255), selected);
  coverage.setTo(0, selected);
  page.image = image;
  page.coverage = coverage;
  // Derived from the coverage, so it has to be computed again after the blanked pixels drop to 0.
  page.invalidFraction = weakCoverageFraction(coverage);
  page.message += "; source-outer-layer-selection-v1 pixels=" + std::to_string(count) +
                  "; outside raw semantic paper plus native blank margin, raw paper and text grid "
                  "retained";
}

}  // namespace

void selectOuterPaperLayer(std::vector<UVDocResult>& pages, const cv::Mat& source,
                           const DetectionResult& detection) {
  if (pages.size() != 2 || detection.pages.size() != 2 || !detection.experimentalPartition ||
      detection.boundaryRisk || detection.partial || source.type() != CV_8UC3)
    return;
  std::vector<UVDocResult> copy = pages;
  // Page 0 is the left one, with its outer margin at column 0; page 1 has it at the last column.
  for (size_t p = 0; p < 2; ++p)
    if (outerLayerPageQualifies(copy[p]))
      selectOuterLayerOfPage(copy[p], p == 0, source, detection.pages[p]);
  pages = std::move(copy);
}

}  // namespace quendal::bookscan
