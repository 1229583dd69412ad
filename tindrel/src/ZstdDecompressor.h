// Decompresses the zstd-compressed full installation archive.
#pragma once

#include <cstdint>

namespace tindrel {

// Writes the archive to `outputPath` and its SHA-256 to `digest`; 0 on success, -1 on any
// failure, a frame that never finishes (a package cut short) included.
int decompressFull(const char* inputPath, const char* outputPath, std::uint8_t digest[32]);
// The same without the digest: only the decompression.
int decompressPackage(const char* inputPath, const char* outputPath);

}  // namespace tindrel
