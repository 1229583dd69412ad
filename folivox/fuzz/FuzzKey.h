// The signing key of the package-check fuzz target and its seeds: derived from a fixed seed,
// so that the seeds carry signatures the target accepts.
#pragma once

#include <sodium.h>

#include <array>

namespace folivox::fuzz {

struct FuzzKey {
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey{};
  FuzzKey() {
    if (sodium_init() < 0) __builtin_trap();
    std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
    seed.fill(0x5a);
    crypto_sign_seed_keypair(publicKey.data(), secretKey.data(), seed.data());
  }
};

// The input of the package-check target: one byte naming the check, the digest text and the
// signature text each behind a length byte, then the package's bytes.
enum class PackageCheck : unsigned char { Delta = 0, Full = 1, RawSignature = 2 };

}  // namespace folivox::fuzz
