// The spread entry points: the application's four qd_bookscan_process_* calls and the SDK's own
// tavisk_bookscan_process, all over one request body.

#include "bookscan/pipeline/SpreadEntryPoints.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bookscan/pipeline/CallerErrorBuffer.h"
#include "bookscan/pipeline/ModelFolders.h"
#include "bookscan/pipeline/SpreadResultObject.h"
#include "core/Log.h"
#include "core/onnx/ModelPathCheck.h"
#include "tavisk/tavisk_bookscan_page_selection.hpp"

// The second size is the number processFingerSpread compares struct_size with, and the first is
// the least that processBook accepts, so a layout change must be matched by those checks.
static_assert(sizeof(tavisk_bookscan_options) == 32, "tavisk_bookscan_options is 32 bytes");
static_assert(sizeof(qd_bookscan_finger_options) == 24, "qd_bookscan_finger_options is 24 bytes");

namespace quendal::bookscan {
namespace {

namespace fs = std::filesystem;
using tavisk::onnx::ModelPathCheck;
using tavisk::onnx::ModelPathProblem;

constexpr size_t kProcessErrorSize = 1024;
// These codes belong to processBook alone. The four application calls return the kSpread* codes of
// the request body, and processBookSpread translates between the two sets.
constexpr int32_t kSpreadStatusInvalid = -1;
constexpr int32_t kSpreadStatusOutOfMemory = -400;
constexpr int32_t kSpreadStatusModelsMissing = -402;
constexpr int32_t kSpreadStatusFailed = -403;
constexpr int32_t kSpreadStatusStopped = -404;

// Used when a call is turned down before the request body runs. It nulls the caller's handle so
// that no stale value is taken for a result, and tolerates a null result pointer.
int32_t refuseSpreadCall(qd_bookscan_result** result, char* error, size_t errorSize,
                         const char* text) {
  if (result != nullptr) *result = nullptr;
  writeCallerError(error, errorSize, text);
  return kSpreadInvalidInput;
}

void logSpreadFailure(const std::string& text) {
  tavisk::writeLog(TAVISK_LOG_ERROR, "bookscan", "Book processing failed: %s", text.c_str());
}

// -402 for a model path that cannot serve, -403 when testing it failed; the log says which.
int32_t refuseModelPath(const ModelPathCheck& check, const std::string& text) {
  logSpreadFailure(text);
  return check.problem == ModelPathProblem::Untestable ? kSpreadStatusFailed
                                                       : kSpreadStatusModelsMissing;
}

// The automatic single-page choice on the detection, or -403 when no page can be chosen.
int32_t selectSpreadPage(qd_bookscan_result& made, uint32_t pageSelection) {
  const DetectionResult& detection = made.spread.detection;
  qd_bookscan_single_page_request request;
  request.valid = detection.valid ? 1 : 0;
  request.width = detection.sourceWidth;
  request.height = detection.sourceHeight;
  request.page_count = static_cast<int32_t>(detection.pages.size());
  // A page beyond the list gives an empty outline, so a single-page detection can be described
  // with the same two-outline request as a double one.
  auto outline = [&](size_t page) {
    std::vector<qd_bookscan_point> points;
    if (page >= detection.pages.size()) return points;
    for (const cv::Point2f& point : detection.pages[page].outline)
      points.push_back({static_cast<double>(point.x), static_cast<double>(point.y)});
    return points;
  };
  request.first_outline = outline(0);
  request.second_outline = outline(1);
  request.method = detection.method;
  // Selection 2 asks for side 0 and selection 3 for side 1; 0 and 1 pass -1, which names no side.
  const int32_t side = pageSelection == 2 ? 0 : pageSelection == 3 ? 1 : -1;
  qd_bookscan_single_page_choice choice;
  choice.reason = "invalid-geometry";
  qd_bookscan_select_single_page(&request, side, &choice);
  // The index is checked before it is used below, since it indexes pageSide and the accessors
  // later use it to find the page.
  if (choice.page < 0 || choice.page >= made.pageCount()) return kSpreadStatusFailed;
  made.pageSide[static_cast<size_t>(choice.page)] = choice.side;
  // The side is recorded in any case, but the page is singled out only on request. With selection
  // 0 pageOrder stays empty, so the accessors go on counting all pages of the result.
  if (pageSelection != 0) made.pageOrder.push_back(choice.page);
  return 0;
}

}  // namespace

// The plain variant: the three trailing nulls mean no stamp model, no picture options and no
// finger model. The other variants fill these in from left to right over the same request body.
int32_t SpreadEntryPoints::processSpread(tavisk_image* image, const char* modelDirectory,
                                         const char* recognizerModel, int32_t binaryScale,
                                         qd_bookscan_result** result, char* error,
                                         size_t errorSize) const {
  return runSpreadRequest(engine_, image, modelDirectory, recognizerModel, binaryScale, result,
                          error, errorSize, nullptr, nullptr, nullptr);
}

int32_t SpreadEntryPoints::processStampedSpread(tavisk_image* image, const char* modelDirectory,
                                                const char* recognizerModel, const char* stampModel,
                                                int32_t binaryScale, qd_bookscan_result** result,
                                                char* error, size_t errorSize) const {
  // Null and empty are both refused here, because passing a null stamp model on would be the same
  // request as processSpread makes.
  if (stampModel == nullptr || stampModel[0] == '\0')
    return refuseSpreadCall(result, error, errorSize, "Seal detection model is required");
  return runSpreadRequest(engine_, image, modelDirectory, recognizerModel, binaryScale, result,
                          error, errorSize, stampModel, nullptr, nullptr);
}

int32_t SpreadEntryPoints::processPictureSpread(tavisk_image* image, const char* modelDirectory,
                                                const char* recognizerModel, const char* stampModel,
                                                int32_t binaryScale,
                                                const qd_bookscan_picture_options* options,
                                                qd_bookscan_result** result, char* error,
                                                size_t errorSize) const {
  // Only the options are compulsory in this variant; a null stamp model is passed on as it is.
  if (options == nullptr)
    return refuseSpreadCall(result, error, errorSize, "Picture options required");
  return runSpreadRequest(engine_, image, modelDirectory, recognizerModel, binaryScale, result,
                          error, errorSize, stampModel, options, nullptr);
}

int32_t SpreadEntryPoints::processFingerSpread(tavisk_image* image, const char* modelDirectory,
                                               const char* recognizerModel, const char* stampModel,
                                               int32_t binaryScale,
                                               const qd_bookscan_finger_options* options,
                                               qd_bookscan_result** result, char* error,
                                               size_t errorSize) const {
  // The null test has to come first, as the rest read through options. Version and size must match
  // exactly, unlike processBook, which accepts a larger struct. Picture options and a stamp model
  // are compulsory here as well as the finger model.
  if (options == nullptr || options->version != 1 || options->struct_size != 24 ||
      options->finger_model == nullptr || options->finger_model[0] == '\0' ||
      options->picture_options == nullptr || stampModel == nullptr || stampModel[0] == '\0')
    return refuseSpreadCall(result, error, errorSize,
                            "Invalid private finger-removal options or protection model");
  return runSpreadRequest(engine_, image, modelDirectory, recognizerModel, binaryScale, result,
                          error, errorSize, stampModel, options->picture_options,
                          options->finger_model);
}

int32_t SpreadEntryPoints::processBook(tavisk_image* image, const tavisk_bookscan_options* options,
                                       qd_bookscan_result** result) const {
  // The handle must be null on entry, and it is written only at the very end of a successful run,
  // so after any failure it is still null.
  if (result == nullptr || *result != nullptr || !tavisk::isValidImage(image, false))
    return kSpreadStatusInvalid;
  // Null options leave this zeroed, which means output mode 0, no page selection, and model paths
  // found by the defaults in processBookSpread.
  tavisk_bookscan_options read{};
  if (options != nullptr) {
    // A smaller struct is refused because copying it would read past its end. A larger one is
    // accepted and its first 32 bytes are used. The checks and the run then work on this copy, not
    // on the caller's memory.
    if (options->struct_size < sizeof(tavisk_bookscan_options)) return kSpreadStatusInvalid;
    std::memcpy(&read, options, sizeof read);
  }
  if (read.output_mode > 3 || read.page_selection > 3 || read.standard_binary > 1)
    return kSpreadStatusInvalid;
  // The caller is a C function, so exceptions are turned into status codes here; running out of
  // memory keeps a code of its own.
  try {
    return processBookSpread(image, read, result);
  } catch (const std::bad_alloc&) {
    return kSpreadStatusOutOfMemory;
  } catch (...) {
    return kSpreadStatusFailed;
  }
}

// Works in a fixed order: resolve the three model paths, check them, run the request, then choose
// a page. A model that cannot be used therefore ends the call before any image processing starts.
int32_t SpreadEntryPoints::processBookSpread(tavisk_image* image,
                                             const tavisk_bookscan_options& options,
                                             qd_bookscan_result** result) const {
  const fs::path models = options.model_directory != nullptr
                              ? spreadPathFromUtf8(options.model_directory)
                              : bookscanModelDirectory();
  // The default recognizer lies inside the chosen folder, so a caller who gives only a folder
  // moves the recognizer along with it.
  const fs::path recognizer = options.recognizer_model != nullptr
                                  ? spreadPathFromUtf8(options.recognizer_model)
                                  : models / "bookscan_ctc.onnx";
  // Checked before the files in it, so that a bad folder is logged as such and not as a missing
  // recognizer.
  const ModelPathCheck folder = tavisk::onnx::checkModelFolder(models);
  if (!folder.usable())
    return refuseModelPath(folder, tavisk::onnx::unusableModelFolderText(models, folder.reason));
  const ModelPathCheck recognizerFile = tavisk::onnx::checkModelFile(recognizer);
  if (!recognizerFile.usable())
    return refuseModelPath(recognizerFile,
                           tavisk::onnx::unusableModelFileText(recognizer, recognizerFile.reason));
  // The folder's own detector, else the one the search finds; a failed test of the folder's
  // counts as a failure, its absence does not.
  const fs::path ownDetector = models / "seal_detector.onnx";
  const ModelPathCheck own = tavisk::onnx::checkModelFile(ownDetector);
  if (own.problem == ModelPathProblem::Untestable)
    return refuseModelPath(own, tavisk::onnx::unusableModelFileText(ownDetector, own.reason));
  // The search is consulted only when the folder's detector is not usable. Whatever comes out is
  // checked again below, since the search may return a path that does not serve, or an empty one.
  const fs::path detector = own.usable() ? ownDetector : sealDetectorModelPath();
  const ModelPathCheck found = tavisk::onnx::checkModelFile(detector);
  // An empty search result has no name to log, so the message then names the file expected in the
  // model folder.
  if (!found.usable())
    return refuseModelPath(found, tavisk::onnx::unusableModelFileText(
                                      detector.empty() ? ownDetector : detector, found.reason));

  // The request takes plain character pointers, so these strings have to stay alive and unchanged
  // until it returns.
  const std::string modelsText = spreadPathToUtf8(models);
  const std::string recognizerText = spreadPathToUtf8(recognizer);
  const std::string detectorText = spreadPathToUtf8(detector);
  const bool bilevel = options.output_mode == 2 || options.output_mode == 3;
  // Modes 2 and 3 use binary scale 8 unless the standard binary is asked for: mode 2 with
  // standard_binary 0 gives 8, mode 2 with standard_binary 1 gives 0, and modes 0 and 1 give 0
  // either way.
  const int32_t scale = bilevel && options.standard_binary == 0 ? 8 : 0;
  qd_bookscan_picture_options pictures;
  pictures.detector_model = detectorText;

  char error[kProcessErrorSize] = {};
  qd_bookscan_result* handle = nullptr;
  bool outOfMemory = false;
  // Picture options go along in every mode, while the detector doubles as the stamp model in mode
  // 3 only. The extra flag tells an allocation failure apart from other failures, which share one
  // request status.
  const int32_t status = runSpreadRequest(
      engine_, image, modelsText.c_str(), recognizerText.c_str(), scale, &handle, error,
      sizeof error, options.output_mode == 3 ? detectorText.c_str() : nullptr, &pictures, nullptr,
      &outOfMemory);
  // Takes ownership at once, so each early return below, and any exception, deletes the result.
  std::unique_ptr<qd_bookscan_result> made(handle);
  if (status != kSpreadSucceeded) {
    logSpreadFailure(error);
    // A cancel or time limit and a refused input have codes of their own; the memory flag is
    // consulted only for what remains. A stopped run is logged like any other failure.
    if (status == kSpreadStopped) return kSpreadStatusStopped;
    if (status == kSpreadInvalidInput) return kSpreadStatusInvalid;
    return outOfMemory ? kSpreadStatusOutOfMemory : kSpreadStatusFailed;
  }
  // Stored on the result because page images are rendered later, on request, and need to know the
  // mode this call was made with.
  made->outputMode = static_cast<int32_t>(options.output_mode);
  made->standardBinary = static_cast<int32_t>(options.standard_binary);
  // A two-page detection with selection 0 skips the choice and keeps both pages; a single page
  // goes through it even then, to have its side recorded. An invalid detection skips it too and
  // still returns 0, leaving the caller to read the validity from the result.
  if (made->spread.detection.valid &&
      (made->spread.detection.pages.size() == 1 || options.page_selection != 0)) {
    const int32_t selected = selectSpreadPage(*made, options.page_selection);
    // The finished result is discarded here: a page that cannot be chosen fails the whole call
    // with -403.
    if (selected != 0) return selected;
  }
  *result = made.release();
  return 0;
}

}  // namespace quendal::bookscan

