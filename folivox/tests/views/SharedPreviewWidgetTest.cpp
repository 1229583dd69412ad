/*
 * Feeds frames and synthetic mouse and wheel events to the preview widget and checks zoom,
 * panning, selection editing, detection outlines and the scan sweep. Events go through sendEvent,
 * which handles them before it returns, so the checks can follow directly. Mouse positions are in
 * widget pixels, while clicks, selections, detections and the sweep are in frame pixels; the
 * widget's view transform links the two. The expected numbers rest on the 800 by 600 size the
 * fixture sets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QWheelEvent>

#include "viewmodels/BaseViewModel.h"
#include "viewmodels/shared/SelectionViewModel.h"
#include "viewmodels/shared/SharedCameraViewModel.h"
#include "views/shared/SharedPreviewWidget.h"

namespace {

QImage frame(int w, int h, QImage::Format format = QImage::Format_RGB32) {
  QImage image(w, h, format);
  image.fill(Qt::darkGray);
  return image;
}

void wheel(QWidget* target, QPoint pos, QPoint angle) {
  QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

// `held` is the state after the event: it includes the button on a press and is empty on a
// release. A move passes NoButton as `button` and the pressed one in `held`.
void mouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button,
           Qt::MouseButtons held) {
  QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

class Preview : public ::testing::Test {
 protected:
  void SetUp() override {
    widget.resize(800, 600);
    widget.show();  // a hidden widget gets its size only when shown
  }
  SharedPreviewWidget widget;
};

TEST_F(Preview, OneWheelStepFromFitEmitsThirtyPercent) {
  QSignalSpy zoom(&widget, &SharedPreviewWidget::zoomChanged);
  QSignalSpy transform(&widget, &SharedPreviewWidget::transformChanged);
  // The frame comes through the shared camera view model's signal, not by a direct call. It fits
  // at min(800 / 4000, 600 / 3000) = 0.2, and one wheel notch takes that to 0.3, announced as 30
  // percent.
  emit SharedCameraViewModel::instance()->frameReceived(frame(4000, 3000));
  EXPECT_FLOAT_EQ(widget.zoom(), 0.2f);
  zoom.clear();
  wheel(&widget, {400, 300}, {0, 120});
  ASSERT_EQ(zoom.size(), 1);
  EXPECT_FLOAT_EQ(zoom[0][0].toFloat(), 0.3f);
  EXPECT_EQ(zoom[0][1].toInt(), 30);
  EXPECT_GE(transform.size(), 2);
  // A horizontal wheel is not taken.
  QWheelEvent sideways({400, 300}, {400, 300}, QPoint(), {120, 0}, Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &sideways);
  EXPECT_FALSE(sideways.isAccepted());
}

TEST_F(Preview, AspectRatioIsAnnouncedOnlyWhenItChanges) {
  QSignalSpy ratio(&widget, &SharedPreviewWidget::aspectRatioChanged);
  QSignalSpy transform(&widget, &SharedPreviewWidget::transformChanged);
  // The ratio spy stays empty after this first frame, so the widget counts 16:9 as its ratio
  // before a frame arrives. The 1080 by 1920 frame then gives 0.5625 and drops the zoom of 2 back
  // to the minimum.
  widget.onFrameReceived(frame(1920, 1080));
  widget.setZoom(2.0f);
  transform.clear();
  widget.onFrameReceived(frame(1920, 1080));
  EXPECT_EQ(ratio.size(), 0);
  EXPECT_EQ(transform.size(), 0);
  widget.onFrameReceived(frame(1080, 1920));
  ASSERT_EQ(ratio.size(), 1);
  EXPECT_DOUBLE_EQ(ratio[0][0].toDouble(), 0.5625);
  EXPECT_FLOAT_EQ(widget.zoom(), widget.minZoom());
  widget.onFrameReceived(QImage());
  EXPECT_TRUE(widget.viewTransform().isIdentity());
  EXPECT_TRUE(widget.displayedFrame().isNull());
}

TEST_F(Preview, LeftPressClicksUnlessTheFrameCanPan) {
  QSignalSpy clicked(&widget, &SharedPreviewWidget::clicked);
  widget.onFrameReceived(frame(1000, 500));  // fits at 0.8
  mouse(&widget, QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton, Qt::LeftButton);
  ASSERT_EQ(clicked.size(), 1);
  // At 0.8 the frame is 800 by 400 and starts at y = 100, so the click lands at (400 / 0.8, (300 -
  // 100) / 0.8) = (500, 250). The later press at y = 10 is above the frame.
  EXPECT_EQ(clicked[0][0].toPointF(), QPointF(500, 250));
  mouse(&widget, QEvent::MouseButtonRelease, {400, 300}, Qt::LeftButton, Qt::NoButton);
  mouse(&widget, QEvent::MouseButtonPress, {400, 10}, Qt::LeftButton, Qt::LeftButton);  // off frame
  EXPECT_EQ(clicked.size(), 1);

  widget.setZoom(2.0f);
  mouse(&widget, QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton, Qt::LeftButton);
  mouse(&widget, QEvent::MouseMove, {500, 300}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(widget.panOffset(), QPointF(100, 0));
  mouse(&widget, QEvent::MouseMove, {5000, 300}, Qt::NoButton, Qt::LeftButton);
  // At zoom 2 the frame is 2000 wide in an 800 wide widget, so the pan is limited to (2000 - 800)
  // / 2 = 600, although the mouse moved 4600.
  EXPECT_EQ(widget.panOffset(), QPointF(600, 0));
  mouse(&widget, QEvent::MouseButtonRelease, {5000, 300}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(clicked.size(), 1);
  // The middle button pans from anywhere.
  mouse(&widget, QEvent::MouseButtonPress, {5, 5}, Qt::MiddleButton, Qt::MiddleButton);
  mouse(&widget, QEvent::MouseMove, {-95, 5}, Qt::NoButton, Qt::MiddleButton);
  EXPECT_EQ(widget.panOffset(), QPointF(500, 0));
}

TEST(PreviewUpload, FramesReachTheUploadAsPackedBgraRows) {
  struct Case {
    const char* name;
    QImage input;
  };
  // Rows of 10 pixels take 40 bytes but are stored 64 apart, leaving 24 bytes of padding to be
  // removed. The QImage uses this buffer without copying, so the array has to outlive it and the
  // case list.
  const QByteArray paddedRows(64 * 10, '\x7f');
  QImage padded(reinterpret_cast<const uchar*>(paddedRows.constData()), 10, 10, 64,
                QImage::Format_RGB32);
  const Case cases[] = {{"rgb32", frame(13, 7)},
                        {"rgb888", frame(13, 7, QImage::Format_RGB888)},
                        {"gray", frame(13, 7, QImage::Format_Grayscale8)},
                        {"mono", frame(13, 7, QImage::Format_Mono)},
                        {"padded rows", padded}};
  for (const Case& c : cases) {
    const QImage upload = SharedPreviewWidget::toUploadLayout(c.input);
    EXPECT_EQ(upload.depth(), 32) << c.name;
    EXPECT_EQ(upload.bytesPerLine(), upload.width() * 4) << c.name;
    EXPECT_EQ(upload.size(), c.input.size()) << c.name;
  }
}

}  // namespace

namespace {

TEST_F(Preview, SelectionCornersAreGrabbedWithinFifteenWidgetPixels) {
  SelectionViewModel selection;
  widget.bindSelectionViewModel(&selection);
  EXPECT_TRUE(widget.selectionEnabled());
  widget.onFrameReceived(frame(1000, 500));
  selection.createCenteredSelection(SelectionRegion::Rectangle, {1000, 500});
  widget.setZoom(2.0f);
  // At zoom 2 without pan the frame's centre (500, 250) is at the widget's (400, 300). The cases
  // press 14 and 16 widget pixels to its left, which are 7 and 8 frame pixels, so a limit of 15
  // measured in the frame would grab both.
  const QPointF corner = widget.viewTransform().map(QPointF(500, 250));
  selection.setSelection(
      {SelectionRegion::Rectangle,
       QPolygonF(QVector<QPointF>{{500, 250}, {700, 250}, {700, 400}, {500, 400}})});
  QSignalSpy completed(&widget, &SharedPreviewWidget::selectionCompleted);
  QSignalSpy clicked(&widget, &SharedPreviewWidget::clicked);
  struct Case {
    double offset;
    bool grabs;
  };
  for (const Case c : {Case{14, true}, Case{16, false}}) {
    const QPoint at = (corner - QPointF(c.offset, 0)).toPoint();
    mouse(&widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(selection.activeCorner() == 0, c.grabs) << c.offset;
    mouse(&widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
  // Releasing the grabbed corner reports a completed edit; the release after the pan does not.
  EXPECT_EQ(completed.size(), 1);
  EXPECT_EQ(clicked.size(), 0);  // the frame can pan at zoom 2: the ungrabbed press pans

  // A press inside the selection moves it, never pans.
  const QPoint inside = widget.viewTransform().map(QPointF(600, 300)).toPoint();
  const QPointF pan = widget.panOffset();
  mouse(&widget, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
  // 20 widget pixels at zoom 2 are 10 frame pixels, so the first corner goes from 500 to 510.
  mouse(&widget, QEvent::MouseMove, inside + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(widget.panOffset(), pan);
  EXPECT_EQ(selection.currentPolygon()[0], QPointF(510, 250));
  // Locking input ends the drag at once.
  widget.setInputLocked(true);
  EXPECT_EQ(selection.dragMode(), SelectionViewModel::DragMode::None);
  // No release was sent: locking reports the completion itself, and the move after it leaves the
  // shape alone.
  EXPECT_EQ(completed.size(), 2);
  mouse(&widget, QEvent::MouseMove, inside + QPoint(60, 0), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(selection.currentPolygon()[0], QPointF(510, 250));
}

TEST_F(Preview, OtherButtonsPassWhileEditing) {
  SelectionViewModel selection;
  widget.bindSelectionViewModel(&selection);
  widget.onFrameReceived(frame(1000, 500));
  selection.createCenteredSelection(SelectionRegion::Rectangle, {1000, 500});
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(400, 300), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &right);
  EXPECT_FALSE(right.isAccepted());
  EXPECT_EQ(selection.dragMode(), SelectionViewModel::DragMode::None);
}

}  // namespace

namespace {

// A module view model whose scans the tests start and end.
class ScanProbe : public BaseViewModel {
 public:
  using BaseViewModel::beginScanProcessing;
  using BaseViewModel::endScanProcessing;
};

QPolygonF square(double x, double y, double side) {
  return QPolygonF(QVector<QPointF>{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

TEST_F(Preview, DetectionIsShownNumberedAndHiddenWhileEditing) {
  widget.onFrameReceived(frame(1000, 500));
  widget.setDetectionPolygon(square(10, 10, 100), false);
  EXPECT_FALSE(widget.detectionVisible());
  EXPECT_TRUE(widget.detectionRegions().regions().isEmpty());
  widget.setDetectionPolygon(square(10, 10, 100), true);
  EXPECT_EQ(widget.detectionRegions().regions().size(), 1);
  EXPECT_FALSE(widget.detectionRegions().isNumbered());
  // Three points on one line enclose no area; such an outline is dropped, so two regions remain of
  // three.
  const QPolygonF degenerate(QVector<QPointF>{{0, 0}, {1, 1}, {2, 2}});
  widget.setDetectionPolygons({square(10, 10, 100), square(300, 10, 100), degenerate});
  EXPECT_EQ(widget.detectionRegions().regions().size(), 2);
  EXPECT_TRUE(widget.detectionRegions().isNumbered());
  widget.setDetectionPolygons({square(10, 10, 100)});
  EXPECT_TRUE(widget.detectionRegions().isNumbered());  // one listed polygon still gets "1"
  // A frame of a new size clears the detection.
  widget.onFrameReceived(frame(500, 1000));
  EXPECT_FALSE(widget.detectionVisible());
}

TEST_F(Preview, TheSameDetectionHandedOverAgainIsNotRebuilt) {
  widget.onFrameReceived(frame(1000, 500));
  const QVector<QPolygonF> polygons{square(10, 10, 100), square(300, 10, 100)};
  widget.setDetectionPolygons(polygons);
  // The address of the region buffer serves as the mark of a rebuild: it stays the same while the
  // stored regions are left in place. The equal copy has its own data, so the widget has to
  // compare outlines by value.
  const QPolygonF* built = widget.detectionRegions().regions().constData();
  widget.setDetectionPolygons(polygons);                                     // shared data
  widget.setDetectionPolygons({square(10, 10, 100), square(300, 10, 100)});  // equal copy
  EXPECT_EQ(widget.detectionRegions().regions().constData(), built);
  // Different outlines, or the same ones after a single outline, are drawn again.
  widget.setDetectionPolygons({square(20, 10, 100), square(300, 10, 100)});
  EXPECT_EQ(widget.detectionRegions().regions().first().first(), QPointF(20, 10));
  // The single outline replaces the list, so handing over the earlier list again must not count as
  // unchanged.
  widget.setDetectionPolygon(square(10, 10, 100), true);
  widget.setDetectionPolygons(polygons);
  EXPECT_EQ(widget.detectionRegions().regions().size(), 2);
  EXPECT_TRUE(widget.detectionRegions().isNumbered());
  widget.setDetectionPolygons({});
  EXPECT_FALSE(widget.detectionVisible());
  EXPECT_TRUE(widget.detectionRegions().regions().isEmpty());
}

TEST_F(Preview, ScanSweepCoversTheSelectionOrTheFrameAndStopsWithTheScan) {
  ScanProbe scan;
  widget.onFrameReceived(frame(1000, 500));
  widget.bindScanViewModel(&scan);
  scan.beginScanProcessing();
  EXPECT_TRUE(widget.isSweeping());
  EXPECT_EQ(widget.sweepPath().boundingRect(), QRectF(0, 0, 1000, 500));
  scan.endScanProcessing();
  EXPECT_FALSE(widget.isSweeping());
  EXPECT_FALSE(widget.processingBadgeShown());

  SelectionViewModel selection;
  widget.bindSelectionViewModel(&selection);
  selection.createCenteredSelection(SelectionRegion::Rectangle, {1000, 500});
  scan.beginScanProcessing();
  // The centred selection leaves a tenth of the frame free on each side: 100 of 1000 and 50 of
  // 500.
  EXPECT_EQ(widget.sweepPath().boundingRect(), QRectF(100, 50, 800, 400));
  scan.endScanProcessing();

  // A shape outside the frame falls back to the whole frame.
  QPainterPath outside;
  outside.addRect(2000, 2000, 10, 10);
  // The selection is still bound, yet the sweep takes the whole frame rather than the selection's
  // rectangle: a shape function given here goes before the selection.
  widget.bindScanViewModel(&scan, [outside] { return outside; });
  scan.beginScanProcessing();
  EXPECT_EQ(widget.sweepPath().boundingRect(), QRectF(0, 0, 1000, 500));
  scan.endScanProcessing();
}

TEST_F(Preview, WorkWithoutAFrameShowsTheBadge) {
  // On the heap so that the test can delete it in mid-scan; without the unbinding the badge would
  // stay up for a scan whose end is not announced.
  auto* scan = new ScanProbe;
  widget.bindScanViewModel(scan);
  scan->beginScanProcessing();
  EXPECT_TRUE(widget.processingBadgeShown());
  EXPECT_FALSE(widget.isSweeping());
  delete scan;  // the widget unbinds itself
  widget.onFrameReceived(frame(100, 100));
  EXPECT_FALSE(widget.processingBadgeShown());
}

}  // namespace
