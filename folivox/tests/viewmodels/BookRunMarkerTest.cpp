#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "viewmodels/modules/BookRunMarker.h"
#include "viewmodels/modules/BookViewModel.h"

namespace {

void write(const QString& path, const QByteArray& bytes = "x") {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

void markAt(const QString& photo, const QDateTime& when) {
  write(BookRunMarker::markerPath(photo), QByteArray());
  QFile mark(BookRunMarker::markerPath(photo));
  ASSERT_TRUE(mark.open(QIODevice::ReadWrite));
  ASSERT_TRUE(mark.setFileTime(when, QFileDevice::FileModificationTime));
}

class BookRunMarkerTest : public ::testing::Test {
 protected:
  QString photo(const char* name) const { return originals.filePath(QString::fromLatin1(name)); }
  QString artifacts(const char* name) const { return photo(name) + ".bookscan-artifacts"; }

  QTemporaryDir folder;
  QDir originals{folder.filePath("Originals")};
};

TEST_F(BookRunMarkerTest, AMarkLastsAsLongAsItsRun) {
  const QString shot = photo("a.png");
  write(shot);
  {
    const BookRunMarker running(shot);
    EXPECT_TRUE(QFileInfo::exists(shot + ".bookscan-running"));
  }
  EXPECT_FALSE(QFileInfo::exists(shot + ".bookscan-running"));
  const BookRunMarker nothing{QString()};  // no photo, no mark
  EXPECT_TRUE(originals.entryList(QDir::Files | QDir::Hidden).contains("a.png"));
  EXPECT_EQ(originals.entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A kill between a scan's pages and its record left one of its four artefacts (and a writer's
// temporary file) and its mark: the artefacts and the mark go, the photo stays, and the latest
// cut-short scan whose photo is still there is the one reported. A finished scan's artefacts
// stay; a second clean-up finds nothing more to say.
TEST_F(BookRunMarkerTest, TheStartUpCleanUpRemovesWhatACutShortScanLeft) {
  const QDateTime now = QDateTime::currentDateTime();
  write(photo("cut.png"));
  write(artifacts("cut.png") + "/page-1-coverage.png");
  write(artifacts("cut.png") + "/page-1-picture-support.png.aXbYcZ");
  markAt(photo("cut.png"), now.addSecs(-60));
  write(photo("older.png"));
  markAt(photo("older.png"), now.addSecs(-3600));
  markAt(photo("gone.png"), now);  // its photo was removed by hand since
  write(photo("done.png"));
  write(artifacts("done.png") + "/page-1-coverage.png");
  write(photo("done.png") + ".bookscan.json", "{}");

  EXPECT_EQ(settleUnfinishedBookRuns(originals.path()), photo("cut.png"));
  EXPECT_FALSE(QFileInfo::exists(artifacts("cut.png")));
  EXPECT_TRUE(QFileInfo(photo("cut.png")).isFile());
  EXPECT_TRUE(QFileInfo(photo("older.png")).isFile());
  EXPECT_TRUE(QFileInfo::exists(artifacts("done.png") + "/page-1-coverage.png"));
  EXPECT_TRUE(originals.entryList({"*.bookscan-running"}, QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_TRUE(settleUnfinishedBookRuns(originals.path()).isEmpty());
  EXPECT_TRUE(settleUnfinishedBookRuns(folder.filePath("missing")).isEmpty());
}

// The clean-up never reaches through a link out of the folder.
TEST_F(BookRunMarkerTest, LinksInAnArtefactsFolderAreLeftAlone) {
  QTemporaryDir outside;
  write(outside.filePath("keep.png"));
  write(photo("cut.png"));
  QDir().mkpath(artifacts("cut.png"));
  ASSERT_TRUE(QFile::link(outside.filePath("keep.png"), artifacts("cut.png") + "/page-1-grid.yml"));
  markAt(photo("cut.png"), QDateTime::currentDateTime());
  EXPECT_EQ(settleUnfinishedBookRuns(originals.path()), photo("cut.png"));
  EXPECT_TRUE(QFileInfo(outside.filePath("keep.png")).isFile());
}

// The book module says it once, after the event in which it cleaned up, so that a window that
// connects to the module in that event hears it.
TEST_F(BookRunMarkerTest, TheBookModuleReportsTheCutShortScanOnceAfterTheEvent) {
  write(photo("cut.png"));
  markAt(photo("cut.png"), QDateTime::currentDateTime());
  BookViewModel model;
  QSignalSpy notices(&model, &BookViewModel::noticeRequested);
  model.settleUnfinishedScans(originals.path());
  EXPECT_EQ(notices.count(), 0);
  QCoreApplication::processEvents();
  ASSERT_EQ(notices.count(), 1);
  EXPECT_EQ(notices.at(0).at(0).toString(),
            QString::fromUtf8("上次扫描未完成，原图保存在：") + photo("cut.png"));
  EXPECT_EQ(notices.at(0).at(1).toInt(), 2);  // a warning
  model.settleUnfinishedScans(originals.path());
  QCoreApplication::processEvents();
  EXPECT_EQ(notices.count(), 1);
}

}  // namespace
