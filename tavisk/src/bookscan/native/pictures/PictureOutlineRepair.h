#pragma once

// Repairs the recesses that a large dark picture near a page edge cuts into an automatic paper
// outline: where a picture reaches into a recess, the recess is filled, the page geometry is
// rebuilt around it, and the repair stands only when the rebuilt page still holds the picture.
// The spine side of every page keeps its detected shape.

#include <opencv2/core.hpp>

#include "bookscan/native/spread/SpreadStageServices.h"
#include "tavisk/tavisk_bookscan_pipeline.hpp"

namespace quendal::bookscan::native_spread {

// photo: BGR8; pictureMask: CV_8U of the photo's size, nonzero on pictures. On success the
// detection is the repaired one; a rejected repair leaves it as it was. The exterior refinement
// runs when no page needed a repair or when the repair was accepted. A stop passes.
void repairPictureOutline(const SpreadStageServices& services, const cv::Mat& photo,
                          const cv::Mat& pictureMask, DetectionResult& detection);

// Throws std::invalid_argument "Picture mask does not match the photo" unless the mask is empty
// or CV_8U of the photo's size.
void requirePictureMask(const cv::Mat& photo, const cv::Mat& pictureMask);

// Whether a boundary curve off the spine side of a page bends into the page by more than
// 5.5 % of the page's width.
bool hasPaperOutlineRecess(const DetectionResult& detection);

}  // namespace quendal::bookscan::native_spread
