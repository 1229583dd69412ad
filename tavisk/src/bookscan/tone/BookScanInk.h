#pragma once

// The book-scan ink binarization of the effect renderer: a Sauvola threshold over about one
// character height, widened by a stricter detector of dark thin strokes, then component tests
// that keep text, drop isolated specks and faint show-through, and an optional gap bridging.

#include "tavisk/tavisk_bookscan_binarizer.hpp"
#include "tavisk/tavisk_bookscan_effect.hpp"

namespace quendal::bookscan {

// Reads the request's page (BGR8), coverage and paper repair mask, and the config's three
// strengths and repairStrokes. Throws std::invalid_argument for a bad strength, a repair mask
// over observed coverage or a bad page, and ProcessingStopped when the run is stopped.
BookBinarizationResult binarizeBookScanInk(const qd_bookscan_effect_request& request,
                                           const BinarizationConfig& config);

}  // namespace quendal::bookscan
