// The single-engine book interface: argument checks and an exception barrier around one
// BookPipeline per engine and the book binarizer.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <mutex>
#include <new>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <string>
#include <thread>

#include "bookscan/pipeline/BookPipeline.h"
#include "bookscan/pipeline/CallerErrorBuffer.h"
#include "core/Utf8Text.h"
#include "tavisk/tavisk_book.h"
#include "tavisk/tavisk_bookscan_binarizer.hpp"

using quendal::bookscan::BinarizationConfig;
using quendal::bookscan::BookBinarizer;
using quendal::bookscan::BookPipeline;
using quendal::bookscan::clearCallerError;
using quendal::bookscan::Layout;
using quendal::bookscan::PipelineConfig;
using quendal::bookscan::ProcessResult;
using quendal::bookscan::UVDocResult;
using quendal::bookscan::writeCallerError;

// These structs cross the C boundary, where the caller relies on their exact layout. A field that
// changes a size stops the build here.
static_assert(sizeof(qd_book_image) == 40, "qd_book_image is 40 bytes");
static_assert(sizeof(qd_book_gray_image) == 32, "qd_book_gray_image is 32 bytes");
static_assert(sizeof(qd_book_float_plane) == 24, "qd_book_float_plane is 24 bytes");
static_assert(sizeof(qd_book_enhancement) == 16, "qd_book_enhancement is 16 bytes");

// One pipeline with the state that admits one run at a time. Other threads wait on the mutex,
// while the thread already running is recognised by runner and refused. The engine must outlive
// each run.
struct qd_book_engine {
  explicit qd_book_engine(const PipelineConfig& config) : pipeline(config) {}
  std::mutex mutex;  // serialises the runs of the pipeline
  // The thread whose run holds the mutex: its own progress callback must not wait for it.
  std::atomic<std::thread::id> runner;
  BookPipeline pipeline;
};

// Owns the pages, texts and matrices that the accessors below point into; those pointers end with
// it.
struct qd_book_result {
  ProcessResult result;
};

// Owns the pixels that qd_book_binary_image points to.
struct qd_book_binary {
  cv::Mat image;
};

