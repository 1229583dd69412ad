#include "core/onnx/OnnxRuntimeLoader.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include "core/ProgramFolders.h"

namespace tavisk {
namespace {

// Written once, inside the one-time initialisation of the process loader.
std::atomic<const OrtApi*> publishedApi{nullptr};

struct ProcessLoader {
  OnnxRuntimeLoader loader{OnnxRuntimeLoader::VersionQuery(), &loadLibraryQuietly};
  bool ready = false;
  std::string status;

  ProcessLoader() {
    ready = loader.load(tavisk::moduleDirectory(), status) && loader.api() != nullptr;
    publishedApi.store(loader.api(), std::memory_order_release);
  }
};

}  // namespace

OnnxRuntimeLoader::OnnxRuntimeLoader(VersionQuery queryVersion, LibraryLoad loadLibrary)
    : versionQuery(std::move(queryVersion)), libraryLoader(std::move(loadLibrary)) {}

bool OnnxRuntimeLoader::load(const std::filesystem::path& sdkFolder, std::string& status) {
  if (!loadAttempted) {
    loadAttempted = true;
    attempt(sdkFolder);
  }
  if (&status != &statusText) status = statusText;
  return library.isOpen();
}

void OnnxRuntimeLoader::attempt(const std::filesystem::path& sdkFolder) {
  if (versionQuery) {
    const std::optional<PlatformVersion> version = versionQuery();
    if (!version) {
      statusText = "windows-version-query-failed;legacy-crop";
      return;
    }
    if (version->major < 10) {
      statusText = "windows-version-unsupported-for-onnxruntime:" + std::to_string(version->major) +
                   "." + std::to_string(version->minor);
      return;
    }
  }
  if (sdkFolder.empty()) {
    statusText = "onnxruntime-sdk-directory-unavailable";
    return;
  }
  LoadedLibrary loaded = libraryLoader(sdkFolder / kOnnxRuntimeLibraryName);
  if (!loaded.library) {
    statusText = "onnxruntime-load-failed:" + std::to_string(loaded.errorCode);
    return;
  }
  const auto getApiBase = loaded.library.function<OrtGetApiBaseFunction>("OrtGetApiBase");
  const OrtApiBase* base = getApiBase != nullptr ? getApiBase() : nullptr;
  const OrtApi* api =
      base != nullptr && base->GetApi != nullptr ? base->GetApi(ORT_API_VERSION_REQUIRED) : nullptr;
  if (api == nullptr) {
    statusText = "onnxruntime-api-unavailable:required=" + std::to_string(ORT_API_VERSION_REQUIRED);
    return;  // the library unloads as `loaded` ends
  }
  library = std::move(loaded.library);
  library.keepLoaded();
  loadedApi = api;
  statusText = kOnnxRuntimeReady;
}

LoadedLibrary loadLibraryQuietly(const std::filesystem::path& path) {
  struct stat fileStatus {};
  if (stat(path.c_str(), &fileStatus) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    return {{}, kLibraryFileMissing};
  }
  ::platform::loader::SharedLibrary library = ::platform::loader::SharedLibrary::open(path);
  const int error = library ? 0 : library.errorNumber() != 0 ? library.errorNumber() : ENOEXEC;
  return {std::move(library), error};
}

bool ensureOnnxRuntime(std::string& status) {
  static const ProcessLoader processLoader;
  if (&status != &processLoader.status) status = processLoader.status;
  return processLoader.ready;
}

void requireOnnxRuntime() {
  std::string status;
  if (!ensureOnnxRuntime(status)) throw std::runtime_error(status);
}

const OrtApi* onnxRuntimeApi() { return publishedApi.load(std::memory_order_acquire); }

}  // namespace tavisk
