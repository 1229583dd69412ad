// Decodes arbitrary bytes as a VCDIFF patch (with LZMA sections) against a fixed old archive.
// Refusals are the decoder's errors; anything else (a crash, a sanitizer report, a window
// written beyond its declared length) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzSource.h"
#include "MemoryFile.h"
#include "SourceBlocks.h"
#include "VcdiffDecoder.h"
#include "VcdiffError.h"

namespace {

// Enough for every seed; a patch that would write more is refused as the prepare phase does.
constexpr std::size_t kMaxOutput = 256 << 20;
struct TooLarge {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tindrel;
  static const fuzz::MemoryFile source(
      reinterpret_cast<const std::uint8_t*>(fuzz::patchSource().data()),
      fuzz::patchSource().size());
  SourceBlocks blocks(source.descriptor(), fuzz::patchSource().size());
  std::size_t read = 0, written = 0;
  vcdiff::VcdiffDecoder decoder(
      [&](std::uint8_t* buffer, std::size_t capacity) {
        const std::size_t count = std::min(capacity, size - read);
        std::memcpy(buffer, data + read, count);
        read += count;
        return count;
      },
      blocks,
      [&](const std::uint8_t*, std::size_t length) {
        if (length > vcdiff::VcdiffDecoder::kMaxWindow) __builtin_trap();
        written += length;
        if (written > kMaxOutput) throw TooLarge{};
      });
  try {
    decoder.decode();
  } catch (const vcdiff::VcdiffError&) {
  } catch (const SourceBlockError&) {
  } catch (const TooLarge&) {
  }
  return 0;
}
