// A patch the decoder cannot apply: a negative code and a readable reason.
#pragma once

#include <stdexcept>
#include <string>

namespace tindrel::vcdiff {

enum ErrorCode : int {
  kInvalidInput = -2,  // not VCDIFF, damaged or cut short
  kUnsupported = -3,   // a valid feature this decoder does not read
  kChecksum = -4,      // a decoded window differs from the checksum the patch carries
  kSourceRange = -5,   // the patch asks for source bytes the old archive does not have
};

class VcdiffError : public std::runtime_error {
 public:
  VcdiffError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace tindrel::vcdiff
