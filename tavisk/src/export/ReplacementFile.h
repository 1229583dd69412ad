#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavisk {

// A file written beside its target under a temporary name and renamed over the target only
// once complete, so a failed export never leaves a half-written file where a good one stood.
class ReplacementFile {
 public:
  // Creates the empty temporary file; check isOpen.
  explicit ReplacementFile(std::string target);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  bool isOpen() const { return !temporary.empty(); }
  // Where the writer puts the bytes.
  const std::string& path() const { return temporary; }
  // Moves the finished file over the target; false (and nothing replaced) on failure.
  bool commit();

 private:
  std::string target;
  std::string temporary;  // empty when it could not be created or was committed
};

// Writes the bytes as the whole file at `path` (through a ReplacementFile).
bool writeFileBytes(const std::string& path, const uint8_t* bytes, size_t length);

}  // namespace tavisk
