#pragma once

// The page's camera map composed with its V5 fields: for every output pixel the page-frame
// point that the fields carry there, found by inverting them, sampled from the old map. The
// inversion audits that neither field folds.

#include <atomic>
#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan {

// The validated composition document with the per-column tables of the inverse.
struct V5CompositionInputs {
  int width = 0;
  int height = 0;
  std::vector<double> yKnots;
  std::vector<double> gainKnots;
  std::vector<double> gainValues;
  bool vertical = false;
  std::vector<double> sourceColumn;  // x'[j]: the frame column carried to output column j
  std::vector<double> columnField;   // W x 17: the vertical field reduced to each column
  const cv::Mat* map = nullptr;      // CV_32FC2, H x W
};

// Runtime errors: "Invalid V5 chart dimensions", "Invalid V5 spline knots", "Invalid V5 field
// coefficients", "Invalid V5 ink gains", "Invalid V5 source coordinates", "V5 horizontal field
// reverses direction", "V5 horizontal inverse failed", "V5 vertical inverse failed", and the
// document readers' own.
cv::Mat composeV5Fields(const cv::FileNode& composition, const cv::Mat& cameraMap);

// Rows 24 * band ... 24 * band + 23 of the result; a failure only sets the flag.
void composeV5Band(int band, const V5CompositionInputs& inputs, cv::Mat& result,
                   std::atomic<bool>& failed);

// Bilinear, the border cell extended linearly outside the map.
cv::Vec2f sampleMapBilinear(const cv::Mat& map, double x, double y);

}  // namespace quendal::bookscan
