#include "core/onnx/OnnxRuntimeLoader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <utility>

#include "bookscan/ModelFolders.h"

namespace tavisk {
namespace {

// Written once, inside the one-time initialisation of the process loader.
std::atomic<const OrtApi*> publishedApi{nullptr};

struct ProcessLoader {
  OnnxRuntimeLoader loader{OnnxRuntimeLoader::VersionQuery(), &loadLibraryQuietly};
  bool ready = false;
  std::string status;

  ProcessLoader() {
    ready = loader.load(quendal::bookscan::moduleDirectory(), status) && loader.api() != nullptr;
    publishedApi.store(loader.api(), std::memory_order_release);
  }
};

}  // namespace

OnnxRuntimeLoader::OnnxRuntimeLoader(VersionQuery queryVersion, LibraryLoad loadLibrary)
    : queryVersion_(std::move(queryVersion)), loadLibrary_(std::move(loadLibrary)) {}

bool OnnxRuntimeLoader::load(const std::filesystem::path& sdkFolder, std::string& status) {
  if (!attempted_) {
    attempted_ = true;
    attempt(sdkFolder);
  }
  if (&status != &status_) status = status_;
  return module_ != nullptr;
}

void OnnxRuntimeLoader::attempt(const std::filesystem::path& sdkFolder) {
  if (queryVersion_) {
    const std::optional<PlatformVersion> version = queryVersion_();
    if (!version) {
      status_ = "windows-version-query-failed;legacy-crop";
      return;
    }
    if (version->major < 10) {
      status_ = "windows-version-unsupported-for-onnxruntime:" + std::to_string(version->major) +
                "." + std::to_string(version->minor);
      return;
    }
  }
  if (sdkFolder.empty()) {
    status_ = "onnxruntime-sdk-directory-unavailable";
    return;
  }
  const LoadedLibrary library = loadLibrary_(sdkFolder / kOnnxRuntimeLibraryName);
  if (library.handle == nullptr) {
    status_ = "onnxruntime-load-failed:" + std::to_string(library.errorCode);
    return;
  }
  const auto getApiBase =
      reinterpret_cast<OrtGetApiBaseFunction>(dlsym(library.handle, "OrtGetApiBase"));
  const OrtApiBase* base = getApiBase != nullptr ? getApiBase() : nullptr;
  const OrtApi* api =
      base != nullptr && base->GetApi != nullptr ? base->GetApi(ORT_API_VERSION_REQUIRED) : nullptr;
  if (api == nullptr) {
    status_ = "onnxruntime-api-unavailable:required=" + std::to_string(ORT_API_VERSION_REQUIRED);
    dlclose(library.handle);
    return;
  }
  module_ = library.handle;
  api_ = api;
  status_ = kOnnxRuntimeReady;
}

LoadedLibrary loadLibraryQuietly(const std::filesystem::path& path) {
  struct stat fileStatus {};
  if (stat(path.c_str(), &fileStatus) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    return {nullptr, kLibraryFileMissing};
  }
  errno = 0;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return {nullptr, errno != 0 ? errno : ENOEXEC};
  return {handle, 0};
}

bool ensureOnnxRuntime(std::string& status) {
  static const ProcessLoader processLoader;
  if (&status != &processLoader.status) status = processLoader.status;
  return processLoader.ready;
}

const OrtApi* onnxRuntimeApi() { return publishedApi.load(std::memory_order_acquire); }

}  // namespace tavisk
