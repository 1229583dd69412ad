#pragma once

#include <cstddef>
#include <opencv2/core.hpp>

#include "memory/HugePages.h"

namespace tavisk {

// The platform layer's hint (memory/HugePages.h): the 2 MiB-aligned part of a block not yet
// touched backed with huge pages.
using ::platform::memory::adviseHugePages;

// mat.create(size, type), hinting the buffer as above when the call allocated a new one.
void createHugePageMat(cv::Mat& mat, cv::Size size, int type);

}  // namespace tavisk
