/*
 * Turns one photographed page into a flattened image and the grid that samples it. PagePass::run
 * validates the page, sizes the output, then either restores a cached entry or builds surfaces,
 * runs the model, fits its grid to the page boundary, selects a geometry and tries the joint and
 * rigid text corrections. Glyph refinement, the final audit and native row repair follow on both
 * paths. R carries the current result through the stages, and snapshots taken before optional
 * stages let a failed one be undone. A std::exception that escapes the steps becomes a failed
 * result without an image.
 */
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <future>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/gridpass/FinalSamplingAudit.h"
#include "bookscan/gridpass/GridPreview.h"
#include "bookscan/gridpass/ModelInputContext.h"
#include "bookscan/gridpass/UVDoc.h"
#include "bookscan/gridpass/UVDocGrid.h"
#include "bookscan/gridpass/UVDocImpl.h"
#include "bookscan/gridpass/UVDocPageCache.h"
#include "bookscan/gridpass/UVDocPassStages.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"
#include "bookscan/surface/PageSurfaceModel.h"
#include "bookscan/surface/SurfaceGridChecks.h"
#include "core/ElapsedTime.h"
#include "core/onnx/Tensor.h"

namespace quendal::bookscan {
namespace {

using PassClock = std::chrono::steady_clock;
using tavisk::millisecondsSince;

const cv::Size kPassModelFrame(488, 712);
const cv::Size kReferenceGridSize(65, 97);
constexpr int kModelGridRows = 45;
constexpr int kModelGridColumns = 31;
// Batch, channels, rows, columns: height comes before width, the reverse of the cv::Size above.
constexpr std::array<int64_t, 4> kModelInputShape = {1, 3, 712, 488};
constexpr std::array<int64_t, 4> kModelOutputShape = {1, 2, kModelGridRows, kModelGridColumns};
// Tried in this order, so they must run from strongest to weakest.
constexpr float kGlyphStrengths[] = {1.0f, 0.95f, 0.9f, 0.8f, 0.65f, 0.5f};

std::string printedDouble(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

bool insideSource(cv::Point2f p, const cv::Mat& source) {
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.y >= 0 &&
         p.x <= source.cols - 1 && p.y <= source.rows - 1;
}

void validatePageQuad(const cv::Mat& source, const PageGeometry& page) {
  if (source.empty() || source.type() != CV_8UC3 || source.cols < 2 || source.rows < 2)
    throw std::runtime_error("UVDoc expects a nonempty BGR uint8 image");
  for (const cv::Point2f& corner : page.quad) {
    if (!insideSource(corner, source))
      throw std::runtime_error("Page quad is nonfinite or outside the source image");
  }
  const std::vector<cv::Point2f> quad(page.quad.begin(), page.quad.end());
  // The signed area also checks the order: a 10 x 10 quad given TL, TR, BR, BL has area 100, the
  // reverse order -100, which fails the test.
  if (!cv::isContourConvex(quad) || cv::contourArea(quad, true) < 4)
    throw std::runtime_error("Page quad must be convex and ordered TL, TR, BR, BL");
  // An outline is optional; without one the quad alone describes the page.
  if (page.outline.empty()) return;
  if (page.outline.size() < 3 || std::abs(cv::contourArea(page.outline)) < 4)
    throw std::runtime_error("Page outline must enclose a nonzero area");
  for (const cv::Point2f& point : page.outline) {
    if (!insideSource(point, source))
      throw std::runtime_error("Page outline is nonfinite or outside the source image");
  }
}

// Positive when v lies clockwise of u as seen in an image with y pointing down. The products are
// taken in double because grid cells give small values.
double cross(cv::Point2f u, cv::Point2f v) { return double(u.x) * v.y - double(u.y) * v.x; }

void validateUVDocGrid(const cv::Mat& grid) {
  if (grid.type() != CV_32FC2 || grid.rows < 2 || grid.cols < 2)
    throw std::runtime_error("UVDoc returned an invalid grid");
  for (int i = 0; i < grid.rows; ++i) {
    const cv::Point2f* row = grid.ptr<cv::Point2f>(i);
    for (int j = 0; j < grid.cols; ++j) {
      // The frame spans -1 to 1, so a limit of 2 lets a node lie up to half a frame outside it.
      if (!std::isfinite(row[j].x) || !std::isfinite(row[j].y) || std::abs(row[j].x) > 2 ||
          std::abs(row[j].y) > 2)
        throw std::runtime_error("UVDoc grid contains nonfinite or extreme coordinates");
    }
  }
  for (int i = 0; i + 1 < grid.rows; ++i) {
    const cv::Point2f* top = grid.ptr<cv::Point2f>(i);
    const cv::Point2f* bottom = grid.ptr<cv::Point2f>(i + 1);
    for (int j = 0; j + 1 < grid.cols; ++j) {
      const cv::Point2f tl = top[j], tr = top[j + 1], bl = bottom[j], br = bottom[j + 1];
      // Splits the cell along its tr-bl diagonal and requires positive area on both sides. An even
      // 31 x 45 grid has steps of 2/30 and 2/44, giving about 0.003 for both, far above the
      // threshold; a folded cell turns at least one negative or zero.
      if (!(cross(tr - tl, bl - tl) > 1e-8) || !(cross(br - bl, br - tr) > 1e-8))
        throw std::runtime_error("UVDoc grid folds over or collapses; manual review required");
    }
  }
}

// Model-frame pixels to source pixels: the page quad inside a 4 % margin of the model frame.
cv::Matx33d pageAnalysisTransform(const PageGeometry& page) {
  // The corners are 4 % of the last pixel index from the border: 0.04 * 487 = 19.48 and 487 -
  // 19.48 = 467.52 across, 0.04 * 711 = 28.44 and 682.56 down. Their order must match the quad's
  // TL, TR, BR, BL.
  const cv::Point2f modelQuad[4] = {
      {19.48f, 28.44f}, {467.52f, 28.44f}, {467.52f, 682.56f}, {19.48f, 682.56f}};
  return cv::Matx33d(cv::getPerspectiveTransform(modelQuad, page.quad.data()));
}

// Every node carried from model-input pixels to canonical model-frame pixels.
void relabelGrid(cv::Mat& grid, const cv::Matx33d& c) {
  for (int i = 0; i < grid.rows; ++i) {
    cv::Point2f* row = grid.ptr<cv::Point2f>(i);
    for (int j = 0; j < grid.cols; ++j) {
      // -1 and 1 stand for the first and last pixel, hence 487 and 711 and not 488 and 712: a node
      // at 0 lies at column 243.5.
      const double px = (row[j].x + 1.0) * 0.5 * 487.0, py = (row[j].y + 1.0) * 0.5 * 711.0;
      const double w = c(2, 0) * px + c(2, 1) * py + c(2, 2);
      if (!std::isfinite(w) || std::abs(w) < 1e-10)
        throw std::runtime_error("Singular canonical model-grid relabeling");
      row[j] = {
          static_cast<float>(2.0 * ((c(0, 0) * px + c(0, 1) * py + c(0, 2)) / w) / 487.0 - 1.0),
          static_cast<float>(2.0 * ((c(1, 0) * px + c(1, 1) * py + c(1, 2)) / w) / 711.0 - 1.0)};
    }
  }
}

// The nearest integer, ties to even.
int nearestEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// One pass over one page. It keeps references to its arguments, which must outlive it, and run
// moves the result out, so an object serves a single run.
class PagePass {
 public:
  PagePass(const UVDoc::Impl& engine, const UVDocPassStages& stages, const cv::Mat& source,
           const PageGeometry& page)
      : engine(engine), config(engine.config), stages(stages), source(source), page(page) {}

  UVDocResult run() {
    try {
      runSteps();
    } catch (const std::exception& error) {
      // The grid, timings, flags and notes gathered before the failure stay in the result; the
      // error text becomes the message only if no stage has written one.
      R.image.release();
      R.coverage.release();
      R.success = false;
      R.usedModel = false;
      R.status = error.what();
      if (R.message.empty()) R.message = R.status;
    }
    // R is a member, so without the explicit move it would be copied.
    return std::move(R);
  }

 private:
  void runSteps() {
    reportStage("page-geometry");
    validatePageQuad(source, page);
    // This start counts for a cache hit; on a miss composeBoundary sets it again after the model
    // run.
    t4 = PassClock::now();
    chooseOutputSizes();
    UVDocPageCache* cache = currentUVDocPageCache();
    // A cache made for another photo is neither searched nor filled.
    if (cache != nullptr && !cache->holds(source)) cache = nullptr;
    std::optional<UVDocPageCacheEntry> hit;
    if (cache != nullptr) hit = cache->find(config, page);
    if (hit) {
      restore(*hit);
    } else {
      buildSurfaces();
      runModel();
      composeBoundary();
      selectPairedGeometry();
      fitJointSurface();
      applyRigidBands();
      // Stored before the glyph stage, so later passes redo everything from there on. A throw in
      // the stages above skips the store.
      if (cache != nullptr) cache->store(page, cacheEntry());
    }
    refineGlyphs();
    fitPostGlyphRowField();
    auditWithFallbacks();
    repairNativeRows();
    R.success = true;
    R.usedModel = true;
    R.status = R.textCorrection.applied
                   ? "Four-edge constrained UVDoc and validated text-line correction completed"
                   : "Four-edge constrained UVDoc completed";
  }

  void chooseOutputSizes() {
    int64_t w = page.outputWidth, h = page.outputHeight;
    const int64_t limit = config.pixelLimit;
    if (w < 2 || h < 2 || limit < 4) throw std::runtime_error("Invalid output size or pixel limit");
    // For 4000 x 6000 and a limit of 6000000 the factor is 0.5, giving 2000 x 3000. Rounding down
    // keeps the product within the limit.
    if (double(w) * double(h) > double(limit)) {
      const double s = std::sqrt(double(limit) / (double(w) * double(h)));
      w = std::max<int64_t>(2, static_cast<int64_t>(std::floor(double(w) * s)));
      h = std::max<int64_t>(2, static_cast<int64_t>(std::floor(double(h) * s)));
    }
    // Raising a side to 2 can exceed the limit again: 2 x 100 with a limit of 50 scales to 1 x 50,
    // becomes 2 x 50 and is refused.
    if (w * h > limit) throw std::runtime_error("Output aspect ratio exceeds pixel limit");
    S = cv::Size(static_cast<int>(w), static_cast<int>(h));
    F = S;
    // Only the size handed to the final sampling shrinks; corrections are still measured at S.
    // With maxSide 1500, 2000 x 3000 gives F = 1000 x 1500.
    if (config.maxSide > 0 && std::max(w, h) > config.maxSide) {
      const double s2 = double(config.maxSide) / double(std::max(w, h));
      F = cv::Size(std::max(2, static_cast<int>(std::floor(double(w) * s2))),
                   std::max(2, static_cast<int>(std::floor(double(h) * s2))));
    }
    // Height of a 1600-column preview with the page's aspect: 2000 x 3000 gives 2400.
    a2 = nearestEven(S.height * 1600.0 / S.width);
  }

  // Brings back the snapshots and adoption flags too, because the audit may have to undo a cached
  // stage. H, U, rectified and selected are left out: no stage after this point reads them. The
  // restored model and geometry timings are those of the pass that filled the entry.
  void restore(const UVDocPageCacheEntry& entry) {
    surface = entry.surface;
    analysis = entry.analysisSurface;
    T = entry.transform;
    R = entry.result;
    S1 = entry.established;
    S2 = entry.selected;
    S3 = entry.beforeRigid;
    verdict = entry.verdict;
    jointAdopted = entry.jointAdopted;
    rigidAdopted = entry.rigidAdopted;
  }

  UVDocPageCacheEntry cacheEntry() const {
    UVDocPageCacheEntry entry;
    entry.config = config;
    entry.surface = surface;
    entry.analysisSurface = analysis;
    entry.transform = T;
    entry.result = R;
    entry.established = S1;
    entry.selected = S2;
    entry.beforeRigid = S3;
    entry.verdict = verdict;
    entry.jointAdopted = jointAdopted;
    entry.rigidAdopted = rigidAdopted;
    return entry;
  }

  void buildSurfaces() {
    surface = buildPageSurface(source, page);
    // The analysis surface feeds the model input and boundary composition, while the sampled page
    // uses the physical one. They differ only when the page has an inner edge for analysis.
    analysis = page.analysisInnerEdge.empty() ? surface : buildAnalysisPageSurface(source, page);
    R.sourceContentLossFraction = sourceInkLossFraction(source, page, surface);
    // Refuses before the model is run. contentRisk survives the error handling in run, so the
    // caller can tell this refusal apart.
    if (R.sourceContentLossFraction > kSourceInkLossLimit) {
      R.contentRisk = true;
      throw std::runtime_error(
          "Physical edge fit excludes credible source ink; original retained for review");
    }
    // Counted from the construction of the pass, so validation, sizing and the cache search are
    // included.
    R.geometryMs = millisecondsSince(t0);
  }

  void runModel() {
    const auto t1 = PassClock::now();
    T = pageAnalysisTransform(page);
    rectified = modelInputHeadingExceeds(page, analysis.edges, 6.0);
    // H maps input pixels to the source for this run, T for the canonical frame. When they differ,
    // composeBoundary must carry the model's grid from H's frame to T's, since later stages use T.
    H = rectified ? buildModelInputContext(analysis, kPassModelFrame, 0.04f) : T;
    std::vector<float> input(3 * 712 * 488, 0.0f);
    const std::size_t plane = 712 * 488;
    parallelFor(
        712,
        [&](int y) {
          for (int x = 0; x < 488; ++x) {
            // Projects the input pixel into the photo; w is the homography's divisor, and near
            // zero the position would run off to infinity.
            const double w = H(2, 0) * x + H(2, 1) * y + H(2, 2);
            if (!std::isfinite(w) || std::abs(w) < 1e-9)
              throw std::runtime_error("Page analysis transform is singular");
            const float sx = static_cast<float>((H(0, 0) * x + H(0, 1) * y + H(0, 2)) / w);
            const float sy = static_cast<float>((H(1, 0) * x + H(1, 1) * y + H(1, 2)) / w);
            const std::array<float, 4> s = sampleMaskedBgr(source, analysis.supportMask, sx, sy);
            const std::size_t index = static_cast<std::size_t>(y) * 488 + x;
            // The tensor holds one full plane per channel, scaled to 0..1. For y = 1, x = 2 the
            // index is 490, and the second channel lies at 347456 + 490 = 347946. Rows write
            // disjoint elements, so the parallel tasks need no lock.
            input[index] = s[0] / 255.0f;
            input[plane + index] = s[1] / 255.0f;
            input[2 * plane + index] = s[2] / 255.0f;
          }
        },
        4);
    const tavisk::onnx::Tensor tensor = tavisk::onnx::Tensor::overFloats(input, kModelInputShape);
    R.preparationMs = millisecondsSince(t1);
    const auto t2 = PassClock::now();
    reportStage("uvdoc-inference");
    const char* inputNames[] = {engine.inputName.c_str()};
    const char* outputNames[] = {engine.outputName.c_str()};
    const tavisk::onnx::Tensor* inputs[] = {&tensor};
    const std::vector<tavisk::onnx::Tensor> outputs =
        engine.session->run(inputNames, inputs, outputNames);
    reportStage("text-geometry");
    R.inferenceMs = millisecondsSince(t2);
    // Must come before the values are read: the loop below indexes by the constants, not by the
    // returned shape.
    if (outputs.size() != 1 || !std::ranges::equal(outputs[0].info().shape, kModelOutputShape))
      throw std::runtime_error("UVDoc returned an unexpected tensor shape");
    const float* values = outputs[0].floatData();
    const std::size_t nodes = kModelGridRows * kModelGridColumns;
    R.grid.create(kModelGridRows, kModelGridColumns, CV_32FC2);
    for (int i = 0; i < kModelGridRows; ++i) {
      cv::Point2f* row = R.grid.ptr<cv::Point2f>(i);
      for (int j = 0; j < kModelGridColumns; ++j) {
        const std::size_t index = static_cast<std::size_t>(i) * kModelGridColumns + j;
        // The x values of the 1395 nodes come first, then the y values: node (1, 0) reads elements
        // 31 and 1426.
        row[j] = {values[index], values[nodes + index]};
      }
    }
    validateUVDocGrid(R.grid);
  }

  void composeBoundary() {
    const auto t3 = PassClock::now();
    // This composition is required, so its failure fails the page; the text-guided one below is
    // optional.
    const BoundarySurfaceMap standard =
        composeBoundarySurface(R.grid, H, kPassModelFrame, analysis, false);
    selected = standard;
    // Without the clone both maps would share a buffer when the text-guided composition is not
    // used, and the in-place relabelling below would transform it twice.
    selected.map = standard.map.clone();
    if (config.textGeometry) {
      try {
        selected = composeBoundarySurface(R.grid, H, kPassModelFrame, analysis, true);
      } catch (const std::exception&) {
        // The standard composition stays selected.
      }
    }
    // Keeps the model's own grid as the reference for the comparison, so it must be taken before
    // R.grid is replaced on the next line.
    U = resampleGrid(R.grid, kReferenceGridSize);
    R.grid = standard.map;
    double minJacobian = standard.areaRatio;
    if (rectified) {
      cv::Mat inverse;
      // invert returns 0 for a singular matrix. The zero matrix then makes the divisor in
      // relabelGrid zero, which raises its error.
      if (cv::invert(cv::Mat(T), inverse, cv::DECOMP_LU) == 0)
        inverse = cv::Mat::zeros(3, 3, CV_64F);
      // Goes from input pixels through H to the source, then back through the inverse of T to
      // canonical pixels. After this T is the transform for the three grids.
      const cv::Matx33d c = cv::Matx33d(inverse) * H;
      relabelGrid(R.grid, c);
      relabelGrid(selected.map, c);
      relabelGrid(U, c);
      std::string detail;
      if (!checkNormalizedPageGrid(R.grid, T, kPassModelFrame, source.size(), &minJacobian,
                                   &detail))
        throw std::runtime_error("Canonical model-grid relabeling rejected: " + detail);
    }
    R.boundaryConstrained = true;
    R.message =
        standard.note + (rectified ? "; model input corner-rectified with complete real source tap "
                                     "support and 4% context"
                                   : "; canonical model-input heading retained");
    R.minJacobian = minJacobian;
    R.priorWeight = standard.priorWeight;
    R.geometryMs += millisecondsSince(t3);
    // Restarts the clock so that the text timing leaves out the model run and the composition.
    t4 = PassClock::now();
  }

  void selectPairedGeometry() {
    const ResidualCheckContext context{stages, config.textGeometry, S, T,
                                       source, analysis.supportMask};
    // The candidate starts from R's record but gets its own map, note and figures, so both can be
    // checked side by side.
    UVDocResult localized = R;
    localized.grid = selected.map;
    localized.textCorrection = TextGeometryCorrection{};
    localized.message = selected.note;
    localized.minJacobian = selected.areaRatio;
    localized.priorWeight = selected.priorWeight;
    std::exception_ptr localizedError;
    // Declared after what the task uses: a throw below destroys it first, which waits for it.
    std::future<void> localizedCheck;
    // With fewer than eight hardware threads the candidate is checked further down, after the
    // established one.
    if (config.textGeometry && stages.hardwareThreads >= 8) {
      localizedCheck = launchAsync([&context, &localized, &localizedError] {
        runResidualCheckTask(context, localized, localizedError);
      });
    }
    // A throw here fails the page, because no simpler geometry remains; a failure of the localized
    // candidate below merely rejects it.
    checkResidualBoundaries(context, R);
    S1 = R;
    try {
      if (localizedCheck.valid()) {
        localizedCheck.get();
      } else {
        checkResidualBoundaries(context, localized);
      }
      // The worker's failure is raised again on this thread so that it reaches the same handler as
      // a direct one.
      if (localizedError) std::rethrow_exception(localizedError);
      R = localized;
      // Height of a 1000-column reference: 2000 x 3000 gives 1500. Both candidates are judged
      // against this rendering of the uncomposed grid.
      const int a = nearestEven(S.height * 1000.0 / S.width);
      if (config.textGeometry && a >= 400 && a <= 2500 && S.width >= 600) {
        const cv::Mat reference =
            renderGridPreview(cv::Size(1000, a), U, T, source, analysis.supportMask, nullptr);
        verdict = stages.compareTextGeometry(reference, U, S1.grid, R.grid);
      } else {
        verdict.reason = "text comparison disabled or page outside size limits";
      }
    } catch (const std::exception& error) {
      verdict.accepted = false;
      verdict.reason = std::string("optional candidate comparison failed: ") + error.what();
    }
    // R may hold the candidate up to here; unless the verdict accepts it, the checked established
    // result returns.
    if (!verdict.accepted) R = S1;
    R.message += std::string("; paired geometry selection=") +
                 (verdict.accepted ? "localized" : "established") +
                 " rows=" + std::to_string(verdict.sharedRows) +
                 " median=" + printedDouble(verdict.establishedCurveMedian) + "->" +
                 printedDouble(verdict.candidateCurveMedian) +
                 " p90=" + printedDouble(verdict.establishedCurveP90) + "->" +
                 printedDouble(verdict.candidateCurveP90) + " reason=" + verdict.reason;
  }

  // The height limits amount to an aspect of 0.4 to 2.5, as 640 / 1600 and 4000 / 1600.
  bool previewFits() const {
    return config.textGeometry && S.width >= 1000 && a2 >= 640 && a2 <= 4000;
  }

  // The page sampled at the pass's output size, reduced to the 1600-column stage preview.
  cv::Mat sampledPreview() const {
    // Samples into a scratch result, so R's image and coverage are not touched.
    UVDocResult sampled;
    stages.samplePageImage(source, surface, R.grid, T, kPassModelFrame, S, sampled, false);
    cv::Mat preview;
    cv::resize(sampled.image, preview, cv::Size(1600, a2), 0, 0, cv::INTER_AREA);
    return preview;
  }

  // Adopts R's grid read through the correction when the result keeps the physical boundary,
  // else throws failureText with the check's detail.
  void adoptCorrection(const cv::Mat& correction, const char* failureText, cv::Size size,
                       bool stopChecks = false) {
    // The current grid is resampled to the candidate's size so that their borders can be compared
    // node by node. R is changed only after the check, so a throw leaves it as it was.
    const cv::Mat baseline = resampleGrid(R.grid, size);
    const cv::Mat composed = composeGridCorrection(R.grid, correction, size, 1.0f, stopChecks);
    double minJacobian = 0;
    std::string detail;
    if (!keepsPhysicalBoundary(composed, baseline, T, source.size(), minJacobian, detail))
      throw std::runtime_error(failureText + detail);
    R.grid = composed;
    R.minJacobian = minJacobian;
  }

  // Takes the larger count on each axis so neither grid loses nodes: 40 x 100 and 65 x 97 give 65
  // x 100.
  cv::Size commonSize(const cv::Mat& correction) const {
    return {std::max(R.grid.cols, correction.cols), std::max(R.grid.rows, correction.rows)};
  }

  // The first adopted stage's record becomes the page's; later ones add their reason.
  void takeCorrection(const TextGeometryCorrection& stage) {
    TextGeometryCorrection& page = R.textCorrection;
    if (!page.applied) {
      page = stage;
      // The correction is already composed into R.grid; this drops the record's hold on the matrix
      // and leaves the stage's own intact.
      page.correction.release();
    } else {
      page.reason += "; " + stage.reason;
    }
  }

  void fitJointSurface() {
    S2 = R;
    if (!previewFits()) return;
    try {
      const cv::Mat preview = renderGridPreview(cv::Size(1600, a2), R.grid, T, source,
                                                analysis.supportMask, kJointPreviewSingular);
      const TextGeometryCorrection joint = stages.fitJointTextSurface(preview);
      if (joint.applied) {
        adoptCorrection(joint.correction, "Joint residual changes physical boundaries or folds: ",
                        commonSize(joint.correction));
        jointAdopted = true;
        takeCorrection(joint);
      }
      R.message += "; " + joint.reason;
    } catch (const std::exception& error) {
      // Puts back grid, figures, correction record and message together, then notes why the stage
      // was dropped.
      R = S2;
      jointAdopted = false;
      R.message += std::string("; optional joint text surface retained baseline: ") + error.what();
    }
  }

  // Runs up to three rounds, each on a preview of the grid the last one left. S3 predates them
  // all, so the audit undoes the rounds together, while a failing round falls back only to the one
  // before it.
  void applyRigidBands() {
    S3 = R;
    for (int p = 0; p < 3 && config.textGeometry && S.width >= 1000; ++p) {
      const UVDocResult before = R;
      if (a2 < 640 || a2 > 4000) break;
      bool adopted = false;
      try {
        const cv::Mat preview = p == 0
                                    ? renderGridPreview(cv::Size(1600, a2), R.grid, T, source,
                                                        analysis.supportMask, kRigidPreviewSingular)
                                    : sampledPreview();
        const TextGeometryCorrection bands = stages.applyRigidTextBands(preview);
        // The first round takes a correction of any size; a later one must move something by at
        // least 0.25, which ends the loop once the gains become small.
        if (bands.applied && (p == 0 || bands.maxDisplacement >= 0.25)) {
          adoptCorrection(bands.correction,
                          "Rigid-row residual changes physical boundaries or folds: ",
                          commonSize(bands.correction));
          rigidAdopted = true;
          adopted = true;
          takeCorrection(bands);
        }
        R.message += "; rigid pass=" + std::to_string(p + 1) + ": " + bands.reason;
      } catch (const std::exception& error) {
        R = before;
        R.message += std::string("; optional rigid text bands retained baseline: ") + error.what();
        break;
      }
      if (!adopted) break;
    }
  }

  // Gives 1 for a page on the left of the photo, -1 on the right and 0 when it looks like a single
  // page. In a 4000-wide photo a page 1800 wide centred at 1000 is under 2600 and 1000 off centre,
  // more than 400, so it gives 1.
  int spreadSide() const {
    const std::array<cv::Point2f, 4>& q = page.quad;
    const double meanWidth = (cv::norm(q[1] - q[0]) + cv::norm(q[2] - q[3])) / 2;
    const double centreX = (q[0].x + q[1].x + q[2].x + q[3].x) / 4.0;
    const double width = source.cols;
    if (meanWidth < 0.65 * width && std::abs(centreX - 0.5 * width) > 0.1 * width)
      return centreX < 0.5 * width ? 1 : -1;
    return 0;
  }

  void refineGlyphs() {
    // Saved before the early return.
    G0 = R;
    glyphAdopted = false;
    if (!config.glyphGeometry || !previewFits()) return;
    try {
      const cv::Mat preview = sampledPreview();
      const TextGeometryCorrection glyphs = stages.refineGlyphGeometry(preview, spreadSide());
      R.message += "; " + glyphs.reason;
      if (glyphs.applied) adoptGlyphCorrection(glyphs);
    } catch (const std::exception& error) {
      R = G0;
      glyphAdopted = false;
      R.message += std::string("; optional glyph geometry retained baseline: ") + error.what();
    }
  }

  // The strongest share of the glyph correction that keeps the boundary.
  void adoptGlyphCorrection(const TextGeometryCorrection& glyphs) {
    const cv::Size size = commonSize(glyphs.correction);
    const cv::Mat baseline = resampleGrid(R.grid, size);
    for (const float strength : kGlyphStrengths) {
      // Each attempt starts again from the unchanged R.grid, so strengths do not add up: at 0.8 a
      // node moves 0.8 of the full correction. If none passes, R stays as it is and glyphAdopted
      // stays false.
      const cv::Mat candidate = composeGridCorrection(R.grid, glyphs.correction, size, strength);
      double minJacobian = 0;
      std::string detail;
      if (!keepsPhysicalBoundary(candidate, baseline, T, source.size(), minJacobian, detail))
        continue;
      R.grid = candidate;
      R.minJacobian = minJacobian;
      glyphAdopted = true;
      TextGeometryCorrection& page = R.textCorrection;
      if (!page.applied) {
        page = glyphs;
        page.correction.release();
      } else {
        page.reason += "; " + glyphs.reason;
        // Added only here; in the other branch the copied record already contains the count.
        page.localCorrectedRows += glyphs.localCorrectedRows;
      }
      page.localApplied = true;
      page.localValidationMode = glyphs.localValidationMode;
      R.message += "; glyph source-grid strength=" + printedDouble(strength);
      return;
    }
  }

  void fitPostGlyphRowField() {
    G1 = R;
    postGlyphAdopted = false;
    // The row field follows up on moved glyphs, so without an adopted glyph correction there is
    // nothing for it to do.
    if (!glyphAdopted || !previewFits()) return;
    try {
      const TextGeometryCorrection field = stages.applyRigidTextBands(sampledPreview());
      R.message += "; post-glyph rigid: " + field.reason;
      if (field.applied && field.maxDisplacement >= 0.25) {
        adoptCorrection(field.correction,
                        "post-glyph row field changes physical boundaries or folds: ",
                        commonSize(field.correction), true);
        postGlyphAdopted = true;
        R.textCorrection.reason += "; post-glyph rigid: " + field.reason;
        R.textCorrection.localCorrectedRows += field.localCorrectedRows;
      }
    } catch (const ProcessingStopped&) {
      throw;
    } catch (const std::exception& error) {
      R = G1;
      postGlyphAdopted = false;
      R.message += std::string("; optional post-glyph row field retained established geometry: ") +
                   error.what();
    }
  }

  // One adopted stage and the snapshot from before it. Restoring the snapshot also removes the
  // stages that ran later. timesAgain measures textGeometryMs anew, since the restored record
  // overwrites it.
  struct Fallback {
    bool applies;
    const UVDocResult* saved;
    const char* text;
    bool timesAgain;
  };

  // The audit, then each adopted stage undone from the last one inwards until an audit passes.
  void auditWithFallbacks() {
    R.textGeometryMs = millisecondsSince(t4);
    const FinalSamplingStep step{stages, source, surface, R, T, F};
    const FinalSamplingAudit audit{page, source, analysis, surface, step};
    // Must list the stages from last to first, so that each snapshot is older than the one above
    // it. With joint and glyph adopted, a failed audit restores G0; if that fails too, S2 goes
    // back further and takes any rigid bands with it.
    const Fallback fallbacks[] = {
        {postGlyphAdopted, &G1,
         "; post-glyph row field failed final source audit; established geometry retained: ",
         false},
        {glyphAdopted, &G0,
         "; glyph geometry failed final source audit; established geometry retained: ", false},
        {rigidAdopted, &S3,
         "; rigid text bands failed final sampling audit; previous geometry retained: ", true},
        {jointAdopted, &S2,
         "; joint candidate failed final sampling audit; selected geometry retained: ", true},
        {verdict.accepted, &S1,
         "; localized candidate failed final coverage/gutter audit; established mesh retained: ",
         true},
    };
    std::exception_ptr failure = auditFailure(audit);
    for (const Fallback& fallback : fallbacks) {
      if (!failure) return;
      if (!fallback.applies) continue;
      std::string text;
      bool stop = false;
      try {
        // Rethrown only to read its type and text.
        std::rethrow_exception(failure);
      } catch (const ProcessingStopped& error) {
        stop = true;
        text = error.what();
      } catch (const std::exception& error) {
        text = error.what();
      }
      // The innermost fallback passes a stop on; an outer one re-runs the audit, which raises
      // it again.
      if (stop && &fallback == &fallbacks[0]) continue;
      R = *fallback.saved;
      // The message starts again from the snapshot's, so notes of the undone stages disappear and
      // the reason for undoing them is added.
      R.message += fallback.text + text;
      if (fallback.timesAgain) R.textGeometryMs = millisecondsSince(t4);
      failure = auditFailure(audit);
    }
    // Nothing is left to undo, so the last audit's error fails the page.
    if (failure) std::rethrow_exception(failure);
  }

  // Hands the failure back as a value, null on success, so the loop above can test it and try the
  // next snapshot.
  static std::exception_ptr auditFailure(const FinalSamplingAudit& audit) {
    try {
      auditFinalSampling(audit);
    } catch (const std::exception&) {
      return std::current_exception();
    }
    return nullptr;
  }

  void repairNativeRows() {
    // With maxSide 0 the final size F equals S, so the repair works on an image at full output
    // size. It reads R.image and therefore has to follow the audit.
    if (!config.textGeometry || !config.glyphGeometry || config.maxSide != 0 || S.width < 1000)
      return;
    const FinalSamplingStep step{stages, source, surface, R, T, F};
    for (int r = 0; r < 3; ++r) {
      const UVDocResult before = R;
      const int width = std::min(1600, R.image.cols);
      // Reduces to at most 1600 columns and keeps the aspect: 2000 x 3000 becomes 1600 x 2400,
      // while 1200 x 1800 stays.
      const int height = nearestEven(R.image.rows * double(width) / R.image.cols);
      cv::Mat pageImage;
      cv::resize(R.image, pageImage, cv::Size(width, height), 0, 0, cv::INTER_AREA);
      try {
        const TextGeometryCorrection repair = stages.repairNativeEnvelopeRows(pageImage);
        if (!repair.applied) {
          R.message += "; " + repair.reason;
          return;
        }
        // Keeps the grid's present size, unlike the earlier corrections, which may enlarge it.
        adoptCorrection(repair.correction,
                        "native row field changes physical boundary or folds: ", R.grid.size());
        const EstablishedRowSelection selection =
            stages.selectEstablishedSourceRows(pageImage, before.grid, R.grid);
        // The repair stands only if at least 10 rows could be compared and none got worse;
        // otherwise the throw leads to the restore below.
        if (selection.rows < 10 || selection.regressedRows != 0)
          throw std::runtime_error(selection.message);
        // The image still shows the old grid, so it is sampled again; the next round reads the new
        // one.
        runFinalSampling(step);
        R.message += "; " + repair.reason + "; " + selection.message;
        R.textCorrection.applied = true;
        R.textCorrection.localApplied = true;
        R.textCorrection.localCorrectedRows += repair.localCorrectedRows;
      } catch (const ProcessingStopped&) {
        throw;
      } catch (const std::exception& error) {
        // Undoes this round alone; repairs accepted in earlier rounds stay.
        R = before;
        R.message += std::string("; optional native row repair retained established geometry: ") +
                     error.what();
        return;
      }
    }
  }

  const UVDoc::Impl& engine;
  const UVDocConfig& config;
  const UVDocPassStages& stages;
  const cv::Mat& source;
  const PageGeometry& page;
  // Must be declared before t4, whose initialiser reads it: members are initialised in declaration
  // order.
  const PassClock::time_point t0 = PassClock::now();
  PassClock::time_point t4 = t0;
  UVDocResult R;
  // S is the size the corrections are measured at, F the size of the final sampling.
  cv::Size S, F;
  int a2 = 0;
  BookPageSurface surface, analysis;
  cv::Matx33d T = cv::Matx33d::zeros(), H = cv::Matx33d::zeros();
  bool rectified = false;
  BoundarySurfaceMap selected;
  cv::Mat U;
  // S1 is the checked established geometry, S2 the selected one, S3 the state before the rigid
  // bands, G0 before the glyph stage and G1 before the row field after it. Copies share matrix
  // buffers, so a stage must assign a new R.grid and not write into the old one, or the snapshot
  // would change too.
  UVDocResult S1, S2, S3, G0, G1;
  TextGeometryComparison verdict;
  // Tell the audit which snapshots are worth trying; a stage that fails has to reset its flag
  // along with R.
  bool jointAdopted = false, rigidAdopted = false, glyphAdopted = false, postGlyphAdopted = false;
};

}  // namespace

UVDocResult UVDoc::processPage(const cv::Mat& source, const PageGeometry& page) {
  return processPage(source, page, landedUVDocPassStages());
}

UVDocResult UVDoc::processPage(const cv::Mat& source, const PageGeometry& page,
                               const UVDocPassStages& stages) {
  // An engine without state, or one whose model did not load, answers with a status and does not
  // throw; both tests must precede the pass, which uses the session unchecked.
  if (!impl) {
    UVDocResult result;
    result.status = kUVDocMovedFrom;
    return result;
  }
  if (!impl->session) {
    UVDocResult result;
    result.status = impl->status;
    return result;
  }
  return PagePass(*impl, stages, source, page).run();
}

}  // namespace quendal::bookscan
