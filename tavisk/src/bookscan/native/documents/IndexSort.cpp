/*
 * Sorts indices by the values they point to, leaving the values in place. Quicksort does the main
 * work, insertion sort finishes ranges of up to 16 entries, and heapsort takes over a range once
 * the depth allowance is used up, which bounds the worst case. All three compare through before(),
 * so NaNs end up last whichever one runs.
 */
#include "bookscan/native/documents/IndexSort.h"

#include <cmath>
#include <numeric>
#include <utility>

namespace quendal::bookscan::native_spread {
namespace {

// a < b, with NaN after every number and NaNs equal to each other.
inline bool before(double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

// Moves `element` into the heap index[base..base + length) from `hole`: the hole runs down to a
// leaf along the greater children, then the element rises while its parent is before it.
void adjustHeap(const std::vector<double>& values, int32_t* heap, int hole, int length,
                int32_t element) {
  const int top = hole;
  int child = hole;
  while (child < (length - 1) / 2) {
    child = 2 * (child + 1);
    if (before(values[heap[child]], values[heap[child - 1]])) --child;
    heap[hole] = heap[child];
    hole = child;
  }
  // With an even length the last parent has only a left child, which the loop above skips: for
  // length 6 that is parent 2 with child 5.
  if ((length & 1) == 0 && child == (length - 2) / 2) {
    child = 2 * (child + 1);
    heap[hole] = heap[child - 1];
    hole = child - 1;
  }
  const double value = values[element];
  int parent = (hole - 1) / 2;
  // The climb stops at the starting hole, as entries above it aren't part of this heap yet while
  // it is being built.
  while (hole > top && before(values[heap[parent]], value)) {
    heap[hole] = heap[parent];
    hole = parent;
    parent = (hole - 1) / 2;
  }
  heap[hole] = element;
}

void heapSort(const std::vector<double>& values, int32_t* heap, int length) {
  for (int parent = length / 2 - 1; parent >= 0; --parent)
    adjustHeap(values, heap, parent, length, heap[parent]);
  for (int last = length - 1; last > 0; --last) {
    const int32_t element = heap[last];
    heap[last] = heap[0];
    adjustHeap(values, heap, 0, last, element);
  }
}

void insertionSort(const std::vector<double>& values, std::vector<int32_t>& index, int lo, int hi) {
  for (int k = lo + 1; k <= hi; ++k) {
    const int32_t element = index[k];
    const double value = values[element];
    int j = k;
    // The strict comparison leaves equal values in their order.
    while (j > lo && before(value, values[index[j - 1]])) {
      index[j] = index[j - 1];
      --j;
    }
    index[j] = element;
  }
}

}  // namespace

void sortIndicesByValue(IndexSortContext context, int lo, int hi, int depth) {
  const std::vector<double>& values = context.values;
  std::vector<int32_t>& index = context.index;
  const auto valueAt = [&](int k) { return values[index[k]]; };
  while (lo < hi) {
    if (depth < 0) {
      heapSort(values, index.data() + lo, hi - lo + 1);
      return;
    }
    if (hi - lo <= 15) {
      insertionSort(values, index, lo, hi);
      return;
    }
    const int mid = lo + (hi - lo) / 2;
    // After these three swaps the value at lo is not after the pivot and the one at hi not before
    // it, so the scans below stop inside the range without bounds tests.
    if (before(valueAt(mid), valueAt(lo))) std::swap(index[mid], index[lo]);
    if (before(valueAt(hi), valueAt(mid))) std::swap(index[hi], index[mid]);
    if (before(valueAt(mid), valueAt(lo))) std::swap(index[mid], index[lo]);
    const double pivot = valueAt(mid);
    std::swap(index[mid], index[hi - 1]);
    int i = lo;
    int j = hi - 1;
    for (;;) {
      while (before(valueAt(++i), pivot)) {
      }
      while (before(pivot, valueAt(--j))) {
      }
      if (i >= j) break;
      std::swap(index[i], index[j]);
    }
    std::swap(index[i], index[hi - 1]);
    --depth;
    // The left part recurses and the right part continues in the loop, both with the reduced
    // depth.
    sortIndicesByValue(context, lo, i - 1, depth);
    lo = i + 1;
  }
}

std::vector<int32_t> sortedIndicesByValue(const std::vector<double>& values) {
  std::vector<int32_t> index(values.size());
  std::iota(index.begin(), index.end(), 0);
  const int n = static_cast<int>(values.size());
  if (n >= 2) {
    int d = 0;
    // d counts the halvings until at most 3 remain: 100, 50, 25, 12, 6 give d = 5, so a depth of
    // 12.
    for (int m = n; m > 3; m /= 2) ++d;
    sortIndicesByValue({values, index}, 0, n - 1, 2 * d + 2);
  }
  return index;
}

}  // namespace quendal::bookscan::native_spread
