/*
 * Answers page lookups by walking the list from the front. The sets it returns are sorted by
 * PageId, so they don't keep the display order.
 */
#include "core/PageSequence.h"

#include <algorithm>

#include "core/PageRange.h"

std::set<PageId> PageSequence::allPageIds() const {
  std::set<PageId> pages;
  for (const PageInfo& page : *this) pages.insert(page.id());
  return pages;
}

PageInfo PageSequence::pageInfoOf(const PageId& page) const {
  for (const PageInfo& info : *this) {
    if (info.id() == page) return info;
  }
  // The requested id is kept even on a miss, so comparing ids doesn't tell whether the page was
  // found.
  return PageInfo(page, ImageMetadata(), 1, false, false);
}

std::set<PageId> PageSequence::pageAndFollowers(const PageId& page) const {
  std::set<PageId> pages;
  // For an unknown page this is end(), and the loop adds nothing.
  const auto start =
      std::find_if(begin(), end(), [&page](const PageInfo& info) { return info.id() == page; });
  for (auto it = start; it != end(); ++it) pages.insert(it->id());
  return pages;
}

std::set<PageId> PageSequence::everyOtherFrom(const PageId& page) const {
  PageRange ids;
  ids.reserve(size());
  for (const PageInfo& info : *this) ids.append(info.id());
  return ids.everyOtherFrom(page);
}
