/*
 * Checks how auditPartialPageBorder judges a page cut off by the photo's top border: which ink
 * near that border stops it, and what it writes into the note. The fixture scripts the ink mask
 * through ScriptedBookStages, so a test decides exactly where ink is seen, and starts from a valid
 * page. rectPercentile is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <opencv2/imgproc.hpp>
#include <string>

#include "ScriptedBookStages.h"
#include "bookscan/preparation/PageBorderAudits.h"

namespace quendal::bookscan {
namespace {

using testing::ScriptedBookStages;

constexpr const char* kTransitionEnding = " Visible paper/background transitions=1.";
constexpr const char* kInkNearBorder =
    "Credible source ink is too close to the photo border; confirm the visible region or retake"
    " the photo. Diagnostic ink bounds=";

// A 600 x 400 photo of paper (grey 200) over desk (60) above row 3; one page reaching the top.
class PartialPageBorderAuditTest : public ::testing::Test {
 protected:
  cv::Mat photo{400, 600, CV_8UC3, cv::Scalar::all(200)};
  ScriptedBookStages stages;
  DetectionResult detection;
  // Starts non-empty so that a test expecting an exact note also shows that the audit replaces old
  // text rather than adding to it.
  std::string note = "earlier";

  void SetUp() override {
    photo.rowRange(0, 3).setTo(cv::Scalar::all(60));
    stages.ink.inkMask = cv::Mat::zeros(photo.size(), CV_8U);
    stages.ink.scaleX = stages.ink.scaleY = 1.0;
    detection.valid = true;
    PageGeometry page;
    page.quad = {cv::Point2f(50, 0), {550, 0}, {550, 380}, {50, 380}};
    page.outline = {page.quad[0], page.quad[1], page.quad[2], page.quad[3]};
    detection.pages.push_back(page);
  }
};

TEST_F(PartialPageBorderAuditTest, PaperEdgeAgainstTheDeskIsATransition) {
  // The dark-to-bright step itself shows as a thin strip of ink 3 pixels from the top.
  stages.ink.inkMask(cv::Rect(100, 3, 40, 5)).setTo(255);
  ASSERT_TRUE(auditPartialPageBorder(stages, photo, detection, note)) << note;
  // Guards the subtraction below: with a shorter note the unsigned difference would wrap and
  // substr would throw.
  ASSERT_GE(note.size(), std::string(kTransitionEnding).size());
  EXPECT_EQ(note.substr(note.size() - std::string(kTransitionEnding).size()), kTransitionEnding);
}

TEST_F(PartialPageBorderAuditTest, GlyphsInTheCollarStopTheAudit) {
  // Glyphs are 8 wide at a step of 14, so 6 clear columns keep them apart and the expected bounds
  // describe the first one alone. Its rows 6 to 15 are cut after row 12, which gives the height 7.
  for (int i = 0; i < 5; ++i) {
    const cv::Rect glyph(100 + 14 * i, 6, 8, 10);
    stages.ink.inkMask(glyph).setTo(255);
    photo(glyph).setTo(cv::Scalar::all(30));
  }
  EXPECT_FALSE(auditPartialPageBorder(stages, photo, detection, note));
  EXPECT_EQ(note, std::string(kInkNearBorder) + "100,6,8,7.");  // the part inside the collar
}

TEST_F(PartialPageBorderAuditTest, EmptyCollarPassesWithoutTransitions) {
  stages.ink.inkMask(cv::Rect(200, 200, 40, 10)).setTo(255);  // text far from the border
  ASSERT_TRUE(auditPartialPageBorder(stages, photo, detection, note));
  EXPECT_EQ(note.find("transitions"), std::string::npos);
  EXPECT_EQ(note.rfind("No substantial ink found", 0), 0u);
}

TEST_F(PartialPageBorderAuditTest, MissingEvidenceIsExplained) {
  struct Case {
    const char* name;
    std::function<void(DetectionResult&, cv::Mat&)> change;
    const char* note;
  } cases[] = {
      {"invalid detection", [](DetectionResult& d, cv::Mat&) { d.valid = false; },
       "Missing visible-page evidence."},
      {"grey photo", [](DetectionResult&, cv::Mat& p) { cv::cvtColor(p, p, cv::COLOR_BGR2GRAY); },
       "Missing visible-page evidence."},
      {"two-point outline", [](DetectionResult& d, cv::Mat&) { d.pages[0].outline.resize(2); },
       "Missing observed contour for partial-page border audit."},
  };
  for (const Case& c : cases) {
    DetectionResult changed = detection;
    cv::Mat changedPhoto = photo.clone();
    c.change(changed, changedPhoto);
    EXPECT_FALSE(auditPartialPageBorder(stages, changedPhoto, changed, note)) << c.name;
    EXPECT_EQ(note, c.note) << c.name;
  }
  // Photo and detection are sound again, so the mask's size alone causes this refusal. The empty
  // note also shows that the last case's text is cleared.
  stages.ink.inkMask = cv::Mat::zeros(20, 20, CV_8U);  // 2 x collar depth 12 > 20
  EXPECT_FALSE(auditPartialPageBorder(stages, photo, detection, note));
  EXPECT_EQ(note, "");
}

TEST_F(PartialPageBorderAuditTest, StopIsThrown) {
  uint8_t cancel = 1;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  // EXPECT_THROW, unlike ASSERT_THROW, lets the test go on after a failure, so the control given
  // the local flag's address is removed either way.
  EXPECT_THROW(auditPartialPageBorder(stages, photo, detection, note), ProcessingStopped);
  removeProcessingControl();
}

TEST(PaperBackgroundTransition, PercentilesPickByIndex) {
  cv::Mat grey(1, 5, CV_8U);
  // Sorted, the samples are 10, 20, 30, 40, 50. They are stored out of order so that reading
  // without sorting would fail: index 1 holds 10 here, not 20.
  grey = (cv::Mat_<uint8_t>(1, 5) << 50, 10, 40, 20, 30);
  EXPECT_EQ(rectPercentile(grey, {0, 0, 5, 1}, 0.25), 20);  // index 1
  EXPECT_EQ(rectPercentile(grey, {0, 0, 5, 1}, 0.75), 40);  // index 3
}

}  // namespace
}  // namespace quendal::bookscan
