// The page analysis: orientation, the engine's words, the ruled table, coordinates mapped back
// to the input image, timings and the page JSON.

#include "ocr/OcrPageAnalysis.h"

#include <chrono>
#include <climits>
#include <memory>
#include <utility>

#include "core/ElapsedTime.h"
#include "core/Log.h"
#include "ocr/IOCREngine.h"
#include "ocr/OCREngineFactory.h"
#include "ocr/OcrPage.h"
#include "ocr/OcrPageJson.h"
#include "ocr/RuledTableAnalysis.h"
#include "ocr/TableImage.h"
#include "tavisk/tavisk_imageops.h"
#include "tavisk/tavisk_ocr.h"

namespace tavisk {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kOptionsSize = 24;
// A detected turn with less confidence than this is ignored and the page is analysed as it came
// in.
constexpr float kTrustedOrientation = 1.5f;

// Checks that the pixel buffer really holds the rows which the size, channels and stride promise,
// before later steps read them. Sizes are computed in 64 bits so that large dimensions cannot wrap
// around an int.
bool isAnalysable(const tavisk_image& image) {
  if (image.data == nullptr || image.width < 1 || image.height < 1 || image.stride < 0)
    return false;
  const int expected = analysableChannels(image);
  if (expected < 0) return false;
  if (image.channels != expected) return false;
  const int64_t rowBytes = static_cast<int64_t>(image.width) * expected;
  if (rowBytes > INT_MAX) return false;
  if (image.stride != 0 && image.stride < rowBytes) return false;
  // The last row needs no padding after it. At 100x10 with 3 channels, a stride of 304 needs 9 *
  // 304 + 300 = 3036 bytes; a stride of 0 means packed rows and needs 3000.
  const int64_t needed = image.stride == 0
                             ? rowBytes * image.height
                             : static_cast<int64_t>(image.height - 1) * image.stride + rowBytes;
  return needed >= 1 && needed <= image.size;
}

// A larger struct_size is accepted, but the version has to be exactly 1 and the language a
// non-empty string. Both switches take 0 or 1.
bool areValid(const tavisk_ocr_analysis_options* options) {
  return options != nullptr && options->struct_size >= kOptionsSize && options->version == 1 &&
         options->language != nullptr && options->language[0] != '\0' &&
         options->detect_table <= 1 && options->detect_orientation <= 1;
}

// Moves every box of the page, including the table's corners, cells and outside words, back to the
// input image. Width and height are those of the input, not of the turned image.
void mapPageToInput(tavisk_ocr_page& page, int rotation, int width, int height) {
  for (OcrWord& word : page.words) mapPointsToInput(word.box, rotation, width, height);
  if (!page.table) return;
  mapPointsToInput(page.table->corners, rotation, width, height);
  for (OcrTableCell& cell : page.table->cells) mapPointsToInput(cell.box, rotation, width, height);
  for (OcrWord& word : page.table->outside_words)
    mapPointsToInput(word.box, rotation, width, height);
}

struct ImageRelease {
  void operator()(tavisk_image* image) const { tavisk_image_release(image); }
};

// Analyses one page under the mutex and returns 0, the engine's own status, or a code from here:
// -7000 without an engine, -7002 when turning fails. `out` is written only on success; until then
// the unique_ptr owns the page.
int analyse(const tavisk_image* input, const tavisk_image& work,
            const tavisk_ocr_analysis_options& options, tavisk_ocr_page** out) {
  std::lock_guard lock(ocrEngineMutex());
  const Clock::time_point start = Clock::now();
  IOCREngine* engine = getOCREngine();
  if (engine == nullptr) return -7000;
  std::unique_ptr<tavisk_ocr_page> page = createOcrPage();
  int rotation = 0;
  float confidence = 0.0f;
  const Clock::time_point orientationStart = Clock::now();
  const bool detect = options.detect_orientation == 1;
  // This call locks the mutex again on the same thread, which works because the mutex is
  // recursive. It gets `input`, not `work`, and normalises it itself.
  if (detect && tavisk_ocr_detect_orientation(input, &rotation, &confidence) != 0) {
    rotation = 0;
    page->warnings.emplace_back("Orientation unavailable; retained input orientation.");
  }
  // Also true when detection is off, as the confidence is then still 0. The check for earlier
  // warnings keeps a failed detection from being reported a second time as a weak one.
  if (confidence < kTrustedOrientation) {
    if (detect && page->warnings.empty()) {
      page->warnings.emplace_back("Orientation confidence too low; retained input orientation.");
    }
    rotation = 0;
  }
  const double orientationTime = detect ? millisecondsSince(orientationStart) : 0.0;

  std::unique_ptr<tavisk_image, ImageRelease> turned;
  if (rotation != 0) {
    // `rotation` counts clockwise and is passed on negated: 90 becomes -90.
    turned.reset(tavisk_rotate_image(&work, -static_cast<double>(rotation)));
    if (!turned) return -7002;
    turned->format = work.format;
  }
  const tavisk_image& working = turned ? *turned : work;
  // Taken out while the engine fills the page, so that an engine that keeps what it finds there
  // does not end up with them twice.
  const std::vector<std::string> earlierWarnings = std::exchange(page->warnings, {});
  const int status =
      engine->analyzeWords(working, options.language, options.detect_table == 1, *page);
  if (status != 0) return status;
  page->warnings.insert(page->warnings.end(), earlierWarnings.begin(), earlierWarnings.end());
  page->timings_ms["orientation"] = orientationTime;
  // Needs the words the engine has just stored and runs before the mapping below, so that words
  // and table are still in the coordinates of `working`.
  if (options.detect_table == 1) analyzeRuledTable(working, *page);
  page->rotation_clockwise = rotation;
  // The input's size, not that of `working`, whose sides are swapped after a turn by 90 or 270.
  page->width = work.width;
  page->height = work.height;
  if (rotation != 0) mapPageToInput(*page, rotation, work.width, work.height);
  // Set before the JSON is built so that it appears there; the time spent on building the JSON is
  // not included.
  page->timings_ms["total"] = millisecondsSince(start);
  page->json = pageToJson(*page);
  *out = page.release();
  return 0;
}

}  // namespace

