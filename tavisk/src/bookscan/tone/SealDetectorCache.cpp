/*
 * Keeps one loaded detector for the process and hands out shared references to it. The file is
 * examined first, without the lock; the lock is then held while the cached model is matched or a
 * new one is built and checked. A different path or write time replaces the cached model, and a
 * release clears the cache without ending the use of references already handed out.
 */
#include "bookscan/tone/SealDetectorCache.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <system_error>

#include "bookscan/pipeline/ProcessingControl.h"
#include "core/onnx/OnnxRuntimeLoader.h"

namespace quendal::bookscan {
namespace detail {
namespace {

namespace fs = std::filesystem;
using tavisk::onnx::Environment;
using tavisk::onnx::Session;
using tavisk::onnx::TensorInfo;

void checkInputs(const Session& session) {
  std::array<std::string, 2> names;
  // The two inputs may come in either order, so each shape is checked by its name and the names
  // are compared after sorting. Reading both indices relies on buildModel having checked the count
  // first.
  for (size_t i = 0; i < 2; ++i) {
    names[i] = session.inputName(i);
    const TensorInfo info = session.inputInfo(i);
    if (!info.isFloatTensor()) throw std::runtime_error("Seal detector requires float inputs");
    const std::vector<int64_t>& shape = info.shape;
    if (names[i] == "image") {
      if (shape.size() != 4 || shape[1] != 3 || shape[2] != 480 || shape[3] != 480)
        throw std::runtime_error("Seal detector requires RGB 480x480 input");
    } else if (shape.size() != 2 || shape[1] != 2) {
      throw std::runtime_error("Incompatible seal detector scale input");
    }
  }
  std::sort(names.begin(), names.end());
  if (names[0] != "image" || names[1] != "scale_factor")
    throw std::runtime_error("Incompatible seal detector input names");
}

std::shared_ptr<Model> buildModel(const std::shared_ptr<const Environment>& environment,
                                  const fs::path& path) {
  Session session(*environment, path, tavisk::onnx::quietSettingsWithoutSpinning(4));
  if (session.inputCount() != 2 || session.outputCount() != 2)
    throw std::runtime_error("Incompatible seal detector input/output count");
  checkInputs(session);
  // Read before the session is moved into the model. runSealDetector passes pointers to these
  // strings, so they live as long as the model.
  std::vector<std::string> outputNames{session.outputName(0), session.outputName(1)};
  return std::make_shared<Model>(Model{environment, std::move(session), std::move(outputNames)});
}

}  // namespace

SealDetectorCache& sealDetectorCache() {
  static SealDetectorCache* const cache = new SealDetectorCache;  // outlives every user
  return *cache;
}

bool isRegularModelFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) {
    // These codes mean that the path cannot name a file, which is an ordinary no. Others, such as
    // denied access, say nothing about the file and are thrown.
    const std::errc code = static_cast<std::errc>(error.value());
    const bool missing =
        error.category() == std::generic_category() &&
        (code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory ||
         code == std::errc::filename_too_long || code == std::errc::invalid_argument);
    if (!missing)
      throw fs::filesystem_error("Cannot examine the seal detection model", path, error);
    return false;
  }
  return fs::is_regular_file(status);
}

std::shared_ptr<Model> loadSealDetector(const std::string& utf8Path) {
  if (utf8Path.empty())
    throw std::runtime_error("Stamp preservation requires the seal detection model");
  const fs::path path(utf8Path);
  if (!isRegularModelFile(path)) throw std::runtime_error("Seal detection model is missing");
  if (fs::file_size(path) != kSealDetectorModelBytes)
    throw std::runtime_error("Incompatible seal detection model size");
  // Read before the load: if the file is replaced while loading, the older time is stored, the
  // next call sees a mismatch and loads again.
  const int64_t lastWriteTime = fs::last_write_time(path).time_since_epoch().count();
  tavisk::requireOnnxRuntime();

  SealDetectorCache& cache = sealDetectorCache();
  // Held through the load, so callers that arrive together wait and then share one model instead
  // of each building their own.
  std::lock_guard lock(cache.mutex);
  // The wait for the lock may have been long, so a stop is looked for again before the costly
  // work.
  throwIfStopped();
  if (!cache.environment)
    cache.environment = tavisk::onnx::makeQuietEnvironment("quendal-book-stamps");
  if (cache.model && cache.path == path && cache.lastWriteTime == lastWriteTime) return cache.model;
  std::shared_ptr<Model> model = buildModel(cache.environment, path);
  // A stop here discards the new model and leaves the previous cache entry as it was.
  throwIfStopped();
  cache.model = model;
  cache.path = path;
  cache.lastWriteTime = lastWriteTime;
  return model;
}

}  // namespace detail

void preloadSealDetector(const std::string& utf8Path) { detail::loadSealDetector(utf8Path); }

void releaseSealDetectorCache() {
  detail::SealDetectorCache& cache = detail::sealDetectorCache();
  std::lock_guard lock(cache.mutex);
  cache.model.reset();
  cache.path.clear();
  cache.lastWriteTime = 0;
  // Sessions still held by running detections keep their environment until they end.
  cache.environment.reset();
}

}  // namespace quendal::bookscan
