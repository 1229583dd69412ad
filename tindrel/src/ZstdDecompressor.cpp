#include "ZstdDecompressor.h"

#include <zstd.h>

#include <memory>
#include <vector>

#include "Sha256.h"

namespace tindrel {
namespace {

struct StreamFreer {
  void operator()(ZSTD_DStream* stream) const { ZSTD_freeDStream(stream); }
};

}  // namespace

bool decompressStream(std::FILE* input, std::FILE* output, std::uint64_t maxOutput,
                      std::uint64_t& total) {
  std::unique_ptr<ZSTD_DStream, StreamFreer> stream(ZSTD_createDStream());
  std::vector<char> inBuffer, outBuffer;
  try {
    inBuffer.resize(ZSTD_DStreamInSize());
    outBuffer.resize(ZSTD_DStreamOutSize());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "[Patcher] OOM allocating zstd buffers\n");
    return false;
  }
  if (!stream || ZSTD_isError(ZSTD_initDStream(stream.get()))) {
    std::fprintf(stderr, "[Patcher] OOM allocating zstd buffers\n");
    return false;
  }
  const std::uint64_t start = total;
  // Non-zero while a frame is unfinished; an empty package holds no frame and counts as cut.
  std::size_t pending = 1;
  for (;;) {
    const std::size_t count = std::fread(inBuffer.data(), 1, inBuffer.size(), input);
    if (count == 0 && std::ferror(input)) {
      std::fprintf(stderr, "[Patcher] zstd read error\n");
      return false;
    }
    ZSTD_inBuffer in{inBuffer.data(), count, 0};
    // At the end of the input, drain what the decoder still holds of an unfinished frame.
    const bool finishing = count == 0;
    while (finishing ? pending != 0 : in.pos < in.size) {
      ZSTD_outBuffer out{outBuffer.data(), outBuffer.size(), 0};
      const std::size_t result = ZSTD_decompressStream(stream.get(), &out, &in);
      if (ZSTD_isError(result)) {
        std::fprintf(stderr,
                     finishing ? "[Patcher] zstd finish error: %s\n" : "[Patcher] zstd error: %s\n",
                     ZSTD_getErrorName(result));
        return false;
      }
      // A small package may expand without end: nothing beyond the declared archive is written.
      if (out.pos > maxOutput - (total - start)) {
        std::fprintf(stderr, "[Patcher] zstd output exceeds the declared %llu bytes\n",
                     static_cast<unsigned long long>(maxOutput));
        return false;
      }
      if (!writeAll(output, outBuffer.data(), out.pos)) {
        std::fprintf(stderr, "[Patcher] zstd write failed\n");
        return false;
      }
      total += out.pos;
      if (finishing && out.pos == 0) break;
      pending = result;
    }
    if (finishing) break;
  }
  if (pending != 0) {
    std::fprintf(stderr, "[Patcher] zstd frame incomplete: package cut short\n");
    return false;
  }
  // Skippable frames alone decode to nothing: that is no archive.
  if (total == start) {
    std::fprintf(stderr, "[Patcher] zstd package holds no data frame\n");
    return false;
  }
  return true;
}

int decompressPackage(const char* inputPath, const char* outputPath, std::uint64_t maxOutput) {
  File input(std::fopen(inputPath, "rbe"));
  if (!input) {
    std::fprintf(stderr, "[Patcher] Cannot open %s\n", inputPath);
    return -1;
  }
  OutputFile output(outputPath);
  if (!output) {
    std::fprintf(stderr, "[Patcher] Cannot create %s\n", outputPath);
    return -1;
  }
  std::uint64_t total = 0;
  if (!decompressStream(input.get(), output.get(), maxOutput, total)) return -1;
  if (!output.complete()) {
    std::fprintf(stderr, "[Patcher] zstd write failed\n");
    return -1;
  }
  std::fprintf(stderr, "[Patcher] zstd decompressed -> %llu bytes\n",
               static_cast<unsigned long long>(total));
  return 0;
}

int decompressFull(const char* inputPath, const char* outputPath, std::uint8_t digest[32],
                   std::uint64_t maxOutput) {
  const int result = decompressPackage(inputPath, outputPath, maxOutput);
  if (result == 0) sha256File(outputPath, digest);
  return result;
}

}  // namespace tindrel
