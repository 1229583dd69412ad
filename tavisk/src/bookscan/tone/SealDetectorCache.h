#pragma once

// The stamp and picture detector model: loaded once per file for the whole process, checked
// against the file and tensor contract, and shared by every detection.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/onnx/Environment.h"
#include "core/onnx/Session.h"

namespace quendal::bookscan {

namespace detail {

// The exact size of the model file the system ships; set by the build.
inline constexpr std::uintmax_t kSealDetectorModelBytes = TAVISK_SEAL_MODEL_BYTES;

// One loaded detector, only ever held through a shared reference. It keeps the environment it
// was made in, so a release of the cache while a detection runs frees nothing that run uses.
struct Model {
  std::shared_ptr<const tavisk::onnx::Environment> environment;
  mutable tavisk::onnx::Session session;  // concurrent runs on one session are safe
  std::vector<std::string> outputNames;   // exactly two, in the session's order
};

struct SealDetectorCache {
  std::mutex mutex;  // guards every field below, held through a whole load or release
  std::shared_ptr<const tavisk::onnx::Environment> environment;
  std::shared_ptr<Model> model;
  std::filesystem::path path;
  int64_t lastWriteTime = 0;
};

// The one cache of the process, made on first use and never destroyed.
SealDetectorCache& sealDetectorCache();

// The cached model for this file, or a newly loaded one. Throws std::runtime_error with the
// contract's texts, tavisk::onnx::Exception, std::filesystem::filesystem_error or
// ProcessingStopped.
std::shared_ptr<Model> loadSealDetector(const std::string& utf8Path);

// Whether the path names a regular file (symbolic links followed). Missing files and folders
// and unusable names are false; other file-system errors throw.
bool isRegularModelFile(const std::filesystem::path& path);

}  // namespace detail

// Loads into the cache only; failures propagate.
void preloadSealDetector(const std::string& utf8Path);

// Empties the cache and drops its environment; the next detection loads again.
void releaseSealDetectorCache();

}  // namespace quendal::bookscan
