/*
 * Checks how much of the printed ink inside a page's raw outline is lost when the page surface
 * covers less than that outline. The tests print ten equal text lines, cut one off by lowering the
 * surface's top edge, and compare the resulting fractions. Ink under a crease mask still counts in
 * the raw loss but is reported as protected and taken out of the final loss.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "SurfacePages.h"
#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace quendal::bookscan {
namespace {

using testing::explicitPage;

const std::array<cv::Point2f, 4> kRawPage{cv::Point2f(40, 30), {360, 30}, {360, 270}, {40, 270}};

// A printed page with text lines; one line sits near the top at y = 50.
cv::Mat printedPage() {
  cv::Mat photo(300, 400, CV_8UC3, cv::Scalar(235, 235, 235));
  // Ten lines start at y = 50, 70 and so on to 230, with the same number of marks in each, so one
  // line is a tenth of the ink.
  for (int y = 50; y < 250; y += 20)
    for (int x = 60; x < 340; x += 8) photo(cv::Rect(x, y, 5, 3)).setTo(cv::Scalar(30, 30, 30));
  return photo;
}

PageGeometry rawGeometry() {
  PageGeometry geometry = explicitPage(kRawPage);
  // The raw outline keeps the full page, while the surfaces are built separately from their own
  // corners; the audit measures the difference between the two.
  geometry.outline = {kRawPage.begin(), kRawPage.end()};
  return geometry;
}

BookPageSurface surfaceOf(const cv::Mat& photo, const std::array<cv::Point2f, 4>& corners) {
  return buildPageSurface(photo, explicitPage(corners));
}

// The top edge at y = 60 falls between the first line, rows 50 to 52, and the second at 70, so
// exactly one line is cut: 1 / 10 = 0.1.
const std::array<cv::Point2f, 4> kCutTop{cv::Point2f(40, 60), {360, 60}, {360, 270}, {40, 270}};

TEST(SourceInkAudit, CoincidentOutlineAndSurfaceLoseNothing) {
  const cv::Mat photo = printedPage();
  const SourceInkAudit audit = auditSourceInk(photo, rawGeometry(), surfaceOf(photo, kRawPage));
  EXPECT_EQ(audit.rawInkLossFraction, 0);
  EXPECT_EQ(audit.sourceInkLossFraction, 0);
  EXPECT_EQ(audit.protectedInkFraction, 0);
}

TEST(SourceInkAudit, ACutTextLineIsItsShareOfAllInk) {
  const cv::Mat photo = printedPage();
  const SourceInkAudit audit = auditSourceInk(photo, rawGeometry(), surfaceOf(photo, kCutTop));
  EXPECT_NEAR(audit.rawInkLossFraction, 0.1, 0.01);
  EXPECT_DOUBLE_EQ(audit.sourceInkLossFraction, audit.rawInkLossFraction);
  // The shortcut function has to agree with the full audit on the final loss.
  EXPECT_DOUBLE_EQ(sourceInkLossFraction(photo, rawGeometry(), surfaceOf(photo, kCutTop)),
                   audit.sourceInkLossFraction);
}

TEST(SourceInkAudit, InkOnTheCreaseIsProtectedNotLost) {
  const cv::Mat photo = printedPage();
  PageGeometry geometry = rawGeometry();
  geometry.creaseMask = cv::Mat::zeros(photo.size(), CV_8U);
  // Rows 45 to 55 cover the cut line only; the next one starts at 70 and stays unprotected.
  geometry.creaseMask.rowRange(45, 56).setTo(255);
  const SourceInkAudit audit = auditSourceInk(photo, geometry, surfaceOf(photo, kCutTop));
  EXPECT_NEAR(audit.protectedInkFraction, 0.1, 0.01);
  EXPECT_GT(audit.rawInkLossFraction, 0.09);
  EXPECT_EQ(audit.sourceInkLossFraction, 0);

  // A mask of another size protects nothing.
  geometry.creaseMask = cv::Mat(100, 100, CV_8U, cv::Scalar(255));
  // A mask that does not match the photo cannot be lined up with it, so the loss counts in full
  // again.
  const SourceInkAudit ignored = auditSourceInk(photo, geometry, surfaceOf(photo, kCutTop));
  EXPECT_EQ(ignored.protectedInkFraction, 0);
  EXPECT_GT(ignored.sourceInkLossFraction, 0.09);
}

TEST(SourceInkAudit, DegenerateInputsGiveZeros) {
  const cv::Mat photo = printedPage();
  PageGeometry twoPoints = rawGeometry();
  twoPoints.outline.resize(2);
  const cv::Mat white(300, 400, CV_8UC3, cv::Scalar(235, 235, 235));
  // Two points enclose no area and a blank page has no ink, so there is nothing to divide by. The
  // fractions must still be plain zeros, and a NaN would fail these comparisons.
  for (const auto& audit : {auditSourceInk(photo, twoPoints, surfaceOf(photo, kCutTop)),
                            auditSourceInk(white, rawGeometry(), surfaceOf(white, kCutTop))}) {
    EXPECT_EQ(audit.rawInkLossFraction, 0);
    EXPECT_EQ(audit.sourceInkLossFraction, 0);
    EXPECT_EQ(audit.protectedInkFraction, 0);
  }
}

}  // namespace
}  // namespace quendal::bookscan
