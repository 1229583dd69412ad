/*
 * Creates a matrix and compares its buffer record before and after, so a buffer that was kept gets
 * no huge-page hint.
 */
#include "core/HugePageMat.h"

namespace tavisk {

void createHugePageMat(cv::Mat& mat, cv::Size size, int type) {
  const cv::UMatData* const before = mat.u;
  mat.create(size, type);
  if (mat.u != before && mat.data != nullptr)
    adviseHugePages(mat.data, static_cast<size_t>(mat.dataend - mat.datastart));
}

}  // namespace tavisk
