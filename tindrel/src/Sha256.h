// SHA-256 of files and the 64-digit hexadecimal form digests travel in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_md_ctx_st;  // OpenSSL's EVP_MD_CTX

namespace tindrel {

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 of bytes handed in pieces (OpenSSL's, which uses the processor's vector units:
// hashing is the slowest step of the prepare phase).
class Sha256Stream {
 public:
  Sha256Stream();

  void update(const void* bytes, std::size_t length);
  // False when the hash could not be computed.
  bool finish(Sha256Digest& digest);

 private:
  std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context_;
  bool ok_;
};

// SHA-256 of the file's contents, read 256 KiB at a time; 32 zero bytes when it cannot be read.
void sha256File(const char* path, std::uint8_t digest[32]);
// The same from an open descriptor, from its current position to its end; false on a read error.
bool sha256Descriptor(int descriptor, Sha256Digest& digest);

// Exactly 64 hexadecimal digits (either case); anything else is no digest.
std::optional<Sha256Digest> parseSha256Hex(std::string_view text);
std::string toHex(const Sha256Digest& digest);

}  // namespace tindrel
