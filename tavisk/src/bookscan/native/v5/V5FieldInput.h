#pragma once

// The field input document: the measured glyphs of a page's CJK rows that are reliable enough
// to carry a geometric correction, in page-frame pixels, a fixed fifth of them held out to
// validate the fits.

#include <opencv2/core.hpp>

#include "bookscan/native/observations/NativeObservations.h"

namespace quendal::bookscan::native_observation {

// Writes "width", "height", "multicolumn" and "glyphs" (maps of "row", "slot", "x", "y",
// "holdout") into the open document and returns it. Malformed UTF-8 in a row's text throws the
// decoder's std::runtime_error.
cv::FileStorage& writeFieldInput(const TextObservations& observations, cv::FileStorage& document);

}  // namespace quendal::bookscan::native_observation
