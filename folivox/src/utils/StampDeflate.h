#pragma once

// Parallel deflate of the image data of large book pages. Each band of rows is compressed as raw
// deflate from an empty window, all bands but the last ending on a sync flush, so the outputs
// concatenate into one deflate stream; a zlib header in front and the combined Adler-32 behind
// make it the zlib stream a PNG reader expects.

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <utility>
#include <vector>

namespace BinaryImageEncoding {

// Compressed output of one band of rows.
struct StampDeflateBlock {
  QByteArray compressed;        // raw deflate, no zlib header or trailer
  std::uint32_t checksum = 1;   // Adler-32 of the band's raw bytes, filter bytes included
  std::uint64_t rawLength = 0;  // raw bytes fed into the band
};

// A band of rows, first inclusive, end exclusive.
using BandRows = std::pair<int, int>;

// The zlib header of the joined stream: deflate with a 32 KiB window, fastest level.
inline constexpr char kStampZlibHeader[2] = {0x78, 0x01};

// Compresses rows [firstRow, endRow) of a Grayscale8 or RGB888 image (any other format counts
// three bytes per pixel) as PNG scanlines with filter None. Throws std::runtime_error when zlib
// cannot be set up or fails; lets std::bad_alloc pass.
StampDeflateBlock deflateBand(const QImage& image, int firstRow, int endRow, bool lastBand);

// Half the reported hardware threads, at least 1 and at most 4.
int stampBandCount(unsigned hardwareThreads);

// Row ranges of bandCount bands over height rows, in order, covering every row once.
std::vector<BandRows> stampBandRows(int height, int bandCount);

// Compresses the image in bandCount bands, each on its own thread, and returns the blocks in
// band order once every band has ended. Rethrows the failure of the earliest failed band.
std::vector<StampDeflateBlock> deflateBands(const QImage& image, int bandCount);

// The Adler-32 of the whole raw sequence, from the blocks' own checksums.
std::uint32_t combinedAdler32(const std::vector<StampDeflateBlock>& blocks);

}  // namespace BinaryImageEncoding
