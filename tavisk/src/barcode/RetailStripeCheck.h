#pragma once

// False retail-code (EAN, UPC) reads are common on text and texture. A true one re-reads when
// one scan line through it is laid out as a clean synthetic strip.

#include <opencv2/core.hpp>

#include "barcode/ZXingAdapter.h"

namespace tavisk {

// heightFraction: where the line crosses the symbol, 0 at its top edge and 1 at its bottom.
bool isStripeConsistent(const cv::Mat& gray, const LibraryRead& read,
                        const BarcodeReaderOptions& options, double heightFraction);

// A read the library made on one scan line only: its top and bottom edges are that line.
bool isSingleLineRead(const LibraryRead& read);

// The read's line, moved along the bars by `shiftFraction` of its length (either sign), re-reads
// as a clean strip. A label has height, so a line beside a true read crosses the same bars; a
// line that runs out of the bars into the text under them reads otherwise one step aside.
bool isShiftedStripeConsistent(const cv::Mat& gray, const LibraryRead& read,
                               const BarcodeReaderOptions& options, double shiftFraction);

}  // namespace tavisk
