#include <gtest/gtest.h>

#include <algorithm>
#include <opencv2/core.hpp>
#include <string>

#include "GlyphPages.h"
#include "StageRecorder.h"
#include "bookscan/GlyphGeometryRefiner.h"
#include "glyph_drawing/fake/ScriptedGlyphDrawing.h"

namespace quendal::bookscan {
namespace {

constexpr const char* kRefinerInsufficient =
    "system-glyph-geometry-v8: insufficient automatic evidence";

bool refinerReported(const testing::StageRecorder& recorder, const std::string& stage) {
  return std::find(recorder.stages.begin(), recorder.stages.end(), stage) != recorder.stages.end();
}

// Six rows of twenty square blocks: enough rows and candidates, no characters.
cv::Mat refinerBlockPage() {
  cv::Mat page(800, 1600, CV_8UC3, cv::Scalar::all(255));
  for (int r = 0; r < 6; ++r)
    for (int k = 0; k < 20; ++k)
      page(cv::Rect(200 + 50 * k, 100 + 100 * r, 30, 30)).setTo(cv::Scalar::all(0));
  return page;
}

const GlyphAtlas& refinerFontlessAtlas() {
  static platform::glyph_drawing::ScriptedGlyphDrawing drawing = [] {
    platform::glyph_drawing::ScriptedGlyphDrawing d;
    d.missingVariants = {0, 1, 2};
    return d;
  }();
  static const GlyphAtlas atlas(true, nullptr, drawing);
  return atlas;
}

TEST(RefineSystemGlyphGeometry, PagesOutsideTheFrameAreInsufficientEvidence) {
  struct Case {
    int rows;
    int cols;
    int type;
  };
  for (const Case c : {Case{800, 1599, CV_8UC3}, Case{800, 1601, CV_8UC3}, Case{639, 1600, CV_8UC3},
                       Case{4001, 1600, CV_8UC3}, Case{800, 1600, CV_8UC1}, Case{0, 0, CV_8UC3}}) {
    testing::StageRecorder recorder;
    const cv::Mat page(c.rows, c.cols, c.type, cv::Scalar::all(255));
    const TextGeometryCorrection out = refineGlyphGeometry(page, 1, &refinerFontlessAtlas);
    EXPECT_FALSE(out.applied) << c.rows << " x " << c.cols;
    EXPECT_EQ(out.reason, kRefinerInsufficient);
    EXPECT_EQ(out.localValidationMode, "not-attempted");
    EXPECT_TRUE(out.correction.empty());
    EXPECT_TRUE(refinerReported(recorder, "glyph-matching"));
    EXPECT_FALSE(refinerReported(recorder, "glyph-fields"));
  }
}

TEST(RefineSystemGlyphGeometry, WithoutAnyCjkFaceTheFontsAreUnavailable) {
  ASSERT_TRUE(refinerFontlessAtlas().entries.empty());
  const cv::Mat page = refinerBlockPage();
  EXPECT_EQ(refineGlyphGeometry(page, 1, &refinerFontlessAtlas).reason,
            "system-glyph-geometry-v8: system font measurements unavailable");
  // Five rows are too few before the atlas is asked for.
  cv::Mat fiveRows = page.clone();
  fiveRows(cv::Rect(0, 590, 1600, 60)).setTo(cv::Scalar::all(255));
  EXPECT_EQ(refineGlyphGeometry(fiveRows, 1, &refinerFontlessAtlas).reason, kRefinerInsufficient);
}

TEST(RefineSystemGlyphGeometry, StraightensBowedRowsOfSystemFontGlyphs) {
  const GlyphAtlas& atlas = systemGlyphAtlas();
  ASSERT_FALSE(atlas.entries.empty());
  const auto bow = [](double x) { return 7.0 * (1.0 - std::pow((x - 800.0) / 700.0, 2)); };
  const testing::GlyphPrintedPage printed = testing::printAtlasGlyphPage(atlas, 1000, 8, 19, true, bow);
  for (const int side : {1, 0}) {
    testing::StageRecorder recorder;
    const TextGeometryCorrection out = refineSystemGlyphGeometry(printed.page, side);
    ASSERT_TRUE(out.applied) << out.reason;
    EXPECT_EQ(out.reason.rfind("system-glyph-geometry-v8 automatic rows=", 0), 0u) << out.reason;
    EXPECT_NE(out.reason.find(" fieldLimiter=local-area-v1 limiterApplied="), std::string::npos);
    EXPECT_NE(out.reason.find(" backend=freetype-fontconfig fonts=AR PL UMing CN,WenQuanYi Micro Hei "),
              std::string::npos);
    if (side == 0) {
      EXPECT_NE(out.reason.find(" horizontalAspectRows=0 "), std::string::npos) << out.reason;
      EXPECT_NE(out.reason.find(" shortLevelRows=0 "), std::string::npos) << out.reason;
    }
    EXPECT_EQ(out.correction.size(), cv::Size(1600, 500));
    EXPECT_EQ(out.textRows, 8);
    EXPECT_GE(out.localCorrectedRows, 6);
    EXPECT_GT(out.curvatureMedianBefore, 1.0);
    EXPECT_TRUE(out.localApplied);
    for (const char* stage : {"glyph-matching", "glyph-search", "glyph-register", "glyph-fields"})
      EXPECT_TRUE(refinerReported(recorder, stage)) << stage;
  }
}

}  // namespace
}  // namespace quendal::bookscan
