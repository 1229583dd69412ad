// The spread entry points: the application's four qd_bookscan_process_* calls and the SDK's own
// tavisk_bookscan_process, all over one request body.

#include "bookscan/pipeline/SpreadRequest.h"

#include <cstring>
#include <mutex>
#include <new>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "bookscan/native/spread/SpreadRun.h"
#include "bookscan/pipeline/CallerErrorBuffer.h"
#include "bookscan/pipeline/ModelFolders.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pipeline/SpreadResultObject.h"
#include "core/ImageMat.h"
#include "core/Log.h"
#include "tavisk/tavisk_bookscan_page_selection.hpp"

static_assert(sizeof(tavisk_bookscan_options) == 32, "tavisk_bookscan_options is 32 bytes");
static_assert(sizeof(qd_bookscan_finger_options) == 24, "qd_bookscan_finger_options is 24 bytes");

namespace fs = std::filesystem;

namespace quendal::bookscan {
namespace {

constexpr int32_t kLargestSpreadSide = 32766;
constexpr size_t kProcessErrorSize = 1024;
constexpr const char* kInvalidSpreadInput =
    "Invalid book image, model paths, binary scale or result";
constexpr const char* kInvalidSpreadLayout = "Invalid book image format, stride or buffer length";
constexpr const char* kUnknownSpreadError = "Unknown book scan error";

std::mutex spreadEngineMutex;  // guards installedSpreadEngine
SpreadEngine installedSpreadEngine;

SpreadEngine currentSpreadEngine() {
  std::lock_guard lock(spreadEngineMutex);
  if (installedSpreadEngine) return installedSpreadEngine;
  return [](auto&&... inputs) {
    native_spread::processSpread(std::forward<decltype(inputs)>(inputs)...);
  };
}

bool hasText(const char* text) { return text != nullptr && text[0] != '\0'; }

fs::path spreadPathFromUtf8(const char* text) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text)));
}

std::string spreadPathToUtf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool validBinaryScale(int32_t scale) {
  return scale == 0 || scale == 2 || scale == 4 || scale == 8;
}

bool validSpreadSide(int32_t side) { return side >= 2 && side <= kLargestSpreadSide; }

// The photo's layout as its fields give it; a stride of 0 means rows without padding.
bool validSpreadLayout(const tavisk_image& image) {
  const int channels = tavisk::channelsOfFormat(image.format);
  if (channels != 1 && channels != 3 && channels != 4) return false;
  if (image.channels != channels) return false;
  const int64_t rowBytes = static_cast<int64_t>(image.width) * channels;
  const int64_t stride = image.stride == 0 ? rowBytes : image.stride;
  if (stride < rowBytes || image.size < 0) return false;
  return image.size >= stride * (image.height - 1) + rowBytes;
}

// The photo's pixels as BGR8: shared when they are BGR, converted otherwise.
cv::Mat spreadSourceMatrix(const tavisk_image& work) {
  const cv::Mat pixels = tavisk::matOverImage(work);
  if (pixels.channels() == 3) return pixels;
  cv::Mat bgr;
  cv::cvtColor(pixels, bgr, pixels.channels() == 4 ? cv::COLOR_BGRA2BGR : cv::COLOR_GRAY2BGR);
  return bgr;
}

// The app without a seal model asks for detected pictures without a detector: that means no
// pictures, which the engine is told as an empty list of given regions.
const qd_bookscan_picture_options* usablePictureOptions(const qd_bookscan_picture_options* options,
                                                        qd_bookscan_picture_options& noPictures) {
  if (options == nullptr || !options->detector_model.empty() || options->use_regions)
    return options;
  noPictures.detector_model.clear();
  noPictures.regions.clear();
  noPictures.use_regions = true;
  noPictures.detection = options->detection;
  return &noPictures;
}

}  // namespace

void installSpreadEngine(SpreadEngine engine) {
  std::lock_guard lock(spreadEngineMutex);
  installedSpreadEngine = std::move(engine);
}