namespace {

// Built on first use and shared by all exported calls; C++ makes that first construction
// thread-safe. The object holds just a reference to the engine, so the engine must outlive it.
const quendal::bookscan::SpreadEntryPoints& landedEntryPoints() {
  static const quendal::bookscan::SpreadEntryPoints entries(
      quendal::bookscan::landedSpreadEngine());
  return entries;
}

}  // namespace

extern "C" {

int32_t qd_bookscan_process_spread(tavisk_image* image, const char* model_directory,
                                   const char* recognizer_model, int32_t binary_scale,
                                   qd_bookscan_result** result, char* error, size_t error_size) {
  return landedEntryPoints().processSpread(image, model_directory, recognizer_model, binary_scale,
                                           result, error, error_size);
}

int32_t qd_bookscan_process_stamped_spread(tavisk_image* image, const char* model_directory,
                                           const char* recognizer_model, const char* stamp_model,
                                           int32_t binary_scale, qd_bookscan_result** result,
                                           char* error, size_t error_size) {
  return landedEntryPoints().processStampedSpread(image, model_directory, recognizer_model,
                                                  stamp_model, binary_scale, result, error,
                                                  error_size);
}

int32_t qd_bookscan_process_picture_spread(tavisk_image* image, const char* model_directory,
                                           const char* recognizer_model, const char* stamp_model,
                                           int32_t binary_scale,
                                           const qd_bookscan_picture_options* options,
                                           qd_bookscan_result** result, char* error,
                                           size_t error_size) {
  return landedEntryPoints().processPictureSpread(image, model_directory, recognizer_model,
                                                  stamp_model, binary_scale, options, result, error,
                                                  error_size);
}

// The v1 in the name goes with the options' version field, which processFingerSpread requires to
// be 1.
int32_t qd_bookscan_process_finger_spread_v1(tavisk_image* image, const char* model_directory,
                                             const char* recognizer_model, const char* stamp_model,
                                             int32_t binary_scale,
                                             const qd_bookscan_finger_options* options,
                                             qd_bookscan_result** result, char* error,
                                             size_t error_size) {
  return landedEntryPoints().processFingerSpread(image, model_directory, recognizer_model,
                                                 stamp_model, binary_scale, options, result, error,
                                                 error_size);
}

// This call has no error buffer: the caller gets a status code, and the text of a model or
// processing failure goes to the log. Refused arguments return -1 without a log line from
// processBook.
int32_t tavisk_bookscan_process(tavisk_image* image, const tavisk_bookscan_options* options,
                                qd_bookscan_result** result) {
  return landedEntryPoints().processBook(image, options, result);
}

}  // extern "C"
