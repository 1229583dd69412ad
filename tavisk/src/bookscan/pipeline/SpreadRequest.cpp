/*
 * Turns one request for a book photo into a result object. Pointers, sizes and the binary scale
 * are checked first, then the pixel layout, then the model paths; after that the photo is brought
 * to BGR and given to the engine. Faulty arguments come back as invalid input, an unusable model
 * or an exception as failed, and a stop has its own status. The result reaches the caller's
 * pointer as the last step, so a failure hands out no half-filled object.
 */
#include "bookscan/pipeline/SpreadRequest.h"

#include <new>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <utility>

#include "bookscan/fingers/FingerRemovalModels.h"
#include "bookscan/native/spread/SpreadRun.h"
#include "bookscan/pipeline/CallerErrorBuffer.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pipeline/SpreadResultObject.h"
#include "core/ImageMat.h"
#include "core/onnx/ModelPathCheck.h"

namespace quendal::bookscan {
namespace {

namespace fs = std::filesystem;
using tavisk::onnx::checkModelFile;
using tavisk::onnx::checkModelFolder;
using tavisk::onnx::ModelPathCheck;

constexpr int32_t kLargestSpreadSide = 32766;
constexpr const char* kInvalidSpreadInput =
    "Invalid book image, model paths, binary scale or result";
constexpr const char* kInvalidSpreadLayout = "Invalid book image format, stride or buffer length";
constexpr const char* kUnknownSpreadError = "Unknown book scan error";

bool hasText(const char* text) { return text != nullptr && text[0] != '\0'; }

bool validBinaryScale(int32_t scale) {
  return scale == 0 || scale == 2 || scale == 4 || scale == 8;
}

bool validSpreadSide(int32_t side) { return side >= 2 && side <= kLargestSpreadSide; }

// The photo's layout as its fields give it; a stride of 0 means rows without padding.
bool validSpreadLayout(const tavisk_image& image) {
  const int channels = tavisk::channelsOfFormat(image.format);
  if (channels != 1 && channels != 3 && channels != 4) return false;
  if (image.channels != channels) return false;
  // Sizes are reckoned in 64 bits: 32766 rows of 32766 * 4 bytes come to 4294443024, which no
  // int32 holds.
  const int64_t rowBytes = static_cast<int64_t>(image.width) * channels;
  const int64_t stride = image.stride == 0 ? rowBytes : image.stride;
  // rowBytes is positive for the sides let through before, so a negative stride is refused here
  // too.
  if (stride < rowBytes || image.size < 0) return false;
  // The last row needs no padding: 10 pixels of 3 channels, stride 32 and height 4 ask for 32 * 3
  // + 30 = 126 bytes, not 128.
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
  // The caller's options stay when they name a detector or give regions, even an empty list.
  // Otherwise the returned pointer is to noPictures, which must outlive its use.
  if (options == nullptr || !options->detector_model.empty() || options->use_regions)
    return options;
  noPictures.detector_model.clear();
  noPictures.regions.clear();
  noPictures.use_regions = true;
  noPictures.detection = options->detection;
  return &noPictures;
}

// The text of the first model path the request names that cannot serve, or empty: a FIFO or a
// device would hold the engine's first open() for ever.
std::string unusableSpreadModel(const fs::path& models, const fs::path& recognizer,
                                const std::string& seal,
                                const qd_bookscan_picture_options* pictures,
                                const std::string& fingers) {
  auto folder = [](const fs::path& path) {
    const ModelPathCheck check = checkModelFolder(path);
    return check.usable() ? std::string()
                          : tavisk::onnx::unusableModelFolderText(path, check.reason);
  };
  auto file = [](const fs::path& path) {
    const ModelPathCheck check = checkModelFile(path);
    return check.usable() ? std::string() : tavisk::onnx::unusableModelFileText(path, check.reason);
  };
  // Each check runs only while no problem has been found, so the first bad path in this order is
  // the one reported.
  std::string problem = folder(models);
  if (problem.empty()) problem = file(recognizer);
  if (problem.empty() && !seal.empty()) problem = file(spreadPathFromUtf8(seal.c_str()));
  // Options that went through usablePictureOptions name a detector whenever use_regions is false,
  // so this path is not empty.
  if (problem.empty() && pictures != nullptr && !pictures->use_regions)
    problem = file(spreadPathFromUtf8(pictures->detector_model.c_str()));
  // The finger model is a folder, but its three files are checked one by one, since those are what
  // must be readable.
  if (problem.empty() && !fingers.empty()) {
    const fs::path fingerFolder = spreadPathFromUtf8(fingers.c_str());
    for (const char* name :
         {detail::kFingerDetectorFile, detail::kFingerEncoderFile, detail::kFingerDecoderFile})
      if (problem.empty()) problem = file(fingerFolder / name);
  }
  return problem;
}

}  // namespace

// The char8_t text makes fs::path read it as UTF-8; plain char would be taken in the native
// encoding, which on Windows need not be UTF-8. The text must not be null.
fs::path spreadPathFromUtf8(const char* text) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text)));
}

