#pragma once

// The V5 ink guard: the ink of every text row sampled in page-frame pixels with the solved
// fields, and the gain profile that keeps the vertical correction from tilting or bending it.

#include <cstdint>
#include <opencv2/core.hpp>
#include <utility>
#include <vector>

#include "bookscan/native/observations/NativeObservations.h"

namespace quendal::bookscan::native_observation {

struct InkGuardRow {
  double lo = 0.0;  // first and last page row of the row's ink band
  double hi = 0.0;
  std::vector<std::vector<std::pair<double, double>>> glyphs;  // ink points (x, y) per glyph
};

struct InkGuardInput {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<double> x_knots;
  std::vector<double> y_knots;
  std::vector<double> x;  // empty when the horizontal field is not applied
  std::vector<double> y;
  double raw_contrast_threshold = 0.0;
  std::vector<InkGuardRow> rows;
};

// The interpolated q-quantile of a CV_8UC1 region's grey values.
double grayQuantile(const cv::Mat& region, double q);

// The rows' ink bands and clearly printed glyphs of the glyph-grid observations, with the
// knots and applied coefficients of the fields document; its readers' errors pass through.
InkGuardInput buildInkGuardInput(const TextObservations& observations, const cv::FileNode& fields);

cv::FileStorage& writeInkGuardInput(const InkGuardInput& input, cv::FileStorage& document);

}  // namespace quendal::bookscan::native_observation

namespace quendal::bookscan {

// Writes "gain_knots", "gain_values", "image_confidence_gate_passed", "page_y_fallback" and
// "backtrack_passes". Runtime errors "Invalid V5 ink guard inputs", "Invalid ink band", "Invalid
// ink tap" and "Cannot measure V5 source ink" before anything is written.
void solveV5InkGuard(const native_observation::InkGuardInput& input, cv::FileStorage& guard);

}  // namespace quendal::bookscan