int32_t runSpreadRequest(tavisk_image* image, const char* modelDirectory,
                         const char* recognizerModel, int32_t binaryScale,
                         qd_bookscan_result** result, char* error, size_t errorSize,
                         const char* stampModel, const qd_bookscan_picture_options* pictureOptions,
                         const char* fingerModel, bool* outOfMemory) {
  if (outOfMemory != nullptr) *outOfMemory = false;
  if (result != nullptr) *result = nullptr;
  clearCallerError(error, errorSize);
  auto refuse = [&](const char* text) {
    writeCallerError(error, errorSize, text);
    return kSpreadInvalidInput;
  };
  if (result == nullptr || image == nullptr || image->data == nullptr ||
      image->format == TAVISK_IMAGE_BITONAL || !hasText(modelDirectory) ||
      !hasText(recognizerModel) || !validSpreadSide(image->width) ||
      !validSpreadSide(image->height) || !validBinaryScale(binaryScale))
    return refuse(kInvalidSpreadInput);
  if (!validSpreadLayout(*image)) return refuse(kInvalidSpreadLayout);
  // The stride the layout check allowed, written out for the normalisation.
  tavisk_image source;
  source.data = image->data;
  source.width = image->width;
  source.height = image->height;
  source.channels = image->channels;
  source.format = image->format;
  source.stride = image->stride != 0 ? image->stride : image->width * image->channels;
  source.size = image->size;
  tavisk_image work;
  if (!tavisk::normalizeImage(&source, work)) return refuse(kInvalidSpreadInput);

  try {
    throwIfStopped();
    auto timer = std::make_unique<native_spread::StageTimer>();
    const cv::Mat photo = spreadSourceMatrix(work);
    auto made = std::make_unique<qd_bookscan_result>();
    const std::string seal = stampModel != nullptr ? stampModel : "";
    const std::string fingers = fingerModel != nullptr ? fingerModel : "";
    const fs::path models = spreadPathFromUtf8(modelDirectory);
    const fs::path recognizer = spreadPathFromUtf8(recognizerModel);
    qd_bookscan_picture_options noPictures;
    const qd_bookscan_picture_options* pictures = usablePictureOptions(pictureOptions, noPictures);
    native_spread::SpreadResult produced;
    currentSpreadEngine()(produced, photo, models, recognizer, binaryScale, {}, {}, false,
                          std::move(timer), seal, pictures, nullptr, fingers);
    made->assignSpreadResult(std::move(produced));
    *result = made.release();
    return kSpreadSucceeded;
  } catch (const ProcessingStopped& stop) {
    writeCallerError(error, errorSize, stop.what());
    return kSpreadStopped;
  } catch (const std::bad_alloc& failure) {
    if (outOfMemory != nullptr) *outOfMemory = true;
    writeCallerError(error, errorSize, failure.what());
    return kSpreadFailed;
  } catch (const std::exception& failure) {
    writeCallerError(error, errorSize, failure.what());
    return kSpreadFailed;
  } catch (...) {
    writeCallerError(error, errorSize, kUnknownSpreadError);
    return kSpreadFailed;
  }
}

}  // namespace quendal::bookscan

