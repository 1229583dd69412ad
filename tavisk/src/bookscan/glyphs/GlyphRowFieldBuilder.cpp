/*
 * Turns each row's registered glyphs into a field of knots and a column map. With a side given, a
 * row first tries a fitted level line, then a verified shear; rows with enough glyphs go on
 * through statistics, anchor and knots, with one work struct carrying the intermediate values.
 * That order matters: the medians and reference line feed the knots, and the anchors of all rows
 * feed the final alignment. A negative side works on low columns, a positive one on high columns,
 * and side 0 keeps the identity map. Glyphs must come left to right, because the first and last
 * are read as the row's ends.
 */
#include "bookscan/glyphs/GlyphRowFieldBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "bookscan/glyphs/RowFieldSampling.h"
#include "bookscan/glyphs/ShortLineSupport.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {

namespace {

constexpr int kLastFieldColumn = kGlyphFieldColumns - 1;

double builderMedian(std::vector<double> values) { return percentile(std::move(values), 0.5); }

// sx and sy are page pixels per atlas pixel, cx and cy the box centre before the registration
// shift is added, and u the column rescaled so that 0 .. 1600 becomes -1 .. 1.
struct BuilderGlyph {
  double sx = 0.0;
  double sy = 0.0;
  double cx = 0.0;
  double cy = 0.0;
  double u = 0.0;
};

BuilderGlyph builderGlyph(const RowGlyph& g, const GlyphAtlas& atlas) {
  const cv::Mat& image = atlas.entries[g.entryIndex].image;
  BuilderGlyph b;
  // affine[1] and affine[4] hold the registration's syy and sxx, corrections to the plain
  // box-to-drawing ratio: a 40-pixel box over an 80-row drawing with syy 0.05 gives 1.05 * 40 / 80
  // = 0.525.
  b.sy = (1.0 + g.affine[1]) * g.box.height / image.rows;
  b.sx = (1.0 + g.affine[4]) * g.box.width / image.cols;
  b.cx = g.box.x + (g.box.width - 1) / 2.0;
  b.cy = g.box.y + (g.box.height - 1) / 2.0;
  b.u = (g.box.x + g.box.width / 2.0) / 800.0 - 1.0;
  return b;
}

double builderEntryAspect(const RowGlyph& g, const GlyphAtlas& atlas) {
  const cv::Mat& image = atlas.entries[g.entryIndex].image;
  return static_cast<double>(image.cols) / image.rows;
}

void resetTargetX(std::vector<double>& targetX) {
  targetX.resize(kGlyphFieldColumns);
  std::iota(targetX.begin(), targetX.end(), 0.0);
}

// Shear model of the row: the reliable glyphs of ordinary height, their outliers dropped and
// each shear smoothed with its neighbours.
bool fitRowShearModel(const GlyphRow& row, const std::vector<BuilderGlyph>& measured,
                      double syMedian, const GlyphAtlas& atlas, std::vector<double>& knots,
                      std::vector<double>& values) {
  std::vector<double> cx, sxy;
  for (size_t i = 0; i < row.glyphs.size(); ++i) {
    const double sy = measured[i].sy;
    // The negated range test drops glyphs whose vertical scale is 14 % or more off the row's
    // median, and a NaN scale as well.
    if (!reliableRowGlyph(row.glyphs[i], atlas) || !(syMedian * 0.86 < sy && sy < syMedian * 1.14))
      continue;
    cx.push_back(measured[i].cx);
    sxy.push_back(row.glyphs[i].affine[5]);
  }
  if (cx.size() < 3) return false;
  const double m = builderMedian(sxy);
  std::vector<double> deviations;
  for (const double s : sxy) deviations.push_back(std::abs(s - m));
  const double mad = builderMedian(deviations);
  // A row whose shears scatter this widely has no common shear to model, so the caller falls back
  // to a verified shear or to each glyph's own.
  if (!(mad < 0.055)) return false;
  // The floor keeps a very uniform row from losing good glyphs: a deviation median of 0.004 would
  // give a limit of 0.014, which is raised to 0.035.
  const double threshold = std::max(3.5 * mad, 0.035);
  std::vector<double> inlierX, inlierShear;
  for (size_t i = 0; i < cx.size(); ++i) {
    if (std::abs(sxy[i] - m) > threshold) continue;
    inlierX.push_back(cx[i]);
    inlierShear.push_back(sxy[i]);
  }
  if (inlierX.size() < 3) return false;
  // The outputs are written only after the last check, so a false return leaves them as they were.
  knots = inlierX;
  values.clear();
  for (size_t j = 0; j < inlierShear.size(); ++j) {
    // The window is the shear and its direct neighbours; at either end of the row it shrinks to
    // two values.
    const size_t lo = j == 0 ? 0 : j - 1;
    const size_t hi = std::min(j + 1, inlierShear.size() - 1);
    values.push_back(builderMedian({inlierShear.begin() + static_cast<std::ptrdiff_t>(lo),
                                    inlierShear.begin() + static_cast<std::ptrdiff_t>(hi) + 1}));
  }
  return true;
}

}  // namespace

