/*
 * Runs the glyph geometry refiner on synthetic pages and checks both its verdict text and the
 * correction grid it returns. Pages of plain blocks and an atlas without entries drive the
 * refusals, while pages printed from the system atlas with a known bow drive the corrections. The
 * grid maps output positions to source positions, so one helper inverts it to find where a glyph
 * lands and another uses it directly to resample the page. Since the true glyph centres are known,
 * straightness is measured without reading the image; the external text reader only supplies
 * recorded figures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <optional>
#include <string>

#include "GlyphPages.h"
#include "StageRecorder.h"
#include "TextErrors.h"
#include "bookscan/GlyphGeometryRefiner.h"
#include "bookscan/ShearShapeGuard.h"
#include "glyph_drawing/fake/ScriptedGlyphDrawing.h"

namespace quendal::bookscan {
namespace {

constexpr const char* kRefinerInsufficient =
    "system-glyph-geometry-v8: insufficient automatic evidence";

// Looks for an exact stage name. The recorder has to be constructed before the refiner runs for
// its stages to be seen here.
bool refinerReported(const testing::StageRecorder& recorder, const std::string& stage) {
  return std::find(recorder.stages.begin(), recorder.stages.end(), stage) != recorder.stages.end();
}

// Six rows of twenty square blocks: enough rows and candidates, no characters.
cv::Mat refinerBlockPage() {
  // Blocks span columns 200 to 1179 and rows 100 to 629, with 20 white pixels between neighbours
  // in a row and 70 between rows.
  cv::Mat page(800, 1600, CV_8UC3, cv::Scalar::all(255));
  for (int r = 0; r < 6; ++r)
    for (int k = 0; k < 20; ++k)
      page(cv::Rect(200 + 50 * k, 100 + 100 * r, 30, 30)).setTo(cv::Scalar::all(0));
  return page;
}

// Passed as a function so that the refiner can ask for the atlas only when it needs it. Both
// statics are built once, the drawing first, so the drawing also outlives the atlas that was
// constructed from it.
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
  // The first five cases each change one property of an 800 x 1600 BGR page: a column too few or
  // too many, a row count just outside 640 to 4000, or a single channel. The last is an empty
  // page.
  for (const Case c : {Case{800, 1599, CV_8UC3}, Case{800, 1601, CV_8UC3}, Case{639, 1600, CV_8UC3},
                       Case{4001, 1600, CV_8UC3}, Case{800, 1600, CV_8UC1}, Case{0, 0, CV_8UC3}}) {
    testing::StageRecorder recorder;
    const cv::Mat page(c.rows, c.cols, c.type, cv::Scalar::all(255));
    const TextGeometryCorrection out = refineGlyphGeometry(page, 1, &refinerFontlessAtlas);
    EXPECT_FALSE(out.applied) << c.rows << " x " << c.cols;
    EXPECT_EQ(out.reason, kRefinerInsufficient);
    EXPECT_EQ(out.localValidationMode, "not-attempted");
    EXPECT_TRUE(out.correction.empty());
    // The matching stage is announced even for a refused page, but the refusal comes before the
    // fields stage.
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
  // Whitens rows 590 to 649, which removes the sixth block row at 600 to 629 and leaves the fifth,
  // ending at 529, untouched. Getting the insufficient-evidence reason rather than the
  // missing-font one shows that the row count is tested first.
  fiveRows(cv::Rect(0, 590, 1600, 60)).setTo(cv::Scalar::all(255));
  EXPECT_EQ(refineGlyphGeometry(fiveRows, 1, &refinerFontlessAtlas).reason, kRefinerInsufficient);
}

TEST(RefineSystemGlyphGeometry, StraightensBowedRowsOfSystemFontGlyphs) {
  const GlyphAtlas& atlas = systemGlyphAtlas();
  ASSERT_FALSE(atlas.entries.empty());
  testing::GlyphPageWarp warp;
  // A parabola: 7 pixels at column 800, falling to 0 at columns 100 and 1500.
  warp.bow = [](double x, double) { return 7.0 * (1.0 - std::pow((x - 800.0) / 700.0, 2)); };
  const testing::GlyphPrintedPage printed =
      testing::printAtlasGlyphPage(atlas, 1000, 8, 19, true, warp);
  // The same page is refined as either side; for side 0 the reason must also report that no
  // horizontal-aspect and no short-level rows were used.
  for (const int side : {1, 0}) {
    testing::StageRecorder recorder;
    const TextGeometryCorrection out = refineSystemGlyphGeometry(printed.page, side);
    ASSERT_TRUE(out.applied) << out.reason;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(out.reason.rfind("system-glyph-geometry-v8 automatic rows=", 0), 0u) << out.reason;
    EXPECT_NE(out.reason.find(" fieldLimiter=local-area-v1 limiterApplied="), std::string::npos);
    EXPECT_NE(
        out.reason.find(" backend=freetype-fontconfig fonts=AR PL UMing CN,WenQuanYi Micro Hei "),
        std::string::npos);
    if (side == 0) {
      EXPECT_NE(out.reason.find(" horizontalAspectRows=0 "), std::string::npos) << out.reason;
      EXPECT_NE(out.reason.find(" shortLevelRows=0 "), std::string::npos) << out.reason;
    }
    // The page is 1600 x 1000 but the grid has 500 rows, so grid cells are not page pixels. That
    // is why the helpers below go through sampleGridPixels with the page size.
    EXPECT_EQ(out.correction.size(), cv::Size(1600, 500));
    EXPECT_EQ(out.textRows, 8);
    EXPECT_GE(out.localCorrectedRows, 6);
    EXPECT_GT(out.curvatureMedianBefore, 1.0);
    EXPECT_TRUE(out.localApplied);
    for (const char* stage : {"glyph-matching", "glyph-search", "glyph-register", "glyph-fields"})
      EXPECT_TRUE(refinerReported(recorder, stage)) << stage;
  }
}

// Where the corrected page shows the source point `c`: the output position the grid maps onto it.
cv::Point2d refinerOutputPosition(const cv::Mat& grid, cv::Point2d c, cv::Size page) {
  // Newton's method on grid(p) = c. The source point itself is a good first guess because the
  // correction moves points by only a few pixels.
  cv::Point2d p = c;
  for (int step = 0; step < 20; ++step) {
    const cv::Point2d r = sampleGridPixels(grid, p.x, p.y, page) - c;
    if (std::hypot(r.x, r.y) < 1e-3) break;
    // Central differences over one pixel give the columns of the Jacobian: how the sampled source
    // point moves per output pixel in x and in y.
    const cv::Point2d jx =
        sampleGridPixels(grid, p.x + 0.5, p.y, page) - sampleGridPixels(grid, p.x - 0.5, p.y, page);
    const cv::Point2d jy =
        sampleGridPixels(grid, p.x, p.y + 0.5, page) - sampleGridPixels(grid, p.x, p.y - 0.5, page);
    // Solves the 2 x 2 system by Cramer's rule. For a grid that only shifts, jx is (1, 0) and jy
    // is (0, 1), so det is 1 and the step is simply minus the residual.
    const double det = jx.x * jy.y - jy.x * jx.y;
    p.x -= (jy.y * r.x - jy.x * r.y) / det;
    p.y -= (jx.x * r.y - jx.y * r.x) / det;
  }
  return p;
}

// Root mean square distance of glyph centres from a straight horizontal line through each row.
double refinerRowStraightness(const std::vector<testing::PrintedGlyph>& glyphs,
                              const std::vector<cv::Point2d>& centres) {
  // Sum and count of vertical offsets per row. The first pass fills them and the second measures
  // against the row's mean, so a row moved up or down as a whole still counts as straight: offsets
  // 2 and 4 have mean 3 and give a result of 1.
  std::map<int, std::pair<double, int>> offsets;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    // A row seen for the first time starts at sum 0.0 and count 0, because operator[]
    // value-initialises the pair.
    auto& [sum, n] = offsets[glyphs[i].row];
    sum += centres[i].y - glyphs[i].lineCentre.y;
    ++n;
  }
  double squares = 0.0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const auto& [sum, n] = offsets[glyphs[i].row];
    const double d = centres[i].y - glyphs[i].lineCentre.y - sum / n;
    squares += d * d;
  }
  // Needs at least one glyph; an empty list would divide zero by zero.
  return std::sqrt(squares / static_cast<double>(glyphs.size()));
}

cv::Mat refinerCorrectedPage(const cv::Mat& page, const cv::Mat& grid) {
  cv::Mat mapX(page.size(), CV_32F), mapY(page.size(), CV_32F);
  for (int y = 0; y < page.rows; ++y)
    for (int x = 0; x < page.cols; ++x) {
      // remap wants the source position for each output pixel, which is what the grid holds, so no
      // inversion is needed here.
      const cv::Point2d s = sampleGridPixels(grid, x, y, page.size());
      mapX.at<float>(y, x) = static_cast<float>(s.x);
      mapY.at<float>(y, x) = static_cast<float>(s.y);
    }
  cv::Mat out;
  cv::remap(page, out, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  return out;
}

double refinerCharacterErrorRate(const std::u32string& truth, const std::u32string& read) {
  // One edit against four true characters gives 0.25. Extra characters in the reading can push the
  // rate above 1, and truth must not be empty.
  return static_cast<double>(editDistance(truth, read)) / static_cast<double>(truth.size());
}

// Tesseract's Simplified Chinese reading of an image, or nothing when it cannot run.
std::optional<std::u32string> refinerTesseractRead(const cv::Mat& image, const std::string& name) {
  const std::string path = ::testing::TempDir() + name + ".png";
  if (!cv::imwrite(path, image)) return std::nullopt;
  const std::string command =
      "OMP_THREAD_LIMIT=1 tesseract '" + path + "' stdout -l chi_sim --psm 6 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string text;
  char buffer[4096];
  // Drains the pipe to its end before pclose, so the child can finish writing and its exit status
  // reflects the reading.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  // A missing program or language also ends here: popen itself succeeds by starting the shell, and
  // the failure shows only in the exit status.
  if (pclose(pipe) != 0) return std::nullopt;
  std::u32string read = utf8CodePoints(text);
  std::erase_if(read, [](char32_t c) { return c <= U' '; });  // Layout is not read here.
  return read;
}

// A 1600 x 2240 left page of GB2312 text in both faces, rows bowed up to 11 pixels, the 400
// spine-side columns sheared 0.1. The reader's character error rates are recorded beside it.
TEST(RefineSystemGlyphGeometry, StraightensAPrintedLeftPage) {
  const GlyphAtlas& atlas = systemGlyphAtlas();
  ASSERT_FALSE(atlas.entries.empty());
  testing::GlyphPageWarp warp;
  warp.bow = [](double x, double lineY) {
    // The amplitude varies with the row between 5 and 11 pixels, so one bow shape cannot fit all
    // rows. The bow reaches 0 at columns 40 and 1560.
    const double amplitude = 8.0 + 3.0 * std::sin(lineY / 400.0);
    return amplitude * (1.0 - std::pow((x - 800.0) / 760.0, 2));
  };
  warp.shear = [](double x) { return x >= 1200.0 ? 0.1 : 0.0; };
  const testing::GlyphPrintedPage printed =
      testing::printAtlasGlyphPage(atlas, 2240, 18, 19, true, warp);
  const TextGeometryCorrection out = refineSystemGlyphGeometry(printed.page, 1);
  ASSERT_TRUE(out.applied) << out.reason;
  EXPECT_GE(out.localCorrectedRows, 6);
  // Reads the integer that follows a key in the reason text: "automatic rows=12 " gives 12. A
  // missing key gives -1, which fails the minimum checks below and prints the reason.
  const auto count = [&](const std::string& key) {
    const size_t at = out.reason.find(key);
    return at == std::string::npos ? -1 : std::stoi(out.reason.substr(at + key.size()));
  };
  EXPECT_GE(count("automatic rows="), 6) << out.reason;
  EXPECT_GE(count(" measuredGlyphs="), 65) << out.reason;

  std::vector<cv::Point2d> before, after;
  for (const testing::PrintedGlyph& g : printed.glyphs) {
    before.push_back(g.centre);
    // Where the corrected page shows this glyph, to be compared with its printed centre.
    after.push_back(refinerOutputPosition(out.correction, g.centre, printed.page.size()));
  }
  const double rmsBefore = refinerRowStraightness(printed.glyphs, before);
  const double rmsAfter = refinerRowStraightness(printed.glyphs, after);
  // Makes sure the printed page is bowed enough for the halving below to mean something.
  EXPECT_GT(rmsBefore, 1.5);
  EXPECT_LE(rmsAfter, 0.5 * rmsBefore) << rmsBefore << " -> " << rmsAfter << "; " << out.reason;

  // Characters are taken in the order the glyphs were recorded; the edit distance depends on that
  // matching reading order.
  std::u32string truth;
  for (const testing::PrintedGlyph& g : printed.glyphs)
    truth.push_back(static_cast<char32_t>(atlas.entries[g.entryIndex].codePoint));
  const auto readBefore = refinerTesseractRead(printed.page, "glyph-page-source");
  const auto readAfter = refinerTesseractRead(refinerCorrectedPage(printed.page, out.correction),
                                              "glyph-page-corrected");
  // Skips only after the geometry checks, so they still count on a machine without the reader. The
  // properties below are then not recorded.
  if (!readBefore || !readAfter) GTEST_SKIP() << "tesseract with chi_sim did not run";
  const double cerBefore = refinerCharacterErrorRate(truth, *readBefore);
  const double cerAfter = refinerCharacterErrorRate(truth, *readAfter);
  // Recorded, not asserted: on this page the reader's errors move by a few characters with the
  // sub-pixel phase of the resampling alone, more than the straightening changes them.
  RecordProperty("rms_before", std::to_string(rmsBefore));
  RecordProperty("rms_after", std::to_string(rmsAfter));
  RecordProperty("cer_before", std::to_string(cerBefore));
  RecordProperty("cer_after", std::to_string(cerAfter));
}

}  // namespace
}  // namespace quendal::bookscan
