#pragma once

#include <QLineF>
#include <QPointF>

// Where line1 (A to B) meets line2 (C to D): A + s (B - A) = C + t (D - C). False for
// parallel lines, which leave s and t unchanged.
bool lineIntersectionParams(const QLineF& line1, const QLineF& line2, double& s, double& t);

// The s of the above for the line A-B and the line through c and d.
bool lineIntersectionParam(const QLineF& line, const QPointF& c, const QPointF& d, double& s);
