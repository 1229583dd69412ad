#pragma once

// Loads ONNX Runtime once per process from the SDK library's own folder. Every model user of
// the SDK asks ensureOnnxRuntime first: a ready flag and a short status text come back, and a
// caller that can do without a model falls back to classical image processing.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/onnx/OnnxRuntimeApi.h"
#include "loader/SharedLibrary.h"

namespace tavisk {

inline constexpr const char kOnnxRuntimeLibraryName[] = "libonnxruntime.so.1";
inline constexpr const char kOnnxRuntimeReady[] = "CPU-ONNX-runtime-ready";
// The error code callers know for a runtime file that is not there.
inline constexpr int kLibraryFileMissing = 126;

struct PlatformVersion {
  unsigned major = 0;
  unsigned minor = 0;
};

struct LoadedLibrary {
  ::platform::loader::SharedLibrary library;
  int errorCode = 0;  // 0 on success
};

class OnnxRuntimeLoader {
 public:
  // No version gate on Linux (every supported system qualifies); tests give one to check texts.
  using VersionQuery = std::function<std::optional<PlatformVersion>()>;
  using LibraryLoad = std::function<LoadedLibrary(const std::filesystem::path&)>;

  OnnxRuntimeLoader(VersionQuery queryVersion, LibraryLoad loadLibrary);
  OnnxRuntimeLoader(const OnnxRuntimeLoader&) = delete;
  OnnxRuntimeLoader& operator=(const OnnxRuntimeLoader&) = delete;

  // Makes the one attempt if none was made yet; copies the status out, true when loaded.
  bool load(const std::filesystem::path& sdkFolder, std::string& status);
  // The runtime's function table, null until a load succeeded.
  const OrtApi* api() const { return loadedApi; }

 private:
  void attempt(const std::filesystem::path& sdkFolder);

  VersionQuery versionQuery;
  LibraryLoad libraryLoader;
  ::platform::loader::SharedLibrary library;  // never unloaded once held
  const OrtApi* loadedApi = nullptr;
  bool loadAttempted = false;
  std::string statusText;
};

// Loads a library by its full path. A file that is not there gives kLibraryFileMissing, any other
// failure the errno value (ENOEXEC when the loader left none).
LoadedLibrary loadLibraryQuietly(const std::filesystem::path& path);

// The process-wide loader: the first call makes the one attempt, every call copies the status
// text out and returns whether the function table is published.
bool ensureOnnxRuntime(std::string& status);

// The same for a caller that cannot do without a model: throws std::runtime_error with the status
// text when the runtime is not loaded.
void requireOnnxRuntime();

// The published function table, or null while the runtime is not loaded.
const OrtApi* onnxRuntimeApi();

}  // namespace tavisk
