// Photographed spreads lying on a table without a cover (tools/make_book_spreads.py), whose
// detected page outline runs onto the table below the paper, as a detector's straight bottom
// between corners placed too low does. Through the driver, the physical edges fitted to such an
// outline are pulled onto the paper's own edge before the page is flattened. Where a page was
// flattened past its outline, the source-paper selection takes the table rows off when the
// table is textured. Either way at most 3 table rows stay at the page's middle column, and no
// print is lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <opencv2/imgproc.hpp>

#include "BookSpreads.h"
#include "bookscan/finishing/PageSourceMapping.h"
#include "bookscan/finishing/SourcePaperSelection.h"
#include "bookscan/gridpass/GeometryOnlyPage.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace quendal::bookscan {
namespace {

using testing::SpreadTruth;

constexpr int kTableRowsLeft = 3;

// The page's corners and edges moved down the page by `drop` source pixels at the bottom (by
// proportionally less up the sides), its bottom edge the straight line between the moved
// corners, and its outline made of those edges. The edges are kept only when `withEdges`.
PageGeometry outlineOnTheTable(const SpreadTruth& truth, int page, float drop, bool withEdges) {
  PageGeometry geometry = testing::truePageGeometry(truth, page);
  const auto& q = truth.quads[page];
  const cv::Point2f down = ((q[3] - q[0]) + (q[2] - q[1])) * 0.5f;
  const float height = static_cast<float>(cv::norm(down));
  const cv::Point2f unit = down / height;
  const auto lowered = [&](cv::Point2f p) {
    const float t = std::clamp((p - q[0]).dot(unit) / height, 0.0f, 1.0f);
    return p + unit * (drop * t);
  };
  for (cv::Point2f& p : geometry.quad) p = lowered(p);
  for (Polyline& edge : geometry.boundaries)
    for (cv::Point2f& p : edge) p = lowered(p);
  Polyline& bottom = geometry.boundaries[2];
  const cv::Point2f from = bottom.front(), to = bottom.back();
  for (size_t j = 0; j < bottom.size(); ++j)
    bottom[j] = from + (to - from) * (float(j) / float(bottom.size() - 1));
  geometry.outline.clear();
  for (const Polyline& edge : geometry.boundaries)
    geometry.outline.insert(geometry.outline.end(), edge.begin(), edge.end() - 1);
  if (!withEdges)
    for (Polyline& edge : geometry.boundaries) edge.clear();
  return geometry;
}

DetectionResult detectionOnTheTable(const SpreadTruth& truth, float drop) {
  DetectionResult detection;
  detection.valid = true;
  detection.method = "onnx-page-spine";
  detection.sourceWidth = truth.photo.cols;
  detection.sourceHeight = truth.photo.rows;
  for (int page = 0; page < 2; ++page)
    detection.pages.push_back(outlineOnTheTable(truth, page, drop, false));
  detection.spine = truth.spine;
  return detection;
}

// Rows of the page's middle column that still show the source outside the true paper (a row
// rendered white has no coverage and shows nothing).
int tableRowsAtMiddle(const UVDocResult& page, const PageGeometry& geometry,
                      const SpreadTruth& truth, int index) {
  const PageSourceMapping mapping(page, geometry, truth.photo.size());
  const int column = page.image.cols / 2;
  int rows = 0;
  for (int r = 0; r < page.image.rows; ++r) {
    if (page.coverage.at<float>(r, column) < 0.999f) continue;
    const cv::Point2f p = mapping.map(float(column), float(r));
    rows += cv::pointPolygonTest(truth.outlines[index], p, true) < -0.5;
  }
  return rows;
}

// Print pixels in the lower quarter of `before` (dark, on the true paper, off the gutter's
// shadow) that the finishing cropped or rendered white; a gutter crop of the right page shifts
// its columns.
int printLost(const UVDocResult& before, const UVDocResult& after, const PageGeometry& geometry,
              const SpreadTruth& truth, int page, int& printPixels) {
  const PageSourceMapping mapping(before, geometry, truth.photo.size());
  const int shift = page == 1 ? before.image.cols - after.image.cols : 0;
  const int gutter = before.image.cols * 6 / 100;
  cv::Mat grey;
  cv::cvtColor(before.image, grey, cv::COLOR_BGR2GRAY);
  int lost = 0;
  for (int r = before.image.rows * 3 / 4; r < before.image.rows; ++r)
    for (int c = 0; c < before.image.cols; ++c) {
      if (grey.at<uint8_t>(r, c) >= 110 ||
          (page == 0 ? c >= before.image.cols - gutter : c < gutter))
        continue;
      if (cv::pointPolygonTest(truth.outlines[page], mapping.map(float(c), float(r)), true) < 3)
        continue;
      ++printPixels;
      const int kept = c - shift;
      lost += !(r < after.image.rows && kept >= 0 && kept < after.image.cols &&
                after.coverage.at<float>(r, kept) > 0);
    }
  return lost;
}

std::string bottomCropNote(const UVDocResult& page) {
  const size_t at = page.message.find("source-paper-bottom-crop-v5 ");
  return at == std::string::npos ? std::string() : page.message.substr(at);
}

class RealisticBottomCrop : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int index = 0; index < TAVISK_TEST_SPREAD_COUNT; ++index) {
      SpreadTruth truth = testing::loadSpread(TAVISK_TEST_SPREAD_DIR, index);
      ASSERT_FALSE(truth.photo.empty());
      if (!truth.cover) spreads.push_back({index, std::move(truth)});
    }
    ASSERT_GE(spreads.size(), 8u);
  }
  // Up to `textured` spreads on wood or cloth and up to `plain` on a painted desk, in order:
  // each spread costs a flattening of both pages, so the tests take only what they need.
  std::vector<const std::pair<int, SpreadTruth>*> some(size_t textured, size_t plain) const {
    std::vector<const std::pair<int, SpreadTruth>*> chosen;
    for (const auto& spread : spreads) {
      size_t& left = spread.second.table == "painted" ? plain : textured;
      if (left > 0) --left, chosen.push_back(&spread);
    }
    return chosen;
  }
  // The outline's drop as a share of the photo's shorter side.
  static float share(const SpreadTruth& truth, double fraction) {
    return static_cast<float>(std::round(fraction * std::min(truth.photo.rows, truth.photo.cols)));
  }
  std::vector<std::pair<int, SpreadTruth>> spreads;
};

