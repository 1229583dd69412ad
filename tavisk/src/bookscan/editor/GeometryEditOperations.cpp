/*
 * Applies one edit to an editing context and returns the geometry that follows from it. The entry
 * point copies the context, evaluate changes the copy according to the kind of edit,
 * buildEditedGeometry assembles and tests the pages, and revalidateEditedGeometry puts the result
 * through the pipeline's own check. The context is the state that all steps share, and a reset
 * must fill it before a move. A geometry that fails the tests is still a completed call: the moved
 * context is kept and the output carries the reason, while an exception leaves the context as it
 * was.
 */
#include "bookscan/editor/GeometryEditOperations.h"

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "bookscan/editor/GeometryEditorState.h"
#include "bookscan/editor/SpreadSpineModel.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace quendal::bookscan {
namespace {

// A shorter move counts as none, so the edited flags stay clear and an untouched detection remains
// in use.
constexpr double kNoMove = 1e-7;
// Twelve halvings narrow the answer to 1/4096 of the drag, which is about one pixel on a drag of
// 4096 pixels.
constexpr int kBisectionSteps = 12;

bool finite(EditorPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double meanLength(const EditorPolyline& a, const EditorPolyline& b) {
  return 0.5 * (curveLength(a) + curveLength(b));
}

// Output sizes follow the boundary lengths, never below 2.
int32_t scaledSize(int32_t size, double newLength, double oldLength) {
  // Adding 1 to both lengths keeps the division defined when the old curve had no length. A size
  // of 1000 with a length that grows from 499 to 599 becomes 1000 * 600 / 500 = 1200.
  const long scaled = std::lround(size * (newLength + 1) / (oldLength + 1));
  return static_cast<int32_t>(std::max(scaled, 2L));
}

ImageSize imageSizeOf(const qd_bookscan_edit_context& context) {
  return {context.image_size[0], context.image_size[1]};
}

bool baselineConfirms(const qd_bookscan_edit_context& context) {
  return context.baseline.valid && baselineMatchesMode(context);
}

// Boundary number corner starts at the moved corner and boundary number before ends there, so both
// are refitted while their far ends stay in place. For corner 0 these are boundaries 0 and 3. In a
// spread, corners 1 and 2 belong to page 1, and corners 0 and 3 to page 0.
void moveCorner(qd_bookscan_edit_context& context, int corner, EditorPoint target) {
  if (pointDistance(target, context.outer_quad[corner]) < kNoMove) return;
  const int page = context.two_pages && (corner == 1 || corner == 2) ? 1 : 0;
  const int before = (corner + 3) % 4;
  // The copy must be taken before the refits, because the output size is scaled by the ratio of
  // new to old lengths.
  const std::vector<EditorPolyline> oldBoundaries = context.page_boundaries[page];
  context.outer_quad[corner] = target;
  auto& boundaries = context.page_boundaries[page];
  if (boundaries.size() == 4) {
    const EditorPoint ownEnd = boundaries[corner].empty() ? target : boundaries[corner].back();
    refitCurveEnds(context, page, corner, target, ownEnd);
    const EditorPoint ownStart = boundaries[before].empty() ? target : boundaries[before].front();
    refitCurveEnds(context, page, before, ownStart, target);
  }
  context.page_edited[page] = 1;
  int32_t& width = context.page_sizes[page][0];
  int32_t& height = context.page_sizes[page][1];
  // A page without a known size stays without one; buildEditedGeometry then derives it from the
  // fitted quad.
  if (oldBoundaries.size() == 4 && boundaries.size() == 4 && width > 0 && height > 0) {
    height = scaledSize(height, meanLength(boundaries[kLeftEdge], boundaries[kRightEdge]),
                        meanLength(oldBoundaries[kLeftEdge], oldBoundaries[kRightEdge]));
    width = scaledSize(width, meanLength(boundaries[kTopEdge], boundaries[kBottomEdge]),
                       meanLength(oldBoundaries[kTopEdge], oldBoundaries[kBottomEdge]));
  }
  updateCurveHandles(context);
  context.edited = 1;
}

// Side edges, and any edge that is being straightened, are rebuilt as a parabola over their chord,
// which discards their old shape. The other edges go through bendCurve, which starts from the
// existing curve.
void moveCurveHandle(qd_bookscan_edit_context& context, int handle, EditorPoint target,
                     bool midpoint) {
  const auto where = curveHandleTarget(context, handle);
  if (!where) return;
  const int page = where->page, edge = where->edge;
  const int slot = curveHandleSlot(page, edge);
  // Straightening must go on even if the handle already lies at the target, since the curve on
  // either side of it may still be uneven.
  if (!midpoint && pointDistance(target, context.curve_handles[slot]) < kNoMove) return;
  auto& boundaries = context.page_boundaries[page];
  if (boundaries.size() != 4) return;
  const EditorPolyline original = boundaries[edge];
  EditorPolyline& boundary = boundaries[edge];
  const bool side = edge == kLeftEdge || edge == kRightEdge;
  if (side || midpoint) {
    if (original.empty()) return;
    CurveParameters t = normalizedArcLength(original);
    // Guarantees a vertex at the middle, the one place where the parabola reaches the target
    // exactly.
    insertParameter(boundary, t, 0.5);
    const EditorPoint first = original.front(), last = original.back();
    // The lift is the target's offset from the middle of the chord. Its weight 4t(1 - t) is 0 at
    // both ends, which therefore stay put, and 1 at t = 0.5. With ends (0,0) and (0,100) and
    // target (10,50) the lift is (10,0), and the point at t = 0.25 lands on (7.5,25). A target in
    // the middle of the chord gives no lift and so a straight line.
    const EditorPoint lift = target - 0.5 * (first + last);
    for (std::size_t i = 0; i < boundary.size(); ++i) {
      boundary[i] = (1 - t[i]) * first + t[i] * last + 4 * t[i] * (1 - t[i]) * lift;
    }
  } else {
    boundary = bendCurve(original, target);
  }
  EditorPolyline& reference = context.inner_boundary[page];
  // The inner reference curve has to follow the edge it belongs to, or matchesInnerEdge would
  // compare it with a boundary that has moved away. Equal point counts are required because the
  // boundary's parameters are used to look up points on the reference.
  if (edge == context.inner_edge[page] && reference.size() == original.size() &&
      !original.empty()) {
    const CurveParameters t = normalizedArcLength(original);
    EditorPolyline sampled = original;
    CurveParameters sampledParameters = t;
    // Repeats the insertion made in the boundary, so that index j means the same place in both
    // curves and their difference is the displacement.
    insertParameter(sampled, sampledParameters, 0.5);
    EditorPolyline moved;
    moved.reserve(sampled.size());
    for (std::size_t j = 0; j < sampled.size() && j < boundary.size(); ++j) {
      moved.push_back(pointAtParameter(reference, t, sampledParameters[j]) +
                      (boundary[j] - sampled[j]));
    }
    reference = std::move(moved);
  }
  // The stored parameters belong to the points that were just replaced.
  context.curve_parameters[page * 4 + edge].clear();
  context.curve_handles[slot] = target;
  context.page_edited[page] = 1;
  context.edited = 1;
}

// The spine handles must stay inside the outer quad's frame and strictly descend it.
const char* spineProblem(const qd_bookscan_edit_context& context) {
  const EditorPolyline& spine = context.spine_handles;
  if (spine.size() < 2 || !pointsInsideImage(spine, imageSizeOf(context))) {
    return "editor-spine-outside";
  }
  // In the unit square the limits no longer depend on the size or perspective of the quad: x runs
  // from 0 to 1 across the spread and y from top to bottom.
  const auto toUnit = quadHomography(context.outer_quad, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  if (!toUnit) return "editor-spine-folded";
  double previous = -std::numeric_limits<double>::infinity();
  for (const EditorPoint& p : applyHomography(*toUnit, spine)) {
    // Written as a negated conjunction so that a NaN coordinate is refused as well. Heights 0.2,
    // 0.5, 0.5 fail at the third handle, because 0.5 is not above 0.50001.
    if (!(p.x > 0.015 && p.x < 0.985 && p.y > previous + 1e-5)) return "editor-spine-folded";
    previous = p.y;
  }
  return nullptr;
}

void setOutputSize(qd_bookscan_edited_geometry& geometry, int page, int32_t width, int32_t height) {
  (page == 0 ? geometry.output_width_0 : geometry.output_width_1) = width;
  (page == 0 ? geometry.output_height_0 : geometry.output_height_1) = height;
}

std::array<int32_t, 2> outputSize(const qd_bookscan_edited_geometry& geometry, int page) {
  return page == 0 ? std::array<int32_t, 2>{geometry.output_width_0, geometry.output_height_0}
                   : std::array<int32_t, 2>{geometry.output_width_1, geometry.output_height_1};
}

// Returns the detection itself as a manual result, taking from the context only the boundaries and
// sizes that the detection lacks.
qd_bookscan_edited_geometry confirmedGeometry(const qd_bookscan_edit_context& context) {
  qd_bookscan_edited_geometry result = context.baseline;
  result.method = "manual_confirmed_detection";
  result.needs_review = 0;
  result.message = "editor-confirmed";
  for (int page = 0; page < editorPageCount(context); ++page) {
    if (result.boundaries[page].size() != 4) {
      result.boundaries[page] = pageBoundaries(context, page);
    }
    const auto size = outputSize(result, page);
    // The size is replaced only if both values are negative; otherwise the detected pair is kept.
    if (size[0] < 0 && size[1] < 0) {
      setOutputSize(result, page, context.page_sizes[page][0], context.page_sizes[page][1]);
    }
  }
  clampGeometryToImage(result);
  const ImageSize image = imageSizeOf(context);
  for (int page = 0; page < editorPageCount(context); ++page) {
    if (!isClosedBoundary(result.boundaries[page], image) ||
        !matchesInnerEdge(result.analysis_inner_boundary[page], result.analysis_inner_edge[page],
                          result.boundaries[page], image)) {
      result.valid = 0;
      result.message = "editor-invalid-physical-edges";
      break;
    }
  }
  return result;
}

Polyline toFloatPolyline(const EditorPolyline& points) {
  Polyline result;
  result.reserve(points.size());
  for (const EditorPoint& p : points) {
    result.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
  }
  return result;
}

}  // namespace

// Handles are numbered corners first, then the spine handles of a spread, then the curve handles.
// With three spine handles, 4 to 6 lie on the spine and 7 is the first curve handle; on a single
// page curve handles start at 4.
void moveHandle(qd_bookscan_edit_context& context, int handle, EditorPoint target, bool midpoint) {
  // Cleared before the target is examined, so even an ignored move drops the mark of an earlier
  // constrained one.
  context.constrained = 0;
  if (!finite(target)) return;
  const int spineHandles = static_cast<int>(context.spine_handles.size());
  if (handle >= 0 && handle < 4) {
    moveCorner(context, handle, target);
  } else if (context.two_pages && handle >= 4 && handle < 4 + spineHandles) {
    if (moveSpineHandle(context, handle, target)) context.edited = 1;
  } else {
    moveCurveHandle(context, handle, target, midpoint);
  }
}

// Moves the handle as far towards the target as the geometry stays valid, by bisecting the
// fraction of the way. The handle must be a valid index into editHandles; evaluate checks this.
void constrainedMove(qd_bookscan_edit_context& context, int handle, EditorPoint target) {
  const int spineHandles = static_cast<int>(context.spine_handles.size());
  // Bisection needs a valid starting point, so a move from an invalid geometry is applied in full.
  // So are the lower handles of a spread: with three spine handles, 0 to 10 move without
  // constraint.
  if ((context.two_pages && handle < spineHandles + 8) || !buildEditedGeometry(context).valid) {
    moveHandle(context, handle, target, false);
    return;
  }
  const EditorPoint start = editHandles(context)[handle];
  const qd_bookscan_edit_context backup = context;
  moveHandle(context, handle, target, false);
  if (buildEditedGeometry(context).valid) return;
  // If no trial succeeds, the context returns to the state before the move.
  qd_bookscan_edit_context best = backup;
  double lo = 0, hi = 1;
  for (int step = 0; step < kBisectionSteps; ++step) {
    // Every trial starts from the backup, because moves reshape curves and rescale page sizes, and
    // would otherwise add up. If the geometry holds up to 0.3 of the way, the trials run 0.5
    // (fails), 0.25 (holds), 0.375 (fails) and close in on 0.3 from there.
    context = backup;
    const double f = (lo + hi) / 2;
    moveHandle(context, handle, start + f * (target - start), false);
    if (buildEditedGeometry(context).valid) {
      best = context;
      lo = f;
    } else {
      hi = f;
    }
  }
  context = std::move(best);
  // Set last, since moveHandle has cleared the flag in every saved trial.
  context.constrained = 1;
}

// Each early return leaves valid at its default and names the reason in message; only the last
// step sets it to 1.
qd_bookscan_edited_geometry buildEditedGeometry(const qd_bookscan_edit_context& context) {
  qd_bookscan_edited_geometry result;
  const ImageSize image = imageSizeOf(context);
  result.source_width = image.width;
  result.source_height = image.height;
  result.page_count = editorPageCount(context);
  result.needs_review = 0;
  result.partial = context.partial;
  result.boundary_risk = context.baseline.boundary_risk;
  result.experimental_partition = context.baseline.experimental_partition;
  result.method = "manual";
  result.message = "editor-confirmed";
  if (image.width <= 0 || image.height <= 0 || !pointsInsideImage(context.outer_quad, image) ||
      !isConvexQuad(context.outer_quad)) {
    result.message = "editor-invalid-corners";
    return result;
  }
  // An untouched detection skips the spine and curve tests below and is checked by
  // confirmedGeometry instead.
  if (!context.edited && baselineConfirms(context)) return confirmedGeometry(context);
  if (context.two_pages) {
    if (const char* problem = spineProblem(context)) {
      result.message = problem;
      return result;
    }
  }
  const qd_bookscan_edited_geometry& baseline = context.baseline;
  for (int page = 0; page < editorPageCount(context); ++page) {
    result.boundaries[page] = pageBoundaries(context, page);
    result.analysis_inner_boundary[page] = context.inner_boundary[page];
    result.analysis_inner_edge[page] = context.inner_edge[page];
    result.outline[page] = joinCurves(result.boundaries[page]);
    result.quad[page] = fitQuadAroundOutline(result.outline[page], pageQuad(context, page), image);
    const int32_t width = context.page_sizes[page][0], height = context.page_sizes[page][1];
    if (width > 0 && height > 0) {
      setOutputSize(result, page, width, height);
    } else {
      const auto fromQuad = outputSizeFromQuad(result.quad[page]);
      setOutputSize(result, page, fromQuad[0], fromQuad[1]);
    }
    // In a spread where only the other page was changed, this page gets its detected quad,
    // outline, size and boundaries back instead of the refitted ones.
    if (!context.page_edited[page] && baselineConfirms(context)) {
      result.quad[page] = baseline.quad[page];
      if (baseline.outline[page].size() >= 3) result.outline[page] = baseline.outline[page];
      const auto size = outputSize(baseline, page);
      setOutputSize(result, page, size[0], size[1]);
      if (baseline.boundaries[page].size() == 4)
        result.boundaries[page] = baseline.boundaries[page];
    }
  }
  if (context.two_pages) {
    result.spine = context.spine_handles;
    // Both ends exist here, because spineProblem has already refused fewer than two handles.
    result.spine_top = context.spine_handles.front();
    result.spine_bottom = context.spine_handles.back();
  }
  clampGeometryToImage(result);
  for (int page = 0; page < editorPageCount(context); ++page) {
    if (!isConvexQuad(result.quad[page]) || !pointsInsideImage(result.outline[page], image) ||
        !isSimplePolygon(result.outline[page]) ||
        !matchesInnerEdge(result.analysis_inner_boundary[page], result.analysis_inner_edge[page],
                          result.boundaries[page], image)) {
      result.message = "editor-invalid-curves";
      return result;
    }
  }
  result.valid = 1;
  return result;
}

// Converts the geometry to the pipeline's types and lets the pipeline judge it. This can only
// withdraw validity, and a geometry that is already invalid keeps its more specific message.
void revalidateEditedGeometry(qd_bookscan_edited_geometry& geometry) {
  if (!geometry.valid) return;
  DetectionResult detection;
  detection.valid = true;
  detection.sourceWidth = geometry.source_width;
  detection.sourceHeight = geometry.source_height;
  for (int page = 0; page < geometry.page_count && page < 2; ++page) {
    if (geometry.quad[page].size() != 4) {
      geometry.valid = 0;
      geometry.message = "editor-invalid-corners";
      return;
    }
    PageGeometry pageGeometry;
    for (int i = 0; i < 4; ++i) {
      pageGeometry.quad[i] = {static_cast<float>(geometry.quad[page][i].x),
                              static_cast<float>(geometry.quad[page][i].y)};
    }
    pageGeometry.outline = toFloatPolyline(geometry.outline[page]);
    const auto size = outputSize(geometry, page);
    pageGeometry.outputWidth = size[0];
    pageGeometry.outputHeight = size[1];
    // Any other number of boundaries leaves the page's edges at their defaults.
    if (geometry.boundaries[page].size() == 4) {
      for (int edge = 0; edge < 4; ++edge) {
        pageGeometry.boundaries[edge] = toFloatPolyline(geometry.boundaries[page][edge]);
      }
    }
    pageGeometry.analysisInnerEdge = toFloatPolyline(geometry.analysis_inner_boundary[page]);
    pageGeometry.analysisInnerEdgeIndex = geometry.analysis_inner_edge[page];
    detection.pages.push_back(std::move(pageGeometry));
  }
  // Filled by the pipeline but not passed on; the caller gets a fixed message key.
  std::string explanation;
  if (!BookPipeline::validateGeometry(detection, geometry.source_width, geometry.source_height,
                                      explanation)) {
    geometry.valid = 0;
    geometry.message = "editor-invalid-physical-edges";
  }
}

namespace {

// A context that was never reset has no corners to move; a move on it ends as an editor failure.
void requireResetContext(const qd_bookscan_edit_context& context) {
  if (context.outer_quad.size() != 4) throw std::logic_error("The geometry editor was not reset");
}

// A kind without a case changes nothing, but the output is still built, which makes it a plain
// query of the current state.
qd_bookscan_edit_output evaluate(qd_bookscan_edit_context& working,
                                 const qd_bookscan_geometry_edit& edit) {
  switch (edit.kind) {
    case 0:
      // Starting from a fresh context keeps flags and curves of the previous image out of the new
      // one. A null source loads an empty geometry.
      working = qd_bookscan_edit_context{};
      loadEditSource(working, edit.source != nullptr ? *edit.source : qd_bookscan_edited_geometry{},
                     {edit.image_width, edit.image_height});
      break;
    case 2:
    case 3:
      requireResetContext(working);
      // A handle out of range is ignored, and the output then describes the unchanged context.
      if (edit.handle >= 0 && edit.handle < static_cast<int>(editHandles(working).size())) {
        if (edit.kind == 3) {
          constrainedMove(working, edit.handle, {edit.x, edit.y});
        } else {
          moveHandle(working, edit.handle, {edit.x, edit.y}, false);
        }
      }
      break;
    case 4:
      requireResetContext(working);
      if (const auto where = curveHandleTarget(working, edit.handle)) {
        const auto& boundaries = working.page_boundaries[where->page];
        if (boundaries.size() == 4 && boundaries[where->edge].size() >= 2) {
          const EditorPolyline& boundary = boundaries[where->edge];
          // The middle of the chord as target makes the lift zero, so the edge becomes straight:
          // ends (0,0) and (100,0) give the target (50,0).
          moveHandle(working, edit.handle, 0.5 * (boundary.front() + boundary.back()), true);
        }
      }
      break;
    default:
      break;
  }
  qd_bookscan_edit_output output;
  output.geometry = buildEditedGeometry(working);
  revalidateEditedGeometry(output.geometry);
  output.handles = editHandles(working);
  // As long as nothing was edited, the polygons show the detected boundaries rather than those
  // rebuilt from the context.
  const bool showDetection = !working.edited && baselineConfirms(working);
  for (int page = 0; page < editorPageCount(working); ++page) {
    const auto& detected = working.baseline.boundaries[page];
    output.page_polygons[page] = showDetection && detected.size() == 4
                                     ? joinCurves(detected)
                                     : joinCurves(pageBoundaries(working, page));
  }
  return output;
}

}  // namespace
}  // namespace quendal::bookscan

void qd_bookscan_edit_geometry(qd_bookscan_edit_context* context,
                               const qd_bookscan_geometry_edit* edit,
                               qd_bookscan_edit_output* output) {
  if (context == nullptr || edit == nullptr || output == nullptr) return;
  try {
    // All work happens on a copy, and both results are stored only after evaluate has returned, so
    // an exception cannot leave a half-applied edit behind.
    qd_bookscan_edit_context working = *context;
    qd_bookscan_edit_output result = quendal::bookscan::evaluate(working, *edit);
    *output = std::move(result);
    *context = std::move(working);
  } catch (const std::exception&) {
    // The failure output takes its image size from the unchanged context, not from the edit that
    // failed.
    qd_bookscan_edit_output failed;
    failed.geometry.source_width = context->image_size[0];
    failed.geometry.source_height = context->image_size[1];
    failed.geometry.message = "editor-invalid-curves";
    *output = std::move(failed);
  }
}
