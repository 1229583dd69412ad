/*
 * Checks that captures kept after a failed save are offered again, oldest first, to a save
 * callback that returns the written path or a null string for failure. A picture leaves the store
 * once its callback succeeds. One test keeps them in a folder on disk, the other in memory.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "TestImages.h"
#include "viewmodels/shared/UnsavedCaptures.h"

namespace {

using folivox::testing::solidImage;

TEST(UnsavedCapturesTest, KeptFilesOutliveARestartAndAreSavedOldestFirst) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("unsaved");
  {
    // The scope destroys this object, so the one made next can know the pictures only from the
    // folder.
    UnsavedCaptures first(folder);
    QImage page = solidImage(8, 8, Qt::red);
    page.setText("quendal.bookscan.final_sampling", "1");
    ASSERT_TRUE(first.keep(page));
    ASSERT_TRUE(first.keep(solidImage(8, 8, Qt::blue)));
    ASSERT_TRUE(first.keep(solidImage(8, 8, Qt::green)));
  }
  UnsavedCaptures restarted(folder);
  ASSERT_EQ(restarted.count(), 3);

  // The first failure ends the attempt; everything stays kept, in order.
  int attempts = 0;
  EXPECT_TRUE(restarted
                  .saveKept([&](const QImage&) {
                    ++attempts;
                    return QString();
                  })
                  .isEmpty());
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(restarted.count(), 3);

  // The second succeeds, the third fails: it waits on its own.
  QList<QColor> seen;
  const auto saved = restarted.saveKept([&](const QImage& image) {
    seen << image.pixelColor(0, 0);
    // The picture is counted before the check, so the calls give "/out/1", "/out/2" and then a
    // failure.
    return seen.size() < 3 ? QString("/out/%1").arg(seen.size()) : QString();
  });
  ASSERT_EQ(saved.size(), 2);
  EXPECT_EQ(seen, (QList<QColor>{Qt::red, Qt::blue, Qt::green}));
  EXPECT_EQ(saved[0].second, "/out/1");
  EXPECT_EQ(saved[0].first.text("quendal.bookscan.final_sampling"), "1");
  EXPECT_EQ(restarted.count(), 1);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

TEST(UnsavedCapturesTest, WithoutACacheFolderAFewWaitInMemoryAndTheRestAreLost) {
  // Folders cannot be created under /proc, which forces the store into memory.
  UnsavedCaptures memory("/proc/folivox-no-cache/unsaved");
  for (int i = 0; i < UnsavedCaptures::kMostInMemory; ++i) {
    // Red holds the index, so the callback can check the order.
    ASSERT_TRUE(memory.keep(solidImage(4, 4, QColor(i, 0, 0))));
  }
  EXPECT_FALSE(memory.keep(solidImage(4, 4)));
  EXPECT_EQ(memory.count(), UnsavedCaptures::kMostInMemory);
  int next = 0;
  const auto saved = memory.saveKept([&](const QImage& image) {
    EXPECT_EQ(image.pixelColor(0, 0).red(), next++);
    return QString("/out");
  });
  EXPECT_EQ(saved.size(), UnsavedCaptures::kMostInMemory);
  EXPECT_EQ(memory.count(), 0);
}

}  // namespace