// fitted holds log(sx / sy), so the exponential is above 1 where glyphs are narrower than the
// reference and below 1 where they are wider. A fit 0.1 under the reference gives 1.105; 30
// columns inside the start the fade is 0.5, leaving about 1.05. The clamp keeps the factor
// positive, which the column map needs in order to stay increasing.
double RelativeAspectModel::operator()(double column) const {
  const double q =
      std::clamp(std::exp(reference - interpolateLinear(knots, fitted, column)), 0.75, 1.33);
  return smoothStep01((column - start) / 60.0) * smoothStep01((end - column) / 60.0) * (q - 1.0) +
         1.0;
}

// Fits a robust line through log(sx / sy) along the row, drops outliers, lets a cross-validated
// curve describe the drift and integrates the resulting stretch into a column map. Each check
// returns false before targetX is touched, so the caller's map survives a refusal.
bool fitRelativeAspectMap(const GlyphRow& row, const std::vector<double>& sxList,
                          const std::vector<double>& syList, double syMedian, bool majoritySans,
                          std::vector<double>& targetX, const GlyphAtlas& atlas) {
  throwIfStopped();
  const auto& glyphs = row.glyphs;
  std::vector<double> heights;
  for (const RowGlyph& g : glyphs) heights.push_back(g.box.height);
  const double hMed = builderMedian(heights);
  const double rowWidth = row.right - row.left;
  if (glyphs.size() < 10 || hMed * 12.0 > rowWidth) return false;

  int ofKind = 0;
  std::vector<double> px, py;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const RowGlyph& g = glyphs[i];
    if (sansRowGlyph(g, atlas) != majoritySans) continue;
    ++ofKind;
    // Narrow drawings are excluded by the 0.56 aspect limit, and boxes under 0.8 of the median
    // height are too small to compare.
    if (builderEntryAspect(g, atlas) >= 0.56 && g.box.height >= 0.8 * hMed &&
        syList[i] >= 0.86 * syMedian && syList[i] <= 1.14 * syMedian && g.ncc >= 0.945 &&
        g.mse <= 0.025) {
      px.push_back((g.box.x + (g.box.width - 1) / 2.0) / 800.0 - 1.0);
      py.push_back(std::log(sxList[i] / syList[i]));
    }
  }
  if (ofKind < static_cast<int>(0.85 * static_cast<double>(glyphs.size()))) return false;
  // The size test must come first, since front and back need a non-empty list. Multiplying by 800
  // turns the -1 .. 1 positions back into columns, so the glyphs used must span at least 65 % of
  // the row.
  if (px.size() < 10 || rowWidth * 0.65 > (px.back() - px.front()) * 800.0) return false;

  const double spread = px.back() - px.front();
  std::vector<double> slopes;
  // The slope is the median over pairs of glyphs more than a quarter of the spread apart; closer
  // pairs would turn small ratio errors into large slopes.
  for (size_t i = 0; i < px.size(); ++i)
    for (size_t j = i + 1; j < px.size(); ++j)
      if (px[j] - px[i] > 0.25 * spread) slopes.push_back((py[j] - py[i]) / (px[j] - px[i]));
  if (slopes.empty()) return false;
  const double slope = builderMedian(slopes);
  std::vector<double> intercepts, residuals;
  for (size_t i = 0; i < px.size(); ++i) intercepts.push_back(py[i] - slope * px[i]);
  const double intercept = builderMedian(intercepts);
  for (size_t i = 0; i < px.size(); ++i)
    residuals.push_back(std::abs(py[i] - intercept - slope * px[i]));
  const double threshold = std::max(3.5 * builderMedian(residuals), 0.035);
  std::vector<double> ix, iy;
  for (size_t i = 0; i < px.size(); ++i) {
    if (residuals[i] > threshold) continue;
    ix.push_back(px[i]);
    iy.push_back(py[i]);
  }
  // The count and span are tested again because the outliers dropped may have been the glyphs that
  // held up one end of the row.
  if (ix.size() < 10 || ix.size() < 0.75 * px.size() ||
      rowWidth * 0.65 > (ix.back() - ix.front()) * 800.0)
    return false;
  std::array<int, 3> bins{};
  // Each third of the span needs two glyphs or more, so that the curve is not guessed across a
  // gap. The last glyph computes to exactly 3 and is held to bin 2.
  for (const double x : ix)
    ++bins[std::min(static_cast<int>((x - ix.front()) / (ix.back() - ix.front()) * 3.0), 2)];
  if (*std::min_element(bins.begin(), bins.end()) < 2) return false;

  std::vector<double> fitted;
  if (!crossValidatedPolynomial(ix, iy, fitted)) return false;
  const auto [lowest, highest] = std::minmax_element(fitted.begin(), fitted.end());
  // A drift under 0.07 in the logarithm, roughly 7 % in width to height, is not worth a map.
  if (*highest - *lowest < 0.07) return false;

  RelativeAspectModel model;
  for (const double x : ix) model.knots.push_back((x + 1.0) * 800.0);
  model.fitted = fitted;
  model.reference = builderMedian(fitted);
  // Holding the range to 1 .. 1598 leaves the page's outermost columns unmoved.
  const int start = std::max(row.left - 12, 1);
  const int end = std::min(row.right + 12, kLastFieldColumn - 1);
  model.start = start;
  model.end = end;
  if (end <= start) return false;

  // Running trapezoid sum of the stretch factor: entry c - start is the stretched distance from
  // start to column c.
  std::vector<double> integral(static_cast<size_t>(end - start + 1), 0.0);
  for (int c = start + 1; c <= end; ++c)
    integral[c - start] = integral[c - start - 1] + (model(c - 1) + model(c)) / 2.0;
  const double total = integral.back();
  if (!(total > 0.0)) return false;
  std::vector<double> d(kGlyphFieldColumns, 0.0);
  double largest = 0.0;
  for (int c = start; c <= end; ++c) {
    // Rescaling by the total keeps the row's overall length, so the displacement is 0 at both
    // start and end and the map joins the identity outside without a jump.
    d[c] = (end - start) * integral[c - start] / total + start - c;
    largest = std::max(largest, std::abs(d[c]));
  }
  if (largest < 0.5) return false;
  // Displacements are scaled down together so that none exceeds 32 columns: a largest one of 40
  // gives a factor of 0.8. The result is a blend of the identity and an increasing map, so it
  // still increases.
  const double limit = std::min(32.0 / largest, 1.0);
  targetX.resize(kGlyphFieldColumns);
  for (int i = 0; i < kGlyphFieldColumns; ++i) targetX[i] = i + limit * d[i];
  return true;
}

