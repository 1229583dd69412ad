// Signs update packages as the update server does, for test servers and end-to-end runs:
//   update_signer keygen <secret-key-file>   writes a new key pair, prints the public key (hex)
//   update_signer sign <secret-key-file> <package>   prints the Ed25519 signature (hex) of the
//                                                     package's SHA-256 digest
#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Lowercase hex, two digits a byte: a 32-byte public key gives 64 characters. sodium_bin2hex also
// writes a terminating NUL, so the buffer has one place more, which pop_back drops.
std::string hex(const unsigned char* bytes, std::size_t length) {
  std::string text(length * 2 + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes, length);
  text.pop_back();
  return text;
}

int keygen(const char* secretPath) {
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(publicKey, secretKey);
  // The key is stored as raw bytes, the form sign reads back; trunc replaces a key already at this
  // path.
  std::ofstream out(secretPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(secretKey), sizeof secretKey);
  if (!out) return 1;
  std::printf("%s\n", hex(publicKey, sizeof publicKey).c_str());
  return 0;
}

int sign(const char* secretPath, const char* packagePath) {
  std::ifstream secretFile(secretPath, std::ios::binary);
  std::vector<unsigned char> secretKey((std::istreambuf_iterator<char>(secretFile)), {});
  // A secret key file that can't be opened reads as empty, so this length test catches it too.
  if (secretKey.size() != crypto_sign_SECRETKEYBYTES) return 1;
  std::ifstream package(packagePath, std::ios::binary);
  if (!package) return 1;
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  std::vector<char> piece(1 << 20);
  // The last, short read fails but still delivers bytes, hence the gcount test: 2.5 MiB is hashed
  // as two full pieces and a half, then a read of 0 bytes ends the loop.
  while (package.read(piece.data(), static_cast<std::streamsize>(piece.size())) ||
         package.gcount() > 0) {
    crypto_hash_sha256_update(&state, reinterpret_cast<unsigned char*>(piece.data()),
                              static_cast<unsigned long long>(package.gcount()));
  }
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&state, digest);
  unsigned char signature[crypto_sign_BYTES];
  // The message signed is the 32-byte digest, so a verifier must hash the package first.
  crypto_sign_detached(signature, nullptr, digest, sizeof digest, secretKey.data());
  std::printf("%s\n", hex(signature, sizeof signature).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Must precede the other sodium calls; 1 means already initialised, so just negative values are
  // failures.
  if (sodium_init() < 0) return 1;
  if (argc == 3 && std::strcmp(argv[1], "keygen") == 0) return keygen(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "sign") == 0) return sign(argv[2], argv[3]);
  std::fprintf(stderr, "usage: update_signer keygen <secret-key> | sign <secret-key> <package>\n");
  return 2;
}
