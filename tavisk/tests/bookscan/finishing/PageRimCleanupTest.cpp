#include <gtest/gtest.h>

#include <cstdio>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "BookSpreads.h"
#include "bookscan/finishing/PageRimCleanup.h"
#include "bookscan/pipeline/BookPipeline.h"
#include "tavisk/tavisk_bookscan_effect.hpp"

namespace quendal::bookscan {
namespace {

constexpr int kRimPageWidth = 600, kRimPageHeight = 800;

UVDocResult rimPage(int paper) {
  UVDocResult page;
  page.success = true;
  page.image = cv::Mat(kRimPageHeight, kRimPageWidth, CV_8UC3, cv::Scalar::all(paper));
  page.coverage = cv::Mat(page.image.size(), CV_32F, cv::Scalar(1.0f));
  return page;
}

// A picture that runs off the page's left edge: a dark band along the edge, a light strip, then
// dark and light stripes, so that light paper-like content lies just beyond a dark edge.
void drawEdgePicture(cv::Mat& image) {
  for (int y = 200; y < 400; ++y)
    for (int x = 0; x < 150; ++x)
      image.at<cv::Vec3b>(y, x) = cv::Vec3b::all(x < 3 ? 40 : x < 6 || (x / 3) % 2 == 0 ? 200 : 60);
}

// The desk the page shows along its top and bottom edges, in dashes, each with the blurred rim
// between desk and paper, a tick at a corner and a strip along both edges at another.
void drawDeskRim(cv::Mat& image, int desk) {
  const cv::Scalar rim = cv::Scalar::all((desk + image.at<cv::Vec3b>(20, 20)[0]) / 2);
  for (int x = 0; x < kRimPageWidth; x += 100) {
    image(cv::Rect(x, 0, 70, 3)).setTo(cv::Scalar::all(desk));
    image(cv::Rect(x, 3, 70, 1)).setTo(rim);
    image(cv::Rect(x + 20, kRimPageHeight - 4, 70, 4)).setTo(cv::Scalar::all(desk));
    image(cv::Rect(x + 20, kRimPageHeight - 5, 70, 1)).setTo(rim);
  }
  image(cv::Rect(kRimPageWidth - 4, 0, 4, 5)).setTo(cv::Scalar::all(desk));
  // The bottom right corner, where the desk runs along both edges.
  image(cv::Rect(kRimPageWidth - 40, kRimPageHeight - 4, 40, 4)).setTo(cv::Scalar::all(desk));
  image(cv::Rect(kRimPageWidth - 3, kRimPageHeight - 40, 3, 40)).setTo(cv::Scalar::all(desk));
}

int darkPixels(const cv::Mat& image, const cv::Rect& area, int below) {
  cv::Mat grey;
  cv::cvtColor(image(area), grey, cv::COLOR_BGR2GRAY);
  return cv::countNonZero(grey < below);
}

struct RimCase {
  const char* name;
  int paper;
  int desk;        // 0: no desk at the border
  bool picture;    // a picture runs off the left edge
  bool edgePrint;  // a short mark of print touches the top edge
  bool shadedGutter;
};

class PageRimCleanupCases : public ::testing::TestWithParam<RimCase> {};

TEST_P(PageRimCleanupCases, DeskGoesAndPrintStays) {
  const RimCase& c = GetParam();
  UVDocResult page = rimPage(c.paper);
  if (c.desk > 0) drawDeskRim(page.image, c.desk);
  if (c.picture) drawEdgePicture(page.image);
  const cv::Rect mark(280, 0, 6, 3);  // between two dashes
  if (c.edgePrint) page.image(mark).setTo(cv::Scalar::all(20));
  if (c.shadedGutter)
    for (int x = 0; x < 60; ++x)
      page.image.col(kRimPageWidth - 1 - x).setTo(cv::Scalar::all(90 + x * (c.paper - 90) / 60));
  const cv::Mat before = page.image.clone();

  const int cleared = clearPageRimDesk(page);

  const int darkBelow = c.paper * 3 / 4;
  if (c.desk > 0) {
    EXPECT_GT(cleared, 0);
    // No desk is left in the outer rows, away from the print kept there on purpose.
    const cv::Rect top(0, 0, kRimPageWidth, 6), bottom(0, kRimPageHeight - 6, kRimPageWidth, 6);
    int left = darkPixels(page.image, top, darkBelow) + darkPixels(page.image, bottom, darkBelow);
    if (c.edgePrint) left -= darkPixels(page.image, mark, darkBelow);
    const cv::Rect corner(kRimPageWidth - 6, kRimPageHeight - 45, 6, 45);
    EXPECT_EQ(left + darkPixels(page.image, corner, darkBelow), 0);
    EXPECT_EQ(page.coverage.at<float>(0, 10), 0.0f);
    EXPECT_EQ(page.image.at<cv::Vec3b>(0, 10), cv::Vec3b(255, 255, 255));
    EXPECT_NE(page.message.find("page-rim-desk-cleared"), std::string::npos);
  } else {
    EXPECT_EQ(cleared, 0);
  }
  // Pictures, print and shading that reach the edge keep every pixel.
  const cv::Rect picture(0, 200, 150, 200);
  EXPECT_EQ(cv::norm(page.image(picture), before(picture), cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(page.image(mark), before(mark), cv::NORM_INF), 0.0);
  const cv::Rect gutter(kRimPageWidth - 60, 10, 60, kRimPageHeight - 60);
  EXPECT_EQ(cv::norm(page.image(gutter), before(gutter), cv::NORM_INF), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Borders, PageRimCleanupCases,
    ::testing::Values(RimCase{"DeskOnBrightPaper", 220, 60, false, false, false},
                      RimCase{"DeskOnDimPaper", 125, 50, false, false, false},
                      RimCase{"DeskBesidePicture", 220, 60, true, false, false},
                      RimCase{"DeskBesideEdgePrint", 220, 60, false, true, false},
                      RimCase{"PictureAlone", 220, 0, true, false, false},
                      RimCase{"EdgePrintAlone", 220, 0, false, true, false},
                      RimCase{"ShadedGutter", 200, 0, false, false, true}),
    [](const ::testing::TestParamInfo<RimCase>& info) { return std::string(info.param.name); });

TEST(PageRimCleanup, LeavesPagesItCannotRead) {
  UVDocResult page = rimPage(220);
  page.coverage = cv::Mat(10, 10, CV_32F, cv::Scalar(1.0f));
  drawDeskRim(page.image, 60);
  EXPECT_EQ(clearPageRimDesk(page), 0);
  UVDocResult grey = rimPage(220);
  cv::cvtColor(grey.image, grey.image, cv::COLOR_BGR2GRAY);
  EXPECT_EQ(clearPageRimDesk(grey), 0);
}

// The share of a page's outermost three rows and columns that the grey tone renders dark.
double darkToneBorderShare(const UVDocResult& page) {
  qd_bookscan_effect_request request;
  request.page = page.image;
  page.coverage.convertTo(request.coverage, CV_8U, 255);
  request.preset = 1;
  qd_bookscan_effect_result tone;
  EXPECT_EQ(qd_bookscan_render_effect(&request, &tone), 0) << tone.message;
  if (tone.image.empty()) return 1;
  const cv::Mat dark = tone.image < 100;
  const int w = dark.cols, h = dark.rows;
  const double border = cv::countNonZero(dark(cv::Rect(0, 0, w, 3))) +
                        cv::countNonZero(dark(cv::Rect(0, h - 3, w, 3))) +
                        cv::countNonZero(dark(cv::Rect(0, 3, 3, h - 6))) +
                        cv::countNonZero(dark(cv::Rect(w - 3, 3, 3, h - 6)));
  return border / (6.0 * w + 6.0 * (h - 6));
}

// A user's scan: the automatic edges accepted in the review, then the grey tone. The page's
// border shows paper, not a dark strip of desk.
TEST(PageRimCleanup, ReviewedAutomaticEdgesGiveCleanBorders) {
  BookPipeline pipeline;
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(::testing::Message() << "spread " << index);
    const testing::SpreadTruth truth = testing::loadSpread(TAVISK_TEST_SPREAD_DIR, index);
    const ProcessResult automatic = pipeline.process(truth.photo, Layout::TwoPageSpread, nullptr);
    const ProcessResult reviewed =
        pipeline.process(truth.photo, Layout::TwoPageSpread, &automatic.detection);
    ASSERT_TRUE(reviewed.success) << reviewed.message;
    ASSERT_EQ(reviewed.pages.size(), 2u);
    for (const UVDocResult& page : reviewed.pages) EXPECT_LT(darkToneBorderShare(page), 0.01);
  }
}

}  // namespace
}  // namespace quendal::bookscan
