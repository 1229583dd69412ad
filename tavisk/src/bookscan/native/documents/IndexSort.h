#pragma once

// Sorts indices by the values they name, NaN last. The order of equal values is part of the
// contract: callers that break ties by position rely on this exact introspective sort.

#include <cstdint>
#include <vector>

namespace quendal::bookscan::native_spread {

struct IndexSortContext {
  const std::vector<double>& values;
  std::vector<int32_t>& index;  // permuted in place
};

// Sorts index[lo..hi] (both inclusive) so that values[index[k]] ascend; heap sort once `depth`
// runs out.
void sortIndicesByValue(IndexSortContext context, int lo, int hi, int depth);

// The call every user makes: the indices 0 .. n - 1 of `values`, sorted with the depth budget
// 2 d + 2, d the number of halvings of n while it exceeds 3.
std::vector<int32_t> sortedIndicesByValue(const std::vector<double>& values);

}  // namespace quendal::bookscan::native_spread
