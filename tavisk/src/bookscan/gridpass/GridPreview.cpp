/*
 * Renders a preview by walking backwards from each target pixel: grid position, model-frame pixel,
 * source position, masked colour. Each row writes only its own part of the target, so rows can run
 * in parallel.
 */
#include "bookscan/gridpass/GridPreview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "bookscan/gridpass/UVDocGrid.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace quendal::bookscan {
namespace {

// Clamps before the cast, as converting an out-of-range float to uchar is undefined; fractions are
// cut off, so 200.9 becomes 200.
uchar previewChannel(float value) { return static_cast<uchar>(std::clamp(value, 0.0f, 255.0f)); }

}  // namespace

cv::Mat renderGridPreview(cv::Size size, const cv::Mat& grid, const cv::Matx33d& frameToSource,
                          const cv::Mat& source, const cv::Mat& mask, const char* singularText) {
  cv::Mat target(size, CV_8UC3);
  const cv::Matx33d& t = frameToSource;
  parallelFor(
      size.height,
      [&](int a) {
        cv::Vec3b* row = target.ptr<cv::Vec3b>(a);
        for (int i = 0; i < size.width; ++i) {
          const cv::Point2f g = sampleGridAt(grid, float(i), float(a), size);
          // Takes -1..1 to pixel centres 0..487 and 0..711 of the 488 x 712 frame: g.x = 0 lands
          // on 243.5. These spans must change together with the frame size.
          const double mx = (g.x + 1.0) * 0.5 * 487.0, my = (g.y + 1.0) * 0.5 * 711.0;
          const double w = t(2, 0) * mx + t(2, 1) * my + t(2, 2);
          if (singularText != nullptr && (!std::isfinite(w) || std::abs(w) < 1e-9))
            throw std::runtime_error(singularText);
          const float x = static_cast<float>((t(0, 0) * mx + t(0, 1) * my + t(0, 2)) / w);
          const float y = static_cast<float>((t(1, 0) * mx + t(1, 1) * my + t(1, 2)) / w);
          const std::array<float, 4> s = sampleMaskedBgr(source, mask, x, y);
          row[i] = {previewChannel(s[0]), previewChannel(s[1]), previewChannel(s[2])};
        }
      },
      4);
  return target;
}

}  // namespace quendal::bookscan
