#pragma once

#include <QList>
#include <set>

#include "core/PageInfo.h"

// The pages of one view kind in display order, with the page sets the apply-to dialogs offer.
class PageSequence : public QList<PageInfo> {
 public:
  using QList<PageInfo>::QList;
  PageSequence(const QList<PageInfo>& pages) : QList<PageInfo>(pages) {}  // NOLINT: a plain list

  std::set<PageId> allPageIds() const;
  // The page's record; an empty one (no resolution) for a page not in the sequence.
  PageInfo pageInfoOf(const PageId& page) const;
  // The page and every later one; empty when the page is not in the sequence.
  std::set<PageId> pageAndFollowers(const PageId& page) const;
  // The pages an even number of places before or after the page, the page included; empty
  // when it is not in the sequence.
  std::set<PageId> everyOtherFrom(const PageId& page) const;
};
