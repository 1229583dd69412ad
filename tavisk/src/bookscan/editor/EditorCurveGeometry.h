/*
 * Declares the pure geometry that the edit operations are put together from. Curves come in as
 * constant references and go out as new polylines; insertParameter and clampGeometryToImage
 * instead change their arguments in place. A polyline and its CurveParameters form parallel
 * arrays, one parameter per point, so code that adds a point must add its parameter as well. An
 * edit measures a curve by arc length, rebuilds or bends it, joins the page's edges into an
 * outline, fits a quad around that and then runs the tests.
 */
#pragma once

// Geometric building blocks of the page-geometry editor: the validity tests whose thresholds
// decide the editor's verdicts, curves drawn through handles, arc-length parameters and
// resampling, curve deformations, the perspective frame of a quad and the fitting of a corner
// quad around a page outline. Stateless; safe from any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "tavisk/tavisk_bookscan_geometry_editor.hpp"

namespace quendal::bookscan {

using EditorPoint = qd_bookscan_point;
using EditorPolyline = qd_bookscan_polyline;
using CurveParameters = std::vector<double>;
using Homography = std::array<double, 9>;  // row-major, last element 1

// The defaults describe an empty image; buildEditedGeometry refuses a width or height of zero or
// less before it runs a geometric test.
struct ImageSize {
  int32_t width = 0;
  int32_t height = 0;
};

struct BoundingBox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

inline EditorPoint operator+(EditorPoint a, EditorPoint b) { return {a.x + b.x, a.y + b.y}; }
inline EditorPoint operator-(EditorPoint a, EditorPoint b) { return {a.x - b.x, a.y - b.y}; }
inline EditorPoint operator*(double s, EditorPoint a) { return {s * a.x, s * a.y}; }
double pointDistance(EditorPoint a, EditorPoint b);
double cross(EditorPoint a, EditorPoint b);

// Tests.
bool isConvexQuad(const EditorPolyline& points);
bool pointsInsideImage(const EditorPolyline& points, ImageSize size);
bool isSimplePolygon(const EditorPolyline& points);
bool isClosedBoundary(const std::vector<EditorPolyline>& boundaries, ImageSize size);
bool matchesInnerEdge(const EditorPolyline& reference, int32_t edgeIndex,
                      const std::vector<EditorPolyline>& boundaries, ImageSize size);

// Constructions.
EditorPolyline quadraticThroughHandle(EditorPoint start, EditorPoint handle, EditorPoint end);
EditorPolyline spineCurve(const EditorPolyline& outerQuad, const EditorPolyline& spineHandles);
double curveLength(const EditorPolyline& polyline);
// Callers use the values as blend weights from the first point (0) to the last (1).
CurveParameters normalizedArcLength(const EditorPolyline& polyline);
EditorPolyline resampleByArcLength(const EditorPolyline& polyline);
EditorPoint pointAtParameter(const EditorPolyline& polyline, const CurveParameters& parameters,
                             double t);
// Both arguments grow together: the caller loops over the longer polyline and reads the parameter
// at the same index.
void insertParameter(EditorPolyline& polyline, CurveParameters& parameters, double t);
EditorPolyline displaceEnds(const EditorPolyline& polyline, EditorPoint newStart,
                            EditorPoint newEnd, const CurveParameters* parameters);
EditorPolyline bendCurve(const EditorPolyline& polyline, EditorPoint target);
// An empty result means that there is no mapping to use; spineProblem then reports the spine as
// folded.
std::optional<Homography> quadHomography(const EditorPolyline& from, const EditorPolyline& to);
EditorPolyline applyHomography(const Homography& transform, const EditorPolyline& points);
EditorPolyline fitQuadAroundOutline(const EditorPolyline& outline,
                                    const EditorPolyline& referenceQuad, ImageSize size);
EditorPoint edgeHandle(const EditorPolyline& outline, const EditorPolyline& quad, int edge);
BoundingBox boundingBox(const EditorPolyline& points);
EditorPolyline joinCurves(const std::vector<EditorPolyline>& curves);
EditorPolyline reversePolyline(const EditorPolyline& polyline);
EditorPolyline cornersFromBoundaries(const std::vector<EditorPolyline>& boundaries,
                                     const EditorPolyline& quad);
// Width first, then height.
std::array<int32_t, 2> outputSizeFromQuad(const EditorPolyline& quad);
EditorPolyline clampToImage(const EditorPolyline& points, ImageSize size);
// Has to run before the final tests, so that they judge the coordinates that are actually
// returned.
void clampGeometryToImage(qd_bookscan_edited_geometry& geometry);

}  // namespace quendal::bookscan
