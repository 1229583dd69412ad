#pragma once

#include <unordered_map>

#include "core/PageId.h"

// A stage's deviation value per page (NaN allowed), with the mean and standard deviation of
// the values cached until a value changes. Calls on one map must not overlap.
class DeviationMap {
 public:
  // Marks the statistics stale.
  void insertOrAssign(const PageId& page, double value);

  // |value - mean|; -1 for a page without a value or with a NaN one; 0 while the map holds
  // fewer than two values.
  double deviationOf(const PageId& page);

  double getMeanValue();
  double getStandardDeviation();

 private:
  void updateStatistics();

  std::unordered_map<PageId, double, PageIdHash> m_values;
  bool m_stale = false;
  double m_meanValue = 0;
  double m_standardDeviation = 0;
};
