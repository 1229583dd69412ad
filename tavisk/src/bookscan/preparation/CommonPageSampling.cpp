/*
 * Fits a surface to each page, takes an aspect ratio per page, then solves for one height that
 * keeps the widest page within the pixel limit. Widths follow from that height, so all ratios must
 * be known before the first size is stored.
 */
#include "bookscan/preparation/CommonPageSampling.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "bookscan/surface/PhysicalEdgeFit.h"

namespace quendal::bookscan {
namespace {

// Below this relative difference the two pages of one spread are taken as equally shaped.
constexpr double kPairBalanceDifference = 0.15;

// Averages opposite edges, 0 with 2 and 1 with 3. The added 1 keeps the division defined for edges
// of zero length.
double edgeAspectRatio(const BookPageSurface& surface) {
  const double across = (polylineLength(surface.edges[0]) + polylineLength(surface.edges[2])) * 0.5;
  const double down = (polylineLength(surface.edges[1]) + polylineLength(surface.edges[3])) * 0.5;
  return (across + 1.0) / (down + 1.0);
}

}  // namespace

void chooseCommonPageSampling(const BookStageServices& services, const cv::Mat& source,
                              DetectionResult& detection, int64_t pixelLimit,
                              bool keepOutputAspect) {
  if (detection.pages.empty()) return;
  std::vector<double> ratios;
  int32_t tallest = 2;
  for (PageGeometry& page : detection.pages) {
    const BookPageSurface surface = services.buildPageSurface(source, page);
    page.boundaries = surface.edges;
    ratios.push_back(keepOutputAspect ? static_cast<double>(page.outputWidth) / page.outputHeight
                                      : edgeAspectRatio(surface));
    tallest = std::max(tallest, page.outputHeight);
  }
  if (!keepOutputAspect && ratios.size() == 2 && !detection.partial) {
    const double larger = std::max(ratios[0], ratios[1]);
    // Ratios 0.70 and 0.75 differ by 0.067 of the larger, so both pages get 0.725 and come out
    // equally wide.
    if (std::abs(ratios[0] - ratios[1]) / larger < kPairBalanceDifference) {
      ratios[0] = ratios[1] = (ratios[0] + ratios[1]) * 0.5;
    }
  }
  const double largest = *std::max_element(ratios.begin(), ratios.end());
  // A page of ratio r and height h holds r * h * h pixels. A limit of 12000000 and a ratio of 0.75
  // give a height of 4000 and a width of 3000.
  const double fullHeight = std::floor(std::sqrt(static_cast<double>(pixelLimit) / largest));
  // Compared as a double first: a tiny ratio must not overflow the conversion.
  int64_t height = fullHeight <= 2.0 ? 2 : static_cast<int64_t>(std::min(fullHeight, 1e12));
  // No page is sampled higher than the tallest current output height.
  height = std::min<int64_t>(height, tallest);
  if (height > kLargestSampledSide) {
    throw std::runtime_error("Common page height exceeds resource limit");
  }
  for (std::size_t i = 0; i < detection.pages.size(); ++i) {
    // Halves go to the even neighbour (the default rounding mode).
    const double exactWidth = std::nearbyint(ratios[i] * static_cast<double>(height));
    const int64_t width =
        exactWidth < 3.0 ? 2 : static_cast<int64_t>(std::min(exactWidth, 1e12));
    PageGeometry& page = detection.pages[i];
    page.outputWidth = static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
    page.outputHeight = static_cast<int32_t>(height);
    // Rounding the width can lift the product above the limit, hence this second check. The side
    // test comes first and keeps the multiplication small. The sizes are already stored, so the
    // page that fails keeps them too.
    if (width > kLargestSampledSide || width * height > pixelLimit) {
      throw std::runtime_error("Common page sampling size exceeds resource limit");
    }
  }
}

}  // namespace quendal::bookscan
