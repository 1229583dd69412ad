#include "dataprotection/UserDataProtection.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace platform::dataprotection {
namespace {

constexpr std::uint8_t kFormatVersion = 1;

bool readExactly(int fd, std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(fd, data, size);
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool writeExactly(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

UserDataProtection::UserDataProtection(std::string keyFilePath)
    : keyFilePath_(std::move(keyFilePath)) {}

std::optional<Bytes> UserDataProtection::loadKey(bool createWhenMissing) const {
  if (sodium_init() < 0 || keyFilePath_.empty()) return std::nullopt;

  FileDescriptor existing(::open(keyFilePath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (existing.get() >= 0) {
    struct stat info {};
    if (fstat(existing.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & 077) != 0 || info.st_size != crypto_secretbox_KEYBYTES) {
      return std::nullopt;
    }
    Bytes key(crypto_secretbox_KEYBYTES);
    if (!readExactly(existing.get(), key.data(), key.size())) return std::nullopt;
    return key;
  }
  if (errno != ENOENT || !createWhenMissing) return std::nullopt;

  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(keyFilePath_).parent_path(), ignored);
  // Written under a temporary name and linked into place, so a reader never sees half a key
  // and two processes creating it at once agree on one.
  const std::string temporary = keyFilePath_ + ".tmp." + std::to_string(getpid());
  Bytes key(crypto_secretbox_KEYBYTES);
  randombytes_buf(key.data(), key.size());
  {
    FileDescriptor created(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (created.get() < 0) return std::nullopt;
    if (!writeExactly(created.get(), key.data(), key.size()) || fsync(created.get()) != 0) {
      ::unlink(temporary.c_str());
      return std::nullopt;
    }
  }
  const bool linked = ::link(temporary.c_str(), keyFilePath_.c_str()) == 0;
  ::unlink(temporary.c_str());
  if (!linked) return loadKey(false);  // someone else made it first
  return key;
}

std::optional<Bytes> UserDataProtection::protect(const Bytes& plain) const {
  const auto key = loadKey(true);
  if (!key) return std::nullopt;
  Bytes blob(1 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
  blob[0] = kFormatVersion;
  std::uint8_t* nonce = blob.data() + 1;
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), nonce,
                        key->data());
  return blob;
}

std::optional<Bytes> UserDataProtection::unprotect(const Bytes& blob) const {
  constexpr std::size_t kOverhead = 1 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  if (blob.size() < kOverhead || blob[0] != kFormatVersion) return std::nullopt;
  const auto key = loadKey(false);
  if (!key) return std::nullopt;
  const std::uint8_t* nonce = blob.data() + 1;
  const std::uint8_t* sealed = nonce + crypto_secretbox_NONCEBYTES;
  const std::size_t sealedSize = blob.size() - 1 - crypto_secretbox_NONCEBYTES;
  Bytes plain(sealedSize - crypto_secretbox_MACBYTES);
  if (crypto_secretbox_open_easy(plain.data(), sealed, sealedSize, nonce, key->data()) != 0) {
    return std::nullopt;
  }
  return plain;
}

}  // namespace platform::dataprotection
