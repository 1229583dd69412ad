/*
 * Checks how page images become BMP files for handing over: the bytes built in memory, the files
 * written from them, and the folder that holds them. The in-memory bytes are verified field by
 * field first and then serve as the reference for the written files. Colour images holding only
 * grey levels must be stored with 8 bits per pixel. The tests work in folders named after the
 * process and remove them at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <opencv2/core.hpp>

#include "TestImages.h"
#include "ocr/HandOverBitmap.h"
#include "ocr/OcrTempFolder.h"
#include "ocr/TempBitmap.h"

namespace {

// Reads a little-endian number, as BMP headers store them. The top byte is cast before the shift
// because it would otherwise be promoted to a signed int, which a value of 128 or more overflows.
// There is no bounds check, so callers must make sure that at + 3 lies inside the bytes.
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
  // Rows are rounded up to a multiple of four: 5 pixels of 3 bytes make 15 and take 16, while 4
  // such pixels make 12 and need no padding. Pixels start after 14 + 40 = 54 header bytes, and
  // grey images add 256 table entries of 4 bytes, which gives 1078.
  const Case cases[] = {{3, 5, 16, 54}, {4, 5, 20, 54}, {1, 5, 8, 1078}, {3, 4, 12, 54}};
  for (const Case& c : cases) {
    cv::Mat pixels(3, c.width, CV_8UC(c.channels));
    cv::randu(pixels, 0, 256);
    auto image = tavisk::testing::imageOf(pixels);
    const std::vector<uint8_t> bytes = tavisk::bitmapFileBytes(*image);
    // Stops the test on a wrong size, because the reads below index into the bytes unchecked.
    ASSERT_EQ(bytes.size(), c.offset + c.rowSize * 3) << c.channels;
    EXPECT_EQ(read32(bytes, 2), bytes.size());
    EXPECT_EQ(read32(bytes, 10), c.offset);
    // A negative height marks the rows as stored from the top down. The loop below confirms it by
    // finding row y of the image at row y of the file.
    EXPECT_EQ(static_cast<int32_t>(read32(bytes, 22)), -3);
    EXPECT_EQ(bytes[28], 8 * c.channels);
    EXPECT_EQ(read32(bytes, 34), c.rowSize * 3);
    for (int y = 0; y < 3; ++y) {
      const uint8_t* row = bytes.data() + c.offset + y * c.rowSize;
      EXPECT_EQ(0, std::memcmp(row, pixels.ptr(y), static_cast<size_t>(c.width * c.channels)));
      // The padding must be zero, so that equal images give equal files and no stray memory is
      // written out.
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
    // An entry holds blue, green, red and a zero byte, so level 128 reads as 0x808080.
    EXPECT_EQ(read32(bytes, 54 + level * 4), level | level << 8 | level << 16);
  }
}

TEST(TempBitmapTest, WrittenExclusivelyIntoTheGivenFolder) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("tvk-bmp-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto image = tavisk::testing::imageOf(cv::Mat(2, 5, CV_8UC3, cv::Scalar::all(1)));
  // Writing the same image twice into one folder must give two files; neither call may reuse or
  // overwrite the other's name.
  const std::string first = tavisk::writeTempBitmap(*image, folder);
  const std::string second = tavisk::writeTempBitmap(*image, folder);
  EXPECT_NE(first, second);
  EXPECT_EQ(std::filesystem::path(first).parent_path(), folder);
  EXPECT_EQ(std::filesystem::path(first).filename().string().rfind("TVK", 0), 0u);
  // Five BGR pixels take 15 bytes, padded to 16, in two rows: 54 + 32 = 86 bytes.
  EXPECT_EQ(std::filesystem::file_size(first), 54u + 16u * 2u);
  tavisk_image empty;
  EXPECT_EQ(tavisk::writeTempBitmap(empty, folder), "");
  // A missing folder is not created; as with an empty image, failure shows as an empty path and
  // not as an exception.
  EXPECT_EQ(tavisk::writeTempBitmap(*image, folder / "missing"), "");
  std::filesystem::remove_all(folder);
}

// A colour image whose pixels are all grey is handed over as its grey plane, bit for bit the
// same levels; any colour at all keeps the image's own channels.
TEST(TempBitmapTest, GreyColourImagesAreHandedOverGrey) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("tvk-hand-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  cv::Mat grey(3, 5, CV_8UC1);
  cv::randu(grey, 0, 256);
  cv::Mat greyInColour;
  cv::merge(std::vector<cv::Mat>{grey, grey, grey}, greyInColour);
  cv::Mat oneColourPixel = greyInColour.clone();
  // Changes the green value of the very last pixel by one level, the smallest departure from grey,
  // so a check that samples pixels or allows a tolerance would miss it.
  oneColourPixel.at<cv::Vec3b>(2, 4)[1] ^= 1;
  struct Case {
    cv::Mat pixels;
    uint8_t bitsPerPixel;
  } const cases[] = {{greyInColour, 8}, {oneColourPixel, 24}, {grey, 8}};
  for (const Case& c : cases) {
    auto image = tavisk::testing::imageOf(c.pixels);
    const std::string path = tavisk::writeHandOverBitmap(*image, folder);
    ASSERT_FALSE(path.empty());
    std::ifstream stream(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(stream),
                                     std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes[28], c.bitsPerPixel);
    if (c.bitsPerPixel == 8) {
      // Five grey pixels are padded to 8 bytes a row, hence 8 x 3 after the header and table. The
      // comparison below takes only the first 5 bytes of a row, leaving out the padding.
      ASSERT_EQ(bytes.size(), 1078u + 8u * 3u);
      for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(0, std::memcmp(bytes.data() + 1078 + 8 * y, grey.ptr(y), 5)) << y;
      }
    } else {
      EXPECT_EQ(bytes, tavisk::bitmapFileBytes(*image));
    }
  }
  tavisk_image empty;
  EXPECT_EQ(tavisk::writeHandOverBitmap(empty, folder), "");
  std::filesystem::remove_all(folder);
}

// A grey page in colour rows with a wider stride, over several of the writer's chunks, is written
// byte for byte as the bitmap of its grey plane.
TEST(TempBitmapTest, GreyPageInPaddedColourRowsIsWrittenAsItsGreyPlane) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("tvk-grey-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  cv::Mat grey(2500, 937, CV_8UC1);
  cv::randu(grey, 0, 256);
  // The filler is not grey, so reading the 63 columns beyond the page as pixels would make the
  // page count as coloured.
  cv::Mat wide(2500, 1000, CV_8UC3, cv::Scalar(1, 2, 3));
  cv::Mat greyInColour = wide.colRange(0, 937);
  cv::merge(std::vector<cv::Mat>{grey, grey, grey}, greyInColour);
  // merge writes into the existing view only if size and type match, and otherwise allocates new
  // memory. Without this check the rows could silently lose their wide stride and the test its
  // point.
  ASSERT_EQ(greyInColour.data, wide.data);
  tavisk_image rows;
  rows.data = greyInColour.data;
  rows.width = greyInColour.cols;
  rows.height = greyInColour.rows;
  rows.channels = 3;
  rows.stride = static_cast<int32_t>(greyInColour.step[0]);
  // The last row ends with its pixels and has no padding: 2499 x 3000 + 2811 bytes. Reading a full
  // stride there would run past the declared size.
  rows.size = static_cast<int32_t>((rows.height - 1) * greyInColour.step[0] + 3 * 937);
  rows.format = TAVISK_IMAGE_BGR;
  const std::string path = tavisk::writeHandOverBitmap(rows, folder);
  ASSERT_FALSE(path.empty());
  std::ifstream stream(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(stream),
                                   std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, tavisk::bitmapFileBytes(*tavisk::testing::imageOf(grey)));
  std::filesystem::remove_all(folder);
}

// The hand-over folder lies in the user's runtime folder when there is one, else in the
// temporary folder.
TEST(TempBitmapTest, HandOverFolderPrefersTheRuntimeFolder) {
  const auto base =
      std::filesystem::temp_directory_path() / ("tvk-runtime-" + std::to_string(::getpid()));
  std::filesystem::create_directories(base / "runtime");
  std::filesystem::create_directories(base / "tmp");
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  const char* tmp = getenv("TMPDIR");
  // Copied into strings at once, since the pointers from getenv may become invalid when the
  // variables are changed below.
  const std::string previousRuntime = runtime != nullptr ? runtime : "";
  const std::string previousTmp = tmp != nullptr ? tmp : "";
  setenv("TMPDIR", (base / "tmp").c_str(), 1);
  struct Case {
    std::string runtime;  // empty: unset
    std::filesystem::path expected;
  } const cases[] = {{(base / "runtime").string(), base / "runtime"},
                     {"", base / "tmp"},
                     {(base / "missing").string(), base / "tmp"},
                     {"relative", base / "tmp"}};
  for (const Case& c : cases) {
    if (c.runtime.empty()) {
      unsetenv("XDG_RUNTIME_DIR");
    } else {
      setenv("XDG_RUNTIME_DIR", c.runtime.c_str(), 1);
    }
    std::filesystem::path made;
    {
      // The inner scope ends the folder object's life before the check below, which expects the
      // folder to vanish with it. The path is kept outside for that purpose.
      const tavisk::OcrTempFolder folder;
      made = folder.path();
      EXPECT_EQ(made.parent_path(), c.expected) << c.runtime;
    }
    EXPECT_FALSE(std::filesystem::exists(made));
  }
  // The environment belongs to the whole process, so later tests would otherwise see these values.
  // A variable that was unset or empty before ends up unset.
  previousRuntime.empty() ? unsetenv("XDG_RUNTIME_DIR")
                          : setenv("XDG_RUNTIME_DIR", previousRuntime.c_str(), 1);
  previousTmp.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", previousTmp.c_str(), 1);
  std::filesystem::remove_all(base);
}

}  // namespace
