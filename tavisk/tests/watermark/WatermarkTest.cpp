/*
 * Draws watermarks on plain synthetic images through the public C interface and checks which
 * pixels changed, so no reference pictures are needed. A test fills an image with one value, edits
 * a default configuration, calls tavisk_watermark_image and compares input and result through
 * changedBox or channel extremes. Expected text boxes come from measuring the same string with the
 * default font, so they follow the installed font rather than fixed numbers. Other tests cover
 * refusals (a null result, in some cases with one log line), UTF-8 decoding and font lookup. The
 * configuration holds borrowed pointers, so its strings must outlive the call.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "LogCapture.h"
#include "core/Image.h"
#include "core/ImageMat.h"
#include "imageops/TrueTypeFont.h"
#include "tavisk/tavisk.h"

namespace {

// Lets the smart pointer give images back through the library's own release function instead of
// delete. Results of tavisk_watermark_image are wrapped the same way, also where null is expected,
// since unique_ptr skips the deleter for null.
struct ImageRelease {
  void operator()(tavisk_image* image) const { tavisk_image_release(image); }
};
using ImagePtr = std::unique_ptr<tavisk_image, ImageRelease>;

// A uniform image of the format.
ImagePtr makeImage(int width, int height, int format, uint8_t value = 0, uint8_t alpha = 255) {
  // createImage is given only a channel count, which cannot tell RGB from BGR, so the exact format
  // is written in afterwards.
  ImagePtr image(tavisk::createImage(width, height, tavisk::channelsOfFormat(format)));
  image->format = format;
  // Fills the whole buffer, alpha bytes included; the BGRA branch then overwrites bytes 3, 7, 11
  // and so on. That stride holds across rows because a row of four-byte pixels has a length
  // divisible by four.
  std::memset(image->data, value, static_cast<size_t>(image->size));
  if (format == TAVISK_IMAGE_BGRA) {
    for (int i = 3; i < image->size; i += 4) image->data[i] = alpha;
  }
  return image;
}

cv::Mat pixelsOf(const tavisk_image* image) { return tavisk::matOverImage(*image); }

// The box of pixels that differ between the two images (empty when none do).
cv::Rect changedBox(const tavisk_image* before, const tavisk_image* after) {
  // absdiff needs both images to have the same size and channel count, so this helper only suits a
  // result that keeps the input's format.
  cv::Mat difference;
  cv::absdiff(pixelsOf(before), pixelsOf(after), difference);
  if (difference.channels() > 1) {
    // findNonZero takes a single channel, so the channel differences are joined with a bitwise or:
    // a pixel counts as changed if at least one channel differs, for example blue alone. Four
    // planes are enough for BGRA, the widest format used here.
    cv::Mat planes[4];
    cv::split(difference, planes);
    cv::Mat any = planes[0];
    for (int c = 1; c < difference.channels(); ++c) any |= planes[c];
    difference = any;
  }
  std::vector<cv::Point> points;
  cv::findNonZero(difference, points);
  // The rectangle includes the outermost changed pixels: changes at x = 10 and x = 159 give x 10
  // and width 150.
  return points.empty() ? cv::Rect() : cv::boundingRect(points);
}

// Uses EXPECT because ASSERT can only leave a function returning void. If the load fails, the test
// is marked as failed but still goes on with the unloaded font.
tavisk::TrueTypeFont defaultFont() {
  tavisk::TrueTypeFont font;
  EXPECT_TRUE(font.load(tavisk_get_default_font_path())) << tavisk_get_default_font_path();
  return font;
}

TEST(WatermarkConfig, DefaultsForText) {
  const char text[] = "ABC";
  const tavisk_watermark_config config = tavisk_create_default_watermark_config(text);
  EXPECT_EQ(config.kind, 0);
  // Compares addresses, not characters: the configuration points at the caller's array and holds
  // no copy, so the text must stay alive as long as the configuration is used.
  EXPECT_EQ(config.text, text);
  EXPECT_EQ(config.fontPath, nullptr);
  EXPECT_EQ(config.fontSize, 24.0);
  // Copies the four colour bytes into one integer to check them together; with all bits set, the
  // byte order of the machine does not matter.
  uint32_t colour = 0;
  std::memcpy(&colour, &config.color, sizeof colour);
  EXPECT_EQ(colour, 0xffffffffu);
  EXPECT_EQ(config.semiTransparent, 0);
  EXPECT_EQ(config.position, 9);
  EXPECT_EQ(config.style, 0);
  EXPECT_EQ(config.margin, 20);
  EXPECT_EQ(config.imagePath, nullptr);
  EXPECT_EQ(config.imageScale, 0.15);
}

// Malformed input is decoded without an error. Stray continuation bytes and the lead bytes F8 and
// FF are dropped. C3 41 gives (3 << 6) | (0x41 & 0x3F) = 0xC1, and the cut-off E6 B0 gives (6 <<
// 12) | (0x30 << 6) = 0x6C00. Two literals are split in the middle because a hex escape would
// otherwise swallow the letter after it.
TEST(DecodeUtf8, LenientDecoding) {
  struct Case {
    const char* text;
    std::vector<uint32_t> codePoints;
  } cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xe6\xb0\xb4\xe5\x8d\xb0", {0x6c34, 0x5370}},
      {"\xc3\xa9", {0xe9}},
      {"\xf0\x9f\x98\x80", {0x1f600}},
      {"\x80"
       "a\xbf",
       {'a'}},
      {"\xf8\xff"
       "b",
       {'b'}},
      {"\xc3\x41", {0xc1}},          // continuation bits unchecked
      {"a\xe6\xb0", {'a', 0x6c00}},  // cut short: zero bits
  };
  for (const Case& c : cases) EXPECT_EQ(tavisk::decodeUtf8(c.text), c.codePoints) << c.text;
}

TEST(Watermark, ChineseTextRendersWithTheDefaultFont) {
  const ImagePtr image = makeImage(400, 200, TAVISK_IMAGE_BGR);
  tavisk_watermark_config config = tavisk_create_default_watermark_config("水印测试");
  config.position = 5;
  const ImagePtr marked(tavisk_watermark_image(image.get(), &config));
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(marked->format, TAVISK_IMAGE_BGR);
  // countNonZero accepts one channel only, so reshape(1) views the three colour channels as one
  // wide plane.
  EXPECT_EQ(cv::countNonZero(pixelsOf(image.get()).reshape(1)), 0) << "input unchanged";
  cv::Mat grey;
  cv::cvtColor(pixelsOf(marked.get()), grey, cv::COLOR_BGR2GRAY);
  // The threshold of 200 leaves out the faint edge pixels, so only solid stroke pixels are
  // counted.
  EXPECT_GT(cv::countNonZero(grey > 200), 150) << "strokes of four CJK glyphs";
  // Measured at 24, the default font size, which applies unscaled to an image 400 pixels wide.
  const tavisk::TextSize box = defaultFont().measureText("水印测试", 24);
  const cv::Rect expected((400 - box.width) / 2, (200 - box.height) / 2, box.width, box.height);
  const cv::Rect changed = changedBox(image.get(), marked.get());
  // The intersection equals the changed box only when that box lies wholly inside the expected
  // one. Equality of the two boxes is not asked for, because ink need not fill the measured box;
  // the width check below rules out a result with only one or two of the four glyphs.
  EXPECT_EQ(changed & expected, changed) << "drawn inside its centred box";
  EXPECT_GT(changed.width, box.width * 3 / 4);
}

// Positions 1 to 9 run row by row from the top left, and 42 stands for an out-of-range value that
// falls back to 1. The table also fixes the scaling: the default size 24 is drawn at 48 on an
// image 3840 wide, and a margin of 0 becomes 10 at width 1000 but 20 at width 3840. Margins given
// as 20 or 35 are used as they are.
TEST(Watermark, TextSitsAtItsAnchor) {
  const tavisk::TrueTypeFont font = defaultFont();
  struct Case {
    int imageWidth, imageHeight, position, margin;
    double pixelSize;
    int expectedMargin;
  } cases[] = {
      {1000, 300, 1, 20, 24, 20}, {1000, 300, 2, 20, 24, 20}, {1000, 300, 3, 20, 24, 20},
      {1000, 300, 4, 20, 24, 20}, {1000, 300, 6, 20, 24, 20}, {1000, 300, 7, 20, 24, 20},
      {1000, 300, 8, 20, 24, 20}, {1000, 300, 9, 20, 24, 20}, {1000, 300, 42, 20, 24, 20},
      {1000, 300, 9, 0, 24, 10},  {1000, 300, 1, 35, 24, 35}, {3840, 300, 9, 20, 48, 20},
      {3840, 300, 1, 0, 48, 20},
  };
  for (const Case& c : cases) {
    const ImagePtr image = makeImage(c.imageWidth, c.imageHeight, TAVISK_IMAGE_GRAY8);
    tavisk_watermark_config config = tavisk_create_default_watermark_config("Wg");
    config.position = c.position;
    config.margin = c.margin;
    const ImagePtr marked(tavisk_watermark_image(image.get(), &config));
    ASSERT_NE(marked, nullptr);
    const tavisk::TextSize box = font.measureText("Wg", c.pixelSize);
    const int position = c.position >= 1 && c.position <= 9 ? c.position : 1;
    const int m = c.expectedMargin;
    // The three columns and three rows a position can select. Position 6 gives (6 - 1) % 3 = 2,
    // the right column, and (6 - 1) / 3 = 1, the middle row.
    const int xs[] = {m, (c.imageWidth - box.width) / 2, c.imageWidth - box.width - m};
    const int ys[] = {m, (c.imageHeight - box.height) / 2, c.imageHeight - box.height - m};
    const cv::Rect expected(xs[(position - 1) % 3], ys[(position - 1) / 3], box.width, box.height);
    const cv::Rect changed = changedBox(image.get(), marked.get());
    EXPECT_FALSE(changed.empty()) << c.position;
    EXPECT_EQ(changed & expected, changed)
        << "position " << c.position << " width " << c.imageWidth << " margin " << c.margin;
    // Containment alone would also accept a few stray pixels, so the ink must cover more than half
    // of the box height.
    EXPECT_GT(changed.height, box.height / 2) << c.position;
  }
}

TEST(Watermark, VerticalTextIsCentred) {
  const ImagePtr image = makeImage(500, 500, TAVISK_IMAGE_BGR);
  tavisk_watermark_config config = tavisk_create_default_watermark_config("Vertical");
  config.position = 5;
  config.style = 1;
  const ImagePtr marked(tavisk_watermark_image(image.get(), &config));
  ASSERT_NE(marked, nullptr);
  const cv::Rect changed = changedBox(image.get(), marked.get());
  EXPECT_GT(changed.height, 2 * changed.width);
  // The tolerance of 8 pixels allows for ink that is not symmetric within its box.
  EXPECT_NEAR(changed.x + changed.width / 2.0, 250, 8);
  EXPECT_NEAR(changed.y + changed.height / 2.0, 250, 8);

  config.style = 2;  // slanted: about as wide as tall
  const ImagePtr slanted(tavisk_watermark_image(image.get(), &config));
  const cv::Rect diagonal = changedBox(image.get(), slanted.get());
  EXPECT_NEAR(diagonal.width, diagonal.height, diagonal.width / 4);
}

TEST(Watermark, TiledTextSteps200WhenTheTextIsNarrow) {
  const ImagePtr image = makeImage(600, 450, TAVISK_IMAGE_GRAY8);
  tavisk_watermark_config config = tavisk_create_default_watermark_config("l");
  config.position = 0;
  const ImagePtr marked(tavisk_watermark_image(image.get(), &config));
  ASSERT_NE(marked, nullptr);
  const tavisk::TextSize box = defaultFont().measureText("l", 24);
  // Shows that the text plus 50 stays under 100 in both directions, so the step of 200 cannot come
  // from the size of the text itself. It also bounds the height below 50, which keeps the last row
  // of tiles, starting at 400, inside the 450 pixel image without clamping.
  ASSERT_LT(box.width + 50, 100);
  ASSERT_LT(box.height + 50, 100);
  // The input is all zero, so a nonzero pixel is a changed one.
  cv::Mat changed = pixelsOf(marked.get()) != 0;
  for (int tileX = 0; tileX < 600; tileX += 200) {
    for (int tileY = 0; tileY < 450; tileY += 200) {
      const cv::Rect tile(tileX, tileY, std::min(box.width, 600 - tileX), box.height);
      EXPECT_GT(cv::countNonZero(changed(tile)), 0) << tileX << "," << tileY;
      // Clears the tile in the shared mask, since a Mat region refers to the same pixels. After
      // all nine tiles are cleared, whatever remains was drawn outside them.
      changed(tile).setTo(0);
    }
  }
  EXPECT_EQ(cv::countNonZero(changed), 0) << "nothing between the tiles";
}

TEST(Watermark, ColoursOpacityAndFormats) {
  tavisk_watermark_config config = tavisk_create_default_watermark_config("█Hi");
  // The fourth byte is 0, yet red is expected at its full 255 below, so that byte does not make
  // the text transparent. The block character supplies fully covered pixels; thin letters alone
  // might only reach blended edge values.
  config.color = {255, 0, 0, 0};
  config.position = 1;
  config.margin = 0;

  const ImagePtr rgb = makeImage(200, 80, TAVISK_IMAGE_RGB);
  const ImagePtr redOnRgb(tavisk_watermark_image(rgb.get(), &config));
  ASSERT_NE(redOnRgb, nullptr);
  EXPECT_EQ(redOnRgb->format, TAVISK_IMAGE_RGB);
  double maxima[3];
  for (int c = 0; c < 3; ++c) {
    cv::Mat plane;
    cv::extractChannel(pixelsOf(redOnRgb.get()), plane, c);
    cv::minMaxLoc(plane, nullptr, &maxima[c]);
  }
  EXPECT_EQ(maxima[0], 255) << "red comes first in an RGB image";
  EXPECT_EQ(maxima[2], 0);

  config.color = {255, 255, 255, 255};
  config.semiTransparent = 1;
  const ImagePtr grey = makeImage(200, 80, TAVISK_IMAGE_GRAY8);
  const ImagePtr half(tavisk_watermark_image(grey.get(), &config));
  double brightest = 0;
  cv::minMaxLoc(pixelsOf(half.get()), nullptr, &brightest);
  // Half of 255 is 127.5, so either way of rounding falls within the tolerance of 1.
  EXPECT_NEAR(brightest, 127, 1) << "opacity 0.5";
  const ImagePtr white = makeImage(200, 80, TAVISK_IMAGE_GRAY8, 255);
  const ImagePtr whiteOnWhite(tavisk_watermark_image(white.get(), &config));
  double darkest = 0;
  cv::minMaxLoc(pixelsOf(whiteOnWhite.get()), &darkest);
  // Blending white onto white may lose one level to rounding, hence 254; a darker value would mean
  // the edges were mixed with something other than the image beneath.
  EXPECT_GE(darkest, 254) << "white text leaves a white image white, edges included";

  config.semiTransparent = 0;
  // Both colour and alpha start at 0, so an alpha above 0 in the result must come from the text.
  const ImagePtr clear = makeImage(200, 80, TAVISK_IMAGE_BGRA, 0, 0);
  const ImagePtr onClear(tavisk_watermark_image(clear.get(), &config));
  ASSERT_EQ(onClear->format, TAVISK_IMAGE_BGRA);
  cv::Mat alpha;
  cv::extractChannel(pixelsOf(onClear.get()), alpha, 3);
  double mostOpaque = 0;
  cv::minMaxLoc(alpha, nullptr, &mostOpaque);
  EXPECT_EQ(mostOpaque, 255) << "the text brings its own alpha";
}

// Having nothing to draw counts as success, not as a refusal. The second text decodes to 0x10FFFD
// twice: (4 << 18) | (0xF << 12) | (0x3F << 6) | 0x3D.
TEST(Watermark, NothingToDrawGivesAnEqualCopy) {
  const ImagePtr image = makeImage(120, 60, TAVISK_IMAGE_BGR, 40);
  struct Case {
    const char* name;
    tavisk_watermark_config config;
  } cases[] = {
      {"empty text", tavisk_create_default_watermark_config("")},
      {"glyphs the font lacks",
       tavisk_create_default_watermark_config("\xf4\x8f\xbf\xbd\xf4\x8f\xbf\xbd")},
  };
  for (const Case& c : cases) {
    const ImagePtr copy(tavisk_watermark_image(image.get(), &c.config));
    ASSERT_NE(copy, nullptr) << c.name;
    // The result must be a separate image even when unchanged, because input and result are each
    // released by their own owner.
    EXPECT_NE(copy.get(), image.get());
    EXPECT_TRUE(changedBox(image.get(), copy.get()).empty()) << c.name;
  }
  EXPECT_GT(defaultFont().measureText("\xf4\x8f\xbf\xbd", 24).width, 0)
      << "a missing glyph still takes the advance of glyph 0";
}

TEST(Watermark, RefusesBadInput) {
  const ImagePtr image = makeImage(50, 50, TAVISK_IMAGE_BGR);
  // One-bit images are refused for watermarking even with a valid configuration.
  const ImagePtr bits(tavisk::createBitonalImage(50, 50));
  const tavisk_watermark_config text = tavisk_create_default_watermark_config("x");
  tavisk_watermark_config noText = text;
  noText.text = nullptr;
  tavisk_watermark_config noPicture = text;
  noPicture.kind = 1;
  tavisk_watermark_config badFont = text;
  // A font that was named but cannot be loaded makes the call fail; the default font is not used
  // in its place.
  badFont.fontPath = "/nonexistent/font.ttf";
  tavisk_watermark_config notAFont = text;
  notAFont.fontPath = "/etc/hostname";
  EXPECT_EQ(tavisk_watermark_image(nullptr, &text), nullptr);
  EXPECT_EQ(tavisk_watermark_image(image.get(), nullptr), nullptr);
  EXPECT_EQ(tavisk_watermark_image(bits.get(), &text), nullptr);
  EXPECT_EQ(tavisk_watermark_image(image.get(), &noText), nullptr);
  EXPECT_EQ(tavisk_watermark_image(image.get(), &noPicture), nullptr);
  EXPECT_EQ(tavisk_watermark_image(image.get(), &badFont), nullptr);
  EXPECT_EQ(tavisk_watermark_image(image.get(), &notAFont), nullptr);
}

// Sizes no canvas can hold, pictures and fonts that cannot be read: a null result and a line
// saying why, never an unchanged copy reported as done.
TEST(Watermark, RefusesWhatCannotBeDrawnAndSaysWhy) {
  const ImagePtr image = makeImage(200, 100, TAVISK_IMAGE_BGR);
  // 2000 wide letters at size 20000 make a line far beyond what a canvas can hold, although the
  // font size alone is not the reason being tested.
  const std::string longText(2000, 'W');
  // The process id keeps test runs that share the temporary folder from overwriting each other's
  // picture.
  const std::string picture = (std::filesystem::temp_directory_path() /
                               ("tavisk_watermark_" + std::to_string(getpid()) + ".png"))
                                  .string();
  ASSERT_TRUE(cv::imwrite(picture, cv::Mat(20, 40, CV_8UC3, cv::Scalar(0, 0, 255))));
  // Kind 0 draws the text and kind 1 the picture. The scale is relative to the image width, so 1e9
  // on 200 pixels asks for 2e11 pixels, more than a 32-bit int can hold.
  struct Case {
    const char* name;
    int kind;
    double fontSize;
    double imageScale;
    const char* text;
    const char* fontPath;
    const char* imagePath;
    const char* logLine;
  } cases[] = {
      {"infinite font size", 0, HUGE_VAL, 0, "x", nullptr, nullptr, "font size inf refused"},
      {"huge font size", 0, 1e12, 0, "x", nullptr, nullptr, "font size 1e+12 refused"},
      {"text wider than any canvas", 0, 20000, 0, longText.c_str(), nullptr, nullptr,
       "pixels refused"},
      {"a device as font", 0, 24, 0, "x", "/dev/zero", nullptr, "font not usable: /dev/zero"},
      {"a folder as font", 0, 24, 0, "x", "/tmp", nullptr, "font not usable: /tmp"},
      {"infinite picture scale", 1, 24, HUGE_VAL, nullptr, nullptr, picture.c_str(),
       "picture scale inf refused"},
      {"huge picture scale", 1, 24, 1e9, nullptr, nullptr, picture.c_str(),
       "picture scale 1e+09 refused"},
      {"unreadable picture", 1, 24, 0.1, nullptr, nullptr, "/nonexistent/picture.png",
       "picture not readable: /nonexistent/picture.png (file missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tavisk_watermark_config config = tavisk_create_default_watermark_config(c.text);
    config.kind = c.kind;
    config.fontSize = c.fontSize;
    config.imageScale = c.imageScale;
    config.fontPath = c.fontPath;
    config.imagePath = c.imagePath;
    // Created anew for each case so that the messages counted below belong to this one call.
    tavisk::testing::LogCapture log;
    EXPECT_EQ(ImagePtr(tavisk_watermark_image(image.get(), &config)), nullptr);
    const std::vector<std::string> lines = log.messages("watermark");
    // Exactly one line is wanted: silence would hide the reason, and a second line would report
    // the same failure twice. ASSERT also guards the access to lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.logLine), std::string::npos) << lines[0];
  }
  std::filesystem::remove(picture);
}

TEST(Watermark, RefusesATurnedTextTooLargeToTurn) {
  const ImagePtr image = makeImage(200, 100, TAVISK_IMAGE_BGR);
  // Turning is what makes this text too large. Slanted text is about as wide as tall, so a line of
  // 18000 by 100 pixels needs a canvas of some 12800 pixels each way, around 160 million pixels
  // instead of 1.8 million.
  const std::string longText(200, 'W');  // some 18000 pixels wide at 100 pixels high
  tavisk_watermark_config config = tavisk_create_default_watermark_config(longText.c_str());
  config.fontSize = 100;
  for (const int style : {1, 2}) {
    config.style = style;
    tavisk::testing::LogCapture log;
    EXPECT_EQ(ImagePtr(tavisk_watermark_image(image.get(), &config)), nullptr) << style;
    const std::vector<std::string> lines = log.messages("watermark");
    ASSERT_EQ(lines.size(), 1u) << style;
    EXPECT_NE(lines[0].find("pixels refused"), std::string::npos) << lines[0];
  }
  config.style = 0;
  // The same text and size succeed when drawn flat, even though the line is far wider than the
  // image, so the refusals above depend on the style.
  EXPECT_NE(ImagePtr(tavisk_watermark_image(image.get(), &config)), nullptr) << "not turned";
}

// Gives each test a folder of its own, named after the process and the test, so parallel runs do
// not meet. Removal sits in TearDown, which also runs after a failed ASSERT.
class PictureWatermark : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("tavisk_watermark_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The extension in the name selects the file format. Callers must keep the returned string,
  // because the configuration only stores a pointer to its characters.
  std::string writePicture(const std::string& name, const cv::Mat& picture) {
    const std::string path = (folder / name).string();
    cv::imwrite(path, picture);
    return path;
  }
  std::filesystem::path folder;
};

TEST_F(PictureWatermark, ScaledToTheImageAtItsAnchor) {
  const std::string red =
      writePicture("red.png", cv::Mat(25, 50, CV_8UC4, cv::Scalar(0, 0, 255, 255)));
  const ImagePtr image = makeImage(1000, 500, TAVISK_IMAGE_BGR);
  tavisk_watermark_config config = tavisk_create_default_watermark_config(nullptr);
  config.kind = 1;
  config.imagePath = red.c_str();
  config.imageScale = 0.1;
  // The picture becomes 0.1 x 1000 = 100 wide and keeps its 2:1 shape, so 50 high. Position 9 with
  // margin 20 gives x = 1000 - 100 - 20 = 880 and y = 500 - 50 - 20 = 430; position 5 ignores the
  // margin and gives 450, 225.
  struct Case {
    int position, margin;
    cv::Rect box;
  } cases[] = {
      {9, 20, {880, 430, 100, 50}},
      {9, 0, {880, 430, 100, 50}},  // a margin below 1 means 20
      {1, 7, {7, 7, 100, 50}},
      {5, 7, {450, 225, 100, 50}},
  };
  for (const Case& c : cases) {
    config.position = c.position;
    config.margin = c.margin;
    const ImagePtr marked(tavisk_watermark_image(image.get(), &config));
    ASSERT_NE(marked, nullptr);
    // Unlike text, an opaque picture fills its box completely, so the boxes must match exactly.
    EXPECT_EQ(changedBox(image.get(), marked.get()), c.box) << c.position << " " << c.margin;
    EXPECT_EQ(pixelsOf(marked.get()).at<cv::Vec3b>(c.box.y + 3, c.box.x + 3), cv::Vec3b(0, 0, 255));
  }
  config.imageScale = 0;  // means 0.15
  config.position = 1;
  config.margin = 10;
  const ImagePtr defaultScale(tavisk_watermark_image(image.get(), &config));
  EXPECT_EQ(changedBox(image.get(), defaultScale.get()), cv::Rect(10, 10, 150, 75));
}

TEST_F(PictureWatermark, TilesAndBlendsEveryPictureLayout) {
  const cv::Mat halfAlpha(20, 20, CV_8UC4, cv::Scalar(255, 255, 255, 128));
  const cv::Mat deep(20, 20, CV_16UC3, cv::Scalar(65535, 65535, 65535));
  const cv::Mat white(20, 20, CV_8UC1, cv::Scalar(255));
  const cv::Mat whiteColour(20, 20, CV_8UC3, cv::Scalar(255, 255, 255));
  // The pop-up offers BMP pictures too: grey ones come with a palette, colour ones as 24 bits.
  const std::string paths[] = {writePicture("half.png", halfAlpha), writePicture("deep.png", deep),
                               writePicture("grey.png", white), writePicture("grey.bmp", white),
                               writePicture("colour.bmp", whiteColour)};
  // Paired with the paths by index. On a black image, white at alpha 128 gives 255 x 128 / 255 =
  // 128, while 16-bit white must be brought down to 255.
  const double expectedBrightest[] = {128, 255, 255, 255, 255};
  const ImagePtr image = makeImage(200, 100, TAVISK_IMAGE_GRAY8);
  for (int i = 0; i < 5; ++i) {
    tavisk_watermark_config config = tavisk_create_default_watermark_config(nullptr);
    config.kind = 1;
    config.imagePath = paths[i].c_str();
    config.imageScale = 0.1;  // 20 x 20
    config.position = 0;
    config.margin = 5;  // steps of 30
    const ImagePtr marked(tavisk_watermark_image(image.get(), &config));
    ASSERT_NE(marked, nullptr) << paths[i];
    const cv::Mat pixels = pixelsOf(marked.get());
    // Coordinates are row, then column. The second point lies one step of 30 down and two across
    // from the first (5 + 30 = 35, 5 + 60 = 65), and 25, 25 falls in the ten-pixel gap between
    // tiles.
    EXPECT_NEAR(pixels.at<uint8_t>(5, 5), expectedBrightest[i], 1) << paths[i];
    EXPECT_NEAR(pixels.at<uint8_t>(35, 65), expectedBrightest[i], 1) << paths[i];
    EXPECT_EQ(pixels.at<uint8_t>(25, 25), 0) << "between tiles";
  }
}

TEST_F(PictureWatermark, CutOffFontFilesAreRefused) {
  const std::string whole = tavisk_get_default_font_path();
  ASSERT_FALSE(whole.empty());
  std::ifstream file(whole, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  // The longest cut is 65536 bytes, so the font must be larger for that cut to remove something.
  ASSERT_GT(bytes.size(), 65536u);
  const ImagePtr image = makeImage(200, 100, TAVISK_IMAGE_BGR);
  tavisk_watermark_config config = tavisk_create_default_watermark_config("Hello \xe4\xb8\xad");
  // Cut inside the header, inside the table directory and past it but short of the tables.
  for (const size_t length : {size_t{2}, size_t{15}, size_t{64}, size_t{512}, size_t{65536}}) {
    const std::string path = (folder / ("cut" + std::to_string(length) + ".ttc")).string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the font is loaded from it.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(length));
    config.fontPath = path.c_str();
    tavisk::TrueTypeFont font;
    EXPECT_FALSE(font.load(path)) << length;
    EXPECT_EQ(ImagePtr(tavisk_watermark_image(image.get(), &config)), nullptr) << length;
  }
}

TEST(FontLookup, ResolvesInstalledFontsByName) {
  char out[512];
  EXPECT_EQ(tavisk_resolve_font_path("WenQuanYi Micro Hei", out, sizeof out), 1);
  EXPECT_NE(std::string(out).find("wqy-microhei.ttc"), std::string::npos) << out;
  // Part of a name is enough, and upper and lower case do not matter.
  EXPECT_EQ(tavisk_resolve_font_path("wenquanyi MICRO", out, sizeof out), 1);
  EXPECT_NE(std::string(out).find("wqy-microhei.ttc"), std::string::npos) << out;
  EXPECT_EQ(tavisk_resolve_font_path("", out, sizeof out), 1) << "an empty name takes the first";
  // Old content shows that a failed lookup empties the buffer rather than leaving a former path
  // behind.
  std::strcpy(out, "stale");
  EXPECT_EQ(tavisk_resolve_font_path("no such font anywhere", out, sizeof out), 0);
  EXPECT_STREQ(out, "");
  out[0] = 'x';
  // One byte holds only the terminator, yet the lookup still returns 1. The return value therefore
  // says that a font was found, not that its whole path fitted into the buffer.
  EXPECT_EQ(tavisk_resolve_font_path("WenQuanYi", out, 1), 1);
  EXPECT_EQ(out[0], '\0');
  EXPECT_EQ(tavisk_resolve_font_path(nullptr, out, sizeof out), 0);
  EXPECT_EQ(tavisk_resolve_font_path("x", nullptr, 10), 0);
  EXPECT_EQ(tavisk_resolve_font_path("x", out, 0), 0);
}

TEST(FontLookup, DefaultFontShowsChinese) {
  const char* owned = tavisk_get_default_font_path();
  // Copies the characters so that the later call can be checked against them; comparing the
  // library's pointer with itself would prove nothing.
  const std::string path = owned;
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
  tavisk_get_default_font_path();
  EXPECT_STREQ(owned, path.c_str()) << "the text stays the library's, unchanged by later calls";
  tavisk::TrueTypeFont font;
  ASSERT_TRUE(font.load(path));
  // 0x6c34 is the first character of the Chinese text used above; a width above 0 means the
  // default font has a drawable glyph for it.
  EXPECT_GT(font.renderGlyph(0x6c34, 0.05f).width, 0);
}

}  // namespace
