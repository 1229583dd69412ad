/*
 * Sorts pages by completeness first, then by layout key, then by page id, which settles ties and
 * makes the order definite.
 */
#include "page_split/OrderBySplitTypeProvider.h"

#include "page_split/Settings.h"

namespace page_split {

int OrderBySplitTypeProvider::keyOf(const PageId& page) const {
  const Settings::Record record = m_settings->getPageRecord(page.imageId());
  // The layout actually found wins over the requested type, so an automatically split image sorts
  // with the two-page ones.
  const LayoutType type =
      record.params ? record.params->pageLayout().toLayoutType() : record.combinedLayoutType();
  // Undecided images after every decided one.
  return type == AUTO_LAYOUT_TYPE ? 100 : int(type);
}

bool OrderBySplitTypeProvider::precedes(const PageId& lhsPage, bool lhsIncomplete,
                                        const PageId& rhsPage, bool rhsIncomplete) const {
  // When just one page is incomplete, the left one goes first exactly if the right one is
  // incomplete.
  if (lhsIncomplete != rhsIncomplete) {
    return rhsIncomplete;
  }
  if (lhsIncomplete) {
    return lhsPage < rhsPage;
  }
  const int lhsKey = keyOf(lhsPage);
  const int rhsKey = keyOf(rhsPage);
  return lhsKey != rhsKey ? lhsKey < rhsKey : lhsPage < rhsPage;
}

}  // namespace page_split
