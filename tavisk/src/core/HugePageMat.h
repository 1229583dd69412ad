#pragma once

#include <cstddef>
#include <opencv2/core.hpp>

namespace tavisk {

// Asks the kernel to back the 2 MiB-aligned part of a block not yet touched with huge pages:
// a photo-sized buffer then takes one page fault per 2 MiB on its first write instead of one
// per 4 KiB, which on virtual machines costs more than the pixel work done in it. Only a hint:
// without transparent huge pages nothing changes, and touched memory stays as it is.
void adviseHugePages(void* data, size_t bytes);

// mat.create(size, type), hinting the buffer as above when the call allocated a new one.
void createHugePageMat(cv::Mat& mat, cv::Size size, int type);

}  // namespace tavisk