namespace {

// One row's measured glyphs, its verified short shear and its shear model and reference line
// estimates, handed from step to step of the row field.
struct GlyphRowFieldWork {
  // These lists and estimates and trend run parallel to the row's glyphs; shearKnots and
  // shearValues have a length of their own. trend may be read only when trendOk is true.
  std::vector<BuilderGlyph> measured;
  std::vector<double> sxList, syList, uList, logSy;
  bool verified = false, subSegment = false;
  double verifiedShear = 0.0;
  GlyphRow segment;
  std::vector<double> shearKnots, shearValues, estimates, trend;
  bool trendOk = false;
};

// The sx, sy, u and log(sy) of every registered glyph.
void measureGlyphFieldRow(const GlyphRow& r, const GlyphAtlas& atlas, GlyphRowFieldWork& w) {
  for (const RowGlyph& g : r.glyphs) {
    w.measured.push_back(builderGlyph(g, atlas));
    w.sxList.push_back(w.measured.back().sx);
    w.syList.push_back(w.measured.back().sy);
    w.uList.push_back(w.measured.back().u);
    w.logSy.push_back(std::log(w.measured.back().sy));
  }
}

// The field of a short line fitted from the source.
void fillShortLevelField(const ShortLevelFit& fit, GlyphRowField& F) {
  const size_t n = fit.knotX.size();
  F.top = fit.top;
  F.bottom = fit.bottom;
  F.knotX = fit.knotX;
  F.horizontalShear = fit.knotShear;
  F.glyphCentreX.assign(n, fit.centreX);
  // Target and measured heights are equal, so the knots themselves ask for no vertical move; the
  // level coefficients carry the line's shape.
  F.targetY.assign(n, fit.centreY);
  F.measuredY.assign(n, fit.centreY);
  F.verticalShear.assign(n, 0.0);
  F.verticalScale.assign(n, 1.0);
  F.levelC0 = fit.levelC0;
  F.levelC1 = fit.levelC1;
  F.levelC2 = fit.levelC2;
  F.levelCentreX = fit.centreX;
  F.levelHalfSpan = fit.halfSpan;
  F.levelBoxHeight = fit.boxHeight;
  F.localShear = F.shortGray = std::abs(fit.shear) > 0.001;
  F.shortBand = F.shortLevel = true;
  // A tenth of the box height replaces the default taper of 45, with 2 as the least: a 30-pixel
  // box gives 3.
  F.taper = std::max(2.0, std::rint(0.1 * fit.boxHeight));
}

// The two-knot field of a verified short shear.
void fillVerifiedShearField(const GlyphRow& r, const GlyphRowFieldWork& w, GlyphRowField& F) {
  const GlyphRow& segment = w.segment;
  const double centreX = (segment.left + segment.right) / 2.0;
  const double centreY = (r.top + r.bottom - 1) / 2.0;
  // Both knots carry the same values, so lookups return one constant shear along the whole row,
  // even outside the segment.
  F.knotX = {segment.left - 1.0, segment.right + 1.0};
  F.glyphCentreX = {centreX, centreX};
  F.targetY = F.measuredY = {centreY, centreY};
  F.verticalShear = {0.0, 0.0};
  F.verticalScale = {1.0, 1.0};
  F.horizontalShear = {w.verifiedShear, w.verifiedShear};
  F.localShear = F.shortGray = true;
  F.shortBand = w.subSegment;
  // Only a segment shorter than the row gets the narrow taper; a shear verified for the full row
  // keeps the default.
  if (w.subSegment) F.taper = std::max(2.0, std::rint(0.1 * (r.bottom - r.top)));
}

// The row statistics, the shear model, the reference line and the scale trend.
void measureGlyphFieldRowStatistics(const GlyphRow& r, int side, bool majoritySans,
                                    const GlyphAtlas& atlas, GlyphRowFieldWork& w,
                                    GlyphRowField& F) {
  F.verticalScaleMedian = builderMedian(w.syList);
  F.horizontalScaleMedian = builderMedian(w.sxList);
  if (side != 0)
    F.horizontalAspect = fitRelativeAspectMap(r, w.sxList, w.syList, F.verticalScaleMedian,
                                              majoritySans, F.targetX, atlas);
  F.localShear =
      fitRowShearModel(r, w.measured, F.verticalScaleMedian, atlas, w.shearKnots, w.shearValues);
  // A shear model from the row's own glyphs takes precedence; the verified shear fills in only
  // when that fit failed.
  if (side != 0 && !F.localShear && w.verified) {
    w.shearKnots = {static_cast<double>(w.segment.left), static_cast<double>(w.segment.right)};
    w.shearValues = {w.verifiedShear, w.verifiedShear};
    F.localShear = F.shortGray = true;
  }
  // Each glyph's registered centre, less its drawing's scaled offset, says where the reference
  // line runs. With centre 200, shift 1.5, median scale 0.5 and centreDy -6 the estimate is 200 +
  // 1.5 + 3 = 204.5. The median over the row then resists single bad registrations.
  for (size_t j = 0; j < r.glyphs.size(); ++j)
    w.estimates.push_back(w.measured[j].cy + r.glyphs[j].affine[0] -
                          F.verticalScaleMedian * atlas.entries[r.glyphs[j].entryIndex].centreDy);
  F.referenceY = builderMedian(w.estimates);
  w.trendOk = crossValidatedPolynomial(w.uList, w.logSy, w.trend);
}

// The spine-side anchor (a side given); returns the reference horizontal scale am.
double anchorGlyphFieldRow(const std::vector<GlyphRow>& rows, size_t k, int side, int maxRowWidth,
                           const GlyphAtlas& atlas, const GlyphRowFieldWork& w, GlyphRowField& F,
                           std::array<std::vector<double>, 2>& anchors) {
  const GlyphRow& r = rows[k];
  // The outermost glyph on the given side; the caller guarantees that the row has glyphs.
  const size_t p = side > 0 ? r.glyphs.size() - 1 : 0;
  const RowGlyph& P = r.glyphs[p];
  const double sxP = w.measured[p].sx;
  // The anchor lies 32 atlas pixels outward from the drawing's reference position, scaled to the
  // page, so that it depends less on which character ends the row than the box edge does.
  F.anchorX = w.measured[p].cx + P.affine[3] - sxP * atlas.entries[P.entryIndex].centreDx +
              (side > 0 ? 32.0 : -32.0) * sxP;
  // On the negative side, rows starting more than 50 columns right of the first row form a second
  // group, so indented rows are not pulled to the margin of the others.
  F.anchorGroup = side < 0 && r.left > rows[0].left + 50 ? 1 : 0;
  // The end glyph must sit within 12 columns of the row's edge. On the positive side the row must
  // also exceed 85 % of the widest row, since a line that ends early says nothing about the
  // margin.
  const bool anchored =
      side < 0 ? P.box.x < r.left + 12
               : (r.right - r.left) > 0.85 * maxRowWidth && r.right - (P.box.x + P.box.width) < 12;
  double am = sxP;
  if (anchored) {
    F.anchored = true;
    anchors[F.anchorGroup].push_back(F.anchorX);
    // The reference scale is the median of the other glyphs in the zone; with fewer than two of
    // them the end glyph's own scale stands.
    std::vector<double> zone;
    for (size_t j = 0; j < r.glyphs.size(); ++j) {
      if (j == p) continue;
      const int x = r.glyphs[j].box.x;
      if (side > 0 ? x > 1200 : x < 450) zone.push_back(w.measured[j].sx);
    }
    if (zone.size() >= 2) am = builderMedian(zone);
  }
  return am;
}

// The knots of every agreeing glyph and the horizontal profile.
void appendGlyphFieldKnots(const GlyphRow& r, int side, double am, const GlyphAtlas& atlas,
                           const GlyphRowFieldWork& w, GlyphRowField& F, double& sumSq,
                           int& measuredGlyphs) {
  std::vector<double> profileX, profileValue;
  for (size_t j = 0; j < r.glyphs.size(); ++j) {
    const RowGlyph& g = r.glyphs[j];
    const BuilderGlyph& b = w.measured[j];
    double s = b.sy;
    // The trend's share is divided out of the glyph's scale. With sy 0.55, a trend of 0.55 and a
    // median of 0.5, s is 0.5 and the stored vertical scale 1.1. The clamp holds that stored ratio
    // to 0.85 .. 1.15; without a trend it is 1.
    if (w.trendOk)
      s = std::clamp(b.sy * F.verticalScaleMedian / std::exp(w.trend[j]), b.sy / 1.15, b.sy / 0.85);
    const double predicted = s * atlas.entries[g.entryIndex].centreDy + F.referenceY;
    const double measuredY = b.cy + g.affine[0];
    // A glyph more than 7 pixels off its predicted height, or with a vertical shear above 0.34,
    // adds no knots and does not count in the error sum. The negated form rejects NaN too.
    if (!(std::abs(measuredY - predicted) <= 7.0 && std::abs(g.affine[2]) <= 0.34)) continue;
    sumSq += (w.estimates[j] - F.referenceY) * (w.estimates[j] - F.referenceY);
    ++measuredGlyphs;
    const bool inZone = side < 0 ? b.cx < 450 : b.cx > 1200;
    const double shear =
        F.localShear ? interpolateLinear(w.shearKnots, w.shearValues, b.cx) : g.affine[5];
    const double relative = b.sx / am;
    // With side 0 am is 0, but such a row is not anchored, so the ratio is not used. The limits
    // skip glyphs whose scale is too far from the reference to be a plausible stretch.
    if (!F.horizontalAspect && F.anchored && inZone && 0.58 < relative && relative < 1.3) {
      if (profileX.empty()) {
        // The profile rises from 1 over the 55 columns before the first glyph used and returns to
        // 1 over the 55 after the last, so the stretch does not start abruptly.
        profileX.push_back(std::max(g.box.x - 55.0, 1.0));
        profileValue.push_back(1.0);
      }
      profileX.push_back(g.box.x - 1.0);
      // A squeezed glyph is widened to the reference: am 0.5 and sx 0.4 give a factor of 1.25
      // across its box.
      profileValue.push_back(am / b.sx);
      profileX.push_back(g.box.x + g.box.width + 1.0);
      profileValue.push_back(am / b.sx);
    }
    // Two knots with equal values, one pixel outside each box edge, keep the field constant across
    // the glyph and let it change only between glyphs.
    for (const double knot : {g.box.x - 1.0, g.box.x + g.box.width + 1.0}) {
      F.knotX.push_back(knot);
      F.glyphCentreX.push_back(b.cx);
      F.targetY.push_back(predicted);
      F.verticalShear.push_back(g.affine[2]);
      F.verticalScale.push_back(b.sy / s);
      F.horizontalShear.push_back(side != 0 && (F.localShear || inZone) ? shear : 0.0);
      F.measuredY.push_back(measuredY);
    }
  }
  if (!profileX.empty()) {
    profileX.push_back(std::min(profileX.back() + 55.0, kLastFieldColumn - 1.0));
    profileValue.push_back(1.0);
    // Integrating the factor gives the map: identity left of the profile, a constant shift to the
    // right of it. The alignment of the anchor groups later fades that shift out.
    F.targetX[0] = 0.0;
    for (int i = 1; i < kGlyphFieldColumns; ++i)
      F.targetX[i] = F.targetX[i - 1] + (interpolateLinear(profileX, profileValue, i - 1) +
                                         interpolateLinear(profileX, profileValue, i)) /
                                            2.0;
  }
}

// After all rows: every anchored row moves to its group's anchor near the spine.
void alignGlyphFieldAnchorGroups(int side, const std::array<std::vector<double>, 2>& anchors,
                                 std::vector<GlyphRowField>& fields) {
  const double lo = side < 0 ? 45.0 : 1120.0;
  const double hi = side < 0 ? 550.0 : 1540.0;
  for (GlyphRowField& F : fields) {
    // Rows with an aspect map keep it unchanged, though their anchors still count in the group's
    // median. An anchored row has added its own anchor, so that median has at least one value.
    if (!F.anchored || F.horizontalAspect) continue;
    F.groupAnchorX = builderMedian(anchors[F.anchorGroup]);
    const int at = std::clamp(static_cast<int>(std::rint(F.anchorX)), 0, kLastFieldColumn);
    // The shift is measured after the row's own stretch, so that the anchor column lands on the
    // group's anchor where the weight is 1.
    const double shift = F.groupAnchorX - F.targetX[at];
    for (int i = 0; i < kGlyphFieldColumns; ++i) {
      // For a negative side the weight is 0 up to column 45, 1 from 135 to 460 and 0 again from
      // 550; outside this window the map is the identity.
      const double w = smoothStep01((hi - i) / 90.0) * smoothStep01((i - lo) / 90.0);
      F.targetX[i] = i + w * (shift + F.targetX[i] - i);
    }
    // Fading a large shift can squeeze or fold columns. If any step is 0.15 or less, the row gives
    // up its anchor and returns to the identity map.
    for (int i = 1; i < kGlyphFieldColumns; ++i)
      if (F.targetX[i] <= F.targetX[i - 1] + 0.15) {
        F.anchored = false;
        resetTargetX(F.targetX);
        break;
      }
  }
}

}  // namespace