namespace {

using quendal::bookscan::kSpreadInvalidInput;
using quendal::bookscan::runSpreadRequest;

constexpr int32_t kSpreadStatusInvalid = -1;
constexpr int32_t kSpreadStatusOutOfMemory = -400;
constexpr int32_t kSpreadStatusModelsMissing = -402;
constexpr int32_t kSpreadStatusFailed = -403;
constexpr int32_t kSpreadStatusStopped = -404;

int32_t refuseSpreadCall(qd_bookscan_result** result, char* error, size_t errorSize,
                         const char* text) {
  if (result != nullptr) *result = nullptr;
  quendal::bookscan::writeCallerError(error, errorSize, text);
  return kSpreadInvalidInput;
}

// A file-system test that fails for another reason than a missing file.
struct SpreadModelPathUnreadable : std::runtime_error {
  SpreadModelPathUnreadable() : std::runtime_error("Book model path cannot be read") {}
};

fs::file_type spreadModelPathType(const fs::path& path) {
  std::error_code code;
  const fs::file_status status = fs::status(path, code);
  if (code && code != std::errc::no_such_file_or_directory) throw SpreadModelPathUnreadable();
  return status.type();
}

bool isSpreadModelFolder(const fs::path& path) {
  return !path.empty() && spreadModelPathType(path) == fs::file_type::directory;
}

bool isSpreadModelFile(const fs::path& path) {
  return !path.empty() && spreadModelPathType(path) == fs::file_type::regular;
}

// The automatic single-page choice on the detection, or -403 when no page can be chosen.
int32_t selectSpreadPage(qd_bookscan_result& made, uint32_t pageSelection) {
  const quendal::bookscan::DetectionResult& detection = made.spread.detection;
  qd_bookscan_single_page_request request;
  request.valid = detection.valid ? 1 : 0;
  request.width = detection.sourceWidth;
  request.height = detection.sourceHeight;
  request.page_count = static_cast<int32_t>(detection.pages.size());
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
  const int32_t side = pageSelection == 2 ? 0 : pageSelection == 3 ? 1 : -1;
  qd_bookscan_single_page_choice choice;
  choice.reason = "invalid-geometry";
  qd_bookscan_select_single_page(&request, side, &choice);
  if (choice.page < 0 || choice.page >= made.pageCount()) return kSpreadStatusFailed;
  made.pageSide[static_cast<size_t>(choice.page)] = choice.side;
  if (pageSelection != 0) made.pageOrder.push_back(choice.page);
  return 0;
}

int32_t processBookSpread(tavisk_image* image, const tavisk_bookscan_options& options,
                          qd_bookscan_result** result) {
  const fs::path models = options.model_directory != nullptr
                              ? quendal::bookscan::spreadPathFromUtf8(options.model_directory)
                              : quendal::bookscan::bookscanModelDirectory();
  const fs::path recognizer = options.recognizer_model != nullptr
                                  ? quendal::bookscan::spreadPathFromUtf8(options.recognizer_model)
                                  : models / "bookscan_ctc.onnx";
  if (!isSpreadModelFolder(models) || !isSpreadModelFile(recognizer))
    return kSpreadStatusModelsMissing;
  fs::path detector = models / "seal_detector.onnx";
  if (!isSpreadModelFile(detector)) detector = quendal::bookscan::sealDetectorModelPath();
  if (!isSpreadModelFile(detector)) return kSpreadStatusModelsMissing;

  const std::string modelsText = quendal::bookscan::spreadPathToUtf8(models);
  const std::string recognizerText = quendal::bookscan::spreadPathToUtf8(recognizer);
  const std::string detectorText = quendal::bookscan::spreadPathToUtf8(detector);
  const bool bilevel = options.output_mode == 2 || options.output_mode == 3;
  const int32_t scale = bilevel && options.standard_binary == 0 ? 8 : 0;
  qd_bookscan_picture_options pictures;
  pictures.detector_model = detectorText;

  char error[quendal::bookscan::kProcessErrorSize] = {};
  qd_bookscan_result* handle = nullptr;
  bool outOfMemory = false;
  const int32_t status = runSpreadRequest(
      image, modelsText.c_str(), recognizerText.c_str(), scale, &handle, error, sizeof error,
      options.output_mode == 3 ? detectorText.c_str() : nullptr, &pictures, nullptr, &outOfMemory);
  std::unique_ptr<qd_bookscan_result> made(handle);
  if (status != quendal::bookscan::kSpreadSucceeded) {
    tavisk::writeLog(TAVISK_LOG_ERROR, "bookscan", "Book processing failed: %s", error);
    if (status == quendal::bookscan::kSpreadStopped) return kSpreadStatusStopped;
    if (status == kSpreadInvalidInput) return kSpreadStatusInvalid;
    return outOfMemory ? kSpreadStatusOutOfMemory : kSpreadStatusFailed;
  }
  made->outputMode = static_cast<int32_t>(options.output_mode);
  made->standardBinary = static_cast<int32_t>(options.standard_binary);
  if (made->spread.detection.valid &&
      (made->spread.detection.pages.size() == 1 || options.page_selection != 0)) {
    const int32_t selected = selectSpreadPage(*made, options.page_selection);
    if (selected != 0) return selected;
  }
  *result = made.release();
  return 0;
}

}  // namespace

