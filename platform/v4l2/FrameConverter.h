#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "v4l2/FrameBuffer.h"

namespace tavisk::platform {

class TurboJpegDecoder;

// Turns one captured buffer (MJPEG, YUYV or NV12) into tight BGRA rows with opaque alpha, in
// one colour conversion, optionally turned and mirrored as the camera's orientFrame does.
// Honours the driver's bytes per line.

class FrameConverter {
 public:
  FrameConverter(uint32_t format, uint32_t width, uint32_t height, uint32_t bytesPerLine);
  ~FrameConverter();
  FrameConverter(const FrameConverter&) = delete;
  FrameConverter& operator=(const FrameConverter&) = delete;

  static bool converts(uint32_t format);
  // False when the buffer is short or does not decode; `output` holds width * height * 4 bytes.
  // A turned YUYV frame is converted straight into its turned places; other formats are
  // converted whole and then placed in one blocked pass.
  bool convert(const uint8_t* data, size_t length, uint8_t* output, int rotation = 0,
               int flipMode = 0);

 private:
  uint32_t format;
  uint32_t width;
  uint32_t height;
  uint32_t bytesPerLine;
  std::unique_ptr<TurboJpegDecoder> jpeg;
  FrameBuffer scratch;  // the whole frame of a turned MJPEG or NV12 conversion, kept
};

}  // namespace tavisk::platform
