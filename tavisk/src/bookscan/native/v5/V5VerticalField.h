#pragma once

// The vertical V5 field V(x, y), 9 x 17 tensor-spline coefficients that move every glyph of a
// text row towards the row's mean height.

#include <vector>

#include "bookscan/native/v5/V5FieldSolve.h"

namespace quendal::bookscan {

// 153 coefficients, or the not-attempted fit when no row gives data or none can validate it.
FieldFit fitV5VerticalField(const V5GlyphGroups& groups, int width, int height,
                            const std::vector<double>& xKnots, const std::vector<double>& yKnots);

}  // namespace quendal::bookscan
