/*
 * Saves images through tavisk_save_image and checks the files by decoding them with OpenCV or by
 * reading their bytes. The expected pixels come from the formula in makeImage, so channel order,
 * dropped alpha and bit order can be checked by arithmetic. Other tests cover quality limits,
 * refused arguments with their status codes, and images whose format and stride are unset. For
 * 1-bit images, header fields and row layout are checked as well, since a decoder would hide them.
 */
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include "ExportTestSupport.h"

namespace {

using exporttest::ExportFolder;
using exporttest::makeImage;
using exporttest::readFile;

// Reads four bytes, lowest first; the caller must know that offset + 3 is inside the file. The top
// byte is widened to unsigned before the shift so that it cannot run into the sign bit of an int.
uint32_t u32At(const std::vector<uint8_t>& bytes, size_t offset) {
  return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
         static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

TEST_F(ExportFolder, SavesEightBitImagesInEveryType) {
  struct Case {
    int type;
    const char* name;
  } cases[] = {{TAVISK_FILE_BMP, "页.bmp"},
               {TAVISK_FILE_PNG, "页.png"},
               {TAVISK_FILE_JPEG, "页.jpg"},
               {TAVISK_FILE_TIFF, "页.tif"}};
  // Each format saves over the files of the one before, which also exercises replacement and is
  // why only four entries remain at the end.
  for (int format : {TAVISK_IMAGE_GRAY8, TAVISK_IMAGE_BGR, TAVISK_IMAGE_RGB, TAVISK_IMAGE_BGRA}) {
    const auto image = makeImage(37, 21, format);
    for (const Case& c : cases) {
      const auto path = folder / c.name;
      ASSERT_EQ(tavisk_save_image(image.get(), path.c_str(), c.type, 90), 0) << c.name;
      const cv::Mat read = cv::imread(path.string(), cv::IMREAD_UNCHANGED);
      ASSERT_FALSE(read.empty()) << c.name;
      EXPECT_EQ(read.cols, 37);
      EXPECT_EQ(read.rows, 21);
      // Four-channel input also reads back with three channels, because alpha is not stored.
      EXPECT_EQ(read.channels(), format == TAVISK_IMAGE_GRAY8 ? 1 : 3) << c.name << " " << format;
      // JPEG does not keep exact values, and a grey image has no three-channel pixel to read.
      if (c.type == TAVISK_FILE_JPEG || format == TAVISK_IMAGE_GRAY8) continue;
      // Lossless types keep the colours: pixel (5, 4) in blue, green, red order.
      const cv::Vec3b pixel = read.at<cv::Vec3b>(4, 5);
      // For x = 5 and y = 4 the formula gives 5 x 7 + 4 x 13 = 87, then 137 and 187 for the next
      // two channels. at() takes the row first, hence (4, 5).
      const int value[] = {(35 + 52) & 0xff, (35 + 52 + 50) & 0xff, (35 + 52 + 100) & 0xff};
      const bool rgb = format == TAVISK_IMAGE_RGB;
      // OpenCV reads blue first. An RGB source holds blue in channel 2, so 187 is expected there
      // instead of 87.
      EXPECT_EQ(pixel[0], value[rgb ? 2 : 0]) << c.name << " " << format;
      EXPECT_EQ(pixel[2], value[rgb ? 0 : 2]) << c.name << " " << format;
    }
  }
  EXPECT_EQ(entries().size(), 4u) << "no temporary file is left behind";
}

TEST_F(ExportFolder, BgraPngDropsAlphaWithoutCompositing) {
  // With alpha 0, blending onto a background would replace the colour entirely. The blue value 21
  // + 26 = 47 at x = 3, y = 2 shows that no blending took place.
  const auto image = makeImage(8, 8, TAVISK_IMAGE_BGRA, 0);
  const auto path = folder / "a.png";
  ASSERT_EQ(tavisk_save_image(image.get(), path.c_str(), TAVISK_FILE_PNG, 0), 0);
  const cv::Mat read = cv::imread(path.string(), cv::IMREAD_UNCHANGED);
  ASSERT_EQ(read.channels(), 3);
  EXPECT_EQ(read.at<cv::Vec3b>(2, 3)[0], (21 + 26) & 0xff)
      << "a transparent pixel keeps its colour";
}

TEST_F(ExportFolder, JpegQualityIsTakenIntoOneToHundred) {
  const auto image = makeImage(64, 48, TAVISK_IMAGE_BGR);
  // Returns the file's bytes, so the comparisons below demand identical files and not just similar
  // pictures.
  auto saved = [&](const char* name, int quality) {
    const auto path = folder / name;
    EXPECT_EQ(tavisk_save_image(image.get(), path.c_str(), TAVISK_FILE_JPEG, quality), 0);
    return readFile(path);
  };
  EXPECT_EQ(saved("q0.jpg", 0), saved("q1.jpg", 1));
  EXPECT_EQ(saved("q-5.jpg", -5), saved("q1b.jpg", 1));
  EXPECT_EQ(saved("q150.jpg", 150), saved("q100.jpg", 100));
  // Guards against a quality value that is ignored: the equalities above would hold then too, but
  // the sizes would not differ.
  EXPECT_LT(readFile(folder / "q1.jpg").size(), readFile(folder / "q100.jpg").size());
}

TEST_F(ExportFolder, RefusesBadArgumentsAndTypes) {
  const auto bgr = makeImage(4, 4, TAVISK_IMAGE_BGR);
  const auto bitonal = makeImage(4, 4, TAVISK_IMAGE_BITONAL);
  const std::string path = (folder / "x").string();
  EXPECT_EQ(tavisk_save_image(bgr.get(), path.c_str(), 4, 90), -1);
  EXPECT_EQ(tavisk_save_image(bgr.get(), path.c_str(), -1, 90), -1);
  // 1-bit images have status codes of their own: -401 for a type they cannot be saved as and -405
  // for a failed write. Other images return -1 for both.
  EXPECT_EQ(tavisk_save_image(bitonal.get(), path.c_str(), TAVISK_FILE_JPEG, 90), -401);
  EXPECT_EQ(tavisk_save_image(bitonal.get(), path.c_str(), 4, 90), -401);
  EXPECT_EQ(tavisk_save_image(nullptr, path.c_str(), TAVISK_FILE_PNG, 90), -1);
  EXPECT_EQ(tavisk_save_image(bgr.get(), nullptr, TAVISK_FILE_PNG, 90), -1);
  const std::string missingFolder = (folder / "no" / "x.png").string();
  EXPECT_EQ(tavisk_save_image(bgr.get(), missingFolder.c_str(), TAVISK_FILE_PNG, 90), -1);
  EXPECT_EQ(tavisk_save_image(bitonal.get(), missingFolder.c_str(), TAVISK_FILE_PNG, 90), -405);
  EXPECT_EQ(tavisk_save_image(bitonal.get(), missingFolder.c_str(), TAVISK_FILE_BMP, 90), -405);
  // None of the refused calls may leave a file, and the missing folder must not be created either.
  EXPECT_TRUE(entries().empty());
}

TEST_F(ExportFolder, ReadsUnsetFormatAndZeroStrideFromTheImage) {
  auto image = makeImage(5, 3, TAVISK_IMAGE_BGR);
  // With format, stride and size cleared, the save has only the dimensions and the channel count
  // to work from.
  image->format = 0;
  image->stride = 0;
  image->size = 0;
  const auto path = folder / "tight.png";
  ASSERT_EQ(tavisk_save_image(image.get(), path.c_str(), TAVISK_FILE_PNG, 0), 0);
  EXPECT_EQ(cv::imread(path.string()).cols, 5);
  // The format is still unset, and two channels match no supported layout, so the save is refused.
  image->channels = 2;
  EXPECT_EQ(tavisk_save_image(image.get(), path.c_str(), TAVISK_FILE_PNG, 0), -1);
}

TEST_F(ExportFolder, BitonalBmpHasPaddedBottomUpRows) {
  const auto image = makeImage(10, 3, TAVISK_IMAGE_BITONAL);
  const auto path = folder / "bits.bmp";
  ASSERT_EQ(tavisk_save_image(image.get(), path.c_str(), TAVISK_FILE_BMP, 0), 0);
  const std::vector<uint8_t> file = readFile(path);
  // Ten pixels need 2 bytes, padded to 4 per row. Three rows make 12 bytes after the 62 bytes of
  // headers and palette, 74 in all.
  ASSERT_EQ(file.size(), 62u + 4 * 3);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(u32At(file, 2), 74u);
  EXPECT_EQ(u32At(file, 10), 62u);
  EXPECT_EQ(u32At(file, 18), 10u);
  // The positive height marks the rows as stored bottom-up, which the row offsets below depend on.
  EXPECT_EQ(u32At(file, 22), 3u);
  EXPECT_EQ(file[28], 1);
  EXPECT_EQ(u32At(file, 34), 12u);
  EXPECT_EQ(u32At(file, 46), 2u);
  // Palette entry 0 is black and entry 1 is white, so a set bit shows as white.
  EXPECT_EQ(u32At(file, 54), 0u);
  EXPECT_EQ(u32At(file, 58), 0x00ffffffu);
  for (int y = 0; y < 3; ++y) {
    // The top row y = 0 is stored last, at 62 + 4 x 2 = 70, and y = 2 comes first at 62.
    const size_t row = 62 + 4 * static_cast<size_t>(2 - y);
    EXPECT_EQ(file[row], image->data[y * image->stride]);
    EXPECT_EQ(file[row + 1], image->data[y * image->stride + 1]);
    // The two padding bytes are filled with ones, not zeros.
    EXPECT_EQ(file[row + 2], 0xff);
    EXPECT_EQ(file[row + 3], 0xff);
  }
  // Decoding the file as well checks that palette, bit order and row order agree with one another,
  // not just each field alone.
  const cv::Mat read = cv::imread(path.string(), cv::IMREAD_GRAYSCALE);
  ASSERT_EQ(read.cols, 10);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(read.at<uint8_t>(y, x), exporttest::bitAt(*image, x, y) ? 255 : 0);
    }
  }
}