std::string spreadPathToUtf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Built once on first use, also when several threads ask together. Forwarding matters because the
// timer is a unique_ptr and can only be moved through to processSpread.
const SpreadEngine& landedSpreadEngine() {
  static const SpreadEngine engine = [](auto&&... inputs) {
    native_spread::processSpread(std::forward<decltype(inputs)>(inputs)...);
  };
  return engine;
}

int32_t runSpreadRequest(const SpreadEngine& engine, tavisk_image* image,
                         const char* modelDirectory, const char* recognizerModel,
                         int32_t binaryScale, qd_bookscan_result** result, char* error,
                         size_t errorSize, const char* stampModel,
                         const qd_bookscan_picture_options* pictureOptions, const char* fingerModel,
                         bool* outOfMemory) {
  // The outputs are reset before any check, so each early return leaves a null result, a false
  // flag and no old error text.
  if (outOfMemory != nullptr) *outOfMemory = false;
  if (result != nullptr) *result = nullptr;
  clearCallerError(error, errorSize);
  auto refuse = [&](const char* text) {
    writeCallerError(error, errorSize, text);
    return kSpreadInvalidInput;
  };
  // The pointers are tested before the fields behind them are read, so the order of these
  // conditions matters.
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
  // The product fits an int: at most 32766 * 4 = 131064.
  source.stride = image->stride != 0 ? image->stride : image->width * image->channels;
  source.size = image->size;
  tavisk_image work;
  if (!tavisk::normalizeImage(&source, work)) return refuse(kInvalidSpreadInput);

  try {
    // Inside the try block, so that a stop raised before any work is reported as kSpreadStopped
    // like a later one.
    throwIfStopped();
    auto timer = std::make_unique<native_spread::StageTimer>();
    // A null model name becomes an empty string, which the path check skips.
    const std::string seal = stampModel != nullptr ? stampModel : "";
    const std::string fingers = fingerModel != nullptr ? fingerModel : "";
    const fs::path models = spreadPathFromUtf8(modelDirectory);
    const fs::path recognizer = spreadPathFromUtf8(recognizerModel);
    // Declared out here because pictures may point at it until the engine returns.
    qd_bookscan_picture_options noPictures;
    const qd_bookscan_picture_options* pictures = usablePictureOptions(pictureOptions, noPictures);
    const std::string unusable = unusableSpreadModel(models, recognizer, seal, pictures, fingers);
    if (!unusable.empty()) {
      writeCallerError(error, errorSize, unusable.c_str());
      return kSpreadFailed;
    }
    // The photo may share the pixels of work, which is declared outside the try block and so
    // outlives the engine call.
    const cv::Mat photo = spreadSourceMatrix(work);
    // Allocated before the engine runs, so running out of memory here does not waste a finished
    // run.
    auto made = std::make_unique<qd_bookscan_result>();
    native_spread::SpreadResult produced;
    // The two empty paths are the source path and the process directory; with false, no
    // intermediate files are asked for. The nullptr means no finger source from outside.
    engine(produced, photo, models, recognizer, binaryScale, {}, {}, false, std::move(timer), seal,
           pictures, nullptr, fingers);
    made->assignSpreadResult(std::move(produced));
    *result = made.release();
    return kSpreadSucceeded;
  } catch (const ProcessingStopped& stop) {
    writeCallerError(error, errorSize, stop.what());
    return kSpreadStopped;
  } catch (const std::bad_alloc& failure) {
    // bad_alloc is also a std::exception, so its handler must come before the general one or the
    // flag would stay false.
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
