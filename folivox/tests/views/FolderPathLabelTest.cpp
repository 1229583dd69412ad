/*
 * Checks how a folder becomes label text in two steps: shownPath tidies the slashes and shortens
 * the home folder, then fitted drops leading folders until the text fits a pixel width. The last
 * test runs both through a real label, whose text follows its width while the tool tip keeps the
 * full path. Widths are measured from the expected texts, so no case depends on a particular font.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>

#include "views/shared/FolderPathLabel.h"

namespace {

TEST(FolderPathLabelTest, FoldersAreWrittenWithSlashesAndTheHomeFolderAsTilde) {
  const struct {
    const char* folder;
    const char* shown;
  } cases[] = {
      {"/home/ann/Documents/Folivox/Capture/Photograph", "~/Documents/Folivox/Capture/Photograph"},
      {"/home/ann/Pictures/", "~/Pictures"},
      {"/home/ann", "~"},
      {"/home/anna/Scans", "/home/anna/Scans"},  // only whole folder names match the home
      {"/mnt/scans//Book", "/mnt/scans/Book"},
  };
  for (const auto& c : cases) {
    // The home folder is passed in, so the result does not depend on who runs the test.
    EXPECT_EQ(FolderPathLabel::shownPath(c.folder, "/home/ann"), c.shown) << c.folder;
  }
}

TEST(FolderPathLabelTest, ANarrowLabelLeavesOutTheLeadingFoldersFirst) {
  const QFontMetrics metrics{QFont()};
  const auto width = [&](const char* text) {
    return metrics.horizontalAdvance(QString::fromUtf8(text));
  };
  const QString path = "~/Documents/Folivox/Capture/Photograph";
  // Each width is that of the expected text, so the next longer form cannot fit; 2 spare pixels
  // change nothing.
  const struct {
    int width;
    const char* shown;
  } cases[] = {
      {width("~/Documents/Folivox/Capture/Photograph"), "~/Documents/Folivox/Capture/Photograph"},
      {width("~/…/Folivox/Capture/Photograph") + 2, "~/…/Folivox/Capture/Photograph"},
      {width("~/…/Capture/Photograph"), "~/…/Capture/Photograph"},
      {width("~/…/Photograph"), "~/…/Photograph"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderPathLabel::fitted(path, metrics, c.width), QString::fromUtf8(c.shown))
        << c.width;
  }
  // A path outside the home folder keeps its root slash where the others keep the tilde.
  EXPECT_EQ(FolderPathLabel::fitted("/mnt/scans/Book", metrics, width("/…/Book")), "/…/Book");
  // A last folder too long alone keeps its end.
  const QString cut = FolderPathLabel::fitted(path, metrics, width("Photograph") / 2);
  // For a cut such as "…aph", mid(1) leaves "aph", which must be the end of the folder name.
  EXPECT_TRUE(cut.startsWith(QChar(0x2026))) << cut.toStdString();
  EXPECT_TRUE(QString("Photograph").endsWith(cut.mid(1))) << cut.toStdString();
}

TEST(FolderPathLabelTest, TheLabelFitsItsWidthAndTellsThePathWhole) {
  FolderPathLabel label;
  label.show();  // a hidden widget hears of its new size only when shown
  // The label is given no home folder, so the path has to start at the real one.
  const QString folder = QDir::homePath() + "/Documents/Folivox/Capture/Photograph";
  label.setFolder(folder);
  label.resize(label.fontMetrics().horizontalAdvance("~/…/Capture/Photograph"), 30);
  EXPECT_EQ(label.text(), "~/…/Capture/Photograph");
  EXPECT_EQ(label.toolTip(), folder);

  const QString whole = FolderPathLabel::shownPath(folder, QDir::homePath());
  label.resize(label.fontMetrics().horizontalAdvance(whole) + 10, 30);
  EXPECT_EQ(label.text(), whole);

  label.setFolder(QString());  // nothing to show: the label keeps its folder
  EXPECT_EQ(label.text(), whole);
  EXPECT_EQ(label.folder(), folder);
}

}  // namespace
