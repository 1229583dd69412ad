/*
 * Fits a vertical displacement field to the dense text rows of a page preview and returns it as a
 * mesh if it passes a chain of checks. After the preview and its rows qualify, three fits and a
 * search for short rows run in parallel. Falling strengths are then tried, each judged first on
 * glyphs its fit did not see, then as a finished mesh on mesh limits, all glyphs and the short
 * rows. The first strength to pass is returned; otherwise the result carries the reason of the
 * last refusal.
 */
#include "bookscan/textbands/JointTextSurface.h"

#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <string>

#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/textbands/HeldOutRowCheck.h"
#include "bookscan/textbands/JointDisplacementSpline.h"
#include "bookscan/textrows/NativeTextRows.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/TextRowGrids.h"
#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {
namespace {

constexpr int kJointPreviewWidth = 1600;
constexpr int kJointPreviewMinRows = 640;
constexpr int kJointPreviewMaxRows = 4000;
// Tried in this order, and the first to pass wins, so the strongest must stand first.
constexpr std::array<double, 3> kJointStrengths = {1.0, 0.75, 0.5};
constexpr const char* kJointValidationMode = "alternating-glyph-cross-validation-and-returned-mesh";

// The row count is tested first, so front() and back() below have rows to return. Their difference
// measures the text's height on the page, which relies on the rows running from top to bottom.
bool hasDenseTextEvidence(const NativeTextRows& native, cv::Size size) {
  const std::vector<NativeTextRow>& rows = native.rows;
  if (rows.size() < 16) return false;
  size_t glyphs = 0, wideRows = 0;
  for (const NativeTextRow& row : rows) {
    glyphs += row.glyphs.size();
    if (row.right - row.left > 0.45 * size.width) ++wideRows;
  }
  return glyphs >= 220 && wideRows >= 12 &&
         rows.back().centreY - rows.front().centreY >= 0.5 * size.height;
}

// The baseline rows of the preview's 1000-column analysis copy; its short rows are the text the
// dense rows do not speak for.
struct JointAnalysisRows {
  TextRows rows;
  cv::Size size;
};

// A 1600 x 2400 preview becomes 1000 x 1500. At this width one pixel is already one px@1000, so
// shortRowsHold needs no scaling for its limits.
JointAnalysisRows analysisRowsOfPreview(const cv::Mat& preview) {
  JointAnalysisRows analysis;
  analysis.size = {1000, static_cast<int>(std::nearbyint(preview.rows * 1000.0 / preview.cols))};
  cv::Mat page;
  cv::resize(preview, page, analysis.size, 0, 0, cv::INTER_AREA);
  std::string scratch;
  analysis.rows = extractTextRows(page, scratch, true);
  return analysis;
}

// Counts the short rows into examined; false when one of them gets more uneven.
bool shortRowsHold(const JointAnalysisRows& analysis, const cv::Mat& mesh, int& examined) {
  examined = 0;
  for (const TextRow& row : analysis.rows) {
    // Rows that span a quarter of the width or more are passed over and not counted. On a failure
    // the count stops at the row that failed.
    if (row.back().x - row.front().x >= 250) continue;
    ++examined;
    const TextRow moved = mapRowThroughGrid(row, mesh, analysis.size);
    if (rowLevelSpread(moved, 1000) > rowLevelSpread(row, 1000) + 0.6) return false;
  }
  return true;
}

std::string heldOutChange(const HeldOutRowCheck& check) {
  return std::to_string(check.medianBefore) + "->" + std::to_string(check.medianAfter);
}

// Takes its before and after figures from the check of the whole mesh, and the smaller row count
// of the two held-out checks. The displacement arrives in preview pixels and is stored per 1000 px
// of width: 8 px becomes 5.
TextGeometryCorrection acceptedJointSurface(double strength, cv::Mat mesh,
                                            const HeldOutRowCheck& evenOnOdd,
                                            const HeldOutRowCheck& oddOnEven,
                                            const HeldOutRowCheck& all, double displacement,
                                            int shortRows) {
  TextGeometryCorrection result;
  result.applied = result.localApplied = true;
  result.correction = std::move(mesh);
  result.textRows = all.rowsUsed;
  result.validationRows = std::min(evenOnOdd.rowsUsed, oddOnEven.rowsUsed);
  result.curvatureMedianBefore = all.medianBefore;
  result.curvatureMedianAfter = all.medianAfter;
  result.curvatureP90Before = all.p90Before;
  result.curvatureP90After = all.p90After;
  result.maxDisplacement = displacement * 1000.0 / kJointPreviewWidth;
  result.localProtectedShortRows = shortRows;
  result.localWithheldPoints = evenOnOdd.glyphsUsed + oddOnEven.glyphsUsed;
  result.localValidationMode = kJointValidationMode;
  result.reason = "joint text surface accepted strength=" + std::to_string(strength) +
                  " rows=" + std::to_string(all.rowsUsed) + " centerMedian=" + heldOutChange(all) +
                  " centerP90=" + std::to_string(all.p90Before) + "->" +
                  std::to_string(all.p90After) + " heldoutMedian=" + heldOutChange(evenOnOdd) +
                  "," + heldOutChange(oddOnEven) +
                  " displacement=" + std::to_string(result.maxDisplacement) + "px@1000";
  return result;
}

}  // namespace

