// The mixed-page stages on the bowed 2000 x 2800 mixed page (tools/make_mixed_pages.py), each
// beside its OpenCV floor in the same iteration: the glyph-row straightening beside its paper
// closing, Otsu threshold and labelling; the illustration edge field (fit, compose, held-out
// audit) beside two of its blurs, its closing and one remap of the page.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "bookscan/native/camera_map/MixedPageGeometry.h"
#include "bookscan/native/camera_map/PageSampler.h"
#include "bookscan/native/pictures/IllustrationEdgeField.h"
#include "bookscan/tone/PictureRegionMask.h"

namespace {

using namespace quendal::bookscan;
using namespace quendal::bookscan::native_spread;
using tavisk::bench::runBesideFloor;

struct MixedBenchPage {
  cv::Mat page, gray, pictures, map;
};

// The page is loaded on the first call and then shared by both benchmarks, so neither may write
// into its matrices: a change would carry over into the other's input.
const MixedBenchPage& mixedBenchPage() {
  static const MixedBenchPage page = [] {
    const std::string dir = TAVISK_MIXED_PAGE_DIR;
    MixedBenchPage p;
    p.page = cv::imread(dir + "/mixed_page.png", cv::IMREAD_COLOR);
    cv::cvtColor(p.page, p.gray, cv::COLOR_BGR2GRAY);
    cv::FileStorage truth(dir + "/mixed_page.json", cv::FileStorage::READ);
    PictureRegion quad;
    for (const cv::FileNode& corner : truth["picture"]["quad"])
      quad.emplace_back(static_cast<float>(corner[0].real()), static_cast<float>(corner[1].real()));
    p.pictures = pictureRegionMask(p.page.size(), {quad});
    // An identity map: the entry at row 10, column 25 holds (25, 10). Sampling through it moves
    // nothing but still visits each pixel, so a remap costs its full price.
    p.map.create(p.page.size(), CV_32FC2);
    for (int y = 0; y < p.map.rows; ++y)
      for (int x = 0; x < p.map.cols; ++x) p.map.at<cv::Point2f>(y, x) = cv::Point2f(x, y);
    return p;
  }();
  return page;
}

void BM_GlyphRowStraighteningBesideFloor(benchmark::State& state) {
  const MixedBenchPage& p = mixedBenchPage();
  // The kernel side is 1.5 % of the shorter page side, made odd so that it has a centre, and at
  // least 9. For 2000 x 2800 that is 30, then 31; a shorter side of 400 would give 6, then 7, then
  // 9.
  const int k =
      std::max(static_cast<int>(std::lround(0.015 * std::min(p.gray.rows, p.gray.cols))) | 1, 9);
  int rows = 0;
  runBesideFloor(
      state,
      [&] {
        rows = refineMixedTextRows(p.gray, p.pictures, p.map, true).rows;
        benchmark::DoNotOptimize(rows);
      },
      [&] {
        cv::Mat background, ink, labels, stats, centroids;
        // The closed background is not used by the threshold, which reads the grey page; the
        // closing is here for its cost alone.
        cv::morphologyEx(p.gray, background, cv::MORPH_CLOSE,
                         cv::getStructuringElement(cv::MORPH_ELLIPSE, {k, k}));
        // Inverted, so that dark ink becomes 255 and is what gets labelled, not the paper. Otsu
        // picks the level, so the 0 passed as threshold has no effect.
        cv::threshold(p.gray, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
        benchmark::DoNotOptimize(
            cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S));
      });
  state.counters["rows"] = rows;
}

BENCHMARK(BM_GlyphRowStraighteningBesideFloor)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_IllustrationEdgeFieldBesideFloor(benchmark::State& state) {
  const MixedBenchPage& p = mixedBenchPage();
  // The page through the composed map, which the held-out audit reads, rendered once.
  const IllustrationEdgeField proposed = fitIllustrationEdgeField(p.page, p.pictures);
  // An empty map means the fit proposed no field. There is then nothing to compose or audit, and
  // the fit's own reason is reported as the error.
  if (proposed.outputToBaseline.empty()) {
    state.SkipWithError(proposed.reason.c_str());
    return;
  }
  const cv::Mat support(p.page.size(), CV_8UC1, cv::Scalar(255));
  // Rendering happens ahead of the timed part, so the audit is charged for reading this page but
  // not for sampling it. The field fitted again inside the loop has the same inputs as proposed,
  // so the two belong together.
  const cv::Mat composedPage =
      samplePageThroughMap(p.page, support, composeIllustrationEdgeField(p.map, proposed)).page;
  cv::Mat grayF;
  // Converted once here, which keeps the float conversion out of the floor's time.
  p.gray.convertTo(grayF, CV_32F);
  bool held = false;
  runBesideFloor(
      state,
      [&] {
        IllustrationEdgeField field = fitIllustrationEdgeField(p.page, p.pictures);
        benchmark::DoNotOptimize(composeIllustrationEdgeField(p.map, field).data);
        held = auditHeldOutIllustrationBorder(composedPage, field);
      },
      [&] {
        cv::Mat first, second, background, remapped;
        // The empty size lets OpenCV derive the kernel from the sigma of 1.5. The second blur
        // repeats the first on the same input, because only the cost of two blurs matters.
        cv::GaussianBlur(grayF, first, cv::Size(), 1.5, 1.5, cv::BORDER_REFLECT_101);
        cv::GaussianBlur(grayF, second, cv::Size(), 1.5, 1.5, cv::BORDER_REFLECT_101);
        cv::morphologyEx(first, background, cv::MORPH_CLOSE,
                         cv::getStructuringElement(cv::MORPH_RECT, {31, 31}));
        cv::remap(p.page, remapped, p.map, cv::noArray(), cv::INTER_LINEAR);
        benchmark::DoNotOptimize(remapped.data);
      });
  // Shows 1 or 0 for the audit of the last iteration.
  state.counters["held"] = held;
}

BENCHMARK(BM_IllustrationEdgeFieldBesideFloor)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