extern "C" {

int32_t qd_bookscan_process_spread(tavisk_image* image, const char* model_directory,
                                   const char* recognizer_model, int32_t binary_scale,
                                   qd_bookscan_result** result, char* error, size_t error_size) {
  return runSpreadRequest(image, model_directory, recognizer_model, binary_scale, result, error,
                          error_size, nullptr, nullptr, nullptr);
}

int32_t qd_bookscan_process_stamped_spread(tavisk_image* image, const char* model_directory,
                                           const char* recognizer_model, const char* stamp_model,
                                           int32_t binary_scale, qd_bookscan_result** result,
                                           char* error, size_t error_size) {
  if (stamp_model == nullptr || stamp_model[0] == '\0')
    return refuseSpreadCall(result, error, error_size, "Seal detection model is required");
  return runSpreadRequest(image, model_directory, recognizer_model, binary_scale, result, error,
                          error_size, stamp_model, nullptr, nullptr);
}

int32_t qd_bookscan_process_picture_spread(tavisk_image* image, const char* model_directory,
                                           const char* recognizer_model, const char* stamp_model,
                                           int32_t binary_scale,
                                           const qd_bookscan_picture_options* options,
                                           qd_bookscan_result** result, char* error,
                                           size_t error_size) {
  if (options == nullptr)
    return refuseSpreadCall(result, error, error_size, "Picture options required");
  return runSpreadRequest(image, model_directory, recognizer_model, binary_scale, result, error,
                          error_size, stamp_model, options, nullptr);
}

int32_t qd_bookscan_process_finger_spread_v1(tavisk_image* image, const char* model_directory,
                                             const char* recognizer_model, const char* stamp_model,
                                             int32_t binary_scale,
                                             const qd_bookscan_finger_options* options,
                                             qd_bookscan_result** result, char* error,
                                             size_t error_size) {
  if (options == nullptr || options->version != 1 || options->struct_size != 24 ||
      options->finger_model == nullptr || options->finger_model[0] == '\0' ||
      options->picture_options == nullptr || stamp_model == nullptr || stamp_model[0] == '\0')
    return refuseSpreadCall(result, error, error_size,
                            "Invalid private finger-removal options or protection model");
  return runSpreadRequest(image, model_directory, recognizer_model, binary_scale, result, error,
                          error_size, stamp_model, options->picture_options, options->finger_model);
}

int32_t tavisk_bookscan_process(tavisk_image* image, const tavisk_bookscan_options* options,
                                qd_bookscan_result** result) {
  if (result == nullptr || *result != nullptr || !tavisk::isValidImage(image, false))
    return kSpreadStatusInvalid;
  tavisk_bookscan_options read{};
  if (options != nullptr) {
    if (options->struct_size < sizeof(tavisk_bookscan_options)) return kSpreadStatusInvalid;
    std::memcpy(&read, options, sizeof read);
  }
  if (read.output_mode > 3 || read.page_selection > 3 || read.standard_binary > 1)
    return kSpreadStatusInvalid;
  try {
    return processBookSpread(image, read, result);
  } catch (const std::bad_alloc&) {
    return kSpreadStatusOutOfMemory;
  } catch (...) {
    return kSpreadStatusFailed;
  }
}

}  // extern "C"
