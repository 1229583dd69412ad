// Decodes a VCDIFF delta (RFC 3284) as the xdelta3 tool writes it: its application header, its
// Adler-32 checksum of every target window, and sections compressed with LZMA. The patch is
// read piece by piece, the old archive block by block, and each target window is handed on
// as soon as it is decoded and checked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "LzmaSection.h"
#include "VcdiffAddressCache.h"

namespace tindrel {
class SourceBlocks;
}

namespace tindrel::vcdiff {

class VcdiffDecoder {
 public:
  // Fills up to `capacity` bytes; returns 0 at the end of the patch. May throw.
  using PatchReader = std::function<std::size_t(std::uint8_t* buffer, std::size_t capacity)>;
  // Takes one decoded target window. May throw.
  using TargetWriter = std::function<void(const std::uint8_t* bytes, std::size_t length)>;

  static constexpr std::size_t kInputPiece = 0x100000;
  // Larger than any window xdelta3 writes (at most 16 MiB); guards memory against bad patches.
  static constexpr std::uint64_t kMaxWindow = 64ull << 20;

  VcdiffDecoder(PatchReader reader, SourceBlocks& source, TargetWriter writer);

  // Decodes the whole patch; throws VcdiffError (or what the reader, source or writer throw).
  void decode();
  const std::vector<std::uint8_t>& applicationHeader() const { return applicationHeader_; }

 private:
  bool atEnd();
  std::uint8_t nextByte();
  std::uint64_t nextVarint();
  void nextBytes(std::uint8_t* out, std::size_t length);
  void readFileHeader();
  void readWindow(std::uint8_t windowIndicator);
  void unpackSection(ByteBuffer& section, bool compressed, LzmaSection& decoder);
  void runInstructions();
  void copy(std::uint64_t address, std::size_t size);

  PatchReader reader_;
  SourceBlocks& source_;
  TargetWriter writer_;

  ByteBuffer input_;
  std::size_t inputPos_ = 0;
  std::size_t inputEnd_ = 0;
  bool inputDone_ = false;

  int secondaryId_ = 0;
  std::vector<std::uint8_t> applicationHeader_;

  // The window being decoded.
  std::uint64_t sourceLength_ = 0;
  std::uint64_t sourcePosition_ = 0;
  ByteBuffer target_;
  std::size_t targetPos_ = 0;
  ByteBuffer data_, instructions_, addresses_, scratch_;
  VcdiffAddressCache cache_;
  // One secondary stream per section kind, running on across windows.
  LzmaSection dataDecoder_, instructionsDecoder_, addressesDecoder_;
};

}  // namespace tindrel::vcdiff
