// The crease refill of a finished page: a dark crease strip along the page's right edge takes the
// colour of the paper beside it, and bad input changes nothing but the support output.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <string>

#include "PageShapes.h"
#include "SurfacePages.h"
#include "bookscan/gridpass/VerifiedCreaseSampling.h"

namespace quendal::bookscan {
namespace {

using testing::explicitPage;

// Blue, green, red: a grey value of about 212, against about 96 for the crease.
const cv::Scalar kPaper(200, 210, 220);

class VerifiedCreaseSampling : public ::testing::Test {
 protected:
  // A 400 x 300 photo; the page runs from (20, 20) to (200, 280) and its last 11 columns are the
  // dark crease. The page result maps its pixel (c, r) onto photo pixel (20 + c, 20 + r).
  void SetUp() override {
    photo = cv::Mat(300, 400, CV_8UC3, cv::Scalar::all(40));
    photo(cv::Rect(20, 20, 181, 261)).setTo(kPaper);
    // Painted after the paper, since columns 190 to 200 belong to both rectangles.
    photo(cv::Rect(190, 20, 11, 261)).setTo(cv::Scalar(90, 95, 100));
    crease = cv::Mat::zeros(photo.size(), CV_8U);
    crease(cv::Rect(190, 20, 11, 261)).setTo(255);
    geometry = explicitPage({cv::Point2f(20, 20), {200, 20}, {200, 280}, {20, 280}});
    // Edge 1 runs from corner 1 to corner 2, the right side at x = 200 where the crease lies.
    geometry.analysisInnerEdgeIndex = 1;
    page.success = true;
    // A deep copy, so that refilling the page image cannot change the photo it is sampled from.
    page.image = photo(cv::Rect(20, 20, 181, 261)).clone();
    // Full coverage everywhere, so a zero found afterwards marks a refilled pixel.
    page.coverage = cv::Mat(page.image.size(), CV_32F, cv::Scalar(1.0f));
    page.grid.create(2, 2, CV_32FC2);
    // Turns photo pixels into the grid's range of -1 to 1: x = 0 gives -1 and x = 399 gives 1.
    // Four nodes are enough because the page is a plain shifted copy of the photo.
    const auto normal = [](float x, float y) {
      return cv::Point2f(2 * x / 399 - 1, 2 * y / 299 - 1);
    };
    page.grid.at<cv::Point2f>(0, 0) = normal(20, 20);
    page.grid.at<cv::Point2f>(0, 1) = normal(200, 20);
    page.grid.at<cv::Point2f>(1, 0) = normal(20, 280);
    page.grid.at<cv::Point2f>(1, 1) = normal(200, 280);
    page.message = "flattened";
  }

  cv::Mat photo, crease;
  PageGeometry geometry;
  UVDocResult page;
};

TEST_F(VerifiedCreaseSampling, TheCreaseTakesThePaperBesideIt) {
  cv::Mat support;
  sampleVerifiedCrease(photo, crease, geometry, page, support);
  const cv::Mat refilled = page.coverage == 0;
  const int count = cv::countNonZero(refilled);
  // The crease covers 11 * 261 = 2871 page pixels; the bound of 2295 leaves room for its edges.
  EXPECT_GT(count, 9 * 255);
  EXPECT_TRUE(
      page.message.find("; verified crease sampled from adjacent ink-free paper of the same "
                        "leaf (" +
                        std::to_string(count) +
                        " samples), blank-paper collar "
                        "feathered; no constant white fill; geometry and text mesh "
                        "unchanged") != std::string::npos)
      << page.message;
  EXPECT_DOUBLE_EQ(page.invalidFraction, count / double(page.coverage.total()));
  // No refilled pixel is darker than the paper by more than 20.
  cv::Mat grey;
  cv::cvtColor(page.image, grey, cv::COLOR_BGR2GRAY);
  double darkest = 0;
  cv::minMaxLoc(grey, &darkest, nullptr, nullptr, nullptr, refilled);
  // The bound is about 192, so a single refilled pixel that kept the crease's grey of 96 would
  // fail.
  EXPECT_GE(darkest, 0.114 * 200 + 0.587 * 210 + 0.299 * 220 - 20);
  ASSERT_EQ(support.size(), page.image.size());
  // The support holds every refilled pixel, and the next check asks for further ones around them.
  EXPECT_EQ(cv::countNonZero(support & refilled), count);
  EXPECT_GT(cv::countNonZero(support), count);  // the collar
}

TEST_F(VerifiedCreaseSampling, ACreaseFarFromThePageLeavesNoTrace) {
  crease.setTo(0);
  // The strip starts 150 columns to the right of the page's edge, so no page pixel maps onto it.
  crease(cv::Rect(350, 20, 10, 261)).setTo(255);
  const cv::Mat before = page.image.clone();
  cv::Mat support;
  sampleVerifiedCrease(photo, crease, geometry, page, support);
  EXPECT_EQ(page.message, "flattened");
  EXPECT_EQ(cv::norm(page.image, before, cv::NORM_INF), 0);
  EXPECT_EQ(page.invalidFraction, 0);
}

// An empty mask in a case stands for the good crease and an empty grid for the page's own, so each
// row spoils one input.
TEST_F(VerifiedCreaseSampling, BadInputChangesOnlyTheSupport) {
  const struct {
    const char* name;
    cv::Mat mask;
    int innerEdge;
    const char* text;
    cv::Mat grid;
  } cases[] = {
      {"16-bit mask", cv::Mat::zeros(300, 400, CV_16U), 1,
       "Invalid verified sampling crease support", cv::Mat()},
      {"small mask", cv::Mat::zeros(299, 400, CV_8U), 1, "Invalid verified sampling crease support",
       cv::Mat()},
      {"inner edge 4", cv::Mat(), 4, "Invalid analysis inner edge index", cv::Mat()},
      {"one-row grid", cv::Mat(), 1, "Invalid verified sampling crease support",
       cv::Mat(1, 2, CV_32FC2, cv::Scalar(0, 0))},
  };
  for (const auto& c : cases) {
    const cv::Mat mask = c.mask.empty() ? crease : c.mask;
    geometry.analysisInnerEdgeIndex = c.innerEdge;
    // This copy shares its pixels with page, so it restores the grid but could not undo a write to
    // the image; the clone below is what reveals one.
    UVDocResult original = page;
    if (!c.grid.empty()) page.grid = c.grid;
    const cv::Mat before = page.image.clone();
    // Filled beforehand, so an empty support afterwards proves that it was cleared before the
    // exception.
    cv::Mat support(3, 3, CV_8U, cv::Scalar(255));
    try {
      sampleVerifiedCrease(photo, mask, geometry, page, support);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.text) << c.name;
    }
    EXPECT_TRUE(support.empty()) << c.name;
    EXPECT_EQ(cv::norm(page.image, before, cv::NORM_INF), 0) << c.name;
    EXPECT_EQ(page.message, "flattened") << c.name;
    page = original;
  }
}

TEST_F(VerifiedCreaseSampling, AFailedPageIsLeftAlone) {
  page.success = false;
  cv::Mat support(3, 3, CV_8U, cv::Scalar(255));
  // This mask has the wrong size and type, yet nothing is thrown: a failed page returns before its
  // mask is checked.
  sampleVerifiedCrease(photo, cv::Mat::zeros(1, 1, CV_16U), geometry, page, support);
  EXPECT_TRUE(support.empty());
  EXPECT_EQ(page.message, "flattened");
}

}  // namespace
}  // namespace quendal::bookscan
