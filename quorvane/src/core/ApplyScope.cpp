/*
 * Turns an apply-to choice into a set of pages. The constructor takes the page sequence and the
 * selection from the accessor once, and pagesOf() answers from those members, so asking twice
 * gives the same set.
 */
#include "core/ApplyScope.h"

ApplyScopePages::ApplyScopePages(const PageId& currentPage, const PageSelectionAccessor& accessor)
    : m_currentPage(currentPage),
      m_allPages(accessor.allPages()),
      m_selectedPages(accessor.selectedPages()),
      m_selectedRanges(accessor.selectedRanges()) {}

std::set<PageId> ApplyScopePages::pagesOf(ApplyScope scope, EveryOtherSelected rule) const {
  switch (scope) {
    case ApplyScope::ThisPage:
      return {m_currentPage};
    case ApplyScope::AllPages:
      return m_allPages.allPageIds();
    case ApplyScope::ThisPageAndFollowers:
      return m_allPages.pageAndFollowers(m_currentPage);
    case ApplyScope::ThisPageAndEveryOtherFollower:
      return everyOtherInIdOrder(m_allPages.pageAndFollowers(m_currentPage));
    case ApplyScope::EveryOtherPage:
      return m_allPages.everyOtherFrom(m_currentPage);
    case ApplyScope::SelectedPages:
      return m_selectedPages;
    case ApplyScope::EveryOtherSelectedPage:
      // The rule matters to this choice alone; the others ignore it.
      if (rule == IN_PAGE_ID_ORDER) return everyOtherInIdOrder(m_selectedPages);
      // No range (the choice is offered only for two or more selected pages) gives none.
      return m_selectedRanges.isEmpty() ? std::set<PageId>()
                                        : m_selectedRanges.front().everyOtherFrom(m_currentPage);
  }
  return {};
}

std::set<PageId> ApplyScopePages::everyOtherInIdOrder(const std::set<PageId>& pages) {
  std::set<PageId> kept;
  bool keep = true;
  for (const PageId& page : pages) {
    // The pages arrive in ascending order, so the end is the right hint and each insertion is
    // cheap. Of four pages the first and third are kept; a single page is kept itself.
    if (keep) kept.insert(kept.end(), page);
    keep = !keep;
  }
  return kept;
}
