#pragma once

#include <functional>

#include "core/DeviationMap.h"
#include "core/PageOrderProvider.h"

// Unfinished pages first, then by decreasing deviation from the stage's mean.
class OrderByDeviationProvider : public PageOrderProvider {
 public:
  // A page's deviation, or -1 for a page without one.
  using DeviationSource = std::function<double(const PageId&)>;

  // The map belongs to the stage and must outlive the provider; nothing may change it while
  // pages are ordered.
  explicit OrderByDeviationProvider(DeviationMap& deviationMap)
      : m_deviationOf(
            [&deviationMap](const PageId& page) { return deviationMap.deviationOf(page); }) {}
  // A source that may be read while stage workers change the deviations (a stage's settings,
  // which lock their own mutex).
  explicit OrderByDeviationProvider(DeviationSource deviationOf)
      : m_deviationOf(std::move(deviationOf)) {}

  bool precedes(const PageId& lhsPage, bool lhsIncomplete, const PageId& rhsPage,
                bool rhsIncomplete) const override;

 private:
  DeviationSource m_deviationOf;
};
