// A library loaded at run time, in place of LoadLibraryExW, GetProcAddress and FreeLibrary:
// dlopen of a full path with every symbol bound at once and none shared with later loads (the
// library's own dependencies come from its run path, beside it), symbols looked up by name, and
// dlclose when the object ends unless the library is kept loaded.
#pragma once

#include <filesystem>
#include <string>

namespace platform::loader {

class SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary();
  SharedLibrary(SharedLibrary&& other) noexcept;
  SharedLibrary& operator=(SharedLibrary&& other) noexcept;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Loads the file. On failure the object is closed and holds the loader's error: the error
  // number it left (0 when none) and its text.
  static SharedLibrary open(const std::filesystem::path& path);

  bool isOpen() const { return handle_ != nullptr; }
  explicit operator bool() const { return isOpen(); }

  // The address of an exported name; null when the library lacks it or is closed.
  void* symbol(const char* name) const;
  template <typename Function>
  Function function(const char* name) const {
    return reinterpret_cast<Function>(symbol(name));
  }

  // Leaves the library loaded when this object ends, for code that may run until the process
  // exits; close() still unloads it.
  void keepLoaded() { keep_ = true; }
  void close();

  int errorNumber() const { return errorNumber_; }
  const std::string& errorText() const { return errorText_; }

 private:
  void* handle_ = nullptr;
  bool keep_ = false;
  int errorNumber_ = 0;
  std::string errorText_;
};

}  // namespace platform::loader
