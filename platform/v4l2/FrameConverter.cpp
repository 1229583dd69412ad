#include "v4l2/FrameConverter.h"

#include <opencv2/imgproc.hpp>

#include "v4l2/TurboJpegDecoder.h"
#include "v4l2/VideoCapture.h"
#include "v4l2/YuyvToBgra.h"

namespace tavisk::platform {

FrameConverter::FrameConverter(uint32_t format, uint32_t width, uint32_t height,
                               uint32_t bytesPerLine)
    : format(format), width(width), height(height), bytesPerLine(bytesPerLine) {
  if (format == kSubtypeMjpeg) jpeg = std::make_unique<TurboJpegDecoder>();
}

FrameConverter::~FrameConverter() = default;

bool FrameConverter::converts(uint32_t format) {
  return format == kSubtypeMjpeg || format == kSubtypeYuyv || format == kSubtypeNv12;
}

bool FrameConverter::convert(const uint8_t* data, size_t length, uint8_t* output) {
  if (data == nullptr || width == 0 || height == 0) return false;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  if (format == kSubtypeYuyv) {
    const size_t stride = bytesPerLine != 0 ? bytesPerLine : width * 2;
    // A line shorter than its pixels cannot describe the frame; pixels come in pairs.
    if (stride < size_t{width} * 2 || width % 2 != 0 ||
        length < stride * (height - 1) + width * 2) {
      return false;
    }
    for (uint32_t y = 0; y < height; ++y) {
      convertYuyvRowToBgra(data + y * stride, output + size_t{y} * width * 4, width);
    }
    return true;
  }
  if (format == kSubtypeNv12) {
    // The chroma plane follows the luma plane with the same line length.
    const size_t stride = bytesPerLine != 0 ? bytesPerLine : width;
    if (stride < width || width % 2 != 0 || height % 2 != 0 ||
        length < stride * (height + height / 2 - 1) + width) {
      return false;
    }
    const cv::Mat nv12(h + h / 2, w, CV_8UC1, const_cast<uint8_t*>(data), stride);
    cv::Mat bgra(h, w, CV_8UC4, output);
    cv::cvtColor(nv12, bgra, cv::COLOR_YUV2BGRA_NV12);
    return true;
  }
  if (format == kSubtypeMjpeg) return jpeg && jpeg->decodeTo(data, length, w, h, output, w * 4);
  return false;
}

}  // namespace tavisk::platform
