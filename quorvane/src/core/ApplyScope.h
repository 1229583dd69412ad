#pragma once

#include <cstddef>
#include <set>

#include "core/PageId.h"
#include "core/PageRange.h"
#include "core/PageSelectionAccessor.h"
#include "core/PageSequence.h"

// The seven choices of the stages' apply-to dialogs, in the order they are offered.
enum class ApplyScope {
  ThisPage,
  AllPages,
  ThisPageAndFollowers,
  ThisPageAndEveryOtherFollower,
  EveryOtherPage,
  SelectedPages,
  EveryOtherSelectedPage
};

// The page sets of the apply-to choices around one page, from the host's selection as it was
// when the dialog opened.
class ApplyScopePages {
 public:
  // How "Every other selected page" walks the selection: within the first selected range from
  // the current page, or over all selected pages in PageId order from the first.
  enum EveryOtherSelected { FROM_FIRST_SELECTED_RANGE, IN_PAGE_ID_ORDER };

  ApplyScopePages(const PageId& currentPage, const PageSelectionAccessor& accessor);

  std::size_t selectedCount() const { return m_selectedPages.size(); }
  // ThisPage gives the current page alone.
  std::set<PageId> pagesOf(ApplyScope scope, EveryOtherSelected rule) const;

  // The first, third, fifth ... page in PageId order.
  static std::set<PageId> everyOtherInIdOrder(const std::set<PageId>& pages);

 private:
  PageId m_currentPage;
  PageSequence m_allPages;
  std::set<PageId> m_selectedPages;
  QList<PageRange> m_selectedRanges;
};
