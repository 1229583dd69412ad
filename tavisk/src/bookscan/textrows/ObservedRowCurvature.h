#pragma once

// A bounded local correction of single text rows on top of the validated text-line field: rows
// that still bow after the field, or that the field bent, get a residual cubic proven on their
// own withheld samples; the accepted residuals are blended into one displacement table, composed
// with the field into a finer grid, held to hard bounds and proven again on withheld rows of the
// page. Whatever fails leaves the field's result as it was, with the reason appended.

#include <string>

#include "bookscan/pipeline/UVDocResult.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

// page: the BGR8 analysis page, 1000 columns, 400 to 2500 rows. longBaselineRows fits the field
// on long baseline rows (with the held-out agreement) instead of centre rows; secondPass marks a
// page that a first correction has already remapped.
TAVISK_API TextGeometryCorrection correctObservedRowCurvature(const cv::Mat& page,
                                                              bool longBaselineRows,
                                                              bool secondPass);

// Refines global (its correction an 81 x 65 grid; empty is the identity) into a 321 x 65 grid,
// or returns it with the verdict appended.
TextGeometryCorrection fitObservedRowResidual(const cv::Mat& page,
                                              const TextGeometryCorrection& global,
                                              bool longBaselineRows, bool secondPass);

TextGeometryCorrection retainGlobalField(const TextGeometryCorrection& global,
                                         const std::string& text);

}  // namespace quendal::bookscan
