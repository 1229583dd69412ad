/*
 * Makes the export functions fail in three ways and checks what is left on disk. The writes are
 * cut short by a file size limit, aimed at targets that are not regular files, or blocked by a
 * folder of the same name. Each test checks the returned status, that whatever stood at the target
 * is untouched, and that no extra entry appears in the folder. The first two run tables of
 * lambdas, so writers with different signatures go through the same steps.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ExportTestSupport.h"
#include "FileSizeLimit.h"
#include "NonRegularTargets.h"
#include "export/OcrTextWriter.h"
#include "tavisk/tavisk_ocr.h"

namespace {

using exporttest::ExportFolder;
using exporttest::ImagePtr;
using exporttest::makeImage;
using exporttest::readFile;

TEST_F(ExportFolder, FailedWritesKeepTheFileThatStoodThere) {
  // The images and the text are large enough to run into the size limit set below: this one alone
  // holds 300 x 200 x 3 = 180000 bytes of pixels.
  const ImagePtr colour = makeImage(300, 200, TAVISK_IMAGE_BGR);
  const ImagePtr bits = makeImage(900, 700, TAVISK_IMAGE_BITONAL);
  const tavisk_image* pages[] = {colour.get(), colour.get()};
  const tavisk_pdf_config pdf = tavisk_create_default_pdf_config();
  const std::string longText(50000, 'x');
  struct Case {
    const char* name;
    // The lambdas capture by reference, so the images, page list and settings above must outlive
    // the table.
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
  // Four bytes that no writer would produce, so a replaced or truncated file shows up at once.
  const std::vector<uint8_t> standing = {'g', 'o', 'o', 'd'};
  for (const Case& c : cases) {
    const auto path = folder / c.name;
    exporttest::writeBytes(path, standing);
    {
      // The limit holds only within this block. It has to end before the second write, which must
      // succeed.
      FileSizeLimit limit(128);
      EXPECT_EQ(c.write(path.c_str()), c.failure) << c.name;
    }
    EXPECT_EQ(readFile(path), standing) << c.name;
    // The same call now succeeds and changes the file, which shows that the limit caused the
    // failure and not a bad argument.
    EXPECT_EQ(c.write(path.c_str()), 0) << c.name << " without the limit";
    EXPECT_NE(readFile(path), standing) << c.name;
  }
  // Each case has a file name of its own, so one entry per case means nothing else was left.
  EXPECT_EQ(entries().size(), std::size(cases)) << "no temporary file is left behind";
}

// A pipe, a device or a folder standing at the target is refused with each writer's failure
// status: nothing is written, through it or over it, and no temporary file is left behind.
TEST_F(ExportFolder, TargetsThatAreNotRegularFilesAreRefused) {
  // Small images are enough here, since the kind of target and not the amount of data causes the
  // failure.
  const ImagePtr colour = makeImage(30, 20, TAVISK_IMAGE_BGR);
  const ImagePtr bits = makeImage(90, 70, TAVISK_IMAGE_BITONAL);
  const tavisk_image* pages[] = {colour.get(), colour.get()};
  const tavisk_pdf_config pdf = tavisk_create_default_pdf_config();
  const char* const texts[] = {"page one", "page two"};
  struct Case {
    const char* name;
    std::function<int(const char*)> write;
    // The 1-bit and multi-page TIFF writers return -206 here but -207 when the size limit stops
    // them, so the two tables cannot share their codes.
    int failure;
  } cases[] = {
      {"png", [&](const char* p) { return tavisk_save_image(colour.get(), p, 1, 0); }, -1},
      {"jpeg", [&](const char* p) { return tavisk_save_image(colour.get(), p, 2, 90); }, -1},
      {"bmp", [&](const char* p) { return tavisk_save_image(colour.get(), p, 0, 0); }, -1},
      {"tiff", [&](const char* p) { return tavisk_save_image(colour.get(), p, 3, 0); }, -1},
      {"1-bit png", [&](const char* p) { return tavisk_save_image(bits.get(), p, 1, 0); }, -405},
      {"1-bit bmp", [&](const char* p) { return tavisk_save_image(bits.get(), p, 0, 0); }, -405},
      {"1-bit tiff", [&](const char* p) { return tavisk_save_image(bits.get(), p, 3, 0); }, -206},
      {"pdf", [&](const char* p) { return tavisk_export_pdf(colour.get(), p, &pdf); }, -206},
      {"multi-page pdf",
       [&](const char* p) { return tavisk_export_multipage_pdf(pages, 2, p, &pdf); }, -206},
      {"multi-page tiff",
       [&](const char* p) { return tavisk_export_multipage_tiff(pages, 2, p, 0); }, -206},
      {"ocr text", [&](const char* p) { return tavisk_ocr_text_to_file(texts, 2, p, 0); }, -1},
  };
  const std::vector<NonRegularTarget> targets = makeNonRegularTargets(folder);
  // Without this check, a short or empty list would let the loops pass while testing little or
  // nothing.
  ASSERT_GE(targets.size(), 3u);
  // Listed after the targets are made, so they belong to the expected content.
  const std::vector<std::string> standing = entries();
  for (const Case& c : cases) {
    for (const NonRegularTarget& target : targets) {
      // Every writer meets every target in turn, and the targets are reused, so one that was
      // altered would also spoil the later cases.
      EXPECT_EQ(c.write(target.path.c_str()), c.failure) << c.name << " to a " << target.kind;
      EXPECT_TRUE(unchanged(target)) << c.name << " to a " << target.kind;
    }
    EXPECT_EQ(entries(), standing) << c.name << ": no temporary file is left behind";
  }
}

TEST_F(ExportFolder, FolderInTheWayFailsTheRenameOnly) {
  const ImagePtr colour = makeImage(6, 6, TAVISK_IMAGE_BGR);
  const auto blocked = folder / "blocked.png";
  // The entry inside gives the folder content whose loss would show if the save replaced or
  // cleared it.
  std::filesystem::create_directories(blocked / "inside");
  EXPECT_EQ(tavisk_save_image(colour.get(), blocked.c_str(), TAVISK_FILE_PNG, 0), -1);
  EXPECT_TRUE(std::filesystem::exists(blocked / "inside"));
  // Only the blocking folder may remain. A temporary file left by the failed save would appear as
  // a second name.
  EXPECT_EQ(entries(), (std::vector<std::string>{"blocked.png"}));
}

}  // namespace
