#include "core/OrderByDeviationProvider.h"

bool OrderByDeviationProvider::precedes(const PageId& lhsPage, bool lhsIncomplete,
                                        const PageId& rhsPage, bool rhsIncomplete) const {
  if (lhsIncomplete != rhsIncomplete) return lhsIncomplete;
  return m_deviationMap.deviationOf(lhsPage) > m_deviationMap.deviationOf(rhsPage);
}
