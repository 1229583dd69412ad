// The true pages of the photographed spreads (tools/make_book_spreads.py --flat-pages) mapped
// through their physical page surfaces and sampled: the maps pass the page driver's checks, the
// drawn text rows come out straight and the text reads about as well as the same pages lying
// flat.

#include <gtest/gtest.h>

#include <iostream>
#include <opencv2/imgcodecs.hpp>

#include "BookSpreads.h"
#include "FlattenedRows.h"
#include "PageReading.h"
#include "RealisticBookRoad.h"
#include "Refusal.h"
#include "bookscan/native/camera_map/CameraMapChecks.h"
#include "bookscan/native/camera_map/MixedPageGeometry.h"
#include "bookscan/native/camera_map/PageMapConversions.h"
#include "bookscan/native/camera_map/PageSampler.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace truth = bookscan::testing;

constexpr int kRealisticSpreads = TAVISK_REALISTIC_SPREAD_COUNT;

// A true page's physical surface, its camera map at the page's output size and its sample.
struct MappedPage {
  BookPageSurface surface;
  cv::Mat map;
  SampledPage sampled;
};

MappedPage mapTruePage(const truth::SpreadTruth& spread, int page) {
  const PageGeometry geometry = truth::truePageGeometry(spread, page);
  MappedPage mapped;
  mapped.surface = buildPageSurface(spread.photo, geometry);
  mapped.map = physicalSurfaceMap(mapped.surface, spread.photo.size(),
                                  {geometry.outputWidth, geometry.outputHeight});
  mapped.sampled = samplePageThroughMap(spread.photo, mapped.surface.supportMask, mapped.map);
  return mapped;
}

// The camera map read bilinearly at a normalised output position.
truth::SourceTrace mapTrace(const cv::Mat& map) {
  return [&map](double u, double v) {
    const double x = std::clamp(u, 0.0, 1.0) * (map.cols - 1);
    const double y = std::clamp(v, 0.0, 1.0) * (map.rows - 1);
    const int x0 = std::min(static_cast<int>(x), map.cols - 2);
    const int y0 = std::min(static_cast<int>(y), map.rows - 2);
    const double fx = x - x0, fy = y - y0;
    const auto at = [&](int dy, int dx) {
      return cv::Point2d(map.at<cv::Point2f>(y0 + dy, x0 + dx));
    };
    // Beyond the page the trace continues linearly, so that Newton steps can come back.
    const cv::Point2d inside = (1 - fy) * ((1 - fx) * at(0, 0) + fx * at(0, 1)) +
                               fy * ((1 - fx) * at(1, 0) + fx * at(1, 1));
    const cv::Point2d du =
        ((1 - fy) * (at(0, 1) - at(0, 0)) + fy * (at(1, 1) - at(1, 0))) * double(map.cols - 1);
    const cv::Point2d dv =
        ((1 - fx) * (at(1, 0) - at(0, 0)) + fx * (at(1, 1) - at(0, 1))) * double(map.rows - 1);
    return inside + du * (u - std::clamp(u, 0.0, 1.0)) + dv * (v - std::clamp(v, 0.0, 1.0));
  };
}

class RealisticPageMap : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    spread = truth::loadSpread(TAVISK_REALISTIC_SPREAD_DIR, GetParam());
    ASSERT_FALSE(spread.photo.empty());
  }
  truth::SpreadTruth spread;
};

TEST_P(RealisticPageMap, PassesTheChecksAndStraightensTheRows) {
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    if (spread.scene == "bottom-cut") {
      // Its true bottom edge lies outside the photo: there is no physical surface to map.
      EXPECT_EQ(tavisk::testing::failure([&] { mapTruePage(spread, page); }),
                "Physical boundary is outside the photographed visible page");
      continue;
    }
    const MappedPage mapped = mapTruePage(spread, page);
    ASSERT_EQ(mapped.map.type(), CV_32FC2);
    EXPECT_GT(checkCameraMap(mapped.map), 0);
    EXPECT_TRUE(mapCoversSupport(mapped.map, mapped.surface.supportMask));
    const MixedPageMapAudit audit =
        auditMixedPageMap(mapped.map, mapped.map, mapped.surface.supportMask,
                          cv::Mat::zeros(spread.photo.size(), CV_8U));
    EXPECT_TRUE(audit.accepted) << audit.reason << ", paper " << audit.paperCoverage;
    // Paper under every output pixel but the rim where the support fades out.
    EXPECT_GE(cv::countNonZero(mapped.sampled.coverage == 255),
              0.98 * mapped.map.rows * mapped.map.cols);

    const double bow = truth::textRowBow(
        truth::flattenedRowFits(mapTrace(mapped.map), mapped.map.size(), spread.textRows[page]));
    std::cout << "page " << page << ": text rows bow " << bow << " px RMS, paper coverage "
              << audit.paperCoverage << "\n";
    EXPECT_LE(bow, 1.5);
  }
}

// What tesseract reads wrong on every mapped page, on the same page lying flat and on its
// perspective crop: the landed geometry-only page's bounds, the median error within 0.02 of the
// flat pages' and at most half the crops'.
TEST(RealisticPageMapReading, SampledPagesReadAlmostAsWellAsTheFlatPages) {
  if (!truth::tesseractReadsEnglish())
    GTEST_SKIP() << "tesseract with English data is not installed";
  std::vector<double> sampled, flat, crop;
  for (int index = 0; index < kRealisticSpreads; ++index) {
    const truth::SpreadTruth spread = truth::loadSpread(TAVISK_REALISTIC_SPREAD_DIR, index);
    if (spread.scene == "bottom-cut") continue;  // no physical surface (see above)
    for (int page = 0; page < 2; ++page) {
      SCOPED_TRACE(::testing::Message() << "spread " << index << " page " << page);
      const MappedPage mapped = mapTruePage(spread, page);
      const cv::Mat lying = cv::imread(spread.flatPages[page].string(), cv::IMREAD_COLOR);
      ASSERT_FALSE(lying.empty());
      const std::string text = truth::pageText(spread.text[page]);
      sampled.push_back(truth::characterErrorRate(mapped.sampled.page, text));
      flat.push_back(truth::characterErrorRate(lying, text));
      crop.push_back(
          truth::characterErrorRate(truth::perspectiveCrop(spread, page, lying.size()), text));
      std::cout << "spread " << index << " page " << page << ": character error " << sampled.back()
                << " sampled, " << flat.back() << " flat, " << crop.back() << " crop\n";
    }
  }
  ASSERT_FALSE(sampled.empty());
  const double medianSampled = truth::inkrows::median(sampled);
  const double medianFlat = truth::inkrows::median(flat);
  const double medianCrop = truth::inkrows::median(crop);
  std::cout << "median character error " << medianSampled << " sampled, " << medianFlat << " flat, "
            << medianCrop << " crop, over " << sampled.size() << " pages\n";
  EXPECT_LE(medianSampled, medianFlat + 0.02);
  EXPECT_LE(medianSampled, 0.5 * medianCrop);
}

INSTANTIATE_TEST_SUITE_P(Spreads, RealisticPageMap, ::testing::Range(0, kRealisticSpreads));

}  // namespace
}  // namespace quendal::bookscan::native_spread
