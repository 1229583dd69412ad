// Picture detection and outline refinement through the flat interface, and the finger-removal
// diagnostics of a spread result.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ScriptedSpreadEngine.h"
#include "SealModels.h"
#include "bookscan/pipeline/SpreadResultObject.h"

namespace {

using quendal::bookscan::DetectionResult;
using quendal::bookscan::Polyline;
using quendal::bookscan::testing::scriptedSpread;

TEST(SpreadPictureFunctions, DetectedPicturesComeBackAsRegions) {
  const cv::Mat photo(400, 300, CV_8UC3, cv::Scalar::all(255));
  // The list starts with five entries, so a size of 2 after the call shows that the old content
  // was replaced. Had the two regions been appended, the size would be 7.
  std::vector<Polyline> regions(5);
  char error[128] = "stale";
  ASSERT_EQ(qd_bookscan_detect_pictures(&photo, sealModel("seal_pictures").c_str(), &regions, error,
                                        sizeof error),
            1);
  EXPECT_EQ(regions.size(), 2u);
  EXPECT_STREQ(error, "");

  // Null arguments: 0 without a message; the out-list is emptied when given.
  regions.resize(3);
  EXPECT_EQ(qd_bookscan_detect_pictures(&photo, nullptr, &regions, error, sizeof error), 0);
  EXPECT_TRUE(regions.empty());
  EXPECT_STREQ(error, "");
  // These two calls check the return value alone; the emptied list and the empty message were
  // already shown by the call above.
  EXPECT_EQ(qd_bookscan_detect_pictures(nullptr, "model", &regions, error, sizeof error), 0);
  EXPECT_EQ(qd_bookscan_detect_pictures(&photo, "model", nullptr, error, sizeof error), 0);

  // A detector that cannot run says why.
  regions.resize(3);
  // A path that is given but cannot be loaded also returns 0, so the status does not tell it from
  // a null argument. The non-empty message does.
  const std::string missing = sealModel("no_such_model");
  EXPECT_EQ(qd_bookscan_detect_pictures(&photo, missing.c_str(), &regions, error, sizeof error), 0);
  EXPECT_TRUE(regions.empty());
  EXPECT_STRNE(error, "");
}

TEST(SpreadPictureFunctions, RefinementTakesOnlyATwoPageDetectionOfThePhoto) {
  // cv::Mat takes rows before columns, so the photo is 400 wide and 300 high, and "smaller" lacks
  // a single row.
  const cv::Mat photo(300, 400, CV_8UC3, cv::Scalar::all(80));
  const cv::Mat grey(300, 400, CV_8UC1, cv::Scalar::all(80));
  const cv::Mat smaller(299, 400, CV_8UC3, cv::Scalar::all(80));
  DetectionResult spread = scriptedSpread(2).detection;
  DetectionResult onePage = scriptedSpread(1).detection;
  DetectionResult invalid = spread;
  invalid.valid = false;
  // Outlines no repair can mean: refused as bad arguments, not "done" and left as they are.
  DetectionResult notANumber = spread;
  // Each damaged copy has one bad coordinate, and each time in a different list: outline,
  // boundaries, spine, quad. A check that skipped one of these lists would let its case through.
  notANumber.pages[1].outline[2].x = std::nanf("");
  DetectionResult farAway = spread;
  farAway.pages[0].boundaries[2][1].y = 1e20f;
  DetectionResult farSpine = spread;
  farSpine.spine[1].x = -1e20f;
  DetectionResult infiniteQuad = spread;
  infiniteQuad.pages[0].quad[3].y = std::numeric_limits<float>::infinity();
  std::vector<Polyline> regions;
  struct Case {
    const char* name;
    const cv::Mat* image;
    DetectionResult* detection;
    std::vector<Polyline>* regions;
    // -1 is a refused argument, 0 a detection that refinement does not apply to, and 1 a
    // refinement that ran.
    int32_t status;
  };
  const Case cases[] = {
      {"GRAY8 photo", &grey, &spread, &regions, -1},
      {"photo of another size", &smaller, &spread, &regions, -1},
      {"no photo", nullptr, &spread, &regions, -1},
      {"no detection", &photo, nullptr, &regions, -1},
      {"no regions list", &photo, &spread, nullptr, -1},
      {"one page", &photo, &onePage, &regions, 0},
      {"invalid detection", &photo, &invalid, &regions, 0},
      {"NaN in an outline", &photo, &notANumber, &regions, -1},
      {"1e20 in a boundary", &photo, &farAway, &regions, -1},
      {"-1e20 in the spine", &photo, &farSpine, &regions, -1},
      {"infinity in a quad", &photo, &infiniteQuad, &regions, -1},
      {"two pages, no regions", &photo, &spread, &regions, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The buffer starts with text in it, so the empty string expected below shows that it is
    // cleared in each case, the refused ones included. The status alone tells these outcomes
    // apart.
    char error[128] = "stale";
    EXPECT_EQ(qd_bookscan_refine_picture_geometry(c.image, nullptr, 0, c.detection, c.regions,
                                                  error, sizeof error),
              c.status);
    EXPECT_STREQ(error, "");
  }
  // Nothing to repair without regions: the detection stays as it was.
  EXPECT_EQ(spread.pages[0].outline, scriptedSpread(2).detection.pages[0].outline);
  // The accepted case ran on this very object, not on a copy, so the outline and the method name
  // show what that run left behind.
  EXPECT_EQ(spread.method, "scripted-detection");

  // A guarded refinement of a plain rectangle outline has nothing to do.
  char error[128];
  // The third argument is 1 here where the table passed 0. With the same photo, detection and
  // empty region list the answer changes from 1 to 0.
  EXPECT_EQ(qd_bookscan_refine_picture_geometry(&photo, nullptr, 1, &spread, &regions, error,
                                                sizeof error),
            0);
}

TEST(SpreadPictureFunctions, RegionsTheMaskRefusesFailTheRefinement) {
  const cv::Mat photo(300, 400, CV_8UC3, cv::Scalar::all(80));
  DetectionResult spread = scriptedSpread(2).detection;
  std::vector<Polyline> regions = {{{10, 10}, {13, 10}, {13, 15}, {10, 15}}};  // 3 x 5
  char error[128];
  // The status is the one for refused arguments, but here a message comes with it, so a caller has
  // to read the text to tell a bad region from a bad argument.
  EXPECT_EQ(qd_bookscan_refine_picture_geometry(&photo, nullptr, 0, &spread, &regions, error,
                                                sizeof error),
            -1);
  EXPECT_STREQ(error, "Picture region is folded or too small");
}

TEST(SpreadPictureFunctions, FingerDiagnosticsAreOneLineOfJson) {
  qd_bookscan_result fresh;
  const std::string expected =
      "{\"algorithm\":\"page-first-lraspp-sam-paper-v1\",\"status\":\"no-candidate\","
      "\"proposed_work_pixels\":0,\"verified_work_pixels\":0,\"source_mask_pixels\":0,"
      "\"duration_ms\":0.000000}";
  ASSERT_EQ(expected.size(), 166u);
  // The return value is the size needed with the terminating zero, 166 + 1 = 167. A null buffer of
  // size 0 is the way to ask for it.
  EXPECT_EQ(qd_bookscan_finger_diagnostics_v1(&fresh, nullptr, 0), 167u);
  std::vector<char> buffer(167, 'x');
  // One byte short is enough to write nothing at all: the text is not cut to fit, and the return
  // value still names the full size.
  EXPECT_EQ(qd_bookscan_finger_diagnostics_v1(&fresh, buffer.data(), 166), 167u);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end() - 1), std::string(166, 'x'));  // untouched
  EXPECT_EQ(qd_bookscan_finger_diagnostics_v1(&fresh, buffer.data(), buffer.size()), 167u);
  EXPECT_EQ(std::string(buffer.data()), expected);

