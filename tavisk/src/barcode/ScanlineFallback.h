#pragma once

// For damaged or low-contrast linear codes: the rows that cross a code are found by their
// light-dark transitions and each is read alone as a thin strip.

#include <vector>

#include "barcode/ZXingAdapter.h"

namespace tavisk {

// The reads of the first strip that yields a readable code, or nothing. A strip whose only codes
// lack a check character (ITF, Codabar) counts when a later strip reads one of them again. Adds
// each strip read to `attempts`.
std::vector<LibraryRead> scanlineFallback(const BarcodePixelView& view,
                                          const BarcodeReaderOptions& options, int& attempts);

}  // namespace tavisk
