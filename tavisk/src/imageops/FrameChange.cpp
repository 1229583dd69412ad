/*
 * Compares two frames of equal shape by the absolute difference of their grey values, then derives
 * a changed-pixel count, a similarity share and a mean from that one difference image.
 */
#include "imageops/FrameChange.h"

#include <opencv2/imgproc.hpp>

#include "core/ImageMat.h"

namespace tavisk {

std::unique_ptr<tavisk_frame_change_result> detectFrameChange(
    const tavisk_image& previous, const tavisk_image& current,
    const tavisk_frame_change_config& config) {
  // cv::absdiff throws on matrices of unequal size, so a mismatch is answered with null
  // beforehand.
  if (previous.width != current.width || previous.height != current.height ||
      previous.channels != current.channels) {
    return nullptr;
  }
  // One-channel frames are compared in place.
  const auto grey = [](const tavisk_image& frame) {
    const cv::Mat pixels = matOverImage(frame);
    return frame.channels == 1 ? pixels : toGrayImage(pixels);
  };
  cv::Mat difference;
  cv::absdiff(grey(previous), grey(current), difference);
  // Strictly above a real-valued threshold: a grey difference d counts when d > threshold.
  int changed = 0;
  for (int y = 0; y < difference.rows; ++y) {
    const uint8_t* row = difference.ptr<uint8_t>(y);
    for (int x = 0; x < difference.cols; ++x) changed += row[x] > config.pixel_threshold;
  }
  auto result = std::make_unique<tavisk_frame_change_result>();
  result->changed_pixels = changed;
  // Widening to 64 bits before multiplying keeps the pixel count from overflowing int.
  result->similarity =
      1.0f - static_cast<float>(changed) /
                 static_cast<float>(static_cast<int64_t>(current.width) * current.height);
  result->mean_difference = static_cast<float>(cv::mean(difference)[0]);
  // Both limits must be met. With limits of 1000 pixels and 0.95, 1000 changed pixels count in a
  // 100 x 100 frame (similarity 0.9) but not in a 1000 x 1000 one (0.999).
  result->changed =
      changed >= config.min_changed_pixels && result->similarity < config.similarity_threshold;
  return result;
}

}  // namespace tavisk
