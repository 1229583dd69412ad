/*
 * Orders pages by hard height, both sizes coming from the shared hardSizeForOrder.
 */
#include "page_layout/OrderByHeightProvider.h"

#include "page_layout/OrderByWidthProvider.h"
#include "page_layout/Settings.h"

namespace page_layout {

bool OrderByHeightProvider::precedes(const PageId& lhsPage, bool lhsIncomplete,
                                     const PageId& rhsPage, bool rhsIncomplete) const {
  const QSizeF lhs = hardSizeForOrder(*m_settings, lhsPage, lhsIncomplete);
  const QSizeF rhs = hardSizeForOrder(*m_settings, rhsPage, rhsIncomplete);
  // When just one of the two pages has a valid size, it comes first.
  if (lhs.isValid() != rhs.isValid()) return lhs.isValid();
  return lhs.height() < rhs.height();
}

}  // namespace page_layout
