#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "TestImages.h"
#include "ocr/TempBitmap.h"

namespace {

uint32_t read32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<uint32_t>(bytes[at + 3]) << 24;
}

TEST(TempBitmapTest, RowsArePaddedToFourBytesAndStoredTopFirst) {
  struct Case {
    int channels;
    int width;
    uint32_t rowSize;
    uint32_t offset;
  };
  const Case cases[] = {{3, 5, 16, 54}, {4, 5, 20, 54}, {1, 5, 8, 1078}, {3, 4, 12, 54}};
  for (const Case& c : cases) {
    cv::Mat pixels(3, c.width, CV_8UC(c.channels));
    cv::randu(pixels, 0, 256);
    auto image = tavisk::testing::imageOf(pixels);
    const std::vector<uint8_t> bytes = tavisk::bitmapFileBytes(*image);
    ASSERT_EQ(bytes.size(), c.offset + c.rowSize * 3) << c.channels;
    EXPECT_EQ(read32(bytes, 2), bytes.size());
    EXPECT_EQ(read32(bytes, 10), c.offset);
    EXPECT_EQ(static_cast<int32_t>(read32(bytes, 22)), -3);
    EXPECT_EQ(bytes[28], 8 * c.channels);
    EXPECT_EQ(read32(bytes, 34), c.rowSize * 3);
    for (int y = 0; y < 3; ++y) {
      const uint8_t* row = bytes.data() + c.offset + y * c.rowSize;
      EXPECT_EQ(0, std::memcmp(row, pixels.ptr(y), static_cast<size_t>(c.width * c.channels)));
      for (uint32_t pad = static_cast<uint32_t>(c.width * c.channels); pad < c.rowSize; ++pad) {
        EXPECT_EQ(row[pad], 0);
      }
    }
  }
}

TEST(TempBitmapTest, GreyBitmapCarriesItsGreyColourTable) {
  auto image = tavisk::testing::imageOf(cv::Mat(2, 2, CV_8UC1, cv::Scalar::all(7)));
  const std::vector<uint8_t> bytes = tavisk::bitmapFileBytes(*image);
  EXPECT_EQ(read32(bytes, 46), 256u);
  for (uint32_t level : {0u, 128u, 255u}) {
    EXPECT_EQ(read32(bytes, 54 + level * 4), level | level << 8 | level << 16);
  }
}

TEST(TempBitmapTest, WrittenExclusivelyIntoTheGivenFolder) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("tvk-bmp-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto image = tavisk::testing::imageOf(cv::Mat(2, 5, CV_8UC3, cv::Scalar::all(1)));
  const std::string first = tavisk::writeTempBitmap(*image, folder);
  const std::string second = tavisk::writeTempBitmap(*image, folder);
  EXPECT_NE(first, second);
  EXPECT_EQ(std::filesystem::path(first).parent_path(), folder);
  EXPECT_EQ(std::filesystem::path(first).filename().string().rfind("TVK", 0), 0u);
  EXPECT_EQ(std::filesystem::file_size(first), 54u + 16u * 2u);
  tavisk_image empty;
  EXPECT_EQ(tavisk::writeTempBitmap(empty, folder), "");
  EXPECT_EQ(tavisk::writeTempBitmap(*image, folder / "missing"), "");
  std::filesystem::remove_all(folder);
}

}  // namespace