  qd_bookscan_result applied;
  applied.spread.fingerSource.status = "applied";
  // Negative counts and the largest 32-bit value must be printed as they are, and the duration is
  // rounded to six decimals, 12.3456789 to 12.345679.
  applied.spread.fingerSource.proposedWorkPixels = -12;
  applied.spread.fingerSource.verifiedWorkPixels = 345;
  applied.spread.fingerSource.sourceMaskPixels = 2147483647;
  applied.spread.fingerSource.durationMs = 12.3456789;
  const size_t size = qd_bookscan_finger_diagnostics_v1(&applied, nullptr, 0);
  // The size includes the terminator, so the filled buffer can be read as a C string below.
  std::vector<char> text(size);
  ASSERT_EQ(qd_bookscan_finger_diagnostics_v1(&applied, text.data(), size), size);
  EXPECT_EQ(std::string(text.data()),
            "{\"algorithm\":\"page-first-lraspp-sam-paper-v1\",\"status\":\"applied\","
            "\"proposed_work_pixels\":-12,\"verified_work_pixels\":345,"
            "\"source_mask_pixels\":2147483647,\"duration_ms\":12.345679}");
  // A null result gives 0, which cannot be mistaken for a size, since even an empty text would
  // need one byte.
  EXPECT_EQ(qd_bookscan_finger_diagnostics_v1(nullptr, text.data(), size), 0u);
}

}  // namespace
