#include "imageops/EdgeFinishing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/CpuClones.h"
#include "imageops/ByteLanes.h"

namespace tavisk {
namespace {

// 64 pixels a vector (`ByteLanes`). On 0/255 masks the maximum is OR, the minimum AND.

// out[x] = padded[x] | .. | padded[x + 4]: the row with two pixels of 0 before it.
TAVISK_AVX512_CLONES void dilateAcross(const uint8_t* padded, int width, uint8_t* out) {
  for (int x = 0; x < width; x += kByteLanes) {
    const uint8_t* p = padded + x;
    const ByteLanes v = TAVISK_BYTES_AT(p) | TAVISK_BYTES_AT(p + 1) | TAVISK_BYTES_AT(p + 2) |
                        TAVISK_BYTES_AT(p + 3) | TAVISK_BYTES_AT(p + 4);
    std::memcpy(out + x, &v, sizeof(v));
  }
}

// out[x] = padded[x] & padded[x + 1] & padded[x + 2]: the row with one pixel of 255 before it.
TAVISK_AVX512_CLONES void erodeAcross(const uint8_t* padded, int width, uint8_t* out) {
  for (int x = 0; x < width; x += kByteLanes) {
    const uint8_t* p = padded + x;
    const ByteLanes v = TAVISK_BYTES_AT(p) & TAVISK_BYTES_AT(p + 1) & TAVISK_BYTES_AT(p + 2);
    std::memcpy(out + x, &v, sizeof(v));
  }
}

// out = OR of five rows.
TAVISK_AVX512_CLONES void dilateDown(const uint8_t* const* rows, int width, uint8_t* out) {
  for (int x = 0; x < width; x += kByteLanes) {
    const ByteLanes v = TAVISK_BYTES_AT(rows[0] + x) | TAVISK_BYTES_AT(rows[1] + x) |
                        TAVISK_BYTES_AT(rows[2] + x) | TAVISK_BYTES_AT(rows[3] + x) |
                        TAVISK_BYTES_AT(rows[4] + x);
    std::memcpy(out + x, &v, sizeof(v));
  }
}

// out = AND of three rows.
TAVISK_AVX512_CLONES void erodeDown(const uint8_t* const* rows, int width, uint8_t* out) {
  for (int x = 0; x < width; x += kByteLanes) {
    const ByteLanes v =
        TAVISK_BYTES_AT(rows[0] + x) & TAVISK_BYTES_AT(rows[1] + x) & TAVISK_BYTES_AT(rows[2] + x);
    std::memcpy(out + x, &v, sizeof(v));
  }
}

// row &= ~mask.
TAVISK_AVX512_CLONES void clearWhere(uint8_t* row, const uint8_t* mask, int width) {
  for (int x = 0; x < width; x += kByteLanes) {
    const ByteLanes v = TAVISK_BYTES_AT(row + x) & ~TAVISK_BYTES_AT(mask + x);
    std::memcpy(row + x, &v, sizeof(v));
  }
}

}  // namespace

void finishEdges(const cv::Mat& edges, const cv::Mat& strongColours, cv::Mat& finished) {
  // OpenCV's filters read the pixels around a view, which this does not.
  CV_Assert(edges.type() == CV_8UC1 && strongColours.type() == CV_8UC1 &&
            edges.size() == strongColours.size() && !edges.isSubmatrix() &&
            !strongColours.isSubmatrix());
  const int rows = edges.rows;
  const int columns = edges.cols;
  finished.create(edges.size(), CV_8UC1);
  const int wide = (columns + kByteLanes - 1) / kByteLanes * kByteLanes;
  // Rows with their outside: 0 for the dilations (two pixels each side), 255 for the erosion
  // (one), and room for whole vectors. Only the image's own pixels are ever written.
  std::vector<uint8_t> dilating(wide + 4 + kByteLanes, 0);
  std::vector<uint8_t> eroding(wide + 2 + kByteLanes, 255);
  // Rings of rows across: the mask dilated across (5 rows), the cleared edges dilated across
  // (5), the dilated edges eroded across (3); row y in slot y mod the ring's size.
  std::vector<uint8_t> maskAcross(static_cast<size_t>(5) * wide);
  std::vector<uint8_t> edgesAcross(static_cast<size_t>(5) * wide);
  std::vector<uint8_t> erodedAcross(static_cast<size_t>(3) * wide);
  std::vector<uint8_t> row(wide);
  const auto slot = [&](std::vector<uint8_t>& ring, int size, int y) {
    return ring.data() + static_cast<size_t>(y % size) * wide;
  };
  // The rows y - reach .. y + reach of a ring, those outside the image replaced by the nearest
  // inside (a row twice changes neither OR nor AND).
  const auto window = [&](std::vector<uint8_t>& ring, int size, int y, int reach,
                          const uint8_t** rowsOfRing) {
    for (int k = -reach; k <= reach; ++k) {
      rowsOfRing[k + reach] = slot(ring, size, std::clamp(y + k, 0, rows - 1));
    }
  };
  const uint8_t* five[5];
  const uint8_t* three[3];
  // Each step needs rows up to two (the erosion one) below its own from the step before.
  // Most rows have no strong colour at all: their mask needs no dilation, and edges with none
  // within reach need no clearing.
  int lastStrong = -1;
  for (int i = 0; i < rows + 5; ++i) {
    if (i < rows) {
      const uint8_t* strong = strongColours.ptr<uint8_t>(i);
      if (std::memchr(strong, 255, columns) != nullptr) {
        std::memcpy(dilating.data() + 2, strong, columns);
        dilateAcross(dilating.data(), wide, slot(maskAcross, 5, i));
        lastStrong = i;
      } else {
        std::memset(slot(maskAcross, 5, i), 0, wide);
      }
    }
    const int cleared = i - 2;
    if (cleared >= 0 && cleared < rows) {
      std::memcpy(dilating.data() + 2, edges.ptr<uint8_t>(cleared), columns);
      if (lastStrong >= cleared - 2) {
        window(maskAcross, 5, cleared, 2, five);
        dilateDown(five, wide, row.data());
        clearWhere(dilating.data() + 2, row.data(), wide);
      }
      dilateAcross(dilating.data(), wide, slot(edgesAcross, 5, cleared));
    }
    const int dilated = cleared - 2;
    if (dilated >= 0 && dilated < rows) {
      window(edgesAcross, 5, dilated, 2, five);
      dilateDown(five, wide, row.data());
      std::memcpy(eroding.data() + 1, row.data(), columns);
      erodeAcross(eroding.data(), wide, slot(erodedAcross, 3, dilated));
    }
    const int eroded = dilated - 1;
    if (eroded >= 0 && eroded < rows) {
      window(erodedAcross, 3, eroded, 1, three);
      erodeDown(three, wide, row.data());
      std::memcpy(finished.ptr<uint8_t>(eroded), row.data(), columns);
    }
  }
}

}  // namespace tavisk
