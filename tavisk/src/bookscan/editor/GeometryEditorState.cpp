/*
 * Fills the caller's edit context from a detected geometry and keeps its handle list, page quads
 * and page curves in step. A load sets the outer quad and the spine, then the curve handles, then
 * the page curves; on a spread the two spine sides are merged next, and at the end the curve
 * handles are read again. That order matters because default curves are drawn through the handles,
 * while the final handles are taken from the curves. The function that lists the handles and the
 * one that decodes a handle index must keep the same numbering.
 */
#include "bookscan/editor/GeometryEditorState.h"

#include <algorithm>
#include <cstdint>

#include "bookscan/editor/SpreadSpineModel.h"

namespace quendal::bookscan {
namespace {

constexpr int kSpineHandleCount = 9;
constexpr double kInset = 0.08;

// Chord middle of the edge from this corner to the next, with edge 3 wrapping round to corner 0.
// Without four corners it gives the origin.
EditorPoint quadEdgeMiddle(const EditorPolyline& quad, int edge) {
  if (quad.size() != 4) return {0, 0};
  return 0.5 * (quad[edge] + quad[(edge + 1) % 4]);
}

// One curve below the minimum fails the whole set, so the caller replaces all four sides together
// and does not mix detected sides with default ones.
bool hasFourCurves(const std::vector<EditorPolyline>& curves, std::size_t minimumPoints) {
  if (curves.size() != 4) return false;
  for (const EditorPolyline& curve : curves) {
    if (curve.size() < minimumPoints) return false;
  }
  return true;
}

void setPageSize(qd_bookscan_edit_context& context, int page, int32_t width, int32_t height) {
  context.page_sizes[page][0] = width;
  context.page_sizes[page][1] = height;
}

std::array<int32_t, 2> baselineOutputSize(const qd_bookscan_edited_geometry& baseline, int page) {
  return page == 0 ? std::array<int32_t, 2>{baseline.output_width_0, baseline.output_height_0}
                   : std::array<int32_t, 2>{baseline.output_width_1, baseline.output_height_1};
}

}  // namespace

int editorPageCount(const qd_bookscan_edit_context& context) { return context.two_pages ? 2 : 1; }

// Any page count other than 2 counts as single-page here.
bool baselineMatchesMode(const qd_bookscan_edit_context& context) {
  return (context.baseline.page_count == 2) == (context.two_pages != 0);
}

// Slots 0 to 3 are the top and bottom of page 0, then of page 1: page 1's bottom is 2 * 1 + 1 = 3.
// Left and right ignore the page, so a spread must not ask for a spine side; page 0's right edge
// would get slot 5, which belongs to page 1's outer edge.
int curveHandleSlot(int page, int edge) {
  switch (edge) {
    case kTopEdge:
      return 2 * page;
    case kBottomEdge:
      return 2 * page + 1;
    case kLeftEdge:
      return 4;
    default:
      return 5;
  }
}

// Corners are handles 0 to 3. With nine spine handles a spread's curve handles start at 13; a
// single page's start at 4 and pass over slots 2 and 3, which belong to page 1.
EditorPolyline editHandles(const qd_bookscan_edit_context& context) {
  EditorPolyline handles = context.outer_quad;
  if (context.two_pages) {
    handles.insert(handles.end(), context.spine_handles.begin(), context.spine_handles.end());
    for (int slot = 0; slot < 6; ++slot) handles.push_back(context.curve_handles[slot]);
  } else {
    for (int slot : {0, 1, 4, 5}) handles.push_back(context.curve_handles[slot]);
  }
  return handles;
}

std::optional<CurveHandleTarget> curveHandleTarget(const qd_bookscan_edit_context& context,
                                                   int handle) {
  // 64 bits: no handle index, however far out, can overflow here.
  int64_t k = int64_t{handle} - 4;
  if (context.two_pages) {
    k -= static_cast<int64_t>(context.spine_handles.size());
    static constexpr CurveHandleTarget kSpread[6] = {{0, kTopEdge},  {0, kBottomEdge},
                                                     {1, kTopEdge},  {1, kBottomEdge},
                                                     {0, kLeftEdge}, {1, kRightEdge}};
    // Corners and spine handles leave k negative and have no curve target. With nine spine
    // handles, handle 17 gives k = 4, the left edge of page 0.
    if (k < 0 || k >= 6) return std::nullopt;
    return kSpread[k];
  }
  static constexpr CurveHandleTarget kSingle[4] = {
      {0, kTopEdge}, {0, kBottomEdge}, {0, kLeftEdge}, {0, kRightEdge}};
  if (k < 0 || k >= 4) return std::nullopt;
  return kSingle[k];
}

// Corners run top left, top right, bottom right, bottom left. On a spread the first and last spine
// handles stand in for the missing inner corners, so moving either one reshapes both pages.
EditorPolyline pageQuad(const qd_bookscan_edit_context& context, int page) {
  const EditorPolyline& outer = context.outer_quad;
  if (!context.two_pages) return outer;
  const EditorPolyline& spine = context.spine_handles;
  if (outer.size() != 4 || spine.empty()) return {};
  if (page == 0) return {outer[0], spine.front(), spine.back(), outer[3]};
  return {spine.front(), outer[1], outer[2], spine.back()};
}

std::vector<EditorPolyline> pageBoundaries(const qd_bookscan_edit_context& context, int page) {
  if (context.page_boundaries[page].size() == 4) return context.page_boundaries[page];
  return defaultPageBoundaries(context, page);
}

std::vector<EditorPolyline> defaultPageBoundaries(const qd_bookscan_edit_context& context,
                                                  int page) {
  // The sides run head to tail, q[0] to q[1] to q[2] to q[3] and back. The spine runs top to
  // bottom, which fits page 0's right side but must be turned for page 1's left. Without a quad
  // the result is still four curves, all empty, so a count of four does not prove there are
  // points.
  const EditorPolyline q = pageQuad(context, page);
  std::vector<EditorPolyline> boundaries(4);
  if (q.size() != 4) return boundaries;
  const auto& slots = context.curve_handles;
  boundaries[kTopEdge] = quadraticThroughHandle(q[0], slots[curveHandleSlot(page, kTopEdge)], q[1]);
  boundaries[kBottomEdge] =
      quadraticThroughHandle(q[2], slots[curveHandleSlot(page, kBottomEdge)], q[3]);
  if (context.two_pages && page == 0) {
    boundaries[kRightEdge] = spineCurve(context.outer_quad, context.spine_handles);
  } else {
    boundaries[kRightEdge] = quadraticThroughHandle(q[1], slots[5], q[2]);
  }
  if (context.two_pages && page == 1) {
    boundaries[kLeftEdge] = reversePolyline(spineCurve(context.outer_quad, context.spine_handles));
  } else {
    boundaries[kLeftEdge] = quadraticThroughHandle(q[3], slots[4], q[0]);
  }
  return boundaries;
}

void loadEditSource(qd_bookscan_edit_context& context, const qd_bookscan_edited_geometry& source,
                    ImageSize imageSize) {
  const int w = imageSize.width, h = imageSize.height;
  context.image_size[0] = w;
  context.image_size[1] = h;
  // An unusable source still sets the partial flag and the page mode, but its corners and spine
  // are passed over for the inset rectangle and a straight spine.
  const bool usable = w > 0 && h > 0 && source.valid && source.source_width == w &&
                      source.source_height == h && source.quad[0].size() == 4;
  context.baseline_usable = usable ? 1 : 0;
  context.partial = source.partial;

  // The last pixel index is the extent, kept at 1 or more for tiny or empty images. A width of
  // 1001 gives W = 1000 and corners at x = 80 and x = 920.
  const double W = std::max(w - 1, 1), H = std::max(h - 1, 1);
  context.outer_quad = {{kInset * W, kInset * H},
                        {(1 - kInset) * W, kInset * H},
                        {(1 - kInset) * W, (1 - kInset) * H},
                        {kInset * W, (1 - kInset) * H}};
  context.two_pages = source.page_count == 2 ? 1 : 0;
  if (usable) {
    const EditorPolyline q0 = cornersFromBoundaries(source.boundaries[0], source.quad[0]);
    const EditorPolyline q1 = cornersFromBoundaries(source.boundaries[1], source.quad[1]);
    if (context.two_pages && q1.size() == 4) {
      context.outer_quad = {q0[0], q1[1], q1[2], q0[3]};
    } else {
      context.outer_quad = q0;
    }
  }

  const EditorPolyline& outer = context.outer_quad;
  const EditorPoint top = 0.5 * (outer[0] + outer[1]);
  const EditorPoint bottom = 0.5 * (outer[2] + outer[3]);
  context.spine_handles.clear();
  // Nine handles at eighths of the line between the middles of the top and bottom edges. A single
  // page gets them too, but editHandles leaves them out there.
  for (int i = 0; i < kSpineHandleCount; ++i) {
    const double f = i / 8.0;
    context.spine_handles.push_back(top + f * (bottom - top));
  }
  if (usable) {
    const std::vector<EditorPolyline>& boundaries = source.boundaries[0];
    // On a spread, page 0's right boundary is its side of the spine and already runs top to
    // bottom, so it goes before the separate spine line.
    if (boundaries.size() == 4 && boundaries[kRightEdge].size() >= 2) {
      context.spine_handles = resampleByArcLength(boundaries[kRightEdge]);
    } else if (source.spine.size() >= 2) {
      context.spine_handles = resampleByArcLength(source.spine);
    }
    context.baseline = source;
  }
  // Default page curves are drawn through the curve handles, so the handles need values before the
  // page curves are set up.
  updateCurveHandles(context);
  initializePageCurves(context);
}

void initializePageCurves(qd_bookscan_edit_context& context) {
  const qd_bookscan_edited_geometry& baseline = context.baseline;
  for (int page = 0; page < editorPageCount(context); ++page) {
    context.page_boundaries[page] = hasFourCurves(baseline.boundaries[page], 2)
                                        ? baseline.boundaries[page]
                                        : defaultPageBoundaries(context, page);
    context.inner_boundary[page] = baseline.analysis_inner_boundary[page];
    context.inner_edge[page] = baseline.analysis_inner_edge[page];
    const auto size = baselineOutputSize(baseline, page);
    if (size[0] > 0 && size[1] > 0) {
      setPageSize(context, page, size[0], size[1]);
    } else {
      const auto fromQuad = outputSizeFromQuad(pageQuad(context, page));
      setPageSize(context, page, fromQuad[0], fromQuad[1]);
    }
  }
  // The merge reads both pages' curves and references, so it has to wait for the loop to end. It
  // can also replace the spine handles.
  if (context.two_pages) mergeSpreadSpine(context);
  updateCurveHandles(context);
}

void updateCurveHandles(qd_bookscan_edit_context& context) {
  const bool sameMode = baselineMatchesMode(context);
  for (int page = 0; page < editorPageCount(context); ++page) {
    const EditorPolyline q = pageQuad(context, page);
    // The context's own curves come first, then the baseline's if it has the same page mode; with
    // neither, the handle is worked out from the outline and the quad.
    const std::vector<EditorPolyline>* curves = nullptr;
    if (context.page_boundaries[page].size() == 4) {
      curves = &context.page_boundaries[page];
    } else if (sameMode && context.baseline.boundaries[page].size() == 4) {
      curves = &context.baseline.boundaries[page];
    }
    static const EditorPolyline kNoOutline;
    const EditorPolyline& outline = sameMode ? context.baseline.outline[page] : kNoOutline;

    std::vector<int> edges{kTopEdge, kBottomEdge};
    if (!context.two_pages) {
      edges.push_back(kLeftEdge);
      edges.push_back(kRightEdge);
    } else {
      // The spine side gets no curve handle: storing one would overwrite the slot of the other
      // page's outer edge.
      edges.push_back(page == 0 ? kLeftEdge : kRightEdge);
    }
    for (int edge : edges) {
      EditorPoint handle;
      if (curves != nullptr) {
        const EditorPolyline resampled = resampleByArcLength((*curves)[edge]);
        // Of nine samples spaced evenly by arc length, index 4 is the middle of the curve. Any
        // other count falls back to the chord middle.
        handle = resampled.size() == 9 ? resampled[4] : quadEdgeMiddle(q, edge);
      } else {
        handle = edgeHandle(outline, q, edge);
      }
      context.curve_handles[curveHandleSlot(page, edge)] = handle;
    }
  }
}

}  // namespace quendal::bookscan
