/*
 * Runs cropSourcePaperBottom over synthetic photos of one bottom scene and checks both its
 * decision and the way it reports it. A helper builds the page and its geometry from the photo, so
 * a test normally varies the photo alone. The default scene must be cut; a weakened scene, a
 * single dark pixel or an unusable input must leave blankRows at 0 or the mask empty, with the
 * reason in the message. The cutEvaluated flag separates a refusal made before a cut was weighed
 * from one made after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "BottomCropScenes.h"
#include "bookscan/finishing/SourcePaperBottomCrop.h"

namespace quendal::bookscan {
namespace {

using testing::BottomSceneOptions;

constexpr const char* kBottomCropCroppedTogether =
    "; retained source pixels, support and grid domain cropped together";

SourcePaperBottomCrop cropBottomScene(const cv::Mat& photo, cv::Mat* mask = nullptr) {
  const PageGeometry geometry = testing::bottomSceneGeometry();
  const UVDocResult page = testing::subRectanglePage(photo, geometry, testing::kBottomScenePage);
  return cropSourcePaperBottom(page, photo, geometry, mask);
}

// The size test has to come first: with a text shorter than the ending, the unsigned subtraction
// would wrap and compare would throw.
bool bottomCropEndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(SourcePaperBottomCrop, TexturedTableBelowThePaperIsCropped) {
  cv::Mat mask;
  const SourcePaperBottomCrop crop = cropBottomScene(testing::bottomScenePhoto(), &mask);
  const std::string applied = "source-paper-bottom-crop-v5 applied blankRows=";
  ASSERT_EQ(crop.message.rfind(applied, 0), 0u) << crop.message;
  // The digits after the prefix must be the same number as the field, so a caller may read either.
  EXPECT_EQ(crop.message.substr(applied.size(), std::to_string(crop.blankRows).size()),
            std::to_string(crop.blankRows));
  const int band = 57, margin = 3;  // round(0.08 H), max(3, round(0.0015 H)) for H = 710
  // Together with the check on row 721 below, this leaves 39 to 53 rows: adding 50 turns a page
  // row into a photo row, and 760 - k <= 721 needs k >= 39.
  EXPECT_GE(crop.blankRows, 3);
  EXPECT_LT(crop.blankRows, band - margin);
  // Every remaining row lies above the paper's edge: no table row is kept.
  EXPECT_LE(710 - crop.blankRows + 50, 721);
  EXPECT_TRUE(crop.cutEvaluated);
  EXPECT_TRUE(bottomCropEndsWith(crop.message, kBottomCropCroppedTogether)) << crop.message;
  ASSERT_EQ(mask.size(), cv::Size(500, 710));
  EXPECT_EQ(mask.type(), CV_8U);
}

struct BottomRetainedCase {
  const char* name;
  BottomSceneOptions options;
  std::string reason;
};

// Each case changes one option of the scene that the test above sees cropped, so that option alone
// accounts for the refusal. The messages are compared whole, because these early refusals add no
// measurements after the reason.
TEST(SourcePaperBottomCrop, WeakOrAmbiguousEvidenceIsRetained) {
  BottomSceneOptions paperOnly, darkThird, straight, elevenGlyphs;
  paperOnly.table = false;
  darkThird.edgeRow = 560;
  straight.edgeWave = 0;
  elevenGlyphs.glyphs = 11;
  const BottomRetainedCase cases[] = {
      {"paper only", paperOnly, "insufficient outside material samples"},
      {"dark bottom third", darkThird, "no bright independent paper band"},
      {"straight footer", straight, "ambiguous straight footer boundary"},
      {"eleven glyphs", elevenGlyphs, "insufficient text-scale evidence"},
  };
  for (const BottomRetainedCase& c : cases) {
    const SourcePaperBottomCrop crop = cropBottomScene(testing::bottomScenePhoto(c.options));
    EXPECT_EQ(crop.message, "source-paper-bottom-crop-v5 retained: " + c.reason) << c.name;
    EXPECT_EQ(crop.blankRows, 0) << c.name;
    EXPECT_FALSE(crop.cutEvaluated) << c.name;
  }
}

TEST(SourcePaperBottomCrop, DarkUnprovedPixelBelowTheCutRetainsThePage) {
  cv::Mat photo = testing::bottomScenePhoto();
  // Photo row 717 is page row 667, the 43rd from the bottom and so inside the 57-row band.
  photo.at<cv::Vec3b>(717, 337) = cv::Vec3b(20, 20, 20);  // on the paper, 10 rows above its edge
  const SourcePaperBottomCrop crop = cropBottomScene(photo);
  EXPECT_EQ(
      crop.message.rfind("source-paper-bottom-crop-v5 retained: uncertain edge mark leaves no "
                         "independently safe bottom band proposedEnd=",
                         0),
      0u)
      << crop.message;
  EXPECT_TRUE(bottomCropEndsWith(crop.message, " unproved=1 strong=1")) << crop.message;
  EXPECT_EQ(crop.blankRows, 0);
  // Unlike the early refusals, this one comes after a cut was evaluated, though no row is removed.
  EXPECT_TRUE(crop.cutEvaluated);
}

TEST(SourcePaperBottomCrop, UnusableInputsAreRetainedAndTheMaskReleased) {
  const cv::Mat photo = testing::bottomScenePhoto();
  const PageGeometry geometry = testing::bottomSceneGeometry();
  const UVDocResult good = testing::subRectanglePage(photo, geometry, testing::kBottomScenePage);
  // The copies share pixels with the good page, but assigning a new Mat only rebinds the copy's
  // member, so the good page stays intact for the third case.
  UVDocResult noGrid = good, badCoverage = good;
  noGrid.grid = cv::Mat();
  badCoverage.coverage = cv::Mat(10, 10, CV_32F, cv::Scalar(1));
  PageGeometry shortOutline = geometry;
  shortOutline.outline.resize(7);
  const struct {
    const UVDocResult* page;
    const PageGeometry* geometry;
  } cases[] = {{&noGrid, &geometry}, {&badCoverage, &geometry}, {&good, &shortOutline}};
  for (const auto& c : cases) {
    // The mask starts filled so that finding it empty proves the call released it.
    cv::Mat mask(3, 3, CV_8U, cv::Scalar(255));
    const SourcePaperBottomCrop crop = cropSourcePaperBottom(*c.page, photo, *c.geometry, &mask);
    EXPECT_EQ(crop.message,
              "source-paper-bottom-crop-v5 retained: missing source grid/support/outline");
    EXPECT_TRUE(mask.empty());
  }
}

}  // namespace
}  // namespace quendal::bookscan
