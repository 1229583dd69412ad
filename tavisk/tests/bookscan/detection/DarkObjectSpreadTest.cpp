// Open books with a dark object (a closed notebook, a phone case) lying across both pages'
// bottom edges below their lowest text row (tools/make_book_spreads.py --dark-object, drawn in
// the spread's plane and, for the last two, resting on paper photographed in space). The
// object's outline closes together with the paper's in the detection's edge mask; the region
// that adds the dark object to the paper is not a page, so the pages found end where their paper
// meets the object's upper edge, never at its far edge.

#include <gtest/gtest.h>

#include <cstdio>
#include <opencv2/core.hpp>

#include "BookSpreads.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace quendal::bookscan {
namespace {

// Signed distance of p from the line through a and b, positive on the side of `below`.
double sideDistance(cv::Point2f p, cv::Point2f a, cv::Point2f b, cv::Point2f below) {
  const cv::Point2f d = (b - a) / static_cast<float>(cv::norm(b - a));
  const auto across = [&](cv::Point2f q) { return d.x * (q.y - a.y) - d.y * (q.x - a.x); };
  return across(below) >= 0 ? across(p) : -across(p);
}

TEST(DarkObjectSpread, PagesEndAtTheObjectsUpperEdge) {
  BookPipeline pipeline;
  for (int index = 0; index < TAVISK_DARK_OBJECT_SPREAD_COUNT; ++index) {
    const testing::SpreadTruth truth = testing::loadSpread(TAVISK_DARK_OBJECT_SPREAD_DIR, index);
    ASSERT_FALSE(truth.photo.empty()) << index;
    ASSERT_EQ(truth.darkObject.size(), 4u) << index;
    const cv::Point2f from = truth.darkObject[0], to = truth.darkObject[1];
    const cv::Point2f farSide = (truth.darkObject[2] + truth.darkObject[3]) * 0.5f;
    const DetectionResult detection = pipeline.detect(truth.photo, Layout::TwoPageSpread);
    ASSERT_EQ(detection.pages.size(), 2u) << index << ": " << detection.message;
    for (int page = 0; page < 2; ++page) {
      const auto& quad = truth.quads[page];
      const double tolerance = 0.015 * cv::norm(quad[0] - quad[2]);
      for (int corner : {2, 3}) {
        const double off = sideDistance(detection.pages[page].quad[corner], from, to, farSide);
        std::printf("spread %d page %d corner %d: %.1f px past the object's upper edge\n", index,
                    page, corner, off);
        EXPECT_LE(std::abs(off), tolerance) << index << " page " << page << " corner " << corner;
      }
      for (const cv::Point2f& p : detection.pages[page].boundaries[2])
        EXPECT_LE(sideDistance(p, from, to, farSide), tolerance) << index << " page " << page;
    }
  }
}

}  // namespace
}  // namespace quendal::bookscan
