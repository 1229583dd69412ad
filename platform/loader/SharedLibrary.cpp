/*
 * Owns one dlopen handle, which passes from object to object on a move and is closed by the last
 * owner unless marked to stay loaded.
 */
#include "loader/SharedLibrary.h"

#include <dlfcn.h>

#include <cerrno>
#include <utility>

namespace platform::loader {

SharedLibrary::~SharedLibrary() {
  if (!keep_) close();
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      keep_(other.keep_),
      errorNumber_(other.errorNumber_),
      errorText_(std::move(other.errorText_)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
  if (this != &other) {
    // The library held so far is released first, unless it was to be kept.
    if (!keep_) close();
    handle_ = std::exchange(other.handle_, nullptr);
    keep_ = other.keep_;
    errorNumber_ = other.errorNumber_;
    errorText_ = std::move(other.errorText_);
  }
  return *this;
}

SharedLibrary SharedLibrary::open(const std::filesystem::path& path) {
  SharedLibrary library;
  // Cleared so that a number left by an earlier call is not taken for this failure's.
  errno = 0;
  library.handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library.handle_ == nullptr) {
    library.errorNumber_ = errno;
    const char* text = ::dlerror();
    library.errorText_ = text != nullptr ? text : "";
  }
  return library;
}

void* SharedLibrary::symbol(const char* name) const {
  return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

void SharedLibrary::close() {
  // The handle is nulled as it is closed, so a second close does nothing.
  if (handle_ != nullptr) ::dlclose(std::exchange(handle_, nullptr));
}

}  // namespace platform::loader
