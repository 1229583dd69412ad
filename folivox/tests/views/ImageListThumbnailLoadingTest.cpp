/*
 * Checks thumbnail loading at two levels: the function that turns one item into a picture, and the
 * list widget that decides which rows to load. The view model reads a folder, the widget makes a
 * row for each item, and loadVisibleThumbnails starts up to two loads and marks their rows as
 * requested. Finished pictures arrive in the row's ThumbnailRole. Tests that look at running loads
 * stop the timer first; the others wait until the widget is idle.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "viewmodels/TestImages.h"
#include "viewmodels/shared/MediaFiles.h"
#include "views/shared/ImageListThumbnails.h"
#include "views/shared/ImageListWidget.h"

namespace {

using folivox::testing::solidImage;

using Item = ImageListViewModel::ImageItem;

// Sets a file's modification time, which Qt allows only on an open file. A failed assertion here
// leaves this helper but not the test that called it.
void setModified(const QString& path, const QDateTime& time) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

class ThumbnailWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source = dir.filePath("big.jpg");
    ASSERT_TRUE(solidImage(4000, 3000, Qt::darkGreen).save(source, "JPEG"));
    item.filePath = source;
    // The thumbs folder does not exist yet, so the loader has to create it before it can write
    // there.
    item.thumbnailPath = dir.filePath("thumbs/big.jpg");
  }
  QTemporaryDir dir;
  QString source;
  Item item;
};

TEST_F(ThumbnailWorkerTest, ALargeJpegDecodesAtTwiceTheBoxAndWritesA200PixelThumbnailFile) {
  // The source is 4:3, so twice the 160 by 120 box is filled exactly by 320 by 240, and a longest
  // side of 200 gives a file of 200 by 150.
  const QImage thumbnail = loadThumbnailImage(item, QSize(160, 120));
  EXPECT_EQ(thumbnail.size(), QSize(320, 240));
  EXPECT_TRUE(thumbnail.format() == QImage::Format_RGB32 ||
              thumbnail.format() == QImage::Format_ARGB32 ||
              thumbnail.format() == QImage::Format_RGB888);
  EXPECT_EQ(QImageReader(item.thumbnailPath).size(), QSize(200, 150));
  EXPECT_FALSE(QFile::exists(item.thumbnailPath + ".tmp"));
}

TEST_F(ThumbnailWorkerTest, AThumbnailFileIsTrustedOnlyWhenItIsNotOlderThanTheSource) {
  QDir().mkpath(dir.filePath("thumbs"));
  // The odd size marks this file: 12 by 9 means the thumbnail file was used, 320 by 240 means the
  // source was decoded.
  ASSERT_TRUE(solidImage(12, 9, Qt::red).save(item.thumbnailPath, "JPEG"));
  const QDateTime sourceTime = QFileInfo(source).lastModified();
  // An offset of 0 shows that equal times still count as up to date.
  for (int offset : {0, 60}) {
    setModified(item.thumbnailPath, sourceTime.addSecs(offset));
    EXPECT_EQ(loadThumbnailImage(item, QSize(160, 120)).size(), QSize(12, 9)) << offset;
  }
  setModified(item.thumbnailPath, sourceTime.addSecs(-60));
  EXPECT_EQ(loadThumbnailImage(item, QSize(160, 120)).size(), QSize(320, 240));
  EXPECT_EQ(QImageReader(item.thumbnailPath).size(), QSize(200, 150));  // rewritten
}

TEST_F(ThumbnailWorkerTest, SourcesGivenAsUrlsOrMissingAndOtherFileTypes) {
  item.filePath = QUrl::fromLocalFile(source).toString();
  // Without a thumbnail path the picture has to come from the source.
  item.thumbnailPath.clear();
  EXPECT_EQ(loadThumbnailImage(item, QSize(160, 120)).size(), QSize(320, 240));

  item.filePath = dir.filePath("gone.jpg");
  EXPECT_TRUE(loadThumbnailImage(item, QSize(160, 120)).isNull());
  // With the source gone, the picture in memory is used, and at 30 by 20 it is not enlarged.
  item.image = solidImage(30, 20, Qt::blue);
  EXPECT_EQ(loadThumbnailImage(item, QSize(160, 120)).size(), QSize(30, 20));

  Item pdf;
  // No such file is created; the suffix is enough to get the 256 pixel icon.
  pdf.filePath = dir.filePath("report.pdf");
  EXPECT_EQ(loadThumbnailImage(pdf, QSize(160, 120)).size(), QSize(256, 256));
  // A small image is decoded as it is.
  Item small;
  small.filePath = dir.filePath("small.png");
  ASSERT_TRUE(solidImage(100, 80, Qt::gray).save(small.filePath));
  EXPECT_EQ(loadThumbnailImage(small, QSize(160, 120)).size(), QSize(100, 80));
}

// Runs the event loop until no load is running and the timer is not about to start more. Both are
// checked because a finished load can be followed by another round. Gives false after 60 seconds.
bool waitIdle(ImageListWidget& list) {
  return QTest::qWaitFor([&] { return list.inFlightLoads() == 0 && !list.loadTimer()->isActive(); },
                         60000);
}

// The mark stays on a row after its load has finished, so this lists finished and running loads
// alike.
QList<int> requestedRows(ImageListWidget& list) {
  QList<int> rows;
  for (int row = 0; row < list.itemModel()->rowCount(); ++row) {
    if (list.itemModel()->item(row)->data(ImageListWidget::ThumbnailRequestedRole).toBool())
      rows.append(row);
  }
  return rows;
}

// A list of image files without pictures in memory, as a folder reload gives them.
class ThumbnailLoadingTest : public ::testing::Test {
 protected:
  void fill(int count) {
    // One picture is encoded and then copied, which is quicker than encoding each file. The
    // four-digit numbers make the order by name the same as the order by number.
    const QString first = dir.filePath("img0000.png");
    ASSERT_TRUE(solidImage(400, 300, Qt::darkYellow).save(first));
    for (int i = 1; i < count; ++i)
      QFile::copy(first, dir.filePath(QString("img%1.png").arg(i, 4, 10, QChar('0'))));
    vm.loadFromDirectory(dir.path());
    ASSERT_EQ(vm.count(), count);
  }
  // Probes the view at each pixel row and keeps the largest row found. Gaps between rows give -1,
  // which the maximum ignores. With the list scrolled to the top, the result is the number of rows
  // in view.
  int visibleRows() const {
    int last = -1;
    const QListView* view = list.listView();
    for (int y = 0; y < view->viewport()->height(); ++y)
      last = std::max(last, view->indexAt(QPoint(8, y)).row());
    return last + 1;
  }

  // Destroyed last, so the files outlive the view model and the list that refer to them.
  QTemporaryDir dir;
  ImageListViewModel vm;
  ImageListWidget list;
};

TEST_F(ThumbnailLoadingTest, NothingLoadsWhileHidden) {
  fill(3);
  list.setViewModel(&vm);
  list.loadVisibleThumbnails();
  EXPECT_EQ(list.inFlightLoads(), 0);
  EXPECT_TRUE(requestedRows(list).isEmpty());
}

TEST_F(ThumbnailLoadingTest, VisibleRowsAndOneMoreLoadTwoAtATime) {
  fill(100);
  list.resize(300, 700);
  list.setViewModel(&vm);
  list.show();
  // Otherwise the timer could start loads between the direct calls and spoil the counts.
  list.loadTimer()->stop();
  list.loadVisibleThumbnails();
  EXPECT_EQ(list.inFlightLoads(), 2);
  EXPECT_EQ(requestedRows(list), (QList<int>{0, 1}));
  list.loadVisibleThumbnails();  // both slots busy: nothing more
  EXPECT_EQ(requestedRows(list).size(), 2);

  ASSERT_TRUE(waitIdle(list));
  const int visible = visibleRows();
  // With three rows or more, two slots are not enough, so later loads must follow from earlier
  // ones finishing.
  ASSERT_GE(visible, 3);
  QList<int> expected;
  // The bound includes one row below the visible ones: with 4 in view, rows 0 to 4 are loaded.
  for (int row = 0; row <= visible; ++row) expected.append(row);
  EXPECT_EQ(requestedRows(list), expected);
  EXPECT_EQ(list.loadedThumbnailCount(), visible + 1);
  // Row 0 is view-model item 99, because the newest of the 100 items is on top.
  EXPECT_EQ(list.itemModel()->item(0)->data(ImageListWidget::ThumbnailRole).value<QImage>().size(),
            QSize(320, 240));
  // The thumbnail file was written beside the others for the next start.
  EXPECT_TRUE(QFile::exists(MediaFiles::thumbnailPathFor(vm.itemAt(99).filePath)));
}

TEST_F(ThumbnailLoadingTest, AtMost64ThumbnailsStayAndEvictedRowsLoadAgain) {
  fill(80);
  list.resize(300, 700);
  list.setViewModel(&vm);
  vm.addImage(solidImage(50, 50, Qt::red), dir.filePath("memory.png"));  // row 0, own thumbnail
  list.show();
  ASSERT_TRUE(waitIdle(list));
  QScrollBar* bar = list.listView()->verticalScrollBar();
  // Moves a page at a time and waits, so that the rows on the way are loaded too; a jump to the
  // end would pass over them. setValue stops at the maximum, which ends the loop.
  while (bar->value() < bar->maximum()) {
    bar->setValue(bar->value() + bar->pageStep());
    ASSERT_TRUE(waitIdle(list));
  }
  EXPECT_EQ(list.loadedThumbnailCount(), 64);
  QStandardItem* top = list.itemModel()->item(1);
  EXPECT_TRUE(top->data(ImageListWidget::ThumbnailRole).value<QImage>().isNull());
  // Eviction also clears the request mark; with it still set, the row would not be loaded when it
  // is scrolled back into view.
  EXPECT_FALSE(top->data(ImageListWidget::ThumbnailRequestedRole).toBool());
  // The item with a view-model thumbnail was never in the loaded set and keeps it.
  EXPECT_FALSE(
      list.itemModel()->item(0)->data(ImageListWidget::ThumbnailRole).value<QImage>().isNull());

  bar->setValue(0);
  ASSERT_TRUE(waitIdle(list));
  EXPECT_FALSE(top->data(ImageListWidget::ThumbnailRole).value<QImage>().isNull());
  EXPECT_EQ(list.loadedThumbnailCount(), 64);
}

TEST_F(ThumbnailLoadingTest, AResultForARowThatChangedMeanwhileIsDropped) {
  fill(2);
  list.resize(300, 400);
  list.setViewModel(&vm);
  list.show();
  list.loadTimer()->stop();
  list.loadVisibleThumbnails();
  ASSERT_EQ(list.inFlightLoads(), 2);
  // Row 0 is view-model item 1; it gets a picture of its own while its load runs.
  vm.updateImage(1, solidImage(60, 30, Qt::magenta));
  // Kept for comparison after the wait: the late result would be a picture of the file and differ
  // from this one.
  const QImage fresh =
      list.itemModel()->item(0)->data(ImageListWidget::ThumbnailRole).value<QImage>();
  ASSERT_FALSE(fresh.isNull());
  ASSERT_TRUE(waitIdle(list));
  EXPECT_EQ(list.itemModel()->item(0)->data(ImageListWidget::ThumbnailRole).value<QImage>(), fresh);
  EXPECT_EQ(list.loadedThumbnailCount(), 1);  // only row 1's load was taken
}

TEST_F(ThumbnailLoadingTest, AnUndecodableFileIsNotTriedAgain) {
  QFile broken(dir.filePath("broken.jpg"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not an image");
  broken.close();
  vm.loadFromDirectory(dir.path());
  list.resize(300, 400);
  list.setViewModel(&vm);
  list.show();
  ASSERT_TRUE(waitIdle(list));
  QStandardItem* row = list.itemModel()->item(0);
  EXPECT_TRUE(row->data(ImageListWidget::ThumbnailRole).value<QImage>().isNull());
  // The mark without a picture records the failure and keeps the next call from starting the load
  // again.
  EXPECT_TRUE(row->data(ImageListWidget::ThumbnailRequestedRole).toBool());
  list.loadVisibleThumbnails();
  EXPECT_EQ(list.inFlightLoads(), 0);
}

}  // namespace
