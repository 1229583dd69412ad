#pragma once

// One output row of the page sampler: each map position's support-weighted bilinear colour and
// the weight's own bilinear coverage as 8 bits.

#include <array>
#include <cstdint>
#include <opencv2/core.hpp>

namespace quendal::bookscan::native_spread {

// weight[v] = v / 255: what a support value v lets a source pixel contribute.
using SupportWeights = std::array<float, 256>;

// photo BGR8; support CV_8UC1 of the photo's size. A position off the photo, or not finite,
// gives white with coverage 0. Where the processor has AVX2, eight positions at a time whose
// neighbours all lie well inside the photo, with the same float steps in the same order as one
// position at a time, so the same bytes.
void samplePageRow(const cv::Mat& photo, const cv::Mat& support, const SupportWeights& weight,
                   const cv::Point2f* positions, int cols, cv::Vec3b* page, uint8_t* coverage);

// The same one position at a time: the vector row's reference and its fallback.
void samplePageRowScalar(const cv::Mat& photo, const cv::Mat& support, const SupportWeights& weight,
                         const cv::Point2f* positions, int cols, cv::Vec3b* page,
                         uint8_t* coverage);

}  // namespace quendal::bookscan::native_spread
