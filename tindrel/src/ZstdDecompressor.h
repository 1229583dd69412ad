// Decompresses the zstd-compressed full installation archive.
#pragma once

#include <cstdint>
#include <cstdio>

#include "OutputFile.h"

namespace tindrel {

// Writes the archive to `outputPath` and its SHA-256 to `digest`; 0 on success, -1 on any
// failure: a frame that never finishes (a package cut short), a package without any data, or
// an archive larger than `maxOutput` bytes. A failed run removes its output.
int decompressFull(const char* inputPath, const char* outputPath, std::uint8_t digest[32],
                   std::uint64_t maxOutput = kUnboundedOutput);
// The same without the digest: only the decompression.
int decompressPackage(const char* inputPath, const char* outputPath,
                      std::uint64_t maxOutput = kUnboundedOutput);
// Streams the frames of `input` into `output`, at most `maxOutput` bytes; adds the
// decompressed bytes to `total`. False (with a "[Patcher] " line on standard error) on failure.
bool decompressStream(std::FILE* input, std::FILE* output, std::uint64_t maxOutput,
                      std::uint64_t& total);

}  // namespace tindrel
