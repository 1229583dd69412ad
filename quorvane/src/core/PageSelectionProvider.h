#pragma once

#include <QList>
#include <set>

#include "core/PageRange.h"
#include "core/PageSequence.h"

// Which pages the user has, and which of them are selected.
class PageSelectionProvider {
 public:
  virtual ~PageSelectionProvider() = default;

  virtual PageSequence allPages() const = 0;
  virtual std::set<PageId> selectedPages() const = 0;
  virtual QList<PageRange> selectedRanges() const = 0;
};
