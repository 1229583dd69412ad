#pragma once

// A full-page text surface written as the surface solver writes its controls, for the tests of
// the map it gives and of the stages that read it.

#include <nlohmann/json.hpp>
#include <opencv2/core.hpp>
#include <vector>

#include "CameraMapScenes.h"

namespace quendal::bookscan::native_spread::scenes {

// The surface x = column + shear * row, y = row + bow * row^3, written as the solver writes
// its controls: the row spline carries x = left + span * u exactly when its control points sit
// at the knots' Greville abscissae, and each interval holds the cubic in y around its start.
struct ControlSurface {
  int width = 40, height = 30;
  double left = 5, span = 30;
  std::vector<double> knots = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
  std::vector<double> rows = {0, 29};
  double shear = 0, bow = 0;

  int count() const { return static_cast<int>(knots.size()) - 4; }
  std::vector<double> coefficients() const {
    const int n = count(), intervals = static_cast<int>(rows.size()) - 1;
    const size_t plane = 2 * static_cast<size_t>(intervals) * n;
    std::vector<double> a(4 * plane);
    for (int s = 0; s < intervals; ++s) {
      const double r0 = rows[s];
      for (int j = 0; j < n; ++j) {
        const double greville = (knots[j + 1] + knots[j + 2] + knots[j + 3]) / 3;
        const size_t x = 2 * (static_cast<size_t>(s) * n + j), y = x + 1;
        a[2 * plane + x] = shear;
        a[3 * plane + x] = left + span * greville + shear * r0;
        a[0 * plane + y] = bow;
        a[1 * plane + y] = 3 * bow * r0;
        a[2 * plane + y] = 1 + 3 * bow * r0 * r0;
        a[3 * plane + y] = r0 + bow * r0 * r0 * r0;
      }
    }
    return a;
  }
  nlohmann::json document() const {
    return {{"width", width},
            {"height", height},
            {"left", left},
            {"span", span},
            {"knots", knots},
            {"rows", rows},
            {"coefficients", coefficients()}};
  }
  cv::Mat expected() const {
    return cameraMap({width, height},
                     [&](int x, int y) { return cv::Point2f(x + shear * y, y + bow * y * y * y); });
  }
};

}  // namespace quendal::bookscan::native_spread::scenes
