/*
 * Exports generated images to TIFF and reads the results back through libtiff and the tiffinfo
 * tool. readTags walks the directories of a file and collects one PageTags per page, which the
 * tests compare with the tags expected for each pixel format and compression. One test reads
 * scanlines directly to check channel order and bit packing. The refusal test checks the error
 * codes and that no file stays behind.
 */
#include <gtest/gtest.h>
#include <tiffio.h>

#include <regex>

#include "ExportTestSupport.h"

namespace {

using exporttest::ExportFolder;
using exporttest::ImagePtr;
using exporttest::makeImage;

// Fields start at 0 because TIFFGetField leaves its output alone when a tag is absent; a 0 here
// can therefore mean that the page lacks the tag.
struct PageTags {
  uint32_t width = 0, height = 0;
  uint16_t samples = 0, bits = 0, fillOrder = 0, photometric = 0, compression = 0;
  uint16_t extraCount = 0, extraKind = 0;
};

std::vector<PageTags> readTags(const std::filesystem::path& path) {
  std::vector<PageTags> pages;
  TIFF* tiff = TIFFOpen(path.c_str(), "r");
  // A file that cannot be opened gives an empty list, which the callers' size checks turn into a
  // failure.
  if (tiff == nullptr) return pages;
  // TIFFOpen has already loaded the first directory, so its tags are read before TIFFReadDirectory
  // moves on; that call returns 0 after the last page.
  do {
    PageTags tags;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &tags.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &tags.height);
    TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &tags.samples);
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &tags.bits);
    TIFFGetField(tiff, TIFFTAG_FILLORDER, &tags.fillOrder);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &tags.photometric);
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &tags.compression);
    // libtiff hands out a pointer to its own array here, so the value is copied before the next
    // directory is read or the file closed.
    uint16_t* extra = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &tags.extraCount, &extra) && tags.extraCount) {
      tags.extraKind = extra[0];
    }
    pages.push_back(tags);
  } while (TIFFReadDirectory(tiff));
  TIFFClose(tiff);
  return pages;
}

// Page sizes as Debian's tiffinfo reports them.
std::vector<std::string> tiffinfoSizes(const std::filesystem::path& path) {
  const std::string output = exporttest::runCommand("tiffinfo " + exporttest::quoted(path));
  std::vector<std::string> sizes;
  // tiffinfo prints one such line per directory, so the result has the pages in file order.
  const std::regex size("Image Width: (\\d+) Image Length: (\\d+)");
  for (std::sregex_iterator it(output.begin(), output.end(), size), end; it != end; ++it) {
    sizes.push_back((*it)[1].str() + "x" + (*it)[2].str());
  }
  return sizes;
}

TEST_F(ExportFolder, ThreePageTiffOpensInTiffinfo) {
  const ImagePtr pages[] = {makeImage(40, 30, TAVISK_IMAGE_GRAY8),
                            makeImage(50, 20, TAVISK_IMAGE_RGB),
                            makeImage(21, 60, TAVISK_IMAGE_BITONAL)};
  const tavisk_image* list[] = {pages[0].get(), pages[1].get(), pages[2].get()};
  const auto path = folder / "三页.tif";
  // JPEG is left out because the list has a bitonal page, a pairing that TiffRefusals expects to
  // fail with -401.
  for (int compression : {TAVISK_TIFF_NONE, TAVISK_TIFF_LZW, TAVISK_TIFF_DEFLATE}) {
    ASSERT_EQ(tavisk_export_multipage_tiff(list, 3, path.c_str(), compression), 0) << compression;
    EXPECT_EQ(tiffinfoSizes(path), (std::vector<std::string>{"40x30", "50x20", "21x60"}))
        << compression;
    const std::vector<PageTags> tags = readTags(path);
    ASSERT_EQ(tags.size(), 3u);
    // Indexed by the compression constant, so the order must follow those values. The JPEG entry
    // is not reached by this loop but keeps DEFLATE in its place.
    const uint16_t expected[] = {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_JPEG,
                                 COMPRESSION_DEFLATE};
    for (const PageTags& page : tags) EXPECT_EQ(page.compression, expected[compression]);
  }
  // Three exports to one path leave one file: each replaced the last and no helper file remains.
  EXPECT_EQ(entries().size(), 1u);
}

// The BGRA rows show the one case where compression changes the layout: LZW keeps four samples
// with unassociated alpha, while JPEG writes three samples and no extra one.
TEST_F(ExportFolder, TiffTagsFollowThePageFormat) {
  struct Case {
    const char* name;
    int format;
    int compression;
    uint16_t samples, bits, photometric, extraCount;
  } cases[] = {
      {"1-bit LZW", TAVISK_IMAGE_BITONAL, TAVISK_TIFF_LZW, 1, 1, PHOTOMETRIC_MINISBLACK, 0},
      {"grey", TAVISK_IMAGE_GRAY8, TAVISK_TIFF_NONE, 1, 8, PHOTOMETRIC_MINISBLACK, 0},
      {"BGRA LZW", TAVISK_IMAGE_BGRA, TAVISK_TIFF_LZW, 4, 8, PHOTOMETRIC_RGB, 1},
      {"BGRA JPEG", TAVISK_IMAGE_BGRA, TAVISK_TIFF_JPEG, 3, 8, PHOTOMETRIC_RGB, 0},
      {"BGR JPEG", TAVISK_IMAGE_BGR, TAVISK_TIFF_JPEG, 3, 8, PHOTOMETRIC_RGB, 0},
  };
  for (const Case& c : cases) {
    const ImagePtr image = makeImage(16, 16, c.format);
    const tavisk_image* list[] = {image.get()};
    const auto path = folder / "tags.tif";
    ASSERT_EQ(tavisk_export_multipage_tiff(list, 1, path.c_str(), c.compression), 0) << c.name;
    const std::vector<PageTags> tags = readTags(path);
    ASSERT_EQ(tags.size(), 1u) << c.name;
    EXPECT_EQ(tags[0].samples, c.samples) << c.name;
    EXPECT_EQ(tags[0].bits, c.bits) << c.name;
    EXPECT_EQ(tags[0].photometric, c.photometric) << c.name;
    EXPECT_EQ(tags[0].extraCount, c.extraCount) << c.name;
    if (c.extraCount != 0) {
      EXPECT_EQ(tags[0].extraKind, EXTRASAMPLE_UNASSALPHA) << c.name;
    }
    // Bit order matters just for pages with less than a byte per pixel, so the other formats are
    // not held to a fill order.
    if (c.format == TAVISK_IMAGE_BITONAL) {
      EXPECT_EQ(tags[0].fillOrder, FILLORDER_MSB2LSB);
    }
  }
}

