#include "v4l2/FrameConverter.h"

#include <algorithm>
#include <new>
#include <opencv2/imgproc.hpp>

#include "v4l2/OrientationTransform.h"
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

bool FrameConverter::convert(const uint8_t* data, size_t length, uint8_t* output, int rotation,
                             int flipMode) {
  if (data == nullptr || width == 0 || height == 0) return false;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  const bool upright = leavesFrameUpright(rotation, flipMode);
  const size_t rowBytes = size_t{width} * 4;
  if (!upright && format != kSubtypeYuyv) {
    // The whole frame is converted before the turn.
    try {
      if (scratch.size() != rowBytes * height) scratch = FrameBuffer(rowBytes * height);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  // Upright frames are converted straight into the output, turned ones into the scratch frame.
  uint8_t* converted = upright ? output : scratch.data();
  if (format == kSubtypeYuyv) {
    const size_t stride = bytesPerLine != 0 ? bytesPerLine : width * 2;
    // A line shorter than its pixels cannot describe the frame; pixels come in pairs.
    if (stride < size_t{width} * 2 || width % 2 != 0 ||
        length < stride * (height - 1) + width * 2) {
      return false;
    }
    // Every pixel is converted straight into its place, upright or turned, in one pass.
    const PixelPlacement place = placementOf(w, h, rotation, flipMode);
    convertYuyvToBgra(
        data, stride, width, height,
        {reinterpret_cast<uint32_t*>(output) + place.origin, place.stepX, place.stepY, true});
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
    cv::Mat bgra(h, w, CV_8UC4, converted);
    cv::cvtColor(nv12, bgra, cv::COLOR_YUV2BGRA_NV12);
  } else if (format == kSubtypeMjpeg) {
    if (!jpeg || !jpeg->decodeTo(data, length, w, h, converted, w * 4)) return false;
  } else {
    return false;
  }
  if (!upright) orientFrame(converted, w, h, rotation, flipMode, output);
  return true;
}

}  // namespace tavisk::platform