TextGeometryCorrection fitJointTextSurface(const cv::Mat& preview) {
  throwIfStopped();
  TextGeometryCorrection result;
  result.reason = "joint text surface skipped: unsupported preview";
  if (preview.empty() || preview.type() != CV_8UC3 || preview.cols != kJointPreviewWidth ||
      preview.rows < kJointPreviewMinRows || preview.rows > kJointPreviewMaxRows)
    return result;
  const cv::Size size = preview.size();

  const NativeTextRows native = extractNativeTextRows(preview);
  if (!hasDenseTextEvidence(native, size)) {
    result.reason = "joint text surface skipped: insufficient dense text evidence";
    return result;
  }
  // The three fits are independent and cost four solves each: they run side by side, each
  // worker writing only its own field. The short rows do not depend on the fits or the
  // strength, so they are found once, beside the fits, even when no strength needs them.
  std::array<cv::Mat, 3> fields;
  JointAnalysisRows analysis;
  // Task 0 finds the short rows; tasks 1, 2 and 3 fit with parity -1, 0 and 1 and fill fields 0, 1
  // and 2. Changing either offset would swap the even and odd fits and let each be judged on its
  // own glyphs.
  parallelFor(
      4,
      [&](int i) {
        if (i == 0)
          analysis = analysisRowsOfPreview(preview);
        else
          fields[i - 1] = fitJointDisplacement(native.rows, size, i - 2);
      },
      4);
  const cv::Mat &all = fields[0], &even = fields[1], &odd = fields[2];
  if (all.empty() || even.empty() || odd.empty()) {
    result.reason = "joint text surface skipped: ill-conditioned fit";
    return result;
  }

  std::string refusal;
  for (const double strength : kJointStrengths) {
    // The displacement is linear in the coefficients, so scaling them scales the whole field and
    // no new fit is needed.
    const cv::Mat scaledAll = all * strength, scaledEven = even * strength,
                  scaledOdd = odd * strength;
    // The field fitted to even glyphs is judged on odd ones and the other way round. A field that
    // merely follows the noise of its own glyphs gains nothing here.
    const HeldOutRowCheck evenOnOdd = checkHeldOutRows(native.rows, size, scaledEven, 1, {});
    const HeldOutRowCheck oddOnEven = checkHeldOutRows(native.rows, size, scaledOdd, 0, {});
    if (!evenOnOdd.accepted || !oddOnEven.accepted) {
      refusal = !evenOnOdd.accepted ? evenOnOdd.reason : oddOnEven.reason;
      continue;
    }
    // The mesh comes from the fit to all glyphs, which has no unseen glyphs left to be judged on;
    // the two checks above stand in for that.
    cv::Mat mesh = buildJointSurfaceMesh(scaledAll, size);
    double displacement = 0;
    if (!checkJointSurfaceMesh(mesh, size, native.medianGlyphHeight, displacement)) {
      refusal = "mesh displacement, scale or shear limit";
      continue;
    }
    // With a mesh given, the coefficients are not read: this judges the mesh that will be
    // returned, on every glyph.
    const HeldOutRowCheck whole = checkHeldOutRows(native.rows, size, scaledAll, -1, mesh);
    if (!whole.accepted) {
      refusal = whole.reason;
      continue;
    }
    int shortRows = 0;
    if (!shortRowsHold(analysis, mesh, shortRows)) {
      refusal = "short text row regresses";
      continue;
    }
    return acceptedJointSurface(strength, std::move(mesh), evenOnOdd, oddOnEven, whole,
                                displacement, shortRows);
  }
  result.reason = "joint text surface retained baseline: " + refusal;
  return result;
}

