#pragma once

// The shared spine of a two-page spread in the geometry editor. The detector gives the two
// pages' spine-side boundaries with their own sampling, so the editor keeps one merged spine,
// a common parameter scale along it and each page sample's place on that scale; a spine drag
// deforms the merged spine locally and carries both pages' samples along.

#include "bookscan/editor/EditorCurveGeometry.h"

namespace quendal::bookscan {

void mergeSpreadSpine(qd_bookscan_edit_context& context);
// False when the target is where the handle already is: nothing changed.
bool moveSpineHandle(qd_bookscan_edit_context& context, int handle, EditorPoint target);
void propagateSpine(qd_bookscan_edit_context& context, const EditorPolyline& newSpine,
                    const CurveParameters& newParameters);
// Moves the ends of one page boundary, the points in between following by their parameters.
void refitCurveEnds(qd_bookscan_edit_context& context, int page, int edge, EditorPoint newStart,
                    EditorPoint newEnd);

}  // namespace quendal::bookscan