namespace {

// Success is 0. The barrier chooses between these two by the type of the exception.
constexpr int32_t kBookStatusInvalid = 1;
constexpr int32_t kBookStatusFailed = 2;
constexpr int32_t kLargestBookSide = 32766;
constexpr const char* kInvalidProcessArguments = "Invalid image, engine, layout or result argument";
constexpr const char* kShortImageBuffer = "Image buffer is too small for dimensions and stride";
constexpr const char* kInvalidGreyArguments = "Invalid grayscale image, coverage or result";
constexpr const char* kInvalidStrengths = "Enhancement strengths must be finite [0,1]";
constexpr const char* kEngineBusyHere =
    "The book engine is already processing on this thread: a progress callback cannot run it "
    "again";

// Raised by the checks here; reported as an invalid argument like the pipeline's own.
[[noreturn]] void refuseBookArgument(const char* text) { throw std::invalid_argument(text); }

// Runs body at the boundary: invalid arguments give 1, every other failure 2.
template <typename Body>
int32_t bookBarrier(char* error, size_t size, const char* unknownText, Body body) {
  // std::invalid_argument derives from std::exception, so its handler has to come first; otherwise
  // bad arguments would be reported as 2.
  try {
    body();
    return 0;
  } catch (const std::invalid_argument& failure) {
    writeCallerError(error, size, failure.what());
    return kBookStatusInvalid;
  } catch (const std::exception& failure) {
    writeCallerError(error, size, failure.what());
    return kBookStatusFailed;
  } catch (...) {
    writeCallerError(error, size, unknownText);
    return kBookStatusFailed;
  }
}

// Photos need sides of at least 2 and grey images at least 1.
bool bookSideInRange(int32_t side, int32_t smallest) {
  return side >= smallest && side <= kLargestBookSide;
}

// stride x height within 64 bits and stride x (height - 1) + the last row's bytes within
// length; lastRow <= stride, so the sum cannot overflow once the product does not.
bool bookBufferHolds(uint64_t length, uint64_t stride, int32_t height, uint64_t lastRow) {
  // height must be at least 1, since rows is a divisor below. The callers check the sides first.
  const auto rows = static_cast<uint64_t>(height);
  if (stride > std::numeric_limits<uint64_t>::max() / rows) return false;
  // The last row needs no padding: stride 100, height 3 and 90 bytes in the last row need 290
  // bytes, not 300.
  return length >= stride * (rows - 1) + lastRow;
}

bool validGreyImage(const qd_book_gray_image& image) {
  const auto width = static_cast<uint64_t>(image.width);
  // The order matters: a negative width turns into a huge unsigned number above, but the range
  // check refuses it, and height is checked before it is used as a divisor.
  return image.data != nullptr && bookSideInRange(image.width, 1) &&
         bookSideInRange(image.height, 1) && image.stride >= width &&
         bookBufferHolds(image.length, image.stride, image.height, width);
}

cv::Mat wrapGrey(const qd_book_gray_image& image) {
  // The matrix borrows the caller's pixels without copying, so the buffer must stay alive while it
  // is used. The cast is there because cv::Mat takes no const pointer; the pixels must not be
  // written through it.
  return cv::Mat(image.height, image.width, CV_8UC1, const_cast<uint8_t*>(image.data),
                 static_cast<size_t>(image.stride));
}

BinarizationConfig bookBinarizationConfig(const qd_book_enhancement* enhancement) {
  BinarizationConfig config;
  config.faintInkRetention = 0.55f;
  config.speckleRemoval = 0.65f;
  config.bleedthroughSuppression = 0.65f;
  config.repairStrokes = true;
  // A given struct replaces all four settings, not just the nonzero ones: a zeroed struct means
  // strengths of 0 and no stroke repair.
  if (enhancement != nullptr) {
    config.faintInkRetention = enhancement->faint_ink_retention;
    config.speckleRemoval = enhancement->speckle_removal;
    config.bleedthroughSuppression = enhancement->bleedthrough_suppression;
    config.repairStrokes = enhancement->repair_strokes != 0;
  }
  for (float strength :
       {config.faintInkRetention, config.speckleRemoval, config.bleedthroughSuppression}) {
    // Written so that NaN fails too.
    if (!(strength >= 0.0f && strength <= 1.0f)) refuseBookArgument(kInvalidStrengths);
  }
  return config;
}

// Marks the calling thread as the engine's runner for the lifetime of its run.
class RunnerMark {
 public:
  // Construct it only while holding the engine's mutex, otherwise two runs could overwrite each
  // other's mark.
  explicit RunnerMark(std::atomic<std::thread::id>& slot) : runner(slot) {
    runner.store(std::this_thread::get_id());
  }
  // This also runs when the pipeline throws. A default id equals no running thread, so the same
  // thread can start a new run afterwards.
  ~RunnerMark() { runner.store(std::thread::id()); }
  RunnerMark(const RunnerMark&) = delete;
  RunnerMark& operator=(const RunnerMark&) = delete;

 private:
  std::atomic<std::thread::id>& runner;
};

// An empty folder means no models, by the caller's choice; a folder given must be there.
void checkModelFolder(const std::string& folder) {
  if (folder.empty()) return;
  if (!tavisk::isWellFormedUtf8(folder)) refuseBookArgument("Model folder is not valid UTF-8");
  // With the error_code overload a failed lookup shows in the status instead of raising
  // filesystem_error, and so ends in one of the two messages below.
  std::error_code unreadable;
  const std::filesystem::file_status status = std::filesystem::status(folder, unreadable);
  if (!std::filesystem::exists(status)) {
    throw std::invalid_argument("Model folder not found: " + folder);
  }
  if (!std::filesystem::is_directory(status)) {
    throw std::invalid_argument("Model folder is not a folder: " + folder);
  }
}

const UVDocResult* bookPage(const qd_book_result* result, int32_t page) {
  // The sign is tested before the cast, which would turn -1 into a huge index. All page accessors
  // rely on this check and see nullptr for a bad result or page.
  if (result == nullptr || page < 0 || static_cast<size_t>(page) >= result->result.pages.size()) {
    return nullptr;
  }
  return &result->result.pages[static_cast<size_t>(page)];
}

}  // namespace

