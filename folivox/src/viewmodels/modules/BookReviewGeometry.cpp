/*
 * Moves the per-page entries of a geometry between slots. singlePageGeometry starts from a copy of
 * the whole geometry, puts the wanted page into slot 0 and then empties slot 1 and the spine data,
 * so other fields keep the values of the spread.
 */
#include "viewmodels/modules/BookReviewGeometry.h"

// Neither slot is checked; both must exist in their geometry.
void copyPageGeometry(BookScanService::PageSplitResult& target, int targetSlot,
                      const BookScanService::PageSplitResult& source, int sourceSlot) {
  target.quads[targetSlot] = source.quads[sourceSlot];
  target.outlines[targetSlot] = source.outlines[sourceSlot];
  target.boundaries[targetSlot] = source.boundaries[sourceSlot];
  target.outputSizes[targetSlot] = source.outputSizes[sourceSlot];
  target.innerBoundaries[targetSlot] = source.innerBoundaries[sourceSlot];
  target.innerEdges[targetSlot] = source.innerEdges[sourceSlot];
}

BookScanService::PageSplitResult singlePageGeometry(
    const BookScanService::PageSplitResult& geometry, int index) {
  BookScanService::PageSplitResult single = geometry;
  copyPageGeometry(single, 0, geometry, index);
  single.quads[1].clear();
  single.outlines[1].clear();
  single.boundaries[1].clear();
  single.innerBoundaries[1].clear();
  single.outputSizes[1] = QSize();
  single.innerEdges[1] = -1;
  single.spine.clear();
  single.spineLine = QLineF();
  single.secondLine = QLineF();
  single.pageCount = 1;
  // Fewer than three points enclose no area, so the bounds then come from the outline.
  const QPolygonF& shape = single.quads[0].size() >= 3 ? single.quads[0] : single.outlines[0];
  single.pagesBounds = shape.boundingRect();
  return single;
}
