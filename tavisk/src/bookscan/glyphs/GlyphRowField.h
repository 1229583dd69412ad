#pragma once

// One text row of the glyph stage's 1600-column page: where its registered glyphs sit, where
// the row's reference line puts them, and the per-column samples read from that.

#include <cstdint>
#include <vector>

namespace quendal::bookscan {

inline constexpr int kGlyphFieldColumns = 1600;

struct RowFieldSample {
  double column = 0.0;
  double glyphCentreX = 0.0;
  double targetY = 0.0;
  double measuredY = 0.0;
  double verticalShear = 0.0;
  double verticalScale = 0.0;
  double horizontalShear = 0.0;
  double weight = 0.0;
  double sideWeight = 0.0;
};

struct GlyphRowField {
  GlyphRowField();
  // The field of a row spanning rowTop .. rowBottom (exclusive), 4 rows wider on each side.
  GlyphRowField(int rowTop, int rowBottom);

  std::int32_t top = 0;
  std::int32_t bottom = 0;
  // Seven parallel lists, one value per knot; knotX increases.
  std::vector<double> knotX;
  std::vector<double> glyphCentreX;
  std::vector<double> targetY;
  std::vector<double> verticalShear;
  std::vector<double> verticalScale;
  std::vector<double> horizontalShear;
  std::vector<double> measuredY;
  // Content now at page column i belongs at targetX[i]; increasing.
  std::vector<double> targetX;
  double referenceY = 0.0;
  double verticalScaleMedian = 0.0;
  double horizontalScaleMedian = 0.0;
  double anchorX = 0.0;
  double groupAnchorX = 0.0;
  double taper = 45.0;
  double levelC0 = 0.0;
  double levelC1 = 0.0;
  double levelC2 = 0.0;
  double levelCentreX = 0.0;
  double levelHalfSpan = 1.0;
  double levelBoxHeight = 0.0;
  bool anchored = false;
  bool horizontalAspect = false;
  bool localShear = false;
  bool shortGray = false;
  bool shortBand = false;
  bool shortLevel = false;
  bool withheld = false;
  std::int32_t anchorGroup = 0;
  std::vector<RowFieldSample> samples;
};

// Piecewise-linear through the knots, held at the end values outside them; 0 without knots.
double interpolateLinear(const std::vector<double>& knots, const std::vector<double>& values,
                         double x);

// 0 below 0, 1 above 1, (3 - 2t) t^2 between.
double smoothStep01(double t);

}  // namespace quendal::bookscan
