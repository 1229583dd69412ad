/*
 * Resamples by nearest neighbour with integer arithmetic only. convertFrame checks the request,
 * lets sourceRegion map the scan window from bed units to frame pixels, then picks one source
 * pixel for each output pixel. bestResolution is independent of that path and chooses the size to
 * offer.
 */
#include "services/wia/WiaFrameConverter.h"

#include <algorithm>

namespace quendal::wia {
namespace {

struct Region {
  std::uint64_t x0 = 0, y0 = 0, width = 0, height = 0;
};

// One axis of the window: its start and length in frame pixels, never empty.
void windowAxis(std::uint64_t frame, std::uint64_t start, std::uint64_t length, std::uint64_t bed,
                std::uint64_t& origin, std::uint64_t& extent) {
  // With a frame of 1000 pixels and a bed of 2550, a start of 1275 gives origin 500 and a length
  // of 1275 gives extent 500. A start at the bed's end gives origin 999 and extent 1. The frame
  // must have at least one pixel, or frame - 1 wraps around.
  origin = std::min(frame * start / bed, frame - 1);
  const std::uint64_t wanted = frame * length / bed;
  extent = std::max<std::uint64_t>(1, std::min(wanted, frame - origin));
}

Region sourceRegion(const QImage& frame, const CaptureRequest& request) {
  Region region{0, 0, static_cast<std::uint64_t>(frame.width()),
                static_cast<std::uint64_t>(frame.height())};
  // Without a complete bed and window the whole frame is used; this also keeps windowAxis from
  // dividing by zero.
  if (request.bedWidth == 0 || request.bedHeight == 0 || request.windowWidth == 0 ||
      request.windowLines == 0) {
    return region;
  }
  // The width goes in by value as the frame size and comes back by reference as the extent, so the
  // overwrite does not disturb the calculation.
  windowAxis(region.width, request.windowLeft, request.windowWidth, request.bedWidth, region.x0,
             region.width);
  windowAxis(region.height, request.windowTop, request.windowLines, request.bedHeight, region.y0,
             region.height);
  return region;
}

}  // namespace

Status convertFrame(const QImage& frame, const CaptureRequest& request, CapturedImage& image) {
  if (frame.isNull() || request.width == 0 || request.lines == 0 ||
      request.width > kMaxOutputSide || request.lines > kMaxOutputSide) {
    return Status::BadRequest;
  }
  const QImage rgb = frame.convertToFormat(QImage::Format_RGB888);
  if (rgb.isNull()) return Status::CaptureFailed;
  const bool colour = request.pixelFormat == kColour;
  const std::uint64_t stride = std::uint64_t{request.width} * (colour ? 3 : 1);
  // Computed in 64 bits and checked before the buffer is allocated.
  if (stride * request.lines > kMaxPayload - kImageHeaderSize) return Status::BadRequest;

  const Region region = sourceRegion(rgb, request);
  // Byte offsets of the source pixels, worked out once for all rows. A region 4 pixels wide
  // starting at 0 and an output of 2 give pixels 0 and 2, so offsets 0 and 6.
  std::vector<std::uint32_t> columns(request.width);
  for (std::uint32_t j = 0; j < request.width; ++j) {
    columns[j] = static_cast<std::uint32_t>(
        3 * (region.x0 + std::min(region.width * j / request.width, region.width - 1)));
  }
  image.width = request.width;
  image.height = request.lines;
  image.stride = static_cast<std::uint32_t>(stride);
  image.pixelFormat = request.pixelFormat;
  image.xDpi = 300;
  image.yDpi = 300;
  image.data.resize(stride * request.lines);
  for (std::uint32_t i = 0; i < request.lines; ++i) {
    const int sourceRow = static_cast<int>(
        region.y0 + std::min(region.height * i / request.lines, region.height - 1));
    // Source rows may carry padding, so each is looked up; output rows are packed without any.
    const uchar* source = rgb.constScanLine(sourceRow);
    std::uint8_t* target = image.data.data() + i * stride;
    for (std::uint32_t j = 0; j < request.width; ++j) {
      const uchar* pixel = source + columns[j];
      if (colour) {
        target[3 * j] = pixel[2];
        target[3 * j + 1] = pixel[1];
        target[3 * j + 2] = pixel[0];
      } else {
        // The weights add up to 256, so the shift by 8 keeps white at 255.
        target[j] =
            static_cast<std::uint8_t>((77 * pixel[0] + 150 * pixel[1] + 29 * pixel[2]) >> 8);
      }
    }
  }
  return Status::Ok;
}

QSize bestResolution(const QList<QSize>& resolutions) {
  QSize best;
  std::int64_t bestArea = 0;
  for (const QSize& size : resolutions) {
    if (size.width() <= 0 || size.height() <= 0) continue;
    const std::int64_t area = std::int64_t{size.width()} * size.height();
    if (area > bestArea) {
      best = size;
      bestArea = area;
    }
  }
  return best;
}

}  // namespace quendal::wia
