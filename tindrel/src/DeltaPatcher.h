// Rebuilds the new installation archive from the old one and a VCDIFF patch.
#pragma once

#include <cstdint>

#include "OutputFile.h"

namespace tindrel {

// Writes the patched archive to `outputPath` and its SHA-256 to `digest`; 0 on success, else a
// negative code (-1: files, reading or writing; the decoder's codes for a bad patch). Messages
// go to standard error with the prefix "[Patcher] ". An archive that would grow beyond
// `maxOutput` bytes fails with -1; a failed run removes its output.
int applyDeltaPatch(const char* oldArchivePath, const char* patchPath, const char* outputPath,
                    std::uint8_t digest[32], std::uint64_t maxOutput = kUnboundedOutput);
// The same without the digest: only the decoding.
int decodeDeltaPatch(const char* oldArchivePath, const char* patchPath, const char* outputPath,
                     std::uint64_t maxOutput = kUnboundedOutput);

}  // namespace tindrel
