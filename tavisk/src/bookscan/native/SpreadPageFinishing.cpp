/*
 * Small steps that finish a sampled page: they carry source masks and stamp labels onto the page,
 * keep its gray plane in step with its colours, and report row counts and status text.
 * cleanGutterSampling adapts the page to the crease sampler and back, then compares the page
 * before and after so that gray is recomputed only where colour changed. The functions keep no
 * state between calls; results go into the return value or the arguments passed by non-const
 * reference.
 */
#include "bookscan/native/SpreadPageFinishing.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/gridpass/VerifiedCreaseSampling.h"

namespace quendal::bookscan::native_spread {

namespace {

// A status number: fixed notation, six decimals, whatever the locale.
std::string sixDecimals(double value) {
  char text[64];
  // to_chars writes no terminating zero, so the string must be cut at the end pointer it returns.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return std::string(text, end.ptr);
}

// The map's source positions scaled to [-1, 1] over the photo's columns and rows.
cv::Mat normalizedFinalGrid(const cv::Mat& finalMap, cv::Size source) {
  CV_Assert(finalMap.type() == CV_32FC2);
  // Dividing by the width less one puts the first pixel's centre at -1 and the last one's at 1: in
  // a photo 101 pixels wide, x = 50 gives 2 * 50 / 100 - 1 = 0.
  const float columns = static_cast<float>(source.width - 1);
  const float rows = static_cast<float>(source.height - 1);
  cv::Mat grid(finalMap.size(), CV_32FC2);
  for (int y = 0; y < finalMap.rows; ++y) {
    const cv::Vec2f* from = finalMap.ptr<cv::Vec2f>(y);
    cv::Vec2f* to = grid.ptr<cv::Vec2f>(y);
    for (int x = 0; x < finalMap.cols; ++x)
      to[x] = {2 * from[x][0] / columns - 1, 2 * from[x][1] / rows - 1};
  }
  return grid;
}

}  // namespace

std::string cleanGutterSampling(SampledPage& sample, const cv::Mat& finalMap, const cv::Mat& image,
                                const cv::Mat& band, const PageGeometry& geometry) {
  UVDocResult result;
  result.success = true;
  result.image = sample.page;
  // The sampler's result carries coverage as a fraction, so 255 becomes 1 here and is scaled back
  // to bytes after the call.
  sample.coverage.convertTo(result.coverage, CV_32F, 1.0 / 255);
  result.grid = normalizedFinalGrid(finalMap, image.size());
  // result.image shares its pixels with sample.page, so this has to be a deep copy. Otherwise
  // pixels written in place would change both sides of the comparison and their gray would stay
  // stale.
  const cv::Mat before = sample.page.clone();
  sampleVerifiedCrease(image, band, geometry, result);
  sample.page = result.image;
  result.coverage.convertTo(sample.coverage, CV_8U, 255);
  refreshChangedGray(sample.gray, sample.page, before);
  return result.message;
}

// The finger stage's image takes precedence over the external one, but only if that stage runs and
// left an image. The result points at an argument, so it is valid only as long as that object
// lives, and it is null when external is null and chosen.
const FinalSamplingSource* finalSamplingReplacement(bool fingerStageRuns,
                                                    const FinalSamplingSource& fingerSource,
                                                    const FinalSamplingSource* external) {
  if (fingerStageRuns && !fingerSource.image.empty()) return &fingerSource;
  return external;
}

cv::Mat gutterCreaseMask(const cv::Mat& creaseMask, const cv::Mat& pictureMask,
                         const cv::Mat& stampMask) {
  // The clone keeps the caller's crease mask intact. A missing mask must be skipped below, because
  // setTo with an empty mask would clear the whole band.
  cv::Mat band = creaseMask.clone();
  if (!pictureMask.empty()) band.setTo(0, pictureMask);
  if (!stampMask.empty()) band.setTo(0, stampMask);
  return band;
}

cv::Mat changedPixelMask(const cv::Mat& before, const cv::Mat& after) {
  cv::Mat difference;
  cv::absdiff(before, after, difference);
  // One row per pixel and one column per channel lets reduce take the largest channel difference,
  // so a change in a single channel is enough. A 2 x 3 BGR page becomes 6 x 3, then 6 x 1, and is
  // folded back to 2 rows.
  if (difference.channels() > 1) {
    cv::Mat largest;
    cv::reduce(difference.reshape(1, static_cast<int>(difference.total())), largest, 1,
               cv::REDUCE_MAX);
    difference = largest.reshape(1, before.rows);
  }
  return difference > 0;
}

// Gray values under unchanged colours stay as they are, including tones painted there earlier. The
// gray plane must already have the page's size and 8-bit type, or copyTo reallocates it and leaves
// zeros outside the mask.
void refreshChangedGray(cv::Mat& gray, const cv::Mat& page, const cv::Mat& before) {
  const cv::Mat changed = changedPixelMask(before, page);
  cv::Mat pageGray;
  cv::cvtColor(page, pageGray, cv::COLOR_BGR2GRAY);
  pageGray.copyTo(gray, changed);
}

cv::Mat planeOnPage(const cv::Mat& plane, const cv::Mat& finalMap, const cv::Mat& coverage) {
  CV_Assert(plane.type() == CV_8UC1 && finalMap.type() == CV_32FC2 && coverage.type() == CV_8UC1 &&
            coverage.size() == finalMap.size());
  cv::Mat onPage;
  // Nearest neighbour keeps label values intact; interpolating between labels 1 and 3 would invent
  // label 2.
  cv::remap(plane, onPage, finalMap, cv::noArray(), cv::INTER_NEAREST, cv::BORDER_CONSTANT, 0);
  onPage.setTo(0, coverage < 128);
  return onPage;
}

// Label k on the page belongs to runStamps.boxes[k - 1]. Each box is remeasured from its label's
// pixels, and stamps with no pixel on this page are dropped, so positions in the returned list may
// differ from the labels.
StampSupport stampsOnPage(const cv::Mat& pageLabels, const StampSupport& runStamps) {
  CV_Assert(pageLabels.type() == CV_8UC1);
  StampSupport page;
  page.mask = pageLabels > 0;
  page.elapsed_ms = runStamps.elapsed_ms;

  const int count = static_cast<int>(runStamps.boxes.size());
  // These start values lie outside any page, so the first pixel of a label sets both corners, and
  // a high.x still at -1 marks a label that never occurred.
  std::vector<cv::Point> low(count,
                             {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()});
  std::vector<cv::Point> high(count, {-1, -1});
  for (int y = 0; y < pageLabels.rows; ++y) {
    const uint8_t* row = pageLabels.ptr<uint8_t>(y);
    for (int x = 0; x < pageLabels.cols; ++x) {
      if (row[x] == 0 || row[x] > count) continue;
      const int k = row[x] - 1;
      low[k] = {std::min(low[k].x, x), std::min(low[k].y, y)};
      high[k] = {std::max(high[k].x, x), std::max(high[k].y, y)};
    }
  }
  for (int k = 0; k < count; ++k) {
    if (high[k].x < 0) continue;
    // Copying the run's box keeps its other fields; only position and size are replaced.
    StampBox box = runStamps.boxes[k];
    box.x = low[k].x;
    box.y = low[k].y;
    // Both ends are inclusive: columns 10 to 14 give a width of 5.
    box.width = high[k].x - low[k].x + 1;
    box.height = high[k].y - low[k].y + 1;
    page.boxes.push_back(box);
  }
  return page;
}

void paintPictureTone(cv::Mat& tone, const cv::Mat& page, const cv::Mat& pictureSupport) {
  cv::Mat pageGray;
  cv::cvtColor(page, pageGray, cv::COLOR_BGR2GRAY);
  pageGray.copyTo(tone, pictureSupport);
}

// A mixed page reports its observed rows only if a refinement in x or y was applied. Other pages
// read the count from the surface document, where a missing entry reads as 0.
int32_t pageTextRows(const SpreadPageState& state) {
  if (state.mixedPage) return state.xApplied || state.yApplied ? state.observedRows : 0;
  if (!state.surface.isOpened()) return 0;
  return static_cast<int>(state.surface["layout"]["text_rows"]);
}

// The UVDoc weight appears only when that map was applied; the GCS weight, picture coverage and
// text refinement clauses are present in both forms.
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

}  // namespace quendal::bookscan::native_spread
