// The layouts of the SDK fuzz targets' inputs, shared with the seed writer: a fixed record at
// the front of the bytes declares what the rest is and how it is used. Records are read in the
// machine's byte order, whatever their bytes (a float may be NaN).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace fuzzinputs {

// Reads records and byte runs off the front of a fuzz input.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  template <class Record>
  bool take(Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    if (size_ < sizeof record) return false;
    std::memcpy(&record, data_, sizeof record);
    skip(sizeof record);
    return true;
  }
  // Up to `count` bytes (fewer at the end).
  std::string text(size_t count) {
    count = std::min(count, size_);
    std::string taken(reinterpret_cast<const char*>(data_), count);
    skip(count);
    return taken;
  }
  // What is left, as a buffer of its own exact size.
  std::vector<uint8_t> rest() {
    std::vector<uint8_t> taken(data_, data_ + size_);
    skip(size_);
    return taken;
  }

 private:
  void skip(size_t count) {
    data_ += count;
    size_ -= count;
  }
  const uint8_t* data_;
  size_t size_;
};

// tavisk_camera_frame_fuzzer: the record, then the captured buffer.
struct CameraFrameInput {
  uint8_t layout;      // % 4: MJPEG, YUYV, NV12 through the converter, 3: a Wi-Fi camera's MJPEG
  uint8_t strideMode;  // % 4: none, exact, `stride` % 256 past exact, `stride` as it is
  uint16_t width;      // % 8193
  uint16_t height;     // % 8193
  uint16_t reserved;
  uint32_t stride;
  int32_t rotation;
  int32_t flipMode;
};

// tavisk_watermark_fuzzer: the record, `textLength` bytes of text, then the font or picture file.
struct WatermarkInput {
  uint8_t file;      // 'f' a font for a text watermark, else a picture
  uint8_t fontSize;  // % 48 + 1
  uint8_t red, green, blue;
  uint8_t semiTransparent;  // & 1
  uint8_t position;         // % 11
  uint8_t style;            // % 3
  int8_t margin;
  uint8_t imageScale;  // percent, % 100 + 1
  uint8_t channels;    // % 3: 1, 3 or 4
  uint8_t textLength;  // % 25
};

// tavisk_ocr_page_fuzzer: the record, `lineCount` LineRecords drawn on the white page,
// `wordCount` WordRecords each followed by its text, then the engine's page text.
struct OcrPageInput {
  uint16_t width;     // % 800 + 1
  uint16_t height;    // % 800 + 1
  uint8_t channels;   // % 3: 1, 3 or 4
  uint8_t flags;      // 1 detect a table, 2 detect the orientation, 4 the engine finds one
  uint8_t lineCount;  // % 25
  uint8_t wordCount;  // % 49
  int32_t rotation;   // the engine's answer
  float confidence;
};

struct LineRecord {
  int16_t x1, y1, x2, y2;
  uint8_t grey;
  uint8_t thickness;  // % 5 + 1
};

struct WordRecord {
  float confidence;
  int8_t blockId, paragraphId, lineId;
  uint8_t textLength;  // % 13
  float box[8];        // four corners, x then y
};

}  // namespace fuzzinputs
