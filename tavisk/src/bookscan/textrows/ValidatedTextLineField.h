#pragma once

// The residual text-line field of a flattened page: a curvature field that straightens rows
// that still bow and a slope field that levels rows that still tilt, both fitted on every other
// row and kept only where the rows the fit never saw confirm them. Content moves only
// vertically.

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/pipeline/UVDocResult.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

// How the withheld rows' own bends agree with the curvature field. The caller zero-initialises
// it; status 0 undecided, 1 they agree, 2 they contradict.
struct HeldoutCurvatureAgreement {
  int32_t status = 0;
  int32_t usableRows = 0;
  double medianCorrelation = 0;
  std::vector<double> observedCurveRms;
  std::vector<double> predictedCurveRms;
  std::vector<double> curveCorrelation;
};

// page: BGR8, 1000 columns, 400 to 2500 rows. Returns an 81 x 65 correction grid relative to
// the page when the withheld rows validate it, else the reason for keeping the page as it is.
TAVISK_API TextGeometryCorrection fitValidatedTextLineField(const cv::Mat& page,
                                                            HeldoutCurvatureAgreement* stats,
                                                            bool longBaselineRows);

// Bilinear read of an H x 65 column profile (pixels of vertical displacement) at pixel (x, y)
// of a page W wide.
double sampleColumnProfile(const cv::Mat& profile, double x, double y, double width);

}  // namespace quendal::bookscan
