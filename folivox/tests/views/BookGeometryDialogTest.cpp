/*
 * Exercises the page-geometry review dialog as a user would, with synthetic photos whose pages are
 * drawn where the given geometry puts them. A test passes a geometry in through the constructor,
 * acts on the canvas, the buttons or the keys, and reads the outcome back from geometry(),
 * tooltips, widget state or the exec() result. Tests that need a running modal loop do their work
 * inside a callback that exec() starts, and the flags and images set there are checked after
 * exec() returns. The fixture's window is the parent of the dialogs and must be exposed first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "BookGeometryFixtures.h"
#include "MouseEvents.h"
#include "views/modules/book/BookGeometryCanvas.h"
#include "views/modules/book/BookGeometryDialog.h"

namespace {

using folivox::testing::bookPhoto;
using folivox::testing::detectedPage;
using folivox::testing::detectedSpread;
using folivox::testing::pictureBox;
using folivox::testing::sidewaysSpread;
using PageSplitResult = BookScanService::PageSplitResult;

// First line of the canvas tooltip, compared character for character. A hint about the current
// geometry is expected after it, separated by one newline.
const QString kGeometryHelp = QStringLiteral(
    "拖动圆点调整四角和书脊，拖动方点调整页边，双击方点拉直该边。滚轮缩放，中键或空格加拖动平移；"
    "Ctrl+Z 撤销，Ctrl+Y 重做，Ctrl+0 适合窗口，Ctrl+R 重置范围。");

// Finds the button by object name, so a change of its caption doesn't matter. findChild gives null
// when no child has that name, and callers dereference the result.
QPushButton* geometryAcceptButton(const BookGeometryDialog& dialog) {
  return dialog.findChild<QPushButton*>(QStringLiteral("acceptBookGeometry"));
}

// Runs `inside` once the dialog's exec() loop runs; a stuck dialog is hidden after a while so
// that a failing test ends instead of hanging.
int execGeometryDialogWith(BookGeometryDialog& dialog, std::function<void()> inside) {
  // A zero timer fires only once an event loop runs, so it has to be queued before exec() blocks.
  // The dialog is the context object of both timers: if it is destroyed within the 10 seconds, the
  // pending hide is dropped and its reference to the dialog is not used.
  QTimer::singleShot(0, &dialog, std::move(inside));
  QTimer::singleShot(10000, &dialog, [&dialog] { dialog.hide(); });
  return dialog.exec();
}

// Pixels of the canvas within 12 of a colour in every channel.
int canvasPixelsNear(const QImage& image, const QColor& colour) {
  // The limit is inclusive and applies to each channel separately. For (41, 190, 255) it accepts
  // red 29 to 53, green 178 to 202 and blue from 243 up. A pixel that misses in one channel isn't
  // counted.
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= 12 && std::abs(c.green() - colour.green()) <= 12 &&
          std::abs(c.blue() - colour.blue()) <= 12) {
        ++count;
      }
    }
  }
  return count;
}

class BookGeometryDialogTest : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp makes GoogleTest skip the test body, so no dialog is opened on a
  // window that never became exposed.
  void SetUp() override {
    window.setGeometry(20, 20, 1200, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QWidget window;
};

// The spine lies on edge 2 of page 0 and edge 0 of page 1. The editor sees each edge number one
// lower modulo 4: 2 becomes 1, and 0 becomes 3, as in an upright spread. Width and height swap
// with it, so 260 x 180 is seen as 180 x 260.
TEST_F(BookGeometryDialogTest, SidewaysSpreadIsRenumberedForTheEditorAndBackForTheCaller) {
  const PageSplitResult input = sidewaysSpread();
  BookGeometryDialog dialog(bookPhoto(input), input, &window);
  EXPECT_EQ(dialog.cornerShift(), 90);
  const PageSplitResult seen = dialog.canvas()->result();
  EXPECT_EQ(seen.innerEdges[0], 1);
  EXPECT_EQ(seen.innerEdges[1], 3);
  EXPECT_EQ(seen.outputSizes[0], QSize(180, 260));
  EXPECT_EQ(seen.outputSizes[1], QSize(182, 262));

  // The way back adds the one again, 1 to 2 and 3 to 0. Comparing quads and boundaries element by
  // element also checks the starting corner and the direction, since a rotated list of the same
  // points would differ.
  const PageSplitResult confirmed = dialog.geometry();
  ASSERT_TRUE(confirmed.valid);
  EXPECT_EQ(confirmed.innerEdges[0], 2);
  EXPECT_EQ(confirmed.innerEdges[1], 0);
  for (int page = 0; page < 2; ++page) {
    EXPECT_EQ(confirmed.outputSizes[page], input.outputSizes[page]) << page;
    EXPECT_EQ(confirmed.quads[page], input.quads[page]) << page;
    EXPECT_EQ(confirmed.boundaries[page], input.boundaries[page]) << page;
  }
  EXPECT_TRUE(geometryAcceptButton(dialog)->isEnabled());
}

TEST_F(BookGeometryDialogTest, OnlyAWholeSpreadOfThisPhotoWithOppositeInnerEdgesIsRenumbered) {
  // Each row after the sideways one breaks a single condition or uses a different kind of
  // geometry, and has to fall back to a shift of 0. The upright spread has opposite inner edges
  // too (1 and 3), but needs no renumbering.
  const struct {
    const char* name;
    PageSplitResult geometry;
    QSize photo;
    int shift;
  } cases[] = {
      {"upright spread", detectedSpread(), QSize(400, 300), 0},
      {"sideways spread", sidewaysSpread(), QSize(300, 400), 90},
      {"inner edges not opposite",
       [] {
         // Page 0 already has its inner edge at 2, so both pages now claim their bottom edge as
         // the spine side.
         PageSplitResult g = sidewaysSpread();
         g.innerEdges[1] = 2;
         return g;
       }(),
       QSize(300, 400), 0},
      {"another photo size", sidewaysSpread(), QSize(300, 401), 0},
      {"one page", detectedPage(), QSize(400, 300), 0},
  };
  for (const auto& c : cases) {
    // The photo is built from the row's own size. bookPhoto() would take the size from the
    // geometry, and the 300 x 401 row could then not disagree with its 300 x 400 source.
    QImage photo(c.photo, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    BookGeometryDialog dialog(photo, c.geometry, &window);
    EXPECT_EQ(dialog.cornerShift(), c.shift) << c.name;
  }
}

TEST_F(BookGeometryDialogTest, FailedDetectionIsNamedUnderTheHelp) {
  // Only the flag is cleared and the coordinates stay usable, so the hint has to come from `valid`
  // and not from a broken shape.
  PageSplitResult geometry = detectedSpread();
  geometry.valid = false;
  BookGeometryDialog dialog(bookPhoto(detectedSpread()), geometry, &window);
  const QString hint = QStringLiteral("自动检测未通过，当前为手动参考框，请对齐实际纸张边缘。");
  EXPECT_EQ(dialog.canvas()->accessibleDescription(), hint);
  EXPECT_EQ(dialog.canvas()->toolTip(), kGeometryHelp + "\n" + hint);

  // Still marked valid here: a partial spread gets a hint of its own, in the same place under the
  // help.
  PageSplitResult partial = detectedSpread();
  partial.partial = true;
  BookGeometryDialog partialDialog(bookPhoto(partial), partial, &window);
  EXPECT_EQ(partialDialog.canvas()->toolTip(),
            kGeometryHelp + "\n" + QStringLiteral("部分书页在照片外，只能确认当前可见范围。"));
}

TEST_F(BookGeometryDialogTest, InvalidGeometryCannotBeConfirmedEvenWithReturn) {
  const PageSplitResult input = detectedSpread();
  BookGeometryDialog dialog(bookPhoto(input), input, &window);
  QPushButton* confirm = geometryAcceptButton(dialog);
  EXPECT_EQ(confirm->toolTip(), QStringLiteral("确认当前书页边界并处理"));
  // Starts false so that the test also fails if the callback never runs.
  bool openAfterReturn = false;
  const QString folded = QStringLiteral("书脊应在左右页之间连续延伸，不能折返或交叉。");
  const int result = execGeometryDialogWith(dialog, [&] {
    BookGeometryCanvas* canvas = dialog.canvas();
    // Spine points are in photo coordinates. They go through the canvas transform to widget pixels
    // and then to global ones, which the mouse helpers are given here.
    const QTransform toWidget = canvas->imageTransform();
    const QPolygonF spine = canvas->session().spineControlPoints();
    const QPoint from = canvas->mapToGlobal(toWidget.map(spine[4]).toPoint());
    // Drops the middle one of nine spine points 10 photo pixels above the third, so the line turns
    // back on itself.
    const QPoint to = canvas->mapToGlobal(toWidget.map(spine[2] - QPointF(0, 10)).toPoint());
    folivox::testing::press(canvas, from);
    folivox::testing::moveTo(canvas, to);
    folivox::testing::release(canvas, to);
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_EQ(confirm->toolTip(), folded);
    EXPECT_EQ(canvas->toolTip(), kGeometryHelp + "\n" + folded);
    // Two ways to confirm are tried while the geometry is folded, the key and a direct accept().
    // If either closed the dialog, isVisible() would be false below.
    QTest::keyClick(canvas, Qt::Key_Return);
    dialog.accept();
    openAfterReturn = dialog.isVisible();
    // One undo has to take back the whole press, move and release; the button is enabled again and
    // Enter then ends exec() with 1.
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(confirm->isEnabled());
    QTest::keyClick(canvas, Qt::Key_Enter);
  });
  EXPECT_TRUE(openAfterReturn);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(dialog.geometry().valid);
}

// A key held down from before the review opened (the last review's Return, say) repeats into
// the new dialog; the repeats neither confirm nor cancel it, a fresh press does.
TEST_F(BookGeometryDialogTest, RepeatsOfAHeldKeyNeitherConfirmNorCancel) {
  const PageSplitResult input = detectedSpread();
  BookGeometryDialog dialog(bookPhoto(input), input, &window);
  bool openAfterRepeats = false;
  const int result = execGeometryDialogWith(dialog, [&] {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      // The last argument marks the event as an auto-repeat. QTest::keyClick sends an ordinary
      // press, which is why the final Return below does confirm.
      QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(dialog.canvas(), &repeat);
    }
    openAfterRepeats = dialog.isVisible();
    QTest::keyClick(dialog.canvas(), Qt::Key_Return);
  });
  EXPECT_TRUE(openAfterRepeats);
  EXPECT_EQ(result, 1);
}

TEST_F(BookGeometryDialogTest, ToolChoiceSwitchesButtonsAndHintsAndKeepsRegionEdits) {
  PageSplitResult input = detectedSpread();
  input.pictureRegions = {pictureBox(60, 60, 80, 60)};
  // With the automatic set equal to the current one, restoring changes no region. What the click
  // changes is whether the set counts as known.
  input.automaticPictureRegions = input.pictureRegions;
  BookGeometryDialog dialog(bookPhoto(input), input, &window);
  auto* tool = dialog.findChild<QComboBox*>(QStringLiteral("bookGeometryTool"));
  auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("bookRemovePicture"));
  auto* restore = dialog.findChild<QPushButton*>(QStringLiteral("bookResetPictures"));
  QLabel* edgeHint = nullptr;
  QLabel* pictureHint = nullptr;
  // The hint labels are told apart by their text: the edge hint by the whole sentence, the picture
  // hint by its beginning.
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->text() == QStringLiteral("拖动方点调整页边，双击方点拉直该边")) edgeHint = label;
    if (label->text().startsWith(QStringLiteral("图片区域："))) pictureHint = label;
  }
  ASSERT_TRUE(tool && remove && restore && edgeHint && pictureHint);
  EXPECT_EQ(tool->count(), 2);
  // isHidden() reports an explicit hide. This dialog is never shown, so isVisible() would be false
  // for every child and prove nothing.
  EXPECT_TRUE(remove->isHidden() && restore->isHidden() && pictureHint->isHidden());
  EXPECT_FALSE(edgeHint->isHidden());

  tool->setCurrentIndex(1);
  EXPECT_TRUE(dialog.canvas()->pictureMode());
  EXPECT_FALSE(remove->isHidden() || restore->isHidden() || pictureHint->isHidden());
  EXPECT_TRUE(edgeHint->isHidden());
  restore->click();  // the same set again, now chosen by the user
  EXPECT_TRUE(dialog.geometry().pictureRegionsKnown);

  tool->setCurrentIndex(0);
  EXPECT_FALSE(dialog.canvas()->pictureMode());
  EXPECT_TRUE(remove->isHidden() && restore->isHidden() && pictureHint->isHidden());
  EXPECT_FALSE(edgeHint->isHidden());
  // Leaving picture mode must not discard the choice made in it.
  EXPECT_TRUE(dialog.geometry().pictureRegionsKnown);
  EXPECT_EQ(dialog.geometry().pictureRegions, input.pictureRegions);
}

// Picture regions go to the spread engine with the confirmed pages: confirming keeps them, also
// a set the user emptied by hand.
TEST_F(BookGeometryDialogTest, ConfirmedPictureRegionsAreKept) {
  const QString plain = QString::fromUtf8("使用这些边界");
  PageSplitResult drawn = detectedSpread();
  drawn.pictureRegions = {pictureBox(60, 60, 80, 60)};
  drawn.automaticPictureRegions = drawn.pictureRegions;
  drawn.pictureRegionsKnown = true;
  // No regions, but known and set by hand: this is what separates a set the user emptied from one
  // that was never determined.
  PageSplitResult deleted = detectedSpread();
  deleted.pictureRegionsKnown = true;
  deleted.pictureRegionsManual = true;
  for (const PageSplitResult& input : {drawn, deleted}) {
    BookGeometryDialog dialog(bookPhoto(input), input, &window);
    QPushButton* confirm = geometryAcceptButton(dialog);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), plain);
    const int result = execGeometryDialogWith(dialog, [confirm] { confirm->click(); });
    EXPECT_EQ(result, 1);
    const PageSplitResult confirmed = dialog.geometry();
    EXPECT_TRUE(confirmed.valid);
    EXPECT_EQ(confirmed.pictureRegions, input.pictureRegions);
    EXPECT_EQ(confirmed.pictureRegionsManual, input.pictureRegionsManual);
  }
}

TEST_F(BookGeometryDialogTest, RenderedSpreadShowsBothPagesAndTheSpineInTheirColours) {
  // A 2000 x 1500 photo of a spread, scaled down into the canvas.
  PageSplitResult input;
  input.pageCount = 2;
  input.valid = true;
  input.sourceSize = QSize(2000, 1500);
  // Edge 1 of page 0 and edge 3 of page 1 are the same segment at x = 1000, from y = 150 to 1380,
  // run in opposite directions.
  folivox::testing::setDetectedPage(input, 0,
                                    QPolygonF({{150, 120}, {1000, 150}, {1000, 1380}, {160, 1400}}),
                                    1, QSize(850, 1250));
  folivox::testing::setDetectedPage(
      input, 1, QPolygonF({{1000, 150}, {1850, 120}, {1840, 1400}, {1000, 1380}}), 3,
      QSize(850, 1250));
  input.pictureRegions = {pictureBox(1200, 400, 400, 300)};
  BookGeometryDialog dialog(bookPhoto(input), input, &window);
  int result = -1;
  QImage shot;
  QImage canvasShot;
  // Both grabs happen inside the loop, when the dialog is on screen; reject() then ends it with 0,
  // which the initial -1 cannot be mistaken for.
  result = execGeometryDialogWith(dialog, [&] {
    shot = dialog.grab().toImage();
    canvasShot = dialog.canvas()->grab().toImage();
    dialog.reject();
  });
  EXPECT_EQ(result, 0);
  // The path is relative to the working directory, and the result of save() isn't checked, so the
  // test doesn't depend on the image being written.
  shot.save(QStringLiteral("screenshots/book-geometry-dialog.png"));
  // The colour ranges don't overlap, so no pixel counts twice: red is 29 to 53 for page 0 and 57
  // to 81 for page 1, and from 243 for the spine against 214 to 238 for its points.
  EXPECT_GT(canvasPixelsNear(canvasShot, QColor(41, 190, 255)), 500);  // page 0's outline
  EXPECT_GT(canvasPixelsNear(canvasShot, QColor(69, 220, 140)), 500);  // page 1's outline
  EXPECT_GT(canvasPixelsNear(canvasShot, QColor(255, 183, 60)), 300);  // the spine
  EXPECT_GT(canvasPixelsNear(canvasShot, QColor(226, 135, 18)), 100);  // spine points
}

}  // namespace
