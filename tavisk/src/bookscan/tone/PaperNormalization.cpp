#include "bookscan/tone/PaperNormalization.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/pixels/EllipseMorphology.h"
#include "bookscan/pixels/GaussianRows.h"
#include "bookscan/pixels/VectorisedRows.h"

namespace quendal::bookscan {
namespace {

// One normalised row: the pixel over the paper level, brought to 245, where the support is at
// least 250; white elsewhere. Rounded to the nearest grey, ties to even, and saturated: the
// same as cv::saturate_cast<uint8_t>, in a form the vectoriser takes.
TAVISK_VECTORISED_ROW void normalizedRow(const uint8_t* __restrict g, const uint8_t* __restrict s,
                                         const float* __restrict paperLevel, int cols,
                                         uint8_t* __restrict out) {
  for (int x = 0; x < cols; ++x) {
    const float scaled = static_cast<float>(g[x]) * 245.0f / std::max(paperLevel[x], 1.0f);
    const float rounded = std::clamp(std::nearbyint(scaled), 0.0f, 255.0f);
    out[x] = s[x] >= 250 ? static_cast<uint8_t>(rounded) : uint8_t{255};
  }
}

}  // namespace

cv::Mat normalizePaper(const cv::Mat& gray, const cv::Mat& support) {
  cv::Mat result;
  normalizePaper(gray, support, result);
  return result;
}

void normalizePaper(const cv::Mat& gray, const cv::Mat& support, cv::Mat& result) {
  if (gray.empty() || gray.type() != CV_8UC1 || support.type() != CV_8UC1 ||
      support.size() != gray.size())
    throw std::invalid_argument("Invalid paper normalization inputs");
  // The closing is kept for the thread's next page; the paper level is used row by row as the
  // blur hands it out, never stored. Its wide column pass is the recursive one: within about a
  // hundredth of a grey level of the exact taps, far below the rounding of the result.
  thread_local cv::Mat closedOfThread;
  cv::Mat& closed = closedOfThread;
  closeWithEllipse(gray, closed, 51);
  result.create(gray.size(), CV_8UC1);
  forEachGaussianRow(
      closed, 18.0,
      [&](int y, const float* paperLevel) {
        normalizedRow(gray.ptr<uint8_t>(y), support.ptr<uint8_t>(y), paperLevel, gray.cols,
                      result.ptr<uint8_t>(y));
      },
      ColumnPass::recursive);
}

cv::Mat standardBinary(const cv::Mat& cleanGray) {
  cv::Mat binary;
  standardBinary(cleanGray, binary);
  return binary;
}

void standardBinary(const cv::Mat& cleanGray, cv::Mat& binary) {
  if (cleanGray.empty() || cleanGray.type() != CV_8UC1)
    throw std::invalid_argument("Standard binary requires clean GRAY8 pixels");
  cv::threshold(cleanGray, binary, 174, 255, cv::THRESH_BINARY);
}

}  // namespace quendal::bookscan
