#pragma once

#include <opencv2/core.hpp>

namespace tavisk {

// cv::Canny(dx, dy, edges, low, high, false) for 16-bit one-channel derivatives, pixel for
// pixel: L1 magnitudes, the same non-maximum test in the same fixed-point directions, and
// growth from the strong pixels into the weak ones through their eight neighbours (the set it
// reaches does not depend on the order). One pass down the rows: each row is marked (eight
// pixels a vector, sixteen with AVX-512) and the growth runs from the row above it, whose
// neighbours are all marked then.
void cannyEdges(const cv::Mat& dx, const cv::Mat& dy, double low, double high, cv::Mat& edges);

}  // namespace tavisk
