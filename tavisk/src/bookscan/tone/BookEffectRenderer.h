#pragma once

// The work behind qd_bookscan_render_effect: checks the request, picks the preset and hands the
// page to the tone renderer, one of the binarizers, the standard bi-level page or the stamp
// preservation.

#include "tavisk/tavisk_bookscan_effect.hpp"

namespace quendal::bookscan {

// Fills `result` (reset first) or throws: std::invalid_argument for a bad request, and whatever
// the called parts throw (bad strengths, a missing detector model, ProcessingStopped ...).
void renderBookEffect(const qd_bookscan_effect_request* request, qd_bookscan_effect_result* result);

}  // namespace quendal::bookscan