std::vector<GlyphRowField> buildGlyphRowFields(const std::vector<GlyphRow>& rows, int side,
                                               double& sumSq, int& measuredGlyphs,
                                               const cv::Mat& gray, const cv::Mat& ink,
                                               const GlyphAtlas& atlas) {
  std::vector<GlyphRowField> fields;
  std::array<std::vector<double>, 2> anchors;
  int maxRowWidth = 0;
  int sans = 0, others = 0;
  for (const GlyphRow& r : rows) {
    maxRowWidth = std::max(maxRowWidth, r.right - r.left);
    for (const RowGlyph& g : r.glyphs) (sansRowGlyph(g, atlas) ? sans : others) += 1;
  }
  // A tie counts as not sans.
  const bool majoritySans = sans > others;

  for (size_t k = 0; k < rows.size(); ++k) {
    throwIfStopped();
    const GlyphRow& r = rows[k];
    GlyphRowField F(r.top, r.bottom);
    GlyphRowFieldWork w;
    measureGlyphFieldRow(r, atlas, w);
    // The band ends halfway to the neighbouring rows, so that their ink is kept out of the
    // short-line fit; the first and last rows reach the page's edges.
    const int bandTop = k > 0 ? (rows[k - 1].bottom + r.top) / 2 + 1 : 0;
    const int bandBottom = k + 1 < rows.size() ? (rows[k + 1].top + r.bottom) / 2 : gray.rows;

    if (side != 0) {
      ShortLevelFit fit;
      if (fitShortLevelRow(gray, ink, r, majoritySans, fit, bandTop, bandBottom, atlas)) {
        fillShortLevelField(fit, F);
        // Each path through the loop adds exactly one field, which keeps fields and rows at the
        // same index. Rows leaving here add nothing to the error sum or the anchors.
        fields.push_back(std::move(F));
        continue;
      }
    }

    if (side != 0) {
      w.verified =
          verifyShortRowShear(gray, r, majoritySans, w.verifiedShear, w.segment, ink, atlas);
      w.subSegment = w.verified && (w.segment.left != r.left || w.segment.right != r.right);
    }
    // Too few glyphs for medians, or a shear that holds for only part of the row: without a
    // verified shear the field stays without knots.
    if (r.glyphs.size() < 3 || w.subSegment) {
      if (w.verified) fillVerifiedShearField(r, w, F);
      fields.push_back(std::move(F));
      continue;
    }

    measureGlyphFieldRowStatistics(r, side, majoritySans, atlas, w, F);
    const double am =
        side != 0 ? anchorGlyphFieldRow(rows, k, side, maxRowWidth, atlas, w, F, anchors) : 0.0;
    appendGlyphFieldKnots(r, side, am, atlas, w, F, sumSq, measuredGlyphs);
    fields.push_back(std::move(F));
  }

  // This has to wait until all rows have been visited, because each group's anchor is a median
  // over its rows.
  alignGlyphFieldAnchorGroups(side, anchors, fields);
  return fields;
}

}  // namespace quendal::bookscan
