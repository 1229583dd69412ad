#include "LzmaSection.h"

#include <string>

#include "VcdiffVarint.h"

namespace tindrel::vcdiff {

LzmaSection::~LzmaSection() {
  if (started_) lzma_end(&stream_);
}

void LzmaSection::decode(const ByteBuffer& section, std::uint64_t maximumLength, ByteBuffer& out) {
  const std::uint8_t* cursor = section.data();
  const std::uint8_t* end = cursor + section.size();
  const std::uint64_t length = readVarint(cursor, end);
  if (length > maximumLength) throw VcdiffError(kInvalidInput, "compressed section too long");
  out.resize(static_cast<std::size_t>(length));
  if (!started_) {
    if (lzma_stream_decoder(&stream_, UINT64_MAX, 0) != LZMA_OK) {
      throw VcdiffError(kInvalidInput, "cannot start the LZMA decoder");
    }
    started_ = true;
  }
  stream_.next_in = cursor;
  stream_.avail_in = static_cast<std::size_t>(end - cursor);
  stream_.next_out = out.data();
  stream_.avail_out = out.size();
  lzma_ret result = LZMA_OK;
  // Each section ends on a flush point of the stream: all its bytes decode to exactly `length`.
  while (result == LZMA_OK && (stream_.avail_in > 0 || stream_.avail_out > 0)) {
    const std::size_t before = stream_.avail_in + stream_.avail_out;
    result = lzma_code(&stream_, LZMA_RUN);
    if (result == LZMA_OK && stream_.avail_in + stream_.avail_out == before) break;
  }
  if ((result != LZMA_OK && result != LZMA_STREAM_END) || stream_.avail_out != 0 ||
      stream_.avail_in != 0) {
    throw VcdiffError(kInvalidInput,
                      "damaged LZMA section (liblzma code " + std::to_string(result) + ")");
  }
}

}  // namespace tindrel::vcdiff