extern "C" {

qd_book_engine* qd_book_create(const char* model_folder, uint32_t threads, char* error,
                               size_t error_size) {
  // Clearing first keeps the text of an earlier failure from being taken for this one's.
  clearCallerError(error, error_size);
  qd_book_engine* engine = nullptr;
  // The status is dropped here: the caller recognises a failure by the null engine and reads the
  // reason from error.
  bookBarrier(error, error_size, "Unknown book engine error", [&] {
    // The range is checked before the conversion to a signed number.
    if (threads < 1 || threads > 64) throw std::invalid_argument("threads must be 1..64");
    PipelineConfig config;
    // A null folder is treated like an empty one, which means no models.
    config.modelDirectory = model_folder != nullptr ? model_folder : "";
    checkModelFolder(config.modelDirectory);
    config.threads = static_cast<int32_t>(threads);
    config.analysisSize = 960;
    config.pixelLimit = 12000000;
    config.textRefinement = true;
    config.experimentalPartition = false;
    config.maxSide = 0;
    config.automaticProcessing = false;
    // The pointer is set only after the constructor has finished, so an exception leaves it null.
    engine = new qd_book_engine(config);
  });
  return engine;
}

// Null is allowed. No run may be in progress or waiting, because the mutex goes with the engine.
void qd_book_destroy(qd_book_engine* engine) { delete engine; }

int32_t qd_book_process(qd_book_engine* engine, const qd_book_image* image, uint32_t layout,
                        qd_book_result** result, char* error, size_t error_size) {
  clearCallerError(error, error_size);
  // Cleared before any check, so the caller finds null after a failure and never an old pointer.
  if (result != nullptr) *result = nullptr;
  return bookBarrier(error, error_size, "Unknown processing error", [&] {
    // The null tests come first, since the later ones read through the pointers. The limit on
    // layout is what permits the cast to Layout further down.
    if (engine == nullptr || image == nullptr || result == nullptr || image->data == nullptr ||
        !bookSideInRange(image->width, 2) || !bookSideInRange(image->height, 2) ||
        image->channel_order > QD_BOOK_RGB || layout > QD_BOOK_LAYOUT_TWO_PAGE_SPREAD) {
      refuseBookArgument(kInvalidProcessArguments);
    }
    // Three bytes per pixel, computed in 64 bits: a width of 1000 needs a stride of at least 3000.
    const uint64_t rowBytes = 3u * static_cast<uint64_t>(image->width);
    if (image->stride < rowBytes ||
        !bookBufferHolds(image->length, image->stride, image->height, rowBytes)) {
      refuseBookArgument(kShortImageBuffer);
    }
    // This has to come before the lock: a thread that locks a std::mutex it already holds has
    // undefined behaviour and would typically hang. Any other thread passes and waits its turn.
    if (engine->runner.load() == std::this_thread::get_id()) refuseBookArgument(kEngineBusyHere);
    // The lock is taken before the mark and, as locals are destroyed in reverse, released after it
    // is cleared. The other way round, a finishing run could erase the mark of the next one.
    const std::lock_guard<std::mutex> serialised(engine->mutex);
    const RunnerMark running(engine->runner);
    // For BGR input the pipeline reads the caller's own memory, which must stay valid and
    // unchanged until the call returns.
    cv::Mat photo(image->height, image->width, CV_8UC3, const_cast<uint8_t*>(image->data),
                  static_cast<size_t>(image->stride));
    if (image->channel_order == QD_BOOK_RGB) {
      // The conversion goes into a new matrix, so the caller's pixels keep their channel order.
      cv::Mat bgr;
      cv::cvtColor(photo, bgr, cv::COLOR_RGB2BGR);
      photo = bgr;
    }
    // The result is handed over only after the run has succeeded; on an exception it is deleted
    // here and the barrier reports the error.
    auto* out = new qd_book_result;
    try {
      out->result = engine->pipeline.process(photo, static_cast<Layout>(layout));
    } catch (...) {
      delete out;
      throw;
    }
    *result = out;
  });
}

// Every pointer obtained from the result, such as images, planes, grids and the message, is
// invalid afterwards.
void qd_book_result_destroy(qd_book_result* result) { delete result; }

int32_t qd_book_result_success(const qd_book_result* result) {
  return result != nullptr && result->result.success ? 1 : 0;
}

int32_t qd_book_result_used_fallback(const qd_book_result* result) {
  // A null result gives the cautious answer here and in needs_review, so a caller that missed a
  // failure does not take it for a good page.
  return result == nullptr || result->result.usedFallback ? 1 : 0;
}

int32_t qd_book_result_needs_review(const qd_book_result* result) {
  return result == nullptr || result->result.detection.needsReview ? 1 : 0;
}

int32_t qd_book_result_is_partial(const qd_book_result* result) {
  return result != nullptr && result->result.detection.partial ? 1 : 0;
}

const char* qd_book_result_message(const qd_book_result* result) {
  // The text belongs to the result and must not be freed by the caller.
  return result != nullptr ? result->result.message.c_str() : "Invalid result";
}

double qd_book_result_elapsed_ms(const qd_book_result* result) {
  return result != nullptr ? result->result.elapsedMs : 0.0;
}

int64_t qd_book_result_page_count(const qd_book_result* result) {
  return result != nullptr ? static_cast<int64_t>(result->result.pages.size()) : 0;
}

int32_t qd_book_result_page(const qd_book_result* result, int32_t page, qd_book_image* image) {
  if (image == nullptr) return kBookStatusInvalid;
  *image = qd_book_image{};
  // The caller's struct is already cleared, so a failed lookup leaves an empty view rather than
  // old values.
  const UVDocResult* found = bookPage(result, page);
  if (found == nullptr || found->image.empty()) return kBookStatusInvalid;
  const cv::Mat& pixels = found->image;
  // Only the address is passed on; the pixels still belong to the result.
  image->data = pixels.data;
  image->width = pixels.cols;
  image->height = pixels.rows;
  image->stride = pixels.step[0];
  // Padding after the last row is not counted: 3 rows of 100 pixels with a stride of 320 give 640
  // + 300 = 940 bytes.
  image->length = image->stride * static_cast<uint64_t>(pixels.rows - 1) + 3u * pixels.cols;
  image->channel_order = QD_BOOK_BGR;
  return 0;
}

int32_t qd_book_result_coverage(const qd_book_result* result, int32_t page,
                                qd_book_float_plane* coverage) {
  if (coverage == nullptr) return kBookStatusInvalid;
  *coverage = qd_book_float_plane{};
  const UVDocResult* found = bookPage(result, page);
  // The type is tested because the data leave as plain floats, one per pixel.
  if (found == nullptr || found->coverage.empty() || found->coverage.type() != CV_32FC1) {
    return kBookStatusInvalid;
  }
  coverage->data = found->coverage.ptr<float>();
  coverage->width = found->coverage.cols;
  coverage->height = found->coverage.rows;
  // The stride is in bytes, not in floats.
  coverage->stride = found->coverage.step[0];
  return 0;
}

int32_t qd_book_result_grid(const qd_book_result* result, int32_t page, const float** data,
                            int32_t* width, int32_t* height, uint64_t* stride) {
  // All four outputs are required, and none is touched unless all are there.
  if (data == nullptr || width == nullptr || height == nullptr || stride == nullptr) {
    return kBookStatusInvalid;
  }
  *data = nullptr;
  *width = 0;
  *height = 0;
  *stride = 0;
  const UVDocResult* found = bookPage(result, page);
  // Each grid cell holds two floats, so a row has 2 * width of them; width itself counts cells.
  if (found == nullptr || found->grid.empty() || found->grid.type() != CV_32FC2) {
    return kBookStatusInvalid;
  }
  *data = found->grid.ptr<float>();
  *width = found->grid.cols;
  *height = found->grid.rows;
  *stride = found->grid.step[0];
  return 0;
}

int64_t qd_book_result_outline(const qd_book_result* result, int32_t index, float* points,
                               uint64_t capacity) {
  // Index -1 stands for the spine; from 0 on, the index picks a detected page.
  if (result == nullptr || index < -1) return 0;
  const auto& detection = result->result.detection;
  // The limit is the number of detected pages, which is a separate list from the processed pages
  // counted by qd_book_result_page_count.
  if (index >= 0 && static_cast<size_t>(index) >= detection.pages.size()) return 0;
  const auto& outline = index < 0 ? detection.spine : detection.pages[index].outline;
  // capacity counts points, not floats: an outline of 4 points needs a capacity of 4 and room for
  // 8 floats. With null points or too little room nothing is written, but the count is still
  // returned, so a first call can ask for the size.
  if (points != nullptr && !outline.empty() && capacity >= outline.size()) {
    for (size_t i = 0; i < outline.size(); ++i) {
      points[2 * i] = outline[i].x;
      points[2 * i + 1] = outline[i].y;
    }
  }
  return static_cast<int64_t>(outline.size());
}

int32_t qd_book_result_page_content_risk(const qd_book_result* result, int32_t page) {
  const UVDocResult* found = bookPage(result, page);
  // A page that does not exist counts as a risk.
  return found == nullptr || found->contentRisk ? 1 : 0;
}

double qd_book_result_page_invalid_fraction(const qd_book_result* result, int32_t page) {
  const UVDocResult* found = bookPage(result, page);
  // A page that does not exist counts as wholly invalid.
  return found != nullptr ? found->invalidFraction : 1.0;
}

int32_t qd_book_result_page_used_model(const qd_book_result* result, int32_t page) {
  const UVDocResult* found = bookPage(result, page);
  return found != nullptr && found->usedModel ? 1 : 0;
}

int32_t qd_book_binarize(const qd_book_gray_image* page, const qd_book_gray_image* coverage,
                         const qd_book_enhancement* enhancement, qd_book_binary** binary,
                         char* error, size_t error_size) {
  clearCallerError(error, error_size);
  if (binary != nullptr) *binary = nullptr;
  return bookBarrier(error, error_size, "Unknown enhancement error", [&] {
    // Coverage is optional, but when given it must match the page in size. The page is validated
    // first, so its sides can be compared.
    if (binary == nullptr || page == nullptr || !validGreyImage(*page) ||
        (coverage != nullptr && (!validGreyImage(*coverage) || coverage->width != page->width ||
                                 coverage->height != page->height))) {
      refuseBookArgument(kInvalidGreyArguments);
    }
    // The strengths are checked before anything is allocated.
    const BinarizationConfig config = bookBinarizationConfig(enhancement);
    // An empty matrix stands for no coverage.
    const cv::Mat coverageImage = coverage != nullptr ? wrapGrey(*coverage) : cv::Mat();
    // Ownership passes to the caller only when binarize returns; if it throws, the object is
    // deleted here and the caller's pointer stays null.
    auto* out = new qd_book_binary;
    try {
      out->image = BookBinarizer::binarize(wrapGrey(*page), coverageImage, config);
    } catch (...) {
      delete out;
      throw;
    }
    *binary = out;
  });
}

int32_t qd_book_binary_image(const qd_book_binary* binary, qd_book_gray_image* image) {
  if (image == nullptr) return kBookStatusInvalid;
  *image = qd_book_gray_image{};
  if (binary == nullptr || binary->image.empty()) return kBookStatusInvalid;
  // The view borrows the pixels and ends when the binary is destroyed.
  image->data = binary->image.data;
  image->width = binary->image.cols;
  image->height = binary->image.rows;
  image->stride = binary->image.step[0];
  // One byte per pixel, and again no padding after the last row: 3 rows of 100 with a stride of
  // 128 give 356 bytes.
  image->length = image->stride * static_cast<uint64_t>(binary->image.rows - 1) +
                  static_cast<uint64_t>(binary->image.cols);
  return 0;
}

void qd_book_binary_destroy(qd_book_binary* binary) { delete binary; }

}  // extern "C"
