// Files of the prepare phase: a closing handle, writing a whole buffer, and an output that is
// removed again unless it was completed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

namespace tindrel {

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// False when a write makes no progress.
bool writeAll(std::FILE* file, const void* bytes, std::size_t length);

// No bound on what a decoder may write.
constexpr std::uint64_t kUnboundedOutput = std::numeric_limits<std::uint64_t>::max();

// A file the prepare phase creates: a failed run leaves no partial file behind it.
class OutputFile {
 public:
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::FILE* get() const { return file_.get(); }
  explicit operator bool() const { return file_ != nullptr; }
  // Flushes and closes the file and keeps it; false (and the file removed) when that fails.
  bool complete();

 private:
  std::string path_;
  File file_;
  bool created_ = false;
  bool kept_ = false;
};

}  // namespace tindrel
