/*
 * Displays the page with its content and page boxes and lets the user resize, move, create, remove
 * or snap them. Both boxes are kept in virtual coordinates; a drag is mapped to widget
 * coordinates, limited there and mapped back. Every content change that could push past the page
 * box widens that box too. A page box widened this way while enabled sets a flag, and the end of a
 * content drag or an external page change turns the flag into a signal.
 */
#include "select_content/ImageView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <map>

#include "select_content/FuzzyRectCompare.h"

namespace select_content {

namespace {

// Each corner mask joins two edge bits, 5 = 4 | 1 and 10 = 8 | 2, so one resize routine serves
// both. The order counts as well: setupBox picks cursors by whether the index is even.
constexpr int kCornerMasks[4] = {5, 6, 10, 9};
constexpr int kEdgeMasks[4] = {4, 2, 8, 1};

}  // namespace

ImageView::ImageView(const QImage& image, const QImage& downscaledImage,
                     const imageproc::BinaryContentImage& contentImage,
                     const ImageTransformation& xform, const QRectF& contentRect,
                     const QRectF& pageRect, bool pageRectEnabled)
    : ImageViewBase(image, downscaledImage,
                    ImagePresentation(xform.transform(), xform.resultingPreCropArea()), Margins()),
      m_dragHandler(*this),
      m_zoomHandler(*this),
      m_createContentMenu(new QMenu(this)),
      m_removeContentMenu(new QMenu(this)),
      m_contentRect(contentRect),
      m_pageRect(pageRect),
      m_pageRectEnabled(pageRectEnabled),
      m_contentImage(contentImage) {
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  interactionState().setDefaultStatusTip(
      tr("Use the context menu to enable / disable the content box. Hold Shift to drag a box. "
         "Use double-click on content to automatically adjust the content area."));
  setupBox(m_content, &ImageView::m_contentRect, true);
  setupBox(m_page, &ImageView::m_pageRect, false);

  // A box that is absent or switched off gets no handlers here; setBoxInteractionEnabled links
  // them later. The corner and edge handlers go in ahead of the whole-box handlers, an order that
  // function repeats.
  const bool contentValid = m_contentRect.isValid();
  for (int i = 0; i < 4; ++i) {
    if (contentValid) {
      makeLastFollower(m_content.cornerHandlers[i]);
      makeLastFollower(m_content.edgeHandlers[i]);
    }
    if (m_pageRectEnabled) {
      makeLastFollower(m_page.cornerHandlers[i]);
      makeLastFollower(m_page.edgeHandlers[i]);
    }
  }
  if (contentValid) makeLastFollower(m_content.boxHandler);
  if (m_pageRectEnabled) makeLastFollower(m_page.boxHandler);

  rootInteractionHandler().makeLastFollower(*this);
  rootInteractionHandler().makeLastFollower(m_dragHandler);
  rootInteractionHandler().makeLastFollower(m_zoomHandler);

  QAction* create = m_createContentMenu->addAction(tr("Create Content Box"));
  create->setShortcut(QKeySequence("Ins"));
  // Adding the action to the view as well as to the menu lets its shortcut work while the menu is
  // closed.
  addAction(create);
  connect(create, &QAction::triggered, this, &ImageView::createContentBox);
  QAction* remove = m_removeContentMenu->addAction(tr("Remove Content Box"));
  remove->setShortcut(QKeySequence("Delete"));
  addAction(remove);
  connect(remove, &QAction::triggered, this, &ImageView::removeContentBox);
}

ImageView::~ImageView() = default;

// The box is passed as a pointer to member and read anew in each position callback, so the handles
// follow every change of the rectangle without being set up again.
void ImageView::setupBox(BoxHandles& handles, QRectF ImageView::*rect, bool isContent) {
  const QString resizeTip = isContent ? tr("Drag lines or corners to resize the content box.")
                                      : tr("Drag lines or corners to resize the page box.");
  const auto widgetRect = [this, rect] { return virtualToWidget().mapRect(this->*rect); };
  const auto finished = [this, isContent](const QPointF&) {
    if (isContent) {
      contentDragFinished();
    } else {
      pageDragFinished();
    }
  };
  const auto resize = [this, isContent](int mask, const QPointF& pos) {
    if (isContent) {
      contentCornerMoveRequest(mask, pos);
    } else {
      pageCornerMoveRequest(mask, pos);
    }
  };
  for (int i = 0; i < 4; ++i) {
    const int corner = kCornerMasks[i];
    const int edge = kEdgeMasks[i];
    // Content handles rank above their page counterparts: corners 4 against 2, edges 3 against 1,
    // whole boxes 2 against 1. This matters where the two boxes overlap or share a side.
    handles.corners[i].setProximityPriority(isContent ? 4 : 2);
    handles.corners[i].setPositionCallback(
        [widgetRect, corner] { return cornerPosition(widgetRect(), corner); });
    handles.corners[i].setMoveRequestCallback(
        [resize, corner](const QPointF& pos, Qt::KeyboardModifiers) { resize(corner, pos); });
    handles.corners[i].setDragFinishedDelegate(finished);
    // Corners 0 and 2 have masks 5 and 10, which share no bit, so they lie opposite each other and
    // take the same diagonal cursor; 1 and 3 take the other.
    const QCursor cornerCursor(i % 2 == 0 ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    handles.cornerHandlers[i].setObject(&handles.corners[i]);
    handles.cornerHandlers[i].setProximityCursor(cornerCursor);
    handles.cornerHandlers[i].setInteractionCursor(cornerCursor);
    handles.cornerHandlers[i].setProximityStatusTip(resizeTip);

    handles.edges[i].setProximityPriority(isContent ? 3 : 1);
    handles.edges[i].setPositionCallback(
        [widgetRect, edge] { return edgePosition(widgetRect(), edge); });
    // One end of the line is enough: an edge mask moves a single side, and resizedWidgetRect reads
    // only the coordinate across it.
    handles.edges[i].setMoveRequestCallback(
        [resize, edge](const QLineF& line, Qt::KeyboardModifiers) { resize(edge, line.p1()); });
    handles.edges[i].setDragFinishedDelegate(finished);
    const QCursor edgeCursor(i % 2 == 0 ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    handles.edgeHandlers[i].setObject(&handles.edges[i]);
    handles.edgeHandlers[i].setProximityCursor(edgeCursor);
    handles.edgeHandlers[i].setInteractionCursor(edgeCursor);
    handles.edgeHandlers[i].setProximityStatusTip(resizeTip);
  }
  handles.box.setProximityPriority(isContent ? 2 : 1);
  handles.box.setPositionCallback([widgetRect] { return QPolygonF(widgetRect()); });
  handles.box.setMoveRequestCallback([this, isContent](const QPolygonF& polygon) {
    if (isContent) {
      contentBoxMoveRequest(polygon);
    } else {
      pageBoxMoveRequest(polygon);
    }
  });
  handles.box.setDragFinishedDelegate(finished);
  handles.boxHandler.setObject(&handles.box);
  handles.boxHandler.setProximityCursor(Qt::DragMoveCursor);
  handles.boxHandler.setInteractionCursor(Qt::DragMoveCursor);
  handles.boxHandler.setProximityStatusTip(
      isContent ? tr("Hold left mouse button to drag the content box.")
                : tr("Hold left mouse button to drag the page box."));
  handles.boxHandler.setInteractionStatusTip(tr("Release left mouse button to finish dragging."));
  handles.boxHandler.setKeyboardModifiers({Qt::ShiftModifier});
}

QPointF ImageView::cornerPosition(const QRectF& widgetRect, int mask) {
  return QPointF(mask & LEFT ? widgetRect.left() : widgetRect.right(),
                 mask & TOP ? widgetRect.top() : widgetRect.bottom());
}

QLineF ImageView::edgePosition(const QRectF& r, int mask) {
  switch (mask) {
    case TOP:
      return QLineF(r.topLeft(), r.topRight());
    case BOTTOM:
      return QLineF(r.bottomLeft(), r.bottomRight());
    case LEFT:
      return QLineF(r.topLeft(), r.bottomLeft());
    default:
      return QLineF(r.topRight(), r.bottomRight());
  }
}

QRectF ImageView::imageWidgetRect() const {
  return virtualToWidget().mapRect(virtualDisplayArea());
}

// The minimum size is applied in widget coordinates, so it stays the same on screen at any zoom.
// The dragged side stops short of the opposite one: with the bottom at 200 and a minimum height of
// 10, a pointer at 195 puts the top at 190. The two axes are handled apart, so a corner mask moves
// two sides.
QRectF ImageView::resizedWidgetRect(const QRectF& rect, int mask, const QPointF& pos) const {
  QRectF r = virtualToWidget().mapRect(rect);
  const double w = m_minBoxSize.width();
  const double h = m_minBoxSize.height();
  if (mask & TOP) {
    r.setTop(std::min(r.bottom() - h, pos.y()));
  } else if (mask & BOTTOM) {
    r.setBottom(std::max(r.top() + h, pos.y()));
  }
  if (mask & LEFT) {
    r.setLeft(std::min(r.right() - w, pos.x()));
  } else if (mask & RIGHT) {
    r.setRight(std::max(r.left() + w, pos.x()));
  }
  return r;
}

void ImageView::contentCornerMoveRequest(int mask, const QPointF& widgetPos) {
  QRectF r = resizedWidgetRect(m_contentRect, mask, widgetPos);
  // The image limit comes before the mapping back, while the rectangle is still in widget
  // coordinates, and before the page box is widened to the final content box.
  forceInsideImage(r, mask);
  m_contentRect = widgetToVirtual().mapRect(r);
  forcePageRectDescribeContent();
  viewport()->update();
}

void ImageView::pageCornerMoveRequest(int mask, const QPointF& widgetPos) {
  // Unlike the content box, the page box may reach beyond the image.
  m_pageRect = widgetToVirtual().mapRect(resizedWidgetRect(m_pageRect, mask, widgetPos));
  // A page side dragged into the content box is pushed back out to the content's side by this
  // call.
  forcePageRectDescribeContent();
  viewport()->update();
  emit pageRectSizeChanged(m_pageRect.size());
}

// Only the sides named in the mask are checked. When a side is brought back to the image border,
// the opposite side moves as well if less than the minimum size would remain, which happens when
// the box was dragged wholly outside.
void ImageView::forceInsideImage(QRectF& r, int mask) const {
  const QRectF image = imageWidgetRect();
  const double w = m_minBoxSize.width();
  const double h = m_minBoxSize.height();
  if ((mask & LEFT) && r.left() < image.left()) {
    r.setLeft(image.left());
    r.setRight(std::max(r.left() + w, r.right()));
  }
  if ((mask & RIGHT) && r.right() > image.right()) {
    r.setRight(image.right());
    r.setLeft(std::min(r.right() - w, r.left()));
  }
  if ((mask & TOP) && r.top() < image.top()) {
    r.setTop(image.top());
    r.setBottom(std::max(r.top() + h, r.bottom()));
  }
  if ((mask & BOTTOM) && r.bottom() > image.bottom()) {
    r.setBottom(image.bottom());
    r.setTop(std::min(r.bottom() - h, r.top()));
  }
}

void ImageView::forcePageRectDescribeContent() {
  if (!m_contentRect.isValid()) return;
  const QRectF united = m_pageRect.united(m_contentRect);
  // The rounding of mapping to the widget and back must not count as growth, or an untouched page
  // box would be reported as changed.
  if (fuzzyRectCompare(united, m_pageRect)) return;
  m_pageRect = united;
  // The rectangle is widened even while the page box is disabled, so it already encloses the
  // content when enabled later; just the flag and the signal are held back.
  if (m_pageRectEnabled) {
    m_pageRectReloadRequested = true;
    emit pageRectSizeChanged(m_pageRect.size());
  }
}

void ImageView::contentBoxMoveRequest(const QPolygonF& widgetPolygon) {
  QRectF r = widgetPolygon.boundingRect();
  const QRectF image = imageWidgetRect();
  // Shifting rather than clipping keeps the box's size. The right and bottom checks come last, so
  // they win for a box larger than the image: -10..110 over 0..100 ends as -20..100.
  if (r.left() < image.left()) r.translate(image.left() - r.left(), 0);
  if (r.right() > image.right()) r.translate(image.right() - r.right(), 0);
  if (r.top() < image.top()) r.translate(0, image.top() - r.top());
  if (r.bottom() > image.bottom()) r.translate(0, image.bottom() - r.bottom());
  m_contentRect = widgetToVirtual().mapRect(r);
  forcePageRectDescribeContent();
  viewport()->update();
}

void ImageView::pageBoxMoveRequest(const QPolygonF& widgetPolygon) {
  QRectF r = widgetPolygon.boundingRect();
  // The page box must go on covering the content, so it is shifted back until it does: with
  // content at 50..150, a page box dropped at 60..200 becomes 50..190. Its size does not change,
  // hence no size signal.
  if (m_contentRect.isValid()) {
    const QRectF content = virtualToWidget().mapRect(m_contentRect);
    if (r.left() > content.left()) r.translate(content.left() - r.left(), 0);
    if (r.right() < content.right()) r.translate(content.right() - r.right(), 0);
    if (r.top() > content.top()) r.translate(0, content.top() - r.top());
    if (r.bottom() < content.bottom()) r.translate(0, content.bottom() - r.bottom());
  }
  m_pageRect = widgetToVirtual().mapRect(r);
  viewport()->update();
}

void ImageView::contentDragFinished() {
  emit manualContentRectSet(m_contentRect);
  // The page box is reported only if the content pushed it outwards, and the flag is cleared so
  // that the next drag starts afresh.
  if (m_pageRectReloadRequested) {
    emit manualPageRectSet(m_pageRect);
    m_pageRectReloadRequested = false;
  }
}

void ImageView::pageDragFinished() { emit manualPageRectSet(m_pageRect); }

void ImageView::pageRectSetExternally(const QRectF& pageRect) {
  if (!m_pageRectEnabled) return;
  m_pageRect = pageRect;
  forcePageRectDescribeContent();
  // The caller already knows the rectangle it gave, so a signal goes back only when the rectangle
  // had to be widened around the content.
  if (m_pageRectReloadRequested) {
    emit manualPageRectSet(m_pageRect);
    m_pageRectReloadRequested = false;
  }
  viewport()->update();
}

void ImageView::setPageRectEnabled(bool enabled) {
  m_pageRectEnabled = enabled;
  setBoxInteractionEnabled(m_page, enabled);
  viewport()->update();
}

void ImageView::setBoxInteractionEnabled(BoxHandles& handles, bool enabled) {
  for (int i = 0; i < 4; ++i) {
    if (enabled) {
      makeLastFollower(handles.cornerHandlers[i]);
      makeLastFollower(handles.edgeHandlers[i]);
    } else {
      handles.cornerHandlers[i].unlink();
      handles.edgeHandlers[i].unlink();
    }
  }
  if (enabled) {
    makeLastFollower(handles.boxHandler);
  } else {
    handles.boxHandler.unlink();
  }
}

void ImageView::createContentBox() {
  // Nothing is created over an existing box, nor while an interaction holds the mouse, since a
  // drag in progress works on the same rectangles.
  if (!m_contentRect.isEmpty() || interactionState().captured()) return;
  const QRectF area = virtualDisplayArea();
  // The new box takes 70 percent of each side around the centre: an area of 1000 x 2000 at the
  // origin gives 700 x 1400 starting at (150, 300).
  QRectF box(0, 0, 0.7 * area.width(), 0.7 * area.height());
  box.moveCenter(area.center());
  m_contentRect = box;
  forcePageRectDescribeContent();
  setBoxInteractionEnabled(m_content, true);
  viewport()->update();
  emit manualContentRectSet(m_contentRect);
}

void ImageView::removeContentBox() {
  if (m_contentRect.isEmpty() || interactionState().captured()) return;
  setBoxInteractionEnabled(m_content, false);
  m_contentRect = QRectF();
  viewport()->update();
  // The null rectangle sent here tells receivers that the page has no content box.
  emit manualContentRectSet(m_contentRect);
}

void ImageView::onContextMenu(QContextMenuEvent* event, InteractionState& interaction) {
  if (interaction.captured()) return;
  (m_contentRect.isEmpty() ? m_createContentMenu : m_removeContentMenu)->popup(event->globalPos());
}

void ImageView::onMouseDoubleClick(QMouseEvent* event, InteractionState&) {
  if (event->button() != Qt::LeftButton || m_contentRect.isEmpty() ||
      m_contentImage.image().isNull()) {
    return;
  }
  // Half a pixel is added to aim at the centre of the clicked pixel instead of its corner.
  adjustContentBoxToContent(QPointF(event->pos()) + QPointF(0.5, 0.5), event->modifiers());
}

void ImageView::adjustContentBoxToContent(const QPointF& widgetPos,
                                          Qt::KeyboardModifiers modifiers) {
  const QPointF virtualPos = widgetToVirtual().map(widgetPos);
  // The click passes from widget to virtual to image coordinates and then to the pixels of the
  // content image, which has a transform of its own.
  const QPointF q = m_contentImage.transform().map(virtualToImage().map(virtualPos));
  // The search square is 30 content-image pixels wide with the click in its middle: a click at
  // (200, 100) searches from (185, 85).
  const QRect area((q - QPointF(15, 15)).toPoint(), QSize(30, 30));
  const QRect found = imageproc::locateContentInArea(m_contentImage.image(), area);
  if (found.isEmpty()) return;
  // The found box is mapped back as a polygon because the transforms may turn it; its bounding box
  // is then clipped to the displayed area.
  const QRectF f = imageToVirtual()
                       .map(m_contentImage.inverseTransform().map(QPolygonF(QRectF(found))))
                       .boundingRect()
                       .intersected(virtualDisplayArea());
  if (f.isEmpty()) return;

  // A click outside the box extends it to take in the found content. A click inside pulls one or
  // two sides to that content, which can shrink or enlarge the box.
  if (!m_contentRect.contains(virtualPos)) {
    m_contentRect = m_contentRect.united(f);
    forcePageRectDescribeContent();
  } else {
    const double top = virtualPos.y() - m_contentRect.top();
    const double left = virtualPos.x() - m_contentRect.left();
    const double bottom = m_contentRect.bottom() - virtualPos.y();
    const double right = m_contentRect.right() - virtualPos.x();
    // Equal distances share an entry: the side entered last keeps it.
    std::map<double, int> sideByDistance;
    // The map is sorted by distance, so its first entry is the nearest side. For a click 10 from
    // the top, 40 from the left, 300 from the bottom and 200 from the right, no modifier picks the
    // top, the horizontal modifier the left, and both together the top left corner.
    sideByDistance[top] = TOP;
    sideByDistance[left] = LEFT;
    sideByDistance[bottom] = BOTTOM;
    sideByDistance[right] = RIGHT;
    const int horizontal = sideByDistance[std::min(left, right)];
    const int vertical = sideByDistance[std::min(top, bottom)];
    int mask;
    if (modifiers == m_adjustmentHorizontalModifier) {
      mask = horizontal;
    } else if (modifiers == m_adjustmentVerticalModifier) {
      mask = vertical;
    } else if (modifiers == (m_adjustmentHorizontalModifier | m_adjustmentVerticalModifier)) {
      mask = horizontal | vertical;
    } else {
      mask = sideByDistance.begin()->second;
    }
    // The 0 stands in for an axis the mask leaves out; resizedWidgetRect does not read that
    // coordinate.
    const QPointF target(mask & LEFT    ? f.left()
                         : mask & RIGHT ? f.right()
                                        : 0,
                         mask & TOP      ? f.top()
                         : mask & BOTTOM ? f.bottom()
                                         : 0);
    // Going through the drag request gives the snapped side the same minimum size, image limit and
    // page widening as a dragged one.
    contentCornerMoveRequest(mask, virtualToWidget().map(target));
  }
  viewport()->update();
  // No drag took place, so the end-of-drag step is called directly to send out the new rectangles.
  contentDragFinished();
}

void ImageView::onPaint(QPainter& painter, const InteractionState&) {
  if (m_contentRect.isNull() && !m_pageRectEnabled) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (m_pageRectEnabled) {
    QPen pen(QColor(255, 127, 0));
    pen.setWidthF(2.0);
    // A cosmetic pen keeps its width in device pixels, so zooming does not thicken the outline.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_pageRect);
  }
  // The content box is painted after the page box and so lies on top where they meet; its fill has
  // an alpha of 50 out of 255, which leaves the page readable underneath.
  if (!m_contentRect.isNull()) {
    QPen pen(QColor(0, 0, 255));
    pen.setWidthF(1.0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(QColor(0, 0, 255, 50));
    painter.drawRect(m_contentRect);
  }
}

}  // namespace select_content
