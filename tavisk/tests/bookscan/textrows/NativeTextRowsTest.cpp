/*
 * Checks row extraction on a drawn text page at its own size and enlarged 1.6 times, then around
 * the ten-row minimum and on unusable images. Both sizes go through expectRowsOnTheBaselines,
 * which divides measured heights by the scale so that one set of baselines serves for both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "TextPages.h"
#include "TextRowScenes.h"
#include "bookscan/textrows/NativeTextRows.h"

namespace quendal::bookscan {
namespace {

void expectRowsOnTheBaselines(const NativeTextRows& found, double scale) {
  ASSERT_GE(found.rows.size(), 20u);
  EXPECT_GT(found.medianGlyphHeight, 10 * scale);
  for (size_t i = 0; i < found.rows.size(); ++i) {
    const NativeTextRow& row = found.rows[i];
    ASSERT_GE(row.glyphs.size(), 5u);
    for (size_t g = 1; g < row.glyphs.size(); ++g)
      EXPECT_LE(row.glyphs[g - 1].centreX, row.glyphs[g].centreX);
    if (i > 0) {
      EXPECT_LE(found.rows[i - 1].centreY, row.centreY);
    }
    EXPECT_DOUBLE_EQ(row.centreY, 0.5 * (row.medianTop + row.medianBottom));
    // Glyph bottoms sit on the drawn baselines (131 + 48 k on the unscaled page).
    const double base = row.medianBottom / scale;
    // Signed distance to the nearest drawn baseline. A bottom at 180 gives (180 - 131) / 48 =
    // 1.02, which rounds to 1, so the offset is 180 - 179 = 1 pixel.
    const double offset = base - (131 + 48 * std::round((base - 131) / 48));
    EXPECT_LE(std::abs(offset), 3.5) << row.medianBottom;
  }
}

TEST(NativeTextRows, RowsCarryTheirGlyphsAtAnyResolution) {
  const cv::Mat& photo = testing::textPage().photo;
  const NativeTextRows native = extractNativeTextRows(photo);
  expectRowsOnTheBaselines(native, 1.0);
  cv::Mat larger;
  cv::resize(photo, larger, {}, 1.6, 1.6, cv::INTER_CUBIC);
  const NativeTextRows scaled = extractNativeTextRows(larger);
  expectRowsOnTheBaselines(scaled, 1.6);
}

TEST(NativeTextRows, PagesWithFewerThanTenRowsGiveNone) {
  struct Case {
    int lines;
    size_t rows;
  } cases[] = {{9, 0}, {12, 12}};
  for (const Case& c : cases) {
    const NativeTextRows found =
        extractNativeTextRows(testing::drawBlockTextPage({.lines = c.lines}));
    EXPECT_EQ(found.rows.size(), c.rows) << c.lines;
    EXPECT_EQ(found.medianGlyphHeight, c.rows ? 14.0 : 0.0) << c.lines;
  }
  // An image without columns yields an empty result, while a non-empty single-channel image is a
  // caller error and throws.
  EXPECT_TRUE(extractNativeTextRows(cv::Mat(100, 0, CV_8UC3)).rows.empty());
  EXPECT_THROW(extractNativeTextRows(cv::Mat(100, 100, CV_8UC1)), std::invalid_argument);
}

}  // namespace
}  // namespace quendal::bookscan
