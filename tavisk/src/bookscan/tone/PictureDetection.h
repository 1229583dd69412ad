#pragma once

// Printed pictures (illustrations, photos) on a photograph, as four-corner regions.

#include <opencv2/core.hpp>
#include <string>

#include "bookscan/tone/PictureRegionMask.h"

namespace quendal::bookscan {

// image: non-empty BGR8. At most 64 regions, top-left, top-right, bottom-right, bottom-left.
PictureRegions detectPictures(const cv::Mat& image, const std::string& modelPath);

}  // namespace quendal::bookscan
