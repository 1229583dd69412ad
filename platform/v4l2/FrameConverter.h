#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tavisk::platform {

// Turns one captured buffer (MJPEG, YUYV or NV12) into tight BGRA rows with opaque alpha, in
// one colour conversion. Honours the driver's bytes per line.
class TurboJpegDecoder;

class FrameConverter {
 public:
  FrameConverter(uint32_t format, uint32_t width, uint32_t height, uint32_t bytesPerLine);
  ~FrameConverter();
  FrameConverter(const FrameConverter&) = delete;
  FrameConverter& operator=(const FrameConverter&) = delete;

  static bool converts(uint32_t format);
  // False when the buffer is short or does not decode; `output` holds width * height * 4 bytes.
  bool convert(const uint8_t* data, size_t length, uint8_t* output);

 private:
  uint32_t format;
  uint32_t width;
  uint32_t height;
  uint32_t bytesPerLine;
  std::unique_ptr<TurboJpegDecoder> jpeg;
};

}  // namespace tavisk::platform
