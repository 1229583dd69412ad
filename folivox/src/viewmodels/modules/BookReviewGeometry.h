// Moving pages between page geometries: the review shows one page of a spread alone and puts
// the edited page back into the spread afterwards.
#pragma once

#include "services/BookScanService.h"

// Copies the quad, outline, boundaries, output size, inner boundary and inner edge of one page.
void copyPageGeometry(BookScanService::PageSplitResult& target, int targetSlot,
                      const BookScanService::PageSplitResult& source, int sourceSlot);
// The geometry with page `index` alone, as page 0 of a one-page geometry without a spine.
BookScanService::PageSplitResult singlePageGeometry(
    const BookScanService::PageSplitResult& geometry, int index);
