#pragma once

#include <functional>
#include <unordered_map>

#include "core/PageId.h"

// A stage's deviation value per page (NaN allowed), with the mean and standard deviation of
// the values cached until a value changes. The owner changes and reads it only under its own
// lock; the callback, which computes a page's current value from the owner's records, runs
// under that lock too.
class DeviationMap {
 public:
  using Callback = std::function<double(const PageId&)>;

  DeviationMap() = default;
  explicit DeviationMap(Callback callback) : m_callback(std::move(callback)) {}

  // Marks the statistics stale.
  void insertOrAssign(const PageId& page, double value);
  // Stores the callback's present value for the page.
  void refresh(const PageId& page) { insertOrAssign(page, m_callback(page)); }
  void remove(const PageId& page);
  // Forgets every value; the mean is 0 again.
  void clear();

  // |value - mean|; -1 for a page without a value or with a NaN one; 0 while the map holds
  // fewer than two values.
  double deviationOf(const PageId& page);

  double getMeanValue();
  double getStandardDeviation();

 private:
  void updateStatistics();

  Callback m_callback;
  std::unordered_map<PageId, double, PageIdHash> m_values;
  bool m_stale = false;
  double m_meanValue = 0;
  double m_standardDeviation = 0;
};