// The driver fits the page's edges to the outline and pulls them onto the paper's edge in the
// photo, so the page flattened from them ends on the paper; the bottom crop then finds nothing
// beyond the outline to anchor a cut on, and keeps the page.
TEST_F(RealisticBottomCrop, DriverFlattensThePageDownToThePaperEdge) {
  PipelineConfig config;
  config.textRefinement = false;
  BookPipeline pipeline(config);
  for (const auto* spread : some(1, 1)) {
    const auto& [index, truth] = *spread;
    const DetectionResult given = detectionOnTheTable(truth, share(truth, 0.01));
    const ProcessResult result = pipeline.process(truth.photo, Layout::TwoPageSpread, &given);
    ASSERT_TRUE(result.success) << result.message;
    for (int page = 0; page < 2; ++page) {
      SCOPED_TRACE(::testing::Message() << "spread " << index << " page " << page);
      const PageGeometry& prepared = result.detection.pages[size_t(page)];
      const UVDocResult& finished = result.pages[size_t(page)];
      const UVDocResult flattened = geometryOnlyPage(truth.photo, prepared, config.pixelLimit, 0);
      int print = 0;
      EXPECT_EQ(printLost(flattened, finished, prepared, truth, page, print), 0);
      EXPECT_GT(print, 0);
      EXPECT_LE(tableRowsAtMiddle(finished, prepared, truth, page), kTableRowsLeft);
      EXPECT_EQ(bottomCropNote(finished).rfind("source-paper-bottom-crop-v5 retained: ", 0), 0u)
          << bottomCropNote(finished);
    }
  }
}

// A page flattened over edges that reach past its outline shows the table below the paper, part
// of it beyond the outline: on a textured table the crop cuts above it or the native selection
// renders it white; on a plain desk the evidence is too weak and the page is kept.
TEST_F(RealisticBottomCrop, SelectionTakesTheTableOffAPageFlattenedPastItsOutline) {
  int textured = 0, applied = 0;
  for (const auto* spread : some(2, 1)) {
    const auto& [index, truth] = *spread;
    const float drop = share(truth, 0.005), reach = share(truth, 0.013);
    const DetectionResult detection = detectionOnTheTable(truth, drop);
    std::vector<UVDocResult> pages(2), flattened(2);
    std::vector<PageGeometry> sampled(2);
    for (int page = 0; page < 2; ++page) {
      sampled[size_t(page)] = outlineOnTheTable(truth, page, drop + reach, true);
      pages[size_t(page)] = geometryOnlyPage(truth.photo, sampled[size_t(page)], 12000000, 0);
      ASSERT_TRUE(pages[size_t(page)].success) << pages[size_t(page)].status;
      flattened[size_t(page)] = pages[size_t(page)];
      flattened[size_t(page)].image = pages[size_t(page)].image.clone();
      flattened[size_t(page)].coverage = pages[size_t(page)].coverage.clone();
    }
    selectSourcePaper(pages, {}, truth.photo, detection);
    const bool texturedTable = truth.table != "painted";
    for (int page = 0; page < 2; ++page) {
      SCOPED_TRACE(::testing::Message()
                   << "spread " << index << " page " << page << " on " << truth.table << ": "
                   << bottomCropNote(pages[size_t(page)]));
      const PageGeometry& geometry = sampled[size_t(page)];
      ASSERT_GT(tableRowsAtMiddle(flattened[size_t(page)], geometry, truth, page), kTableRowsLeft);
      int print = 0;
      EXPECT_EQ(
          printLost(flattened[size_t(page)], pages[size_t(page)], geometry, truth, page, print), 0);
      EXPECT_GT(print, 0);
      const std::string note = bottomCropNote(pages[size_t(page)]);
      if (texturedTable) {
        ++textured;
        applied += note.rfind("source-paper-bottom-crop-v5 applied blankRows=", 0) == 0;
        EXPECT_LE(tableRowsAtMiddle(pages[size_t(page)], geometry, truth, page), kTableRowsLeft);
      } else {
        EXPECT_EQ(note.rfind("source-paper-bottom-crop-v5 retained: ", 0), 0u);
      }
    }
  }
  std::cout << "bottom crop applied on " << applied << " of " << textured
            << " pages on a textured table\n";
  EXPECT_GE(textured, 4);
  EXPECT_GE(applied, textured / 2);
}

}  // namespace
}  // namespace quendal::bookscan
