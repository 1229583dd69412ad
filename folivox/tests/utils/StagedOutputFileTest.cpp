/*
 * Checks that output goes to a temporary file first and reaches its target only when the write
 * succeeds, and that the writers built for images, thumbnails, PDFs and archives refuse targets
 * that are not regular files. The tests compare the folder's listing and the target's state before
 * and after each attempt, so leftovers and damage show as well as a wrong return value.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>

#include "NonRegularTargets.h"
#include "TemporaryFolderTest.h"
#include "services/CaptureFileOutput.h"
#include "utils/BookPagePdfWriter.h"
#include "utils/PageImageKinds.h"
#include "utils/StagedOutputFile.h"
#include "utils/StoredZipWriter.h"
#include "utils/TonePngWriter.h"
#include "viewmodels/shared/MediaFiles.h"

namespace {

using folivox::testing::readWholeFile;
using folivox::testing::TemporaryFolderTest;

class StagedOutputFileTest : public TemporaryFolderTest {
 protected:
  // Hidden and system entries are listed too, so that a temporary file with a leading dot, or a
  // pipe among the targets, is not overlooked.
  QStringList names() const {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
};

TEST_F(StagedOutputFileTest, WritesThroughATemporaryFileAndReplacesOnCommit) {
  QFile standing(path("out.txt"));
  ASSERT_TRUE(standing.open(QIODevice::WriteOnly));
  standing.write("old");
  standing.close();
  QString error;
  // The callback does write 4 bytes, but its comparison with 0 yields false, which stands for a
  // write that fails halfway. The old content must survive it.
  EXPECT_FALSE(writeStaged(
      path("out.txt"), [](QFile& file) { return file.write("half") < 0; }, &error));
  EXPECT_EQ(readWholeFile(path("out.txt")), "old");
  EXPECT_TRUE(writeStaged(path("out.txt"), [](QFile& file) { return file.write("new") == 3; }));
  EXPECT_EQ(readWholeFile(path("out.txt")), "new");
  EXPECT_EQ(names(), QStringList{"out.txt"});
}

// Every writer of the application refuses a pipe, a device or a folder at its target, and
// leaves nothing behind.
TEST_F(StagedOutputFileTest, WritersRefuseTargetsThatAreNotRegularFiles) {
  QImage picture(40, 30, QImage::Format_RGB888);
  picture.fill(Qt::darkCyan);
  QImage tone(40, 30, QImage::Format_Grayscale8);
  tone.fill(128);
  tone.setText(BinaryImageEncoding::kPictureToneKey, "1");
  QFile source(path("source.txt"));
  ASSERT_TRUE(source.open(QIODevice::WriteOnly));
  source.write("inside");
  source.close();
  const ImageFileOutput images;
  struct Case {
    const char* name;
    std::function<bool(const QString&)> write;
  } cases[] = {
      {"staged write",
       [](const QString& p) { return writeStaged(p, [](QFile& f) { return f.write("x") == 1; }); }},
      {"image file", [&](const QString& p) { return images.saveImageToFile(picture, p, 0, 90); }},
      {"thumbnail", [&](const QString& p) { return MediaFiles::writeThumbnail(picture, p); }},
      {"pdf",
       [&](const QString& p) { return BinaryImageEncoding::writePdf({picture}, p, nullptr, 90); }},
      {"tone png", [&](const QString& p) { return BinaryImageEncoding::writeTonePng(tone, p); }},
      {"zip",
       [&](const QString& p) {
         return StoredZipWriter::writeArchive(p, {path("source.txt")}, QString());
       }},
  };
  const std::vector<NonRegularTarget> targets =
      makeNonRegularTargets(QFile::encodeName(dir.path()).toStdString());
  ASSERT_GE(targets.size(), 3u);
  // Taken after the source file and the targets have been made, so any later difference comes from
  // the writers.
  const QStringList standing = names();
  for (const Case& c : cases) {
    for (const NonRegularTarget& target : targets) {
      const QString targetPath = QFile::decodeName(target.path.c_str());
      EXPECT_FALSE(c.write(targetPath)) << c.name << " to a " << target.kind;
      EXPECT_TRUE(unchanged(target)) << c.name << " to a " << target.kind;
    }
    EXPECT_EQ(names(), standing) << c.name << ": no temporary file is left behind";
  }
  // The target is already refused on construction, before anything is written, and the object
  // gives the reason that the plain false results above do not show.
  StagedOutputFile staged(QFile::decodeName(targets.front().path.c_str()));
  EXPECT_FALSE(staged.isValid());
  EXPECT_EQ(staged.errorString(), "not a regular file");
}

}  // namespace
