/*
 * Compares completeness first and looks up deviations only for two pages in the same state.
 */
#include "core/OrderByDeviationProvider.h"

bool OrderByDeviationProvider::precedes(const PageId& lhsPage, bool lhsIncomplete,
                                        const PageId& rhsPage, bool rhsIncomplete) const {
  if (lhsIncomplete != rhsIncomplete) return lhsIncomplete;
  return m_deviationOf(lhsPage) > m_deviationOf(rhsPage);
}
