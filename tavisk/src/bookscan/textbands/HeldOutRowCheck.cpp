/*
 * Judges a displacement field or mesh by how level the selected glyphs of each row lie before and
 * after the move. Glyph and row limits refuse at once inside the loop. Rows that pass feed lists
 * for the whole page and for its three vertical regions, which are tested once all rows are in.
 * The result is accepted only after the last of these tests.
 */
#include "bookscan/textbands/HeldOutRowCheck.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textbands/JointDisplacementSpline.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/TextRowGrids.h"

namespace quendal::bookscan {
namespace {

// The six polylines one row is judged by.
struct HeldOutRowLines {
  TextRow tops, bottoms, centres, movedTops, movedBottoms, movedCentres;
};

// How far the field moves the glyph's top and bottom up.
std::pair<double, double> heldOutGlyphShift(const NativeRowGlyph& glyph, cv::Size size,
                                            const cv::Mat& coefficients, const cv::Mat& mesh) {
  if (mesh.empty()) {
    const double u = glyph.centreX / (size.width - 1);
    return {evaluateJointDisplacement(coefficients, u, glyph.top / (size.height - 1)),
            evaluateJointDisplacement(coefficients, u, glyph.bottom / (size.height - 1))};
  }
  // The mapped position is subtracted from the original one, so an upward move is positive, the
  // same sign as the field gives.
  const TextRow mapped =
      mapRowThroughGrid({{glyph.centreX, glyph.top}, {glyph.centreX, glyph.bottom}}, mesh, size);
  return {glyph.top - mapped[0].y, glyph.bottom - mapped[1].y};
}

// The check comes in by value with the figures gathered so far, and they are returned with the
// refusal. A refusal inside the row loop can thus carry a glyph count while rowsUsed is still 0.
HeldOutRowCheck refusedHeldOut(HeldOutRowCheck check, std::string reason) {
  check.reason = std::move(reason);
  check.accepted = false;
  return check;
}

}  // namespace

HeldOutRowCheck checkHeldOutRows(const std::vector<NativeTextRow>& rows, cv::Size size,
                                 const cv::Mat& coefficients, int parity, const cv::Mat& mesh) {
  // Levels are scaled to a page 1000 px wide, so the limits below hold at any width: on a 1600 px
  // page a spread of 1.6 px counts as 1.
  const double width = size.width, perThousand = 1000.0 / width;
  const auto level = [&](const TextRow& line) { return rowLevelSpread(line, width) * perThousand; };
  HeldOutRowCheck check;
  std::vector<double> before, after;
  std::array<std::vector<double>, 3> regionBefore, regionAfter;
  for (const NativeTextRow& row : rows) {
    HeldOutRowLines lines;
    for (size_t i = 0; i < row.glyphs.size(); ++i) {
      if (!jointGlyphSelected(i, parity)) continue;
      const NativeRowGlyph& glyph = row.glyphs[i];
      const auto [dT, dB] = heldOutGlyphShift(glyph, size, coefficients, mesh);
      // A glyph 40 px tall may change by 1.4 px. This is tested before the row is known to be long
      // enough, so a glyph in a short row can refuse the whole field too.
      if (std::abs(dB - dT) > 0.035 * (glyph.bottom - glyph.top))
        return refusedHeldOut(check, "glyph height changes more than 3.5 percent");
      const double x = glyph.centreX;
      lines.tops.emplace_back(x, glyph.top);
      lines.bottoms.emplace_back(x, glyph.bottom);
      lines.centres.emplace_back(x, 0.5 * (glyph.top + glyph.bottom));
      lines.movedTops.emplace_back(x, glyph.top - dT);
      lines.movedBottoms.emplace_back(x, glyph.bottom - dB);
      lines.movedCentres.emplace_back(x, 0.5 * (glyph.top + glyph.bottom - dT - dB));
    }
    const size_t selected = lines.centres.size();
    // Short rows are left out of the statistics rather than refused. The count is tested first, so
    // back() and front() are not called on an empty line.
    if (selected < 5 || lines.centres.back().x - lines.centres.front().x < 0.25 * width) continue;
    const double levelBefore = level(lines.centres), levelAfter = level(lines.movedCentres);
    if (levelAfter > levelBefore + 0.55)
      return refusedHeldOut(check, "individual glyph center row regresses");
    const double topBefore = level(lines.tops), topAfter = level(lines.movedTops);
    const double bottomBefore = level(lines.bottoms), bottomAfter = level(lines.movedBottoms);
    if (topAfter > topBefore + 0.75 || bottomAfter > bottomBefore + 0.75)
      return refusedHeldOut(
          check, "individual ink envelope regresses y=" + std::to_string(row.centreY) +
                     " n=" + std::to_string(selected) + " top=" + std::to_string(topBefore) + "->" +
                     std::to_string(topAfter) + " bottom=" + std::to_string(bottomBefore) + "->" +
                     std::to_string(bottomAfter));
    before.push_back(levelBefore);
    after.push_back(levelAfter);
    // The clamp keeps a row centred on or past the page edge in an outer region. On a page 2000 px
    // high, a centre at 1500 gives 2.25 and so region 2.
    const size_t region = static_cast<size_t>(
        std::clamp(static_cast<int>(std::floor(row.centreY / size.height * 3)), 0, 2));
    regionBefore[region].push_back(levelBefore);
    regionAfter[region].push_back(levelAfter);
    check.glyphsUsed += static_cast<int32_t>(selected);
  }
  check.rowsUsed = static_cast<int32_t>(before.size());
  // This comes before the percentiles, which therefore have at least 12 values to work on.
  if (before.size() < 12) return refusedHeldOut(check, "insufficient held-out full rows");
  check.medianBefore = percentile(before, 0.5);
  check.medianAfter = percentile(after, 0.5);
  check.p90Before = percentile(before, 0.9);
  check.p90After = percentile(after, 0.9);
  for (size_t region = 0; region < 3; ++region)
    if (regionBefore[region].size() >= 3 &&
        percentile(regionAfter[region], 0.5) > percentile(regionBefore[region], 0.5) + 0.15)
      return refusedHeldOut(check, "vertical region regresses");
  // The ratio decides for uneven pages and the absolute drop for pages that are already fairly
  // level. A median of 2.0 must fall to about 1.7; one of 0.8 must fall to about 0.65, because
  // 0.68 meets the ratio but gains only 0.12.
  if (check.medianAfter > 0.85 * check.medianBefore ||
      check.medianBefore - check.medianAfter < 0.15)
    return refusedHeldOut(check, "no clear held-out typical improvement");
  if (check.p90After > 0.9 * check.p90Before)
    return refusedHeldOut(check, "no clear held-out tail improvement");
  check.accepted = true;
  check.reason = "accepted";
  return check;
}

}  // namespace quendal::bookscan
