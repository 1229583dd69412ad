/*
 * Turns a photo into finished page images, or returns the photo itself as the page when that
 * cannot be done. One run object carries a single call: it obtains a detection, validates and
 * prepares it, runs the page work, and then selects the paper across the pages. Two-page spreads
 * do their second page on a separate task, and results are gathered in page order. Failures are
 * thrown as exceptions and turned into a preserved photo at one place, while a photo of
 * unsupported format is refused with a message and no page.
 */
#include "bookscan/pipeline/BookPipelineProcessing.h"

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bookscan/evidence/SpreadCreaseEvidence.h"
#include "bookscan/gridpass/GeometryOnlyPage.h"
#include "bookscan/pipeline/BookPipeline.h"
#include "bookscan/pipeline/BookPipelineDetection.h"
#include "bookscan/pipeline/DetectionReview.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/preparation/CommonPageSampling.h"
#include "bookscan/preparation/GutterPreflight.h"
#include "bookscan/preparation/PageBorderAudits.h"
#include "bookscan/preparation/PageGeometryPreparation.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {
namespace {

using ProcessingClock = std::chrono::steady_clock;

double processingMsSince(ProcessingClock::time_point start) {
  return std::chrono::duration<double, std::milli>(ProcessingClock::now() - start).count();
}

bool processablePhoto(const cv::Mat& photo) {
  return !photo.empty() && photo.type() == CV_8UC3 && photo.cols <= kLargestSampledSide &&
         photo.rows <= kLargestSampledSide;
}

bool finishedPage(const UVDocResult& page) { return page.success && !page.image.empty(); }

// Serves one run: it moves its result out at the end, and it holds references to the photo,
// services and state, which must outlive it.
class ProcessingRun {
 public:
  ProcessingRun(const BookStageServices& services, BookPipeline::Impl& impl, const cv::Mat& photo,
                Layout layout, const DetectionResult* given)
      : services(services), impl(impl), photo(photo), layout(layout), given(given) {}

  ProcessResult run() {
    if (!processablePhoto(photo)) {
      result.message = kBadPhotoMessage;
      // A member is not moved implicitly on return, so the move is spelled out to avoid copying
      // the result.
      return std::move(result);
    }
    try {
      processPhoto();
    } catch (const std::exception& error) {
      // Success may already be true here, since paper selection and a stop check come after it is
      // set.
      result.success = false;
      result.usedFallback = true;
      result.message =
          std::string("Book processing failed: ") + error.what() + "; original image preserved.";
      // Pages finished before the failure are dropped, so the preserved photo ends up as the sole
      // page.
      result.pages.clear();
      if (scratch.message.empty()) scratch.message = error.what();
      // A grid left by the failed page does not describe the unmodified photo, so it is released
      // before that page is reused.
      scratch.grid.release();
      preservePhoto(std::move(scratch));
    }
    return std::move(result);
  }

 private:
  // The photo as the only page, carrying the given page's other members.
  void preservePhoto(UVDocResult base) {
    base.image = photo.clone();
    base.coverage = cv::Mat(photo.size(), CV_32F, cv::Scalar(1.0f));
    base.status = result.message;
    result.pages.push_back(std::move(base));
    result.elapsedMs = processingMsSince(start);
  }

  void keepPhoto(const std::string& message) {
    result.message = message;
    result.usedFallback = true;
    preservePhoto(UVDocResult{});
  }

  [[noreturn]] static void fail(const std::string& text) { throw std::runtime_error(text); }

