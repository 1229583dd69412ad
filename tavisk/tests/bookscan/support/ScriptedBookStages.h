/*
 * Turns stage calls into a counter bump, a call to a replaceable function member or a fixed
 * result, with almost no image work. A test fills `detection`, `ink` and the function members
 * before the run, and the overrides hand these out as the driver asks. The overrides are const, so
 * the counters are mutable. Scripts mostly see geometry, detections or surfaces rather than the
 * photo. scriptedSpread supplies a two-page detection to start from.
 */
#pragma once

// A stage binding for driver tests: each stage gives the evidence a test chooses. Surfaces are
// the page's physical edges, or the straight sides of its quad when it has none; like the real
// stages, building a surface honours the run control's stop.

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "PageShapes.h"
#include "bookscan/pipeline/BookStageServices.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::testing {

// The function members are called without a check for emptiness. Replace one with another
// callable, never with an empty function, which would throw std::bad_function_call.
struct ScriptedBookStages final : BookStageServices {
  DetectionResult detection;  // what detectPages returns
  // Runs after the stop check and the count but before the surface exists, so a throw from here
  // leaves a counted build without a result.
  std::function<void(const PageGeometry&)> beforeSurface = [](const PageGeometry&) {};
  std::function<double(const PageGeometry&)> inkLoss = [](const PageGeometry&) { return 0.0; };
  // The composed map is always a default one, so this is the place to inspect the surface handed
  // over or to throw.
  std::function<void(const BookPageSurface&)> composeCheck = [](const BookPageSurface&) {};
  std::function<SpreadCreaseEvidence(const DetectionResult&)> crease =
      [](const DetectionResult&) { return SpreadCreaseEvidence{}; };
  std::function<bool(DetectionResult&)> pairedBottom = [](DetectionResult&) { return false; };
  // The script edits the surface in place; its return value alone does not change anything.
  std::function<bool(const PageGeometry&, BookPageSurface&)> proposal =
      [](const PageGeometry&, BookPageSurface&) { return false; };
  std::function<bool(PageGeometry&, std::string&)> gutterRefinement =
      [](PageGeometry&, std::string&) { return true; };
  std::function<bool(int)> unsupportedExterior = [](int) { return false; };
  std::function<SourceExteriorRefinement(const cv::Mat&, const cv::Mat&)> exteriorRefinement =
      [](const cv::Mat&, const cv::Mat&) { return SourceExteriorRefinement{}; };
  // The grid-model pass; by default a white page of the geometry's output size through the model.
  // May run on the second page's task: scripts that count or record must be thread-safe.
  std::function<UVDocResult(const PageGeometry&)> gridPass = [](const PageGeometry& page) {
    return modelPage(page);
  };
  GutterInkEvidence ink;  // what inkEvidence returns
  // Atomic because two pages' grid passes may overlap. The plain counters below need their stages
  // to be called from one thread at a time.
  mutable std::atomic<int> gridPasses{0};
  mutable int paperSelections = 0;
  mutable int surfaceBuilds = 0;
  mutable int proposals = 0;
  mutable int pairedBottomRepairs = 0;

  // Edge j runs from corner j to corner (j + 1) % 4, so edge 3 closes the outline back to corner
  // 0. It neither counts nor checks for a stop, so a test can compute an expected surface without
  // disturbing the run.
  static BookPageSurface surfaceOf(const PageGeometry& page) {
    BookPageSurface surface;
    for (int j = 0; j < 4; ++j) {
      surface.edges[j] = page.boundaries[j].empty()
                             ? straightEdge(page.quad[j], page.quad[(j + 1) % 4])
                             : page.boundaries[j];
    }
    return surface;
  }

