/*
 * Turns a page's finished camera map into its final pixels, then into its tone and bi-level
 * images. runFinalSamplingStage fills a FinalSamplingResult that runBinarizationStage consumes, so
 * the two run in that order for a page, with SpreadPageState carrying the maps, masks and weights
 * between them. Finger and stamp results belong to the whole run and sit in the call's context
 * behind shared futures, which the sampling stage waits on before it reads them. Coverage links
 * the steps: the gutter clean-up may lower it, and pictures and stamps are then cut by the
 * coverage it leaves.
 */
#include "bookscan/native/page/SpreadPageFinishing.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/gridpass/VerifiedCreaseSampling.h"
#include "bookscan/native/camera_map/PageMapConversions.h"
#include "bookscan/native/camera_map/PageSampler.h"
#include "bookscan/native/documents/RunArtefacts.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/page/SpreadPageGeometryStages.h"
#include "bookscan/native/pictures/PicturePaperMargin.h"
#include "bookscan/native/spread/SpreadFingerStage.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/tone/PaperNormalization.h"
#include "bookscan/tone/ToneOutputFiles.h"

namespace quendal::bookscan::native_spread {

namespace {

// A status number: fixed notation, six decimals, whatever the locale.
std::string sixDecimals(double value) {
  char text[64];
  // to_chars writes no terminating zero, so the string is cut at the end pointer: 0.25 gives
  // "0.250000".
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return std::string(text, end.ptr);
}

}  // namespace

// Packs the sample into a UVDocResult, the form sampleVerifiedCrease works on, and unpacks page
// and coverage afterwards.
std::string cleanGutterSampling(SampledPage& sample, const cv::Mat& finalMap, const cv::Mat& image,
                                const cv::Mat& band, const PageGeometry& geometry) {
  UVDocResult result;
  result.success = true;
  result.image = sample.page;
  // Coverage travels as 0..1 floats here and returns to 0..255 below; 128 becomes about 0.502 and
  // rounds back to 128.
  sample.coverage.convertTo(result.coverage, CV_32F, 1.0 / 255);
  // normalizeToSource rewrites the grid in place. Without the clone it would also change the
  // caller's map, which must stay in photo pixels for the later remaps.
  result.grid = finalMap.clone();
  normalizeToSource(result.grid, image.size());
  // result.image shares its pixels with sample.page, so only a deep copy keeps the old colours for
  // refreshChangedGray to compare with.
  const cv::Mat before = sample.page.clone();
  sampleVerifiedCrease(image, band, geometry, result);
  sample.page = result.image;
  result.coverage.convertTo(sample.coverage, CV_8U, 255);
  refreshChangedGray(sample.gray, sample.page, before);
  return result.message;
}

// The result points at one of the arguments, so that source has to outlive its use.
const FinalSamplingSource* finalSamplingReplacement(bool fingerStageRuns,
                                                    const FinalSamplingSource& fingerSource,
                                                    const FinalSamplingSource* external) {
  if (fingerStageRuns && !fingerSource.image.empty()) return &fingerSource;
  return external;
}

cv::Mat gutterCreaseMask(const cv::Mat& creaseMask, const cv::Mat& pictureMask,
                         const cv::Mat& stampMask) {
  if (pictureMask.empty() && stampMask.empty()) return creaseMask;  // nothing to clear: no copy
  // The crease mask belongs to the run's context, so the clearing is done on a copy. The uncopied
  // return above shares its pixels: treat the result as read-only.
  cv::Mat band = creaseMask.clone();
  if (!pictureMask.empty()) band.setTo(0, pictureMask);
  if (!stampMask.empty()) band.setTo(0, stampMask);
  return band;
}

cv::Mat changedPixelMask(const cv::Mat& before, const cv::Mat& after) {
  cv::Mat difference;
  cv::absdiff(before, after, difference);
  // Comparing a colour difference directly would give one flag per channel, not one per pixel. The
  // image is therefore laid out with one pixel per row and one channel per column, and the row
  // maximum is taken. A 2x2 BGR image becomes 4x3, then 4x1, then 2x2 again; a difference of (0,
  // 3, 1) yields 3 and so 255.
  if (difference.channels() > 1) {
    cv::Mat largest;
    cv::reduce(difference.reshape(1, static_cast<int>(difference.total())), largest, 1,
               cv::REDUCE_MAX);
    difference = largest.reshape(1, before.rows);
  }
  return difference > 0;
}

void refreshChangedGray(cv::Mat& gray, const cv::Mat& page, const cv::Mat& before) {
  const cv::Mat changed = changedPixelMask(before, page);
  cv::Mat pageGray;
  cv::cvtColor(page, pageGray, cv::COLOR_BGR2GRAY);
  // Unchanged pixels keep the grey they had. `gray` must already be 8-bit and of the page's size,
  // or copyTo would reallocate it and leave zeros outside the mask.
  pageGray.copyTo(gray, changed);
}

cv::Mat planeOnPage(const cv::Mat& plane, const cv::Mat& finalMap, const cv::Mat& coverage) {
  CV_Assert(plane.type() == CV_8UC1 && finalMap.type() == CV_32FC2 && coverage.type() == CV_8UC1 &&
            coverage.size() == finalMap.size());
  cv::Mat onPage;
  // Nearest neighbour keeps label values whole: blending labels 1 and 3 could produce 2, which
  // names another stamp.
  cv::remap(plane, onPage, finalMap, cv::noArray(), cv::INTER_NEAREST, cv::BORDER_CONSTANT, 0);
  onPage.setTo(0, coverage < 128);
  return onPage;
}

StampSupport stampsOnPage(const cv::Mat& pageLabels, const StampSupport& runStamps) {
  CV_Assert(pageLabels.type() == CV_8UC1);
  StampSupport page;
  page.mask = pageLabels > 0;
  page.elapsed_ms = runStamps.elapsed_ms;

  const int count = static_cast<int>(runStamps.boxes.size());
  // The extreme start values let the first pixel of a label set both corners; a `high` still at -1
  // marks a label that was never met.
  std::vector<cv::Point> low(count,
                             {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()});
  std::vector<cv::Point> high(count, {-1, -1});
  for (int y = 0; y < pageLabels.rows; ++y) {
    const uint8_t* row = pageLabels.ptr<uint8_t>(y);
    for (int x = 0; x < pageLabels.cols; ++x) {
      // Labels beyond the run's boxes have no entry to grow, though their pixels stay in the mask.
      if (row[x] == 0 || row[x] > count) continue;
      const int k = row[x] - 1;
      low[k] = {std::min(low[k].x, x), std::min(low[k].y, y)};
      high[k] = {std::max(high[k].x, x), std::max(high[k].y, y)};
    }
  }
  for (int k = 0; k < count; ++k) {
    if (high[k].x < 0) continue;
    // Starts from the run's box, so fields other than the rectangle carry over unchanged.
    StampBox box = runStamps.boxes[k];
    box.x = low[k].x;
    box.y = low[k].y;
    // Both corners are inclusive, hence the 1: columns 4 to 9 make a width of 6.
    box.width = high[k].x - low[k].x + 1;
    box.height = high[k].y - low[k].y + 1;
    page.boxes.push_back(box);
  }
  return page;
}

void paintPictureTone(cv::Mat& tone, const cv::Mat& page, const cv::Mat& pictureSupport) {
  cv::Mat pageGray;
  cv::cvtColor(page, pageGray, cv::COLOR_BGR2GRAY);
  // copyTo treats an empty mask as no mask and would paint the whole page. The caller therefore
  // paints only when the page has pictures, the same condition under which the support is made.
  pageGray.copyTo(tone, pictureSupport);
}

int32_t pageTextRows(const SpreadPageState& state) {
  if (state.mixedPage) return state.xApplied || state.yApplied ? state.observedRows : 0;
  if (!state.surface.isOpened()) return 0;
  return static_cast<int>(state.surface["layout"]["text_rows"]);
}

// The weights are those of the map that was kept. A GCS weight of 1 followed by a UVDoc candidate
// at 0.75 leaves GCS at (1 - 0.75) * 1, so the text reads "UVDoc weight=0.750000; GCS
// weight=0.250000".
std::string pictureStatusText(const SpreadPageState& state, double pictureCoverage) {
  std::string text = state.uvdocApplied ? "uvdoc-picture-candidate-v1: physical page anchored; "
                                          "UVDoc weight=" +
                                              sixDecimals(state.uvdocWeight) + "; GCS weight="
                                        : "gcs-picture-boundary-v2: physical page anchored; GCS "
                                          "weight=";
  text += sixDecimals(state.gcsWeight) + "; picture coverage=" + sixDecimals(pictureCoverage);
  text += state.xApplied || state.yApplied ? "; protected text refinement applied"
                                           : "; protected text refinement not applied";
  if (state.edgeApplied) text += "; verified local illustration-edge residual applied";
  return text;
}

namespace {

void waitFor(const std::shared_future<void>& done) {
  // An invalid future means there is nothing to wait for. get() rethrows a failure stored by the
  // task, and on a shared future it may be called repeatedly.
  if (done.valid()) done.get();
}

bool writesIntermediate(const SpreadPageCall& call) {
  return call.context.writeIntermediateFiles && !call.pageFolder.empty();
}

// The unrepaired page's normalised paper where the repair changed the final page.
void keepToneWriteSupport(const SpreadPageCall& call, const SpreadPageState& state,
                          const FinalSamplingSource& replacement, FinalSamplingResult& finalPage) {
  if (cv::countNonZero(replacement.repairMask) == 0) return;
  // Samples the original photo through the same map, so a difference comes from the replacement
  // photo or from the gutter clean-up, which has already run on the final page.
  const SampledPage unrepaired =
      samplePageThroughMap(call.context.image, state.sourceMask, state.finalMap);
  cv::Mat changed = changedPixelMask(unrepaired.page, finalPage.sample.page);
  // Returning here leaves toneWriteGray empty, which is how runBinarizationStage knows to render
  // the page the ordinary way.
  if (cv::countNonZero(changed) == 0) return;
  finalPage.toneWriteGray = normalizePaper(unrepaired.gray, unrepaired.coverage);
  finalPage.changedMask = changed;
  if (writesIntermediate(call)) writePng(call.pageFolder / "tone-write-support.png", changed);
}

// The stamps of the run that stayed on the page.
void carryStamps(SpreadPageCall& call, const SpreadPageState& state,
                 const FinalSamplingResult& finalPage, SpreadPage& out) {
  if (call.context.stampLabels.empty()) return;
  const cv::Mat labels =
      planeOnPage(call.context.stampLabels, state.finalMap, finalPage.sample.coverage);
  out.stamps = stampsOnPage(labels, call.context.stampSupport);
  if (writesIntermediate(call) && cv::countNonZero(out.stamps.mask) > 0) {
    writePng(call.pageFolder / "stamp-support.png", out.stamps.mask);
    call.report << "stamp_count" << static_cast<int>(out.stamps.boxes.size());
  }
}

// The outer side is told from the page number alone, so the measurement is limited to complete
// two-page spreads.
bool measuresOuterEdge(const SpreadPageCall& call, const SpreadPageState& state) {
  const DetectionResult& detection = call.context.result.detection;
  return state.mixedPage && detection.pages.size() == 2 && !detection.partial;
}

void writeFinalImages(const SpreadPageCall& call, const SpreadPageState& state,
                      const SampledPage& sample) {
  if (call.pageFolder.empty()) return;
  const std::filesystem::path folder = call.pageFolder / "final";
  std::filesystem::create_directories(folder);
  if (call.context.writeIntermediateFiles) {
    writeCameraMap(call.pageFolder / "final-map.f32", state.finalMap);
    writePng(call.pageFolder / "source-mask.png", state.sourceMask);
    writePageImages(folder, sample);
  } else {
    writePng(folder / "page.png", sample.page);
    writePng(folder / "coverage.png", sample.coverage);
  }
}

}  // namespace

FinalSamplingResult runFinalSamplingStage(const SpreadStageServices& services, SpreadPageCall& call,
                                          SpreadPageState& state) {
  const SpreadPageContext& context = call.context;
  reportStage("final-sampling");
  // Page 1 does the finger work before it waits; the finger source below is read only once the
  // wait has returned.
  if (call.page == 1) runFingerStage(services, context.fingerStage);
  waitFor(context.fingerDone);

  const FinalSamplingSource* replacement = finalSamplingReplacement(
      context.fingerDone.valid(), context.result.fingerSource, context.externalFingerSource);
  const cv::Mat& samplingImage = replacement ? replacement->image : context.image;
  FinalSamplingResult finalPage;
  finalPage.sample = samplePageThroughMap(samplingImage, state.sourceMask, state.finalMap);

  if (!context.creaseMask.empty()) {
    // The stamp mask is read just below, so the stamps must be finished first.
    waitFor(context.stampsDone);
    const cv::Mat band =
        gutterCreaseMask(context.creaseMask, context.pictureMask, context.stampSupport.mask);
    const std::string cleanup =
        cleanGutterSampling(finalPage.sample, state.finalMap, context.image, band,
                            context.result.detection.pages.at(call.page - 1));
    writeText(call.report, "gutter_sampling_cleanup", cleanup);
  }
  if (replacement) keepToneWriteSupport(call, state, *replacement, finalPage);

  SpreadPage& out = context.result.outputPages[call.page - 1];
  if (state.hasPictures) {
    // Uses the coverage left by the gutter clean-up, so refilled pixels below 128 do not count as
    // picture.
    const cv::Mat onPage =
        planeOnPage(context.pictureMask, state.finalMap, finalPage.sample.coverage);
    out.pictureSupport =
        pictureToneSupport(finalPage.sample.page, finalPage.sample.coverage, onPage,
                           context.pictureOptions && context.pictureOptions->use_regions);
  }
  // Needed although the gutter branch waits too, because that branch is skipped when there is no
  // crease mask.
  waitFor(context.stampsDone);
  carryStamps(call, state, finalPage, out);

  if (measuresOuterEdge(call, state)) {
    throwIfStopped();
    const int64_t outerStart = steadyNowNanoseconds();
    finalPage.outerEdge =
        outerPaperEdgeCleanup(context.image, state.finalMap, finalPage.sample.coverage,
                              context.pictureMask, context.stampSupport.mask, call.page == 2);
    finalPage.outerSeconds = secondsSince(outerStart);
  }

  writeFinalImages(call, state, finalPage.sample);
  // Steps that need the map or source mask, including the file writes above, must come before this
  // point.
  state.sourceMask.release();
  state.finalMap.release();  // the sample has the page's size from here on
  call.timer.lap("final_sample_and_write");

  // The reading grey is made from the sample's grey, which can be dropped straight afterwards to
  // save memory.
  finalPage.readingGray = normalizePaper(finalPage.sample.gray, finalPage.sample.coverage);
  finalPage.sample.gray.release();
  if (writesIntermediate(call))
    writePng(call.pageFolder / "final" / "reading-native.png", finalPage.readingGray);
  call.timer.lap("final_reading_gray");
  writeReportNumber(call.report, "v3_and_render_seconds", secondsSince(state.textGeometryStartNs));
  return finalPage;
}

void runBinarizationStage(SpreadPageCall& call, SpreadPageState& state,
                          FinalSamplingResult& finalPage) {
  const SpreadPageContext& context = call.context;
  const int64_t startNs = steadyNowNanoseconds();
  reportStage("book-binarization");
  SampledPage& sample = finalPage.sample;
  // toneWriteGray is filled only together with changedMask, so testing it alone is enough to
  // choose the local rendering.
  ToneAndBilevel pair =
      finalPage.toneWriteGray.empty()
          ? renderToneAndBilevel(finalPage.readingGray, sample.coverage, context.binaryScale)
          : renderLocalBookTone(finalPage.toneWriteGray, finalPage.readingGray, sample.coverage,
                                finalPage.changedMask, context.binaryScale);
  SpreadPage& out = context.result.outputPages[call.page - 1];
  if (state.hasPictures) paintPictureTone(pair.tone, sample.page, out.pictureSupport);
  throwIfStopped();

  const OuterEdgeCleanup& outer = finalPage.outerEdge;
  if (outer.pixels != 0) {
    const int64_t fillStart = steadyNowNanoseconds();
    fillOuterEdgeTone(outer, call.page == 2, pair, context.binaryScale);
    fillOuterEdgeColour(outer, call.page == 2, sample.page);
    out.outerBandX = outer.strip.x;
    out.outerPaperEdgeMask = outer.mask;
    // Adds the fill to the measuring time from the sampling stage, so the report shows one total.
    finalPage.outerSeconds += secondsSince(fillStart);
    if (writesIntermediate(call))
      writePng(call.pageFolder / "outer-paper-edge-mask.png", outer.mask);
  }
  call.report << "outer_edge_cleanup_pixels" << static_cast<int>(outer.pixels);
  writeReportNumber(call.report, "outer_edge_cleanup_seconds", finalPage.outerSeconds);

  // With a page folder the tone results go to files; without one they are handed over in memory,
  // as matrices sharing their pixels with the sample and the pair.
  if (!call.pageFolder.empty()) {
    writeToneOutputs(pair, call.pageFolder / "enhanced", context.binaryScale);
  } else {
    out.pageImage = sample.page;
    out.coverage = sample.coverage;
    out.tone = pair.tone;
    out.bilevel = pair.bilevel;
  }
  out.minimumJacobian = state.minimumJacobian;
  out.textRows = pageTextRows(state);
  if (state.hasPictures) out.statusText = pictureStatusText(state, state.audit.pictureCoverage);

  call.timer.lap("tone_and_bilevel");
  writeReportNumber(call.report, "enhance_seconds", secondsSince(startNs));
  writePageSuccess(call.report, state, sample.page.size(), call.prepared.sourceInkLoss,
                   call.pageFolder, context.binaryScale);
  // Set last, so an exception in an earlier step leaves the page unmarked.
  context.pageSucceeded[call.page - 1] = true;
}

}  // namespace quendal::bookscan::native_spread
