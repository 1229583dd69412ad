/*
 * Checks BookPipeline::validateGeometry through a table in which each row alters a fresh, valid
 * one-page detection and names the explanation expected, or "ok" when it should still pass.
 * Because later checks are reached only when earlier ones pass, a row has to keep the rest of the
 * page intact up to the check it aims at. verdict() reduces the boolean and the message to one
 * string for comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "bookscan/pipeline/BookPipeline.h"

namespace quendal::bookscan {
namespace {

constexpr int kValidationWidth = 400;
constexpr int kValidationHeight = 300;

// Both ends are included: five points from (10,10) to (390,10) lie at x 10, 105, 200, 295 and 390.
// At least two points are needed, since one would divide by zero.
Polyline polylineBetween(cv::Point2f from, cv::Point2f to, int points = 5) {
  Polyline result;
  for (int i = 0; i < points; ++i) result.push_back(from + (to - from) * (i / float(points - 1)));
  return result;
}

// One page from (10,10) to (390,290) with four joined physical boundaries.
DetectionResult onePage() {
  DetectionResult detection;
  detection.valid = true;
  detection.sourceWidth = kValidationWidth;
  detection.sourceHeight = kValidationHeight;
  PageGeometry page;
  page.quad = {cv::Point2f(10, 10), {390, 10}, {390, 290}, {10, 290}};
  page.outputWidth = 380;
  page.outputHeight = 280;
  // The edges run top, right, bottom, left, each starting where the one before it ends.
  for (int j = 0; j < 4; ++j)
    page.boundaries[j] = polylineBetween(page.quad[j], page.quad[(j + 1) % 4]);
  detection.pages.push_back(page);
  return detection;
}

std::string verdict(const DetectionResult& detection) {
  // Preset so that a success which writes to the message is noticed.
  std::string message = "earlier text";
  if (BookPipeline::validateGeometry(detection, kValidationWidth, kValidationHeight, message)) {
    EXPECT_EQ(message, "earlier text");  // untouched on success
    return "ok";
  }
  return message;
}

struct Case {
  const char* name;
  // A std::function and not a plain function pointer, because the row with the NaN corner captures
  // a value.
  std::function<void(DetectionResult&)> change;
  const char* expected;
};

TEST(GeometryValidation, FirstFailedCheckIsExplained) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const char* outside = "Page control points are outside the source image.";
  const char* crossing = "Page control points must form a clockwise, non-crossing quadrilateral.";
  // Ends that should meet may lie up to 0.5 pixel apart: shifting the end of the top edge from y
  // 10 to 10.5 passes, 10.6 does not. A boundary of a single point gets this message too.
  const char* joints = "Physical boundaries must have shared adjacent endpoints.";
  const Case cases[] = {
      {"valid page", [](DetectionResult&) {}, "ok"},
      {"no pages", [](DetectionResult& d) { d.pages.clear(); },
       "Missing page geometry or source image dimensions do not match."},
      {"three pages", [](DetectionResult& d) { d.pages.resize(3, d.pages[0]); },
       "Missing page geometry or source image dimensions do not match."},
      {"width one pixel off", [](DetectionResult& d) { d.sourceWidth = kValidationWidth + 1; },
       "Missing page geometry or source image dimensions do not match."},
      {"not valid", [](DetectionResult& d) { d.valid = false; },
       "Missing page geometry or source image dimensions do not match."},
      {"1 x 500 output",
       [](DetectionResult& d) {
         // The area of 500 pixels would look usable, but a side of 1 is rejected.
         d.pages[0].outputWidth = 1;
         d.pages[0].outputHeight = 500;
       },
       "Invalid page output dimensions."},
      {"corner on the last column",
       [](DetectionResult& d) {
         // Column 399 is the last one inside a width of 400; the next row shows that 399.5 is
         // already outside.
         d.pages[0].quad[1].x = kValidationWidth - 1;
         d.pages[0].quad[2].x = kValidationWidth - 1;
         // The old edges still end at x 390, away from the moved corners. Having no boundaries at
         // all is allowed; only an incomplete set is refused.
         d.pages[0].boundaries = {};
       },
       "ok"},
      {"corner half a pixel beyond",
       [](DetectionResult& d) { d.pages[0].quad[1].x = kValidationWidth - 0.5f; }, outside},
      {"NaN corner", [nan](DetectionResult& d) { d.pages[0].quad[0].y = nan; }, outside},
      {"counter-clockwise corners",
       [](DetectionResult& d) { std::swap(d.pages[0].quad[1], d.pages[0].quad[3]); }, crossing},
      {"3 x 3 square",
       [](DetectionResult& d) {
         // Clockwise and not crossing, yet refused with the same text because it is too small.
         d.pages[0].quad = {cv::Point2f(10, 10), {13, 10}, {13, 13}, {10, 13}};
       },
       crossing},
      {"two-point outline",
       [](DetectionResult& d) {
         // A page may have no outline, as in onePage(), but two points cannot enclose an area.
         d.pages[0].outline = {{20, 20}, {30, 30}};
       },
       "Invalid page outline vertex count."},
      {"outline outside",
       [](DetectionResult& d) {
         d.pages[0].outline = {{20, 20}, {500, 20}, {20, 200}};
       },
       "Page outline is outside the source image."},
      {"flat outline",
       [](DetectionResult& d) {
         // Three points inside the image pass the earlier outline checks, but they span only about
         // 0.5 square pixels.
         d.pages[0].outline = {{20, 20}, {30, 20}, {40, 20.1f}};
       },
       "Page outline has no usable area."},
      {"index without curve", [](DetectionResult& d) { d.pages[0].analysisInnerEdgeIndex = 1; },
       "Analysis inner edge index and curve must be supplied together."},
      {"curve without index",
       [](DetectionResult& d) { d.pages[0].analysisInnerEdge = d.pages[0].boundaries[1]; },
       "Analysis inner edge index and curve must be supplied together."},
      {"index out of range",
       [](DetectionResult& d) {
         d.pages[0].analysisInnerEdge = d.pages[0].boundaries[1];
         // The edges are numbered 0 to 3. The curve is supplied as well, so the check for a
         // missing partner passes and the range check is reached.
         d.pages[0].analysisInnerEdgeIndex = 4;
       },
       "Invalid analysis inner edge schema."},
      {"inner edge matching",
       [](DetectionResult& d) {
         // Edge 1 runs from (390,10) to (390,290), so this curve starts about 5 pixels and ends 1
         // pixel away from it. The next row starts only 0.4 away and is accepted.
         d.pages[0].analysisInnerEdge = polylineBetween({385, 10.4f}, {389, 290});
         d.pages[0].analysisInnerEdgeIndex = 1;
       },
       "Analysis and physical inner edges must share their visible endpoints."},
      {"inner edge shares its ends",
       [](DetectionResult& d) {
         d.pages[0].analysisInnerEdge = polylineBetween({390, 10.4f}, {390, 290});
         d.pages[0].analysisInnerEdgeIndex = 1;
       },
       "ok"},
      {"one boundary missing", [](DetectionResult& d) { d.pages[0].boundaries[2].clear(); },
       "All four physical boundaries must be supplied together."},
      {"joint 0.5 apart", [](DetectionResult& d) { d.pages[0].boundaries[0].back().y += 0.5f; },
       "ok"},
      {"joint 0.6 apart", [](DetectionResult& d) { d.pages[0].boundaries[0].back().y += 0.6f; },
       joints},
      {"single-point boundary",
       [](DetectionResult& d) { d.pages[0].boundaries[3] = {d.pages[0].quad[3]}; }, joints},
      {"boundary outside",
       [](DetectionResult& d) {
         // Row 299 is the last inside a height of 300. Changing a middle point leaves both ends
         // joined, so only the range check can object.
         d.pages[0].boundaries[2][2] = {200, 300};
       },
       "Physical boundary is outside the source image."},
      {"second page fails",
       [](DetectionResult& d) {
         // The first page stays valid, which shows that checking goes on to the second.
         d.pages.push_back(d.pages[0]);
         d.pages[1].outputHeight = 0;
       },
       "Invalid page output dimensions."},
  };
  for (const Case& c : cases) {
    // Built anew for every row, so no change carries over into the next.
    DetectionResult detection = onePage();
    c.change(detection);
    EXPECT_EQ(verdict(detection), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace quendal::bookscan
