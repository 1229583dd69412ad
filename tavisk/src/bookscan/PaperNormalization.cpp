#include "bookscan/PaperNormalization.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/EllipseMorphology.h"
#include "bookscan/GaussianRows.h"

namespace quendal::bookscan {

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
      [&](int y, const float* b) {
        const uint8_t* g = gray.ptr<uint8_t>(y);
        const uint8_t* s = support.ptr<uint8_t>(y);
        uint8_t* out = result.ptr<uint8_t>(y);
        for (int x = 0; x < gray.cols; ++x) {
          out[x] = s[x] >= 250 ? cv::saturate_cast<uint8_t>(static_cast<float>(g[x]) * 245.0f /
                                                            std::max(b[x], 1.0f))
                               : uint8_t{255};
        }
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
