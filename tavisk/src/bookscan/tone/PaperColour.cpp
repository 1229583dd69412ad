#include "bookscan/tone/PaperColour.h"

#include <array>
#include <opencv2/imgproc.hpp>

#include "bookscan/pixels/EllipseMorphology.h"

namespace quendal::bookscan {

void smoothPaperColour(const cv::Mat& page, cv::Mat& dst) {
  // A closing works on each channel alone, so the grey closing of each plane gives OpenCV's
  // colour closing pixel for pixel.
  thread_local std::array<cv::Mat, 3> planes;
  cv::split(page, planes.data());
  for (cv::Mat& plane : planes) closeWithEllipse(plane, plane, 31);
  cv::merge(planes.data(), planes.size(), dst);
  cv::GaussianBlur(dst, dst, {0, 0}, 8.0, 8.0, cv::BORDER_REFLECT_101);
}

}  // namespace quendal::bookscan