  void processPhoto() {
    const std::shared_ptr<void> pageCache = services.openPageCache(photo);
    // Detection, preparation, the preflight and both pages read one grey image and one ink
    // measurement of the photo.
    const SourceEvidenceCache photoEvidence(photo);
    reportStage("page-detection");
    // A given detection is copied, so the changes below reach the returned result and leave the
    // caller's object as it was.
    result.detection =
        given ? *given : detectBookPages(services, impl.detector, impl.pixelLimit, photo, layout);
    DetectionResult& detection = result.detection;
    if (impl.experimentalPartition && !impl.automaticProcessing) {
      detection.needsReview = true;
      keepPhoto(
          "Experimental spine partition only provides review candidates. Original image "
          "preserved; no automatic crop or dewarping was applied.");
      return;
    }
    std::string note;
    // Validation precedes preparation, which works on this geometry. A rejected detection is
    // marked invalid and the photo kept, without an exception.
    if (!BookPipeline::validateGeometry(detection, photo.cols, photo.rows, note)) {
      detection.valid = false;
      keepPhoto(detection.message + " " + note + " Original image preserved.");
      return;
    }
    // A detection supplied by the caller skips this gate, even when it is partial.
    if (detection.partial && given == nullptr && !partialPageMayGoOn()) return;

    const auto geometryStart = ProcessingClock::now();
    if (!prepareBookPageGeometry(services, photo, detection, note)) fail(note);
    chooseCommonPageSampling(services, photo, detection, impl.pixelLimit, given != nullptr);
    warnPhotoBorder(photo.size(), detection);
    // The gutter preflight also applies just to pages detected in this run.
    if (given == nullptr && !preflightBookGutters(services, impl, photo, detection, note)) {
      fail(note);
    }
    const cv::Mat creaseMask = verifiedCreaseMask(photo, detection);
    result.geometryMs = processingMsSince(geometryStart);

    // Load time is recorded on the call that creates this engine; later calls reuse it. The second
    // page's engine is created on its own task and is not included in this figure.
    if (!impl.pageEngine) {
      const auto loadStart = ProcessingClock::now();
      impl.pageEngine = std::make_unique<UVDoc>(pageEngineConfig(impl));
      result.modelLoadMs = processingMsSince(loadStart);
    }
    processPages(creaseMask);
    result.success = !result.pages.empty();
    for (const UVDocResult& page : result.pages)
      result.success = result.success && finishedPage(page);
    // Paper is selected over all pages together, with supportMasks in the same order as the pages,
    // so it has to wait until each page is finished.
    if (result.success) services.selectSourcePaper(result.pages, supportMasks, photo, detection);
    throwIfStopped();
    if (allNeural && result.success) {
      detection.needsReview = true;
      // Replaces the page statuses joined so far; the warnings below are appended to this text.
      result.message = kAllNeuralMessage;
    }
    if (detection.needsReview)
      result.message += " Check detected page boundaries before archiving.";
    if (detection.boundaryRisk) {
      result.message +=
          " Page boundary risk remains; review the physical edges and source-border completeness.";
    }
    result.elapsedMs = processingMsSince(start);
  }

  // A partial page goes on only when automatic processing may and its border audit passed.
  bool partialPageMayGoOn() {
    DetectionResult& detection = result.detection;
    // The review flag is set before the audit, so it stays even when the page passes. Without
    // automatic processing the audit is not run and its note stays empty.
    flagDetectionForReview(detection, "");
    std::string auditNote;
    const bool passed =
        impl.automaticProcessing && auditPartialPageBorder(services, photo, detection, auditNote);
    if (passed) {
      detection.message += " " + auditNote;
      return true;
    }
    keepPhoto(
        "Visible page boundaries detected, but the page reaches the photo border. Confirm "
        "the visible region or retake the photo before processing. " +
        auditNote);
    return false;
  }

  // What one page's own work leaves: the page, its crease support, and whether it needed the
  // geometry-only fallback or fails the run (with the page's message).
  struct PageWork {
    UVDocResult page;
    cv::Mat supportMask;
    bool fellBack = false;
    bool failed = false;
  };

