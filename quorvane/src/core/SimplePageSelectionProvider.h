#pragma once

#include "core/PageSelectionProvider.h"

// Every page of a fixed sequence counts as selected.
class SimplePageSelectionProvider : public PageSelectionProvider {
 public:
  explicit SimplePageSelectionProvider(const PageSequence& pages);

  PageSequence allPages() const override { return m_pages; }
  std::set<PageId> selectedPages() const override { return m_pageIds; }
  // One single-page range per page, in page identity order.
  QList<PageRange> selectedRanges() const override;

 private:
  PageSequence m_pages;
  std::set<PageId> m_pageIds;
};
