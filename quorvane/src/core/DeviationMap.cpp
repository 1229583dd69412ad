#include "core/DeviationMap.h"

#include <cmath>

void DeviationMap::insertOrAssign(const PageId& page, double value) {
  m_values.insert_or_assign(page, value);
  m_stale = true;
}

void DeviationMap::remove(const PageId& page) {
  m_values.erase(page);
  m_stale = true;
}

void DeviationMap::clear() {
  m_values.clear();
  m_stale = false;
  m_meanValue = 0;
  m_standardDeviation = 0;
}

double DeviationMap::deviationOf(const PageId& page) {
  const auto it = m_values.find(page);
  if (it == m_values.end()) return -1.0;
  if (m_values.size() < 2) return 0.0;
  if (std::isnan(it->second)) return -1.0;
  updateStatistics();
  return std::abs(it->second - m_meanValue);
}

double DeviationMap::getMeanValue() {
  updateStatistics();
  return m_meanValue;
}

double DeviationMap::getStandardDeviation() {
  updateStatistics();
  return m_standardDeviation;
}

void DeviationMap::updateStatistics() {
  if (!m_stale) return;
  double sum = 0;
  int count = 0;
  for (const auto& [page, value] : m_values) {
    if (std::isnan(value)) continue;
    sum += value;
    ++count;
  }
  m_meanValue = count == 0 ? 0.0 : sum / count;
  double squares = 0;
  for (const auto& [page, value] : m_values) {
    if (!std::isnan(value)) squares += (value - m_meanValue) * (value - m_meanValue);
  }
  m_standardDeviation = count < 2 ? 0.0 : std::sqrt(squares / (count - 1));
  m_stale = false;
}
