#pragma once

// Picture regions (printed illustrations and photos) as four corners each, in source pixels,
// and their mask over the source photo.

#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan {

// One region: top-left, top-right, bottom-right, bottom-left.
using PictureRegion = std::vector<cv::Point2f>;
using PictureRegions = std::vector<PictureRegion>;

inline constexpr size_t kMaxPictureRegions = 64;

// A GRAY8 mask of the source size, 255 inside every region. Throws std::invalid_argument for a
// size below 2 x 2, more than 64 regions, or a region that is not four corners inside the source
// forming a convex polygon of at least 16 square pixels.
cv::Mat pictureRegionMask(cv::Size sourceSize, const PictureRegions& regions);
// The same into `mask`, reused when it already has the size and type.
void pictureRegionMask(cv::Size sourceSize, const PictureRegions& regions, cv::Mat& mask);

}  // namespace quendal::bookscan
