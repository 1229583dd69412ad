/*
 * Checks the image list model by calling it directly and comparing both its state and the order of
 * the signals it emits. Most tests fill a list with small solid images, arrange selection and
 * current index, and attach the recorder last, so that the setup signals stay out of the expected
 * list. The signal order is part of what is checked, so reordering emissions in the model breaks
 * these tests even when the final state is right. Folder and thumbnail tests work in temporary
 * directories.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "viewmodels/TestImages.h"
#include "viewmodels/shared/ImageListViewModel.h"
#include "viewmodels/shared/MediaFiles.h"

namespace {

using folivox::testing::solidImage;

// Records every signal of the list in emission order.
struct ImageListSignalLog {
  // The lambdas capture this and are connected without a context object, so a log must stay at its
  // address and the list must not emit once the log is gone.
  explicit ImageListSignalLog(ImageListViewModel& list) {
    QObject::connect(&list, &ImageListViewModel::countChanged, [this] { events << "count"; });
    QObject::connect(&list, &ImageListViewModel::currentIndexChanged,
                     [this] { events << "current"; });
    QObject::connect(&list, &ImageListViewModel::selectionChanged,
                     [this] { events << "selection"; });
    QObject::connect(&list, &ImageListViewModel::imageAdded,
                     [this](int i) { events << QString("added %1").arg(i); });
    QObject::connect(&list, &ImageListViewModel::imageRemoved,
                     [this](int i) { events << QString("removed %1").arg(i); });
    QObject::connect(&list, &ImageListViewModel::imagesCleared, [this] { events << "cleared"; });
    QObject::connect(&list, &ImageListViewModel::imagesReloaded, [this] { events << "reloaded"; });
  }
  QStringList events;
};

void fill(ImageListViewModel& list, int n) {
  for (int i = 0; i < n; ++i) list.addImage(solidImage(10, 10));
}

// The files are empty, so name and modification time alone decide the result. The upper-case
// extension of b.PNG is accepted, while notes.md and the hidden file are left out.
TEST(ImageList, FolderLoadListsMediaOldestFirstWithNameTieBreak) {
  QTemporaryDir dir;
  const QDateTime ten = QDateTime::currentDateTime().addSecs(-600);
  const QList<QPair<QString, QDateTime>> files{{"a.jpg", ten},
                                               {"b.PNG", ten.addSecs(300)},
                                               {"notes.md", ten},
                                               {"x.jpg", ten.addSecs(100)},
                                               {"y.jpg", ten.addSecs(100)},
                                               {".hidden.jpg", ten}};
  for (const auto& [name, time] : files) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file must be open for its time to be set, and nothing is written afterwards that would
    // move the time again.
    file.setFileTime(time, QFileDevice::FileModificationTime);
  }
  ImageListViewModel list;
  ImageListSignalLog log(list);
  list.loadFromDirectory(dir.path());
  QStringList names;
  for (int i = 0; i < list.count(); ++i) names << QFileInfo(list.itemAt(i).filePath).fileName();
  // x.jpg and y.jpg share a time, and the tie goes to the later name, so y comes before x.
  EXPECT_EQ(names, (QStringList{"a.jpg", "y.jpg", "x.jpg", "b.PNG"}));
  // Loading makes the newest image current, here the last of four.
  EXPECT_EQ(list.currentIndex(), 3);
  EXPECT_EQ(list.itemAt(3).thumbnailPath, MediaFiles::thumbnailPathFor(list.itemAt(3).filePath));
  EXPECT_TRUE(list.itemAt(0).image.isNull());
  // A folder load is announced once as a whole, with no "added" event per image.
  EXPECT_EQ(log.events, (QStringList{"reloaded", "count", "current", "selection"}));
  EXPECT_TRUE(ImageListViewModel::listMediaFiles(dir.filePath("missing")).isEmpty());
}

TEST(ImageList, SelectionDropsInvalidAndRepeatedIndicesAndKeepsOrder) {
  ImageListViewModel list;
  fill(list, 5);
  QSignalSpy changed(&list, &ImageListViewModel::selectionChanged);
  // With five images the valid indices are 0 to 4, so 9 is dropped, as is the second 4, which
  // leaves 4, 1 in the order given.
  list.setSelectedIndices({4, 1, 4, 9});
  EXPECT_EQ(list.selectedIndices(), (QList<int>{4, 1}));
  EXPECT_TRUE(list.itemAt(4).selected);
  // The same indices in the same order emit nothing, while 1, 4 below counts as a change because
  // order is part of the selection.
  list.setSelectedIndices({4, 1});
  EXPECT_EQ(changed.size(), 1);
  list.setSelectedIndices({1, 4});
  EXPECT_EQ(changed.size(), 2);
  list.toggleSelection(1);
  EXPECT_EQ(list.selectedIndices(), (QList<int>{4}));
  EXPECT_FALSE(list.itemAt(1).selected);
}

TEST(ImageList, RemovingShiftsSelectionAndCurrent) {
  ImageListViewModel list;
  fill(list, 5);
  list.setSelectedIndices({1, 3});
  list.setCurrentIndex(3);
  ImageListSignalLog log(list);
  // Image 1 leaves the selection with its removal, and index 3 becomes 2 both in the selection and
  // as current.
  list.removeAt(1);
  EXPECT_EQ(list.selectedIndices(), (QList<int>{2}));
  EXPECT_EQ(list.currentIndex(), 2);
  EXPECT_EQ(log.events, (QStringList{"current", "removed 1", "count", "selection"}));
  list.setCurrentIndex(3);
  // Four images are left and the last one is current, so its removal moves the current index down
  // to 2.
  list.removeAt(3);
  EXPECT_EQ(list.currentIndex(), 2);
}

TEST(ImageList, RemoveSelectedGoesFromTheTop) {
  ImageListViewModel list;
  fill(list, 5);
  list.setSelectedIndices({0, 2, 4});
  QSignalSpy removed(&list, &ImageListViewModel::imageRemoved);
  // Removing from the highest index down keeps the remaining ones valid: taking out 0 first would
  // turn 2 and 4 into 1 and 3.
  list.removeSelected();
  ASSERT_EQ(removed.size(), 3);
  EXPECT_EQ(removed[0][0].toInt(), 4);
  EXPECT_EQ(removed[1][0].toInt(), 2);
  EXPECT_EQ(removed[2][0].toInt(), 0);
  EXPECT_EQ(list.count(), 2);
}

TEST(ImageList, ClearAndCurrentIndexClamping) {
  ImageListViewModel list;
  ImageListSignalLog log(list);
  // Clearing an empty list is silent.
  list.clear();
  EXPECT_TRUE(log.events.isEmpty());
  fill(list, 3);
  // Any negative index is expected to end as -1, no current image, and one past the end as the
  // last image, here 2.
  list.setCurrentIndex(-5);
  EXPECT_EQ(list.currentIndex(), -1);
  list.setCurrentIndex(99);
  EXPECT_EQ(list.currentIndex(), 2);
  log.events.clear();
  list.clear();
  EXPECT_EQ(log.events, (QStringList{"cleared", "count", "current", "selection"}));
}

TEST(ImageList, MovingMapsTheCurrentIndex) {
  struct Case {
    int from, to, current, expected;
  };
  // The target is the position after the move. From 0 to 3, image 2 slides down to 1; from 4 to 2,
  // image 3 slides up to 4; from 1 to 4, the current image is the moved one and is followed.
  for (const Case c : {Case{0, 3, 2, 1}, Case{3, 0, 0, 1}, Case{1, 4, 1, 4}, Case{4, 2, 3, 4}}) {
    ImageListViewModel list;
    fill(list, 5);
    list.setCurrentIndex(c.current);
    ImageListSignalLog log(list);
    list.moveImage(c.from, c.to);
    EXPECT_EQ(list.currentIndex(), c.expected) << c.from << "->" << c.to;
    EXPECT_EQ(log.events, (QStringList{"reloaded", "current", "selection"}));
  }
}

TEST(ImageList, InsertShiftsWithoutTheirSignals) {
  ImageListViewModel list;
  fill(list, 3);
  list.setSelectedIndices({0, 2});
  list.setCurrentIndex(1);
  ImageListSignalLog log(list);
  // Inserting at 1 turns selection 0, 2 into 0, 3 and current 1 into 2. Neither shift has a signal
  // of its own, so a listener has to derive both from "added 1".
  list.insertImage(1, solidImage(10, 10));
  EXPECT_EQ(list.selectedIndices(), (QList<int>{0, 3}));
  EXPECT_EQ(list.currentIndex(), 2);
  EXPECT_EQ(log.events, (QStringList{"added 1", "count"}));
}

TEST(ImageList, PlaceholdersAndThumbnailFiles) {
  QTemporaryDir dir;
  ImageListViewModel list;
  // Thumbnails fit a square of 150 with the aspect kept: 300 by 150 becomes 150 by 75, and 100 by
  // 200 below becomes 75 by 150.
  const int index = list.addLoadingPlaceholder(solidImage(300, 150));
  EXPECT_TRUE(list.itemAt(index).loading);
  EXPECT_EQ(list.itemAt(index).thumbnail.size(), QSize(150, 75));
  list.finishLoadingItem(index, solidImage(100, 200));
  EXPECT_FALSE(list.itemAt(index).loading);
  EXPECT_TRUE(list.itemAt(index).thumbnailPath.isEmpty());
  EXPECT_EQ(list.itemAt(index).thumbnail.size(), QSize(75, 150));
  const QString path = dir.filePath("out.jpg");
  // Until now the item had no file and so no thumbnail path. Setting the path writes the thumbnail
  // file, although out.jpg itself is never created here.
  list.updateFilePath(index, path);
  EXPECT_TRUE(QFileInfo::exists(MediaFiles::thumbnailPathFor(path)));
  list.updateImage(index, solidImage(20, 20));
  EXPECT_TRUE(list.itemAt(index).modified);
}

}  // namespace
