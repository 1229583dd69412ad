/*
 * Shows an image with its split layout and lets the user drag the cut lines. The layout is kept in
 * virtual coordinates, while hit testing, limits and drawing of the lines use widget coordinates,
 * so positions pass through virtualToWidget() and back. Drag objects hold no positions of their
 * own: their callbacks compute them from m_pageLayout, and move requests write the limited result
 * back to it. A move only repaints; the signal with the new layout goes out when the drag ends.
 */
#include "page_split/ImageView.h"

#include <QPainter>
#include <algorithm>

#include "core/IconProvider.h"
#include "core/ProjectPages.h"

namespace page_split {

namespace {

// Where an infinite line crosses the horizontal at y; the mean of its ends when it is level.
double splitLineXAt(const QLineF& line, double y) {
  // A level line has no single crossing and would divide by zero below. For a slanted line from
  // (100, 0) to (120, 200), y = 50 gives 100 + 50 * 20 / 200 = 105.
  if (line.p1().y() == line.p2().y()) return 0.5 * (line.p1().x() + line.p2().x());
  return line.p1().x() + (y - line.p1().y()) * line.dx() / line.dy();
}

}  // namespace

ImageView::ImageView(const QImage& image, const QImage& downscaledImage,
                     const ImageTransformation& xform, const PageLayout& layout,
                     std::shared_ptr<ProjectPages> pages, const ImageId& imageId,
                     bool leftHalfRemoved, bool rightHalfRemoved)
    : ImageViewBase(image, downscaledImage,
                    ImagePresentation(xform.transform(), xform.resultingPreCropArea())),
      m_pages(std::move(pages)),
      m_imageId(imageId),
      m_leftUnremoveButton([this] { return leftUnremoveButtonPosition(); }),
      m_rightUnremoveButton([this] { return rightUnremoveButtonPosition(); }),
      m_dragHandler(*this),
      m_zoomHandler(*this),
      m_handlePixmap(IconProvider::getInstance().getIcon("aqua-sphere").pixmap(16, 16)),
      m_pageLayout(layout),
      m_leftPageRemoved(leftHalfRemoved),
      m_rightPageRemoved(rightHalfRemoved) {
  // The callbacks are set for both buttons, but a button joins the interaction only if its half is
  // removed. Buttons and cutters hang on this view's own handler, which is put into the root
  // handler ahead of dragging and zooming the image.
  m_leftUnremoveButton.setClickCallback([this] { unremovePage(PageId::Left); });
  m_rightUnremoveButton.setClickCallback([this] { unremovePage(PageId::Right); });
  setAttribute(Qt::WA_MouseTracking);
  if (m_leftPageRemoved) makeLastFollower(m_leftUnremoveButton);
  if (m_rightPageRemoved) makeLastFollower(m_rightUnremoveButton);
  setupCuttersInteraction();
  rootInteractionHandler().makeLastFollower(*this);
  rootInteractionHandler().makeLastFollower(m_dragHandler);
  rootInteractionHandler().makeLastFollower(m_zoomHandler);
}

// The number of cut lines may have changed, so the interactors are set up again. No signal is
// emitted here, so a layout from outside is not echoed back to its sender.
void ImageView::pageLayoutSetExternally(const PageLayout& layout) {
  m_pageLayout = layout;
  setupCuttersInteraction();
  viewport()->update();
}

// Line i owns handles 2 * i (top) and 2 * i + 1 (bottom), so the second line uses handles 2 and 3.
// The arrays have room for two lines, which is the most a layout may have here.
void ImageView::setupCuttersInteraction() {
  const QString tip = tr("Drag the line or the handles.");
  // A handle can be grabbed within at least 15 units, well outside its small picture.
  const double hitRadius = std::max(15.0, 0.5 * m_handlePixmap.width());
  const int numCutters = m_pageLayout.numCutters();
  for (int i = 0; i < numCutters; ++i) {
    for (int end = 0; end < 2; ++end) {
      DraggablePoint& handle = m_handles[2 * i + end];
      handle.setHitAreaRadius(hitRadius);
      handle.setPositionCallback([this, i, end] { return handlePosition(i, end); });
      handle.setMoveRequestCallback([this, i, end](const QPointF& pos, Qt::KeyboardModifiers) {
        handleMoveRequest(i, end, pos);
      });
      handle.setDragFinishedDelegate([this](const QPointF&) { dragFinished(); });
      ObjectDragHandler& interactor = m_handleInteractors[2 * i + end];
      interactor.setObject(&handle);
      interactor.setProximityStatusTip(tip);
      makeLastFollower(interactor);
    }
    DraggableLineSegment& segment = m_lineSegments[i];
    segment.setPositionCallback([this, i] { return linePosition(i); });
    segment.setMoveRequestCallback(
        [this, i](const QLineF& line, Qt::KeyboardModifiers) { lineMoveRequest(i, line); });
    segment.setDragFinishedDelegate([this](const QPointF&) { dragFinished(); });
    ObjectDragHandler& interactor = m_lineInteractors[i];
    interactor.setObject(&segment);
    interactor.setProximityCursor(Qt::SplitHCursor);
    interactor.setInteractionCursor(Qt::SplitHCursor);
    interactor.setProximityStatusTip(tip);
    makeLastFollower(interactor);
  }
  // A layout with fewer lines leaves no stale handle or line active.
  for (int i = numCutters; i < 2; ++i) {
    m_handleInteractors[2 * i].unlink();
    m_handleInteractors[2 * i + 1].unlink();
    m_lineInteractors[i].unlink();
  }
}

// The ends are clamped one by one, so a line that leaves through a side changes its slope. In a
// rectangle 100 wide and 200 high at the origin, a line from (90, 0) to (130, 200) becomes (90, 0)
// to (100, 200). The rectangle must not have a negative width, as std::clamp needs ordered bounds.
QLineF ImageView::clipCutterLine(const QLineF& line, const QRectF& rect) {
  if (line.p1().y() != line.p2().y()) {
    const double top = std::clamp(splitLineXAt(line, rect.top()), rect.left(), rect.right());
    const double bottom = std::clamp(splitLineXAt(line, rect.bottom()), rect.left(), rect.right());
    return QLineF(top, rect.top(), bottom, rect.bottom());
  }
  const double x = std::clamp(0.5 * (line.p1().x() + line.p2().x()), rect.left(), rect.right());
  return QLineF(x, rect.top(), x, rect.bottom());
}

// The cut line over the whole display area, whatever part is scrolled into view. The inset of half
// a handle is taken in widget coordinates and mapped back, so it looks the same at any zoom.
QLineF ImageView::virtualCutterLine(int index) const {
  const double h = 0.5 * m_handlePixmap.width();
  const QRectF display = virtualDisplayArea();
  QRectF rect = widgetToVirtual().mapRect(virtualToWidget().mapRect(display).adjusted(0, h, 0, -h));
  rect.setLeft(display.left());
  rect.setRight(display.right());
  return clipCutterLine(m_pageLayout.cutterLine(index), rect);
}

// Unlike virtualCutterLine, this clips to the occupied part of the widget, so both handles stay
// within reach when the image is zoomed in.
QLineF ImageView::widgetCutterLine(int index) const {
  const double h = 0.5 * m_handlePixmap.width();
  const QRectF display = virtualToWidget().mapRect(virtualDisplayArea());
  QRectF rect = getOccupiedWidgetRect().adjusted(0, h, 0, -h);
  rect.setLeft(display.left());
  rect.setRight(display.right());
  QLineF line = clipCutterLine(m_pageLayout.transformed(virtualToWidget()).cutterLine(index), rect);
  // The end not being dragged stays where the virtual line puts it.
  const InteractionState& state = interactionState();
  // handleMoveRequest builds the new line from the virtual line and replaces one end. Were the
  // other end clipped to the occupied area as usual, it would slide along as the slope changes
  // during the drag.
  if (m_handleInteractors[2 * index + 1].interactionInProgress(state)) {
    line.setP1(virtualToWidget().map(virtualCutterLine(index).p1()));
  } else if (m_handleInteractors[2 * index].interactionInProgress(state)) {
    line.setP2(virtualToWidget().map(virtualCutterLine(index).p2()));
  }
  return line;
}

QPointF ImageView::handlePosition(int index, int end) const {
  const QLineF line = widgetCutterLine(index);
  return end == 0 ? line.p1() : line.p2();
}

ImageView::NeighbourLimits ImageView::neighbourLimits(int index) const {
  const QRectF occupied = getOccupiedWidgetRect();
  NeighbourLimits limits{occupied.left(), occupied.right(), occupied.left(), occupied.right()};
  for (int j = 0; j < m_pageLayout.numCutters(); ++j) {
    if (j == index) continue;
    const QLineF line = virtualToWidget().map(m_pageLayout.cutterLine(j));
    const double xt = splitLineXAt(line, occupied.top());
    const double xb = splitLineXAt(line, occupied.bottom());
    if (xt < limits.topLeft || xt > limits.topRight || xb < limits.bottomLeft ||
        xb > limits.bottomRight) {
      continue;  // a neighbour outside the ranges bounds nothing
    }
    if (j < index) {
      limits.topLeft = xt;
      limits.bottomLeft = xb;
    } else {
      limits.topRight = xt;
      limits.bottomRight = xb;
    }
  }
  return limits;
}

void ImageView::handleMoveRequest(int index, int end, const QPointF& widgetPos) {
  const QRectF occupied = getOccupiedWidgetRect();
  const NeighbourLimits limits = neighbourLimits(index);
  QLineF line = virtualCutterLine(index);
  // The end always sits on the visible top or bottom edge: only x follows the mouse.
  if (end == 0) {
    const double x = std::clamp(widgetPos.x(), limits.topLeft, limits.topRight);
    line.setP1(widgetToVirtual().map(QPointF(x, occupied.top())));
  } else {
    const double x = std::clamp(widgetPos.x(), limits.bottomLeft, limits.bottomRight);
    line.setP2(widgetToVirtual().map(QPointF(x, occupied.bottom())));
  }
  m_pageLayout.setCutterLine(index, line);
  viewport()->update();
}

void ImageView::lineMoveRequest(int index, QLineF widgetLine) {
  const QRectF occupied = getOccupiedWidgetRect();
  const double xt = splitLineXAt(widgetLine, occupied.top());
  const double xb = splitLineXAt(widgetLine, occupied.bottom());
  const NeighbourLimits limits = neighbourLimits(index);
  // Each push is the larger overshoot of the two ends, and negative when both have room. With
  // limits 0 to 500, a line crossing at 510 and 530 has a left push of 30 and ends up at 480 and
  // 500. Moving the whole line keeps its slope, which clamping each end would not.
  const double pushRight = std::max(limits.bottomLeft - xb, limits.topLeft - xt);
  const double pushLeft = std::max(xb - limits.bottomRight, xt - limits.topRight);
  if (pushRight > pushLeft && pushRight > 0) {
    widgetLine.translate(pushRight, 0);
  } else if (pushLeft > 0) {
    widgetLine.translate(-pushLeft, 0);
  }
  m_pageLayout.setCutterLine(index, widgetToVirtual().map(widgetLine));
  viewport()->update();
}

void ImageView::dragFinished() {
  viewport()->update();
  emit pageLayoutSetLocally(m_pageLayout);
}

// A slanted cut makes the bounding boxes of the halves overlap, so the middle of the overlap
// serves as the border. For a page from 0 to 800 cut from x = 400 to x = 440, the border is 420
// and the left button sits at x = 210, the right one at 610.
QPointF ImageView::leftUnremoveButtonPosition() const {
  QRectF left = m_pageLayout.leftPageOutline().boundingRect();
  QRectF right = m_pageLayout.rightPageOutline().boundingRect();
  const double x = 0.5 * (right.left() + left.right());
  left.setRight(x);
  return virtualToWidget().map(left.center());
}

QPointF ImageView::rightUnremoveButtonPosition() const {
  QRectF left = m_pageLayout.leftPageOutline().boundingRect();
  QRectF right = m_pageLayout.rightPageOutline().boundingRect();
  const double x = 0.5 * (right.left() + left.right());
  right.setLeft(x);
  return virtualToWidget().map(right.center());
}

void ImageView::unremovePage(PageId::SubPage half) {
  // Without a page list the restored info is a default one, but the half is still shown as present
  // and the thumbnail signal still goes out.
  const PageInfo restored =
      m_pages ? m_pages->restoreRemovedHalf(PageId(m_imageId, half)) : PageInfo();
  if (half == PageId::Left) {
    m_leftUnremoveButton.unlink();
    m_leftPageRemoved = false;
  } else {
    m_rightUnremoveButton.unlink();
    m_rightPageRemoved = false;
  }
  viewport()->update();
  // The thumbnail is the whole image's.
  emit invalidateThumbnail(PageInfo(PageId(m_imageId, PageId::Single), restored.metadata(),
                                    restored.imageLogicalPages(), restored.leftHalfDropped(),
                                    restored.rightHalfDropped()));
}

void ImageView::onPaint(QPainter& painter, const InteractionState&) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setPen(Qt::NoPen);
  const QColor page(0, 0, 255, 50);
  const QColor removed(0, 0, 0, 80);
  // The tints are drawn in virtual coordinates with the transform the painter arrives with. The
  // two halves of a spread get different colours so they can be told apart.
  switch (m_pageLayout.type()) {
    case PageLayout::SINGLE_UNCUT:
      painter.setBrush(page);
      painter.drawRect(virtualDisplayArea());
      return;  // nothing to cut, nothing to drag
    case PageLayout::SINGLE_CUT:
      painter.setBrush(page);
      painter.drawPolygon(m_pageLayout.singlePageOutline());
      break;
    case PageLayout::TWO_PAGES:
      painter.setBrush(m_leftPageRemoved ? removed : page);
      painter.drawPolygon(m_pageLayout.leftPageOutline());
      painter.setBrush(m_rightPageRemoved ? removed : QColor(255, 0, 0, 50));
      painter.drawPolygon(m_pageLayout.rightPageOutline());
      break;
  }

  painter.setRenderHint(QPainter::Antialiasing, true);
  // widgetCutterLine already returns widget coordinates, so the painter's transform has to be
  // reset or the lines and handles would be mapped twice.
  painter.setWorldTransform(QTransform());
  QPen pen(QColor(0, 0, 255));
  pen.setCosmetic(true);
  pen.setWidthF(2.0);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  for (int i = 0; i < m_pageLayout.numCutters(); ++i) {
    const QLineF line = widgetCutterLine(i);
    painter.drawLine(line);
    for (const QPointF& end : {line.p1(), line.p2()}) {
      QRectF box(QPointF(), QSizeF(m_handlePixmap.size()));
      box.moveCenter(end);
      painter.drawPixmap(box.topLeft(), m_handlePixmap);
    }
  }
}

}  // namespace page_split
