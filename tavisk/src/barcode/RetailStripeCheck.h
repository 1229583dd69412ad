#pragma once

// False retail-code (EAN, UPC) reads are common on text and texture. A true one re-reads when
// one scan line through it is laid out as a clean synthetic strip.

#include <opencv2/core.hpp>

#include "barcode/ZXingAdapter.h"

namespace tavisk {

// heightFraction: where the line crosses the symbol, 0 at its top edge and 1 at its bottom.
bool isStripeConsistent(const cv::Mat& gray, const LibraryRead& read,
                        const BarcodeReaderOptions& options, double heightFraction);

}  // namespace tavisk
