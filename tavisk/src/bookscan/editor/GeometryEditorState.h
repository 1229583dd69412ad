#pragma once

// The page-geometry editor's state inside the caller's edit context: the handle list and its
// numbering, the page quads and boundaries derived from the outer corners and the spine, and
// the reset that fills the state from a detected geometry.

#include <optional>
#include <utility>
#include <vector>

#include "bookscan/editor/EditorCurveGeometry.h"

namespace quendal::bookscan {

enum BoundaryEdge : int { kTopEdge = 0, kRightEdge = 1, kBottomEdge = 2, kLeftEdge = 3 };

struct CurveHandleTarget {
  int page;
  int edge;
};

EditorPolyline editHandles(const qd_bookscan_edit_context& context);
std::optional<CurveHandleTarget> curveHandleTarget(const qd_bookscan_edit_context& context,
                                                   int handle);
// The curve-handle slot that holds the handle of a page boundary.
int curveHandleSlot(int page, int edge);
EditorPolyline pageQuad(const qd_bookscan_edit_context& context, int page);
std::vector<EditorPolyline> pageBoundaries(const qd_bookscan_edit_context& context, int page);
std::vector<EditorPolyline> defaultPageBoundaries(const qd_bookscan_edit_context& context,
                                                  int page);
// The baseline was taken in the editor's own page mode (one page or a spread).
bool baselineMatchesMode(const qd_bookscan_edit_context& context);
int editorPageCount(const qd_bookscan_edit_context& context);

void loadEditSource(qd_bookscan_edit_context& context, const qd_bookscan_edited_geometry& source,
                    ImageSize imageSize);
void initializePageCurves(qd_bookscan_edit_context& context);
void updateCurveHandles(qd_bookscan_edit_context& context);

}  // namespace quendal::bookscan
