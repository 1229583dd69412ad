#pragma once

// Per-component sums over a labelled page on the finishing workers that add each component's
// values in the order of one raster pass, so a float summed into a double rounds as that pass
// rounds it. Each band of rows is one task that takes the components lying wholly inside it; each
// band seam is one more task that takes the components first crossing it, over their rows.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pixels/FinishingBands.h"
#include "bookscan/pixels/FinishingPixels.h"

namespace quendal::bookscan::finishing {

// Which task takes each component: band b is task b, the seam below band s is task bands + s.
struct ComponentBands {
  std::vector<int> bandStart;              // first row of every band, then the row count
  std::vector<int> task;                   // per label (label 0 is taken by none)
  std::vector<std::vector<int>> seamRows;  // per seam: the rows of its components, ascending

  // stats: as cv::connectedComponentsWithStats gives them; bands: at least 1.
  ComponentBands(const cv::Mat& stats, int rows, int bands);
  int bands() const { return static_cast<int>(bandStart.size()) - 1; }
};

// visit(label, x, y) for every pixel of every component, each component's pixels in raster
// order; visits of different components may run at once, so they may write per-label state only.
template <typename Visit>
void forEachComponentPixel(const Components& components, Visit&& visit) {
  const cv::Mat& labels = components.labels;
  // Twice the workers: a band on a busy core holds up less.
  const ComponentBands plan(components.stats, labels.rows, 2 * finishingWorkers());
  const auto visitRow = [&](int y, int task) {
    checkRow(y);
    const int* l = labels.ptr<int>(y);
    for (int x = 0; x < labels.cols; ++x)
      if (l[x] != 0 && plan.task[l[x]] == task) visit(l[x], x, y);
  };
  const int bands = plan.bands();
  parallelFor(
      bands + static_cast<int>(plan.seamRows.size()),
      [&](int task) {
        if (task >= bands) {
          for (int y : plan.seamRows[task - bands]) visitRow(y, task);
          return;
        }
        for (int y = plan.bandStart[task]; y < plan.bandStart[task + 1]; ++y) visitRow(y, task);
      },
      finishingWorkers());
}

}  // namespace quendal::bookscan::finishing
