#pragma once

// The last two stages of a spread page: "final-sampling" samples the page through its final map
// (from the finger-repaired photo when there is one), cleans the gutter and carries pictures and
// stamps onto the page; "book-binarization" renders its tone and bi-level pages and stores its
// results. Beside them, the steps that work on planes alone: which photo the page samples last,
// carrying source planes and stamps onto the page, the pixels a repair changed, and the page's
// status text.

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>

#include "bookscan/fingers/FinalSamplingSource.h"
#include "bookscan/native/documents/SampledPage.h"
#include "bookscan/native/page/SpreadPageState.h"
#include "bookscan/native/pictures/OuterPaperEdgeCleanup.h"
#include "bookscan/native/spread/SpreadStageServices.h"
#include "tavisk/tavisk_bookscan_pipeline.hpp"
#include "tavisk/tavisk_bookscan_stamp_support.hpp"

namespace quendal::bookscan::native_spread {

// What "final-sampling" leaves for "book-binarization".
struct FinalSamplingResult {
  SampledPage sample;     // gray released once the reading grey is made
  cv::Mat readingGray;    // normalised paper of the final grey
  cv::Mat toneWriteGray;  // normalised paper of the unrepaired photo; empty without a repair
  cv::Mat changedMask;    // where the repair changed the page, with toneWriteGray
  OuterEdgeCleanup outerEdge;
  double outerSeconds = 0;
};

// "final-sampling": page 1 runs the finger stage; both pages wait for it and for the stamps.
// Leaves sourceMask and finalMap released.
FinalSamplingResult runFinalSamplingStage(const SpreadStageServices& services, SpreadPageCall& call,
                                          SpreadPageState& state);

// "book-binarization": the tone and bi-level pages, the page's SpreadPage and its success keys.
void runBinarizationStage(SpreadPageCall& call, SpreadPageState& state,
                          FinalSamplingResult& finalPage);

// The replacement photo of final sampling: the finger stage's when the run has one
// (`fingerStageRuns`) and it replaced pixels; else the caller's `external`; else null.
const FinalSamplingSource* finalSamplingReplacement(bool fingerStageRuns,
                                                    const FinalSamplingSource& fingerSource,
                                                    const FinalSamplingSource* external);

// The crease band the gutter clean-up may re-sample: `creaseMask` without the pictures and the
// stamps (either mask may be empty); `creaseMask` itself, not a copy, when both are empty.
cv::Mat gutterCreaseMask(const cv::Mat& creaseMask, const cv::Mat& pictureMask,
                         const cv::Mat& stampMask);

// The gutter clean-up of the final sample (sampled through `finalMap` from the photo `image`):
// the verified crease `band` of the photo is re-sampled from the paper beside it in the page
// image, the refilled pixels lose their coverage and their grey follows the new colour. Returns
// the clean-up text; a band that misses the page changes nothing and returns "".
std::string cleanGutterSampling(SampledPage& sample, const cv::Mat& finalMap, const cv::Mat& image,
                                const cv::Mat& band, const PageGeometry& geometry);

// 255 where the two images differ in any channel, else 0.
cv::Mat changedPixelMask(const cv::Mat& before, const cv::Mat& after);

// At the pixels where `page` (BGR8) differs from `before`, `gray` takes the grey of `page`.
void refreshChangedGray(cv::Mat& gray, const cv::Mat& page, const cv::Mat& before);

// A CV_8U plane of the source photo on the page: nearest neighbour through `finalMap`, 0 off the
// photo and where `coverage` is below 128.
cv::Mat planeOnPage(const cv::Mat& plane, const cv::Mat& finalMap, const cv::Mat& coverage);

// The run's stamps on the page, from `pageLabels` (box k's pixels hold k + 1): the mask of every
// labelled pixel, the run's detection time, and each box that kept a pixel, shrunk to its
// pixels' bounding rectangle. Boxes that left the page are dropped.
StampSupport stampsOnPage(const cv::Mat& pageLabels, const StampSupport& runStamps);

// The tone page takes the grey of `page` (BGR8) wherever `pictureSupport` is nonzero.
void paintPictureTone(cv::Mat& tone, const cv::Mat& page, const cv::Mat& pictureSupport);

// The text rows the page reports: on a mixed page the observed rows when a text field was kept,
// else 0; on a text page the surface's "layout" → "text_rows".
int32_t pageTextRows(const SpreadPageState& state);

// The status of a page with pictures: the geometry kept, its weights and the share of the
// pictures the map covers (`pictureCoverage`), with six decimals, and the refinements kept.
std::string pictureStatusText(const SpreadPageState& state, double pictureCoverage);

}  // namespace quendal::bookscan::native_spread
