// Writes the seed corpora of the camera frame, watermark and OCR page fuzz targets: frames of
// every layout a camera sends (JPEG with and without Huffman tables, progressive, YUYV and NV12
// with padded lines, each with the orientations), small TrueType fonts built here table by
// table (the cmap formats, short and long glyph offsets, simple and compound glyphs, kerning, a
// collection) and picture files in the codecs' formats, and ruled pages with engine words.
//   tavisk_fuzz_seeds <camera frame folder> <watermark folder> <ocr page folder>
#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "BmpFileBuilder.h"
#include "FuzzInputs.h"
#include "TinyTrueTypeFont.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;
using tavisk::testing::FontShape;
using tavisk::testing::trueTypeCollection;
using tavisk::testing::trueTypeFont;

// Copies the record's bytes as they lie in memory, padding included, so Record must be trivially
// copyable and hold no pointers. The seeds fit only targets built with the same struct layout and
// byte order. Bytes and std::string arguments take the overloads below; a bare string literal
// would land here and carry its terminating NUL along.
template <class Record>
void append(Bytes& bytes, const Record& record) {
  const auto* first = reinterpret_cast<const uint8_t*>(&record);
  bytes.insert(bytes.end(), first, first + sizeof record);
}

void append(Bytes& bytes, const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

// Writes neither a length nor a terminator: where the reader needs the length, the record in front
// has to hold it.
void append(Bytes& bytes, const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

void writeSeed(const fs::path& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Also catches a file that could not be opened, since writing to a failed stream leaves it
  // failed. The process then ends with status 1 and the seeds already written stay in place.
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// ---- camera frames

cv::Mat testPattern(int width, int height) {
  cv::Mat bgra(height, width, CV_8UC4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts wrap at 256: blue at x = 28 is 252 and at x = 29 it is 261 - 256 = 5, which
      // gives the codecs a hard edge as well as ramps. Alpha is 255 throughout.
      bgra.at<cv::Vec4b>(y, x) = {uint8_t(x * 9), uint8_t(y * 11), uint8_t((x ^ y) * 5), 255};
    }
  }
  return bgra;
}

Bytes jpegOf(const cv::Mat& bgra, int subsampling, int flags) {
  tjhandle handle = tjInitCompress();
  // A null buffer with size 0 makes TurboJPEG allocate the output itself, so it has to go back
  // through tjFree, after the bytes have been copied out.
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  if (tjCompress2(handle, bgra.data, bgra.cols, int(bgra.step), bgra.rows, TJPF_BGRA, &jpeg, &size,
                  subsampling, 80, flags) != 0) {
    std::fprintf(stderr, "cannot encode a JPEG: %s\n", tjGetErrorStr2(handle));
    std::exit(1);
  }
  Bytes bytes(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(handle);
  return bytes;
}

// The JPEG without its Huffman tables, as UVC cameras send their frames.
Bytes withoutHuffmanTables(const Bytes& jpeg) {
  // Keeps the two-byte start marker, then walks the segments up to the start of scan (0xDA) and
  // drops each one marked 0xC4. Expects a well-formed JPEG such as jpegOf returns, because segment
  // lengths are not checked against the end of the data.
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA) {
    // The big-endian length counts its own two bytes but not the marker's two, hence the 2 +
    // length below: a segment with length bytes 00 1F holds 31 and takes up 33 bytes.
    const size_t length = size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
    if (jpeg[at + 1] != 0xC4)
      out.insert(out.end(), jpeg.begin() + at, jpeg.begin() + at + 2 + length);
    at += 2 + length;
  }
  // From the start of scan on, the data is entropy coded and has no segment lengths to follow, so
  // it is copied unchanged.
  out.insert(out.end(), jpeg.begin() + at, jpeg.end());
  return out;
}

Bytes frameSeed(uint8_t layout, uint16_t width, uint16_t height, uint8_t strideMode,
                uint32_t stride, int32_t rotation, int32_t flipMode, const Bytes& frame) {
  Bytes seed;
  // The record puts strideMode before the sizes, unlike this function's parameters; keep the two
  // orders apart when adding a field.
  append(seed, fuzzinputs::CameraFrameInput{layout, strideMode, width, height, 0, stride, rotation,
                                            flipMode});
  append(seed, frame);
  return seed;
}

Bytes patternBytes(size_t size) {
  Bytes bytes(size);
  // The second term shifts the pattern every 128 bytes. Without it the bytes would repeat every
  // 256: byte 256 is 22 here, not 0 again, so misplaced lines are easier to tell apart.
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 37 + (i >> 7) * 11);
  return bytes;
}

void writeFrameSeeds(const fs::path& out) {
  const cv::Mat pattern = testPattern(32, 24);
  const Bytes baseline = jpegOf(pattern, TJSAMP_420, 0);
  // Pairs of rotation and flip mode, used for both the MJPEG and the YUYV seeds. The last one, 45,
  // is no quarter turn.
  const int orientations[][2] = {{0, 0}, {90, 0}, {180, 1}, {270, 2}, {0, 3}, {45, 1}};
  int n = 0;
  for (const auto& [rotation, flip] : orientations) {
    writeSeed(out / ("mjpeg_" + std::to_string(n++)),
              frameSeed(0, 32, 24, 0, 0, rotation, flip, baseline));
  }
  writeSeed(out / "mjpeg_no_huffman",
            frameSeed(0, 32, 24, 1, 0, 0, 0, withoutHuffmanTables(baseline)));
  writeSeed(out / "mjpeg_422", frameSeed(0, 32, 24, 0, 0, 90, 1, jpegOf(pattern, TJSAMP_422, 0)));
  writeSeed(out / "mjpeg_grey", frameSeed(0, 32, 24, 0, 0, 0, 0, jpegOf(pattern, TJSAMP_GRAY, 0)));
  Bytes stray = baseline;
  stray.insert(stray.begin() + 2, {0x00, 0x00, 0x00});  // bytes before a marker, as some send
  writeSeed(out / "mjpeg_stray", frameSeed(0, 32, 24, 0, 0, 0, 0, stray));
  // The wifi seeds leave width and height at 0, so the only picture size in them is the one inside
  // the JPEG.
  writeSeed(out / "wifi_baseline", frameSeed(3, 0, 0, 0, 0, 0, 0, baseline));
  writeSeed(out / "wifi_444", frameSeed(3, 0, 0, 0, 0, 0, 0, jpegOf(pattern, TJSAMP_444, 0)));
  writeSeed(out / "wifi_progressive",
            frameSeed(3, 0, 0, 0, 0, 0, 0, jpegOf(pattern, TJSAMP_420, TJFLAG_PROGRESSIVE)));
  writeSeed(out / "wifi_no_huffman",
            frameSeed(3, 0, 0, 0, 0, 0, 0, withoutHuffmanTables(baseline)));
  // YUYV: sizes that leave vector tails and fill whole blocks of the quarter turns.
  struct Yuyv {
    uint16_t width, height;
    uint8_t strideMode;
    uint32_t stride;
  };
  const Yuyv yuyv[] = {{34, 6, 0, 0}, {48, 17, 2, 6}, {64, 16, 1, 0}, {18, 33, 3, 40}};
  n = 0;
  for (const Yuyv& frame : yuyv) {
    // Mode 2 adds padding to the packed line, 48 * 2 + 6 = 102 bytes; mode 3 gives the whole line,
    // 40 bytes for 36 of pixels; the other modes have no padding.
    const uint32_t lineBytes = frame.strideMode == 2   ? frame.width * 2 + frame.stride % 256
                               : frame.strideMode == 3 ? frame.stride
                                                       : frame.width * 2;
    // The last line ends with its last pixel and has no padding: 48 x 17 in mode 2 takes 102 * 16
    // + 96 = 1728 bytes. A reader that expects a full last stride would run past the end.
    const Bytes pixels = patternBytes(size_t(lineBytes) * (frame.height - 1) + frame.width * 2);
    for (const auto& [rotation, flip] : orientations) {
      writeSeed(out / ("yuyv_" + std::to_string(n++)),
                frameSeed(1, frame.width, frame.height, frame.strideMode, frame.stride, rotation,
                          flip, pixels));
    }
  }
  // Lines of 32 + 8 bytes, 24 of luma and 12 of interleaved chroma, the last one again without
  // padding: 40 * 35 + 32 = 1432 bytes.
  const Bytes nv12 = patternBytes(40 * (24 + 12 - 1) + 32);
  writeSeed(out / "nv12_upright", frameSeed(2, 32, 24, 2, 8, 0, 0, nv12));
  writeSeed(out / "nv12_turned", frameSeed(2, 32, 24, 2, 8, 270, 1, nv12));
}

Bytes watermarkSeed(uint8_t file, uint8_t position, uint8_t style, uint8_t channels,
                    const std::string& text, const Bytes& contents) {
  Bytes seed;
  // The target takes the text length modulo 25, so a text of 25 bytes or more would be cut and its
  // remainder read as the start of the file.
  append(seed, fuzzinputs::WatermarkInput{file, 23, 200, 40, 10, 1, position, style, 4, 30,
                                          channels, uint8_t(text.size())});
  append(seed, text);
  append(seed, contents);
  return seed;
}

Bytes encoded(const std::string& extension, const cv::Mat& picture) {
  Bytes bytes;
  if (!cv::imencode(extension, picture, bytes)) {
    std::fprintf(stderr, "cannot encode %s\n", extension.c_str());
    std::exit(1);
  }
  return bytes;
}

void writeWatermarkSeeds(const fs::path& out) {
  // Seven ASCII letters, a three-byte and a four-byte UTF-8 character: 14 bytes, within the
  // target's limit of 24.
  const std::string text = "AVAOabc\xe6\xb0\xb4\xf0\x9f\x98\x80";
  const FontShape shapes[] = {{4, false, true, false},
                              {12, true, true, true},
                              {6, false, false, false},
                              {0, true, false, true}};
  int n = 0;
  for (const FontShape& shape : shapes) {
    // The target maps the channel value modulo 3 to 1, 3 or 4 channels, so fonts 0 to 3 are
    // stamped on images of 1, 3, 4 and 1 channels.
    writeSeed(out / ("font_" + std::to_string(n)),
              watermarkSeed('f', uint8_t(n * 3 % 10), uint8_t(n % 3), uint8_t(n), text,
                            trueTypeFont(shape)));
    ++n;
  }
  writeSeed(out / "font_collection",
            watermarkSeed('f', 0, 2, 1, text, trueTypeCollection(shapes[0])));
  const cv::Mat bgra = testPattern(12, 10);
  cv::Mat bgr, grey, grey16;
  cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
  cv::cvtColor(bgra, grey, cv::COLOR_BGRA2GRAY);
  // 257 stretches 8 bits over the full 16-bit range: 255 * 257 = 65535.
  grey.convertTo(grey16, CV_16U, 257.0);
  cv::Mat radiance;
  // Radiance files store floating-point colour, so the values are scaled to 0 .. 1.
  bgr.convertTo(radiance, CV_32FC3, 1 / 255.0);
  const std::pair<std::string, cv::Mat> pictures[] = {
      {".png", bgra},  {".png", grey16}, {".jpg", bgr},     {".bmp", grey},
      {".tiff", bgra}, {".pgm", grey},   {".hdr", radiance}};
  n = 0;
  for (const auto& [extension, picture] : pictures) {
    writeSeed(out / ("picture_" + std::to_string(n)),
              watermarkSeed('p', uint8_t(n % 10), 0, uint8_t(n), "", encoded(extension, picture)));
    ++n;
  }
  // The bitmap layouts the SDK's reader knows beyond what OpenCV writes.
  using tavisk::testing::BmpFileSpec;
  // Shared by all the bitmaps and long enough for each: with rows padded to four bytes the largest
  // need 48 bytes (5 x 4 at 16 bits, 4 x 3 at 32 bits).
  const Bytes rows(64, 0x5a);
  // A negative height means rows stored top down. The 4-bit bitmap lists three colours while the
  // byte 0x5a yields indexes 5 and 10, beyond them.
  const BmpFileSpec bitmaps[] = {
      {.width = 7, .height = -4, .bitCount = 4, .palette = {0xff0000, 0x00ff00, 0x0000ff},
       .pixels = rows},
      {.width = 9, .height = 3, .bitCount = 1, .palette = {0, 0xffffff}, .pixels = rows},
      {.width = 5, .height = 4, .bitCount = 16, .compression = 3,
       .masks = {0xf800, 0x07e0, 0x001f}, .pixels = rows},
      {.headerBytes = 124, .width = 4, .height = 3, .bitCount = 32, .compression = 3,
       .masks = {0xff0000, 0xff00, 0xff, 0xff000000}, .pixels = rows},
      {.headerBytes = 12, .width = 6, .height = 2, .bitCount = 8,
       .palette = std::vector<uint32_t>(256, 0x808080), .pixels = rows},
  };
  n = 0;
  for (const BmpFileSpec& bitmap : bitmaps) {
    writeSeed(out / ("bitmap_" + std::to_string(n)),
              watermarkSeed('p', uint8_t(n % 10), 0, uint8_t(n), "", bmpFileBytes(bitmap)));
    ++n;
  }
}

// ---- OCR pages

struct Table {
  // Position and cell sizes are in pixels. The grid should stay inside the 400 x 300 page of
  // ocrSeed; the wide table reaches 10 + 6 * 62 = 382 by 10 + 8 * 34 = 282.
  int left, top, columns, rows, cellWidth, cellHeight;
};

// Lays the parts out in the order the target consumes them: record, lines, each word followed at
// once by its text, then the page text. A wrong count or length shifts everything after it.
Bytes ocrSeed(uint8_t flags, int32_t rotation, float confidence, const Table& table, bool oddBox) {
  const uint16_t width = 400, height = 300;
  std::vector<fuzzinputs::LineRecord> lines;
  const int right = table.left + table.columns * table.cellWidth;
  const int bottom = table.top + table.rows * table.cellHeight;
  for (int r = 0; r <= table.rows; ++r) {
    const int16_t y = int16_t(table.top + r * table.cellHeight);
    lines.push_back({int16_t(table.left), y, int16_t(right), y, 0, 2});
  }
  for (int c = 0; c <= table.columns; ++c) {
    const int16_t x = int16_t(table.left + c * table.cellWidth);
    lines.push_back({x, int16_t(table.top), x, int16_t(bottom), 0, 2});
  }
  Bytes seed;
  // The target adds 1 to the sizes, so 399 becomes 400. It takes the line count modulo 25 and the
  // word count modulo 49: the 6 x 8 table, with 16 lines and 48 words, just fits, and a 49th word
  // would turn the count into 0.
  append(seed, fuzzinputs::OcrPageInput{uint16_t(width - 1), uint16_t(height - 1), 0, flags,
                                        uint8_t(lines.size()), uint8_t(table.rows * table.columns),
                                        rotation, confidence});
  for (const auto& line : lines) append(seed, line);
  for (int r = 0; r < table.rows; ++r) {
    for (int c = 0; c < table.columns; ++c) {
      // Each word box is 30 x 12, set 6 pixels into its cell, so it fits the smallest cell used,
      // 62 x 34. In the first table, row 1, column 2 starts at 40 + 200 + 6 = 246, 30 + 50 + 6 =
      // 86.
      const float x = float(table.left + c * table.cellWidth + 6);
      const float y = float(table.top + r * table.cellHeight + 6);
      const std::string text = r == 0 ? "Head" + std::to_string(c) : std::to_string(r * 10 + c);
      fuzzinputs::WordRecord word{90.5f,
                                  1,
                                  int8_t(r),
                                  int8_t(r),
                                  uint8_t(text.size()),
                                  {x, y, x + 30, y, x + 30, y + 12, x, y + 12}};
      // Element 2 is the x of the second corner, the top right one, so a single coordinate of a
      // single word is not a number.
      if (oddBox && r == 1 && c == 1) word.box[2] = __builtin_nanf("");
      append(seed, word);
      append(seed, text);
    }
  }
  // The explicit std::string picks the text overload, which leaves out the literal's NUL. This
  // text is the same for every table.
  append(seed, std::string("Head0 Head1 Head2\n11 12 13\n"));
  return seed;
}

void writeOcrSeeds(const fs::path& out) {
  const Table table{40, 30, 3, 4, 100, 50};
  writeSeed(out / "table", ocrSeed(1, 0, 0.0f, table, false));
  // Flag 1 asks for the table search, 2 for orientation detection, and 4 makes the scripted engine
  // report an orientation.
  writeSeed(out / "table_turned", ocrSeed(1 | 2 | 4, 90, 5.0f, table, false));
  writeSeed(out / "table_odd_box", ocrSeed(1, 0, 0.0f, table, true));
  // The grid lines are still drawn here, but without flag 1 the table search stays off.
  writeSeed(out / "words_only", ocrSeed(2 | 4, 270, 3.0f, {60, 60, 2, 2, 120, 80}, false));
  writeSeed(out / "wide_table", ocrSeed(1, 180, 9.0f, {10, 10, 6, 8, 62, 34}, false));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <camera frame folder> <watermark folder> <ocr page folder>\n",
                 argv[0]);
    return 2;
  }
  // Folders that already exist are accepted, and seeds of the same name in them are overwritten.
  for (int i = 1; i < 4; ++i) fs::create_directories(argv[i]);
  writeFrameSeeds(argv[1]);
  writeWatermarkSeeds(argv[2]);
  writeOcrSeeds(argv[3]);
  return 0;
}