  // The grid pass, the geometry-only page where it failed without a content risk, and the
  // crease refill of a finished page. It touches nothing of the run, so the second page does
  // all of it on its own task while the first page's runs here.
  PageWork pageWork(UVDoc& engine, const PageGeometry& geometry, const cv::Mat& creaseMask) const {
    PageWork work;
    work.page = services.processGridPage(engine, photo, geometry);
    throwIfStopped();
    if (!finishedPage(work.page)) {
      work.fellBack = true;
      // A content risk rules out the geometry-only page: the run fails with the grid pass's own
      // page and status.
      work.failed = work.page.contentRisk;
      if (work.failed) return work;
      // The failed page is moved aside because work.page is overwritten next. Its inference time
      // and status are carried over, so statuses "A" and "B" read "A | B".
      UVDocResult failed = std::move(work.page);
      work.page = geometryOnlyPage(photo, geometry, impl.pixelLimit, impl.maxSide);
      work.page.inferenceMs = failed.inferenceMs;
      work.page.usedModel = false;
      work.page.status = failed.status + " | " + work.page.status;
      work.failed = !finishedPage(work.page) || work.page.contentRisk;
      if (work.failed) return work;
    }
    // Reached just with a finished page; a failed one returns earlier with an empty support mask.
    services.sampleVerifiedCrease(photo, creaseMask, geometry, work.page, work.supportMask);
    return work;
  }

  void processPages(const cv::Mat& creaseMask) {
    const DetectionResult& detection = result.detection;
    const std::size_t count = detection.pages.size();
    // The slot outlives the future: destroying the future waits for the task that fills it.
    PageWork secondPage;
    std::future<void> secondPageDone;
    if (count == 2) {
      // The engine is made on the task, beside the first page's work, and kept for later calls.
      const PageGeometry geometry = detection.pages[1];
      // The task writes secondPage and reads creaseMask by reference, so both must exist until it
      // ends. It uses its own engine, leaving pageEngine to the first page on this thread.
      secondPageDone = services.launchWithPageCache(
          withSourceEvidenceCache([this, geometry, &creaseMask, &secondPage] {
            if (!impl.secondPageEngine)
              impl.secondPageEngine = std::make_unique<UVDoc>(pageEngineConfig(impl));
            secondPage = pageWork(*impl.secondPageEngine, geometry, creaseMask);
          }));
    }
    for (std::size_t i = 0; i < count; ++i) {
      throwIfStopped();
      PageWork work;
      // With a single page the future was never set and valid() is false. For two pages, i = 0 is
      // worked here and i = 1 waits for the task, so the output order does not depend on which
      // finishes first.
      if (i == 1 && secondPageDone.valid()) {
        // Waiting here makes secondPage complete before it is moved, and rethrows on this thread
        // an exception the task ended with.
        secondPageDone.get();
        work = std::move(secondPage);
      } else {
        work = pageWork(*impl.pageEngine, detection.pages[i], creaseMask);
      }
      if (work.fellBack) {
        allNeural = false;
        result.usedFallback = true;
      }
      if (work.failed) {
        // Stored before throwing, because the handler in run() builds the preserved photo's page
        // from it.
        scratch = std::move(work.page);
        fail(scratch.status);
      }
      // Added in step with result.pages, so one index refers to the same page in both lists.
      supportMasks.push_back(work.supportMask);
      UVDocResult& page = work.page;
      if (!page.status.empty()) {
        if (!result.message.empty()) result.message += " | ";
        result.message += page.status;
      }
      result.pages.push_back(std::move(page));
    }
  }

  const BookStageServices& services;
  BookPipeline::Impl& impl;
  const cv::Mat& photo;
  const Layout layout;
  const DetectionResult* const given;
  // Initialised on construction, so elapsed times include detection and model loading.
  const ProcessingClock::time_point start = ProcessingClock::now();
  ProcessResult result;
  UVDocResult scratch;  // a failing page, for the preserved photo's page
  std::vector<cv::Mat> supportMasks;
  // Cleared by a page that needed the geometry-only fallback; while it holds, a successful run is
  // still marked for review.
  bool allNeural = true;
};

}  // namespace

ProcessResult processBookPhoto(const BookStageServices& services, BookPipeline::Impl& impl,
                               const cv::Mat& photo, Layout layout, const DetectionResult* given) {
  return ProcessingRun(services, impl, photo, layout, given).run();
}

}  // namespace quendal::bookscan
