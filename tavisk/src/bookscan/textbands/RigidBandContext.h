#pragma once

// The state one call of the rigid-text-band stage shares between its strength loop and its
// band solver: prepared once by the driver, read and written by every solve of that call.

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/pipeline/UVDocResult.h"
#include "bookscan/textbands/RigidTextBand.h"
#include "bookscan/textrows/NativeTextRows.h"

namespace quendal::bookscan {

struct RigidBandContext {
  TextGeometryCorrection result;             // every solve's outcome, reset by each solve
  std::vector<RigidTextBand> bands;          // working list, rebuilt by each solve
  std::vector<RigidTextBand> measuredBands;  // bands with a curve, in set A order; fixed
  int32_t correctedRows = 0;
  std::vector<double> strengths;  // one factor per measured band
  NativeTextRows rows;            // set A
  cv::Mat page;                   // the 1600-column page
  std::vector<cv::Rect> componentBoxes;
  std::vector<double> failedY;  // source rows of the bands the last failing solve blamed
  bool nativeInkColumns = false;
  cv::Mat blankInk;  // integral image of the adaptive ink, built by the first solve needing it
  std::vector<double> spreadBefore, spreadAfter;
  std::vector<double> interiorBefore, interiorAfter;
  int32_t pairRowCount = 0;
  std::vector<double> pairBefore, pairAfter;
  int32_t retainedProfiles = 0;
  int32_t alternativeRowCount = 0;
  std::vector<double> slopePrimary, slopeAlternative;
  std::vector<double> alternativeBefore, alternativeAfter;
};

}  // namespace quendal::bookscan
