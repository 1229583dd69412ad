// Protects small secrets for the current user, in place of the Windows data-protection call.
// The key is 32 random bytes in a file only the user may read (mode 0600, created on first
// use); a protected blob is a version byte, a random nonce and the secretbox of the bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::dataprotection {

using Bytes = std::vector<std::uint8_t>;

class UserDataProtection {
 public:
  explicit UserDataProtection(std::string keyFilePath);

  // Empty on failure (no key file could be made or read).
  std::optional<Bytes> protect(const Bytes& plain) const;
  // Empty when the blob is damaged, made with another key, or the key file is unusable.
  std::optional<Bytes> unprotect(const Bytes& blob) const;

 private:
  // A key file that is not the user's own, is readable by others or has the wrong size is
  // refused rather than trusted.
  std::optional<Bytes> loadKey(bool createWhenMissing) const;

  std::string keyFilePath_;
};

}  // namespace platform::dataprotection
