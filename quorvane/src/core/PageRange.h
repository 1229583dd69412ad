#pragma once

#include <QList>
#include <set>

#include "core/PageId.h"

// A run of consecutive selected pages, in display order.
class PageRange : public QList<PageId> {
 public:
  using QList<PageId>::QList;
  PageRange(const QList<PageId>& pages) : QList<PageId>(pages) {}  // NOLINT: a plain list

  // The pages of the run an even number of places from the page, the page included; empty
  // when the page is not in the run.
  std::set<PageId> everyOtherFrom(const PageId& page) const;
};
