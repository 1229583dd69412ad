#pragma once

#include <cstddef>
#include <cstdint>

namespace tavisk::platform {

// libjpeg-turbo's decoder writing BGRA straight into the caller's rows: the USB camera's MJPEG
// frames need no intermediate planes. Frames without Huffman tables (as UVC cameras send them)
// decode with the standard tables. One thread at a time.
class TurboJpegDecoder {
 public:
  TurboJpegDecoder();
  ~TurboJpegDecoder();
  TurboJpegDecoder(const TurboJpegDecoder&) = delete;
  TurboJpegDecoder& operator=(const TurboJpegDecoder&) = delete;

  // False when the data is not a JPEG of exactly width x height or does not decode. A frame
  // the library only warns about (stray bytes before a marker, as many cameras send) counts as
  // decoded. Alpha is 255.
  bool decodeTo(const uint8_t* data, size_t length, int width, int height, uint8_t* output,
                int stride);

 private:
  void* handle;
};

}  // namespace tavisk::platform
