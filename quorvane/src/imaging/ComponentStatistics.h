#pragma once

#include <climits>
#include <cstdint>
#include <vector>

namespace imageproc {

class ConnectivityMap;

// Pixel count and bounding box (inclusive) of one label of a connectivity map.
struct ComponentStatistics {
  uint32_t count = 0;
  int top = INT_MAX;
  int left = INT_MAX;
  int bottom = INT_MIN;
  int right = INT_MIN;

  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// Indexed by label, 0 (background) included.
std::vector<ComponentStatistics> componentStatistics(const ConnectivityMap& map);

}  // namespace imageproc
