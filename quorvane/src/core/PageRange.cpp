/*
 * Picks the pages whose places share the given page's parity.
 */
#include "core/PageRange.h"

std::set<PageId> PageRange::everyOtherFrom(const PageId& page) const {
  std::set<PageId> pages;
  const int origin = indexOf(page);
  if (origin < 0) return pages;
  // A page at place 5 starts the walk at 1, giving 1, 3, 5, 7.
  for (int i = origin % 2; i < size(); i += 2) pages.insert(at(i));
  return pages;
}
