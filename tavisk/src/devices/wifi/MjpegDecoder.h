#pragma once

#include <cstdint>
#include <memory>

#include "core/Image.h"

namespace tavisk {

namespace platform {
class JpegDecoder;
}

// One JPEG frame of a Wi-Fi camera's stream into a new BGRA image; used from one thread.
class MjpegDecoder {
 public:
  MjpegDecoder();
  ~MjpegDecoder();
  MjpegDecoder(const MjpegDecoder&) = delete;
  MjpegDecoder& operator=(const MjpegDecoder&) = delete;

  bool open();
  void close();
  // A new image with one reference for the caller, or null (the decoder stays usable).
  tavisk_image* decode(const uint8_t* data, int32_t length);

 private:
  std::unique_ptr<platform::JpegDecoder> state;
  bool opened = false;
};

}  // namespace tavisk