TEST_F(ExportFolder, BitonalPngIsOneBitGrey) {
  const auto image = makeImage(13, 7, TAVISK_IMAGE_BITONAL);
  const auto path = folder / "bits.png";
  ASSERT_EQ(tavisk_save_image(image.get(), path.c_str(), TAVISK_FILE_PNG, 0), 0);
  const std::vector<uint8_t> file = readFile(path);
  // The header bytes below must exist before they are indexed. Bit depth is at 24, after the
  // 8-byte signature, 8 bytes of chunk length and type, and 8 bytes of width and height.
  ASSERT_GT(file.size(), 26u);
  EXPECT_EQ(file[24], 1) << "bit depth";
  EXPECT_EQ(file[25], 0) << "colour type grey";
  const cv::Mat read = cv::imread(path.string(), cv::IMREAD_UNCHANGED);
  // The decoder expands 1-bit grey to 8 bits, so set and clear bits read as 255 and 0.
  ASSERT_EQ(read.type(), CV_8UC1);
  for (int y = 0; y < 7; ++y) {
    // A width of 13 ends inside the second byte, so the partly used last byte of each row is
    // checked too.
    for (int x = 0; x < 13; ++x) {
      EXPECT_EQ(read.at<uint8_t>(y, x), exporttest::bitAt(*image, x, y) ? 255 : 0);
    }
  }
}

}  // namespace
