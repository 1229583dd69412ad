#pragma once

// The stamp (seal) stage of a spread run, the body of its own task: the stamps of the page area
// and the label image of their boxes.

#include <opencv2/core.hpp>
#include <string>

#include "bookscan/native/spread/SpreadStageServices.h"
#include "tavisk/tavisk_bookscan_stamp_support.hpp"

namespace quendal::bookscan::native_spread {

// pageArea: the task's own CV_8U copy of the page-area mask, source size (empty: the whole
// photo). stampLabels becomes CV_8U of the source size holding k + 1 (at most 255) on box k,
// later boxes over earlier ones, and 0 wherever the page area is below 128.
void runStampStage(const SpreadStageServices& services, const cv::Mat& pageArea,
                   StampSupport& stampSupport, const cv::Mat& image, const std::string& sealModel,
                   cv::Mat& stampLabels);

}  // namespace quendal::bookscan::native_spread
