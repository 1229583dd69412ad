#include "OutputFile.h"

#include <unistd.h>

namespace tindrel {

bool writeAll(std::FILE* file, const void* bytes, std::size_t length) {
  const auto* cursor = static_cast<const unsigned char*>(bytes);
  while (length > 0) {
    const std::size_t written = std::fwrite(cursor, 1, length, file);
    if (written == 0) return false;
    cursor += written;
    length -= written;
  }
  return true;
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  file_.reset(std::fopen(path_.c_str(), "wbe"));
  created_ = file_ != nullptr;
}

OutputFile::~OutputFile() {
  file_.reset();
  if (created_ && !kept_) unlink(path_.c_str());
}

bool OutputFile::complete() {
  if (!file_) return false;
  const bool flushed = std::fflush(file_.get()) == 0 && fsync(fileno(file_.get())) == 0;
  kept_ = std::fclose(file_.release()) == 0 && flushed;
  return kept_;
}

}  // namespace tindrel
