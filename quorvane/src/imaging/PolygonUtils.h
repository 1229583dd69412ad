#pragma once

#include <QPointF>
#include <QPolygonF>
#include <utility>
#include <vector>

// Snapping, tolerant comparison and hulls of the outlines the stages store.
namespace imageproc::PolygonUtils {

using Edge = std::pair<QPointF, QPointF>;

// Every coordinate snapped to the nearest multiple of 1/4096.
QPolygonF round(const QPolygonF& polygon);

// Equal edge sets within 1/4096 per coordinate, whatever the starting point, direction or
// doubled points; polygons with fewer than two points equal only each other.
bool fuzzyCompare(const QPolygonF& first, const QPolygonF& second);

// Counter-clockwise (y up) hull with its first point repeated at the end.
QPolygonF convexHull(std::vector<QPointF> points);

// The closed polygon's edges, each from its smaller to its larger point, without
// zero-length ones.
std::vector<Edge> normalizedEdges(const QPolygonF& polygon);

bool edgeLessThan(const Edge& first, const Edge& second);

}  // namespace imageproc::PolygonUtils
