/*
 * Puts a spread's automatic gutters through the grid model ahead of processing and decides for
 * each page whether the moved inner edge stays. Page 0 is checked first; page 1's first pass runs
 * beside it on a snapshot, and counts only if the geometry is still the same when page 1's turn
 * comes. A rejected page is retried with protected intervals or gets its earlier edge back.
 * Preparation works on the pair, so a change to one page can alter the other, and a final audit
 * repeats the pass for geometry that differs from the accepted copy. A last preparation and
 * validation decide the result.
 */
#include "bookscan/preparation/GutterPreflight.h"

#include <array>
#include <chrono>
#include <future>
#include <memory>
#include <utility>

#include "bookscan/gridpass/UVDocPageCache.h"
#include "bookscan/pipeline/BookPipeline.h"
#include "bookscan/pipeline/BookScanProfile.h"
#include "bookscan/pipeline/DetectionReview.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/preparation/AutomaticGutter.h"
#include "bookscan/preparation/CommonPageSampling.h"
#include "bookscan/preparation/PageGeometryPreparation.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {
namespace {

constexpr int32_t kPreflightMaxSide = 960;
// At worst each sweep takes the gutter from one page, so two sweeps can restore both pages and the
// third prepares the pair once more with no gutter left to check.
constexpr int kFinalAuditSweeps = 3;

bool hasAutomaticGutter(const PageGeometry& page) { return !page.analysisInnerEdge.empty(); }

bool preflightPassAccepted(const UVDocResult& pass) {
  return pass.success && pass.usedModel && !pass.contentRisk && !pass.image.empty() &&
         !pass.coverage.empty();
}

// The page's earlier inner edge comes back and the detection asks for review.
void restoreInnerEdge(DetectionResult& detection, PageGeometry& page) {
  // The index is the subscript for the copy, so the edge goes back before the two fields are
  // reset. An empty analysisInnerEdge is what makes hasAutomaticGutter false, which keeps the
  // final audit from checking this page again.
  page.boundaries[page.analysisInnerEdgeIndex] = page.analysisInnerEdge;
  page.analysisInnerEdge.clear();
  page.analysisInnerEdgeIndex = -1;
  page.creaseMask.release();
  flagDetectionForReview(detection, "");
}

void profilePreflightPass(int page, int attempt, const UVDocResult& pass) {
  writeBookScanProfile("BOOKSCAN_PREFLIGHT page=", page, " attempt=", attempt,
                       " boundary_ms=", pass.geometryMs, " analysis_ms=", pass.preparationMs,
                       " inference_ms=", pass.inferenceMs, " refinement_ms=", pass.textGeometryMs,
                       " sampling_ms=", pass.samplingMs, " message=", pass.message);
}

PageGeometry deepCopy(const PageGeometry& page) {
  PageGeometry copy = page;
  // Copying a cv::Mat shares its pixels; the clone gives the background pass a mask that work on
  // the first page cannot write to.
  copy.creaseMask = page.creaseMask.clone();
  return copy;
}

// The second page's first pass, run beside the first page's work with an engine of its own.
struct SecondPageJob {
  PageGeometry geometry;
  AcceptedGeometry slot;
  UVDocResult result;
};

class PreflightRun {
 public:
  PreflightRun(const BookStageServices& services, BookPipeline::Impl& impl, const cv::Mat& source,
               DetectionResult& detection)
      : services(services), impl(impl), source(source), detection(detection) {}

  // The notes of every page, or the reason the geometry could not be made ready.
  bool run(std::string& message) {
    const auto start = std::chrono::steady_clock::now();
    // Taken before the common sampling is chosen, so that a spread that loses both automatic
    // gutters gets its former output sizes back below.
    const std::array<cv::Size, 2> sizes = {outputSize(0), outputSize(1)};
    chooseCommonPageSampling(services, source, detection, impl.pixelLimit, true);
    if (!impl.preflightEngine)
      impl.preflightEngine = std::make_unique<UVDoc>(preflightEngineConfig(impl));
    for (int p = 0; p < 2; ++p) {
      if (hasAutomaticGutter(detection.pages[p])) checkPage(p);
    }
    if (!finalAudit(message)) return false;
    if (!hasAutomaticGutter(detection.pages[0]) && !hasAutomaticGutter(detection.pages[1])) {
      for (int p = 0; p < 2; ++p) {
        detection.pages[p].outputWidth = sizes[p].width;
        detection.pages[p].outputHeight = sizes[p].height;
      }
    }
    std::string reason;
    if (!prepareBookPageGeometry(services, source, detection, reason) ||
        !BookPipeline::validateGeometry(detection, source.cols, source.rows, reason)) {
      message = "Automatic gutter final restoration failed: " + reason;
      return false;
    }
    message = notes;
    detection.message += notes;
    detection.elapsedMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return true;
  }

 private:
  cv::Size outputSize(int p) const {
    return {detection.pages[p].outputWidth, detection.pages[p].outputHeight};
  }

