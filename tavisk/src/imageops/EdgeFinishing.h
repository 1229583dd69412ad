#pragma once

#include <opencv2/core.hpp>

namespace tavisk {

// Canny's 0/255 edges with strongly coloured regions taken out and their gaps closed, pixel for
// pixel as OpenCV's morphology with 3 x 3 squares gives it: edges cleared where the 0/255
// strong-colour mask, dilated twice, is set; then dilated once and closed (dilated and eroded).
// Two 3 x 3 dilations are one 5 x 5 dilation, so this is erode3(dilate5(edges & ~dilate5(mask)))
// with the pixels outside the image taking no part, in one pass down the rows. Whole images
// only (not views).
void finishEdges(const cv::Mat& edges, const cv::Mat& strongColours, cv::Mat& finished);

}  // namespace tavisk
