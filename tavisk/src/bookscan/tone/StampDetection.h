#pragma once

// Stamps (seals) on one page: a pass over the whole page, then searches around red and blue ink
// in zoomed and rotated windows and, when still uncertain, on a rendering of the ink alone.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <opencv2/core.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "bookscan/tone/SealDetector.h"
#include "tavisk/tavisk_bookscan_stamp_support.hpp"

namespace quendal::bookscan {

// page: non-empty BGR8. coverage: empty, or GRAY8 (covered at >= 128) or float (>= 0.5) of the
// page's size; uncovered pixels are treated as white paper and are 0 in the mask.
StampSupport detectStamps(const cv::Mat& page, const cv::Mat& coverage,
                          const std::string& modelPath);

namespace detail {

inline constexpr int kScaledPageView = -1;
inline constexpr int kRedInkView = 0;
inline constexpr int kBlueInkView = 1;

// The views one stamp detection searches and the boxes already found in them, so an identical
// window and rotation runs the detector once per call.
struct StampViewContext {
  using Key = std::tuple<int, int, int, int, int, int>;  // view, x, y, width, height, rotation

  std::mutex mutex;  // guards found
  std::map<Key, std::vector<DetectorBox>> found;
  cv::Mat scaledPage;
  cv::Mat redInk;
  cv::Mat blueInk;
  std::shared_ptr<Model> model;

  const cv::Mat& view(int index) const;
};

// Boxes in the coordinates of the view image; rotation 0 none, 1 90 degrees counter-clockwise,
// 2 180 degrees, 3 90 degrees clockwise.
std::vector<DetectorBox> detectInView(StampViewContext& context, int view, const cv::Rect& window,
                                      int rotation);
// The four rotations of one window, on at most two workers.
std::vector<std::vector<DetectorBox>> detectInRotations(StampViewContext& context, int view,
                                                        const cv::Rect& window);

}  // namespace detail
}  // namespace quendal::bookscan
