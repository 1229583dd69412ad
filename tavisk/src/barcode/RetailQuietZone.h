#pragma once

// A retail code (EAN, UPC) has a quiet zone of paper before its start guard and after its end
// guard. The short ones (UPC-E, EAN-8) also read on a part of a longer code: a scan line that
// crosses a turned EAN-13's left half and centre guard and then leaves the bars through their
// top or bottom end is a UPC-E to the library, guards, digits and check digit. Along the code's
// own axis, across its bars, the longer code's next bars then stand where the short code's
// quiet zone should be.

#include <opencv2/core.hpp>

#include "barcode/ZXingAdapter.h"

namespace tavisk {

// Whether the gray image shows paper for six modules beyond both ends of the read, measured
// along the code's axis (across the bars, as the image's gradients show it) through the middle
// of the read's line, with the modules taken from the symbology's width. Parts of the sides
// outside the image, and a read whose bars have too little contrast to tell, count as quiet.
bool hasQuietZones(const cv::Mat& gray, const LibraryRead& read);

}  // namespace tavisk
