// Sections of VCDIFF windows compressed with xdelta3's LZMA secondary compressor. Each section
// holds its decoded length as a VCDIFF integer and a piece of one xz stream per section kind
// that runs on across the windows of the patch, so the decoder keeps its state between them.
#pragma once

#include <lzma.h>

#include <cstdint>

#include "ByteBuffer.h"

namespace tindrel::vcdiff {

class LzmaSection {
 public:
  LzmaSection() = default;
  ~LzmaSection();
  LzmaSection(const LzmaSection&) = delete;
  LzmaSection& operator=(const LzmaSection&) = delete;

  // Replaces `out` with the decoded section; throws VcdiffError when it is damaged or longer
  // than `maximumLength`.
  void decode(const ByteBuffer& section, std::uint64_t maximumLength, ByteBuffer& out);

 private:
  lzma_stream stream_ = LZMA_STREAM_INIT;
  bool started_ = false;
};

}  // namespace tindrel::vcdiff
