#pragma once

// The text observations of the glyph-grid stage: a 1600-pixel-wide working copy of the page,
// its rows found by the glyph-geometry row finder on the richer of two ink masks, then the
// observation pass in its glyph-grid mode.

#include <opencv2/core.hpp>

#include "bookscan/native/observations/NativeObservations.h"
#include "bookscan/native/observations/TextRecognizer.h"

namespace quendal::bookscan::native_observation {

// `gray` CV_8UC1; `em`, `pitch` and `threshold` stay 0.
TextObservations observeGlyphGrid(const cv::Mat& gray, TextRecognizer& recognizer);

// Takes every vertical run of ink at least max(160, round(0.08 page height)) pixels tall out of
// `ink` (rules and frame lines), leaving everything else, whole: no stub of a rule stays.
void removeVerticalStrokes(const TextObservations& observations, cv::Mat& ink);

// The stroke length removeVerticalStrokes uses for a page of that height.
int verticalStrokeLength(int pageHeight);

}  // namespace quendal::bookscan::native_observation
