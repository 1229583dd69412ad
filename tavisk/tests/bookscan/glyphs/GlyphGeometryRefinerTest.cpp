#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <optional>
#include <string>

#include "GlyphPages.h"
#include "StageRecorder.h"
#include "TextErrors.h"
#include "bookscan/glyphs/GlyphGeometryRefiner.h"
#include "bookscan/glyphs/ShearShapeGuard.h"
#include "bookscan/gridpass/UVDocGrid.h"
#include "bookscan/surface/PageSampling.h"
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
  testing::GlyphPageWarp warp;
  warp.bow = [](double x, double) { return 7.0 * (1.0 - std::pow((x - 800.0) / 700.0, 2)); };
  const testing::GlyphPrintedPage printed =
      testing::printSystemFontGlyphPage(atlas, 1000, 8, 19, true, warp);
  for (const int side : {1, 0}) {
    testing::StageRecorder recorder;
    const TextGeometryCorrection out = refineSystemGlyphGeometry(printed.page, side);
    ASSERT_TRUE(out.applied) << out.reason;
    EXPECT_EQ(out.reason.rfind("system-glyph-geometry-v8 automatic rows=", 0), 0u) << out.reason;
    EXPECT_NE(out.reason.find(" fieldLimiter=local-area-v1 limiterApplied="), std::string::npos);
    EXPECT_NE(
        out.reason.find(" backend=freetype-fontconfig fonts=AR PL UMing CN,WenQuanYi Micro Hei "),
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

// Where the corrected page shows the source point `c`: the output position the grid maps onto it.
cv::Point2d refinerOutputPosition(const cv::Mat& grid, cv::Point2d c, cv::Size page) {
  cv::Point2d p = c;
  for (int step = 0; step < 20; ++step) {
    const cv::Point2d r = sampleGridPixels(grid, p.x, p.y, page) - c;
    if (std::hypot(r.x, r.y) < 1e-3) break;
    const cv::Point2d jx =
        sampleGridPixels(grid, p.x + 0.5, p.y, page) - sampleGridPixels(grid, p.x - 0.5, p.y, page);
    const cv::Point2d jy =
        sampleGridPixels(grid, p.x, p.y + 0.5, page) - sampleGridPixels(grid, p.x, p.y - 0.5, page);
    const double det = jx.x * jy.y - jy.x * jx.y;
    p.x -= (jy.y * r.x - jy.x * r.y) / det;
    p.y -= (jx.x * r.y - jx.y * r.x) / det;
  }
  return p;
}

// Root mean square distance of glyph centres from a straight horizontal line through each row.
double refinerRowStraightness(const std::vector<testing::PrintedGlyph>& glyphs,
                              const std::vector<cv::Point2d>& centres) {
  std::map<int, std::pair<double, int>> offsets;
  for (size_t i = 0; i < glyphs.size(); ++i) {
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
  return std::sqrt(squares / static_cast<double>(glyphs.size()));
}

// The page a user gets: the photo sampled once through `lattice` (normalised photo positions,
// corners aligned) by the pipeline's final sampling.
cv::Mat refinerSampledPage(const cv::Mat& photo, const cv::Mat& lattice) {
  UVDocResult sampled;
  samplePageImage(photo, BookPageSurface{}, lattice, cv::Matx33d::eye(), photo.size(), photo.size(),
                  sampled, true);
  return sampled.image;
}

// A flattening lattice as the page pass has one: never aligned to the photo's pixels. A zoom of
// 0.4 % about the centre sweeps the sampling phase through whole pixels several times across
// every row and column.
constexpr float kRefinerFlatteningScale = 0.996f;

cv::Mat refinerFlatteningLattice() {
  constexpr float s = kRefinerFlatteningScale;
  cv::Mat lattice(2, 2, CV_32FC2);
  lattice.at<cv::Vec2f>(0, 0) = {-s, -s};
  lattice.at<cv::Vec2f>(0, 1) = {s, -s};
  lattice.at<cv::Vec2f>(1, 0) = {-s, s};
  lattice.at<cv::Vec2f>(1, 1) = {s, s};
  return lattice;
}

// Where the flattened page shows the photo point p.
cv::Point2d refinerFlattenedPosition(cv::Point2d p, cv::Size page) {
  const cv::Point2d centre((page.width - 1) / 2.0, (page.height - 1) / 2.0);
  return centre + (p - centre) * (1.0 / kRefinerFlatteningScale);
}

double refinerCharacterErrorRate(const std::u32string& truth, const std::u32string& read) {
  return static_cast<double>(editDistance(truth, read)) / static_cast<double>(truth.size());
}

// Whether Debian's tesseract is installed with its Simplified Chinese data.
bool refinerTesseractHasChinese() {
  return std::system("tesseract --list-langs 2>/dev/null | grep -qx chi_sim") == 0;
}

// Tesseract's Simplified Chinese reading of an image, or nothing when the run failed.
std::optional<std::u32string> refinerTesseractRead(const cv::Mat& image, const std::string& name) {
  const std::string path = ::testing::TempDir() + name + ".png";
  if (!cv::imwrite(path, image)) return std::nullopt;
  const std::string command =
      "OMP_THREAD_LIMIT=1 tesseract '" + path + "' stdout -l chi_sim --psm 6 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  std::u32string read = utf8CodePoints(text);
  std::erase_if(read, [](char32_t c) { return c <= U' '; });  // Layout is not read here.
  return read;
}

// A 1600 x 2240 left page of GB2312 text in both faces, rows bowed up to 11 pixels, the 400
// spine-side columns sheared 0.1, flattened and corrected the way the pipeline does it: the stage
// sees the photo sampled through a flattening lattice, and its correction is composed into that
// lattice and sampled from the photo once. The reader sees both pages from that same sampling.
TEST(RefineSystemGlyphGeometry, StraightensAPrintedLeftPage) {
  const GlyphAtlas& atlas = systemGlyphAtlas();
  ASSERT_FALSE(atlas.entries.empty());
  testing::GlyphPageWarp warp;
  warp.bow = [](double x, double lineY) {
    const double amplitude = 8.0 + 3.0 * std::sin(lineY / 400.0);
    return amplitude * (1.0 - std::pow((x - 800.0) / 760.0, 2));
  };
  warp.shear = [](double x) { return x >= 1200.0 ? 0.1 : 0.0; };
  const testing::GlyphPrintedPage printed =
      testing::printSystemFontGlyphPage(atlas, 2240, 18, 19, true, warp);
  const cv::Mat lattice = refinerFlatteningLattice();
  const cv::Mat page = refinerSampledPage(printed.page, lattice);
  const TextGeometryCorrection out = refineSystemGlyphGeometry(page, 1);
  ASSERT_TRUE(out.applied) << out.reason;
  EXPECT_GE(out.localCorrectedRows, 6);
  const auto count = [&](const std::string& key) {
    const size_t at = out.reason.find(key);
    return at == std::string::npos ? -1 : std::stoi(out.reason.substr(at + key.size()));
  };
  EXPECT_GE(count("automatic rows="), 6) << out.reason;
  EXPECT_GE(count(" measuredGlyphs="), 65) << out.reason;

  std::vector<testing::PrintedGlyph> flattened = printed.glyphs;
  std::vector<cv::Point2d> before, after;
  for (testing::PrintedGlyph& g : flattened) {
    g.centre = refinerFlattenedPosition(g.centre, page.size());
    g.lineCentre = refinerFlattenedPosition(g.lineCentre, page.size());
    before.push_back(g.centre);
    after.push_back(refinerOutputPosition(out.correction, g.centre, page.size()));
  }
  const double rmsBefore = refinerRowStraightness(flattened, before);
  const double rmsAfter = refinerRowStraightness(flattened, after);
  EXPECT_GT(rmsBefore, 1.5);
  EXPECT_LE(rmsAfter, 0.5 * rmsBefore) << rmsBefore << " -> " << rmsAfter << "; " << out.reason;
  RecordProperty("rms_before", std::to_string(rmsBefore));
  RecordProperty("rms_after", std::to_string(rmsAfter));

  std::u32string truth;
  for (const testing::PrintedGlyph& g : printed.glyphs)
    truth.push_back(static_cast<char32_t>(atlas.entries[g.entryIndex].codePoint));
  const cv::Mat corrected =
      refinerSampledPage(printed.page, composeGridCorrection(lattice, out.correction, page.size()));
  if (!refinerTesseractHasChinese()) GTEST_SKIP() << "no tesseract with chi_sim";
  const auto readBefore = refinerTesseractRead(page, "glyph-page-flattened");
  const auto readAfter = refinerTesseractRead(corrected, "glyph-page-corrected");
  ASSERT_TRUE(readBefore && readAfter) << "tesseract with chi_sim failed to read the pages";
  const double cerBefore = refinerCharacterErrorRate(truth, *readBefore);
  const double cerAfter = refinerCharacterErrorRate(truth, *readAfter);
  RecordProperty("cer_before", std::to_string(cerBefore));
  RecordProperty("cer_after", std::to_string(cerAfter));
  // The reader's errors on one page move by up to three characters with the lattice's sub-pixel
  // phase alone (9 to 12 of these 342 on the flattened page); straightening must not cost more.
  constexpr double kPhaseNoiseCharacters = 3.0;
  EXPECT_LE(cerAfter * truth.size(), cerBefore * truth.size() + kPhaseNoiseCharacters)
      << cerBefore << " -> " << cerAfter;
}

}  // namespace
}  // namespace quendal::bookscan
