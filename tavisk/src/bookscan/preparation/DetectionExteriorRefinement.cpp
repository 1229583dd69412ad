/*
 * Rebuilds the outline of pages whose exterior the photo does not support, working on a copy of a
 * two-page detection. Page outlines become a small label image, the refined labels become contours
 * in photo coordinates, and the prepared geometry then gets its detected gutters back. Ink loss,
 * surface composition and output size are checked after that. The caller's detection is replaced
 * only as the last step, so a rejection or an exception leaves it as it was.
 */
#include "bookscan/preparation/DetectionExteriorRefinement.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/pipeline/BookScanProfile.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/preparation/CommonPageSampling.h"
#include "bookscan/preparation/PageGeometryPreparation.h"

namespace quendal::bookscan {
namespace {

constexpr const char* kPartitionMethod = "onnx-paper-spine-partition";
constexpr double kExteriorAnalysisSide = 960.0;
constexpr double kAddedFractionMin = 0.006, kAddedFractionMax = 0.06;
constexpr double kRebuiltPageMinArea = 0.035;     // of the analysis image
constexpr double kGutterDisagreement = 0.025;     // of the photo's longer side
constexpr int64_t kRefinedSamplingLimit = 12000000;

struct ExteriorAnalysis {
  double scale = 1;
  cv::Size size;
};

// The photo is never enlarged. One of 4000 x 3000 gets scale 0.24 and an analysis size of 960 x
// 720; coordinates are multiplied by scale on the way in and divided by it on the way back.
ExteriorAnalysis exteriorAnalysisOf(const cv::Mat& photo) {
  const double scale = std::min(1.0, kExteriorAnalysisSide / std::max(photo.cols, photo.rows));
  return {scale, {static_cast<int>(std::lround(photo.cols * scale)),
                  static_cast<int>(std::lround(photo.rows * scale))}};
}

double pointGap(cv::Point2f a, cv::Point2f b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// The page's rebuilt outline, or false when the refined region gives none.
bool rebuildUnsupportedPage(const BookStageServices& services, const cv::Mat& photo,
                            const DetectionResult& detection, const cv::Mat& refinedLabels,
                            const ExteriorAnalysis& analysis, int j, PageGeometry& page) {
  cv::Mat region = refinedLabels == j + 1;
  // Closing fills small gaps and notches in the label, which would otherwise split or roughen its
  // contour.
  cv::morphologyEx(region, region, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5}));
  cv::Mat covered;
  cv::resize(services.buildPageSurface(photo, detection.pages[j]).supportMask, covered,
             analysis.size, 0, 0, cv::INTER_NEAREST);
  region.setTo(0, covered);
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(region, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  if (contours.empty()) return false;
  std::size_t largest = 0;
  // Starting below zero lets even a contour without area be picked, so the index is valid before
  // the minimum area is tested. At 960 x 720 that minimum is 24192 pixels.
  double largestArea = -1;
  for (std::size_t i = 0; i < contours.size(); ++i) {
    const double area = cv::contourArea(contours[i]);
    if (area > largestArea) {
      largest = i;
      largestArea = area;
    }
  }
  if (largestArea < kRebuiltPageMinArea * analysis.size.area()) return false;
  const std::vector<cv::Point>& contour = contours[largest];
  page.outline.clear();
  for (const cv::Point& p : contour) {
    page.outline.emplace_back(std::clamp(static_cast<float>(p.x / analysis.scale), 0.0f,
                                         static_cast<float>(photo.cols - 1)),
                              std::clamp(static_cast<float>(p.y / analysis.scale), 0.0f,
                                         static_cast<float>(photo.rows - 1)));
  }
  // For this method the quad is moved as well: each corner goes to the matching corner of the
  // contour's bounding box. The old box is measured before the loop, so moving one corner does not
  // change which side the next is assigned to. The - 1 is there because a box of width 10 at x = 5
  // ends at pixel 14.
  if (detection.method.find("-in-image-enclosure") != std::string::npos) {
    const std::vector<cv::Point2f> quad(page.quad.begin(), page.quad.end());
    const cv::Rect r1 = cv::boundingRect(quad);
    const cv::Rect r2 = cv::boundingRect(contour);
    for (cv::Point2f& corner : page.quad) {
      const bool right = corner.x > r1.x + 0.5f * r1.width;
      const bool below = corner.y > r1.y + 0.5f * r1.height;
      corner.x = static_cast<float>((right ? r2.x + r2.width - 1 : r2.x) / analysis.scale);
      corner.y = static_cast<float>((below ? r2.y + r2.height - 1 : r2.y) / analysis.scale);
    }
  }
  // These belong to the old outline. An index of -1 marks the page as having no analysis edge, and
  // restoreDetectedGutters may fill the fields again later.
  page.boundaries = {};
  page.analysisInnerEdge.clear();
  page.analysisInnerEdgeIndex = -1;
  return true;
}

// Puts the detector's gutter back on rebuilt pages; false when a page has none.
bool restoreDetectedGutters(const cv::Mat& photo, const DetectionResult& detection,
                            const bool unsupported[2], DetectionResult& candidate) {
  for (int j = 0; j < 2; ++j) {
    const PageGeometry& detected = detection.pages[j];
    PageGeometry& page = candidate.pages[j];
    // A supported page is copied back whole, which undoes whatever the geometry preparation
    // changed on it.
    if (!unsupported[j]) {
      page = detected;
      continue;
    }
    // The boundaries run around the page, so the one before the gutter ends where the gutter
    // starts and the one after it starts where the gutter ends. The first page has its gutter at
    // index 1, the second at index 3.
    const int gutter = j == 0 ? 1 : 3, before = j == 0 ? 0 : 2, after = j == 0 ? 2 : 0;
    const Polyline& detectedGutter = detected.boundaries[gutter];
    if (detectedGutter.size() < 2) return false;
    const Polyline& otherGutter = detection.pages[1 - j].boundaries[j == 0 ? 3 : 1];
    if (otherGutter.size() >= 2) {
      // The two gutters run in opposite directions, so the end of one is compared with the start
      // of the other. On a photo 4000 pixels long, a gap over 100 pixels at either end leaves the
      // newly fitted gutter in place.
      const double d1 = pointGap(detectedGutter.back(), otherGutter.front());
      const double d2 = pointGap(detectedGutter.front(), otherGutter.back());
      if (std::max(d1, d2) > kGutterDisagreement * std::max(photo.cols, photo.rows)) {
        writeBookScanProfile("BOOKSCAN_SOURCE_EXTERIOR conflicting_gutter_refitted side=", j);
        continue;
      }
    }
    // Both neighbours are bent to the gutter's ends so that the outline stays closed at the
    // corners.
    bendPolylineEnd(page.boundaries[before], detectedGutter.front(), false);
    bendPolylineEnd(page.boundaries[after], detectedGutter.back(), true);
    page.boundaries[gutter] = detectedGutter;
    page.analysisInnerEdge = detected.analysisInnerEdge;
    page.analysisInnerEdgeIndex = detected.analysisInnerEdgeIndex;
    page.creaseMask = detected.creaseMask;
  }
  return true;
}

bool refineDetectionExterior(const BookStageServices& services, const cv::Mat& photo,
                             DetectionResult& detection) {
  // rfind from position 0 is a prefix test, so method names with suffixes added by later steps
  // still pass.
  if (detection.partial || detection.pages.size() != 2 ||
      detection.method.rfind(kPartitionMethod, 0) != 0) {
    return false;
  }
  // This call decides whether anything is done at all; the two calls below choose which pages are
  // rebuilt.
  if (!services.hasUnsupportedSourceExterior(photo, detection, -1)) return false;
  const bool unsupported[2] = {services.hasUnsupportedSourceExterior(photo, detection, 0),
                               services.hasUnsupportedSourceExterior(photo, detection, 1)};
  const ExteriorAnalysis analysis = exteriorAnalysisOf(photo);
  cv::Mat small;
  cv::resize(photo, small, analysis.size, 0, 0, cv::INTER_AREA);
  cv::Mat labels = cv::Mat::zeros(analysis.size, CV_8U);
  for (int i = 0; i < 2; ++i) {
    std::vector<cv::Point> polygon;
    for (cv::Point2f p : detection.pages[i].outline) {
      polygon.emplace_back(static_cast<int>(std::lround(p.x * analysis.scale)),
                           static_cast<int>(std::lround(p.y * analysis.scale)));
    }
    if (polygon.size() < 4) return false;
    // Background stays 0 and the pages are 1 and 2, the values rebuildUnsupportedPage looks up as
    // j + 1. Where the outlines overlap, the second page wins.
    cv::fillPoly(labels, std::vector<std::vector<cv::Point>>{polygon}, cv::Scalar(i + 1),
                 cv::LINE_8);
  }
  const SourceExteriorRefinement refinement = services.refineSourceExteriorBoundary(small, labels);
  writeBookScanProfile("BOOKSCAN_SOURCE_EXTERIOR source_check=", refinement.reason,
                       " added_fraction=", refinement.added_fraction,
                       " removed_fraction=", refinement.removed_fraction);
  // Only the added share decides here, while the removed share is just logged. A share of 0.03
  // passes; 0.005 and 0.07 both leave the detection unchanged.
  if (refinement.labels.empty() || refinement.added_fraction < kAddedFractionMin ||
      refinement.added_fraction > kAddedFractionMax) {
    return false;
  }
  DetectionResult candidate = detection;
  for (int j = 0; j < 2; ++j) {
    if (unsupported[j] && !rebuildUnsupportedPage(services, photo, detection, refinement.labels,
                                                  analysis, j, candidate.pages[j])) {
      return false;
    }
  }
  std::string reason;
  // Has to run before the gutters are restored: the rebuilt pages have empty boundaries at this
  // point, and bendPolylineEnd does nothing to an empty polyline.
  if (!prepareBookPageGeometry(services, photo, candidate, reason)) {
    writeBookScanProfile("BOOKSCAN_SOURCE_EXTERIOR rejected_geometry=", reason);
    return false;
  }
  if (!restoreDetectedGutters(photo, detection, unsupported, candidate)) return false;
  // Both pages are tested, including one that was copied back unchanged, and a single failure
  // drops the whole candidate.
  for (const PageGeometry& page : candidate.pages) {
    const BookPageSurface surface = services.buildPageSurface(photo, page);
    const double loss = services.sourceInkLossFraction(photo, page, surface);
    if (loss > kSourceInkLossLimit) {
      writeBookScanProfile("BOOKSCAN_SOURCE_EXTERIOR rejected_ink_fraction=", loss);
      return false;
    }
    services.composeBoundarySurface(photo.size(), surface);
  }
  candidate.method += "-source-exterior-refinement";
  candidate.message += " Unsupported automatic exterior repaired from original paper-edge evidence.";
  // May throw when a size exceeds the limits, so it comes before the assignment to detection.
  chooseCommonPageSampling(services, photo, candidate, kRefinedSamplingLimit, false);
  detection = std::move(candidate);
  return true;
}

}  // namespace

// Moves one end onto target and lets the shift fade out over the nearest fifth of the nodes. With
// 20 nodes the reach is 4 and the weights are 1, 0.84, 0.5 and 0.16. With fewer than 10 nodes only
// the end node moves.
void bendPolylineEnd(Polyline& polyline, cv::Point2f target, bool fromStart) {
  const int n = static_cast<int>(polyline.size());
  if (n == 0) return;
  const int reach = std::max(1, n / 5);
  // Taken before the loop, because the loop's first step moves the very end it is measured from.
  const cv::Point2f shift = target - (fromStart ? polyline.front() : polyline.back());
  for (int k = 0; k < reach && k < n; ++k) {
    const double s = 1.0 - static_cast<double>(k) / reach;
    const double weight = (3.0 - 2.0 * s) * s * s;
    polyline[fromStart ? k : n - 1 - k] += shift * static_cast<float>(weight);
  }
  (fromStart ? polyline.front() : polyline.back()) = target;
}

bool tryRefineDetectionExterior(const BookStageServices& services, const cv::Mat& photo,
                                DetectionResult& detection) {
  // A named object, so the scope lasts for the whole attempt.
  const InDetectionScope detecting(true);
  try {
    return refineDetectionExterior(services, photo, detection);
  } catch (const ProcessingStopped&) {
    // A stop request must reach the caller. This handler stands before the general one, which
    // would turn the stop into an ordinary rejection if its type derives from std::exception.
    throw;
  } catch (const std::exception& error) {
    writeBookScanProfile("BOOKSCAN_SOURCE_EXTERIOR rejected_exception=", error.what());
    return false;
  }
}

}  // namespace quendal::bookscan
