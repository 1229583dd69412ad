#pragma once

// Per-component sums over a labelled page on the finishing workers that add each component's
// values in the order of one raster pass, so a float summed into a double rounds as that pass
// rounds it. Each worker takes one band of rows and the components lying wholly inside it; one
// more takes the components that cross a band seam, over the rows they cover.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pixels/FinishingBands.h"
#include "bookscan/pixels/FinishingPixels.h"

namespace quendal::bookscan::finishing {

// Which visit takes each component.
struct ComponentBands {
  static constexpr int kSeam = -1;  // the component crosses a band seam
  std::vector<int> bandStart;       // first row of every band, then the row count
  std::vector<int> band;            // per label: its band or kSeam (label 0 is taken by none)
  std::vector<int> seamRows;        // rows holding a seam-crossing component, ascending

  // stats: as cv::connectedComponentsWithStats gives them; bands: at least 1.
  ComponentBands(const cv::Mat& stats, int rows, int bands);
};

// visit(label, x, y) for every pixel of every component, each component's pixels in raster
// order; visits of different components may run at once, so they may write per-label state only.
template <typename Visit>
void forEachComponentPixel(const Components& components, Visit&& visit) {
  const cv::Mat& labels = components.labels;
  const ComponentBands plan(components.stats, labels.rows, finishingWorkers());
  const auto visitRow = [&](int y, int band) {
    checkRow(y);
    const int* l = labels.ptr<int>(y);
    for (int x = 0; x < labels.cols; ++x)
      if (l[x] != 0 && plan.band[l[x]] == band) visit(l[x], x, y);
  };
  const int bands = static_cast<int>(plan.bandStart.size()) - 1;
  parallelFor(
      bands + 1,
      [&](int task) {
        if (task == bands) {
          for (int y : plan.seamRows) visitRow(y, ComponentBands::kSeam);
          return;
        }
        for (int y = plan.bandStart[task]; y < plan.bandStart[task + 1]; ++y) visitRow(y, task);
      },
      finishingWorkers());
}

}  // namespace quendal::bookscan::finishing
