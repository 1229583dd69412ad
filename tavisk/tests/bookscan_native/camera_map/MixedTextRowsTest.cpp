#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <opencv2/imgproc.hpp>

#include "CameraMapScenes.h"
#include "MapRowTracing.h"
#include "bookscan/native/camera_map/MixedPageGeometry.h"

namespace quendal::bookscan::native_spread {
namespace {

using scenes::affineMap;
using scenes::spreadThroughMap;

constexpr double kEm = 20;
const cv::Size kPage(1000, 800);

using Bow = std::function<double(double x)>;

// A text line of n glyphs of one em from x0 to x1 whose centres run at y + bow(x), in working
// pixels at `scale`.
native_gcs::GcsLine featureLine(double y, const Bow& bow, int n, bool selected, double x0 = 100,
                                double x1 = 900, double scale = 1) {
  native_gcs::GcsLine line;
  for (int j = 0; j < n; ++j) {
    const double x = x0 + (x1 - x0) * j / (n - 1), cy = y + bow(x);
    line.points.emplace_back(x * scale, cy * scale);
    line.boxes.emplace_back((x - kEm / 2) * scale, (cy - kEm / 2) * scale, kEm * scale,
                            kEm * scale);
  }
  line.selected = selected;
  return line;
}

native_gcs::GcsFeatures featuresOf(std::vector<native_gcs::GcsLine> lines, double scale = 1) {
  native_gcs::GcsFeatures features;
  features.scale = scale;
  features.em = kEm * scale;
  features.blockCount = 1;
  features.lines = std::move(lines);
  return features;
}

// Rows at the given heights, each bowed by `bow`. 24 glyphs fall one into each bin, so that the
// bins' medians lie on the row itself.
native_gcs::GcsFeatures bowedRows(const std::vector<double>& heights, const Bow& bow, int n = 24) {
  std::vector<native_gcs::GcsLine> lines;
  for (double y : heights) lines.push_back(featureLine(y, bow, n, true));
  return featuresOf(lines);
}

// A parabola `depth` pixels deep over the default line span, 0 at both ends.
Bow sag(double depth) {
  return [depth](double x) {
    const double t = (x - 500) / 400;
    return depth * (1 - t * t);
  };
}

// The same for a source row at y + bow(x) over the columns from..to.
double bowThroughMap(const cv::Mat& map, double y, const Bow& bow, int from = 100, int to = 900) {
  std::vector<cv::Point2d> points;
  for (int x = from; x <= to; x += 10) points.emplace_back(x, y + bow(x));
  return spreadThroughMap(map, points);
}

TEST(MixedTextRows, TooFewRowsProposeNothing) {
  const std::vector<double> two{200, 400}, three{200, 400, 600}, four{150, 300, 450, 600},
      five{150, 275, 400, 525, 650};
  const struct {
    const char* name;
    std::vector<double> heights;
    bool glyphRowMode;
    int rows;
  } cases[] = {
      {"two rows", two, false, 0},
      {"three rows", three, false, 3},
      {"four rows in glyph-row mode", four, true, 0},
      {"five rows in glyph-row mode", five, true, 5},
  };
  const cv::Mat map = affineMap(kPage);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MixedTextRowRefinement r =
        straightenFeatureRows(bowedRows(c.heights, sag(8)), map, c.glyphRowMode);
    EXPECT_EQ(r.rows, c.rows);
    EXPECT_EQ(r.refinedMap.empty(), c.rows == 0);
    if (c.rows == 0) {
      EXPECT_EQ(r.maxCorrection, 0);
    }
  }
}

TEST(MixedTextRows, StraightensEveryRowOntoItsMeanHeight) {
  const cv::Mat map = affineMap(kPage);
  for (bool glyphRowMode : {false, true}) {
    SCOPED_TRACE(glyphRowMode ? "glyph-row mode" : "feature lines");
    const std::vector<double> heights{150, 275, 400, 525, 650};
    const MixedTextRowRefinement r =
        straightenFeatureRows(bowedRows(heights, sag(8)), map, glyphRowMode);
    ASSERT_FALSE(r.refinedMap.empty());
    EXPECT_NEAR(r.maxCorrection, 8, 0.05);
    for (double y : heights) {
      EXPECT_GT(bowThroughMap(map, y, sag(8)), 7.5);
      EXPECT_LT(bowThroughMap(r.refinedMap, y, sag(8)), 0.1) << "row at " << y;
    }
    // Only vertical moves.
    cv::Mat channels[2];
    cv::split(r.refinedMap - map, channels);
    EXPECT_LE(cv::norm(channels[0], cv::NORM_INF), 1e-3);
  }
}

TEST(MixedTextRows, RowsWithinTheNoiseOfStraightProposeNothingInGlyphRowMode) {
  // max(0.08 em, 1.5) = 1.6 for an em of 20; the rows span the page so that no column lies
  // beyond their ends.
  const cv::Mat map = affineMap(kPage);
  const std::vector<double> heights{150, 275, 400, 525, 650};
  for (const auto& [depth, straight] : {std::pair{1.55, true}, std::pair{1.65, false}}) {
    SCOPED_TRACE(depth);
    const Bow bow = [depth = depth](double x) {
      const double t = (x - 499.5) / 499.5;
      return depth * (1 - t * t);
    };
    std::vector<native_gcs::GcsLine> lines;
    for (double y : heights) lines.push_back(featureLine(y, bow, 40, true, 0, 999));
    const MixedTextRowRefinement r = straightenFeatureRows(featuresOf(lines), map, true);
    EXPECT_EQ(r.refinedMap.empty(), straight);
  }
}

TEST(MixedTextRows, OfTwoCloseRowsTheUpperOneStays) {
  const cv::Mat map = affineMap(kPage);
  for (const auto& [apart, rows] : {std::pair{0.69, 3}, std::pair{0.71, 4}}) {
    SCOPED_TRACE(apart);
    // The upper row of the pair sags 10 px, the lower one is straight.
    std::vector<native_gcs::GcsLine> lines{
        featureLine(200, sag(10), 24, true),
        featureLine(200 + 10 * (2.0 / 3) + apart * kEm, sag(0), 24, true),
        featureLine(450, sag(10), 24, true), featureLine(650, sag(10), 24, true)};
    const MixedTextRowRefinement r = straightenFeatureRows(featuresOf(lines), map, false);
    EXPECT_EQ(r.rows, rows);
    if (rows == 3) {
      EXPECT_LT(bowThroughMap(r.refinedMap, 200, sag(10)), 0.1);
    }
  }
}

TEST(MixedTextRows, CorrectionsBelowThreeQuartersOfAPixelProposeNothing) {
  // Rows over the whole width, so their largest correction is their own depth.
  const cv::Mat map = affineMap(kPage);
  for (const auto& [depth, empty] : {std::pair{0.7, true}, std::pair{0.8, false}}) {
    SCOPED_TRACE(depth);
    const Bow bow = [depth = depth](double x) {
      const double t = (x - 499.5) / 499.5;
      return depth * t * t;
    };
    std::vector<native_gcs::GcsLine> lines;
    for (double y : {200.0, 400.0, 600.0}) lines.push_back(featureLine(y, bow, 24, true, 0, 999));
    const MixedTextRowRefinement r = straightenFeatureRows(featuresOf(lines), map, false);
    EXPECT_NEAR(r.maxCorrection, depth, 1e-6);
    EXPECT_EQ(r.refinedMap.empty(), empty);
    EXPECT_EQ(r.rows, empty ? 0 : 3);
  }
}

TEST(MixedTextRows, LineEvidence) {
  const cv::Mat map = affineMap(kPage);
  const struct {
    const char* name;
    int points;
    bool selected;
    double x1;
    double scale;
    int rows;
  } cases[] = {
      {"23 unselected glyphs", 23, false, 900, 1, 0},
      {"24 unselected glyphs", 24, false, 900, 1, 3},
      {"11 selected glyphs", 11, true, 900, 1, 0},
      {"12 selected glyphs", 12, true, 900, 1, 3},
      // max(12 em, 0.3 cols) = 300
      {"a line 290 wide", 24, true, 390, 1, 0},
      {"a line 310 wide", 24, true, 410, 1, 3},
      {"working pixels at half the page's", 24, true, 900, 0.5, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<native_gcs::GcsLine> lines;
    const Bow bow = [&](double x) {
      const double t = 2 * (x - 100) / (c.x1 - 100) - 1;
      return 6 * (1 - t * t);
    };
    for (double y : {200.0, 400.0, 600.0})
      lines.push_back(featureLine(y, bow, c.points, c.selected, 100, c.x1, c.scale));
    const MixedTextRowRefinement r = straightenFeatureRows(featuresOf(lines, c.scale), map, false);
    EXPECT_EQ(r.rows, c.rows);
    if (c.rows) {
      EXPECT_LT(bowThroughMap(r.refinedMap, 400, bow, 100, int(c.x1)), 0.1);
    }
  }
}

TEST(MixedTextRows, WideGapsAndTheOuterRowsFadeOut) {
  // Sagging 8 px, anchored at their centres, the rows lie at 158, 208 and 608: the gap of 400
  // (beyond 8 em) is left alone from 6 em = 120 off each row, and beyond the outer rows the
  // corrections fade out over 6 em.
  const cv::Mat map = affineMap(kPage);
  const MixedTextRowRefinement r =
      straightenFeatureRows(bowedRows({150, 200, 600}, sag(8)), map, false);
  ASSERT_FALSE(r.refinedMap.empty());
  const auto correction = [&](int y) { return r.refinedMap.at<cv::Point2f>(y, 150).y - y; };
  EXPECT_GT(std::abs(correction(608)), 4);
  for (int y : {30, 330, 400, 486, 740}) EXPECT_EQ(correction(y), 0) << y;
  for (int y : {60, 320, 500, 700}) EXPECT_NE(correction(y), 0) << y;
}

TEST(MixedTextRows, BandsGiveTheSerialMap) {
  const cv::Mat map = scenes::cameraMap(kPage, [](int x, int y) {
    return cv::Point2f(x * 1.1f + 3, y * 0.9f + 5 * std::sin(x / 200.0f));
  });
  const native_gcs::GcsFeatures features =
      bowedRows({100, 180, 260, 340, 420, 500, 580, 660}, sag(9));
  const int threads = cv::getNumThreads();
  cv::setNumThreads(1);
  const cv::Mat serial = straightenFeatureRows(features, map, true).refinedMap;
  cv::setNumThreads(threads);
  const cv::Mat banded = straightenFeatureRows(features, map, true).refinedMap;
  ASSERT_FALSE(serial.empty());
  EXPECT_EQ(cv::norm(serial, banded, cv::NORM_INF), 0);
}

TEST(MixedTextRows, RefusesAnImageOfAnotherSize) {
  const cv::Mat map = affineMap(kPage);
  for (bool glyphRowMode : {false, true})
    EXPECT_NE(scenes::assertionOf([&] {
                refineMixedTextRows(cv::Mat(700, 1000, CV_8U, cv::Scalar(255)), cv::Mat(), map,
                                    glyphRowMode);
              }),
              "");
}

// A glyph-like ink shape `size` pixels square: its outline and a cross bar, 3 px strokes.
void drawGlyph(cv::Mat& page, cv::Point topLeft, int size) {
  for (const cv::Rect stroke :
       {cv::Rect(0, 0, size, 3), cv::Rect(0, size - 3, size, 3), cv::Rect(0, 0, 3, size),
        cv::Rect(size - 3, 0, 3, size), cv::Rect(0, size / 2 - 1, size, 3)})
    page(stroke + topLeft).setTo(40);
}

// The top left corners of `count` glyphs of 24 px in rows of 20, 40 px apart, rows 60 apart,
// each moved down by the rounded bow at its column.
std::vector<cv::Point> glyphCorners(int count, const Bow& bow) {
  std::vector<cv::Point> corners;
  for (int i = 0; i < count; ++i) {
    const int x = 100 + 40 * (i % 20);
    corners.emplace_back(x, 100 + 60 * (i / 20) + static_cast<int>(std::lround(bow(x))));
  }
  return corners;
}

cv::Mat glyphPage(const std::vector<cv::Point>& corners) {
  cv::Mat page(1000, 1000, CV_8U, cv::Scalar(230));
  for (const cv::Point& corner : corners) drawGlyph(page, corner, 24);
  return page;
}

cv::Mat glyphPage(int count) {
  return glyphPage(glyphCorners(count, [](double) { return 0.0; }));
}

TEST(GlyphRowFeatures, NeedEightyGlyphs) {
  cv::Mat oneHidden = cv::Mat::zeros(1000, 1000, CV_8U);
  oneHidden(cv::Rect(95, 95, 34, 34)).setTo(255);
  const struct {
    const char* name;
    int glyphs;
    cv::Mat mask;
    double em;
    size_t lines;
  } cases[] = {
      {"79 glyphs", 79, cv::Mat(), 20, 0},
      {"80 glyphs", 80, cv::Mat(), 24, 4},
      {"80 glyphs, one under a picture", 80, oneHidden, 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const native_gcs::GcsFeatures f = extractGlyphRowFeatures(glyphPage(c.glyphs), c.mask);
    EXPECT_EQ(f.em, c.em);
    EXPECT_EQ(f.scale, 1);
    EXPECT_EQ(f.blockCount, 1);
    EXPECT_FALSE(f.hasReliableLines);
    ASSERT_EQ(f.lines.size(), c.lines);
    for (const native_gcs::GcsLine& line : f.lines) {
      EXPECT_EQ(line.points.size(), 20u);
      EXPECT_TRUE(line.selected);
      EXPECT_EQ(line.points.front(), cv::Point2d(112, line.boxes.front().y + 12));
    }
  }
}

TEST(MixedTextRows, StraightensDrawnGlyphRows) {
  const Bow bow = [](double x) { return 9 * std::sin(CV_PI * (x - 100) / 784); };
  const std::vector<cv::Point> corners = glyphCorners(20 * 14, bow);
  const cv::Mat page = glyphPage(corners), map = affineMap(page.size());
  const MixedTextRowRefinement r = refineMixedTextRows(page, cv::Mat(), map, true);
  ASSERT_EQ(r.rows, 14);
  for (int row = 0; row < 14; ++row) {
    std::vector<cv::Point2d> centres;
    for (int i = 0; i < 20; ++i) centres.emplace_back(corners[row * 20 + i] + cv::Point(12, 12));
    EXPECT_GT(spreadThroughMap(map, centres), 8);
    // The glyphs stand on whole pixels: up to one pixel of rounding stays.
    EXPECT_LT(spreadThroughMap(r.refinedMap, centres), 1.2) << "row " << row;
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
