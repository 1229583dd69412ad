// The pixels of both pages of a spread flattened from their edges, with their crease refilled,
// pinned by digest: the page work may get faster, never different. Both pages are made at once,
// as a spread's processing makes them, and alone.
// A regression guard only: the digests pin our own output as it was when they were taken, so a
// change shows, but they are no evidence that the pages are right; the realistic spread tests
// measure that against the truth.

#include <gtest/gtest.h>

#include <array>
#include <future>
#include <string>

#include "BookSpreads.h"
#include "MatDigest.h"
#include "bookscan/evidence/SpreadCreaseEvidence.h"
#include "bookscan/gridpass/GeometryOnlyPage.h"
#include "bookscan/gridpass/VerifiedCreaseSampling.h"
#include "tavisk/tavisk_bookscan_pipeline.hpp"

namespace quendal::bookscan {
namespace {

struct PageDigests {
  std::string image, coverage, support, grid;
  int refilled = 0;  // the crease refill ran: its note is in the message
};

PageDigests flattenedPage(const cv::Mat& photo, const PageGeometry& geometry,
                          const cv::Mat& creaseMask) {
  const PipelineConfig defaults;
  UVDocResult page = geometryOnlyPage(photo, geometry, defaults.pixelLimit, defaults.maxSide);
  EXPECT_TRUE(page.success) << page.status;
  cv::Mat support;
  sampleVerifiedCrease(photo, creaseMask, geometry, page, support);
  return {matDigest(page.image), matDigest(page.coverage), matDigest(support), matDigest(page.grid),
          page.message.find("verified crease sampled") != std::string::npos};
}

TEST(SpreadPageDigest, BothPagesKeepTheirPixelsAloneAndSideBySide) {
  const testing::SpreadTruth truth = testing::loadSpread(TAVISK_ROLLED_REALISTIC_SPREAD_DIR, 0);
  ASSERT_FALSE(truth.photo.empty());
  const DetectionResult detection = testing::trueSpreadDetection(truth);
  const cv::Mat creaseMask = verifiedCreaseMask(truth.photo, detection);
  ASSERT_GT(cv::countNonZero(creaseMask), 0);

  const std::array<PageDigests, 2> expected{{
      {"6f2f5743f54b4c6d", "7f7ec901795104d8", "76b89aa070db86f2", "de218012fc517dda", 1},
      {"575e32e289c0e85a", "caaef72fdf566d52", "bd6477c36a5b0bf8", "e2e2f376cb13183f", 1},
  }};
  std::array<PageDigests, 2> alone;
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    alone[page] = flattenedPage(truth.photo, detection.pages[page], creaseMask);
    const PageDigests& want = expected[page];
    EXPECT_EQ(alone[page].image, want.image);
    EXPECT_EQ(alone[page].coverage, want.coverage);
    EXPECT_EQ(alone[page].support, want.support);
    EXPECT_EQ(alone[page].grid, want.grid);
    EXPECT_EQ(alone[page].refilled, want.refilled);
  }

  std::future<PageDigests> second = std::async(std::launch::async, [&] {
    return flattenedPage(truth.photo, detection.pages[1], creaseMask);
  });
  const PageDigests first = flattenedPage(truth.photo, detection.pages[0], creaseMask);
  const PageDigests beside = second.get();
  EXPECT_EQ(first.image, alone[0].image);
  EXPECT_EQ(first.coverage, alone[0].coverage);
  EXPECT_EQ(first.support, alone[0].support);
  EXPECT_EQ(beside.image, alone[1].image);
  EXPECT_EQ(beside.coverage, alone[1].coverage);
  EXPECT_EQ(beside.support, alone[1].support);
}

}  // namespace
}  // namespace quendal::bookscan
