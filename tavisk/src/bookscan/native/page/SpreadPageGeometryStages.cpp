#include "bookscan/native/page/SpreadPageGeometryStages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <string>

#include "bookscan/gridpass/UVDoc.h"
#include "bookscan/gridpass/UVDocSourceMap.h"
#include "bookscan/native/camera_map/CameraMapChecks.h"
#include "bookscan/native/camera_map/PageMapConversions.h"
#include "bookscan/native/camera_map/PageSampler.h"
#include "bookscan/native/documents/RunArtefacts.h"
#include "bookscan/native/gcs/GcsCameraMapPrediction.h"
#include "bookscan/native/pictures/IllustrationEdgeField.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"

namespace quendal::bookscan::native_spread {

namespace fs = std::filesystem;

namespace {

constexpr std::array<double, 3> kGcsAnchorWeights = {1.0, 0.5, 0.25};
constexpr std::array<double, 4> kPictureCandidateWeights = {1.0, 0.75, 0.5, 0.25};
const cv::Size kAnchorGrid(65, 97);

cv::Size photoSize(const SpreadPageCall& call) { return call.context.image.size(); }
cv::Size pageOutputSize(const SpreadPageState& state) {
  return {state.outputWidth, state.outputHeight};
}

// A mask of the photo as the page's analysis image sees it, clear beyond the photo.
cv::Mat maskInAnalysis(const cv::Mat& photoMask, const PreparedPage& prepared) {
  cv::Mat analysis;
  cv::warpPerspective(photoMask, analysis, cv::Mat(prepared.analysisToSource),
                      prepared.analysis.size(), cv::INTER_NEAREST | cv::WARP_INVERSE_MAP,
                      cv::BORDER_CONSTANT, 0);
  return analysis;
}

// The run's pictures on this page's paper, in the photo; empty when none is left.
cv::Mat pagePictures(const cv::Mat& pictureMask, const PreparedPage& prepared) {
  if (pictureMask.empty()) return {};
  const cv::Mat onPaper = pictureMask & prepared.support;
  return cv::countNonZero(onPaper) > 0 ? onPaper : cv::Mat();
}

// The analysis image dark off the page's paper. The GCS takes the page region for bright,
// unsaturated pixels, so on the white margin of the analysis cut it would find the whole cut as
// the page and frame its output on the cut instead of on the paper: a page lying askew in the
// photo then fills only part of its output, its glyphs squeezed along one axis.
cv::Mat gcsCutImage(const PreparedPage& prepared) {
  cv::Mat image(prepared.analysis.size(), CV_8UC3, cv::Scalar::all(0));
  prepared.analysis.copyTo(image, maskInAnalysis(prepared.support, prepared));
  return image;
}

// The page as the GCS is to see it first: the whole photo, dark off the page's paper. The camera
// model puts the optical axis at its image's centre and expects a focal length about the image's
// size, as the camera that took the photo has them; on the page's analysis cut, off the photo's
// centre and smaller than it, the pose it finds leans the glyph columns by up to 15 degrees.
cv::Mat gcsPageImage(const cv::Mat& photo, const PreparedPage& prepared) {
  cv::Mat image(photo.size(), CV_8UC3, cv::Scalar::all(0));
  photo.copyTo(image, prepared.support);
  return image;
}

// Every position of the analysis-image map carried into the source photo.
void projectIntoSource(cv::Mat& map, const cv::Matx33d& h) {
  for (int y = 0; y < map.rows; ++y) {
    cv::Vec2f* row = map.ptr<cv::Vec2f>(y);
    for (int x = 0; x < map.cols; ++x) {
      const double u = row[x][0], v = row[x][1];
      const double w = h(2, 0) * u + h(2, 1) * v + h(2, 2);
      row[x] = {static_cast<float>((h(0, 0) * u + h(0, 1) * v + h(0, 2)) / w),
                static_cast<float>((h(1, 0) * u + h(1, 1) * v + h(1, 2)) / w)};
    }
  }
}

// The GCS map held to the physical edges, blended onto the physical map at the first weight
// whose audit passes.
void anchorGcsMap(SpreadPageCall& call, SpreadPageState& state, cv::Mat& anchored) {
  cv::Mat grid = resizeCameraMap(state.cameraMap, kAnchorGrid);
  normalizeToSource(grid, photoSize(call));
  const BoundarySurfaceMap held = composeBoundarySurface(grid, cv::Matx33d::eye(), photoSize(call),
                                                         call.physicalSurface, false);
  const cv::Mat gcsPhysical = pixelCameraMap(held.map, photoSize(call), pageOutputSize(state));
  for (const double w : kGcsAnchorWeights) {
    const cv::Mat candidate = state.physicalMap + w * (gcsPhysical - state.physicalMap);
    MixedPageMapAudit audit = auditMixedPageMap(candidate, state.physicalMap, call.prepared.support,
                                                call.context.pictureMask);
    if (!audit.accepted) continue;
    anchored = candidate;
    state.audit = std::move(audit);
    state.gcsWeight = w;
    return;
  }
}

struct PreviewEvidence {
  SampledPage sample;
  cv::Mat pictures;
  PrintedFrameMeasure frames;
};

PreviewEvidence previewEvidence(const SpreadPageCall& call, const SpreadPageState& state,
                                const cv::Mat& map) {
  const cv::Mat preview = resizeCameraMap(map, illustrationPreviewSize(pageOutputSize(state)));
  PreviewEvidence evidence;
  evidence.sample = samplePageThroughMap(call.context.image, call.prepared.support, preview);
  evidence.pictures = samplePictureMask(call.context.pictureMask, preview);
  evidence.frames = measurePrintedFrame(evidence.sample.page, evidence.pictures);
  return evidence;
}

UVDocConfig pictureCandidateConfig(const fs::path& modelDirectory) {
  UVDocConfig config;
  config.modelPath = (modelDirectory / "uvdoc_grid.onnx").string();
  config.threads = 2;
  config.pixelLimit = 12000000;
  config.tile = 128;
  config.textGeometry = false;
  config.maxSide = 960;
  config.glyphGeometry = false;
  config.requireDeclaredContract = false;
  return config;
}

// One weight of the grid-model candidate: whether its frames improve on the baseline's while
// the text around the pictures holds. A failure of the evaluation becomes the reason.
bool pictureCandidateHolds(const SpreadPageCall& call, const SpreadPageState& state,
                           const PreviewEvidence& baseline, const cv::Mat& candidate, double& score,
                           std::string& reason) {
  try {
    checkCameraMap(candidate);
    const PreviewEvidence measured = previewEvidence(call, state, candidate);
    score = measured.frames.score;
    if (!comparePrintedFrames(baseline.frames, measured.frames, reason)) return false;
    if (!textEvidenceHolds(baseline.sample.page, baseline.pictures, measured.sample.page,
                           measured.pictures)) {
      reason = "surrounding text evidence regressed";
      return false;
    }
    return true;
  } catch (const ProcessingStopped&) {
    throw;
  } catch (const std::exception& error) {
    reason = error.what();
    return false;
  }
}

void tryPictureCandidateWeights(SpreadPageCall& call, SpreadPageState& state,
                                const PreviewEvidence& baseline, const cv::Mat& gridMap) {
  const cv::Mat pictures = samplePictureMask(call.context.pictureMask, state.cameraMap);
  for (const double u : kPictureCandidateWeights) {
    throwIfStopped();
    const cv::Mat candidate = boundedIllustrationMap(state.cameraMap, gridMap, pictures, u);
    MixedPageMapAudit audit = auditMixedPageMap(candidate, state.physicalMap, call.prepared.support,
                                                call.context.pictureMask);
    std::string reason = audit.reason;
    double score = -1;
    const bool accepted =
        audit.accepted && pictureCandidateHolds(call, state, baseline, candidate, score, reason);
    call.report << "{";
    writeReportNumber(call.report, "strength", u);
    call.report << "accepted" << static_cast<int>(accepted);
    writeReportNumber(call.report, "score", score);
    writeText(call.report, "reason", reason);
    writeReportNumber(call.report, "min_scale", audit.minScale);
    writeReportNumber(call.report, "max_scale", audit.maxScale);
    call.report << "}";
    if (!accepted) continue;
    state.cameraMap = candidate;
    state.audit = std::move(audit);
    state.uvdocApplied = true;
    state.uvdocWeight = u;
    state.gcsWeight = (1 - u) * state.gcsWeight;
    return;
  }
}

// The grid model's page as a candidate at the pictures, when the baseline's frames ask for one.
void tryPictureCandidate(SpreadPageCall& call, SpreadPageState& state) {
  const PreviewEvidence baseline = previewEvidence(call, state, state.cameraMap);
  writeReportNumber(call.report, "illustration_baseline_score", baseline.frames.score);
  call.report << "illustration_baseline_edges" << baseline.frames.edges;
  if (!baseline.frames.measured) {
    writeText(call.report, "illustration_candidate_skipped", baseline.frames.reason);
    return;
  }
  const PageGeometry& geometry = call.context.result.detection.pages.at(call.page - 1);
  UVDoc engine(pictureCandidateConfig(call.context.modelDirectory));
  const UVDocResult result = engine.processPage(call.context.image, geometry);
  if (!result.success || !result.usedModel || result.contentRisk)
    throw std::runtime_error("UVDoc illustration candidate unavailable: " + result.status);
  const cv::Mat gridMap = composeUVDocSourceMap(result, geometry, pageOutputSize(state));

  writeReportList(call.report, "illustration_candidate_attempts",
                  [&] { tryPictureCandidateWeights(call, state, baseline, gridMap); });
}

}  // namespace

cv::Size illustrationPreviewSize(cv::Size output) {
  const double s = std::min(1.0, 1280.0 / std::max(output.width, output.height));
  return {std::max(2, static_cast<int>(std::nearbyint(s * output.width))),
          std::max(2, static_cast<int>(std::nearbyint(s * output.height)))};
}

std::string predictPageCameraMap(const cv::Mat& photo, const PreparedPage& prepared,
                                 const cv::Mat& pictures, cv::Size outputSize,
                                 cv::FileStorage& report, cv::Mat& map) {
  try {
    map = native_gcs::predictCameraMap(gcsPageImage(photo, prepared), outputSize, report, pictures);
    return {};
  } catch (const native_gcs::GcsColumnLeanError& error) {
    // A pose that leans the text beyond the warp's reach: the model once more on the page's own
    // cut, which frames it otherwise.
    report = openPageDocument("gcs.json");
    map = native_gcs::predictCameraMap(
        gcsCutImage(prepared), outputSize, report,
        pictures.empty() ? cv::Mat() : maskInAnalysis(pictures, prepared));
    projectIntoSource(map, prepared.analysisToSource);
    return error.what();
  }
}

int64_t runGcsSurfaceStage(SpreadPageCall& call, SpreadPageState& state) {
  const int64_t startNs = steadyNowNanoseconds();
  cv::FileStorage gcsReport = openPageDocument("gcs.json");

  state.pagePictureMask = pagePictures(call.context.pictureMask, call.prepared);
  state.hasPictures = !state.pagePictureMask.empty();
  state.mixedPage = state.hasPictures || call.context.picturesTouchPages;

  const auto predict = [&] {
    const std::string photoFrameError =
        predictPageCameraMap(call.context.image, call.prepared, state.pagePictureMask,
                             pageOutputSize(state), gcsReport, state.cameraMap);
    if (!photoFrameError.empty()) writeText(call.report, "gcs_photo_frame_error", photoFrameError);
    // The model's frame, not the photo's foreshortened edges, gives the page its proportions.
    state.outputWidth = state.cameraMap.cols;
    state.outputHeight = state.cameraMap.rows;
  };
  if (state.mixedPage) {
    if (!runContained(call.report, "gcs_candidate_error", predict)) state.cameraMap.release();
  } else {
    predict();
  }
  call.timer.lap("gcs_predict");
  call.prepared.analysis.release();
  if (!call.pageFolder.empty()) writeJsonFile(call.pageFolder / "gcs.json", gcsReport);
  return startNs;
}

void anchorMixedPage(SpreadPageCall& call, SpreadPageState& state) {
  state.physicalMap =
      physicalSurfaceMap(call.physicalSurface, photoSize(call), pageOutputSize(state));
  MixedPageMapAudit physical = auditMixedPageMap(state.physicalMap, state.physicalMap,
                                                 call.prepared.support, call.context.pictureMask);
  if (!physical.accepted)
    throw std::runtime_error("Invalid illustrated physical surface: " + physical.reason);
  state.audit = std::move(physical);
  state.gcsWeight = 0;
  state.uvdocWeight = 0;

  cv::Mat anchored = state.physicalMap;
  if (!state.cameraMap.empty())
    runContained(call.report, "gcs_anchor_error", [&] { anchorGcsMap(call, state, anchored); });
  state.cameraMap = anchored;

  if (state.hasPictures) {
    const cv::Mat before = state.cameraMap;
    if (!runContained(call.report, "illustration_candidate_error",
                      [&] { tryPictureCandidate(call, state); }))
      state.cameraMap = before;
  }

  call.report << "illustration_uvdoc_applied" << static_cast<int>(state.uvdocApplied);
  writeReportNumber(call.report, "illustration_uvdoc_weight", state.uvdocWeight);
  writeReportNumber(call.report, "mixed_gcs_weight", state.gcsWeight);
  writeReportNumber(call.report, "mixed_picture_coverage", state.audit.pictureCoverage);
  writeReportNumber(call.report, "mixed_paper_coverage", state.audit.paperCoverage);
  writeReportNumber(call.report, "mixed_min_scale", state.audit.minScale);
  writeReportNumber(call.report, "mixed_max_scale", state.audit.maxScale);
}

void sampleCheckedMap(SpreadPageCall& call, SpreadPageState& state, int64_t gcsStartNs) {
  checkCameraMap(state.cameraMap);
  sampleStageMap(call, state, "gcs");
  call.timer.lap("gcs_project_and_sample");
  writeReportNumber(call.report, "gcs_seconds", secondsSince(gcsStartNs));
}

void runIllustrationEdgeStage(SpreadPageCall& call, SpreadPageState& state) {
  runContained(call.report, "illustration_edge_error", [&] {
    const SampledPage edgeSample =
        samplePageThroughMap(call.context.image, state.sourceMask, state.finalMap);
    IllustrationEdgeField field = fitIllustrationEdgeField(
        edgeSample.page, samplePictureMask(call.context.pictureMask, state.finalMap));
    if (!field.outputToBaseline.empty()) {
      const cv::Mat candidate = composeIllustrationEdgeField(state.finalMap, field);
      MixedPageMapAudit audit = auditMixedPageMap(candidate, state.physicalMap, state.sourceMask,
                                                  call.context.pictureMask);
      if (!audit.accepted) {
        field.reason = audit.reason;
      } else {
        const double jacobian = checkCameraMap(candidate);
        const SampledPage candidateSample =
            samplePageThroughMap(call.context.image, state.sourceMask, candidate);
        if (auditHeldOutIllustrationBorder(candidateSample.page, field)) {
          state.finalMap = candidate;
          state.minimumJacobian = jacobian;
          state.audit = std::move(audit);
          state.edgeApplied = true;
        }
      }
    }
    call.report << "illustration_edge_applied" << static_cast<int>(state.edgeApplied);
    writeText(call.report, "illustration_edge_reason", field.reason);
    writeReportNumber(call.report, "illustration_edge_maximum_displacement",
                      field.maximumDisplacement);
    if (state.edgeApplied) {
      writeReportNumbers(call.report, "illustration_edge_before", field.edgeResidualBefore);
      writeReportNumbers(call.report, "illustration_edge_after", field.edgeResidualAfter);
    }
  });
}

}  // namespace quendal::bookscan::native_spread