TEST_F(ExportFolder, TiffPixelsAreRgbAndOneBitRowsAsTheyAre) {
  const ImagePtr bgr = makeImage(9, 4, TAVISK_IMAGE_BGR);
  const ImagePtr bits = makeImage(11, 5, TAVISK_IMAGE_BITONAL);
  const tavisk_image* list[] = {bgr.get(), bits.get()};
  const auto path = folder / "pixels.tif";
  ASSERT_EQ(tavisk_export_multipage_tiff(list, 2, path.c_str(), TAVISK_TIFF_LZW), 0);
  TIFF* tiff = TIFFOpen(path.c_str(), "r");
  ASSERT_NE(tiff, nullptr);
  // Sized for the current directory, here 9 pixels * 3 samples = 27 bytes.
  std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(tiff)));
  // Compressed strips read in order only.
  for (uint32_t y = 0; y <= 2; ++y) ASSERT_EQ(TIFFReadScanline(tiff, row.data(), y, 0), 1);
  // The loop leaves row 2 in the buffer, so the source is pixel x = 5 of that row. The source
  // holds blue first, hence its byte 2 against the file's byte 0.
  const uint8_t* source = bgr->data + 2 * bgr->stride + 3 * 5;
  EXPECT_EQ(row[3 * 5], source[2]) << "red first";
  EXPECT_EQ(row[3 * 5 + 2], source[0]);
  ASSERT_TRUE(TIFFReadDirectory(tiff));
  // The scanline size belongs to the directory just loaded: 11 pixels at 1 bit need 2 bytes.
  row.assign(static_cast<size_t>(TIFFScanlineSize(tiff)), 0);
  ASSERT_EQ(row.size(), 2u);
  for (uint32_t y = 0; y < 5; ++y) {
    ASSERT_EQ(TIFFReadScanline(tiff, row.data(), y, 0), 1);
    EXPECT_EQ(row[0], bits->data[y * bits->stride]);
    // Just 11 - 8 = 3 bits of the second byte are pixels. The mask 0xe0 keeps those top three and
    // ignores the padding, which need not match.
    EXPECT_EQ(row[1] & 0xe0, bits->data[y * bits->stride + 1] & 0xe0);
  }
  TIFFClose(tiff);
}

TEST_F(ExportFolder, TiffRefusals) {
  const ImagePtr bgr = makeImage(4, 4, TAVISK_IMAGE_BGR);
  const ImagePtr bits = makeImage(4, 4, TAVISK_IMAGE_BITONAL);
  const tavisk_image* both[] = {bgr.get(), bits.get()};
  const tavisk_image* withNull[] = {bgr.get(), nullptr};
  const std::string path = (folder / "x.tif").string();
  // The first page alone could be JPEG; the bitonal second page makes the whole call fail, and the
  // final check shows that no partial file is left.
  EXPECT_EQ(tavisk_export_multipage_tiff(both, 2, path.c_str(), TAVISK_TIFF_JPEG), -401);
  // 4 and -1 lie just outside the accepted compression values on either side.
  EXPECT_EQ(tavisk_export_multipage_tiff(both, 2, path.c_str(), 4), -1);
  EXPECT_EQ(tavisk_export_multipage_tiff(both, 2, path.c_str(), -1), -1);
  EXPECT_EQ(tavisk_export_multipage_tiff(both, 0, path.c_str(), 0), -1);
  EXPECT_EQ(tavisk_export_multipage_tiff(nullptr, 1, path.c_str(), 0), -1);
  EXPECT_EQ(tavisk_export_multipage_tiff(withNull, 2, path.c_str(), 0), -1);
  EXPECT_EQ(tavisk_export_multipage_tiff(both, 2, nullptr, 0), -1);
  const std::string missingFolder = (folder / "no" / "x.tif").string();
  EXPECT_EQ(tavisk_export_multipage_tiff(both, 2, missingFolder.c_str(), 0), -206);
  EXPECT_TRUE(entries().empty());
}

// Goes through tavisk_save_image instead of the multipage call and passes no compression constant,
// so LZW is what that path picks by itself for a bitonal image.
TEST_F(ExportFolder, BitonalTiffFileIsOneLzwPage) {
  const ImagePtr bits = makeImage(30, 10, TAVISK_IMAGE_BITONAL);
  const auto path = folder / "bits.tif";
  ASSERT_EQ(tavisk_save_image(bits.get(), path.c_str(), TAVISK_FILE_TIFF, 0), 0);
  const std::vector<PageTags> tags = readTags(path);
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].compression, COMPRESSION_LZW);
  EXPECT_EQ(tags[0].bits, 1);
  EXPECT_EQ(tags[0].photometric, PHOTOMETRIC_MINISBLACK);
}

}  // namespace
