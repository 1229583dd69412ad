#pragma once

#include <opencv2/core.hpp>

namespace tavisk {

// Paints the thin dark desk bands along a cropped page's sides in the colour of the nearby paper
// and fills the corners where two painted sides meet. Returns the repaired copy, or an empty
// matrix when a side shows a border too wide to paint without hiding content. Inputs below 24
// pixels either way come back as an unchanged copy. 1, 3 or 4 channels of bytes.
cv::Mat repairCropEdges(const cv::Mat& input);

}  // namespace tavisk
