/*
 * Tests the image list widget together with its item delegate, the rename rules and the first
 * thumbnails. The widget shows the view model in reverse, so row r is item count - 1 - r, and its
 * signals carry view-model indices. Most tests skip real input: they build an event or style
 * option, or emit a signal of the view, and pass it on directly. The delegate tests at the end
 * paint one row into an image and look at single pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include "viewmodels/TestImages.h"
#include "views/ThemeManager.h"
#include "views/shared/ImageListItemDelegate.h"
#include "views/shared/ImageListRename.h"
#include "views/shared/ImageListThumbnails.h"
#include "views/shared/ImageListWidget.h"

namespace {

using folivox::testing::solidImage;

using Item = ImageListViewModel::ImageItem;

// Gives the tests the filter the widget installs on its view.
class ProbedList : public ImageListWidget {
 public:
  using ImageListWidget::eventFilter;
};

class ImageListWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The theme is shared by the whole process, so an earlier test may have left another one.
    ThemeManager::instance()->setTheme(ThemeManager::Light);
    list.resize(300, 600);
  }

  // Three saved images a.jpg (oldest), b.jpg, c.jpg with their pictures in memory.
  void addThree() {
    // Items are appended, so a.jpg becomes item 0 in the bottom row and c.jpg item 2 in the top
    // row.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
      vm.addImage(solidImage(40, 30), dir.filePath(QString::fromLatin1(name)));
  }
  QString rowText(int row) const { return list.itemModel()->item(row)->text(); }
  QModelIndex rowIndex(int row) const { return list.itemModel()->index(row, 0); }
  // Stands in for the geometry the view would pass to the delegate: rows 148 high and 156 apart,
  // so row 1 starts at y 156.
  QStyleOptionViewItem optionFor(int row) const {
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 292, 148).translated(0, row * 156);
    return option;
  }
  // Sends a double click at a point counted from the row's top-left corner; (100, 50) in row 1
  // becomes (100, 206). The result tells whether the delegate used up the event, and false leaves
  // it to the view.
  bool doubleClick(int row, const QPoint& inRow) {
    const QStyleOptionViewItem option = optionFor(row);
    QMouseEvent event(QEvent::MouseButtonDblClick, option.rect.topLeft() + inRow, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    return list.delegate()->editorEvent(&event, list.itemModel(), option, rowIndex(row));
  }
  // Commits `typed` in the name editor of `row`.
  void commitName(int row, const QString& typed) {
    QLineEdit editor;
    editor.setText(typed);
    // This is the call a view makes when an editor commits, so no editor has to be open.
    list.delegate()->setModelData(&editor, list.itemModel(), rowIndex(row));
  }

  QTemporaryDir dir;
  // Declared before the list, so the list that follows it is destroyed first.
  ImageListViewModel vm;
  ProbedList list;
};

TEST_F(ImageListWidgetTest, RowsAreNewestFirstAndSignalsCarryViewModelIndices) {
  addThree();
  list.setViewModel(&vm);
  ASSERT_EQ(list.itemModel()->rowCount(), 3);
  EXPECT_EQ(rowText(0), "c.jpg");
  EXPECT_EQ(rowText(2), "a.jpg");
  EXPECT_EQ(list.itemModel()->item(0)->toolTip(), "c.jpg");
  EXPECT_EQ(list.itemModel()->item(0)->data(Qt::SizeHintRole).toSize().height(), 148);
  // The id ties a row to its item whatever the order: row 0 belongs to item 2.
  EXPECT_EQ(list.itemModel()->item(0)->data(ImageListWidget::ImageIdRole).toString(),
            vm.itemAt(2).id);

  QSignalSpy opened(&list, &ImageListWidget::imageDoubleClicked);
  QSignalSpy menu(&list, &ImageListWidget::contextMenuRequested);
  QSignalSpy renamed(&list, &ImageListWidget::itemRenamed);
  EXPECT_TRUE(doubleClick(0, QPoint(100, 50)));
  // The signal carries a position in the viewport, which is also what visualRect works in.
  emit list.listView()->customContextMenuRequested(
      list.listView()->visualRect(rowIndex(0)).center());
  commitName(0, "page.jpg");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0][0].toInt(), 2);
  ASSERT_EQ(menu.size(), 1);
  EXPECT_EQ(menu[0][0].toInt(), 2);
  ASSERT_EQ(renamed.size(), 1);
  EXPECT_EQ(renamed[0][0].toInt(), 2);
  EXPECT_EQ(renamed[0][1].toString(), "page.jpg");
  EXPECT_EQ(rowText(0), "page.jpg");  // shown before the owner has renamed the file

  // Nothing under the pointer, or a list that is not interactive: no menu.
  emit list.listView()->customContextMenuRequested(QPoint(5, 590));
  list.setInteractive(false);
  emit list.listView()->customContextMenuRequested(
      list.listView()->visualRect(rowIndex(0)).center());
  // Still the one request from before, so neither of the last two calls got through.
  EXPECT_EQ(menu.size(), 1);
}

TEST_F(ImageListWidgetTest, AnAppendedItemBecomesTheCurrentRowWithoutTouchingTheModelSelection) {
  addThree();
  list.setViewModel(&vm);
  vm.setSelectedIndices({0});
  EXPECT_TRUE(list.listView()->selectionModel()->isRowSelected(2, {}));
  // Created after the selection above, so it records just what the appended item causes.
  QSignalSpy selection(&list, &ImageListWidget::selectionChanged);
  vm.addImage(solidImage(40, 30), dir.filePath("d.jpg"));
  EXPECT_EQ(rowText(0), "d.jpg");
  EXPECT_EQ(list.listView()->currentIndex().row(), 0);
  EXPECT_TRUE(list.listView()->selectionModel()->isRowSelected(0, {}));
  // The view has moved on to the new row, but the view model still holds item 0. Passing the
  // change back would replace the user's selection whenever an image is added.
  EXPECT_EQ(vm.selectedIndices(), QList<int>{0});
  EXPECT_TRUE(selection.isEmpty());
}

TEST_F(ImageListWidgetTest, SelectionsFollowEachOtherInBothDirections) {
  addThree();
  list.setViewModel(&vm);
  QSignalSpy selection(&list, &ImageListWidget::selectionChanged);
  // A user selection of the top two rows: view-model items 2 and 1.
  QItemSelectionModel* model = list.listView()->selectionModel();
  // Both changes go through the view's selection model, as a user's click would; the first one
  // clears what was selected before.
  model->select(rowIndex(0), QItemSelectionModel::ClearAndSelect);
  model->select(rowIndex(1), QItemSelectionModel::Select);
  EXPECT_EQ(vm.selectedIndices(), (QList<int>{2, 1}));
  ASSERT_FALSE(selection.isEmpty());
  // The last signal counts, because each of the two calls above may send its own.
  EXPECT_EQ(selection.last()[0].value<QList<int>>(), (QList<int>{2, 1}));

  // The other direction: item 0 selects the bottom row and drops the two rows selected before.
  vm.setSelectedIndices({0});
  EXPECT_EQ(model->selectedIndexes().size(), 1);
  EXPECT_TRUE(model->isRowSelected(2, {}));
  EXPECT_EQ(selection.last()[0].value<QList<int>>(), QList<int>{0});
}

TEST_F(ImageListWidgetTest, BindingAndUnbinding) {
  addThree();
  // Starts without a current item, so that binding has nothing to mark in the view.
  vm.setCurrentIndex(-1);
  list.setViewModel(&vm);
  EXPECT_FALSE(list.listView()->currentIndex().isValid());
  vm.setCurrentIndex(1);
  // Rebuilding the rows drops the view's current index, so it has to be set again from the view
  // model.
  list.reloadAll();
  EXPECT_EQ(list.listView()->currentIndex().row(), 1);

  QSignalSpy selection(&list, &ImageListWidget::selectionChanged);
  list.setViewModel(nullptr);
  EXPECT_EQ(list.itemModel()->rowCount(), 0);
  // Removing the rows also empties the selection, but that must not look like a choice made by the
  // user.
  EXPECT_TRUE(selection.isEmpty());
  vm.addImage(solidImage(10, 10), dir.filePath("e.jpg"));
  EXPECT_EQ(list.itemModel()->rowCount(), 0);  // no longer followed
}

TEST_F(ImageListWidgetTest, LoadingPlaceholdersDriveTheSweepRegistration) {
  list.setViewModel(&vm);
  const int first = vm.addLoadingPlaceholder(solidImage(40, 30));
  EXPECT_TRUE(list.isSweepActive());
  EXPECT_EQ(list.loadingCount(), 1);
  // The calls return indices, here 0 and 1. With the second placeholder on top, item 0 is now in
  // row 1.
  const int second = vm.addLoadingPlaceholder(solidImage(40, 30));
  EXPECT_EQ(list.loadingCount(), 2);
  vm.finishLoadingItem(first, solidImage(40, 30), dir.filePath("x.jpg"));
  EXPECT_EQ(list.loadingCount(), 1);
  // The sweep runs while at least one placeholder is left, so finishing one of two does not stop
  // it.
  EXPECT_TRUE(list.isSweepActive());
  EXPECT_FALSE(list.itemModel()->item(1)->data(ImageListWidget::LoadingRole).toBool());
  EXPECT_EQ(rowText(1), "x.jpg");
  // Removing an unfinished placeholder has to lower the count as well, or the sweep would go on
  // with nothing to show.
  vm.removeAt(second);
  EXPECT_EQ(list.loadingCount(), 0);
  EXPECT_FALSE(list.isSweepActive());
  // An update that turns a finished item into a placeholder never drops below zero.
  vm.removeAt(0);
  // The removed item had already finished loading and was no longer counted.
  EXPECT_EQ(list.loadingCount(), 0);
  vm.addLoadingPlaceholder(solidImage(4, 4));
  // Clears the list while a placeholder is still loading, so the count has to be reset along with
  // the rows.
  vm.clear();
  EXPECT_EQ(list.loadingCount(), 0);
  EXPECT_FALSE(list.isSweepActive());
}

TEST_F(ImageListWidgetTest, F2RenamesOnlyWhenInteractiveAndIsSwallowedEitherWay) {
  addThree();
  list.setViewModel(&vm);
  QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  list.listView()->setCurrentIndex(QModelIndex());
  EXPECT_FALSE(list.eventFilter(list.listView(), &f2));  // no current row: the view's own path

  list.listView()->setCurrentIndex(rowIndex(1));
  list.setInteractive(false);
  // The key is reported as handled although no editor opens; passed on, it could still start the
  // view's own editing.
  EXPECT_TRUE(list.eventFilter(list.listView(), &f2));
  EXPECT_FALSE(list.delegate()->isEditing());
  EXPECT_EQ(list.listView()->findChild<QLineEdit*>("imageListEditor"), nullptr);

  list.setInteractive(true);
  list.show();
  EXPECT_TRUE(list.eventFilter(list.listView(), &f2));
  auto* editor = list.listView()->findChild<QLineEdit*>("imageListEditor");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "b.jpg");
  // The editor covers just the strip with the name, so the picture stays visible while typing.
  EXPECT_EQ(editor->geometry(),
            ImageListItemDelegate::nameStrip(list.listView()->visualRect(rowIndex(1))));
}

TEST_F(ImageListWidgetTest, StartRenameChecksInteractivityAndRange) {
  addThree();
  list.setViewModel(&vm);
  list.show();
  // Three items make 0 to 2 the valid indices, so 3 and -1 are the nearest values outside.
  list.startRename(3);
  list.startRename(-1);
  EXPECT_FALSE(list.delegate()->isEditing());
  list.setInteractive(false);
  list.startRename(0);
  EXPECT_FALSE(list.delegate()->isEditing());
  list.setInteractive(true);
  list.startRename(0);  // the oldest item: the bottom row
  EXPECT_EQ(list.listView()->currentIndex().row(), 2);
  ASSERT_NE(list.listView()->findChild<QLineEdit*>("imageListEditor"), nullptr);
}

TEST_F(ImageListWidgetTest, DoubleClicksOpenTheEditorOnTheNameStripAndThePictureElsewhere) {
  addThree();
  list.setViewModel(&vm);
  QSignalSpy opened(&list, &ImageListWidget::imageDoubleClicked);
  // Returning false lets the view go on to open its editor, and the delegate has marked itself as
  // editing so that it will supply one.
  EXPECT_FALSE(doubleClick(1, QPoint(100, 135)));  // name strip: the view's edit trigger acts
  EXPECT_TRUE(list.delegate()->isEditing());
  // Owns the editor created below and deletes it at the end of the test.
  QWidget parent;
  EXPECT_NE(list.delegate()->createEditor(&parent, optionFor(1), rowIndex(1)), nullptr);
  list.setInteractive(false);
  // The delegate is still marked as editing, so it is the interactive flag that refuses the
  // editor.
  EXPECT_EQ(list.delegate()->createEditor(&parent, optionFor(1), rowIndex(1)), nullptr);
  EXPECT_TRUE(opened.isEmpty());
  // On the picture it opens the image, interactive or not, and disarms the editor.
  EXPECT_TRUE(doubleClick(1, QPoint(100, 50)));
  EXPECT_FALSE(list.delegate()->isEditing());
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0][0].toInt(), 1);
}

TEST(ImageListRenameTest, TypedNamesAreCheckedAndKeepTheSuffix) {
  // The suffix of the old name is added unless the typed name already ends in it, whatever the
  // case. Blank names, names with a slash, a backslash or two dots in a row, and names with
  // nothing before the suffix are refused. Spaces around a name are kept, so " page " becomes "
  // page .jpg".
  const struct {
    const char* typed;
    const char* result;  // empty = refused
  } cases[] = {
      {"page", "page.jpg"},
      {"page.jpg", "page.jpg"},
      {"PAGE.JPG", "PAGE.JPG"},
      {"page.png", "page.png.jpg"},  // the file stays a JPEG
      {"", ""},
      {"   ", ""},
      {"a/b", ""},
      {"a\\b", ""},
      {"../scan", ""},
      {"..", ""},
      {"x..y", ""},
      {".", ""},
      {".jpg", ""},
      {" page ", " page .jpg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ImageListRename::checkedName("scan.jpg", QString::fromUtf8(c.typed)),
              QString::fromUtf8(c.result))
        << c.typed;
  }
  // The old name has no suffix, so none is added.
  EXPECT_EQ(ImageListRename::checkedName("README", "notes"), "notes");
}

TEST_F(ImageListWidgetTest, ARefusedNameNeverReachesTheOwnerAndTheOldNameStays) {
  addThree();
  list.setViewModel(&vm);
  QSignalSpy renamed(&list, &ImageListWidget::itemRenamed);
  // The last entry is the name the row already has, which is no rename and so sends no signal.
  for (const char* typed : {"", "../c", "sub/c", "c.jpg"}) {
    // Marked as editing first, so that the check below shows that a refused name ends the editing
    // too.
    list.delegate()->setEditing(true);
    commitName(0, QString::fromUtf8(typed));
    EXPECT_EQ(rowText(0), "c.jpg") << typed;
    EXPECT_FALSE(list.delegate()->isEditing()) << typed;
  }
  EXPECT_TRUE(renamed.isEmpty());
  commitName(0, "cover");
  ASSERT_EQ(renamed.size(), 1);
  EXPECT_EQ(renamed[0][1].toString(), "cover.jpg");
  EXPECT_EQ(rowText(0), "cover.jpg");
}

TEST_F(ImageListWidgetTest, RowsFollowTheWidthButNeverGetNarrowerThanTheIcon) {
  addThree();
  list.setViewModel(&vm);
  list.show();
  list.resize(500, 600);
  const int viewport = list.listView()->viewport()->width();
  // The rows leave 8 pixels of the viewport's width free; the height does not change.
  EXPECT_EQ(list.itemModel()->item(0)->data(Qt::SizeHintRole).toSize(), QSize(viewport - 8, 148));
  list.resize(100, 600);
  // At 100 pixels the row would be narrower than the icon, so the width stops at 160.
  EXPECT_EQ(list.itemModel()->item(2)->data(Qt::SizeHintRole).toSize(), QSize(160, 148));
}

TEST(ImageListFilesTest, ImageSuffixesAndInitialThumbnails) {
  EXPECT_TRUE(isImageFile("/x/A.PNG"));
  EXPECT_TRUE(isImageFile("b.webp"));
  EXPECT_FALSE(isImageFile("c.pdf"));
  EXPECT_FALSE(isImageFile("noext"));

  Item pdf;
  // The file does not exist; the icon is chosen by the suffix alone.
  pdf.filePath = "/x/report.pdf";
  const QImage icon = initialThumbnail(pdf);
  EXPECT_EQ(icon.size(), QSize(256, 256));
  EXPECT_EQ(icon.format(), QImage::Format_ARGB32_Premultiplied);
  Item empty;
  EXPECT_TRUE(initialThumbnail(empty).isNull());
  Item unloaded;
  unloaded.filePath = "/x/photo.jpg";
  EXPECT_TRUE(initialThumbnail(unloaded).isNull());  // filled by the background loader
  Item inMemory;
  // A picture in memory is scaled to a longest side of 200, so 800 by 400 becomes 200 by 100.
  inMemory.image = solidImage(800, 400);
  EXPECT_EQ(initialThumbnail(inMemory).size(), QSize(200, 100));
  // A thumbnail the item already has wins over its picture and keeps its size.
  inMemory.thumbnail = solidImage(15, 10);
  EXPECT_EQ(initialThumbnail(inMemory).size(), QSize(15, 10));
}

// Paints row `row` of a 160 px wide list into an image.
QImage paintRow(ImageListItemDelegate& delegate, QStandardItemModel& model, int row,
                QStyle::State state, int width = 160) {
  QImage canvas(width, 148, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it is filled before painting.
  canvas.fill(Qt::black);
  QPainter painter(&canvas);
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, width, 148);
  option.state = state;
  delegate.paint(&painter, option, model.index(row, 0));
  return canvas;
}

TEST(ImageListDelegateTest, CardColoursFollowSelectionHoverAndTheTheme) {
  ThemeManager::instance()->setTheme(ThemeManager::Light);
  QStandardItemModel model;
  auto* row = new QStandardItem("scan.jpg");
  // The row has a path but no thumbnail, which makes the delegate paint its text in place of a
  // picture.
  row->setData(QString("/x/scan.jpg"), ImageListWidget::FilePathRole);
  model.appendRow(row);
  ImageListItemDelegate delegate;
  const QPoint cardPixel(6, 6);    // inside the card, outside the "No Image" text
  const QPoint framePixel(4, 60);  // the card's left edge
  const QImage selected = paintRow(delegate, model, 0, QStyle::State_Selected);
  EXPECT_EQ(QColor(selected.pixel(cardPixel)), ThemeManager::primaryColor());
  EXPECT_EQ(QColor(selected.pixel(framePixel)), ThemeManager::primaryColor());
  const QImage hovered = paintRow(delegate, model, 0, QStyle::State_MouseOver);
  EXPECT_EQ(QColor(hovered.pixel(cardPixel)), ThemeManager::primaryLightColor());
  const QImage plain = paintRow(delegate, model, 0, QStyle::State_None);
  EXPECT_EQ(QColor(plain.pixel(cardPixel)), ThemeManager::bgCardColor());
  EXPECT_EQ(QColor(plain.pixel(framePixel)), QColor("#757575"));
  // This pixel lies outside the card, so it shows the colour behind it.
  EXPECT_EQ(QColor(plain.pixel(1, 1)), ThemeManager::bgPlaceholderColor());
  // The row without a thumbnail says so in the disabled text colour.
  bool disabledText = false;
  // Searches along one line through the text. A single pixel is enough, because smoothed letter
  // edges mix with the card colour and rarely match exactly.
  for (int x = 10; x < 150 && !disabledText; ++x)
    disabledText = QColor(plain.pixel(x, 64)) == ThemeManager::textDisabledColor();
  EXPECT_TRUE(disabledText);
}

TEST(ImageListDelegateTest, OtherFilesShowTheirIconAtThreeQuartersOfTheBoxWithinLimits) {
  EXPECT_EQ(ImageListItemDelegate::innerRect(QRect(0, 0, 160, 148)).size(), QSize(150, 118));
  // Three quarters of the shorter side, held between 40 and 80: 118 gives 88 and is cut to 80, 30
  // gives 22 and is raised to 40, and 60 gives 45.
  EXPECT_EQ(ImageListItemDelegate::fileIconSide(QRect(0, 0, 150, 118)), 80);
  EXPECT_EQ(ImageListItemDelegate::fileIconSide(QRect(0, 0, 30, 30)), 40);
  EXPECT_EQ(ImageListItemDelegate::fileIconSide(QRect(0, 0, 90, 60)), 45);

  // A file type without an SVG paints a full badge: its extent is the icon's.
  QStandardItemModel model;
  auto* row = new QStandardItem("talk.pptx");
  row->setData(QString("/x/talk.pptx"), ImageListWidget::FilePathRole);
  // Set by hand here, as no widget is there to fill in the icon.
  row->setData(makeFileTypeImage("/x/talk.pptx"), ImageListWidget::ThumbnailRole);
  model.appendRow(row);
  ImageListItemDelegate delegate;
  const QImage canvas = paintRow(delegate, model, 0, QStyle::State_None);
  // Starts empty and grows around each pixel in the badge colour, so it ends as the badge's
  // bounding box.
  QRect badge;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (QColor(canvas.pixel(x, y)) == QColor(208, 90, 42)) badge |= QRect(x, y, 1, 1);
  // The box is 150 by 118, so the upper limit of 80 applies.
  EXPECT_EQ(badge.size(), QSize(80, 80));
  EXPECT_EQ(badge.center(), ImageListItemDelegate::innerRect(QRect(0, 0, 160, 148)).center());
}

TEST(ImageListDelegateTest, SizeHintFallsBackToTheIconBox) {
  QStandardItemModel model;
  model.appendRow(new QStandardItem("x"));
  ImageListItemDelegate delegate;
  delegate.setIconSize(QSize(160, 120));
  // Without a hint of its own, the item gets the icon size plus 16 in width and 36 in height.
  EXPECT_EQ(delegate.sizeHint({}, model.index(0, 0)), QSize(176, 156));
  // A size stored on the item takes the place of that fallback; this is how the widget's row
  // widths reach the view.
  model.item(0)->setData(QSize(300, 148), Qt::SizeHintRole);
  EXPECT_EQ(delegate.sizeHint({}, model.index(0, 0)), QSize(300, 148));
}

}  // namespace
