/*
 * Orders pages by hard width and defines hardSizeForOrder, which the height order uses too.
 */
#include "page_layout/OrderByWidthProvider.h"

#include "page_layout/Settings.h"

namespace page_layout {

QSizeF hardSizeForOrder(const Settings& settings, const PageId& page, bool incomplete) {
  const std::optional<Params> params = settings.getPageParams(page);
  if (incomplete || !params) return QSizeF();
  const Margins& margins = params->hardMarginsMM();
  return params->contentSizeMM() +
         QSizeF(margins.left() + margins.right(), margins.top() + margins.bottom());
}

bool OrderByWidthProvider::precedes(const PageId& lhsPage, bool lhsIncomplete,
                                    const PageId& rhsPage, bool rhsIncomplete) const {
  const QSizeF lhs = hardSizeForOrder(*m_settings, lhsPage, lhsIncomplete);
  const QSizeF rhs = hardSizeForOrder(*m_settings, rhsPage, rhsIncomplete);
  // QSizeF() is -1 x -1 and not valid, so such a page sorts last; two of them tie, since -1 < -1
  // is false.
  if (lhs.isValid() != rhs.isValid()) return lhs.isValid();
  return lhs.width() < rhs.width();
}

}  // namespace page_layout
