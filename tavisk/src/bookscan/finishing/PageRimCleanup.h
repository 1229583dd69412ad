#pragma once

// Clears the desk that a flattened page shows along its own border. The physical edges lie on
// the middle of the paper's blurred rim, so the outermost few rows and columns of a page can
// sample the desk at full coverage; the tone stages would keep or deepen that into black strips
// and ticks along the page edges and corners.

#include "bookscan/pipeline/UVDocResult.h"

namespace quendal::bookscan {

// A border pixel is desk when, walking inward from the page edge, a dark start gives way to
// even blank paper within a few pixels, over a stretch along the edge (or at a corner). Such
// pixels become white with coverage 0, as the off-page samples are; print and pictures that
// reach the edge are not followed by even paper there and stay. Returns the pixels cleared and
// notes them in the page's message. Pages that are not BGR8 with a CV_32F coverage of their
// size are left alone.
int clearPageRimDesk(UVDocResult& page);

}  // namespace quendal::bookscan
