// Rebuilds the new installation archive from the old one and a VCDIFF patch.
#pragma once

#include <cstdint>

namespace tindrel {

// Writes the patched archive to `outputPath` and its SHA-256 to `digest`; 0 on success, else a
// negative code (-1: files, reading or writing; the decoder's codes for a bad patch). Messages
// go to standard error with the prefix "[Patcher] ".
int applyDeltaPatch(const char* oldArchivePath, const char* patchPath, const char* outputPath,
                    std::uint8_t digest[32]);
// The same without the digest: only the decoding.
int decodeDeltaPatch(const char* oldArchivePath, const char* patchPath, const char* outputPath);

}  // namespace tindrel
