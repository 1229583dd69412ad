/*
 * Checks that allocated blocks can be written over their full length, are not handed out twice
 * while in use, and work as the store of a std::vector; images made by newHugePageImage() are
 * compared with plain QImages. Release takes the same byte count as the allocation, so callers
 * keep it with the pointer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/HugePages.h"

namespace imageproc {
namespace {

constexpr size_t kTwoMiB = size_t{2} << 20;

TEST(HugePages, BlocksHoldWhatWasAskedAndLargeOnesStartOnAHugePage) {
  // One byte either side of 2 MiB tests the limit from which the start must be aligned; smaller
  // blocks only have to be usable.
  for (const size_t bytes :
       {size_t{1}, size_t{4096}, kTwoMiB - 1, kTwoMiB, kTwoMiB + 1, 5 * kTwoMiB + 12345}) {
    SCOPED_TRACE(bytes);
    auto* data = static_cast<unsigned char*>(allocateHugePageBlock(bytes));
    ASSERT_NE(data, nullptr);
    if (bytes >= kTwoMiB) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % kTwoMiB, 0u);
    }
    std::memset(data, 0xA5, bytes);
    EXPECT_EQ(data[0], 0xA5);
    EXPECT_EQ(data[bytes - 1], 0xA5);
    releaseHugePageBlock(data, bytes);
  }
}

// Released blocks come back for later requests: one handed out twice would let two buffers
// write over each other.
TEST(HugePages, BlocksInUseNeverShareMemory) {
  for (const size_t bytes : {size_t{300'000}, 3 * kTwoMiB + 100}) {
    SCOPED_TRACE(bytes);
    std::vector<unsigned char*> live;
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 4; ++i) {
        auto* data = static_cast<unsigned char*>(allocateHugePageBlock(bytes));
        // The marks run from 0 to 11 over the three rounds, and a round writes all four before its
        // first check: an overlap shows as a later block's mark in an earlier one.
        std::memset(data, round * 4 + i, bytes);
        live.push_back(data);
      }
      for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(live[i][0], round * 4 + int(i));
        EXPECT_EQ(live[i][bytes - 1], round * 4 + int(i));
      }
      for (unsigned char* data : live) {
        releaseHugePageBlock(data, bytes);
      }
      live.clear();
    }
  }
  // More than is ever kept: given back, and new blocks still come.
  std::vector<void*> many;
  for (int i = 0; i < 12; ++i) {
    many.push_back(allocateHugePageBlock(5 * kTwoMiB));
  }
  for (void* data : many) {
    releaseHugePageBlock(data, 5 * kTwoMiB);
  }
  void* after = allocateHugePageBlock(5 * kTwoMiB);
  EXPECT_NE(after, nullptr);
  releaseHugePageBlock(after, 5 * kTwoMiB);
}

TEST(HugePages, VectorsKeepTheirValuesOverGrowth) {
  std::vector<uint32_t, HugePageAllocator<uint32_t>> values;
  // These 6,000,000 bytes pass 2 MiB on the way, so the contents move from small blocks to large
  // ones.
  for (uint32_t i = 0; i < 1'500'000; ++i) {
    values.push_back(i * 7);
  }
  EXPECT_EQ(values[0], 0u);
  EXPECT_EQ(values[1'499'999], 1'499'999u * 7);
  // Eight bytes for each of SIZE_MAX / 4 elements is about twice what size_t holds, so the byte
  // count must not wrap unnoticed.
  EXPECT_THROW(HugePageAllocator<uint64_t>().allocate(SIZE_MAX / 4), std::bad_alloc);
}

// The image must look to its users exactly like one QImage made itself: the same rows, the
// same palette, writable in place, and copies that share until written.
TEST(HugePages, ImagesAreLaidOutAsQImageDoesAndDetachOnWrite) {
  struct Case {
    QSize size;
    QImage::Format format;
  };
  // The second and fourth images exceed 2 MiB. The 1001 pixel wide Mono rows need 126 bytes but
  // QImage pads them to 128, so a wrong stride would show.
  const Case cases[] = {{{5, 3}, QImage::Format_Indexed8},
                        {{2000, 1333}, QImage::Format_Indexed8},
                        {{1001, 2000}, QImage::Format_Mono},
                        {{1200, 700}, QImage::Format_RGB32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.width());
    const QImage reference(c.size, c.format);
    QImage image = newHugePageImage(c.size, c.format);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.size);
    EXPECT_EQ(image.format(), c.format);
    EXPECT_EQ(image.bytesPerLine(), reference.bytesPerLine());
    EXPECT_EQ(image.sizeInBytes(), reference.sizeInBytes());
    EXPECT_EQ(image.colorTable(), reference.colorTable());

    const uchar* before = image.constBits();
    // Nothing shares the pixels yet, so bits() must not copy; once shared exists, the same call
    // has to move image to a buffer of its own.
    std::memset(image.bits(), 0x11, size_t(image.sizeInBytes()));
    EXPECT_EQ(image.constBits(), before);

    const QImage shared = image;
    EXPECT_EQ(shared.constBits(), before);
    image.bits()[0] = 0x22;
    EXPECT_NE(image.constBits(), before);
    EXPECT_EQ(shared.constBits()[0], 0x11);
    EXPECT_EQ(image.constBits()[0], 0x22);
  }
  // Failure is an exception, not a null image, both for an empty size and for one of 14.4 billion
  // bytes.
  EXPECT_THROW(newHugePageImage(QSize(0, 4), QImage::Format_Indexed8), std::bad_alloc);
  EXPECT_THROW(newHugePageImage(QSize(60000, 60000), QImage::Format_RGB32), std::bad_alloc);
}

}  // namespace
}  // namespace imageproc
