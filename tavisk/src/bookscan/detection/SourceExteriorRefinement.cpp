/*
 * Tests whether an outer page boundary crosses plain colour in the photo, and rebuilds the page
 * labels from a colour segmentation. The gate, hasUnsupportedSourceExterior, walks the outer
 * curves and probes the photo on both sides of them through uniformStretch. The refinement checks
 * its input, then refine turns the labels into GrabCut seeds, keeps the largest segmented region
 * and compares it with the old paper before sharing the new pixels between the two pages. A check
 * that fails leaves through refusal with empty labels and a reason.
 */
#include "bookscan/detection/SourceExteriorRefinement.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

constexpr uint64_t kSegmentationSeed = 0x51a7e5eedULL;

// Seeds the calling thread's OpenCV generator and puts its state back on every way out.
class SeededRandomGenerator {
 public:
  explicit SeededRandomGenerator(uint64_t seed) : saved(cv::theRNG().state) {
    cv::theRNG().state = seed;
  }
  ~SeededRandomGenerator() { cv::theRNG().state = saved; }
  // A copy would write the saved state back a second time, at the end of its own life.
  SeededRandomGenerator(const SeededRandomGenerator&) = delete;
  SeededRandomGenerator& operator=(const SeededRandomGenerator&) = delete;

 private:
  uint64_t saved;
};

SourceExteriorRefinement refusal(const char* reason, double added = 0, double removed = 0) {
  return {cv::Mat(), reason, added, removed};
}

bool readPixel(const cv::Mat& source, cv::Point2f p, cv::Vec3f& pixel) {
  // Comparisons with NaN are false, so the range tests alone would let it through to the cast. The
  // cast truncates: x = 99.7 reads column 99.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0 || p.y < 0 || p.x >= source.cols ||
      p.y >= source.rows)
    return false;
  pixel = cv::Vec3f(source.at<cv::Vec3b>(int(p.y), int(p.x)));
  return true;
}

bool close(const cv::Vec3f& a, const cv::Vec3f& b) {
  return std::abs(a[0] - b[0]) <= 12 && std::abs(a[1] - b[1]) <= 12 && std::abs(a[2] - b[2]) <= 12;
}

// Whether the curve runs through uniform colour across it for at least `needed` pixels.
bool uniformStretch(const cv::Mat& source, const Polyline& curve, float step, float needed) {
  float run = 0;
  for (size_t i = 1; i + 1 < curve.size(); ++i) {
    const cv::Point2f d = curve[i + 1] - curve[i - 1];
    const float length = std::hypot(d.x, d.y);
    if (length < 1e-6f) {
      run = 0;
      continue;
    }
    const cv::Point2f tangent = d / length;
    const cv::Point2f normal(-tangent.y, tangent.x);
    bool uniform = true;
    // Where the curve heads right, the tangent is (1, 0) and the normal (0, 1), which is down in
    // the image: with step 8 the probes lie 8 pixels below the curve and 8 and 16 above it. A
    // probe off the photo counts as not uniform.
    for (float a : {-0.5f, 0.0f, 0.5f}) {
      const cv::Point2f base = curve[i] + a * step * tangent;
      cv::Vec3f inside, outside, farther;
      if (!readPixel(source, base + step * normal, inside) ||
          !readPixel(source, base - step * normal, outside) ||
          !readPixel(source, base - 2 * step * normal, farther) || !close(inside, outside) ||
          !close(outside, farther)) {
        uniform = false;
        break;
      }
    }
    const cv::Point2f advance = curve[i] - curve[i - 1];
    run = uniform ? run + std::hypot(advance.x, advance.y) : 0;
    if (run >= needed) return true;
  }
  return false;
}

