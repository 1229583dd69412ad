#include "Sha256.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "files/FileAccess.h"

namespace tindrel {
namespace {

constexpr std::size_t kPieceSize = 0x40000;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Sha256Stream::Sha256Stream() : context_(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
  ok_ = context_ && EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) == 1;
}

void Sha256Stream::update(const void* bytes, std::size_t length) {
  if (ok_) ok_ = EVP_DigestUpdate(context_.get(), bytes, length) == 1;
}

bool Sha256Stream::finish(Sha256Digest& digest) {
  unsigned int length = 0;
  return ok_ && EVP_DigestFinal_ex(context_.get(), digest.data(), &length) == 1 &&
         length == digest.size();
}

bool sha256Descriptor(int descriptor, Sha256Digest& digest) {
  Sha256Stream hash;
  std::vector<unsigned char> piece(kPieceSize);
  for (;;) {
    const ssize_t count = platform::files::readSome(descriptor, piece.data(), piece.size());
    if (count < 0) return false;
    if (count == 0) break;
    hash.update(piece.data(), static_cast<std::size_t>(count));
  }
  return hash.finish(digest);
}

void sha256File(const char* path, std::uint8_t digest[32]) {
  Sha256Digest result{};
  const platform::files::FileDescriptor file = platform::files::openToRead(path);
  if (file.valid() && !sha256Descriptor(file.get(), result)) result.fill(0);
  std::memcpy(digest, result.data(), result.size());
}

std::optional<Sha256Digest> parseSha256Hex(std::string_view text) {
  Sha256Digest digest{};
  if (text.size() != digest.size() * 2) return std::nullopt;
  for (std::size_t i = 0; i < digest.size(); ++i) {
    const int high = hexValue(text[2 * i]);
    const int low = hexValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    digest[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return digest;
}

std::string toHex(const Sha256Digest& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (std::uint8_t byte : digest) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 15]);
  }
  return text;
}

}  // namespace tindrel
