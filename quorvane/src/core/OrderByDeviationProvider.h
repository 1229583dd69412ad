#pragma once

#include "core/DeviationMap.h"
#include "core/PageOrderProvider.h"

// Unfinished pages first, then by decreasing deviation from the stage's mean.
class OrderByDeviationProvider : public PageOrderProvider {
 public:
  // The map belongs to the stage and must outlive the provider.
  explicit OrderByDeviationProvider(DeviationMap& deviationMap) : m_deviationMap(deviationMap) {}

  bool precedes(const PageId& lhsPage, bool lhsIncomplete, const PageId& rhsPage,
                bool rhsIncomplete) const override;

 private:
  DeviationMap& m_deviationMap;
};
