/*
 * Builds small bitmap files in memory and checks that decodeBmp turns them into exact BGRA pixels
 * or refuses them with a fitting message. The layout test stores the one picture kBmpTruth in many
 * forms: bmpTruthRows writes the rows, bmpFileBytes adds the headers, and expectBmpTruth compares
 * the decoded pixels with the truth. Narrow channels, odd palettes and damaged files have tables
 * of their own. A good read leaves `error` null; a refusal leaves `bgra` empty and sets the text.
 * The final test decodes what encodeBmp writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "BmpFileBuilder.h"
#include "picture_files/BmpDecoder.h"
#include "picture_files/PictureCodec.h"

namespace tavisk::platform {
namespace {

using testing::bmpFileBytes;
using testing::BmpFileSpec;

// 32768 pixels a side. The refusal table tests both edges: a width of 32769 is too large, while
// 32768 passes the size check.
constexpr uint32_t kBmpTestMaxSide = 1u << 15;

// A 3 x 2 picture with every pixel different (top row first), and each pixel's alpha.
const cv::Vec4b kBmpTruth[2][3] = {{{10, 20, 30, 200}, {40, 50, 60, 0}, {70, 80, 90, 255}},
                                   {{100, 110, 120, 1}, {130, 140, 150, 2}, {160, 170, 180, 3}}};

// Rows of the truth as stored: `pixelBytes` per pixel written by `put`, bottom-up unless
// `topDown`, each row padded to four bytes.
template <class Put>
std::vector<uint8_t> bmpTruthRows(size_t pixelBytes, bool topDown, Put put) {
  // Rounds up to a multiple of four: three 24-bit pixels take 9 bytes and are stored in 12, three
  // 8-bit pixels take 3 and are stored in 4.
  const size_t rowBytes = (3 * pixelBytes + 3) / 4 * 4;
  std::vector<uint8_t> rows(2 * rowBytes, 0);
  for (int y = 0; y < 2; ++y) {
    // Bottom-up files start with the lowest row, so picture row 0 goes into the second stored row.
    uint8_t* row = rows.data() + (topDown ? y : 1 - y) * rowBytes;
    for (int x = 0; x < 3; ++x) put(row + x * pixelBytes, kBmpTruth[y][x]);
  }
  return rows;
}

void putBgr(uint8_t* at, const cv::Vec4b& p) { std::memcpy(at, &p[0], 3); }
void putBgra(uint8_t* at, const cv::Vec4b& p) { std::memcpy(at, &p[0], 4); }
// Red in the top byte, then green, blue and alpha in the lowest.
void putRgbaWord(uint8_t* at, const cv::Vec4b& p) {
  // The truth holds blue, green, red, alpha, and the file stores the lowest byte first. The first
  // pixel {10, 20, 30, 200} becomes the bytes 200, 10, 20, 30, which read as the word 0x1e140ac8
  // with red on top.
  const uint8_t bytes[4] = {p[3], p[0], p[1], p[2]};
  std::memcpy(at, bytes, 4);
}

std::vector<uint32_t> bmpTruthPalette() {
  std::vector<uint32_t> palette;
  for (const auto& row : kBmpTruth) {
    // Entries follow the picture from left to right and top to bottom, so the pixel at (x, y) has
    // index 3 * y + x. The first one is 0x1e140a; alpha is left out.
    for (const cv::Vec4b& p : row) palette.push_back(uint32_t{p[2]} << 16 | p[1] << 8 | p[0]);
  }
  return palette;
}

// The six pixels as read: the truth's colours, its alpha or 255.
void expectBmpTruth(const BmpPicture& read, bool alphaKept, const std::string& name) {
  // These checks leave this helper alone, so the caller goes on with its next layout. They also
  // keep the pixel reads below away from a matrix of the wrong type or size.
  ASSERT_EQ(read.error, nullptr) << name << ": " << read.error;
  ASSERT_EQ(read.bgra.type(), CV_8UC4) << name;
  ASSERT_EQ(read.bgra.size(), cv::Size(3, 2)) << name;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      cv::Vec4b expected = kBmpTruth[y][x];
      if (!alphaKept) expected[3] = 255;
      EXPECT_EQ(read.bgra.at<cv::Vec4b>(y, x), expected) << name << " at " << x << "," << y;
    }
  }
}

BmpPicture decodeBmpBytes(const std::vector<uint8_t>& bytes, PictureAlpha alpha) {
  return decodeBmp(bytes.data(), bytes.size(), kBmpTestMaxSide, alpha);
}

TEST(BmpDecoder, ReadsEveryUncompressedLayout) {
  // Masks are listed as red, green, blue, alpha. This set matches the bytes of putBgra, the next
  // one the words of putRgbaWord.
  const std::vector<uint32_t> bgraMasks = {0xff0000, 0xff00, 0xff, 0xff000000};
  const std::vector<uint32_t> rgbaMasks = {0xff000000, 0xff0000, 0xff00, 0xff};
  const std::vector<uint8_t> indices = bmpTruthRows(1, false, [](uint8_t* at, const cv::Vec4b& p) {
    for (uint8_t i = 0; i < 6; ++i) {
      // The six colours differ, so one index fits each pixel. The stored rows are 3 4 5 and then 0
      // 1 2, each with a padding byte.
      if (bmpTruthPalette()[i] == (uint32_t{p[2]} << 16 | p[1] << 8 | p[0])) *at = i;
    }
  });
  // `alpha` is what the caller asks for and `alphaKept` what must come out. The two differ where
  // the file has no alpha channel: Keep then still yields 255. In the 4-bit rows the high half of
  // a byte comes first, so 0x01 0x20 holds the indices 0, 1, 2.
  const struct {
    const char* name;
    BmpFileSpec spec;
    PictureAlpha alpha = PictureAlpha::Keep;
    bool alphaKept = false;
  } cases[] = {
      {"24-bit bottom-up", {.height = 2, .pixels = bmpTruthRows(3, false, putBgr)}},
      {"24-bit top-down", {.height = -2, .pixels = bmpTruthRows(3, true, putBgr)}},
      {"24-bit OS/2", {.headerBytes = 12, .height = 2, .pixels = bmpTruthRows(3, false, putBgr)}},
      {"24-bit V4 header",
       {.headerBytes = 108, .height = 2, .pixels = bmpTruthRows(3, false, putBgr)}},
      {"32-bit, fourth byte unused",
       {.height = 2, .bitCount = 32, .pixels = bmpTruthRows(4, false, putBgra)}},
      {"32-bit V5 with an alpha mask",
       {.headerBytes = 124,
        .height = 2,
        .bitCount = 32,
        .compression = 3,
        .masks = bgraMasks,
        .pixels = bmpTruthRows(4, false, putBgra)},
       PictureAlpha::Keep,
       true},
      {"32-bit V5 with an alpha mask, read opaque",
       {.headerBytes = 124,
        .height = 2,
        .bitCount = 32,
        .compression = 3,
        .masks = bgraMasks,
        .pixels = bmpTruthRows(4, false, putBgra)},
       PictureAlpha::Opaque},
      {"32-bit alpha bit fields after the header, RGBA order",
       {.height = -2,
        .bitCount = 32,
        .compression = 6,
        .masks = rgbaMasks,
        .pixels = bmpTruthRows(4, true, putRgbaWord)},
       PictureAlpha::Keep,
       true},
      {"8-bit palette bottom-up",
       {.height = 2,
        .bitCount = 8,
        .usedColours = 6,
        .palette = bmpTruthPalette(),
        .pixels = indices}},
      {"8-bit palette OS/2 (full palette)",
       {.headerBytes = 12,
        .height = 2,
        .bitCount = 8,
        .palette =
            [] {
              std::vector<uint32_t> full = bmpTruthPalette();
              // The 12-byte header has no field for the number of colours, so an 8-bit file
              // carries all 256 entries. The added ones are black and no pixel uses them.
              full.resize(256);
              return full;
            }(),
        .pixels = indices}},
      {"4-bit palette, top-down",
       {.height = -2,
        .bitCount = 4,
        .usedColours = 6,
        .palette = bmpTruthPalette(),
        .pixels = {0x01, 0x20, 0, 0, 0x34, 0x50, 0, 0}}},
  };
  for (const auto& c : cases) {
    BmpFileSpec spec = c.spec;
    // The table entries leave the width out, as the truth is three pixels wide in each of them.
    spec.width = 3;
    expectBmpTruth(decodeBmpBytes(bmpFileBytes(spec), c.alpha), c.alphaKept, c.name);
  }
}

TEST(BmpDecoder, ScalesNarrowChannelsAndPaletteBits) {
  // Narrow channels are stretched to 0..255 and rounded: 16 of 31 gives 131.6, so 132, and 32 of
  // 63 gives 129.5, so 130. One-bit pixels start at the highest bit: 0xa5 is 10100101, and the top
  // two bits of 0x40 add the ninth and tenth pixel. The single 24-bit pixel has 3 of the 4 bytes
  // of its row, which is enough because the padding carries no colour.
  const struct {
    const char* name;
    BmpFileSpec spec;
    std::vector<cv::Vec4b> expected;  // one row
  } cases[] = {
      {"16-bit 5-5-5",
       {.width = 4, .bitCount = 16, .pixels = {0xff, 0x7f, 0x1f, 0x00, 0xe0, 0x03, 0x10, 0x42}},
       {{255, 255, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {132, 132, 132, 255}}},
      {"16-bit 5-6-5 bit fields",
       {.width = 3,
        .bitCount = 16,
        .compression = 3,
        .masks = {0xf800, 0x07e0, 0x001f},
        .pixels = {0x00, 0xf8, 0xe0, 0x07, 0x00, 0x04, 0, 0}},
       {{0, 0, 255, 255}, {0, 255, 0, 255}, {0, 130, 0, 255}}},
      {"1-bit, set bits from the second entry",
       {.width = 10, .bitCount = 1, .palette = {0x000000, 0xffffff}, .pixels = {0xa5, 0x40, 0, 0}},
       {{255, 255, 255, 255},
        {0, 0, 0, 255},
        {255, 255, 255, 255},
        {0, 0, 0, 255},
        {0, 0, 0, 255},
        {255, 255, 255, 255},
        {0, 0, 0, 255},
        {255, 255, 255, 255},
        {0, 0, 0, 255},
        {255, 255, 255, 255}}},
      {"index past a short palette shows black",
       {.width = 2, .bitCount = 8, .usedColours = 1, .palette = {0x102030}, .pixels = {0, 9, 0, 0}},
       {{0x30, 0x20, 0x10, 255}, {0, 0, 0, 255}}},
      {"last row's padding missing", {.width = 1, .pixels = {1, 2, 3}}, {{1, 2, 3, 255}}},
  };
  for (const auto& c : cases) {
    const BmpPicture read = decodeBmpBytes(bmpFileBytes(c.spec), PictureAlpha::Keep);
    ASSERT_EQ(read.error, nullptr) << c.name << ": " << read.error;
    // The number of expected pixels doubles as the expected width, and a mismatch ends the test
    // before the loop reads past the row.
    ASSERT_EQ(read.bgra.size(), cv::Size(static_cast<int>(c.expected.size()), 1)) << c.name;
    for (size_t x = 0; x < c.expected.size(); ++x) {
      EXPECT_EQ(read.bgra.at<cv::Vec4b>(0, static_cast<int>(x)), c.expected[x])
          << c.name << " " << x;
    }
  }
}

TEST(BmpDecoder, RefusesHostileAndCutFiles) {
  // A valid file that the changed entries start from, so that a refusal comes from the fields an
  // entry changes.
  const BmpFileSpec good{.width = 3, .height = 2, .pixels = bmpTruthRows(3, false, putBgr)};
  const std::vector<uint8_t> whole = bmpFileBytes(good);
  auto with = [&](auto change) {
    BmpFileSpec spec = good;
    change(spec);
    return bmpFileBytes(spec);
  };
  // Keeps the first `size` bytes. The entry that cuts the pixels removes four: three are padding
  // of the last row (9 bytes stored in 12), and the fourth is a colour byte. Cutting the padding
  // alone would still be readable.
  auto cut = [&](size_t size) { return std::vector<uint8_t>(whole.begin(), whole.begin() + size); };
  // Each entry names a part of the message it expects, so a file refused for some other reason
  // fails the test. INT32_MIN is included because its positive counterpart does not fit in 32
  // bits. The 32768 square passes the size limit but calls for 98304 * 32768 bytes, about 3 GB,
  // which must be compared with the file size without overflowing.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"empty", {}, "not a bitmap file"},
      {"signature only", {'B', 'M'}, "not a bitmap file"},
      {"other signature",
       {'B', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0},
       "not a bitmap file"},
      {"header cut", cut(30), "bitmap header cut off"},
      {"pixels cut", cut(whole.size() - 4), "bitmap pixels cut off"},
      {"OS/2 2.x header", with([](BmpFileSpec& s) { s.headerBytes = 64; }),
       "header kind not supported"},
      {"header size past the file",
       [&] {
         std::vector<uint8_t> bytes = whole;
         // Bytes 14 to 17, right after the 14-byte file header, hold the size of the next header.
         // With 0xffffffff there, adding the offset in 32 bits would wrap around.
         std::fill(bytes.begin() + 14, bytes.begin() + 18, uint8_t{0xff});
         return bytes;
       }(),
       "header kind not supported"},
      {"two planes", with([](BmpFileSpec& s) { s.planes = 2; }), "plane count is not 1"},
      {"2 bits a pixel", with([](BmpFileSpec& s) { s.bitCount = 2; }), "bit count not supported"},
      {"no bits", with([](BmpFileSpec& s) { s.bitCount = 0; }), "bit count not supported"},
      {"run-length", with([](BmpFileSpec& s) {
         s.bitCount = 8;
         s.compression = 1;
       }),
       "run-length"},
      {"JPEG inside", with([](BmpFileSpec& s) { s.compression = 4; }), "JPEG or PNG"},
      {"unknown compression", with([](BmpFileSpec& s) { s.compression = 77; }),
       "compression not supported"},
      {"bit fields on 24 bits", with([](BmpFileSpec& s) { s.compression = 3; }), "16 or 32 bits"},
      {"zero width", with([](BmpFileSpec& s) { s.width = 0; }), "no pixels"},
      {"negative width", with([](BmpFileSpec& s) { s.width = -3; }), "no pixels"},
      {"zero height", with([](BmpFileSpec& s) { s.height = 0; }), "no pixels"},
      {"most negative height", with([](BmpFileSpec& s) { s.height = INT32_MIN; }), "too large"},
      {"wider than 32768", with([](BmpFileSpec& s) { s.width = 32769; }), "too large"},
      {"32768 square in a small file", with([](BmpFileSpec& s) { s.width = s.height = 32768; }),
       "pixels cut off"},
      {"pixel offset past the file", with([](BmpFileSpec& s) { s.pixelOffset = 0xffffffff; }),
       "pixels cut off"},
      {"pixels inside the header", with([](BmpFileSpec& s) { s.pixelOffset = 20; }),
       "overlap its header"},
      {"palette cut", with([](BmpFileSpec& s) {
         s.bitCount = 8;
         // 200 entries of four bytes announce an 800-byte palette, far more than the file holds.
         s.usedColours = 200;
         s.pixels.clear();
       }),
       "palette cut off"},
      {"masks cut", with([](BmpFileSpec& s) {
         s.bitCount = 32;
         s.compression = 3;
         // Without this the pixel bytes would stand where the masks are expected and be read as
         // masks.
         s.pixels.clear();
       }),
       "bit masks cut off"},
      {"mask with a gap", with([](BmpFileSpec& s) {
         s.bitCount = 32;
         s.compression = 3;
         // The red mask has bits 28 to 31 and 20 to 23 with a hole between them, and the bits of a
         // channel must adjoin.
         s.masks = {0xf0f00000, 0xff00, 0xff};
       }),
       "bit mask not usable"},
      {"mask past 16 bits", with([](BmpFileSpec& s) {
         s.bitCount = 16;
         s.compression = 3;
         // The red mask covers bits 16 to 20, which a 16-bit pixel does not have.
         s.masks = {0x1f0000, 0x3e0, 0x1f};
       }),
       "bit mask not usable"},
  };
  for (const auto& c : cases) {
    const BmpPicture read = decodeBmpBytes(c.bytes, PictureAlpha::Keep);
    EXPECT_TRUE(read.bgra.empty()) << c.name;
    // Must hold before the next check, which builds a std::string from the pointer.
    ASSERT_NE(read.error, nullptr) << c.name;
    EXPECT_NE(std::string(read.error).find(c.error), std::string::npos)
        << c.name << ": " << read.error;
  }
}

// What the SDK's own BMP export writes reads back pixel for pixel.
TEST(BmpDecoder, ReadsTheExportsBitmaps) {
  // One bit per pixel, highest bit first: 0xa0 starts with 101 and 0x40 with 010. The rows are
  // given top first, as the expected values below show.
  const uint8_t bilevel[2][4] = {{0xa0, 0, 0, 0}, {0x40, 0, 0, 0}};
  const uint8_t grey[2][4] = {{0, 128, 255, 0}, {7, 8, 9, 0}};
  // Nine bytes a row with no padding, so the encoder has to fill up each row to twelve bytes
  // itself.
  const uint8_t bgr[2][9] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}};
  const struct {
    int bitCount;
    const uint8_t* rows;
    size_t stride;
    // Gives the value for one colour channel. The two grey layouts ignore the channel, as blue,
    // green and red must come out equal.
    uint8_t (*expected)(int y, int x, int channel);
  } cases[] = {
      {1, &bilevel[0][0], 4,
       [](int y, int x, int) -> uint8_t {
         return ((y == 0 ? 0xa0 : 0x40) >> (7 - x) & 1) ? 255 : 0;
       }},
      {8, &grey[0][0], 4,
       [](int y, int x, int) -> uint8_t {
         static const uint8_t values[2][3] = {{0, 128, 255}, {7, 8, 9}};
         return values[y][x];
       }},
      {24, &bgr[0][0], 9,
       [](int y, int x, int channel) -> uint8_t {
         // Rebuilds the table above: x = 1, channel 2 gives 1 + 3 + 2 = 6 in the first row and 9 -
         // 3 - 2 = 4 in the second.
         return static_cast<uint8_t>(y == 0 ? 1 + 3 * x + channel : 9 - 3 * x - channel);
       }},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(encodeBmp(c.rows, c.stride, 3, 2, c.bitCount, file)) << c.bitCount;
    const BmpPicture read = decodeBmpBytes(file, PictureAlpha::Keep);
    ASSERT_EQ(read.error, nullptr) << c.bitCount << ": " << read.error;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const cv::Vec4b got = read.bgra.at<cv::Vec4b>(y, x);
        for (int k = 0; k < 3; ++k)
          EXPECT_EQ(got[k], c.expected(y, x, k)) << c.bitCount << " " << x << "," << y;
        // These files carry no alpha, so the pixels must come back opaque although Keep was asked
        // for.
        EXPECT_EQ(got[3], 255);
      }
    }
  }
}

}  // namespace
}  // namespace tavisk::platform
