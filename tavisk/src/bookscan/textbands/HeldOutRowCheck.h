#pragma once

// Whether a vertical displacement field, or the mesh built from it, really straightens the text
// of a page: the chosen glyphs' tops and bottoms are moved, each dense row is rebuilt from them
// and its level compared before and after. Refuses a field that changes glyph heights, makes any
// row or envelope, or a third of the page, worse, or does not clearly improve the typical and the
// worst rows.

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "bookscan/textrows/NativeTextRows.h"

namespace quendal::bookscan {

// Levels in px@1000; a refusal leaves what it did not reach at 0.
struct HeldOutRowCheck {
  double medianBefore = 0;
  double medianAfter = 0;
  double p90Before = 0;
  double p90After = 0;
  int32_t rowsUsed = 0;
  int32_t glyphsUsed = 0;
  std::string reason;
  bool accepted = false;
};

// coefficients: a (strength-scaled) displacement field, read when mesh is empty; mesh: the
// CV_32FC2 output mesh to judge instead. parity as for fitJointDisplacement.
HeldOutRowCheck checkHeldOutRows(const std::vector<NativeTextRow>& rows, cv::Size size,
                                 const cv::Mat& coefficients, int parity, const cv::Mat& mesh);

}  // namespace quendal::bookscan
