#include <gtest/gtest.h>

#include <cmath>

#include "Refusal.h"
#include "bookscan/native/v5/V5FieldInput.h"

namespace quendal::bookscan::native_observation {
namespace {

using tavisk::testing::failure;

// A page grid of 800 x 1000 observed for a frame of 1600 x 2000: each grid pixel is two frame
// pixels.
constexpr int kGridWidth = 800;
constexpr int kGridHeight = 1000;

// A glyph of 20 x 20 grid pixels whose template fits its box, turned by `degrees` and stretched
// by `aspect` along x; its centre is the box centre.
GlyphMeasurement measured(int32_t character, cv::Rect box, double degrees = 0.0,
                          double aspect = 1.0) {
  GlyphMeasurement m;
  m.found = true;
  m.codePoint = character;
  m.box = box;
  m.templateSize = box.size();
  const double a = degrees * CV_PI / 180.0;
  // F = [[aspect cos, -sin], [aspect sin, cos]]
  m.affine = {0.0, std::cos(a) - 1.0,          aspect * std::sin(a),
              0.0, aspect * std::cos(a) - 1.0, -std::sin(a)};
  m.ncc = 0.99;
  m.mse = 0.01;
  return m;
}

// A row of `count` ideographs (U+4E00 on) set 30 grid pixels apart from x = 40.
ObservedTextRow ideographRow(int count, int top, double confidence = 0.95) {
  ObservedTextRow row;
  row.recognition.confidence = confidence;
  for (int k = 0; k < count; ++k) {
    const int32_t character = 0x4E00 + k;
    const cv::Rect box(40 + 30 * k, top, 20, 20);
    std::string utf8 = {static_cast<char>(0xE4), static_cast<char>(0xB8 + (k >> 6)),
                        static_cast<char>(0x80 + (k & 0x3F))};
    row.recognition.characters.push_back(utf8);
    row.glyphs.push_back({character, k, box, 0.9});
    row.measurements.push_back(measured(character, box));
  }
  return row;
}

TextObservations observationsOf(std::vector<ObservedTextRow> rows) {
  TextObservations o;
  o.page = cv::Mat(kGridHeight, kGridWidth, CV_8UC1, cv::Scalar(255));
  o.frameWidth = 2 * kGridWidth;
  o.frameHeight = 2 * kGridHeight;
  o.rows = std::move(rows);
  return o;
}

struct Written {
  int width = 0, height = 0, multicolumn = 0;
  struct Glyph {
    int row, slot;
    double x, y;
    int holdout;
  };
  std::vector<Glyph> glyphs;
};

Written written(const TextObservations& observations) {
  cv::FileStorage out("fields.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  writeFieldInput(observations, out);
  cv::FileStorage in(out.releaseAndGetString(), cv::FileStorage::READ | cv::FileStorage::MEMORY);
  Written w;
  w.width = static_cast<int>(in["width"]);
  w.height = static_cast<int>(in["height"]);
  w.multicolumn = static_cast<int>(in["multicolumn"]);
  EXPECT_TRUE(in["glyphs"].isSeq());
  for (const cv::FileNode& g : in["glyphs"]) {
    w.glyphs.push_back({static_cast<int>(g["row"]), static_cast<int>(g["slot"]),
                        static_cast<double>(g["x"]), static_cast<double>(g["y"]),
                        static_cast<int>(g["holdout"])});
  }
  return w;
}

TEST(V5FieldInput, FrameCoordinatesSlotsAndHoldoutPattern) {
  std::vector<ObservedTextRow> rows;
  for (int r = 0; r < 6; ++r) rows.push_back(ideographRow(11, 50 + 40 * r));
  TextObservations o = observationsOf(rows);
  o.multicolumn = true;
  const Written w = written(o);
  EXPECT_EQ(w.width, 1600);
  EXPECT_EQ(w.height, 2000);
  EXPECT_EQ(w.multicolumn, 1);
  ASSERT_EQ(w.glyphs.size(), 66u);
  // Row 0 holds out measurements 0, 5, 10; row 1 3, 8; row 2 1, 6; row 3 4, 9; row 4 2, 7; row 5
  // repeats row 0.
  const std::vector<std::vector<int>> held = {{0, 5, 10}, {3, 8}, {1, 6},
                                              {4, 9},     {2, 7}, {0, 5, 10}};
  for (const Written::Glyph& g : w.glyphs) {
    const std::vector<int>& expected = held[g.row];
    EXPECT_EQ(g.holdout, std::count(expected.begin(), expected.end(), g.slot) ? 1 : 0)
        << g.row << " " << g.slot;
    // Box centre in grid pixels (40 + 30 k + 9.5, top + 9.5), then (c + 0.5) * 2 - 0.5.
    EXPECT_DOUBLE_EQ(g.x, (40 + 30 * g.slot + 10.0) * 2 - 0.5);
    EXPECT_DOUBLE_EQ(g.y, (50 + 40 * g.row + 10.0) * 2 - 0.5);
  }
}

TEST(V5FieldInput, RowSelection) {
  ObservedTextRow latin;
  latin.recognition.confidence = 0.99;
  latin.recognition.characters = {"a", "b", "c"};
  latin.measurements.push_back(measured('a', {40, 300, 20, 20}));
  ObservedTextRow mixed = ideographRow(20, 100);
  for (const char* digit : {"1", "2", "3"}) mixed.recognition.characters.push_back(digit);
  ObservedTextRow tooMixed = ideographRow(16, 200);
  for (const char* digit : {"1", "2", "3"}) tooMixed.recognition.characters.push_back(digit);
  const Written w = written(observationsOf(
      {ideographRow(5, 20, 0.89), latin, mixed, tooMixed, ideographRow(5, 400, 0.9)}));
  std::vector<int> perRow(5, 0);
  for (const Written::Glyph& g : w.glyphs) ++perRow[g.row];
  EXPECT_EQ(perRow, (std::vector<int>{0, 0, 20, 0, 5}));  // 20 / 23 passes, 16 / 19 does not

  ObservedTextRow broken = ideographRow(3, 20);
  broken.recognition.characters.push_back(std::string(1, static_cast<char>(0xFF)));
  EXPECT_FALSE(failure([&] { written(observationsOf({broken})); }).empty());
}

TEST(V5FieldInput, GlyphSelection) {
  ObservedTextRow row = ideographRow(8, 300);
  row.measurements[0] = measured(0x4E00, row.glyphs[0].box, 15.0);      // rotated: dropped
  row.measurements[1] = measured(0x4E01, row.glyphs[1].box, 0.0, 2.0);  // twice as wide: kept
  row.measurements[2].ncc = 0.949;                                      // poor fit: dropped
  row.measurements[3].mse = 0.0251;                                     // poor fit: dropped
  row.measurements[4].box.x += 1;  // matches no recognised glyph: slot -1
  // Centre x = (c + 0.5) * 2 - 0.5 = 2 exactly: dropped; one frame pixel further in: kept.
  row.measurements[5] = measured(0x4E05, {0, 300, 2, 20});
  row.measurements[5].affine[3] = 0.25;
  row.measurements[6] = measured(0x4E06, {0, 300, 2, 20});
  row.measurements[6].affine[3] = 0.75;
  row.measurements[7].affine[4] = -2.0;  // mirrored frame: det < 0, dropped
  const Written w = written(observationsOf({row}));
  std::vector<int> slots;
  for (const Written::Glyph& g : w.glyphs) slots.push_back(g.slot);
  EXPECT_EQ(slots, (std::vector<int>{1, -1, -1}));
  ASSERT_EQ(w.glyphs.size(), 3u);
  EXPECT_DOUBLE_EQ(w.glyphs[2].x, 3.0);
  EXPECT_TRUE(written(observationsOf({})).glyphs.empty());
}

}  // namespace
}  // namespace quendal::bookscan::native_observation
