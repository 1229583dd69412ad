/*
 * Works on camera maps of chart pages. straightenChartRows turns each measured row axis into
 * vertical offsets from its centre, smooths them across neighbouring rows, and resamples the map
 * by offsets interpolated between rows. repairChartFold stretches a crop of the previous map over
 * the page and steps the folded map towards it until checkCameraMap and mapCoversSupport both
 * accept the blend.
 */
#include "bookscan/native/camera_map/ChartLayout.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/glyphs/GlyphRowField.h"
#include "bookscan/native/camera_map/CameraMapChecks.h"
#include "bookscan/native/camera_map/FoldedCameraMap.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/FinishingBands.h"

namespace quendal::bookscan::native_spread {
namespace {

// The measured row axes of a chart, top to bottom: every row the same sample count, centres
// strictly inside the map and increasing. Empty when the rows do not qualify.
struct ChartRows {
  std::vector<std::vector<double>> axes;
  std::vector<double> centres;
};

ChartRows readChartRows(const cv::FileNode& rowAxes, int mapRows) {
  ChartRows rows;
  for (const cv::FileNode entry : rowAxes) {
    std::vector<double> axis = readNumericArray(entry);
    if (axis.size() < 2 || (!rows.axes.empty() && axis.size() != rows.axes.back().size()))
      return {};
    // The middle sample stands for the row's height. The negated comparisons below also reject
    // NaN.
    const double centre = axis[axis.size() / 2];
    if (!(centre > 0 && centre < mapRows - 1) ||
        (!rows.centres.empty() && !(centre > rows.centres.back())))
      return {};
    rows.centres.push_back(centre);
    rows.axes.push_back(std::move(axis));
  }
  return rows;
}

// The median of at most five values: the mean of the two middle ones.
double smallMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t count = values.size();
  // With an odd count both indices meet on the same value; 1, 2, 4, 8 gives (2 + 4) / 2 = 3.
  return (values[(count - 1) / 2] + values[count / 2]) / 2;
}

}  // namespace

cv::Mat straightenChartRows(const cv::Mat& map, const cv::FileStorage& document, double strength) {
  const int rowsOfMap = map.rows, cols = map.cols;
  const std::vector<double> bounds = readNumericArray(document["layout"]["chart_text_bounds"]);
  if (bounds.size() != 2 || !(bounds[0] >= 0 && bounds[0] < bounds[1] && bounds[1] <= cols - 1))
    return {};
  const double x0 = bounds[0], x1 = bounds[1];
  const ChartRows chart = readChartRows(document["row_axes"], rowsOfMap);
  const int n = static_cast<int>(chart.axes.size());
  if (n < 5) return {};
  const double em = static_cast<double>(document["layout"]["em"]);
  if (!(std::isfinite(em) && em > 0)) return {};
  const std::vector<double>& c = chart.centres;
  const int samples = static_cast<int>(chart.axes.front().size());

  // One extra knot lies five em beyond the first and last rows, held inside the map. Their table
  // rows stay zero, so the correction fades out there: a first centre at 100 with an em of 12
  // starts the fade at 40.
  std::vector<double> knots(n + 2);
  knots[0] = std::max(c[0] - 5 * em, 0.0);
  std::copy(c.begin(), c.end(), knots.begin() + 1);
  knots[n + 1] = std::min(c[n - 1] + 5 * em, rowsOfMap - 1.0);

  cv::Mat table = cv::Mat::zeros(n + 2, cols, CV_32F);
  std::vector<double> q(n), near;
  for (int x = 0; x < cols; ++x) {
    // The column's position among the axis samples: with bounds 100 and 500 and 9 samples, x = 275
    // gives 3.5, so samples 3 and 4 count half each. Capping i at samples - 2 keeps i + 1 valid at
    // the right bound, where f becomes 1.
    const double a = std::clamp((x - x0) / (x1 - x0), 0.0, 1.0) * (samples - 1);
    const int i = std::min(static_cast<int>(a), samples - 2);
    const double f = a - i;
    // Both ramps run from 0 at the page edge to 1 at the text bound, and the floor of 1 avoids a
    // division by zero when a bound touches the edge.
    const double right = std::clamp((cols - x - 1) / std::max(cols - 1 - x1, 1.0), 0.0, 1.0);
    const double left = std::clamp(x / std::max(x0, 1.0), 0.0, 1.0);
    const double w = smoothStep01(left) * strength * smoothStep01(right);
    for (int r = 0; r < n; ++r) q[r] = f * chart.axes[r][i + 1] + (1 - f) * chart.axes[r][i] - c[r];
    for (int r = 0; r < n; ++r) {
      near.clear();
      // Up to two rows on either side take part, if their centres are less than six em away, so a
      // distant block has no pull. The row itself is always included, so the median has a value.
      for (int k = std::max(r - 2, 0); k <= std::min(r + 2, n - 1); ++k)
        if (k == r || std::abs(c[k] - c[r]) < 6 * em) near.push_back(q[k]);
      // The median holds back a badly measured row: an offset of 8 where the median is 2 becomes
      // 0.25 * 8 + 0.75 * 2 = 3.5 before fading.
      table.at<float>(r + 1, x) = static_cast<float>(w * (0.25 * q[r] + 0.75 * smallMedian(near)));
    }
  }

  // A separate output is needed because each row reads map rows above or below it that would
  // otherwise already be overwritten.
  cv::Mat out(map.size(), CV_32FC2);
  finishing::forEachRowBand(rowsOfMap, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      auto* row = out.ptr<cv::Point2f>(y);
      // Besides leaving outer rows untouched, this keeps the search below between two knots, so k
      // - 1 and k are valid and their distance is positive.
      if (y <= knots[0] || y >= knots[n + 1]) {
        std::copy_n(map.ptr<cv::Point2f>(y), cols, row);
        continue;
      }
      const int k =
          static_cast<int>(std::upper_bound(knots.begin(), knots.end(), double(y)) - knots.begin());
      const double d = (y - knots[k - 1]) / (knots[k] - knots[k - 1]);
      const float* above = table.ptr<float>(k - 1);
      const float* below = table.ptr<float>(k);
      for (int x = 0; x < cols; ++x) {
        // A row that sags to 105 around a centre of 100 has offset 5, so at full correction output
        // row 100 reads map row 105 and the sag disappears.
        const double s = std::clamp(y + (1 - d) * above[x] + d * below[x], 0.0, rowsOfMap - 1.0);
        const int j = std::min(static_cast<int>(s), rowsOfMap - 2);
        const double g = s - j;
        const cv::Point2d upper = map.at<cv::Point2f>(j, x), lower = map.at<cv::Point2f>(j + 1, x);
        row[x] = cv::Point2f((1 - g) * upper + g * lower);
      }
    }
  });
  return out;
}

