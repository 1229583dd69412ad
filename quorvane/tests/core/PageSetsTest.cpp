/*
 * Checks the page sets that a sequence and a range work out around one page: the page with its
 * followers, and every second place counted both ways from it. Small integers stand for pages, so
 * the expected results read as lists of numbers, and comparing std::set values leaves display
 * order out of the check.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/ImageMetadata.h"
#include "core/PageRange.h"
#include "core/PageSequence.h"

namespace {

PageId pageSetsPage(int n) { return PageId(ImageId(QString("p%1.tif").arg(n), 0), PageId::Single); }

// Six pages in display order p1 .. p6.
PageSequence pageSetsSequence(int count) {
  PageSequence pages;
  for (int n = 1; n <= count; ++n) {
    pages.append(PageInfo(pageSetsPage(n), ImageMetadata(), 1, false, false));
  }
  return pages;
}

std::set<PageId> pageSetsOf(std::initializer_list<int> numbers) {
  std::set<PageId> pages;
  for (int n : numbers) pages.insert(pageSetsPage(n));
  return pages;
}

TEST(PageSetsTest, SequenceSetsAroundTheCurrentPage) {
  const PageSequence pages = pageSetsSequence(6);
  EXPECT_EQ(pages.allPageIds(), pageSetsOf({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(pages.pageAndFollowers(pageSetsPage(3)), pageSetsOf({3, 4, 5, 6}));
  EXPECT_EQ(pages.pageAndFollowers(pageSetsPage(6)), pageSetsOf({6}));
  // From the third of six: the first, third and fifth.
  EXPECT_EQ(pages.everyOtherFrom(pageSetsPage(3)), pageSetsOf({1, 3, 5}));
  EXPECT_EQ(pages.everyOtherFrom(pageSetsPage(4)), pageSetsOf({2, 4, 6}));
}

TEST(PageSetsTest, APageOutsideGivesEmptySets) {
  const PageSequence pages = pageSetsSequence(4);
  // Page 9 has a well-formed id but is not among the four, so there is no place to count from.
  EXPECT_TRUE(pages.pageAndFollowers(pageSetsPage(9)).empty());
  EXPECT_TRUE(pages.everyOtherFrom(pageSetsPage(9)).empty());
  EXPECT_TRUE(PageSequence().allPageIds().empty());
  EXPECT_TRUE(PageRange{pageSetsPage(1)}.everyOtherFrom(pageSetsPage(2)).empty());
}

TEST(PageSetsTest, RangeCountsPlacesWithinItself) {
  const PageRange range{pageSetsPage(2), pageSetsPage(3), pageSetsPage(5), pageSetsPage(8),
                        pageSetsPage(9)};
  // Places count here, not page numbers: 5 stands third, so the first, third and fifth places give
  // 2, 5 and 9.
  EXPECT_EQ(range.everyOtherFrom(pageSetsPage(5)), pageSetsOf({2, 5, 9}));
  EXPECT_EQ(range.everyOtherFrom(pageSetsPage(8)), pageSetsOf({3, 8}));
}

}  // namespace