SourceExteriorRefinement refine(const cv::Mat& source, const cv::Mat& labels) {
  const cv::Mat paper = labels != 0;
  const double total = double(labels.total());
  const int q = cv::countNonZero(paper);
  // Also turns away an empty paper mask, so q is above zero in the divisions below.
  if (q < 0.1 * total || cv::countNonZero(labels == 1) < 0.15 * q ||
      cv::countNonZero(labels == 2) < 0.15 * q)
    return refusal("insufficient_paired_support");

  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(paper, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  std::vector<cv::Point> points, hull;
  // Pooling the points of separate pieces gives one hull over both pages, any gap between them
  // included.
  for (const auto& contour : contours) points.insert(points.end(), contour.begin(), contour.end());
  cv::convexHull(points, hull);
  cv::Mat hullMask = cv::Mat::zeros(labels.size(), CV_8U);
  cv::fillConvexPoly(hullMask, hull, 255);

  const int k = std::max(8, int(std::rint(0.055 * std::min(source.cols, source.rows))));
  const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * k + 1, 2 * k + 1});
  cv::Mat probable, sure;
  cv::dilate(hullMask, probable, kernel);
  probable(cv::boundingRect(hull)).setTo(255);
  cv::erode(paper, sure, kernel);
  if (cv::countNonZero(sure) < 0.3 * q || total - cv::countNonZero(probable) < 0.03 * total)
    return refusal("insufficient_source_seeds");

  // Written from widest to narrowest, since a later write overrides an earlier one: sure paper
  // lies inside the hull and the hull inside the probable zone.
  cv::Mat mask(labels.size(), CV_8U, cv::Scalar(cv::GC_BGD));
  mask.setTo(cv::GC_PR_BGD, probable);
  mask.setTo(cv::GC_PR_FGD, hullMask);
  mask.setTo(cv::GC_FGD, sure);
  {
    const SeededRandomGenerator seeded(kSegmentationSeed);
    cv::Mat background, foreground;
    // One iteration per call lets a stop request through between them; the first call builds the
    // colour models and the later two carry on with the same models and mask.
    for (int run = 0; run < 3; ++run) {
      throwIfStopped();
      cv::grabCut(source, mask, cv::Rect(), background, foreground, 1,
                  run == 0 ? cv::GC_INIT_WITH_MASK : cv::GC_EVAL);
    }
  }
  const cv::Mat segmented = (mask == cv::GC_FGD) | (mask == cv::GC_PR_FGD);
  contours.clear();
  cv::findContours(segmented, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  if (contours.empty()) return refusal("no_source_contour");
  size_t largest = 0;
  double largestArea = -1;
  for (size_t i = 0; i < contours.size(); ++i) {
    const double area = std::abs(cv::contourArea(contours[i]));
    if (area > largestArea) {
      largestArea = area;
      largest = i;
    }
  }
  cv::Mat region = cv::Mat::zeros(labels.size(), CV_8U);
  // Filling the outer contour closes holes the segmentation left inside the paper.
  cv::drawContours(region, contours, int(largest), 255, cv::FILLED, cv::LINE_8);

  const cv::Mat added = region & ~paper;
  const double addedFraction = cv::countNonZero(added) / double(q);
  const double removedFraction = cv::countNonZero(paper & ~region) / double(q);
  // Growth is given more room than loss: with 100000 paper pixels, 11000 added pass, but 2600
  // removed are refused.
  if (addedFraction > 0.12 || removedFraction > 0.025)
    return refusal("excessive_source_change", addedFraction, removedFraction);

  // The 7 x 7 element gives a ring about 3 pixels wide on either side of the new outline; the mean
  // colours of the two rings must lie at least 12 apart.
  const cv::Mat ring = cv::getStructuringElement(cv::MORPH_ELLIPSE, {7, 7});
  cv::Mat eroded, dilated;
  cv::erode(region, eroded, ring);
  cv::dilate(region, dilated, ring);
  const cv::Scalar inner = cv::mean(source, region - eroded);
  const cv::Scalar outer = cv::mean(source, dilated - region);
  if (cv::norm(inner - outer) < 12)
    return refusal("weak_source_boundary", addedFraction, removedFraction);

  cv::Mat toFirst, toSecond;
  // The mask is zero on the label itself, so a pixel receives its distance to the nearest pixel of
  // that label.
  cv::distanceTransform(labels != 1, toFirst, cv::DIST_L2, cv::DIST_MASK_PRECISE, CV_32F);
  cv::distanceTransform(labels != 2, toSecond, cv::DIST_L2, cv::DIST_MASK_PRECISE, CV_32F);
  cv::Mat corrected = labels.clone();
  // The order matters: added pixels first become 2, then those nearer to the old label 1 are
  // switched. One that is 5 pixels from label 1 and 9 from label 2 ends as 1, and a tie stays 2.
  corrected.setTo(0, region == 0);
  corrected.setTo(2, added);
  corrected.setTo(1, added & (toSecond > toFirst));
  return {corrected, "source_color_boundary", addedFraction, removedFraction};
}

}  // namespace

bool hasUnsupportedSourceExterior(const cv::Mat& source, const DetectionResult& detection,
                                  int pageIndex) {
  if (source.empty() || source.type() != CV_8UC3 || detection.partial ||
      detection.pages.size() != 2 || detection.method.rfind("onnx-paper-spine-partition", 0) != 0 ||
      detection.method.find("-source-exterior-refinement") != std::string::npos)
    return false;
  const float step = std::max(3.0f, 0.008f * float(std::max(source.cols, source.rows)));
  for (int page = 0; page < 2; ++page) {
    if (pageIndex >= 0 && page != pageIndex) continue;
    // Paper lies on both sides of the edge between the pages, so plain colour there proves
    // nothing.
    const int inner = page == 0 ? 1 : 3;
    for (int edge = 0; edge < 4; ++edge) {
      const Polyline& curve = detection.pages[page].boundaries[edge];
      if (edge == inner || curve.size() < 3) continue;
      if (uniformStretch(source, curve, step, 3 * step)) return true;
    }
  }
  return false;
}

SourceExteriorRefinement refineSourceExteriorBoundary(const cv::Mat& source,
                                                      const cv::Mat& labels) {
  if (source.type() != CV_8UC3 || labels.type() != CV_8UC1 || source.size() != labels.size() ||
      std::min(source.cols, source.rows) < 160)
    return refusal("invalid_source");
  try {
    return refine(source, labels);
  } catch (const ProcessingStopped&) {
    throw;
  } catch (const std::exception&) {
    // A segmentation that could not be computed refuses like any other.
    return refusal("source_refinement_failed");
  }
}

}  // namespace quendal::bookscan
