/*
 * Finds the pages in a photo, then refines a valid result by preparing its geometry and choosing a
 * common sampling. A failure reported by preparation or an ordinary exception from sampling does
 * not discard the pages; it flags them for review with the reason. A stop request leaves by
 * exception instead.
 */
#include "bookscan/pipeline/BookPipelineDetection.h"

#include <chrono>
#include <exception>
#include <string>

#include "bookscan/pipeline/DetectionReview.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/preparation/CommonPageSampling.h"
#include "bookscan/preparation/PageGeometryPreparation.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {

DetectionResult detectBookPages(const BookStageServices& services, const BookDetector& detector,
                                int64_t pixelLimit, const cv::Mat& photo, Layout layout) {
  const auto start = std::chrono::steady_clock::now();
  // Every surface build and audit below reads the same grey image and ink measurement.
  const SourceEvidenceCache photoEvidence(photo);
  DetectionResult result = services.detectPages(detector, photo, layout);
  // The detector reports a stop inside it as a failed detection; the stop still holds.
  throwIfStopped();
  if (result.valid) {
    const InDetectionScope detecting(true);
    std::string note;
    if (prepareBookPageGeometry(services, photo, result, note)) {
      // Sampling works on a copy, so a throw halfway through leaves the prepared result without
      // partial changes.
      DetectionResult sampled = result;
      try {
        chooseCommonPageSampling(services, photo, sampled, pixelLimit, false);
        result = std::move(sampled);
      } catch (const ProcessingStopped&) {
        throw;
      } catch (const std::exception& error) {
        flagDetectionForReview(
            result, std::string(" Physical sampling proportion requires review: ") + error.what());
      }
    } else {
      flagDetectionForReview(result, " Physical boundary initialization requires review: " + note);
    }
  }
  result.elapsedMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace quendal::bookscan
