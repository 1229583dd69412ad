#pragma once

#include <deque>

#include "imaging/RunSpanFinder.h"
#include "page_split/LayoutType.h"
#include "page_split/PageLayout.h"

namespace page_split {

// Layouts from the runs of content columns of a W x H page image, in that image's pixels.

// One page: an offcut on the side whose edge strip is black (automatic detection only) is cut
// off beside the content; PAGE_PLUS_OFFCUT otherwise cuts at both edges; anything else is
// one uncut page.
PageLayout singlePageFromSpans(LayoutType layoutType, const std::deque<imageproc::Span>& spans,
                               int width, int height, bool leftEdgeBlack, bool rightEdgeBlack);
// Two pages split in the widest gap that balances the content on both sides, or beside the
// content when it is one block.
PageLayout twoPagesFromSpans(const std::deque<imageproc::Span>& spans, int width, int height);
// Drops narrow blocks at either end (page edges, thumbs) while their width fits a budget of
// one fifteenth of all content.
void trimEndSpans(std::deque<imageproc::Span>& spans);

}  // namespace page_split