  void checkPage(int p) {
    std::string reason;
    for (int attempt = 0;; ++attempt) {
      throwIfStopped();
      std::string prepared;
      // Each attempt prepares the whole pair again, since protecting intervals changed this page's
      // edge. A failure costs only this gutter: the loop ends and the earlier edge is restored.
      if (!prepareBookPageGeometry(services, source, detection, prepared)) {
        reason = prepared;
        break;
      }
      if (p == 0 && attempt == 0 && hasAutomaticGutter(detection.pages[1])) startSecondPage();
      const UVDocResult pass = passOf(p, attempt);
      profilePreflightPass(p, attempt, pass);
      // A stopped pass fails; it must end the run instead of restoring the edge.
      throwIfStopped();
      PageGeometry& page = detection.pages[p];
      if (preflightPassAccepted(pass)) {
        rememberGeometry(accepted[p], page);
        notes += " Page " + std::to_string(p + 1) + " automatic gutter neural preflight accepted" +
                 (attempt > 0 ? " after preserving protected material segments" : "") + ".";
        return;
      }
      reason = pass.status;
      // Another pass needs intervals to protect, protection that succeeds, and an attempt left:
      // with a limit of 12, attempt 11 is the last because 11 + 1 < 12 fails.
      const bool retry = !pass.retargetIntervals.empty() &&
                         protectInnerEdgeIntervals(page, pass.retargetIntervals) &&
                         attempt + 1 < kGutterPreflightAttempts;
      if (!retry) break;
    }
    restoreInnerEdge(detection, detection.pages[p]);
    notes += " Page " + std::to_string(p + 1) +
             " automatic gutter retained original inner edge: " + reason + ".";
  }

  void startSecondPage() {
    job.emplace();
    job->geometry = deepCopy(detection.pages[1]);
    rememberGeometry(job->slot, job->geometry);
    // The task fills the job through this pointer, so job must not be emplaced again while it
    // runs; checkPage starts it only on attempt 0 of page 0.
    SecondPageJob* const target = &*job;
    const BookStageServices* const stages = &services;
    const cv::Mat photo = source;
    const UVDocConfig config = preflightEngineConfig(impl);
    jobDone = services.launchWithPageCache(withSourceEvidenceCache([target, stages, photo, config] {
      // A separate engine, because the first page's passes use impl.preflightEngine at the same
      // time.
      UVDoc engine(config);
      target->result = stages->processGridPage(engine, photo, target->geometry);
    }));
  }

  UVDocResult passOf(int p, int attempt) {
    if (p == 1 && attempt == 0 && jobDone.valid()) {
      // get() waits for the task, rethrows what it threw and leaves the future invalid, so the
      // result can be taken only once.
      jobDone.get();
      throwIfStopped();
      // Checking the first page may have changed the pair. The early result then describes an
      // outdated edge, and the page gets a fresh pass below.
      if (sameGeometry(job->slot, detection.pages[1])) return std::move(job->result);
    }
    return services.processGridPage(*impl.preflightEngine, source, detection.pages[p]);
  }

  bool finalAudit(std::string& message) {
    for (int sweep = 0; sweep < kFinalAuditSweeps; ++sweep) {
      std::string prepared;
      if (!prepareBookPageGeometry(services, source, detection, prepared)) {
        message = prepared;
        return false;
      }
      bool restored = false;
      for (int i = 0; i < 2; ++i) {
        PageGeometry& page = detection.pages[i];
        // An unchanged page costs no pass here. One whose geometry shifted after acceptance, for
        // instance because the other page was restored, must pass again.
        if (!hasAutomaticGutter(page) || sameGeometry(accepted[i], page)) continue;
        const UVDocResult pass = services.processGridPage(*impl.preflightEngine, source, page);
        throwIfStopped();
        if (preflightPassAccepted(pass)) {
          rememberGeometry(accepted[i], page);
          continue;
        }
        restoreInnerEdge(detection, page);
        notes +=
            " Final pair-evidence audit retained one original inner edge: " + pass.status + ".";
        restored = true;
      }
      if (!restored) break;
    }
    return true;
  }

  const BookStageServices& services;
  BookPipeline::Impl& impl;
  const cv::Mat& source;
  DetectionResult& detection;
  std::array<AcceptedGeometry, 2> accepted;
  std::string notes;
  // The job outlives its future: destroying the future waits for the task that fills the job.
  std::optional<SecondPageJob> job;
  std::future<void> jobDone;
};

}  // namespace

UVDocConfig preflightEngineConfig(const BookPipeline::Impl& impl) {
  UVDocConfig config = pageEngineConfig(impl);
  config.maxSide = kPreflightMaxSide;
  config.glyphGeometry = false;
  return config;
}

bool preflightBookGutters(const BookStageServices& services, BookPipeline::Impl& impl,
                          const cv::Mat& source, DetectionResult& detection, std::string& message) {
  message.clear();
  // An unusable photo skips validateGeometry and leaves message empty, which is how the general
  // reason gets chosen below.
  if (source.empty() || source.type() != CV_8UC3 ||
      !BookPipeline::validateGeometry(detection, source.cols, source.rows, message)) {
    if (message.empty()) message = "Automatic gutter preflight requires the original BGR8 image.";
    return false;
  }
  if (detection.pages.size() != 2 ||
      (!hasAutomaticGutter(detection.pages[0]) && !hasAutomaticGutter(detection.pages[1]))) {
    return true;
  }
  // Every pass's preparation, audit and surface reads one grey image and ink measurement; inside
  // processing this is the run's own cache.
  const SourceEvidenceCache photoEvidence(source);
  return PreflightRun(services, impl, source, detection).run(message);
}

}  // namespace quendal::bookscan
