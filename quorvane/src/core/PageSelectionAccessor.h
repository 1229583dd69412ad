#pragma once

#include <memory>

#include "core/PageSelectionProvider.h"

// What the apply-to dialogs of the stages see of the page selection.
class PageSelectionAccessor {
 public:
  explicit PageSelectionAccessor(std::shared_ptr<const PageSelectionProvider> provider)
      : m_provider(std::move(provider)) {}

  PageSequence allPages() const { return m_provider->allPages(); }
  std::set<PageId> selectedPages() const { return m_provider->selectedPages(); }
  QList<PageRange> selectedRanges() const { return m_provider->selectedRanges(); }

 private:
  std::shared_ptr<const PageSelectionProvider> m_provider;
};
