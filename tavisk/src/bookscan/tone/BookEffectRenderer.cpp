/*
 * Checks an effect request and fills the result through the renderer its preset selects.
 * renderBookEffect is the entry point: it resets the result, sends the two compatible binary
 * presets down a path for grey input, and requires BGR input for the others before dispatching
 * them. The stamp presets take their support mask from the request or detect one, and hand it with
 * a base image to preserveStamps. Requests that break a rule end in std::invalid_argument.
 */
#include "bookscan/tone/BookEffectRenderer.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/tone/BookScanInk.h"
#include "bookscan/tone/PaperNormalization.h"
#include "bookscan/tone/StampDetection.h"
#include "bookscan/tone/StampPreservation.h"
#include "tavisk/tavisk_bookscan_page_enhancer.hpp"

namespace quendal::bookscan {
namespace {

// Requests carry these values as plain integers, so renumbering them would change what existing
// callers get.
enum Preset : int32_t {
  kColorTone = 0,
  kGrayTone = 1,
  kBookScanInk = 2,
  kInkEvidence = 3,
  kBleach = 4,
  kSolidBinary600 = 5,
  kStandardBinary = 6,
  kBleachWithStamps = 7,
  kStampInkLayer = 8,
};

constexpr int kNativeSideLimit = 16383;
// Applies to the input, not the enlarged image: 4000 x 3000 is just accepted and becomes 8000 x
// 6000 with kSolidBinary600.
constexpr int64_t kNativePixelLimit = 12000000;

// The clean grey page as 0/255, at its own size or enlarged twice.
void renderCompatibleBinary(const qd_bookscan_effect_request& request,
                            qd_bookscan_effect_result& result) {
  const cv::Mat& page = request.page;
  if (page.type() != CV_8UC1 || page.cols > kNativeSideLimit || page.rows > kNativeSideLimit ||
      static_cast<int64_t>(page.cols) * page.rows > kNativePixelLimit)
    throw std::invalid_argument("Compatible native binary requires bounded clean GRAY8 input");
  if (!request.coverage.empty() || !request.paper_repair_mask.empty())
    throw std::invalid_argument("Compatible native binary uses the already-cleaned native tone");
  throwIfStopped();
  cv::Mat image;
  if (request.preset == kStandardBinary) {
    // Cloned so that the following step works on pixels of its own and not on those of the
    // request.
    image = page.clone();
  } else {
    cv::resize(page, image, {page.cols * 2, page.rows * 2}, 0, 0, cv::INTER_CUBIC);
  }
  result.image = standardBinary(image);
  throwIfStopped();
  result.effect_id = request.preset == kStandardBinary ? "accepted-standard-binary-v1"
                                                       : "accepted-solid-binary600-v1";
}

// A mask in the request takes precedence and skips detection. An empty mask does not mean that the
// page has no stamps; it starts the detection.
StampSupport stampSupportFor(const qd_bookscan_effect_request& request) {
  if (request.stamp_support.mask.empty())
    return detectStamps(request.page, request.coverage, request.seal_model_path);
  return request.stamp_support;
}

void useStamps(const StampSupport& support, qd_bookscan_effect_result& result) {
  result.stamps = support.boxes;
  result.stamp_detection_ms = support.elapsed_ms;
}

void renderTone(const qd_bookscan_effect_request& request, qd_bookscan_effect_result& result) {
  const ScanTone tone = request.preset == kColorTone ? ScanTone::Color : ScanTone::Gray;
  // Only a request with a repair mask takes the repaired path; the result is read the same way for
  // both.
  const BookScanToneResult rendered =
      request.paper_repair_mask.empty()
          ? BookPageEnhancer::render(request.page, request.coverage, tone)
          : BookPageEnhancer::renderRepaired(request.page, request.coverage, tone,
                                             request.paper_repair_mask);
  result.image = rendered.image;
  result.tone_black_point = rendered.blackPoint;
  result.tone_character_height = rendered.characterHeight;
  result.effect_id = "book-scan-tone-v1";
}

void renderBinarization(const qd_bookscan_effect_request& request,
                        qd_bookscan_effect_result& result) {
  const bool bleach = request.preset == kBleach || request.preset == kBleachWithStamps;
  // A reference into the result, so the caller can read the strengths actually used, including the
  // increase for the bleach presets.
  BinarizationConfig& config = result.config;
  config.faintInkRetention = static_cast<float>(request.faint_ink_retention);
  config.speckleRemoval = static_cast<float>(request.speckle_removal);
  config.bleedthroughSuppression = static_cast<float>(request.bleedthrough_suppression);
  config.repairStrokes = request.repair_strokes;
  config.keepDiagnosticPlanes = false;
  // Bleaching strengthens both removals, up to 1: a suppression of 0.6 becomes 0.75, while 0.9
  // would be 1.125 and is cut to 1.
  if (bleach) {
    config.bleedthroughSuppression =
        static_cast<float>(std::min(1.0, 1.25 * request.bleedthrough_suppression));
    config.speckleRemoval = static_cast<float>(std::min(1.0, 1.1 * request.speckle_removal));
  }
  BookBinarizationResult binarized;
  // This preset works from the request itself; the others need the page converted to grey first.
  if (request.preset == kBookScanInk) {
    binarized = binarizeBookScanInk(request, config);
  } else {
    cv::Mat gray;
    cv::cvtColor(request.page, gray, cv::COLOR_BGR2GRAY);
    binarized = BookBinarizer::process(gray, request.coverage, config);
  }
  result.image = binarized.binary;
  result.ink_evidence_id = binarized.evidenceMethod;
  // Only a starting value: the bleach presets replace it below, and the one with stamps replaces
  // it once more, so these assignments must stay in this order.
  result.effect_id = binarized.evidenceMethod;
  result.character_height = binarized.characterHeight;
  result.stroke_width = binarized.strokeWidth;
  result.scale_confidence = binarized.scaleConfidence;
  result.reference_ink_contrast = binarized.referenceInkContrast;
  result.initial_ink_pixels = static_cast<uint64_t>(binarized.initialInkPixels);
  result.removed_ink_pixels = static_cast<uint64_t>(binarized.removedInkPixels);
  result.repaired_ink_pixels = static_cast<uint64_t>(binarized.repairedInkPixels);
  result.uncertain_ink_pixels = static_cast<uint64_t>(binarized.uncertainInkPixels);
  result.elapsed_ms = binarized.elapsedMs;
  result.tone_character_height = binarized.characterHeight;
  result.ink_statistics_valid = true;
  if (bleach) result.effect_id = "book-bleach-ink-v1";
  if (request.preset == kBleachWithStamps) {
    // The support comes after the binarization because the stamps are put onto the finished binary
    // image.
    const StampSupport support = stampSupportFor(request);
    result.image = preserveStamps(request.page, result.image, request.coverage, support.mask);
    useStamps(support, result);
    result.effect_id = "book-bleach-seal-detection-v3";
  }
}

}  // namespace

void renderBookEffect(const qd_bookscan_effect_request* request,
                      qd_bookscan_effect_result* result) {
  // Must come first, as the next step writes through result. That reset precedes the remaining
  // checks, so an exception from them leaves no values of an earlier call behind.
  if (request == nullptr || result == nullptr)
    throw std::invalid_argument("Missing book effect request or result");
  *result = qd_bookscan_effect_result{};
  // An empty image is no rendering of a page: the caller would take it for one.
  if (request->page.empty()) throw std::invalid_argument("Book effect requires a non-empty page");
  const int32_t preset = request->preset;
  // Handled before the BGR check because these two presets accept only single-channel pages and
  // would fail it.
  if (preset == kSolidBinary600 || preset == kStandardBinary) {
    renderCompatibleBinary(*request, *result);
    return;
  }
  if (request->page.type() != CV_8UC3)
    throw std::invalid_argument("Book effect requires BGR8 input");
  // Coverage is optional, but if given it must match the page pixel for pixel.
  if (!request->coverage.empty() && request->coverage.size() != request->page.size())
    throw std::invalid_argument("Book effect coverage dimensions do not match page");
  switch (preset) {
    case kStampInkLayer: {
      const StampSupport support = stampSupportFor(*request);
      // A blank white base in place of a binarized page, so the layer shows the stamps without the
      // text.
      const cv::Mat white(request->page.size(), CV_8UC1, cv::Scalar(255));
      result->image = preserveStamps(request->page, white, request->coverage, support.mask);
      useStamps(support, *result);
      result->effect_id = "book-stamp-ink-layer-v1";
      return;
    }
    case kColorTone:
    case kGrayTone:
      renderTone(*request, *result);
      return;
    case kBookScanInk:
    case kInkEvidence:
    case kBleach:
    case kBleachWithStamps:
      renderBinarization(*request, *result);
      return;
    // Reached only by pages that passed the format checks, so an unknown preset with a grey page
    // reports the format instead.
    default:
      throw std::invalid_argument("Unknown book effect preset");
  }
}

}  // namespace quendal::bookscan
