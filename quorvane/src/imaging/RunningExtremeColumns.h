#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/VectorClones.h"

namespace imageproc {

// out[i] = Combine(a[i], b[i]) for whole rows: contiguous, so the loop vectorises.
template <typename T, typename Combine>
QUORVANE_VECTOR_CLONES void combineRows(const T* __restrict a, const T* __restrict b,
                                        T* __restrict out, int length) {
  for (int i = 0; i < length; ++i) {
    out[i] = Combine::pick(a[i], b[i]);
  }
}

// out[i] = Combine over a[i], b[i] and c[i]: one pass where two would read out again.
template <typename T, typename Combine>
QUORVANE_VECTOR_CLONES void combineRows(const T* __restrict a, const T* __restrict b,
                                        const T* __restrict c, T* __restrict out, int length) {
  for (int i = 0; i < length; ++i) {
    out[i] = Combine::pick(Combine::pick(a[i], b[i]), c[i]);
  }
}

// The column pass of a separable brick filter: output row y (0 .. outRows - 1) is Combine over
// input rows y .. y + windowRows - 1, element by element. Input rows come from
// produceRow(r, row) as the pass needs them, into a ring of 2 * windowRows - 1 rows, so no
// image-sized intermediate is ever allocated or touched. Outputs come in blocks of windowRows:
// every window of a block holds the middle row c of the block's input span, and running
// extremes from c upward and downward give each output with one more combination, whatever
// the window height. outRow(y) gives output row y's elements.
template <typename T, typename Combine, typename ProduceRow, typename OutRow>
void runningExtremeColumns(int rowLength, int outRows, int windowRows, ProduceRow&& produceRow,
                           OutRow&& outRow) {
  if (windowRows == 1) {
    for (int y = 0; y < outRows; ++y) {
      produceRow(y, outRow(y));
    }
    return;
  }
  const size_t length = size_t(rowLength);
  if (windowRows <= 3) {
    // Short windows: each output combines its input rows directly, in one pass.
    std::vector<T> few(size_t(windowRows) * length);
    auto fewRow = [&](int r) { return few.data() + size_t(r % windowRows) * length; };
    for (int r = 0; r < windowRows - 1; ++r) {
      produceRow(r, fewRow(r));
    }
    for (int y = 0; y < outRows; ++y) {
      produceRow(y + windowRows - 1, fewRow(y + windowRows - 1));
      if (windowRows == 2) {
        combineRows<T, Combine>(fewRow(y), fewRow(y + 1), outRow(y), rowLength);
      } else {
        combineRows<T, Combine>(fewRow(y), fewRow(y + 1), fewRow(y + 2), outRow(y), rowLength);
      }
    }
    return;
  }
  const int span = 2 * windowRows - 1;
  std::vector<T> ring(size_t(span) * length);
  std::vector<T> ext(size_t(span) * length);
  std::vector<const T*> extRows(static_cast<size_t>(span));
  auto ringRow = [&](int r) { return ring.data() + size_t(r % span) * length; };
  int produced = 0;
  for (int b0 = 0; b0 < outRows; b0 += windowRows) {
    const int b1 = std::min(b0 + windowRows, outRows) - 1;
    const int first = b0;
    const int last = b1 + windowRows - 1;
    for (; produced <= last; ++produced) {
      produceRow(produced, ringRow(produced));
    }
    const int c = (first + last) >> 1;
    auto extRow = [&](int r) { return ext.data() + size_t(r - first) * length; };
    extRows[size_t(c - first)] = ringRow(c);
    for (int r = c - 1; r >= first; --r) {
      combineRows<T, Combine>(ringRow(r), extRows[size_t(r + 1 - first)], extRow(r), rowLength);
      extRows[size_t(r - first)] = extRow(r);
    }
    for (int r = c + 1; r <= last; ++r) {
      combineRows<T, Combine>(ringRow(r), extRows[size_t(r - 1 - first)], extRow(r), rowLength);
      extRows[size_t(r - first)] = extRow(r);
    }
    for (int y = b0; y <= b1; ++y) {
      combineRows<T, Combine>(extRows[size_t(y - first)],
                              extRows[size_t(y + windowRows - 1 - first)], outRow(y), rowLength);
    }
  }
}

}  // namespace imageproc
