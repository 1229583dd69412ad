/*
 * Fixes how images and pages are identified, ordered, hashed and numbered. An image is a path with
 * a page number, and a page is an image with a part: whole, left or right. The selection and
 * project tests build on these identities, and the project tests follow them into numbered XML
 * entries and back, first with sound entries and then with damaged ones.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <memory>
#include <vector>

#include "QtPrinters.h"
#include "core/ImageInfo.h"
#include "core/ImageMetadata.h"
#include "core/PageSelectionAccessor.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "core/SimplePageSelectionProvider.h"

namespace {

// Fills in plain values for the fields that the tests using it don't look at.
PageInfo pageInfo(const PageId& id) { return PageInfo(id, ImageMetadata(), 1, false, false); }

TEST(ImageIdTest, PagesZeroAndOneAreDifferentIdentities) {
  EXPECT_NE(ImageId("a.tif", 0), ImageId("a.tif", 1));
  // Page numbers 0 and 1 both give index 0, so the index can't stand in for the identity.
  EXPECT_EQ(ImageId("a.tif", 0).zeroBasedPage(), ImageId("a.tif", 1).zeroBasedPage());
  EXPECT_EQ(ImageId("a.tif", 3).zeroBasedPage(), 2);
  EXPECT_NE(ImageId("a.tif", 1), ImageId("A.tif", 1));
  // Equal by path and page, however the path text was made, and equal ids hash alike.
  const ImageId built(QStringLiteral("a") + QStringLiteral(".tif"), 1);
  EXPECT_EQ(ImageId("a.tif", 1), built);
  EXPECT_EQ(hashImageId(ImageId("a.tif", 1)), hashImageId(built));
}

TEST(ImageIdTest, OrdersByCaseSensitivePathThenPage) {
  // Capital B sorts before small a, and the path decides before the page numbers 5 and 0 are
  // looked at.
  EXPECT_LT(ImageId("B.tif", 5), ImageId("a.tif", 0));
  EXPECT_LT(ImageId("a.tif", 1), ImageId("a.tif", 2));
  EXPECT_FALSE(ImageId("a.tif", 2) < ImageId("a.tif", 1));
  // An id must not be less than itself, or ordered containers such as std::set would break.
  EXPECT_FALSE(ImageId("a.tif", 1) < ImageId("a.tif", 1));
}

TEST(PageIdTest, OrdersWholeLeftRightWithinAnImage) {
  const ImageId first("a.tif", 1);
  const ImageId second("b.tif", 0);
  // The image outranks the part: the right page of the first image comes before the whole page of
  // the second.
  const std::vector<PageId> ordered = {PageId(first, PageId::Single), PageId(first, PageId::Left),
                                       PageId(first, PageId::Right), PageId(second, PageId::Single),
                                       PageId(second, PageId::Right)};
  // Neighbours are compared in both directions, so an operator that always answered true would
  // fail.
  for (size_t i = 0; i + 1 < ordered.size(); ++i) {
    EXPECT_LT(ordered[i], ordered[i + 1]) << i;
    EXPECT_FALSE(ordered[i + 1] < ordered[i]) << i;
  }
  EXPECT_EQ(PageId(), PageId(ImageId("", 0), PageId::Single));
  EXPECT_NE(PageId(first, PageId::Left), PageId(first, PageId::Right));
}

TEST(IdentityHashTest, FollowsTheDocumentedFormula) {
  // Text part of "ab": ((5381 * 33) ^ 'a') * 33 ^ 'b'; FNV-1a of the integers by bytes.
  uint64_t text = 5381;
  // For "ab" the value goes from 5381 to 177604 and then to 5860902.
  text = (text * 33) ^ 'a';
  text = (text * 33) ^ 'b';
  const auto fnv = [](uint32_t value) {
    uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < 4; ++i) {
      // Takes the four bytes from lowest to highest; another order would give a different hash.
      hash ^= (value >> (8 * i)) & 0xFF;
      hash *= 1099511628211ull;
    }
    return hash;
  };
  EXPECT_EQ(hashImageId(ImageId("ab", 3)), text ^ (2 * fnv(3)));
  // The part enters as a number, with Left as 1, and is combined with the page hash before
  // doubling.
  EXPECT_EQ(hashPageId(PageId(ImageId("ab", 3), PageId::Left)), text ^ (2 * (fnv(1) ^ fnv(3))));
  // A negative page is hashed by its 32-bit pattern, so -1 becomes 0xFFFFFFFF.
  EXPECT_EQ(hashImageId(ImageId("ab", -1)), text ^ (2 * fnv(0xFFFFFFFFu)));
  EXPECT_NE(hashPageId(PageId(ImageId("ab", 3), PageId::Left)),
            hashPageId(PageId(ImageId("ab", 3), PageId::Right)));
}

// A resolution with either direction below 2 counts as not recorded. Two such resolutions are
// equal even as 0,0 and 1,300, while a recorded one never equals an unrecorded one.
TEST(ImageMetadataTest, ResolutionsCountOnlyWhenRecorded) {
  const struct {
    ImageMetadata a, b;
    bool equal;
  } cases[] = {
      {{QSize(100, 100), Dpi(0, 0)}, {QSize(100, 100), Dpi(1, 300)}, true},
      {{QSize(100, 100), Dpi(300, 300)}, {QSize(100, 100), Dpi(0, 0)}, false},
      {{QSize(100, 100), Dpi(300, 300)}, {QSize(100, 100), Dpi(300, 300)}, true},
      {{QSize(100, 100), Dpi(300, 300)}, {QSize(100, 100), Dpi(300, 200)}, false},
      {{QSize(100, 100), Dpi(300, 300)}, {QSize(100, 101), Dpi(300, 300)}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal);
    // Equality must not depend on which side holds the recorded resolution.
    EXPECT_EQ(c.b == c.a, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
  EXPECT_FALSE(ImageMetadata(QSize(1, 1), Dpi(300, 1)).hasUsableDpi());
  EXPECT_TRUE(ImageMetadata(QSize(1, 1), Dpi(2, 2)).hasUsableDpi());
}

TEST(PageInfoTest, DefaultsAndFields) {
  const PageInfo empty;
  EXPECT_EQ(empty.id(), PageId());
  // A default QSize is -1 by -1, which differs from an image of 0 by 0.
  EXPECT_EQ(empty.metadata().size(), QSize());
  EXPECT_EQ(empty.metadata().dpi(), Dpi());
  EXPECT_EQ(empty.imageLogicalPages(), 0);
  EXPECT_FALSE(empty.leftHalfDropped() || empty.rightHalfDropped());

  const ImageInfo image(ImageId("x.png", 0), ImageMetadata(QSize(5, 6), Dpi(300, 300)), 2, true,
                        false);
  EXPECT_EQ(image.logicalPages(), 2);
  EXPECT_TRUE(image.leftHalfDropped());
  EXPECT_EQ(image.metadata().size(), QSize(5, 6));
}

TEST(PageSelectionTest, SimpleProviderSelectsEveryPageInIdentityOrder) {
  const PageId b(ImageId("b.tif", 0), PageId::Single);
  const PageId aRight(ImageId("a.tif", 0), PageId::Right);
  const PageId aLeft(ImageId("a.tif", 0), PageId::Left);
  // Page b is listed twice and the right half precedes the left, so the checks can tell list order
  // from identity order.
  const PageSequence pages = {pageInfo(b), pageInfo(aRight), pageInfo(aLeft), pageInfo(b)};
  const PageSelectionAccessor accessor(std::make_shared<SimplePageSelectionProvider>(pages));

  // The full list keeps its order and the duplicate; the selection is a set, so four entries
  // become three.
  EXPECT_EQ(accessor.allPages().size(), 4);
  EXPECT_EQ(accessor.allPages()[1].id(), aRight);
  EXPECT_EQ(accessor.selectedPages(), (std::set<PageId>{aLeft, aRight, b}));
  const QList<PageRange> ranges = accessor.selectedRanges();
  // Each selected page forms a range of its own, even the two halves of one image.
  ASSERT_EQ(ranges.size(), 3);
  EXPECT_EQ(ranges[0], PageRange{aLeft});
  EXPECT_EQ(ranges[1], PageRange{aRight});
  EXPECT_EQ(ranges[2], PageRange{b});
}

TEST(ProjectIdsTest, ReaderMapsWrittenNumbersBack) {
  const ImageId spread("/scans/spread.tif", 2);
  const ImageId single("/scans/single.jpg", 0);
  const PageSequence pages = {pageInfo(PageId(spread, PageId::Left)),
                              pageInfo(PageId(spread, PageId::Right)),
                              pageInfo(PageId(single, PageId::Single))};
  const ProjectWriter writer(pages);

  std::vector<std::pair<ImageId, int>> images;
  writer.enumImages([&](const ImageId& id, int number) { images.emplace_back(id, number); });
  // The halves of the spread share one image entry, so three pages give two images, numbered from
  // 1 by first appearance.
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0], std::make_pair(spread, 1));
  EXPECT_EQ(images[1], std::make_pair(single, 2));

  QDomDocument doc;
  doc.appendChild(writer.toXml(doc, "ids"));
  QDomDocument reparsed;
  // Going through text makes the reader work from parsed attributes, as it would with a saved
  // document.
  ASSERT_TRUE(reparsed.setContent(doc.toString()));
  const ProjectReader reader(reparsed.documentElement());

  int pageCount = 0;
  writer.enumPages([&](const PageId& id, int number) {
    ++pageCount;
    EXPECT_EQ(reader.pageId(number), id);
  });
  // Without this count the test would pass even if the callback had never run.
  EXPECT_EQ(pageCount, 3);
  EXPECT_EQ(reader.imageId(1), spread);
  EXPECT_EQ(reader.imageId(2), single);
  // An unknown number gives a default identity instead of an error.
  EXPECT_EQ(reader.imageId(99), ImageId("", 0));
  EXPECT_EQ(reader.pageId(99), PageId());
}

// Image "x" has no numeric id, page 1 names the absent image 7, and page 2 has the unknown part 9.
// Page 3 is sound and must still be read, with part 2 meaning Right.
TEST(ProjectIdsTest, DamagedEntriesAreSkipped) {
  QDomDocument doc;
  ASSERT_TRUE(doc.setContent(QStringLiteral(
      "<ids><images><image id='x' file='a' page='0'/><image id='1' file='b' page='1'/></images>"
      "<pages><page id='1' image='7' subPage='0'/><page id='2' image='1' subPage='9'/>"
      "<page id='3' image='1' subPage='2'/></pages></ids>")));
  const ProjectReader reader(doc.documentElement());
  EXPECT_EQ(reader.imageId(1), ImageId("b", 1));
  EXPECT_EQ(reader.pageId(1), PageId());
  EXPECT_EQ(reader.pageId(2), PageId());
  EXPECT_EQ(reader.pageId(3), PageId(ImageId("b", 1), PageId::Right));
  // A null element yields a reader without entries, which answers with defaults.
  EXPECT_EQ(ProjectReader(QDomElement()).imageId(1), ImageId());
}

}  // namespace
