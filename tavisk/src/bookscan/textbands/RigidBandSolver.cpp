/*
 * Turns measured text bands into one correction mesh for the page, or refuses with a reason.
 * solveRigidBands works on a fresh copy of the bands: it scales them, sorts them by level,
 * composes the mesh and then runs a chain of checks on gap scale and shear, glyph height, ink
 * shear, ink height and row straightness. All steps share the RigidBandContext, which carries the
 * bands, the result and the cached ink table. The first failing check writes the reason and then
 * adds the centreY of the curved bands involved to failedY. The mesh enters the result only after
 * the last check has passed.
 */
#include "bookscan/textbands/RigidBandSolver.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <optional>

#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textbands/RigidBandLayout.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/TextRowGrids.h"

namespace quendal::bookscan {
namespace {

constexpr const char* kRigidRetained = "rigid text bands retained baseline: ";

std::string rigidNumber(double value) { return std::to_string(value); }

// A mesh extreme and the output point where it was found.
struct MeshExtreme {
  double value = 0;
  double x = 0;
  double y = 0;
};

std::string rigidPosition(const MeshExtreme& e) {
  return rigidNumber(e.x) + "," + rigidNumber(e.y);
}

// The mesh stores source positions from -1 to 1. This turns the vertical one into a pixel row from
// 0 to height - 1: with height 1001 a stored 0 gives row 500.
double meshSourceRow(const cv::Mat& mesh, int r, int c, double height) {
  return (mesh.at<cv::Vec2f>(r, c)[1] + 1.0) / 2.0 * (height - 1);
}

// Source rows consumed per output row between mesh rows r - 1 and r, so r must be at least 1. An
// unchanged page steps by 2/1024 per mesh row, which gives 1. A value of 2 squeezes two source
// rows into one, and a negative value means the row order is reversed.
double meshScale(const cv::Mat& mesh, int r, int c) {
  return (mesh.at<cv::Vec2f>(r, c)[1] - mesh.at<cv::Vec2f>(r - 1, c)[1]) * 0.5 * 1024.0;
}

// Change of source row per pixel of width between mesh columns c - 1 and c, so c must be at least
// 1. The numerator is in pixels and the column spacing is (width - 1) / 256 pixels.
double meshShear(const cv::Mat& mesh, int r, int c, cv::Size size) {
  return std::abs(mesh.at<cv::Vec2f>(r, c)[1] - mesh.at<cv::Vec2f>(r, c - 1)[1]) * 0.5 *
         (size.height - 1) * 256.0 / (size.width - 1);
}

// Upper band edge + 3 px beyond the lower band's top edge.
bool rigidBandsOverlap(const RigidTextBand& upper, const RigidTextBand& lower) {
  // An upper band at 100 with half height 10 ends at 113 with the margin. A lower band of the same
  // height at 122 starts at 112 and overlaps; at 123 it starts at 113 and does not.
  return upper.referenceY + upper.halfHeight + 3 > lower.referenceY - lower.halfHeight;
}

// Joins neighbouring bands only when both have no curve, since two curved rows have shifts of
// their own. The bands must already be sorted by referenceY, because only adjacent entries are
// compared.
void mergeAnchoredInkBands(std::vector<RigidTextBand>& bands) {
  for (size_t i = 1; i < bands.size();) {
    RigidTextBand& upper = bands[i - 1];
    const RigidTextBand& lower = bands[i];
    if (!upper.curve.empty() || !lower.curve.empty() || !rigidBandsOverlap(upper, lower)) {
      ++i;
      continue;
    }
    // Both edges are taken before upper is changed, as they depend on its old level and half
    // height. Bands 100 +/- 10 and 118 +/- 12 give 90 and 130, hence a merged band at 110 with
    // half height 20.
    const double top =
        std::min(upper.referenceY - upper.halfHeight, lower.referenceY - lower.halfHeight);
    const double bottom =
        std::max(upper.referenceY + upper.halfHeight, lower.referenceY + lower.halfHeight);
    upper.centreY = upper.referenceY = (top + bottom) / 2.0;
    upper.halfHeight = (bottom - top) / 2.0;
    upper.left = std::min(upper.left, lower.left);
    upper.right = std::max(upper.right, lower.right);
    upper.inkBoxes.insert(upper.inkBoxes.end(), lower.inkBoxes.begin(), lower.inkBoxes.end());
    // The erase comes last because lower refers to the element being removed.
    bands.erase(bands.begin() + std::ptrdiff_t(i));
    // The merged band may now reach up into the one before it, so step back and compare that pair
    // again. At i = 1 there is none before it, and the same index compares the merged band with
    // its new successor.
    if (i > 1) --i;
  }
}

// Spread expressed for a page 1000 pixels wide, so that one tolerance serves pages of different
// resolution.
double rigidSpreadOf(const TextRow& points, double width) {
  return rowLevelSpread(points, width) * 1000.0 / width;
}

double medianOfList(const std::vector<double>& values) { return percentile(values, 0.5); }

// Marks a pixel as ink when it is at least 12 grey levels darker than the weighted mean of its 51
// x 51 surroundings, which follows uneven lighting. The integral has one row and one column more
// than the page and sums values of 255, not pixel counts.
cv::Mat blankInkIntegral(const cv::Mat& page) {
  cv::Mat grey, ink, integral;
  cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
  cv::adaptiveThreshold(grey, ink, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV, 51,
                        12);
  cv::integral(ink, integral, CV_64F);
  return integral;
}

// Sum over columns x0 to x1 - 1 and rows y0 to y1 - 1. The end values are exclusive and may equal
// the page width and height, thanks to the extra row and column of the integral.
double integralSum(const cv::Mat& integral, int x0, int y0, int x1, int y1) {
  return integral.at<double>(y1, x1) - integral.at<double>(y0, x1) - integral.at<double>(y1, x0) +
         integral.at<double>(y0, x0);
}

}  // namespace

// Records which rows caused a refusal and hands back a copy of result, so the reason must be set
// before the call. Indices out of range and bands without a curve are skipped, as only a curved
// band carries a correction that could be withdrawn.
TextGeometryCorrection rejectBandRows(const std::vector<RigidTextBand>& bands,
                                      std::vector<double>& failedY,
                                      const TextGeometryCorrection& result,
                                      const std::vector<int>& indices) {
  for (int i : indices)
    if (i >= 0 && static_cast<size_t>(i) < bands.size() && !bands[size_t(i)].curve.empty())
      failedY.push_back(bands[size_t(i)].centreY);
  return result;
}

// Blames the curved bands on either side of y. With levels 100, 200 and 300, y = 250 names the
// second and third; y = 200 finds the second from both sides and lists it once; y = 50 names only
// the first. The bands must be sorted by referenceY.
TextGeometryCorrection rejectBandRowsAround(const std::vector<RigidTextBand>& bands,
                                            std::vector<double>& failedY,
                                            const TextGeometryCorrection& result, double y) {
  int above = -1, below = -1;
  for (size_t i = 0; i < bands.size(); ++i) {
    if (bands[i].curve.empty()) continue;
    if (bands[i].referenceY <= y) above = static_cast<int>(i);
    if (below < 0 && bands[i].referenceY >= y) below = static_cast<int>(i);
  }
  std::vector<int> indices;
  if (above >= 0) indices.push_back(above);
  if (below >= 0 && below != above) indices.push_back(below);
  return rejectBandRows(bands, failedY, result, indices);
}

// Report text for the gap between two bands that contains y, with the offset of both bands at x.
// For bands 100 +/- 10 and 200 +/- 10, y = 150 reports bands 0 and 1 and a gap of 80. Above the
// first band the upper side is the page edge. If no gap above a band contains y, the last band and
// the edge are named.
std::string describeBandGap(const std::vector<RigidTextBand>& bands, double x, double y,
                            double width) {
  int prevIndex = -1;
  double prevBottom = 0, prevShift = 0;
  for (size_t i = 0; i < bands.size(); ++i) {
    const RigidTextBand& band = bands[i];
    const double t = band.referenceY - band.halfHeight;
    const double s = bandOffsetAt(band, x, width);
    if (prevBottom <= y && y < t)
      return " bands=" + std::to_string(prevIndex) + "," + std::to_string(i) + " targets=" +
             (prevIndex < 0 ? std::string("edge")
                            : rigidNumber(bands[size_t(prevIndex)].referenceY)) +
             "," + rigidNumber(band.referenceY) + " outputGap=" + rigidNumber(t - prevBottom) +
             " shifts=" + rigidNumber(prevShift) + "," + rigidNumber(s);
    prevIndex = static_cast<int>(i);
    prevBottom = band.referenceY + band.halfHeight;
    prevShift = s;
  }
  return " bands=" + std::to_string(prevIndex) + ",edge";
}

namespace {

// Writes only the reason. The other result fields keep the values that the reset at the start of
// solveRigidBands gave them.
void refuseRigidSolve(RigidBandContext& context, const std::string& reason) {
  context.result.reason = std::string(kRigidRetained) + reason;
}

// The strength factors and every band's vertical support; counts the corrected rows.
void scaleRigidSolveBands(RigidBandContext& context, double width, double h) {
  std::vector<RigidTextBand>& bands = context.bands;
  for (size_t i = 0; i < bands.size(); ++i) {
    RigidTextBand& band = bands[i];
    // A band beyond the end of strengths keeps its measured strength.
    const double s = i < context.strengths.size() ? context.strengths[i] : 1.0;
    if (s != 0) {
      band.strength *= s;
    } else {
      // Zero strength withdraws the row: without a curve it is not counted below and
      // orderRigidSolveBands drops it. Releasing detaches only this copy of the matrix, so the
      // curve in measuredBands survives for a later solve.
      band.curve.release();
      band.strength = 0;
    }
    // The support starts at 0.68 of the median glyph height and grows until it holds each glyph at
    // its corrected position plus 3 pixels. With h = 20 it starts at 13.6; a glyph from 80 to 112
    // with offset 2 in a band at 100 reaches 22 up and 10 down, so the half height becomes 25.
    band.halfHeight = 0.68 * h;
    for (const NativeRowGlyph& g : band.glyphs) {
      const double o = bandOffsetAt(band, g.centreX, width);
      band.halfHeight =
          std::max(band.halfHeight,
                   std::max(g.bottom - o - band.referenceY, band.referenceY - g.top + o) + 3);
    }
    if (!band.curve.empty()) ++context.correctedRows;
  }
}

// Drop the bands without a curve, attach the ink, sort by level.
void orderRigidSolveBands(RigidBandContext& context, cv::Size size, double h) {
  std::vector<RigidTextBand>& bands = context.bands;
  // Must precede the attachment of ink: curveless bands found after that call are the ink bands
  // that mergeAnchoredInkBands may join, not withdrawn text rows.
  std::erase_if(bands, [](const RigidTextBand& b) { return b.curve.empty(); });
  attachInkToBands(bands, context.componentBoxes, size, h);
  // Merging, the overlap test, rejectBandRowsAround and describeBandGap all rely on this order.
  // The sort is stable, so bands at equal levels keep their order and the outcome is repeatable.
  std::stable_sort(bands.begin(), bands.end(), [](const RigidTextBand& a, const RigidTextBand& b) {
    return a.referenceY < b.referenceY;
  });
}

// Row bands: merge anchored ink bands, refuse overlapping bands.
std::optional<TextGeometryCorrection> refuseRigidSolveOverlaps(RigidBandContext& context) {
  std::vector<RigidTextBand>& bands = context.bands;
  // Merging first keeps two touching ink bands from refusing the page. An overlap that remains
  // involves at least one curved band, so the rejection below has a row to record.
  mergeAnchoredInkBands(bands);
  for (size_t i = 1; i < bands.size(); ++i) {
    const RigidTextBand& a = bands[i - 1];
    const RigidTextBand& b = bands[i];
    if (!rigidBandsOverlap(a, b)) continue;
    refuseRigidSolve(
        context, "overlapping ink bands " + rigidNumber(a.referenceY) +
                     " half=" + rigidNumber(a.halfHeight) + " next=" + rigidNumber(b.referenceY) +
                     " half=" + rigidNumber(b.halfHeight) + " glyphs=" +
                     std::to_string(a.glyphs.size()) + "," + std::to_string(b.glyphs.size()) +
                     " sourceY=" + rigidNumber(a.centreY) + "," + rigidNumber(b.centreY));
    return rejectBandRows(bands, context.failedY, context.result, {int(i - 1), int(i)});
  }
  return std::nullopt;
}

// The composed mesh with the blank bridges it eases across and each mesh row's largest move.
struct RigidSolveMesh {
  std::vector<BlankBridge> bridges;
  cv::Mat mesh;
  std::vector<double> largestMoves;
};

// Bridges, the column intervals or the shift table, and the mesh composition.
std::optional<TextGeometryCorrection> composeRigidSolveMesh(RigidBandContext& context,
                                                            RigidSolveMesh& out) {
  const std::vector<RigidTextBand>& bands = context.bands;
  const cv::Size size = context.page.size();
  const double width = size.width;
  const double h = context.rows.medianGlyphHeight;
  out.bridges = findBlankBridges(bands, size, h);
  out.mesh = cv::Mat(kRigidMeshRows, kRigidMeshColumns, CV_32FC2);
  std::vector<std::vector<InkInterval>> columnIntervals;
  std::vector<std::vector<double>> shiftTable;
  if (context.nativeInkColumns) {
    columnIntervals.resize(kRigidMeshColumns);
    for (int c = 0; c < kRigidMeshColumns; ++c) {
      // Mesh column c stands at pixel (width - 1) * c / 256, so column 128 of a page 1001 wide is
      // at x = 500. The shift table uses the same positions.
      columnIntervals[size_t(c)] = inkIntervalsAtColumn(bands, (width - 1) * c / 256.0, width, h);
      const std::vector<InkInterval>& list = columnIntervals[size_t(c)];
      // Neighbouring intervals must keep one pixel between bottom and top: 50 and 51 pass, 50.5
      // and 51 refuse the solve. Both bands of the pair are passed on for rejection.
      for (size_t j = 1; j < list.size(); ++j)
        if (list[j - 1].bottom + 1 > list[j].top) {
          refuseRigidSolve(context, "native ink intervals overlap");
          return rejectBandRows(bands, context.failedY, context.result,
                                {list[j - 1].band, list[j].band});
        }
    }
  } else {
    // Offsets depend on column and band but not on the mesh row, so they are computed once here.
    // Only the table for the active mode is filled; the other stays empty.
    shiftTable.assign(kRigidMeshColumns, std::vector<double>(bands.size()));
    for (int c = 0; c < kRigidMeshColumns; ++c)
      for (size_t i = 0; i < bands.size(); ++i)
        shiftTable[size_t(c)][i] = bandOffsetAt(bands[i], (width - 1) * c / 256.0, width);
  }
  out.largestMoves.assign(kRigidMeshRows, 0.0);
  // The plan only borrows addresses. The two tables are local, so the row work must be finished
  // before this function returns.
  const RigidBandMeshPlan plan{
      size,        context.nativeInkColumns, &context.bands, &out.bridges,
      &shiftTable, &columnIntervals,         &out.mesh,      &out.largestMoves};
  parallelFor(
      kRigidMeshRows, [&](int r) { composeBandMeshRow(plan, r); }, 4);
  return std::nullopt;
}

// What the mesh scan, the gap audit and the ink checks measured; the accepted summary reports it.
struct RigidSolveAudit {
  double maxMove = 0;
  // The start values lie on the far side of what is sought, so the first ordinary cell replaces
  // them. If no cell has a scale below 10, minScale stays at 10 with position 0,0.
  MeshExtreme minScale{10}, maxScale{0}, maxShear{0};
  bool scaleFailure = false, shearFailure = false;
  // Output level of the cell that failed the gap audit; it has meaning only when one of the two
  // failure flags is set.
  double failY = 0;
  int verifiedBlankScaleCells = 0, verifiedBlankShearCells = 0;
  double inkShear = 0, inkShearY = 0;
  double inkHeight = 0, inkHeightY = 0;
};

// The largest move and the extremes of vertical scale and shear.
void scanRigidSolveMesh(const RigidSolveMesh& m, cv::Size size, RigidSolveAudit& audit) {
  const double width = size.width, height = size.height;
  const cv::Mat& mesh = m.mesh;
  audit.maxMove = *std::max_element(m.largestMoves.begin(), m.largestMoves.end());
  for (int r = 0; r < kRigidMeshRows; ++r)
    for (int c = 0; c < kRigidMeshColumns; ++c) {
      const double x = c / 256.0 * (width - 1), y = r / 1024.0 * (height - 1);
      // Scale needs the row above and shear the column to the left, so the first row and first
      // column are left out. The strict comparisons keep the first position among equal extremes.
      if (r > 0) {
        const double scale = meshScale(mesh, r, c);
        if (scale < audit.minScale.value) audit.minScale = {scale, x, y};
        if (scale > audit.maxScale.value) audit.maxScale = {scale, x, y};
      }
      if (c > 0) {
        const double shear = meshShear(mesh, r, c, size);
        if (shear > audit.maxShear.value) audit.maxShear = {shear, x, y};
      }
    }
}

// Every stretched or sheared gap cell must be blank.
void auditRigidSolveGaps(RigidBandContext& context, const RigidSolveMesh& m,
                         RigidSolveAudit& audit) {
  const cv::Size size = context.page.size();
  const double width = size.width, height = size.height;
  const cv::Mat& mesh = m.mesh;
  const std::vector<BlankBridge>& bridges = m.bridges;
  // The ink lookup is needed only when a limit is exceeded somewhere. A smallest scale below 0.1
  // is refused regardless, so the work is spared then.
  if ((audit.maxScale.value > 2.5 || audit.maxShear.value > 0.65) && audit.minScale.value >= 0.1) {
    // The table depends only on the page, so it stays in the context and later solves reuse it.
    if (context.blankInk.empty()) {
      throwIfStopped();
      context.blankInk = blankInkIntegral(context.page);
    }
    // The scan ends at the first failing cell, so failY belongs to that cell and the counters
    // cover only cells before it.
    for (int r = 1; r < kRigidMeshRows && !audit.scaleFailure && !audit.shearFailure; ++r) {
      if (r % 16 == 0) throwIfStopped();
      for (int c = 0; c + 1 < kRigidMeshColumns; ++c) {
        // A cell lies between mesh rows r - 1 and r and columns c and c + 1. Scale takes the worse
        // of its left and right sides, shear the worse of its top and bottom.
        const double cellScale = std::max(meshScale(mesh, r, c), meshScale(mesh, r, c + 1));
        const double cellShear =
            std::max(meshShear(mesh, r - 1, c + 1, size), meshShear(mesh, r, c + 1, size));
        if (cellScale <= 2.5 && cellShear <= 0.65) continue;
        const double cy = (r - 0.5) * (height - 1) / 1024.0;
        const bool inBridge =
            std::any_of(bridges.begin(), bridges.end(),
                        [cy](const BlankBridge& b) { return b.top < cy && cy < b.bottom; });
        // The four corners give the range of source rows the cell draws from. The columns below
        // come from the mesh index instead, which holds as long as the mesh moves points only
        // vertically.
        double yMin = meshSourceRow(mesh, r - 1, c, height), yMax = yMin;
        for (const auto& [rr, cc] :
             {std::pair{r - 1, c + 1}, std::pair{r, c}, std::pair{r, c + 1}}) {
          const double sy = meshSourceRow(mesh, rr, cc, height);
          yMin = std::min(yMin, sy);
          yMax = std::max(yMax, sy);
        }
        // The box is widened by one pixel on each side and kept at least one pixel wide and high.
        // On a page 2561 wide, column 10 spans 100 to 110, giving x0 = 99 and an exclusive x1 =
        // 112.
        const int x0 = std::clamp(int(std::floor(c * (width - 1) / 256.0)) - 1, 0, size.width - 1);
        const int x1 =
            std::clamp(int(std::ceil((c + 1) * (width - 1) / 256.0)) + 2, x0 + 1, size.width);
        const int y0 = std::clamp(int(std::floor(yMin)) - 1, 0, size.height - 1);
        const int y1 = std::clamp(int(std::ceil(yMax)) + 2, y0 + 1, size.height);
        const bool inkPresent = integralSum(context.blankInk, x0, y0, x1, y1) > 0;
        // Blank paper may be compressed up to 8 times, but in row-band mode only inside a blank
        // bridge. A single ink pixel in the box fails the cell.
        if (cellScale > 2.5) {
          if ((!inBridge && !context.nativeInkColumns) || cellScale > 8 || inkPresent) {
            audit.scaleFailure = true;
            audit.failY = cy;
            break;
          }
          ++audit.verifiedBlankScaleCells;
        }
        // Blank cells may shear up to 1.25. In row-band mode that holds only near the page sides:
        // at width 1000 the box must end by 45 or start at 940 or later. A cell beyond both limits
        // has to pass both tests and counts in both totals.
        if (cellShear > 0.65) {
          if ((!context.nativeInkColumns && x1 > 0.045 * width && x0 < 0.94 * width) ||
              cellShear > 1.25 || inkPresent) {
            audit.shearFailure = true;
            audit.failY = cy;
            break;
          }
          ++audit.verifiedBlankShearCells;
        }
      }
    }
  }
}

// The scale and shear limits.
std::optional<TextGeometryCorrection> refuseRigidSolveGaps(RigidBandContext& context,
                                                           const RigidSolveMesh& m,
                                                           const RigidSolveAudit& audit) {
  // Exceeding 2.5 or 0.65 does not refuse by itself; the audit decides that through its flags. A
  // scale below 0.1 nearly stops or reverses the source rows and has no exemption for blank paper.
  if (audit.minScale.value < 0.1 || audit.scaleFailure || audit.shearFailure) {
    refuseRigidSolve(
        context, "gap scale/shear limit " + rigidNumber(audit.minScale.value) + "," +
                     rigidNumber(audit.maxScale.value) + "," + rigidNumber(audit.maxShear.value) +
                     " at=" + rigidPosition(audit.maxShear) + " minAt=" +
                     rigidPosition(audit.minScale) + " maxAt=" + rigidPosition(audit.maxScale) +
                     " blankBridges=" + std::to_string(m.bridges.size()) +
                     " unsafeBlankScale=" + (audit.scaleFailure ? "1" : "0") +
                     describeBandGap(context.bands, audit.minScale.x, audit.minScale.y,
                                     context.page.size().width));
    // When the smallest scale is at fault the audit was skipped and failY is still 0, so the
    // position of that extreme is used instead.
    return rejectBandRowsAround(context.bands, context.failedY, context.result,
                                audit.minScale.value < 0.1 ? audit.minScale.y : audit.failY);
  }
  return std::nullopt;
}

// Glyph heights.
std::optional<TextGeometryCorrection> refuseRigidSolveGlyphHeights(RigidBandContext& context,
                                                                   const cv::Mat& mesh) {
  const cv::Size size = context.page.size();
  for (const RigidTextBand& band : context.bands)
    for (const NativeRowGlyph& g : band.glyphs) {
      // A glyph without height would cause a division by zero in the ratio below.
      if (g.bottom == g.top) continue;
      const TextRow mapped =
          mapRowThroughGrid({{g.centreX, g.top}, {g.centreX, g.bottom}}, mesh, size);
      // Tolerance of 1.5 percent: a glyph 40 pixels high must come out between 39.4 and 40.6. The
      // first glyph outside it ends the check.
      if (std::abs((mapped[1].y - mapped[0].y) / (g.bottom - g.top) - 1) > 0.015) {
        refuseRigidSolve(context, "glyph height changes");
        return rejectBandRowsAround(context.bands, context.failedY, context.result,
                                    (g.top + g.bottom) / 2.0);
      }
    }
  return std::nullopt;
}

// The largest shear over the samples of the component boxes.
void measureRigidSolveInkShear(const RigidBandContext& context, const cv::Mat& mesh,
                               RigidSolveAudit& audit) {
  const cv::Size size = context.page.size();
  const double width = size.width, height = size.height;
  for (const cv::Rect& box : context.componentBoxes) {
    // Boxes lower than 8 pixels are ignored here and in the height check, where one pixel would
    // already be a large share of their height.
    if (box.height < 8) continue;
    for (double px : {double(box.x), box.x + (box.width - 1) / 2.0, box.x + box.width - 1.0})
      for (double py : {double(box.y), box.y + (box.height - 1) / 2.0, box.y + box.height - 1.0}) {
        // The two samples lie one pixel apart, half a pixel to each side, so their difference in
        // source rows is the slope itself. At height 2001 a stored difference of 0.0002 gives a
        // shear of 0.2.
        const cv::Point2f a = sampleGrid(mesh, (px - 0.5) / (width - 1), py / (height - 1));
        const cv::Point2f b = sampleGrid(mesh, (px + 0.5) / (width - 1), py / (height - 1));
        const double shear = (height - 1) * std::abs(b.y - a.y) * 0.5;
        if (shear > audit.inkShear) {
          audit.inkShear = shear;
          audit.inkShearY = py;
        }
      }
  }
}

// The largest height change of the component boxes.
void measureRigidSolveInkHeight(const RigidBandContext& context, const cv::Mat& mesh,
                                RigidSolveAudit& audit) {
  const cv::Size size = context.page.size();
  for (const cv::Rect& box : context.componentBoxes) {
    if (box.height < 8) continue;
    for (double px : {double(box.x), box.x + (box.width - 1) / 2.0, box.x + box.width - 1.0}) {
      const TextRow mapped =
          mapRowThroughGrid({{px, double(box.y)}, {px, box.y + box.height - 1.0}}, mesh, size);
      // Measured between the centres of the first and last pixel rows, hence height - 1, which is
      // at least 7 after the skip above. A box 101 high whose ends land 101.2 apart gives 0.012.
      const double change = std::abs((mapped[1].y - mapped[0].y) / (box.height - 1) - 1);
      if (change > audit.inkHeight) {
        audit.inkHeight = change;
        audit.inkHeightY = box.y + (box.height - 1) / 2.0;
      }
    }
  }
}

// No returned row may come out less straight.
std::optional<TextGeometryCorrection> refuseRigidSolveRegressedRows(RigidBandContext& context,
                                                                    const cv::Mat& mesh) {
  const cv::Size size = context.page.size();
  const double width = size.width;
  const std::vector<RigidTextBand>& bands = context.bands;
  // The lists live in the context, so values from an earlier solve would otherwise enter the
  // medians of this one.
  context.spreadBefore.clear();
  context.spreadAfter.clear();
  for (size_t i = 0; i < bands.size(); ++i) {
    const RigidTextBand& band = bands[i];
    if (band.curve.empty()) continue;
    const std::vector<cv::Point2d> points = bandGlyphMidpoints(band, -1);
    const double before = rigidSpreadOf(points, width);
    const double after = rigidSpreadOf(mapRowThroughGrid(points, mesh, size), width);
    // The tolerance is 0.1 on the scale of a page 1000 wide. A band with alternativeAdopted set
    // may exceed it without refusing the page, yet its spreads still enter the statistics.
    if (after > before + 0.1 && !band.alternativeAdopted) {
      refuseRigidSolve(context, "returned mesh row regresses");
      return rejectBandRows(bands, context.failedY, context.result, {int(i)});
    }
    context.spreadBefore.push_back(before);
    context.spreadAfter.push_back(after);
  }
  return std::nullopt;
}

// The accepted result and its summary.
void acceptRigidSolve(RigidBandContext& context, const RigidSolveMesh& m,
                      const RigidSolveAudit& audit) {
  TextGeometryCorrection& result = context.result;
  const double width = context.page.size().width;
  result.applied = true;
  result.localApplied = true;
  result.localValidationMode =
      "rigid-ink/interior-glyph-cross-validation+leave-one-shape-class-out+row-heldout-atlas+"
      "character-heldout-strokes";
  // Assigning the matrix shares its data instead of copying it; the reference count keeps it alive
  // after m is gone.
  result.correction = m.mesh;
  // Counts the bands left after sorting and merging, including those that hold only ink, while
  // localCorrectedRows counts only rows that kept a curve.
  result.textRows = static_cast<int32_t>(context.bands.size());
  result.localCorrectedRows = context.correctedRows;
  // Converted to a page 1000 wide: a move of 12 pixels on a page 3000 wide is reported as 4.
  result.maxDisplacement = audit.maxMove * 1000.0 / width;
  result.curvatureMedianBefore = medianOfList(context.spreadBefore);
  result.curvatureMedianAfter = medianOfList(context.spreadAfter);
  result.curvatureP90Before = percentile(context.spreadBefore, 0.9);
  result.curvatureP90After = percentile(context.spreadAfter, 0.9);
  // The slope medians are multiplied by this for the summary only; the lists in the context stay
  // unchanged.
  constexpr double kDegrees = 180.0 / 3.14159265358979323846;
  result.reason =
      "rigid text bands accepted corrected=" + std::to_string(context.correctedRows) +
      " topology=" + (context.nativeInkColumns ? "native-ink-columns-v1" : "row-bands") +
      " median=" + rigidNumber(result.curvatureMedianBefore) + "->" +
      rigidNumber(result.curvatureMedianAfter) +
      " interiorCheck=" + rigidNumber(medianOfList(context.interiorBefore)) + "->" +
      rigidNumber(medianOfList(context.interiorAfter)) +
      " shapeRows=" + std::to_string(context.pairRowCount) +
      " shapeCheck=" + rigidNumber(medianOfList(context.pairBefore)) + "->" +
      rigidNumber(medianOfList(context.pairAfter)) +
      " profileRetained=" + std::to_string(context.retainedProfiles) +
      " strokeRows=" + std::to_string(context.alternativeRowCount) +
      " tangentDegrees=" + rigidNumber(medianOfList(context.slopePrimary) * kDegrees) + "->" +
      rigidNumber(medianOfList(context.slopeAlternative) * kDegrees) +
      " envelopeHeldout=" + rigidNumber(medianOfList(context.alternativeBefore)) + "->" +
      rigidNumber(medianOfList(context.alternativeAfter)) +
      " inkShear=" + rigidNumber(audit.inkShear) + " inkHeightMax=" + rigidNumber(audit.inkHeight) +
      " gapScale=" + rigidNumber(audit.minScale.value) + "," + rigidNumber(audit.maxScale.value) +
      " localBlankBridges=" + std::to_string(m.bridges.size()) +
      " verifiedBlankScaleCells=" + std::to_string(audit.verifiedBlankScaleCells) +
      " verifiedBlankShearCells=" + std::to_string(audit.verifiedBlankShearCells) +
      " minScaleAt=" + rigidPosition(audit.minScale) +
      " maxScaleAt=" + rigidPosition(audit.maxScale) +
      describeBandGap(context.bands, audit.maxScale.x, audit.maxScale.y, width);
}

}  // namespace

// Can be called again with other strengths: the bands are copied anew from measuredBands, so
// factors do not pile up. failedY is not cleared here, so levels from several calls accumulate
// unless the caller empties it.
TextGeometryCorrection solveRigidBands(RigidBandContext& context) {
  context.result = TextGeometryCorrection();
  context.bands = context.measuredBands;
  context.correctedRows = 0;
  const cv::Size size = context.page.size();
  const double h = context.rows.medianGlyphHeight;

  scaleRigidSolveBands(context, size.width, h);
  // Leaves before any mesh is built when no band kept a curve. No level is added to failedY, as
  // there is no row to withdraw.
  if (context.correctedRows == 0) {
    refuseRigidSolve(context, "no safe local translation");
    return context.result;
  }
  orderRigidSolveBands(context, size, h);
  // Ink-column mode skips this test because whole bands may overlap there as long as their ink
  // stays apart in each mesh column, which composeRigidSolveMesh checks.
  if (!context.nativeInkColumns)
    if (auto refusal = refuseRigidSolveOverlaps(context)) return *refusal;

  RigidSolveMesh m;
  if (auto refusal = composeRigidSolveMesh(context, m)) return *refusal;
  RigidSolveAudit audit;
  scanRigidSolveMesh(m, size, audit);
  // The audit reads the extremes found by the scan and the refusal reads the flags set by the
  // audit, so these three steps cannot change places.
  auditRigidSolveGaps(context, m, audit);
  if (auto refusal = refuseRigidSolveGaps(context, m, audit)) return *refusal;
  if (auto refusal = refuseRigidSolveGlyphHeights(context, m.mesh)) return *refusal;

  measureRigidSolveInkShear(context, m.mesh, audit);
  // Ink has a far tighter shear limit than blank paper: 0.22, against 0.65 for a cell that needs
  // no ink lookup.
  if (audit.inkShear > 0.22) {
    refuseRigidSolve(context, "ink shear " + rigidNumber(audit.inkShear));
    return rejectBandRowsAround(context.bands, context.failedY, context.result, audit.inkShearY);
  }
  measureRigidSolveInkHeight(context, m.mesh, audit);
  if (audit.inkHeight > 0.015) {
    refuseRigidSolve(context, "untracked ink height changes " + rigidNumber(audit.inkHeight));
    return rejectBandRowsAround(context.bands, context.failedY, context.result, audit.inkHeightY);
  }
  if (auto refusal = refuseRigidSolveRegressedRows(context, m.mesh)) return *refusal;

  acceptRigidSolve(context, m, audit);
  return context.result;
}

}  // namespace quendal::bookscan