  DetectionResult detectPages(const BookDetector&, const cv::Mat&, Layout) const override {
    return detection;
  }
  BookPageSurface buildPageSurface(const cv::Mat& source,
                                   const PageGeometry& page) const override {
    // Checked first, so a stopped call is not counted and does not reach the script.
    throwIfStopped();
    ++surfaceBuilds;
    beforeSurface(page);
    BookPageSurface surface = surfaceOf(page);
    // Without a source there is no size for a mask, so supportMask stays empty. Otherwise it is
    // filled from the quad, even when the edges follow physical boundaries, with corners rounded
    // to whole pixels.
    if (!source.empty()) {
      std::vector<cv::Point> corners(page.quad.begin(), page.quad.end());
      surface.supportMask = cv::Mat::zeros(source.size(), CV_8U);
      cv::fillConvexPoly(surface.supportMask, corners, cv::Scalar(255));
    }
    return surface;
  }
  BookPageSurface buildAnalysisPageSurface(const cv::Mat& source,
                                           const PageGeometry& page) const override {
    // Also adds to surfaceBuilds and runs beforeSurface, so analysis builds count with the others.
    return buildPageSurface(source, page);
  }
  double sourceInkLossFraction(const cv::Mat&, const PageGeometry& page,
                               const BookPageSurface&) const override {
    return inkLoss(page);
  }
  BoundarySurfaceMap composeBoundarySurface(cv::Size,
                                            const BookPageSurface& surface) const override {
    composeCheck(surface);
    return {};
  }
  GutterInkEvidence inkEvidence(const cv::Mat&) const override { return ink; }
  SpreadCreaseEvidence analyzeSpreadCrease(const cv::Mat&,
                                           const DetectionResult& d) const override {
    return crease(d);
  }
  bool repairPairedPaperBottom(const cv::Mat&, DetectionResult& d) const override {
    ++pairedBottomRepairs;
    return pairedBottom(d);
  }
  bool proposeSourceSupportedEdges(const cv::Mat&, const PageGeometry& page,
                                   BookPageSurface& surface) const override {
    ++proposals;
    return proposal(page, surface);
  }
  bool refineAutomaticGutter(const cv::Mat&, PageGeometry& page, const BoundarySurfaceMap&,
                             std::string& reason) const override {
    return gutterRefinement(page, reason);
  }
  BoundarySurfaceMap retargetGutter(const cv::Mat&, const PageGeometry&, const BookPageSurface&,
                                    const BookPageSurface&,
                                    const BoundarySurfaceMap& map) const override {
    return map;
  }
  bool hasUnsupportedSourceExterior(const cv::Mat&, const DetectionResult&,
                                    int pageIndex) const override {
    return unsupportedExterior(pageIndex);
  }
  SourceExteriorRefinement refineSourceExteriorBoundary(const cv::Mat& small,
                                                        const cv::Mat& labels) const override {
    return exteriorRefinement(small, labels);
  }
  std::shared_ptr<void> openPageCache(const cv::Mat&) const override { return nullptr; }
  std::future<void> launchWithPageCache(std::function<void()> task) const override {
    return launchAsync(std::move(task));
  }
  UVDocResult processGridPage(UVDoc&, const cv::Mat&, const PageGeometry& page) const override {
    // Counted before the script runs, so a pass that throws is included.
    ++gridPasses;
    return gridPass(page);
  }
  void sampleVerifiedCrease(const cv::Mat&, const cv::Mat&, const PageGeometry&, UVDocResult&,
                            cv::Mat& supportMask) const override {
    // Empties whatever mask the caller passed in and leaves the page result untouched.
    supportMask.release();
  }
  void selectSourcePaper(std::vector<UVDocResult>&, const std::vector<cv::Mat>&, const cv::Mat&,
                         const DetectionResult&) const override {
    ++paperSelections;
  }

  static UVDocResult modelPage(const PageGeometry& page) {
    UVDocResult result;
    result.success = true;
    result.usedModel = true;
    // cv::Mat takes rows first, hence height before width; coverage has the same size, with 1.0 at
    // every pixel.
    result.image = cv::Mat(page.outputHeight, page.outputWidth, CV_8UC3, cv::Scalar::all(255));
    result.coverage = cv::Mat(page.outputHeight, page.outputWidth, CV_32F, cv::Scalar(1.0f));
    return result;
  }
};

// A 400 x 300 spread: the left page from x 10 to 200, the right one from 200 to 390, rows 10 to
// 290; outlines with more than the four corners, no physical edges, a straight spine at x 200.
inline DetectionResult scriptedSpread() {
  DetectionResult detection;
  detection.valid = true;
  detection.needsReview = false;
  detection.sourceWidth = 400;
  detection.sourceHeight = 300;
  detection.method = "scripted";
  detection.message = "Found.";
  const float lefts[] = {10, 200};
  for (float left : lefts) {
    PageGeometry page;
    const float right = left + 190;
    // Clockwise from the top-left, so surfaceOf yields top, right, bottom and left edges in that
    // order.
    page.quad = {cv::Point2f(left, 10), {right, 10}, {right, 290}, {left, 290}};
    page.outline = {page.quad[0], {(left + right) / 2, 10}, page.quad[1], page.quad[2],
                    page.quad[3]};
    // Equal to the quad's extent: 200 - 10 = 190 columns and 290 - 10 = 280 rows.
    page.outputWidth = 190;
    page.outputHeight = 280;
    detection.pages.push_back(page);
  }
  detection.spine = straightEdge({200, 10}, {200, 290}, 9);
  return detection;
}

}  // namespace quendal::bookscan::testing
