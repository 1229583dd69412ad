#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavisk {

// AES-128 (FIPS-197) decryption in CBC mode (SP 800-38A), just enough to read the device
// profile without linking a cryptography library.
struct AesContext {
  uint8_t roundKeys[176];  // 11 round keys of 16 bytes
  uint8_t chain[16];       // the chaining vector: the IV, then the last cipher block
};

// The forward substitution box; the key schedule uses it (and so may a test's encryptor).
extern const std::array<uint8_t, 256> kAesSbox;

void aesInit(AesContext& context, const uint8_t key[16], const uint8_t iv[16]);
// Decrypts `length / 16` whole blocks of `data` in place; a trailing partial block is left alone.
void aesCbcDecrypt(AesContext& context, uint8_t* data, size_t length);

}  // namespace tavisk
