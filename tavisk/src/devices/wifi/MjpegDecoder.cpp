#include "devices/wifi/MjpegDecoder.h"

#include <string_view>

#include "core/Log.h"
#include "v4l2/JpegDecoder.h"

namespace tavisk {

MjpegDecoder::MjpegDecoder() : state(std::make_unique<platform::JpegDecoder>()) {}

MjpegDecoder::~MjpegDecoder() { close(); }

bool MjpegDecoder::open() {
  if (opened) return true;
  const char* failure = nullptr;
  if (!state->open(&failure)) {
    if (failure != nullptr && std::string_view(failure) == "codec not found") {
      writeLog(TAVISK_LOG_ERROR, "wifi", "[MjpegDecoder] MJPEG codec not found");
    } else if (failure != nullptr) {
      writeLog(TAVISK_LOG_ERROR, "wifi", "[MjpegDecoder] avcodec_open2 failed");
    }
    return false;
  }
  opened = true;
  return true;
}

void MjpegDecoder::close() {
  state->close();
  opened = false;
}

tavisk_image* MjpegDecoder::decode(const uint8_t* data, int32_t length) {
  if (!opened || data == nullptr || length <= 0) return nullptr;
  if (!state->decode(data, static_cast<size_t>(length))) return nullptr;
  tavisk_image* image = createImage(state->width(), state->height(), 4);
  if (image == nullptr) return nullptr;
  if (!state->convertTo(image->data, image->stride)) {
    tavisk_image_release(image);
    return nullptr;
  }
  return image;
}

}  // namespace tavisk
