/*
 * Drives qd_bookscan_edit_geometry through whole editing sessions. A reset (kind 0) loads a
 * detection or a default quad into the context; moves (2), constrained moves (3) and straightening
 * (4) then change it, while kind 1 just evaluates it. The context carries corners, boundaries,
 * spine and cached parameters from call to call, and the output receives the handles and the
 * judged geometry. Handles are addressed by index, with 8 for a single page and 19 for a spread.
 * An untouched detection is reported as confirmed, an edited one as manual, and a refusal shows in
 * the message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "bookscan/editor/EditorCurveGeometry.h"
#include "bookscan/editor/GeometryEditorState.h"
#include "tavisk/tavisk_bookscan_geometry_editor.hpp"

namespace quendal::bookscan {
namespace {

constexpr int kEditorWidth = 400;
constexpr int kEditorHeight = 300;

// Needs at least two points, since the step divides by points - 1. Both ends are included: 5
// points over 200 px lie 50 px apart.
EditorPolyline editorLine(EditorPoint from, EditorPoint to, int points) {
  EditorPolyline result;
  for (int i = 0; i < points; ++i) result.push_back(from + (i / double(points - 1)) * (to - from));
  return result;
}

// Builds the four sides clockwise, each starting at the corner where the one before ended, and
// joins them into the outline, so quad, sides and outline agree. Clearing first lets a test
// replace a page that is already filled.
void setPage(qd_bookscan_edited_geometry& g, int page, const EditorPolyline& quad, int samples) {
  g.quad[page] = quad;
  g.boundaries[page].clear();
  for (int j = 0; j < 4; ++j)
    g.boundaries[page].push_back(editorLine(quad[j], quad[(j + 1) % 4], samples));
  g.outline[page] = joinCurves(g.boundaries[page]);
}

// One page from (100,100) to (300,300) whose boundaries are 200 px long, output 200 x 200.
qd_bookscan_edited_geometry detectedPage() {
  qd_bookscan_edited_geometry g;
  g.valid = 1;
  // Set so that confirming the detection can be seen to clear it.
  g.needs_review = 1;
  g.source_width = kEditorWidth;
  g.source_height = kEditorHeight + 200;
  setPage(g, 0, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 5);
  g.output_width_0 = 200;
  g.output_height_0 = 200;
  g.method = "onnx-dominant-page";
  g.message = "detected";
  return g;
}

// A spread split at x = 200; the spine-side boundaries have 17 samples at i / 16.
qd_bookscan_edited_geometry detectedSpread() {
  qd_bookscan_edited_geometry g;
  g.page_count = 2;
  g.valid = 1;
  g.source_width = kEditorWidth;
  g.source_height = kEditorHeight;
  setPage(g, 0, {{20, 20}, {200, 20}, {200, 280}, {20, 280}}, 17);
  setPage(g, 1, {{200, 20}, {380, 20}, {380, 280}, {200, 280}}, 17);
  // Runs top to bottom like page 0's right side; page 1's left side covers the same line from
  // bottom to top.
  g.spine = editorLine({200, 20}, {200, 280}, 17);
  g.method = "onnx-paper-spine-partition";
  return g;
}

class GeometryEditor : public ::testing::Test {
 protected:
  void reset(const qd_bookscan_edited_geometry* source, int width = kEditorWidth,
             int height = kEditorHeight) {
    qd_bookscan_geometry_edit edit;
    edit.kind = 0;
    edit.source = source;
    edit.image_width = width;
    edit.image_height = height;
    qd_bookscan_edit_geometry(&context, &edit, &output);
  }
  // The edit carries no source or image size, so a reset has to come first for the context to hold
  // them.
  void send(int kind, int handle, EditorPoint target = {}) {
    qd_bookscan_geometry_edit edit;
    edit.kind = kind;
    edit.handle = handle;
    edit.x = target.x;
    edit.y = target.y;
    qd_bookscan_edit_geometry(&context, &edit, &output);
  }
  EditorPoint handle(int index) const { return output.handles.at(index); }

  qd_bookscan_edit_context context;
  qd_bookscan_edit_output output;
};

void expectEditorPointNear(EditorPoint actual, EditorPoint expected, double tolerance = 1e-6) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(GeometryEditor, ResetWithoutSourceStartsFromTheInsetQuad) {
  reset(nullptr);
  EXPECT_FALSE(context.two_pages);
  EXPECT_FALSE(context.baseline_usable);
  ASSERT_EQ(output.handles.size(), 8u);
  // Coordinates end at the last pixel, so the 8 % inset is taken of 399 and 299: corner 0 is
  // (31.92, 23.92).
  const double w = kEditorWidth - 1, h = kEditorHeight - 1;
  expectEditorPointNear(handle(0), {0.08 * w, 0.08 * h});
  expectEditorPointNear(handle(2), {0.92 * w, 0.92 * h});
  expectEditorPointNear(handle(4), {0.5 * w, 0.08 * h});  // top middle
  expectEditorPointNear(handle(6), {0.08 * w, 0.5 * h});  // left middle
  EXPECT_EQ(context.spine_handles.size(), 9u);
  ASSERT_EQ(context.page_boundaries[0].size(), 4u);
  for (const auto& boundary : context.page_boundaries[0]) EXPECT_EQ(boundary.size(), 33u);
  EXPECT_EQ(output.geometry.method, "manual");
  EXPECT_EQ(output.geometry.message, "editor-confirmed");
  EXPECT_TRUE(output.geometry.valid);

  reset(nullptr, 1, 1);  // the inset quad still spans W = H = 1
  expectEditorPointNear(context.outer_quad[1], {0.92, 0.08});
  EXPECT_EQ(output.geometry.message, "editor-invalid-corners");
}

TEST_F(GeometryEditor, SourceOfAnotherSizeIsIgnoredButKeepsItsPageMode) {
  qd_bookscan_edited_geometry spread = detectedSpread();
  reset(&spread, kEditorWidth, kEditorHeight + 1);
  EXPECT_FALSE(context.baseline_usable);
  EXPECT_FALSE(context.baseline.valid);
  EXPECT_TRUE(context.two_pages);
  // The reset passed a height of 301, whose last row is 300. That happens to equal kEditorHeight,
  // so no 1 is subtracted here.
  expectEditorPointNear(context.outer_quad[0], {0.08 * (kEditorWidth - 1), 0.08 * kEditorHeight});
}

TEST_F(GeometryEditor, UntouchedDetectionIsConfirmed) {
  const qd_bookscan_edited_geometry page = detectedPage();
  reset(&page, kEditorWidth, kEditorHeight + 200);
  const auto& g = output.geometry;
  EXPECT_EQ(g.method, "manual_confirmed_detection");
  EXPECT_EQ(g.message, "editor-confirmed");
  EXPECT_EQ(g.needs_review, 0);
  EXPECT_TRUE(g.valid);
  EXPECT_EQ(g.quad[0].size(), 4u);
  EXPECT_EQ(g.outline[0].size(), page.outline[0].size());
  EXPECT_EQ(output.page_polygons[0].size(), page.outline[0].size());

  send(2, 0, {100 + 1e-8, 100});  // closer than 1e-7: no move
  EXPECT_EQ(output.geometry.method, "manual_confirmed_detection");
  for (int bad : {-1, 8}) {
    send(2, bad, {10, 10});
    EXPECT_EQ(output.geometry.method, "manual_confirmed_detection") << bad;
  }
  send(4, 0);  // a corner has no curve
  EXPECT_EQ(output.geometry.method, "manual_confirmed_detection");
  send(1, -1);  // any other kind only evaluates
  EXPECT_EQ(output.geometry.method, "manual_confirmed_detection");
}

TEST_F(GeometryEditor, CornerMoveScalesTheOutputWithTheBoundaries) {
  const qd_bookscan_edited_geometry page = detectedPage();
  reset(&page, kEditorWidth, kEditorHeight + 200);
  send(2, 3, {100, 400});  // bottom-left 100 px down
  const auto& g = output.geometry;
  EXPECT_EQ(g.method, "manual");
  EXPECT_TRUE(g.valid) << g.message;
  // The left side grows from 200 to 300 px while the right stays at 200. Their mean of 250 sets
  // the new output height.
  EXPECT_NEAR(curveLength(context.page_boundaries[0][kLeftEdge]), 300, 1e-9);
  EXPECT_EQ(g.output_height_0, 250);  // 200 x 251 / 201
  const double bottom = std::hypot(200, 100);
  // The bottom is now 223.6 px long. Its mean with the top's 200, plus 1, is 212.8, and 200 x
  // 212.8 / 201 rounds to 212.
  EXPECT_EQ(g.output_width_0, std::lround(200 * ((200 + bottom) / 2 + 1) / 201));
  EXPECT_TRUE(context.edited);
  EXPECT_TRUE(context.page_edited[0]);

  // A second refit of the bottom boundary reuses the parameters the first one cached.
  const CurveParameters cached = context.curve_parameters[kBottomEdge];
  ASSERT_EQ(cached.size(), context.page_boundaries[0][kBottomEdge].size());
  send(2, 3, {90, 410});
  // The comparison is exact, so parameters recomputed from the moved samples would fail on a
  // difference in the last bit.
  EXPECT_EQ(context.curve_parameters[kBottomEdge], cached);
}

TEST_F(GeometryEditor, CurveHandles) {
  const qd_bookscan_edited_geometry page = detectedPage();
  reset(&page, kEditorWidth, kEditorHeight + 200);
  // Top handle (index 4): the boundary keeps its shape and gains a bump to the handle.
  send(2, 4, {200, 80});
  const EditorPolyline& top = context.page_boundaries[0][kTopEdge];
  expectEditorPointNear(top.front(), {100, 100});
  expectEditorPointNear(top.back(), {300, 100});
  // The bump changes the arc length, so half the length need not fall on a sample; half a pixel of
  // slack allows for that.
  expectEditorPointNear(pointAtParameter(top, normalizedArcLength(top), 0.5), {200, 80}, 0.5);
  expectEditorPointNear(handle(4), {200, 80});
  EXPECT_TRUE(output.geometry.valid) << output.geometry.message;

  // Right side (index 7): a parabola through the handle; a double click straightens it.
  send(2, 7, {320, 200});
  const EditorPolyline& right = context.page_boundaries[0][kRightEdge];
  bool passes = false;
  for (const EditorPoint& p : right) passes |= pointDistance(p, {320, 200}) < 1e-9;
  EXPECT_TRUE(passes);
  // Straightening puts the samples back on the chord between the side's corners, x = 300, and the
  // handle returns to the middle of that chord.
  send(4, 7);
  for (const EditorPoint& p : context.page_boundaries[0][kRightEdge]) EXPECT_NEAR(p.x, 300, 1e-9);
  expectEditorPointNear(handle(7), {300, 200});
}

TEST_F(GeometryEditor, ConstrainedDragStopsWhereTheGeometryIsStillValid) {
  const qd_bookscan_edited_geometry page = detectedPage();
  reset(&page, kEditorWidth, kEditorHeight + 200);
  send(3, 0, {390, 390});  // top-left across the opposite corner
  EXPECT_TRUE(context.constrained);
  EXPECT_TRUE(output.geometry.valid) << output.geometry.message;
  const EditorPoint stopped = context.outer_quad[0];
  // From (200, 200) onward the corner lies on or past the line joining its neighbours (300, 100)
  // and (100, 300), so the quad stops being convex well before the drag reaches x = 300.
  EXPECT_GT(stopped.x, 100);
  EXPECT_LT(stopped.x, 300);
  // One step further along the way (1/4096 of it) is no longer valid.
  qd_bookscan_edit_context probe = context;
  // The whole drag is 290 px per axis, so 2 / 4096 of it is about 0.14 px. The probe is a copy
  // moved with kind 2, which applies the point without holding it back, and the real context stays
  // as the constrained drag left it.
  const EditorPoint further =
      stopped + (2.0 / 4096) * (EditorPoint{390, 390} - EditorPoint{100, 100});
  qd_bookscan_geometry_edit edit;
  edit.kind = 2;
  edit.handle = 0;
  edit.x = further.x;
  edit.y = further.y;
  qd_bookscan_edit_output probeOutput;
  qd_bookscan_edit_geometry(&probe, &edit, &probeOutput);
  EXPECT_FALSE(probeOutput.geometry.valid);

  const qd_bookscan_edited_geometry spread = detectedSpread();
  reset(&spread);
  ASSERT_EQ(output.handles.size(), 19u);
  send(3, 0, {395, 295});
  // On a spread, kind 3 is not held back as it is on a single page, so the bad corner shows up as
  // a refusal.
  EXPECT_FALSE(context.constrained);
  EXPECT_EQ(output.geometry.message, "editor-invalid-corners");
}

TEST_F(GeometryEditor, SpreadHandlesAndSpineVerdicts) {
  const qd_bookscan_edited_geometry spread = detectedSpread();
  reset(&spread);
  ASSERT_EQ(output.handles.size(), 19u);
  EXPECT_EQ(output.geometry.method, "manual_confirmed_detection");
  // A spread's handles are the 4 outer corners (0 to 3), the 9 spine handles (4 to 12) and 6 curve
  // handles (13 to 18). Corners and spine handles have no curve target, as 3 and 8 show.
  const auto top0 = curveHandleTarget(context, 13);
  ASSERT_TRUE(top0);
  EXPECT_EQ(top0->page, 0);
  EXPECT_EQ(top0->edge, kTopEdge);
  EXPECT_EQ(curveHandleTarget(context, 17)->edge, kLeftEdge);
  EXPECT_EQ(curveHandleTarget(context, 18)->page, 1);
  EXPECT_FALSE(curveHandleTarget(context, 3));
  EXPECT_FALSE(curveHandleTarget(context, 8));
  expectEditorPointNear(context.outer_quad[1], {380, 20});
  // Spine handles resampled along page 0's right boundary: evenly spaced.
  for (int i = 0; i < 9; ++i) expectEditorPointNear(handle(4 + i), {200, 20 + i * 32.5});

  // Each case starts from this copy, so that one move cannot affect the next verdict.
  const qd_bookscan_edit_context start = context;
  // Handle 8 is the spine's middle at (200, 150). Its target x = 24 is 4 px from the left side at
  // x = 20, and y = 320 is past the last row, 299. Handle 7 starts at y = 117.5; moved to y = 80
  // it passes handle 6 at y = 85, so the spine would run back on itself.
  struct {
    EditorPoint target;
    int handleIndex;
    const char* message;
  } const cases[] = {
      {{203, 150}, 8, "editor-confirmed"},
      {{24, 150}, 8, "editor-spine-folded"},    // within 1.5 % of the left side
      {{200, 80}, 7, "editor-spine-folded"},    // above the handle before it
      {{200, 320}, 8, "editor-spine-outside"},  // below the image
  };
  for (const auto& c : cases) {
    context = start;
    send(2, c.handleIndex, c.target);
    EXPECT_EQ(output.geometry.method, "manual") << c.message;
    EXPECT_EQ(output.geometry.message, c.message);
  }
}

TEST_F(GeometryEditor, SpineDragDeformsTheMergedSpineLocally) {
  const qd_bookscan_edited_geometry spread = detectedSpread();
  reset(&spread);
  // Copied, because the drag changes the merged spine in the context.
  const EditorPolyline before = context.merged_spine;
  const CurveParameters scale = context.merged_parameters;
  ASSERT_EQ(before.size(), 17u);
  send(2, 8, {210, 150});  // the middle handle, 10 px right
  const auto at = [&](double q) {
    return pointAtParameter(context.merged_spine, context.merged_parameters, q) -
           pointAtParameter(before, scale, q);
  };
  expectEditorPointNear(at(0.5), {10, 0});
  // The neighbouring handles sit at 3/8 and 5/8. The shift is full at the dragged handle, half
  // midway and zero at the neighbours, so they hold their place.
  expectEditorPointNear(at(7.0 / 16), {5, 0});
  expectEditorPointNear(at(9.0 / 16), {5, 0});
  expectEditorPointNear(at(3.0 / 8), {0, 0});
  expectEditorPointNear(at(5.0 / 8), {0, 0});
  // Both spine-side boundaries follow it.
  const EditorPolyline& right0 = context.page_boundaries[0][kRightEdge];
  // Page 1's left side runs bottom to top and is reversed to match the spine's direction; sample 8
  // of 17 is the middle.
  const EditorPolyline left1 = reversePolyline(context.page_boundaries[1][kLeftEdge]);
  expectEditorPointNear(right0[8], {210, 150});
  expectEditorPointNear(left1[8], {210, 150});
  EXPECT_TRUE(context.page_edited[0] && context.page_edited[1]);
  EXPECT_TRUE(output.geometry.valid) << output.geometry.message;

  // The spine's top ends page 0's top side and starts page 1's, so both must follow it or the
  // sides would no longer meet.
  send(2, 4, {205, 25});  // the top handle: the top boundaries are refitted to it
  expectEditorPointNear(context.merged_spine.front(), {205, 25});
  expectEditorPointNear(context.page_boundaries[0][kTopEdge].back(), {205, 25});
  expectEditorPointNear(context.page_boundaries[1][kTopEdge].front(), {205, 25});
}

TEST_F(GeometryEditor, InnerBoundariesApartMergeInTheMiddle) {
  qd_bookscan_edited_geometry spread = detectedSpread();
  // Page 1 is split 4 px to the right with 5 samples instead of 17.
  setPage(spread, 1, {{204, 20}, {380, 20}, {380, 280}, {204, 280}}, 5);
  reset(&spread);
  // The union of i/16 and i/4 is i/16: 17 samples at x = 202.
  ASSERT_EQ(context.merged_spine.size(), 17u);
  for (const EditorPoint& p : context.merged_spine) EXPECT_NEAR(p.x, 202, 1e-9);
  // Merging leaves page 1 with the parameters of its own 5 samples; the 17 of the union belong to
  // the merged spine.
  EXPECT_EQ(context.spine_parameters[1].size(), 5u);
  EXPECT_DOUBLE_EQ(context.spine_parameters[1][1], 0.25);
}

TEST_F(GeometryEditor, FinalCheckAndNeverResetContext) {
  send(1, -1);
  EXPECT_EQ(output.geometry.message, "editor-invalid-corners");
  EXPECT_FALSE(output.geometry.valid);

  qd_bookscan_edited_geometry page = detectedPage();
  // Apart from this width the page is the one UntouchedDetectionIsConfirmed sees accepted, so the
  // width alone brings the refusal below.
  page.output_width_0 = 1;  // the editor does not judge output sizes; the pipeline does
  reset(&page, kEditorWidth, kEditorHeight + 200);
  EXPECT_EQ(output.geometry.message, "editor-invalid-physical-edges");
  EXPECT_FALSE(output.geometry.valid);

  qd_bookscan_edit_geometry(nullptr, nullptr, &output);  // null pointers touch nothing
  EXPECT_EQ(output.geometry.message, "editor-invalid-physical-edges");
}

// Hostile edits: a move on a context that was never reset ends as an editor failure and leaves
// the context as it was; handle indices at the ends of the integer range name no handle.
TEST_F(GeometryEditor, HostileEditsAreRefusedWithoutHarm) {
  // Subtracting an offset from the lowest index would overflow a signed int, which is undefined
  // behaviour, so a range check has to come before such arithmetic.
  constexpr int kLowest = std::numeric_limits<int32_t>::min();
  constexpr int kHighest = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* name;
    bool resetFirst;
    int kind;
    int handle;
    const char* message;
  } const cases[] = {
      {"move corner 0 of a never-reset context", false, 2, 0, "editor-invalid-curves"},
      {"move corner 1 of a never-reset context", false, 2, 1, "editor-invalid-curves"},
      {"constrained move of corner 3, never reset", false, 3, 3, "editor-invalid-curves"},
      {"straighten the lowest handle, never reset", false, 4, kLowest, "editor-invalid-curves"},
      {"straighten the lowest handle", true, 4, kLowest, "editor-confirmed"},
      {"straighten the highest handle", true, 4, kHighest, "editor-confirmed"},
      {"move the lowest handle", true, 2, kLowest, "editor-confirmed"},
      {"constrained move of the highest handle", true, 3, kHighest, "editor-confirmed"},
  };
  for (const Case& c : cases) {
    // Every case begins with a fresh context. Where a reset follows, it yields a valid default
    // page, which is why the ignored handles end in editor-confirmed.
    context = qd_bookscan_edit_context{};
    if (c.resetFirst) reset(nullptr);
    const qd_bookscan_edit_context before = context;
    send(c.kind, c.handle, {50, 60});
    EXPECT_EQ(output.geometry.message, c.message) << c.name;
    // Stops the test on a size mismatch, as the loop indexes both lists; its tolerance of 0
    // demands corners that are exactly unchanged.
    ASSERT_EQ(context.outer_quad.size(), before.outer_quad.size()) << c.name;
    for (std::size_t i = 0; i < before.outer_quad.size(); ++i)
      expectEditorPointNear(context.outer_quad[i], before.outer_quad[i], 0);
    EXPECT_EQ(context.edited, 0) << c.name;
    if (!c.resetFirst) {
      EXPECT_FALSE(output.geometry.valid) << c.name;
      EXPECT_TRUE(output.handles.empty()) << c.name;
    }
  }
}

}  // namespace
}  // namespace quendal::bookscan
