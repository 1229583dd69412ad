#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include "core/Margins.h"

class ImageTransformation;

namespace page_layout {

class Alignment;
class Params;

// The margins stage's geometry. Boxes are in the page's transformed pixels; millimetres are
// measured on the source image at its own resolution (source pixels when it has none).

// Source pixels to millimetres at the source's own resolution.
QTransform pixelsToMM(const ImageTransformation& xform);

// The rect's true side lengths in millimetres, measured after undoing the transformation, so a
// box on a deskewed page keeps its physical size.
QSizeF rectSizeMM(const ImageTransformation& xform, const QRectF& rect);

// The hard margins that make the hard box coincide with the page box: the physical difference
// is shared between opposite sides in proportion to their pixel gaps.
Margins autoMarginsMM(const ImageTransformation& xform, const QRectF& pageRect,
                      const QRectF& contentRect);

// What alignment adds around a hard box of `hardSizeMM` to reach `aggregateHardSizeMM`.
Margins alignmentMarginsMM(const QSizeF& hardSizeMM, const QSizeF& aggregateHardSizeMM,
                           const Alignment& alignment, const QRectF& contentRect,
                           const QSizeF& contentSizeMM, const QRectF& pageRect);

// Moves the corners of a rectangle's polygon (top-left, top-right, bottom-right, bottom-left,
// possibly rotated) outwards by the margins along its own edges. A fifth point becomes the
// moved bottom-left corner, so callers must not rely on the polygon staying closed.
void growPolygon(QPolygonF& polygon, const Margins& margins);

// The page polygon in source pixels: the content polygon grown by the hard margins, then by
// the alignment margins that reach the aggregate hard size.
QPolygonF pageRectPhys(const ImageTransformation& xform, const QPolygonF& contentPolygonPhys,
                       const Params& params, const QSizeF& aggregateHardSizeMM);

// An empty content box becomes a tiny box at the middle of the page.
QRectF adaptContentRect(const ImageTransformation& xform, const QRectF& contentRect);

// Moves the polygon so that its bounding box starts at whole pixels.
QPolygonF shiftToRoundedOrigin(const QPolygonF& polygon);

}  // namespace page_layout