double repairChartFold(cv::Mat& map, const cv::Mat& base, const cv::Mat& support,
                       const cv::FileStorage& document, double& weight) {
  const std::vector<double> crop = readNumericArray(document["layout"]["chart_crop"]);
  // A map thinner than two pixels has no crop to stretch over it.
  if (crop.size() != 4 || map.cols < 2 || map.rows < 2 ||
      !(crop[0] >= 0 && crop[1] >= 0 && crop[2] < base.cols && crop[3] < base.rows &&
        crop[0] < crop[2] && crop[1] < crop[3]))
    throw FoldedCameraMap();
  // Output corners land exactly on the crop's corners: a crop from 10 to 110 over 51 columns
  // advances 2 base columns per step.
  const cv::Matx23d toBase((crop[2] - crop[0]) / (map.cols - 1), 0, crop[0], 0,
                           (crop[3] - crop[1]) / (map.rows - 1), crop[1]);
  cv::Mat cropped;
  // toBase already leads from output to base, hence WARP_INVERSE_MAP. Replicating the border keeps
  // zeros from blending into positions at the rim.
  cv::warpAffine(base, cropped, toBase, map.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                 cv::BORDER_REPLICATE);
  // If the crop itself folds, the exception leaves the function, since even weight 0 would then
  // fail.
  const double floor = checkCameraMap(cropped) / 8;
  for (const double h : {0.875, 0.75, 0.5, 0.25, 0.0}) {
    throwIfStopped();
    cv::Mat blend;
    cv::addWeighted(map, h, cropped, 1 - h, 0, blend);
    double smallest = 0;
    try {
      smallest = checkCameraMap(blend);
    } catch (const FoldedCameraMap&) {
      // Only a fold leads to the next weaker weight; an invalid map's error passes to the caller.
      continue;
    }
    if (smallest < floor || !mapCoversSupport(blend, support)) continue;
    map = blend;
    weight = h;
    return smallest;
  }
  throw FoldedCameraMap();
}

}  // namespace quendal::bookscan::native_spread
