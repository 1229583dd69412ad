/*
 * Gathers the size and extent of every label in one pass over the map.
 */
#include "imaging/ComponentStatistics.h"

#include <algorithm>

#include "imaging/ConnectivityMap.h"

namespace imageproc {

std::vector<ComponentStatistics> componentStatistics(const ConnectivityMap& map) {
  // The extra slot lets labels index directly, background included. A label that has no pixels
  // keeps count 0 and its inverted starting box.
  std::vector<ComponentStatistics> stats(size_t(map.maxLabel()) + 1);
  const QSize size = map.size();
  for (int y = 0; y < size.height(); ++y) {
    const uint32_t* row = map.data() + ptrdiff_t(y) * map.stride();
    for (int x = 0; x < size.width(); ++x) {
      ComponentStatistics& s = stats[row[x]];
      ++s.count;
      s.top = std::min(s.top, y);
      s.left = std::min(s.left, x);
      s.bottom = std::max(s.bottom, y);
      s.right = std::max(s.right, x);
    }
  }
  return stats;
}

}  // namespace imageproc
