#include "bookscan/native/spread/SpreadPipelineFallback.h"

#include <algorithm>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <utility>

#include "bookscan/native/documents/RunArtefacts.h"
#include "bookscan/native/page/SpreadPageFinishing.h"
#include "bookscan/native/page/SpreadPageState.h"
#include "bookscan/native/pictures/PicturePaperMargin.h"
#include "bookscan/native/spread/SpreadDetection.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/tone/LocalBookTone.h"
#include "bookscan/tone/PaperNormalization.h"
#include "bookscan/tone/ToneOutputFiles.h"

namespace quendal::bookscan::native_spread {
namespace {

// What the text stages say when the page's text cannot carry them: too few rows to measure the
// curve (a chapter opening, a page of pictures, a script the row reading does not take for body
// text), rows of several fields, or a map made from too little of it that folds over.
constexpr const char* kTextRefusals[] = {
    "too little reliable body text",
    "mixed table/multiple-field layout requires a separate geometry model",
    "Too little reliable text for row geometry",
    "Fewer than five reliable text rows",
    "Camera map contains folded cells",
};

// The fallback's name, then `separator` and `tail`.
std::string fallbackText(const char* separator, const std::string& tail) {
  std::string text = kPipelineFallbackMethod;
  text.append(separator).append(tail);
  return text;
}

cv::Point2f quadCentre(const PageGeometry& page) {
  cv::Point2f sum(0, 0);
  for (const cv::Point2f& corner : page.quad) sum += corner;
  return sum * 0.25f;
}

// The pipeline's page lying on the same paper as the engine's page: its quad's centre inside
// the engine's outline (its quad when it has no outline). -1 when none does.
int matchingPipelinePage(const ProcessResult& processed, const PageGeometry& enginePage) {
  // A failed run hands back the photo itself as its only page.
  if (processed.pages.size() != processed.detection.pages.size()) return -1;
  const Polyline& outline = enginePage.outline.empty()
                                ? Polyline(enginePage.quad.begin(), enginePage.quad.end())
                                : enginePage.outline;
  for (size_t k = 0; k < processed.detection.pages.size() && k < processed.pages.size(); ++k)
    if (cv::pointPolygonTest(outline, quadCentre(processed.detection.pages[k]), false) >= 0)
      return static_cast<int>(k);
  return -1;
}

// The page's source positions in photo pixels at the page's own size, from a grid given in
// [-1, 1] over the photo's pixel centres whose corner nodes are the page's corner pixels (as the
// page was sampled); empty when the grid is not in photo coordinates.
cv::Mat photoMapOfPage(const UVDocResult& page, cv::Size photo) {
  if (page.usedModel || page.grid.empty() || page.grid.type() != CV_32FC2) return {};
  const cv::Size size = page.image.size();
  const float across = size.width > 1 ? (page.grid.cols - 1.0f) / (size.width - 1.0f) : 0.0f;
  const float down = size.height > 1 ? (page.grid.rows - 1.0f) / (size.height - 1.0f) : 0.0f;
  cv::Mat nodes(size, CV_32FC2);
  for (int y = 0; y < size.height; ++y) {
    cv::Vec2f* row = nodes.ptr<cv::Vec2f>(y);
    for (int x = 0; x < size.width; ++x) row[x] = {x * across, y * down};
  }
  cv::Mat map;
  cv::remap(page.grid, map, nodes, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  const float columns = 0.5f * static_cast<float>(photo.width - 1);
  const float rows = 0.5f * static_cast<float>(photo.height - 1);
  map.forEach<cv::Vec2f>([&](cv::Vec2f& point, const int*) {
    point = {(point[0] + 1) * columns, (point[1] + 1) * rows};
  });
  return map;
}

// The page's files in the run folder where the engine writes its own pages.
void writePipelinePageFiles(const PipelineFallbackInputs& inputs, const SpreadPage& page,
                            const ToneAndBilevel& pair, PipelineFallbackPage& entry) {
  const std::filesystem::path folder = makePageFolder(inputs.processDirectory, entry.page);
  std::filesystem::create_directories(folder / "final");
  writePng(folder / "final" / "page.png", page.pageImage);
  writePng(folder / "final" / "coverage.png", page.coverage);
  writeToneOutputs(pair, folder / "enhanced", inputs.binaryScale);
  entry.gray = (folder / "enhanced" / "tone.png").string();
  if (inputs.binaryScale != 0) entry.binary = (folder / "enhanced" / "binary.png").string();
}

// The page's geometry becomes the pipeline's page: its paper and output size, so that the
// review, given the scan's geometry, flattens the same page again.
void takePipelineGeometry(const PageGeometry& pipelinePage, PageGeometry& page) {
  page.outline = pipelinePage.outline;
  page.quad = pipelinePage.quad;
  page.boundaries = pipelinePage.boundaries;
  page.outputWidth = pipelinePage.outputWidth;
  page.outputHeight = pipelinePage.outputHeight;
}

// The pipeline's page as the engine leaves its own: colour, coverage, tone and bi-level pages,
// with the run's pictures and stamps carried onto it where the page's map says where they lie.
void takePipelinePage(const PipelineFallbackInputs& inputs, const UVDocResult& flattened,
                      PipelineFallbackPage& entry, SpreadPage& out) {
  SpreadPage page;
  page.pageImage = flattened.image;
  if (flattened.coverage.empty())
    page.coverage = cv::Mat(flattened.image.size(), CV_8U, cv::Scalar(255));
  else
    flattened.coverage.convertTo(page.coverage, CV_8U, 255);
  cv::Mat gray;
  cv::cvtColor(page.pageImage, gray, cv::COLOR_BGR2GRAY);
  ToneAndBilevel pair =
      renderToneAndBilevel(normalizePaper(gray, page.coverage), page.coverage, inputs.binaryScale);

  const cv::Mat map = photoMapOfPage(flattened, inputs.photo.size());
  if (!inputs.pictureMask.empty() && !map.empty()) {
    const cv::Mat onPage = planeOnPage(inputs.pictureMask, map, page.coverage);
    page.pictureSupport =
        pictureToneSupport(page.pageImage, page.coverage, onPage, inputs.picturesGiven);
    paintPictureTone(pair.tone, page.pageImage, page.pictureSupport);
  }
  if (!inputs.stampLabels.empty()) {
    // Without a map the page carries no stamps, but a mask of its size all the same.
    const cv::Mat labels = map.empty() ? cv::Mat::zeros(page.pageImage.size(), CV_8U)
                                       : planeOnPage(inputs.stampLabels, map, page.coverage);
    page.stamps = stampsOnPage(labels, inputs.stamps);
  }
  if (!inputs.processDirectory.empty()) writePipelinePageFiles(inputs, page, pair, entry);
  page.tone = pair.tone;
  page.bilevel = pair.bilevel;
  page.statusText = fallbackText(": ", entry.refusal);
  page.minimumJacobian = flattened.minJacobian;
  page.textRows = flattened.textCorrection.textRows;
  out = std::move(page);
}

}  // namespace

bool refusedForItsText(const std::string& statusText) {
  for (const char* refusal : kTextRefusals)
    if (statusText.find(refusal) != std::string::npos) return true;
  return false;
}

std::vector<PipelineFallbackPage> flattenTextRefusedPages(const SpreadStageServices& services,
                                                          const PipelineFallbackInputs& inputs,
                                                          SpreadResult& result,
                                                          std::array<bool, 2>& pageSucceeded) {
  std::vector<PipelineFallbackPage> taken;
  const size_t pageCount = std::min<size_t>(result.detection.pages.size(), 2);
  for (size_t index = 0; index < pageCount; ++index) {
    const SpreadPage& page = result.outputPages[index];
    if (!pageSucceeded[index] && page.pageImage.empty() && refusedForItsText(page.statusText))
      taken.push_back({static_cast<int>(index) + 1, page.statusText, false, {}, {}, {}});
  }
  if (taken.empty()) return taken;

  const std::unique_ptr<SpreadDetector> pipeline =
      services.openDetector(spreadDetectionConfig(inputs.modelDirectory));
  const Layout layout = inputs.reviewed != nullptr && inputs.reviewed->pages.size() == 1
                            ? Layout::SinglePage
                            : Layout::TwoPageSpread;
  const ProcessResult processed = pipeline->process(inputs.photo, layout, inputs.reviewed);
  throwIfStopped();  // the pipeline answers a stop with a failed result

  for (PipelineFallbackPage& entry : taken) {
    const size_t index = static_cast<size_t>(entry.page - 1);
    const int match = matchingPipelinePage(processed, result.detection.pages[index]);
    const UVDocResult* flattened =
        match >= 0 ? &processed.pages[static_cast<size_t>(match)] : nullptr;
    if (flattened == nullptr || !flattened->success || flattened->image.empty() ||
        flattened->image.type() != CV_8UC3) {
      if (flattened != nullptr && !flattened->message.empty())
        entry.reason = flattened->message;
      else if (!processed.success)
        entry.reason = processed.message;
      else
        entry.reason = "no page of the book pipeline lies on this page";
      result.outputPages[index].statusText += "; " + fallbackText(" failed: ", entry.reason);
      continue;
    }
    takePipelinePage(inputs, *flattened, entry, result.outputPages[index]);
    takePipelineGeometry(processed.detection.pages[static_cast<size_t>(match)],
                         result.detection.pages[index]);
    entry.flattened = true;
    pageSucceeded[index] = true;
  }
  return taken;
}

}  // namespace quendal::bookscan::native_spread
