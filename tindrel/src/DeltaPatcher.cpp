#include "DeltaPatcher.h"

#include <cstdio>
#include <memory>

#include "OutputFile.h"
#include "Sha256.h"
#include "SourceBlocks.h"
#include "VcdiffDecoder.h"
#include "VcdiffError.h"

namespace tindrel {
namespace {

// The writer's failures, told apart from the decoder's own errors.
struct OutputWriteFailed {};
struct OutputTooLarge {};

}  // namespace

int decodeDeltaPatch(const char* oldArchivePath, const char* patchPath, const char* outputPath,
                     std::uint64_t maxOutput) {
  File source(std::fopen(oldArchivePath, "rbe"));
  File patch(std::fopen(patchPath, "rbe"));
  OutputFile output(outputPath);
  if (!source || !patch || !output) {
    std::fprintf(stderr, "[Patcher] Cannot open files: src=%p delta=%p out=%p\n",
                 static_cast<void*>(source.get()), static_cast<void*>(patch.get()),
                 static_cast<void*>(output.get()));
    return -1;
  }
  if (std::fseek(source.get(), 0, SEEK_END) != 0) {
    std::fprintf(stderr, "[Patcher] fseek source end failed\n");
    return -1;
  }
  const long sourceSize = std::ftell(source.get());
  if (sourceSize < 0 || std::fseek(source.get(), 0, SEEK_SET) != 0) {
    std::fprintf(stderr, "[Patcher] fseek source start failed\n");
    return -1;
  }

  SourceBlocks blocks(fileno(source.get()), static_cast<std::uint64_t>(sourceSize));
  std::uint64_t written = 0;
  vcdiff::VcdiffDecoder decoder(
      [&](std::uint8_t* buffer, std::size_t capacity) {
        const std::size_t count = std::fread(buffer, 1, capacity, patch.get());
        if (count < capacity && std::ferror(patch.get())) {
          throw vcdiff::VcdiffError(-1, "patch read failed");
        }
        return count;
      },
      blocks,
      [&](const std::uint8_t* bytes, std::size_t length) {
        // Small patches can describe huge archives: nothing beyond the declared size is written.
        if (length > maxOutput - written) throw OutputTooLarge{};
        if (!writeAll(output.get(), bytes, length)) throw OutputWriteFailed{};
        written += length;
      });
  try {
    decoder.decode();
  } catch (const OutputWriteFailed&) {
    std::fprintf(stderr, "[Patcher] write output failed\n");
    return -1;
  } catch (const OutputTooLarge&) {
    std::fprintf(stderr, "[Patcher] output exceeds the declared %llu bytes\n",
                 static_cast<unsigned long long>(maxOutput));
    return -1;
  } catch (const SourceBlockError& error) {
    std::fprintf(stderr, "[Patcher] source seek failed blk=%llu\n",
                 static_cast<unsigned long long>(error.block()));
    return -1;
  } catch (const vcdiff::VcdiffError& error) {
    std::fprintf(stderr, "[Patcher] xdelta3 decode error: %d (%s)\n", error.code(), error.what());
    return error.code();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "[Patcher] OOM allocating stream buffers\n");
    return -1;
  }
  if (!output.complete()) {
    std::fprintf(stderr, "[Patcher] write output failed\n");
    return -1;
  }
  return 0;
}

int applyDeltaPatch(const char* oldArchivePath, const char* patchPath, const char* outputPath,
                    std::uint8_t digest[32], std::uint64_t maxOutput) {
  const int result = decodeDeltaPatch(oldArchivePath, patchPath, outputPath, maxOutput);
  if (result == 0) sha256File(outputPath, digest);
  return result;
}

}  // namespace tindrel
