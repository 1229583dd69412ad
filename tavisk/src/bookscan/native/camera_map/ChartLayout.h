#pragma once

// Camera-map steps for a page the full-page text surface recognised as a chart of text rows:
// straightening the measured row axes, and unfolding a folded surface map by blending it towards
// the previous map cropped to the chart.

#include <opencv2/core.hpp>

namespace quendal::bookscan::native_spread {

// A vertical resampling of `map` that makes the document's "row_axes" straight at `strength`,
// fading out towards the page's left and right edges. Empty when the layout does not qualify
// (bounds, at least five rows of one sample count in strictly increasing order, a positive em);
// readNumericArray's errors pass.
cv::Mat straightenChartRows(const cv::Mat& map, const cv::FileStorage& document, double strength);

// Blends `map` towards `base` cropped to "layout"/"chart_crop" at weights 0.875 down to 0 and
// keeps the first blend that does not fold, keeps an eighth of the crop's smallest cell
// determinant and covers the support. Returns that blend's smallest determinant, `weight` its
// weight. FoldedCameraMap for an unusable crop or when no blend qualifies (map and weight then
// unchanged); ProcessingStopped before each weight.
double repairChartFold(cv::Mat& map, const cv::Mat& base, const cv::Mat& support,
                       const cv::FileStorage& document, double& weight);

}  // namespace quendal::bookscan::native_spread
