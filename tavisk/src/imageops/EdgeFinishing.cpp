#include "imageops/EdgeFinishing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/WidthCopies.h"

namespace tavisk {
namespace {

// A vector of the processor's width at a time (WidthCopies.h). On 0/255 masks the maximum is OR,
// the minimum AND.
#define TAVISK_AT(p) (*reinterpret_cast<const typename VectorsOf<Width>::BytesAt*>(p))
#define TAVISK_STORE(p, v) std::memcpy((p), &(v), Width)

// out[x] = padded[x] | .. | padded[x + 4]: the row with two pixels of 0 before it.
template <int Width>
[[gnu::always_inline]] inline void dilateAcrossIn(const uint8_t* padded, int width, uint8_t* out) {
  for (int x = 0; x < width; x += Width) {
    const uint8_t* p = padded + x;
    const auto v =
        TAVISK_AT(p) | TAVISK_AT(p + 1) | TAVISK_AT(p + 2) | TAVISK_AT(p + 3) | TAVISK_AT(p + 4);
    TAVISK_STORE(out + x, v);
  }
}

// out[x] = padded[x] & padded[x + 1] & padded[x + 2]: the row with one pixel of 255 before it.
template <int Width>
[[gnu::always_inline]] inline void erodeAcrossIn(const uint8_t* padded, int width, uint8_t* out) {
  for (int x = 0; x < width; x += Width) {
    const uint8_t* p = padded + x;
    const auto v = TAVISK_AT(p) & TAVISK_AT(p + 1) & TAVISK_AT(p + 2);
    TAVISK_STORE(out + x, v);
  }
}

// out = OR of five rows.
template <int Width>
[[gnu::always_inline]] inline void dilateDownIn(const uint8_t* const* rows, int width,
                                                uint8_t* out) {
  for (int x = 0; x < width; x += Width) {
    const auto v = TAVISK_AT(rows[0] + x) | TAVISK_AT(rows[1] + x) | TAVISK_AT(rows[2] + x) |
                   TAVISK_AT(rows[3] + x) | TAVISK_AT(rows[4] + x);
    TAVISK_STORE(out + x, v);
  }
}

// out = AND of three rows.
template <int Width>
[[gnu::always_inline]] inline void erodeDownIn(const uint8_t* const* rows, int width,
                                               uint8_t* out) {
  for (int x = 0; x < width; x += Width) {
    const auto v = TAVISK_AT(rows[0] + x) & TAVISK_AT(rows[1] + x) & TAVISK_AT(rows[2] + x);
    TAVISK_STORE(out + x, v);
  }
}

// row &= ~mask.
template <int Width>
[[gnu::always_inline]] inline void clearWhereIn(uint8_t* row, const uint8_t* mask, int width) {
  for (int x = 0; x < width; x += Width) {
    const auto v = TAVISK_AT(row + x) & ~TAVISK_AT(mask + x);
    TAVISK_STORE(row + x, v);
  }
}

#undef TAVISK_AT
#undef TAVISK_STORE

TAVISK_WIDTH_COPIES(void, dilateAcrossCopy, dilateAcrossIn,
                    (const uint8_t* padded, int width, uint8_t* out), (padded, width, out))
TAVISK_WIDTH_COPIES(void, erodeAcrossCopy, erodeAcrossIn,
                    (const uint8_t* padded, int width, uint8_t* out), (padded, width, out))
TAVISK_WIDTH_COPIES(void, dilateDownCopy, dilateDownIn,
                    (const uint8_t* const* rows, int width, uint8_t* out), (rows, width, out))
TAVISK_WIDTH_COPIES(void, erodeDownCopy, erodeDownIn,
                    (const uint8_t* const* rows, int width, uint8_t* out), (rows, width, out))
TAVISK_WIDTH_COPIES(void, clearWhereCopy, clearWhereIn,
                    (uint8_t * row, const uint8_t* mask, int width), (row, mask, width))

}  // namespace

void finishEdges(const cv::Mat& edges, const cv::Mat& strongColours, cv::Mat& finished) {
  // OpenCV's filters read the pixels around a view, which this does not.
  CV_Assert(edges.type() == CV_8UC1 && strongColours.type() == CV_8UC1 &&
            edges.size() == strongColours.size() && !edges.isSubmatrix() &&
            !strongColours.isSubmatrix());
  const int rows = edges.rows;
  const int columns = edges.cols;
  finished.create(edges.size(), CV_8UC1);
  const auto dilateAcross = TAVISK_WIDEST_COPY(dilateAcrossCopy);
  const auto erodeAcross = TAVISK_WIDEST_COPY(erodeAcrossCopy);
  const auto dilateDown = TAVISK_WIDEST_COPY(dilateDownCopy);
  const auto erodeDown = TAVISK_WIDEST_COPY(erodeDownCopy);
  const auto clearWhere = TAVISK_WIDEST_COPY(clearWhereCopy);
  // Rows padded to whole vectors of the widest copy, which whole vectors of any copy fill.
  constexpr int kVector = 64;
  const int wide = (columns + kVector - 1) / kVector * kVector;
  // Rows with their outside: 0 for the dilations (two pixels each side), 255 for the erosion
  // (one), and room for whole vectors. Only the image's own pixels are ever written.
  std::vector<uint8_t> dilating(wide + 4 + kVector, 0);
  std::vector<uint8_t> eroding(wide + 2 + kVector, 255);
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
