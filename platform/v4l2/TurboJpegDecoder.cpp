/*
 * Reads the JPEG header first and decodes only if its size is the one the caller's buffer was made
 * for.
 */
#include "v4l2/TurboJpegDecoder.h"

#include <turbojpeg.h>

#include <climits>

namespace tavisk::platform {

TurboJpegDecoder::TurboJpegDecoder() : handle(tjInitDecompress()) {}

TurboJpegDecoder::~TurboJpegDecoder() {
  if (handle != nullptr) tjDestroy(handle);
}

bool TurboJpegDecoder::decodeTo(const uint8_t* data, size_t length, int width, int height,
                                uint8_t* output, int stride) {
  // The handle is null when tjInitDecompress failed in the constructor; every decode then returns
  // false.
  if (handle == nullptr || data == nullptr || length == 0 || length > ULONG_MAX) return false;
  int jpegWidth = 0;
  int jpegHeight = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(handle, data, static_cast<unsigned long>(length), &jpegWidth, &jpegHeight,
                          &subsampling, &colorspace) != 0) {
    return false;
  }
  // A larger picture would be written past the end of output, so this test has to come before the
  // decode.
  if (jpegWidth != width || jpegHeight != height) return false;
  if (tjDecompress2(handle, data, static_cast<unsigned long>(length), output, width, stride, height,
                    TJPF_BGRA, 0) == 0) {
    return true;
  }
  return tjGetErrorCode(handle) == TJERR_WARNING;
}

}  // namespace tavisk::platform
