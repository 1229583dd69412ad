// The per-user key the settings fuzz target installs, so that the stored Wi-Fi passwords of its
// seeds (sealed with the same key by folivox_fuzz_seeds) open and reach the text decoding.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace fuzzsecret {

constexpr std::array<uint8_t, 32> kKey = {
    0x3a, 0x91, 0x5c, 0x07, 0xe2, 0x48, 0xb6, 0x1f, 0x6d, 0xa0, 0x23, 0xc9, 0x74, 0x0e, 0x8b, 0xf5,
    0x12, 0x67, 0xd8, 0x3c, 0xaf, 0x50, 0x99, 0x2e, 0xc1, 0x06, 0x7b, 0xe4, 0x35, 0x8d, 0x4a, 0xf0};

// Writes the key as the per-user key file at `path` (mode 0600), replacing any file there.
void installKey(const QString& path);

}  // namespace fuzzsecret
