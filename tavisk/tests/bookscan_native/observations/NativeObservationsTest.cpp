/*
 * Checks the small building blocks of text observation against hand-worked values: decoding UTF-8,
 * trimming, sorting code points into classes, and turning a measured glyph into a frame and a
 * centre. The decoding and classification tests loop over tables of inputs with their expected
 * answers. The glyph test changes one measurement as it goes and feeds the frame it gets back into
 * the centre.
 */
#include <gtest/gtest.h>

#include "Refusal.h"
#include "bookscan/native/observations/NativeObservations.h"
#include "bookscan/native/observations/UnicodeClasses.h"

namespace quendal::bookscan::native_observation {
namespace {

using tavisk::testing::failure;

TEST(NativeObservations, DecodesUtf8) {
  struct Case {
    std::string bytes;
    std::vector<uint32_t> points;
    const char* error;
  };
  // An empty error means that decoding succeeds. The two range cases sit just past the limits: ED
  // A0 80 gives 0xD800, the first surrogate, and F4 90 80 80 gives 0x110000, one above the last
  // Unicode point.
  const Case cases[] = {
      {"\xE4\xBD\xA0\x61", {0x4F60, 0x61}, ""},
      {std::string("\xC0\x80", 2), {0}, ""},  // over-long forms pass
      {"\xF0\x9F\x98\x80", {0x1F600}, ""},
      {"\xA0", {}, "Invalid UTF-8 character"},
      {"\xE4\xBD", {}, "Truncated UTF-8 character"},
      {"\xE4\x41\xA0", {}, "Invalid UTF-8 continuation"},
      {"\xED\xA0\x80", {}, "Invalid Unicode point"},
      {"\xF4\x90\x80\x80", {}, "Invalid Unicode point"},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> points;
    // On a refusal the list stays empty, because the assignment inside the lambda never happens.
    EXPECT_EQ(failure([&] { points = utf8CodePoints(c.bytes); }), c.error) << c.bytes;
    EXPECT_EQ(points, c.points) << c.bytes;
  }
}

TEST(NativeObservations, TrimsWhiteSpace) {
  // The literal is split because a hex escape takes in every hex digit after it, so the 1 and 2
  // would become part of the last escape.
  EXPECT_EQ(trimmedCodePoints("\xE3\x80\x80"
                              "12 "),
            (std::vector<uint32_t>{0x31, 0x32}));
  EXPECT_TRUE(trimmedCodePoints(" \t\xE3\x80\x80\xC2\x85").empty());
  EXPECT_EQ(trimmedCodePoints("a b"), (std::vector<uint32_t>{'a', ' ', 'b'}));
}

TEST(NativeObservations, ClassifiesCharacters) {
  struct Case {
    uint32_t point;
    bool digit, alphanumeric, ideograph, space;
  };
  const Case cases[] = {
      {'7', true, true, false, false},      {0xFF11, true, true, false, false},  // full-width 1
      {0x2460, true, true, false, false},                                        // circled 1
      {0x00B2, true, true, false, false},                                        // superscript 2
      {0x2164, false, true, false, false},  // Roman numeral five: Numeric only
      {0x4E00, false, true, true, false},   {0x9FFF, false, true, true, false},
      {0x3400, false, true, false, false},  // extension A: a letter, no ideograph here
      {'A', false, true, false, false},     {0x3002, false, false, false, false},  // 。
      {0x3000, false, false, false, true},  {0x1C, false, false, false, true},
      {0x200B, false, false, false, false},  // zero-width space is no white space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isDigit(c.point), c.digit) << std::hex << c.point;
    EXPECT_EQ(isAlphanumeric(c.point), c.alphanumeric) << std::hex << c.point;
    EXPECT_EQ(isIdeograph(c.point), c.ideograph) << std::hex << c.point;
    EXPECT_EQ(isWhiteSpace(c.point), c.space) << std::hex << c.point;
  }
}

TEST(NativeObservations, FrameAndCentreOfAMeasuredGlyph) {
  GlyphMeasurement m;
  m.box = cv::Rect(10, 20, 30, 40);
  m.templateSize = cv::Size(30, 40);
  m.centreDx = 1.5;
  m.centreDy = -2.0;
  GlyphFrame frame = glyphFrame(m);
  EXPECT_EQ(frame, (GlyphFrame{1, 0, 0, 1}));
  cv::Point2d centre = glyphCentre(m, frame);
  EXPECT_DOUBLE_EQ(centre.x, 10 + 14.5 - 1.5);
  EXPECT_DOUBLE_EQ(centre.y, 20 + 19.5 + 2.0);
  // Twice the template's width, sheared and scaled: the pose enters as written.
  m.templateSize = cv::Size(15, 40);
  // The 30 x 40 box over a 15 x 40 template gives scales of 2 across and 1 down, so frame[0] is (1
  // + 0.3) * 2 = 2.6 and frame[3] is (1 + 0.1) * 1 = 1.1.
  m.affine = {1.0, 0.1, 0.2, -1.0, 0.3, 0.4};  // ty, syy, syx, tx, sxx, sxy
  frame = glyphFrame(m);
  EXPECT_DOUBLE_EQ(frame[0], 1.3 * 2);
  EXPECT_DOUBLE_EQ(frame[1], 0.4 * 1);
  EXPECT_DOUBLE_EQ(frame[2], 0.2 * 2);
  EXPECT_DOUBLE_EQ(frame[3], 1.1 * 1);
  centre = glyphCentre(m, frame);
  // The middle of the box is moved by tx and ty, then the template's offset is taken away through
  // the frame: x = 23.5 - 3.1 = 20.4 and y = 40.5 + 1.6 = 42.1.
  EXPECT_DOUBLE_EQ(centre.x, 10 + 14.5 - 1.0 - (2.6 * 1.5 + 0.4 * -2.0));
  EXPECT_DOUBLE_EQ(centre.y, 20 + 19.5 + 1.0 - (0.4 * 1.5 + 1.1 * -2.0));
}

TEST(NativeObservations, RowTextJoinsTheCharacters) {
  ObservedTextRow row;
  // The empty third entry must add nothing to the joined text.
  row.recognition.characters = {"\xE4\xBD\xA0", "a", ""};
  EXPECT_EQ(rowText(row),
            "\xE4\xBD\xA0"
            "a");
  const ObservedTextRow copy = row;
  EXPECT_EQ(copy.recognition.characters, row.recognition.characters);
}

}  // namespace
}  // namespace quendal::bookscan::native_observation
