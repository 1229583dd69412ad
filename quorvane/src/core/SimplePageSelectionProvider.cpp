#include "core/SimplePageSelectionProvider.h"

SimplePageSelectionProvider::SimplePageSelectionProvider(const PageSequence& pages)
    : m_pages(pages) {
  for (const PageInfo& page : pages) m_pageIds.insert(page.id());
}

QList<PageRange> SimplePageSelectionProvider::selectedRanges() const {
  QList<PageRange> ranges;
  for (const PageId& page : m_pageIds) ranges.append(PageRange{page});
  return ranges;
}
