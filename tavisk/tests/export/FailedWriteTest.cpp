#include <gtest/gtest.h>

#include <functional>

#include "ExportTestSupport.h"
#include "FileSizeLimit.h"
#include "export/OcrTextWriter.h"

namespace {

using exporttest::ExportFolder;
using exporttest::ImagePtr;
using exporttest::makeImage;
using exporttest::readFile;

TEST_F(ExportFolder, FailedWritesKeepTheFileThatStoodThere) {
  const ImagePtr colour = makeImage(300, 200, TAVISK_IMAGE_BGR);
  const ImagePtr bits = makeImage(900, 700, TAVISK_IMAGE_BITONAL);
  const tavisk_image* pages[] = {colour.get(), colour.get()};
  const tavisk_pdf_config pdf = tavisk_create_default_pdf_config();
  const std::string longText(50000, 'x');
  struct Case {
    const char* name;
    std::function<int(const char*)> write;
    int failure;
  } cases[] = {
      {"x.png", [&](const char* p) { return tavisk_save_image(colour.get(), p, 1, 0); }, -1},
      {"x.bmp", [&](const char* p) { return tavisk_save_image(colour.get(), p, 0, 0); }, -1},
      {"b.png", [&](const char* p) { return tavisk_save_image(bits.get(), p, 1, 0); }, -405},
      {"b.bmp", [&](const char* p) { return tavisk_save_image(bits.get(), p, 0, 0); }, -405},
      {"b.tif", [&](const char* p) { return tavisk_save_image(bits.get(), p, 3, 0); }, -207},
      {"x.tif", [&](const char* p) { return tavisk_export_multipage_tiff(pages, 2, p, 0); }, -207},
      {"x.pdf", [&](const char* p) { return tavisk_export_multipage_pdf(pages, 2, p, &pdf); },
       -206},
      {"x.txt", [&](const char* p) { return tavisk::ocr_text_writer({longText}, p, 0) ? 0 : -1; },
       -1},
  };
  const std::vector<uint8_t> standing = {'g', 'o', 'o', 'd'};
  for (const Case& c : cases) {
    const auto path = folder / c.name;
    exporttest::writeBytes(path, standing);
    {
      FileSizeLimit limit(128);
      EXPECT_EQ(c.write(path.c_str()), c.failure) << c.name;
    }
    EXPECT_EQ(readFile(path), standing) << c.name;
    EXPECT_EQ(c.write(path.c_str()), 0) << c.name << " without the limit";
    EXPECT_NE(readFile(path), standing) << c.name;
  }
  EXPECT_EQ(entries().size(), std::size(cases)) << "no temporary file is left behind";
}

TEST_F(ExportFolder, FolderInTheWayFailsTheRenameOnly) {
  const ImagePtr colour = makeImage(6, 6, TAVISK_IMAGE_BGR);
  const auto blocked = folder / "blocked.png";
  std::filesystem::create_directories(blocked / "inside");
  EXPECT_EQ(tavisk_save_image(colour.get(), blocked.c_str(), TAVISK_FILE_PNG, 0), -1);
  EXPECT_TRUE(std::filesystem::exists(blocked / "inside"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"blocked.png"}));
}

}  // namespace
