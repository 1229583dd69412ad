/*
 * Turns a grid of normalised page coordinates into a source pixel position for each output pixel.
 * Grid values are scaled to model frame pixels, then carried by a perspective transform onto the
 * page quad in the photo.
 */
#include "bookscan/gridpass/UVDocSourceMap.h"

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/gridpass/UVDocGrid.h"
#include "bookscan/pipeline/ParallelWork.h"

namespace quendal::bookscan {

cv::Mat composeUVDocSourceMap(const UVDocResult& result, const PageGeometry& page,
                              cv::Size outputSize) {
  if (!result.success || !result.usedModel || result.contentRisk || result.grid.empty() ||
      result.grid.type() != CV_32FC2 || outputSize.width <= 1 || outputSize.height <= 1)
    throw std::invalid_argument("Cannot compose an unverified UVDoc result");
  // The model input frame holds the page quad inside a 4 % margin.
  const cv::Point2f modelQuad[4] = {
      {19.48f, 28.44f}, {467.52f, 28.44f}, {467.52f, 682.56f}, {19.48f, 682.56f}};
  // Corners pair up by index, so page.quad must run in modelQuad's order: top left, top right,
  // bottom right, bottom left.
  const cv::Mat t = cv::getPerspectiveTransform(modelQuad, page.quad.data());
  const double* m = t.ptr<double>(0);
  cv::Mat map(outputSize, CV_32FC2);
  parallelFor(
      outputSize.height,
      [&](int a) {
        cv::Vec2f* out = map.ptr<cv::Vec2f>(a);
        for (int i = 0; i < outputSize.width; ++i) {
          const cv::Point2f g = sampleGridAt(result.grid, float(i), float(a), outputSize);
          // Grid values -1 to 1 span pixels 0 to 487 and 0 to 711, so 0 gives 243.5 and 355.5.
          const double mx = (g.x + 1.0) * 0.5 * 487.0, my = (g.y + 1.0) * 0.5 * 711.0;
          const double w = m[6] * mx + m[7] * my + m[8];
          // A divisor near zero would send the point towards infinity, so the whole map is
          // refused.
          if (!std::isfinite(w) || std::abs(w) < 1e-9)
            throw std::runtime_error("Singular UVDoc source map");
          out[i] = {static_cast<float>((m[0] * mx + m[1] * my + m[2]) / w),
                    static_cast<float>((m[3] * mx + m[4] * my + m[5]) / w)};
        }
      },
      4);
  return map;
}

}  // namespace quendal::bookscan
