/*
 * Straightens the text of a flattened page by measuring its printed glyphs against font drawings
 * and composing the result into a sampling grid. Control runs one way through binarising, finding
 * rows, segmenting, registering and building row fields, with a count or size check between stages
 * that returns early with a reason. The rows, their fields and the raw displacement share one row
 * order, so an index rejected by the shear check selects the field to withhold. Withholding feeds
 * back: the raw field is composed and limited again until no row is rejected or no grid is left.
 */
#include "bookscan/glyphs/GlyphGeometryRefiner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <opencv2/imgproc.hpp>
#include <sstream>

#include "bookscan/glyphs/AreaLimitedField.h"
#include "bookscan/glyphs/GlyphRowFieldBuilder.h"
#include "bookscan/glyphs/GlyphSearch.h"
#include "bookscan/glyphs/RowFieldSampling.h"
#include "bookscan/glyphs/ShearShapeGuard.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {

namespace {

constexpr const char* kGlyphInsufficient =
    "system-glyph-geometry-v8: insufficient automatic evidence";
constexpr const char* kGlyphNoFonts =
    "system-glyph-geometry-v8: system font measurements unavailable";
constexpr const char* kGlyphUnsafe =
    "system-glyph-geometry-v8: unsafe local field retained baseline";
constexpr const char* kGlyphValidationMode =
    "automatic system-font affine registration; blocked scale fit; source-gray verified short-line "
    "fallback; source-gray limiter shear rejection; local area-limited field; proposal metrics are "
    "not independent validation";

// Applied twice: to the rows found in the ink, and again to the rows that still hold enough glyphs
// after registration.
constexpr int kGlyphMinRows = 6;
constexpr int kGlyphMinCandidates = 50;
constexpr int kGlyphMaxCandidates = 2500;
constexpr size_t kGlyphsPerUsedRow = 6;
constexpr int kGlyphMinUsedGlyphs = 65;
constexpr double kGlyphMinRawDisplacement = 0.3;

}  // namespace

TextGeometryCorrection refineSystemGlyphGeometry(const cv::Mat& page, int side) {
  return refineGlyphGeometry(page, side, &systemGlyphAtlas);
}

