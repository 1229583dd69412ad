/*
 * Checks the queue of debug images kept in temporary files, and how task statuses report
 * cancellation. Images go in with a label and perhaps a view factory and come out in the same
 * order as files owned by the taker; files still queued disappear with the queue. The status tests
 * compare the exceptions thrown after cancelling a simple status and a background task.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "core/BackgroundTask.h"
#include "core/DebugImages.h"
#include "core/TaskStatus.h"
#include "imaging/BinaryImage.h"

namespace {

TEST(DebugImagesTest, ImagesComeBackInOrderAndUntakenFilesGoWithTheCollection) {
  QStringList leftBehind;
  {
    DebugImagesImpl dbg;
    EXPECT_TRUE(dbg.isEmpty());
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    dbg.add(red, "first");
    dbg.add(imageproc::BinaryImage(5, 5, imageproc::BLACK), "second",
            [](const QImage&) -> QWidget* { return nullptr; });
    dbg.add(red, "third");

    QString label;
    DebugImages::ViewFactory factory;
    OwnedTempFile file = dbg.takeNext(&label, &factory);
    EXPECT_EQ(label, "first");
    EXPECT_FALSE(factory);
    EXPECT_EQ(QFileInfo(file.path()).absolutePath(),
              QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(file.path()).fileName().startsWith("velmora-dbg-"));
    EXPECT_EQ(QImage(file.path()).size(), QSize(4, 3));

    // The assignment replaces the first file's holder, which deletes that file.
    file = dbg.takeNext(&label, &factory);
    EXPECT_EQ(label, "second");
    EXPECT_TRUE(factory);
    EXPECT_EQ(QImage(file.path()).size(), QSize(5, 5));

    // The factory pointer may be null when the caller doesn't need it.
    OwnedTempFile third = dbg.takeNext(&label, nullptr);
    EXPECT_EQ(label, "third");
    EXPECT_TRUE(dbg.takeNext().path().isEmpty());

    dbg.add(red, "kept");
    dbg.add(red, "kept too");
    // Finds the untaken files by name pattern, because the queue gives out a path only by handing
    // over the file. The two files held here are left out, as their own holders delete them.
    for (const QFileInfo& info :
         QDir(QDir::tempPath()).entryInfoList({"velmora-dbg-*.png"}, QDir::Files)) {
      if (info.absoluteFilePath() != QFileInfo(third.path()).absoluteFilePath() &&
          info.absoluteFilePath() != QFileInfo(file.path()).absoluteFilePath()) {
        leftBehind << info.absoluteFilePath();
      }
    }
  }
  for (const QString& path : leftBehind) {
    EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
  }
}

TEST(DebugImagesTest, ImageThatCannotBeWrittenIsDropped) {
  DebugImagesImpl dbg;
  dbg.add(QImage(), "null");
  EXPECT_TRUE(dbg.isEmpty());
}

TEST(TaskStatusTest, SimpleStatusThrowsOnlyOnceCancelled) {
  SimpleTaskStatus status;
  EXPECT_FALSE(status.isCancelled());
  EXPECT_NO_THROW(status.throwIfCancelled());
  status.cancel();
  EXPECT_TRUE(status.isCancelled());
  // A catch block instead of EXPECT_THROW lets the message be checked too; ADD_FAILURE is reached
  // only when nothing was thrown.
  try {
    status.throwIfCancelled();
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Task was cancelled");
  }
}

class NoWork : public BackgroundTask {
 public:
  NoWork() : BackgroundTask(1) {}
  std::shared_ptr<FilterResult> operator()() override { return nullptr; }
};

TEST(TaskStatusTest, BackgroundTaskThrowsItsOwnCancellation) {
  NoWork task;
  EXPECT_NO_THROW(task.throwIfCancelled());
  // Cancelling and throwing through the base reference shows that the task's own overrides are
  // reached.
  TaskStatus& status = task;
  status.cancel();
  EXPECT_TRUE(task.isCancelled());
  try {
    status.throwIfCancelled();
    ADD_FAILURE();
  } catch (const BackgroundTask::CancelledException& e) {
    EXPECT_STREQ(e.what(), "BackgroundTask cancelled");
  }
}

}  // namespace
