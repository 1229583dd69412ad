#pragma once

// The edits of the page-geometry editor and the assembly and judgement of the geometry that
// would go to processing. The export applies one edit per call to a working copy of the
// caller's context and hands the copy back only when nothing failed.

#include "bookscan/editor/EditorCurveGeometry.h"

namespace quendal::bookscan {

// midpoint: straighten the handle's boundary through its chord middle.
void moveHandle(qd_bookscan_edit_context& context, int handle, EditorPoint target, bool midpoint);
// Stops the handle at the largest fraction of the way that keeps the geometry valid.
void constrainedMove(qd_bookscan_edit_context& context, int handle, EditorPoint target);
qd_bookscan_edited_geometry buildEditedGeometry(const qd_bookscan_edit_context& context);
// The final check of a valid geometry through the pipeline's own validation.
void revalidateEditedGeometry(qd_bookscan_edited_geometry& geometry);

}  // namespace quendal::bookscan
