/*
 * Keeps one spine for both pages of a spread and carries every change of it over to the two pages'
 * curves. The merge averages the two spine sides and records where each page's samples lie on the
 * common scale; a handle drag bends a copy of that spine, and the propagation step shifts the page
 * samples by the difference between the old and the new spine. The stored merged spine must
 * therefore stay the old one until both pages have followed. Inside these functions spine curves
 * run top to bottom, and page 1's are reversed on reading and on storing.
 */
#include "bookscan/editor/SpreadSpineModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bookscan/editor/GeometryEditorState.h"

namespace quendal::bookscan {
namespace {

// The boundary of a page that lies along the spine, and the edge index its reference has there.
int spineSideEdge(int page) { return page == 0 ? kRightEdge : kLeftEdge; }

// The inner reference may belong to another edge of the page; only one on the spine side with at
// least two points moves with the spine.
bool hasSpineSideReference(const qd_bookscan_edit_context& context, int page) {
  return context.inner_edge[page] == spineSideEdge(page) &&
         context.inner_boundary[page].size() >= 2;
}

// Page 0's right boundary as stored; page 1's left boundary turned to run top to bottom.
EditorPolyline spineSideCurve(const qd_bookscan_edit_context& context, int page) {
  const auto& boundaries = context.page_boundaries[page];
  if (boundaries.size() != 4) return {};
  const EditorPolyline& curve = boundaries[spineSideEdge(page)];
  return page == 0 ? curve : reversePolyline(curve);
}

// Takes a curve running top to bottom and turns page 1's back to its stored direction. A page
// without four boundaries is left as it is.
void storeSpineSideCurve(qd_bookscan_edit_context& context, int page, EditorPolyline curve) {
  auto& boundaries = context.page_boundaries[page];
  if (boundaries.size() != 4) return;
  boundaries[spineSideEdge(page)] = page == 0 ? std::move(curve) : reversePolyline(curve);
}

// Does not look at which edge the reference belongs to, so callers have to check the inner edge
// themselves.
EditorPolyline spineSideReference(const qd_bookscan_edit_context& context, int page) {
  const EditorPolyline& reference = context.inner_boundary[page];
  return page == 0 ? reference : reversePolyline(reference);
}

void storeSpineSideReference(qd_bookscan_edit_context& context, int page,
                             EditorPolyline reference) {
  context.inner_boundary[page] = page == 0 ? std::move(reference) : reversePolyline(reference);
}

// Four entries per page: page 1's left edge is at 1 * 4 + 3 = 7.
CurveParameters& curveCache(qd_bookscan_edit_context& context, int page, int edge) {
  return context.curve_parameters[page * 4 + edge];
}

// Each value's place on the merged scale: the merged parameter of its position in the union.
CurveParameters placeOnMergedScale(const CurveParameters& values, const CurveParameters& merged,
                                   const CurveParameters& mergedScale) {
  CurveParameters placed;
  placed.reserve(values.size());
  for (double value : values) {
    const std::size_t position =
        std::lower_bound(merged.begin(), merged.end(), value) - merged.begin();
    // The values come from the union itself, so the search finds each one exactly; the clamp
    // covers a scale shorter than the union. An empty scale has no last entry, so the caller
    // handles that case separately.
    placed.push_back(mergedScale[std::min(position, mergedScale.size() - 1)]);
  }
  return placed;
}

// Moves each point by the displacement of the merged spine at the point's parameter.
void followSpine(EditorPolyline& points, const CurveParameters& parameters,
                 const EditorPolyline& oldSpine, const CurveParameters& oldParameters,
                 const EditorPolyline& newSpine, const CurveParameters& newParameters) {
  const std::size_t count = std::min(points.size(), parameters.size());
  for (std::size_t i = 0; i < count; ++i) {
    const double q = parameters[i];
    // Only the difference between the spines is added, so a page sample keeps its own distance
    // from the merged spine.
    points[i] = points[i] + (pointAtParameter(newSpine, newParameters, q) -
                             pointAtParameter(oldSpine, oldParameters, q));
  }
}

}  // namespace

void mergeSpreadSpine(qd_bookscan_edit_context& context) {
  const EditorPolyline a = spineSideCurve(context, 0);
  const EditorPolyline b = spineSideCurve(context, 1);
  const EditorPolyline referenceA = spineSideReference(context, 0);
  const EditorPolyline referenceB = spineSideReference(context, 1);

  // When the reference has a point for each curve sample, its arc length sets the parameters, so a
  // curve sample and its reference point share one parameter and later move by the same amount.
  const CurveParameters parametersA =
      context.inner_edge[0] == kRightEdge && referenceA.size() == a.size()
          ? normalizedArcLength(referenceA)
          : normalizedArcLength(a);
  const CurveParameters parametersB =
      context.inner_edge[1] == kLeftEdge && referenceB.size() == b.size()
          ? normalizedArcLength(referenceB)
          : normalizedArcLength(b);
  std::optional<CurveParameters> referenceParameters[2];
  if (hasSpineSideReference(context, 0)) {
    referenceParameters[0] =
        referenceA.size() == a.size() ? parametersA : normalizedArcLength(referenceA);
  }
  if (hasSpineSideReference(context, 1)) {
    referenceParameters[1] =
        referenceB.size() == b.size() ? parametersB : normalizedArcLength(referenceB);
  }

  CurveParameters merged = parametersA;
  merged.insert(merged.end(), parametersB.begin(), parametersB.end());
  for (const auto& parameters : referenceParameters) {
    if (parameters) merged.insert(merged.end(), parameters->begin(), parameters->end());
  }
  // Sorting and removing exact duplicates gives every sample of either page one entry. {0, 0.5, 1}
  // and {0, 0.25, 1} become {0, 0.25, 0.5, 1}, and the spine gets four points.
  std::sort(merged.begin(), merged.end());
  merged.erase(std::unique(merged.begin(), merged.end()), merged.end());

  EditorPolyline spine;
  spine.reserve(merged.size());
  for (double e : merged) {
    spine.push_back(0.5 *
                    (pointAtParameter(a, parametersA, e) + pointAtParameter(b, parametersB, e)));
  }
  context.merged_spine = spine;
  // Averaging changes the lengths between points, so the union values are not arc fractions of the
  // new spine. The scale is measured again and each page's values are moved onto it by their
  // position in the union.
  context.merged_parameters = normalizedArcLength(spine);
  if (merged.empty()) {
    context.spine_parameters[0].clear();
    context.spine_parameters[1].clear();
    context.inner_parameters[0].clear();
    context.inner_parameters[1].clear();
  } else {
    const CurveParameters& scale = context.merged_parameters;
    context.spine_parameters[0] = placeOnMergedScale(parametersA, merged, scale);
    context.spine_parameters[1] = placeOnMergedScale(parametersB, merged, scale);
    for (int page = 0; page < 2; ++page) {
      context.inner_parameters[page] =
          referenceParameters[page] ? placeOnMergedScale(*referenceParameters[page], merged, scale)
                                    : CurveParameters{};
    }
  }
  // The page curves themselves are not changed by the merge. With fewer than two samples the
  // earlier spine handles stay.
  EditorPolyline handles = resampleByArcLength(context.merged_spine);
  if (handles.size() >= 2) context.spine_handles = std::move(handles);
}

bool moveSpineHandle(qd_bookscan_edit_context& context, int handle, EditorPoint target) {
  // The index must be that of a spine handle, since it is used without a range check; the four
  // corners come before them.
  const int k = handle - 4;
  const EditorPoint old = context.spine_handles[k];
  if (pointDistance(target, old) < 1e-7) return false;
  context.spine_handles[k] = target;

  EditorPolyline spine = context.merged_spine;
  CurveParameters parameters = context.merged_parameters;
  const double spans = static_cast<double>(context.spine_handles.size()) - 1;
  // Handles are evenly spaced along the spine: with nine of them, k = 4 lies at 4 / 8 = 0.5.
  const double o = k / spans;
  // The dragged parameter is inserted into the spine copy, the page curves and their references
  // before anything bends, so that the peak of the bend does not fall between two samples.
  insertParameter(spine, parameters, o);
  for (int page = 0; page < 2; ++page) {
    EditorPolyline curve = spineSideCurve(context, page);
    insertParameter(curve, context.spine_parameters[page], o);
    storeSpineSideCurve(context, page, std::move(curve));
    if (hasSpineSideReference(context, page)) {
      EditorPolyline reference = spineSideReference(context, page);
      insertParameter(reference, context.inner_parameters[page], o);
      storeSpineSideReference(context, page, std::move(reference));
    }
  }
  const EditorPoint shift = target - old;
  for (std::size_t i = 0; i < spine.size(); ++i) {
    // w is the distance in handle spacings. The weight is 1 at the handle, 0.5 halfway to the next
    // one and 0 from there on, so the neighbouring handles' places on the spine stay still.
    const double w = std::abs(parameters[i] - o) * spans;
    if (w < 1) spine[i] = spine[i] + (0.5 * std::cos(std::numbers::pi * w) + 0.5) * shift;
  }
  // The old spine is still in the context here, and the propagation needs it to measure the
  // displacement.
  propagateSpine(context, spine, parameters);
  context.page_edited[0] = 1;
  context.page_edited[1] = 1;
  updateCurveHandles(context);
  return true;
}

void propagateSpine(qd_bookscan_edit_context& context, const EditorPolyline& newSpine,
                    const CurveParameters& newParameters) {
  const EditorPolyline& oldSpine = context.merged_spine;
  const CurveParameters& oldParameters = context.merged_parameters;
  for (int page = 0; page < 2; ++page) {
    if (context.page_boundaries[page].size() != 4) continue;
    EditorPolyline curve = spineSideCurve(context, page);
    followSpine(curve, context.spine_parameters[page], oldSpine, oldParameters, newSpine,
                newParameters);
    if (hasSpineSideReference(context, page)) {
      EditorPolyline reference = spineSideReference(context, page);
      followSpine(reference, context.inner_parameters[page], oldSpine, oldParameters, newSpine,
                  newParameters);
      storeSpineSideReference(context, page, std::move(reference));
    }
    if (curve.empty()) continue;
    const EditorPoint top = curve.front(), bottom = curve.back();
    storeSpineSideCurve(context, page, std::move(curve));
    auto& boundaries = context.page_boundaries[page];
    const auto ownFirst = [&](int edge) {
      return boundaries[edge].empty() ? EditorPoint{} : boundaries[edge].front();
    };
    const auto ownLast = [&](int edge) {
      return boundaries[edge].empty() ? EditorPoint{} : boundaries[edge].back();
    };
    // Top and bottom meet the spine at different ends because the sides run round the page: page
    // 0's top ends there and its bottom starts there, and on page 1 it is the other way round. The
    // outer ends keep their places.
    if (page == 0) {
      refitCurveEnds(context, 0, kTopEdge, ownFirst(kTopEdge), top);
      refitCurveEnds(context, 0, kBottomEdge, bottom, ownLast(kBottomEdge));
    } else {
      refitCurveEnds(context, 1, kTopEdge, top, ownLast(kTopEdge));
      refitCurveEnds(context, 1, kBottomEdge, ownFirst(kBottomEdge), bottom);
    }
  }
  // Replaced only after both pages have moved, since the old spine and scale are read for each of
  // them.
  context.merged_spine = newSpine;
  context.merged_parameters = newParameters;
  // The spine sides have new shapes, perhaps with the same number of samples, which the size test
  // in refitCurveEnds would not notice.
  curveCache(context, 0, kRightEdge).clear();
  curveCache(context, 1, kLeftEdge).clear();
}

void refitCurveEnds(qd_bookscan_edit_context& context, int page, int edge, EditorPoint newStart,
                    EditorPoint newEnd) {
  auto& boundaries = context.page_boundaries[page];
  if (boundaries.size() != 4) return;
  EditorPolyline& boundary = boundaries[edge];
  CurveParameters& cache = curveCache(context, page, edge);
  // Parameters are kept from one refit to the next and measured again only when the sample count
  // differs. Code that replaces a boundary with another of equal length must clear its entry.
  if (cache.size() != boundary.size()) cache = normalizedArcLength(boundary);
  const EditorPolyline old = boundary;
  boundary = displaceEnds(old, newStart, newEnd, &cache);
  EditorPolyline& reference = context.inner_boundary[page];
  // A reference with one point per boundary sample takes each sample's displacement, so the gap
  // between the two stays the same.
  if (context.inner_edge[page] == edge && reference.size() == old.size() &&
      boundary.size() == old.size()) {
    for (std::size_t j = 0; j < reference.size(); ++j) {
      reference[j] = reference[j] + (boundary[j] - old[j]);
    }
  }
}

}  // namespace quendal::bookscan
