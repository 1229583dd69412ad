/*
 * Compresses an image as PNG scanlines in bands of rows, each band on its own thread with its own
 * deflate stream. The joined result is valid only if the blocks stay in band order and just the
 * last band finishes the stream. Each block carries its checksum and raw length, from which the
 * checksum of the whole is worked out without reading the pixels again.
 */
#include "utils/StampDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <future>
#include <memory>
#include <stdexcept>

namespace BinaryImageEncoding {
namespace {

constexpr int kOutputChunk = 65536;

int bytesPerPixel(const QImage& image) {
  return image.format() == QImage::Format_Grayscale8 ? 1 : 3;
}

// Owns the deflate stream so every exit releases it.
class RawDeflater {
 public:
  RawDeflater() {
    // The negative window size asks for raw deflate, without the header and trailer that would
    // break the joined stream between bands.
    if (deflateInit2(&stream_, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) {
      throw std::runtime_error("Unable to initialize stamp PNG compression");
    }
  }
  ~RawDeflater() { deflateEnd(&stream_); }
  RawDeflater(const RawDeflater&) = delete;
  RawDeflater& operator=(const RawDeflater&) = delete;

  // Feeds the bytes (none for the final flush) and appends everything deflate produces.
  void feed(const Bytef* data, uInt size, int flush, QByteArray& out) {
    stream_.next_in = const_cast<Bytef*>(data);
    stream_.avail_in = size;
    bool full = false;
    int status = Z_OK;
    do {
      stream_.next_out = output_;
      stream_.avail_out = kOutputChunk;
      status = deflate(&stream_, flush);
      if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
        throw std::runtime_error("Stamp PNG compression failed");
      }
      // Z_BUF_ERROR only says no progress was possible, which ends the drain below.
      const int produced = kOutputChunk - static_cast<int>(stream_.avail_out);
      out.append(reinterpret_cast<const char*>(output_), produced);
      // A completely filled buffer may mean that deflate still holds output, so the loop runs
      // again even when all input is used up.
      full = stream_.avail_out == 0;
    } while (stream_.avail_in > 0 || (full && status != Z_STREAM_END));
  }

 private:
  z_stream stream_{};
  Bytef output_[kOutputChunk];
};

}  // namespace

StampDeflateBlock deflateBand(const QImage& image, int firstRow, int endRow, bool lastBand) {
  StampDeflateBlock block;
  auto deflater = std::make_unique<RawDeflater>();
  const qsizetype rowBytes = qsizetype(image.width()) * bytesPerPixel(image);
  // The extra first byte stays 0, the PNG filter type None, while each row overwrites the bytes
  // after it.
  std::vector<Bytef> row(rowBytes + 1, 0);
  for (int y = firstRow; y < endRow; ++y) {
    // Copies the pixel bytes only: QImage pads its rows to four bytes, and that padding must not
    // enter the stream.
    std::copy_n(image.constScanLine(y), rowBytes, row.begin() + 1);
    block.checksum = adler32(block.checksum, row.data(), uInt(row.size()));
    block.rawLength += row.size();
    deflater->feed(row.data(), uInt(row.size()), Z_NO_FLUSH, block.compressed);
  }
  // A sync flush ends on a byte boundary without marking the end of the stream, so the next band
  // can follow directly.
  deflater->feed(nullptr, 0, lastBand ? Z_FINISH : Z_SYNC_FLUSH, block.compressed);
  return block;
}

int stampBandCount(unsigned hardwareThreads) { return std::clamp(int(hardwareThreads / 2), 1, 4); }

std::vector<BandRows> stampBandRows(int height, int bandCount) {
  std::vector<BandRows> bands;
  bands.reserve(bandCount);
  for (int k = 0; k < bandCount; ++k) {
    // Each band ends where the next begins, whatever the rounding: 10 rows in 4 bands give 0-2,
    // 2-5, 5-7 and 7-10. With fewer rows than bands some are empty, which adds only flush bytes.
    bands.emplace_back(height * k / bandCount, height * (k + 1) / bandCount);
  }
  return bands;
}

std::vector<StampDeflateBlock> deflateBands(const QImage& image, int bandCount) {
  const std::vector<BandRows> bands = stampBandRows(image.height(), bandCount);
  std::vector<std::future<StampDeflateBlock>> tasks;
  tasks.reserve(bands.size());
  for (int k = 0; k < bandCount; ++k) {
    // The tasks share the image and the band list by reference, but k must be copied because the
    // loop goes on changing it.
    tasks.push_back(std::async(std::launch::async, [&image, &bands, k, bandCount] {
      return deflateBand(image, bands[k].first, bands[k].second, k + 1 == bandCount);
    }));
  }
  // Every task is waited for before leaving, so none outlives the image it reads.
  std::vector<StampDeflateBlock> blocks;
  blocks.reserve(bands.size());
  std::exception_ptr firstFailure;
  for (auto& task : tasks) {
    try {
      blocks.push_back(task.get());
    } catch (...) {
      // Later failures are dropped, but the loop keeps waiting for the remaining bands.
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
  return blocks;
}

std::uint32_t combinedAdler32(const std::vector<StampDeflateBlock>& blocks) {
  // 1 is the Adler-32 of no bytes, so an empty band leaves the sum unchanged.
  uLong adler = 1;
  for (const StampDeflateBlock& block : blocks) {
    adler = adler32_combine64(adler, block.checksum, z_off64_t(block.rawLength));
  }
  return std::uint32_t(adler);
}

}  // namespace BinaryImageEncoding
