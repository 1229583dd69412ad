/*
 * Builds the plan that gives each labelled component to one task: its top and bottom rows are
 * looked up in the bands, and a running count per seam then yields the rows that seam's task must
 * scan.
 */
#include "bookscan/pixels/ComponentPixels.h"

#include <algorithm>
#include <cstdint>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan::finishing {

ComponentBands::ComponentBands(const cv::Mat& stats, int rows, int bandCount) {
  bandCount = std::clamp(bandCount, 1, std::max(1, rows));
  // Ten rows in four bands start at 0, 2, 5 and 7, with 10 closing the list.
  for (int b = 0; b <= bandCount; ++b)
    bandStart.push_back(static_cast<int>(static_cast<int64_t>(rows) * b / bandCount));
  const auto bandOf = [&](int y) {
    return static_cast<int>(std::upper_bound(bandStart.begin(), bandStart.end(), y) -
                            bandStart.begin()) -
           1;
  };
  // Per seam, +1 at the top of each of its components and -1 past its bottom.
  std::vector<std::vector<int>> depthSteps(static_cast<size_t>(bandCount - 1));
  task.assign(static_cast<size_t>(stats.rows), 0);
  for (int label = 1; label < stats.rows; ++label) {
    const int top = stats.at<int>(label, cv::CC_STAT_TOP);
    const int end = top + stats.at<int>(label, cv::CC_STAT_HEIGHT);
    const int first = bandOf(top);
    if (first == bandOf(end - 1)) {
      task[static_cast<size_t>(label)] = first;
      continue;
    }
    // A component crossing several seams goes to the first alone, so no two tasks share it.
    task[static_cast<size_t>(label)] = bandCount + first;
    std::vector<int>& steps = depthSteps[static_cast<size_t>(first)];
    if (steps.empty()) steps.assign(static_cast<size_t>(rows) + 1, 0);
    ++steps[static_cast<size_t>(top)];
    --steps[static_cast<size_t>(end)];
  }
  seamRows.resize(depthSteps.size());
  for (size_t seam = 0; seam < depthSteps.size(); ++seam) {
    int depth = 0;
    // Tops 1 and 3 with ends 4 and 6 keep the depth above 0 over rows 1 to 5, each listed once.
    for (size_t y = 0; y + 1 < depthSteps[seam].size(); ++y) {
      depth += depthSteps[seam][y];
      if (depth > 0) seamRows[seam].push_back(static_cast<int>(y));
    }
  }
}

}  // namespace quendal::bookscan::finishing