// Undoes the turn point by point. For an input of 200x100 turned by 90, the point (10, 20) goes
// back to (20, 100 - 10) = (20, 90). The points keep their order, so a box's first corner is the
// top left of the turned page and not necessarily of the input. Other angles leave the points
// unchanged.
void mapPointsToInput(std::array<Point2, 4>& points, int rotation, int width, int height) {
  for (Point2& point : points) {
    const Point2 turned = point;
    switch (rotation) {
      case 90:
        point = {turned.y, height - turned.x};
        break;
      case 180:
        point = {width - turned.x, height - turned.y};
        break;
      case 270:
        point = {width - turned.y, turned.x};
        break;
      default:
        break;
    }
  }
}

}  // namespace tavisk

extern "C" {

TAVISK_API tavisk_ocr_analysis_options* tavisk_create_default_ocr_analysis_options(
    tavisk_ocr_analysis_options* options) {
  // The language stays null, so these options are refused until the caller sets one.
  if (options != nullptr) *options = {24, 1, nullptr, 0, 0};
  return options;
}

// Sets the caller's handle to null before any other check, so every later failure leaves it null.
// Invalid arguments give -1 and exceptions -7002, as none may cross the C boundary. A page
// returned here is released with tavisk_free_ocr_page.
TAVISK_API int tavisk_ocr_analyze_image(const tavisk_image* image,
                                        const tavisk_ocr_analysis_options* options,
                                        tavisk_ocr_page** page) {
  if (page == nullptr) return -1;
  *page = nullptr;
  tavisk_image work;
  if (!tavisk::normalizeImage(image, work) || !tavisk::isAnalysable(work) ||
      !tavisk::areValid(options)) {
    return -1;
  }
  try {
    return tavisk::analyse(image, work, *options, page);
  } catch (const std::exception& error) {
    tavisk::writeLog(TAVISK_LOG_ERROR, "ocr", "[analyze] %s", error.what());
    return -7002;
  } catch (...) {
    return -7002;
  }
}

}  // extern "C"