TextGeometryCorrection refineGlyphGeometry(const cv::Mat& page, int side,
                                           const GlyphAtlas& (*atlasSource)()) {
  reportStage("glyph-matching");
  TextGeometryCorrection result;
  result.reason = kGlyphInsufficient;
  // The width must match exactly because the row fields are sampled once per column and the raw
  // field has that many columns.
  if (page.empty() || page.type() != CV_8UC3 || page.cols != kGlyphFieldColumns ||
      page.rows < 640 || page.rows > 4000)
    return result;

  cv::Mat gray, ink;
  cv::cvtColor(page, gray, cv::COLOR_BGR2GRAY);
  // Otsu picks the threshold, so the 0 passed here is ignored; the inversion makes dark print 255
  // and paper 0.
  cv::threshold(gray, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);

  std::vector<GlyphRow> rows = findGlyphRows(ink);
  if (rows.size() < kGlyphMinRows) return result;
  std::vector<RowGlyph> candidates = segmentRowGlyphs(ink, rows);
  if (candidates.size() < kGlyphMinCandidates || candidates.size() > kGlyphMaxCandidates)
    return result;
  // Asked for only after the cheap text checks, since the first call for the system atlas draws
  // the whole character list in three variants.
  const GlyphAtlas& atlas = atlasSource();
  if (atlas.entries.empty()) {
    result.reason = kGlyphNoFonts;
    return result;
  }
  searchAndRegisterGlyphs(gray, ink, rows, candidates, atlas);

  int rowsUsed = 0, glyphsUsed = 0;
  for (const GlyphRow& r : rows) {
    // Sparse rows count towards neither total. Ten rows of 6 glyphs give 60 and fail the minimum
    // of 65, while eleven give 66 and pass.
    if (r.glyphs.size() < kGlyphsPerUsedRow) continue;
    ++rowsUsed;
    glyphsUsed += static_cast<int>(r.glyphs.size());
  }
  if (rowsUsed < kGlyphMinRows || glyphsUsed < kGlyphMinUsedGlyphs) return result;

  double sumSq = 0.0;
  int measuredGlyphs = 0;
  std::vector<GlyphRowField> rowFields =
      buildGlyphRowFields(rows, side, sumSq, measuredGlyphs, gray, ink, atlas);
  reportStage("glyph-fields");
  for (GlyphRowField& field : rowFields) {
    // Sampled once, before the guard loop: later passes change only the withheld flags, so these
    // samples stay valid.
    field.samples.reserve(kGlyphFieldColumns);
    for (int x = 0; x < kGlyphFieldColumns; ++x)
      field.samples.push_back(sampleRowField(field, x, side));
  }

  // About half the page's rows, but at least 321: a page of 640 rows gets 321 because (640 + 1) /
  // 2 is 320, and one of 4000 gets 2000.
  const int fieldRows = std::max(321, (page.rows + 1) / 2);
  cv::Mat raw = cv::Mat::zeros(fieldRows, kGlyphFieldColumns, CV_32FC2);
  if (buildDisplacementField(rowFields, page.rows, side, raw) < kGlyphMinRawDisplacement)
    return result;
  const cv::Size pageSize(kGlyphFieldColumns, page.rows);
  AreaLimitedField limited = limitFieldArea(raw, pageSize);

  int guardPasses = 0, withheldRows = 0;
  // The row count bounds the loop, enough to withhold every row even if each pass rejects just
  // one. An empty grid ends it early because there is nothing left to check the shear against.
  for (size_t pass = 0; pass < rows.size(); ++pass) {
    if (limited.grid.empty()) break;
    const std::vector<size_t> rejected =
        findShearRejectedRows(gray, rows, rowFields, raw, limited.grid, atlas);
    if (rejected.empty()) break;
    for (const size_t index : rejected) rowFields[index].withheld = true;
    withheldRows += static_cast<int>(rejected.size());
    ++guardPasses;
    buildDisplacementField(rowFields, page.rows, side, raw);
    // Withholding a row alters the composed field, so the grid and the limiter's figures from the
    // previous pass no longer describe it and must be replaced together.
    limited = limitFieldArea(raw, pageSize);
  }
  if (limited.grid.empty()) {
    result.reason = kGlyphUnsafe;
    return result;
  }

  int horizontalAspectRows = 0, localShearRows = 0, shortGrayRows = 0, shortBandRows = 0,
      shortLevelRows = 0;
  for (const GlyphRowField& f : rowFields) {
    // The aspect and shear counts leave out withheld rows, whereas the three short-line counts
    // below include them.
    horizontalAspectRows += f.horizontalAspect && !f.withheld;
    localShearRows += f.localShear && !f.withheld;
    shortGrayRows += f.shortGray;
    shortBandRows += f.shortBand;
    shortLevelRows += f.shortLevel;
  }
  std::ostringstream message;
  message << "system-glyph-geometry-v8 automatic rows=" << rowsUsed
          << " measuredGlyphs=" << measuredGlyphs
          << " atlas=" << static_cast<std::uint64_t>(atlas.entries.size())
          << " backend=" << atlas.backend << " fonts=" << atlas.fonts[0] << "," << atlas.fonts[2]
          << " horizontalAspectRows=" << horizontalAspectRows
          << " localShearRows=" << localShearRows << " shortGrayRows=" << shortGrayRows
          << " shortBandRows=" << shortBandRows << " shortLevelRows=" << shortLevelRows
          << " shortLevel=source-strokes-boxes-v2 rowSupport=complete-source-glyphs-v1"
             " shortShear=source-gray-v4 horizontalModel=relative-aspect-endpoint-v1"
             " horizontalShapeGuard=source-gray-v1 horizontalWithheldRows="
          << withheldRows << " shapeGuardPasses=" << guardPasses
          << " fieldLimiter=local-area-v1 limiterApplied="
          << (limited.limiterPasses > 0 ? "true" : "false")
          << " strengthMin=" << limited.strengthMin << " strengthMedian=" << limited.strengthMedian
          << " limitedFraction=" << limited.limitedFraction
          << " limiterScope=field-vertices limiterPasses=" << limited.limiterPasses
          << " minimumArea=" << limited.minimumArea
          << " maxDisplacement=" << limited.maxDisplacement;

  result.applied = true;
  result.alignedRows = true;
  result.correction = limited.grid.clone();
  result.textRows = static_cast<std::int32_t>(rows.size());
  // This is a root mean square, not a median: a sumSq of 200 over 50 glyphs gives 2. The lower
  // bound of 1 prevents a division by zero.
  result.curvatureMedianBefore = std::sqrt(sumSq / std::max(measuredGlyphs, 1));
  result.maxDisplacement = limited.maxDisplacement;
  result.localApplied = true;
  result.localCorrectedRows = rowsUsed;
  result.localWithheldPoints = 0;
  result.localValidationMode = kGlyphValidationMode;
  result.reason = message.str();
  return result;
}

}  // namespace quendal::bookscan
