// Picture tone support: which paper bands along a large picture leave the mask, which stay, and
// the refusal of inputs of the wrong type or size.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "bookscan/native/pictures/PicturePaperMargin.h"

namespace quendal::bookscan::native_spread {
namespace {

// A page of paper grey 232 with a selected region; inside it dark picture grey 60 except the
// rows or columns the caller paints as paper.
struct TonePage {
  cv::Mat bgr;
  cv::Mat coverage;
  cv::Mat selected;
};

TonePage tonePage(cv::Size size, const cv::Rect& region) {
  TonePage page{cv::Mat(size, CV_8UC3, cv::Scalar::all(232)),
                cv::Mat(size, CV_8UC1, cv::Scalar(255)), cv::Mat::zeros(size, CV_8UC1)};
  page.bgr(region).setTo(cv::Scalar::all(60));
  page.selected(region).setTo(200);
  return page;
}

// Rows of the region from its top that are cleared in the result, checked to be whole rows.
int clearedTopRows(const cv::Mat& support, const cv::Rect& region) {
  int rows = 0;
  while (rows < region.height && cv::countNonZero(support.row(region.y + rows)(
                                     cv::Range::all(), cv::Range(region.x, region.br().x))) == 0)
    ++rows;
  return rows;
}

const cv::Size kTonePage(600, 1000);
const cv::Rect kPageWide(0, 300, 600, 400);

TEST(PictureToneSupport, TopPaperBands) {
  struct Case {
    const char* name;
    int paperRows;
    int paperGrey;
    std::vector<int> darkRows;  // picture rows inside the paper band
    int cleared;
  } cases[] = {
      {"forty paper rows leave", 40, 230, {}, 40},
      {"twenty are too few", 20, 230, {}, 0},
      {"paper darker than 155 gives no reference", 40, 150, {}, 0},
      {"two isolated misses keep the band", 40, 230, {10, 20}, 40},
      {"a third miss in a row ends it early", 40, 230, {5, 6, 7}, 0},
      {"a late third miss ends it", 40, 230, {30, 31, 32}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TonePage page = tonePage(kTonePage, kPageWide);
    if (c.paperGrey < 155) page.bgr.rowRange(0, kPageWide.y).setTo(cv::Scalar::all(c.paperGrey));
    page.bgr.rowRange(kPageWide.y, kPageWide.y + c.paperRows)
        .setTo(cv::Scalar::all(c.paperGrey < 155 ? c.paperGrey : 230));
    for (const int row : c.darkRows) page.bgr.row(kPageWide.y + row).setTo(cv::Scalar::all(60));
    const cv::Mat support = pictureToneSupport(page.bgr, page.coverage, page.selected, false);
    EXPECT_EQ(clearedTopRows(support, kPageWide), c.cleared);
    cv::Mat kept = page.selected.clone();
    kept.rowRange(kPageWide.y, kPageWide.y + c.cleared).setTo(0);
    EXPECT_EQ(cv::norm(support, kept, cv::NORM_INF), 0) << "only the band changes";
  }
}

TEST(PictureToneSupport, BandLeavesOnlyItsComponent) {
  const cv::Rect region(0, 300, 500, 400);
  TonePage page = tonePage(kTonePage, region);
  page.bgr(cv::Rect(0, 300, 500, 40)).setTo(cv::Scalar::all(230));
  page.selected(cv::Rect(540, 300, 20, 40)).setTo(120);  // a small picture beside the band
  page.selected.at<uchar>(305, 100) = 7;                 // another value of the same picture
  const cv::Mat support = pictureToneSupport(page.bgr, page.coverage, page.selected, false);
  cv::Mat expected = page.selected.clone();
  expected(cv::Rect(0, 300, 500, 40)).setTo(0);
  EXPECT_EQ(cv::norm(support, expected, cv::NORM_INF), 0);
  EXPECT_EQ(support.at<uchar>(320, 550), 120);
  EXPECT_EQ(support.at<uchar>(400, 100), 200) << "values below the band are kept";
}

TEST(PictureToneSupport, SmallComponentsAreUnchanged) {
  // Regions of paper grey only: any band a qualifying component has would leave.
  struct Case {
    cv::Rect region;
    bool bothAxes;
  } cases[] = {
      {{0, 300, 179, 400}, false},  // under 30 % of the width
      {{0, 300, 600, 79}, false},   // under 80 rows
      {{0, 300, 179, 299}, true},   // and under 30 % of the height for the sides
      {{0, 300, 600, 79}, true},
  };
  for (const Case& c : cases) {
    TonePage page = tonePage(kTonePage, c.region);
    page.bgr(c.region).setTo(cv::Scalar::all(230));
    const cv::Mat support = pictureToneSupport(page.bgr, page.coverage, page.selected, c.bothAxes);
    EXPECT_EQ(cv::norm(support, page.selected, cv::NORM_INF), 0) << c.region << c.bothAxes;
  }
  const TonePage empty = tonePage(kTonePage, cv::Rect());
  EXPECT_EQ(cv::countNonZero(pictureToneSupport(empty.bgr, empty.coverage, empty.selected, true)),
            0);
}

TEST(PictureToneSupport, SideBandsOnlyWithBothAxes) {
  const cv::Rect region(100, 200, 800, 600);
  TonePage page = tonePage({1000, 1000}, region);
  page.bgr(cv::Rect(region.x, region.y, 60, region.height)).setTo(cv::Scalar::all(230));
  const cv::Mat oneAxis = pictureToneSupport(page.bgr, page.coverage, page.selected, false);
  EXPECT_EQ(cv::norm(oneAxis, page.selected, cv::NORM_INF), 0);
  const cv::Mat bothAxes = pictureToneSupport(page.bgr, page.coverage, page.selected, true);
  cv::Mat expected = page.selected.clone();
  expected(cv::Rect(region.x, region.y, 60, region.height)).setTo(0);
  EXPECT_EQ(cv::norm(bothAxes, expected, cv::NORM_INF), 0);
}

TEST(PictureToneSupport, RefusesWrongInputs) {
  const TonePage page = tonePage({100, 100}, cv::Rect(10, 10, 50, 50));
  cv::Mat gray;
  cv::cvtColor(page.bgr, gray, cv::COLOR_BGR2GRAY);
  const cv::Mat smallMask = cv::Mat::zeros(50, 100, CV_8UC1);
  const cv::Mat floatCoverage(page.coverage.size(), CV_32F, cv::Scalar(1));
  struct Case {
    const char* name;
    cv::Mat bgr, coverage, selected;
  } cases[] = {
      {"grey page", gray, page.coverage, page.selected},
      {"float coverage", page.bgr, floatCoverage, page.selected},
      {"smaller selection", page.bgr, page.coverage, smallMask},
      {"smaller coverage", page.bgr, smallMask, page.selected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      pictureToneSupport(c.bgr, c.coverage, c.selected, true);
      ADD_FAILURE() << "accepted";
    } catch (const cv::Exception& error) {
      EXPECT_EQ(error.code, cv::Error::StsAssert);
      EXPECT_EQ(error.err,
                "bgr.type()==CV_8UC3&&coverage.type()==CV_8U&&selected.type()==CV_8U&& "
                "selected.size()==bgr.size()&&coverage.size()==bgr.size()");
      EXPECT_EQ(error.func, "quendal::bookscan::native_spread::pictureToneSupport");
    }
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