cv::Mat buildJointSurfaceMesh(const cv::Mat& coefficients, cv::Size size) {
  cv::Mat mesh(kJointMeshRows, kJointMeshColumns, CV_32FC2);
  const double lastRow = size.height - 1;
  // The coefficients are folded across once per mesh column, before the parallel part, and the row
  // workers only read them.
  std::array<JointColumnField, kJointMeshColumns> columns;
  for (int c = 0; c < kJointMeshColumns; ++c)
    columns[c] = JointColumnField(coefficients, c / 128.0);
  parallelFor(
      kJointMeshRows,
      [&](int r) {
        const double yOut = r / 512.0 * lastRow;
        // The page row y that the field moves up to yOut: y - D(u, y) = yOut. Each step runs
        // across the whole mesh row, so the processor overlaps the columns' independent chains.
        std::array<double, kJointMeshColumns> y;
        // Fixed-point iteration from y = yOut. Where D is 3 throughout, output row 100 settles at
        // page row 103, so the ink there moves up by 3. It converges while D changes by less than
        // a pixel per pixel down the page; at a slope of 0.1 each step cuts the error about
        // tenfold.
        y.fill(yOut);
        for (int step = 0; step < 10; ++step)
          for (int c = 0; c < kJointMeshColumns; ++c)
            y[c] = yOut + columns[c].displacementAt(y[c] / lastRow);
        // Nodes hold page positions scaled to -1 .. 1, so a y halfway down the page is stored as
        // 0.
        cv::Vec2f* node = mesh.ptr<cv::Vec2f>(r);
        for (int c = 0; c < kJointMeshColumns; ++c)
          node[c] = {static_cast<float>(2 * (c / 128.0) - 1),
                     static_cast<float>(2 * y[c] / lastRow - 1)};
      },
      4);
  return mesh;
}

// Returns at the first node that breaks a limit, so maxDisplacement is the largest move of the
// mesh only when the result is true; otherwise it covers the nodes seen so far.
bool checkJointSurfaceMesh(const cv::Mat& mesh, cv::Size size, double glyphHeight,
                           double& maxDisplacement) {
  maxDisplacement = 0;
  if (mesh.type() != CV_32FC2 || mesh.rows < 2 || mesh.cols < 2) return false;
  const double lastRow = size.height - 1, lastColumn = size.width - 1;
  const int lastR = mesh.rows - 1, lastC = mesh.cols - 1;
  for (int r = 0; r <= lastR; ++r) {
    const cv::Vec2f* node = mesh.ptr<cv::Vec2f>(r);
    const cv::Vec2f* above = r > 0 ? mesh.ptr<cv::Vec2f>(r - 1) : nullptr;
    for (int c = 0; c <= lastC; ++c) {
      const double y = node[c][1];
      // NaN would pass both comparisons, hence the isfinite test. The small margin past 1 allows
      // for float rounding.
      if (!std::isfinite(y) || y < -1.000001 || y > 1.000001) return false;
      // An unmoved node of row r lies at r / lastR of the height. With r = 128, lastR = 512 and y
      // = -0.49, the node is at 0.255 instead of 0.25, a move of 10 px when lastRow is 2000.
      const double move = std::abs((y + 1) / 2 - static_cast<double>(r) / lastR) * lastRow;
      maxDisplacement = std::max(maxDisplacement, move);
      if (move > 0.6 * glyphHeight) return false;
      // The field tapers to zero at the page border, so a border node may differ from its place by
      // little more than rounding.
      const bool border = r == 0 || r == lastR || c == 0 || c == lastC;
      if (border && move > 0.001) return false;
      if (above) {
        // The spacing of two mesh rows relative to an unmoved mesh, where y grows by 2 / lastR per
        // row and the scale is 1. The lower limit also keeps rows from crossing.
        const double scale = (y - above[c][1]) * 0.5 * lastR;
        if (scale < 0.9 || scale > 1.1) return false;
      }
      // The slope between side neighbours, in pixels down per pixel across. With 128 mesh steps
      // over a 1600 px preview, nodes about 12.5 px apart may differ by about 1.5 px in height.
      if (c > 0 && std::abs(y - node[c - 1][1]) * 0.5 * lastRow * lastC / lastColumn > 0.12)
        return false;
    }
  }
  return true;
}

}  // namespace quendal::bookscan
