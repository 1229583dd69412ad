/*
 * Walks the driver's format, frame size and frame rate listings through the shared device handle
 * and flattens them into one list of media types. The same list goes to each reader this source
 * creates, so an index into it means the same to both as long as the driver's answers don't
 * change. Controls and readers share the device handle with the source.
 */
#include "v4l2/V4l2Source.h"

#include "v4l2/FrameConverter.h"
#include "v4l2/V4l2Controls.h"
#include "v4l2/V4l2Reader.h"

namespace tavisk::platform {
namespace {

// The first (fastest) frame rate the driver lists for a size, as numerator/denominator fps.
void frameRateOf(const V4l2Device& device, uint32_t format, uint32_t width, uint32_t height,
                 VideoMediaType& type) {
  v4l2_frmivalenum interval{};
  interval.pixel_format = format;
  interval.width = width;
  interval.height = height;
  // On failure the type keeps its 0/0 rate, so consumers must check the denominator before
  // dividing.
  if (device.control(VIDIOC_ENUM_FRAMEINTERVALS, &interval) != 0) return;
  const v4l2_fract& period =
      interval.type == V4L2_FRMIVAL_TYPE_DISCRETE ? interval.discrete : interval.stepwise.min;
  // The driver reports the time per frame, so the fraction is turned over: a period of 1/30 s
  // becomes 30/1 fps.
  type.fpsNumerator = period.denominator;
  type.fpsDenominator = period.numerator;
}

}  // namespace

V4l2Source::V4l2Source(std::shared_ptr<V4l2Device> device)
    : device(device), deviceControls(std::make_shared<V4l2Controls>(device)) {}

std::vector<VideoMediaType> V4l2Source::mediaTypes() {
  std::vector<VideoMediaType> types;
  for (uint32_t index = 0;; ++index) {
    v4l2_fmtdesc format{};
    format.index = index;
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (device->control(VIDIOC_ENUM_FMT, &format) != 0) break;
    // Skipped formats leave no gap, so a position in the result is not the driver's format index.
    if (!FrameConverter::converts(format.pixelformat)) continue;
    for (uint32_t sizeIndex = 0;; ++sizeIndex) {
      v4l2_frmsizeenum size{};
      size.index = sizeIndex;
      size.pixel_format = format.pixelformat;
      if (device->control(VIDIOC_ENUM_FRAMESIZES, &size) != 0) break;
      VideoMediaType type;
      type.subtype = format.pixelformat;
      if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
        type.width = size.discrete.width;
        type.height = size.discrete.height;
      } else {
        // A range: offer its largest size.
        type.width = size.stepwise.max_width;
        type.height = size.stepwise.max_height;
      }
      frameRateOf(*device, format.pixelformat, type.width, type.height, type);
      types.push_back(type);
      // A range is described whole by its first entry, so asking for further indexes would add
      // nothing.
      if (size.type != V4L2_FRMSIZE_TYPE_DISCRETE) break;
    }
  }
  return types;
}

std::shared_ptr<CameraControls> V4l2Source::controls() { return deviceControls; }

VideoStatus V4l2Source::createReader(std::shared_ptr<VideoReaderCallback> callback,
                                     std::unique_ptr<VideoReader>& out) {
  // A refused call leaves `out` untouched.
  if (!callback) return kVideoFailed;
  out = std::make_unique<V4l2Reader>(device, mediaTypes(), std::move(callback));
  return kVideoOk;
}

}  // namespace tavisk::platform
