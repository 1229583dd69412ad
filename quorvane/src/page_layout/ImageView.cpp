/*
 * Lets the user set a page's margins by dragging boxes on its image, and add, drag and remove
 * guides. Three nested rectangles in virtual coordinates drive it: the content (m_innerRect), the
 * content plus hard margins (m_middleRect) and the aligned box (m_outerRect). A drag takes a
 * snapshot, rebuilds m_middleRect from it on each move, then derives the aggregate size and
 * m_outerRect in that order, and writes the margins to the settings when it ends. Margins set from
 * outside are committed first and the boxes rebuilt afterwards. Guides are kept relative to the
 * centre of m_outerRect.
 */
#include "page_layout/ImageView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "imaging/PolygonUtils.h"
#include "page_layout/MarginsGeometry.h"
#include "page_layout/OptionsWidget.h"
#include "page_layout/Settings.h"

namespace page_layout {

namespace {

// Each corner mask is the edge mask at the same index or-ed with the previous one, cyclically: 5
// is 4 | 1 and 6 is 2 | 4. Opposite corners, like opposite edges, are two indices apart, which
// lets the cursor helpers choose by the parity of the index; reordering either array breaks that.
constexpr int kCornerMasks[4] = {5, 6, 10, 9};
constexpr int kEdgeMasks[4] = {4, 2, 8, 1};

Qt::CursorShape cornerCursor(int i) {
  return i % 2 == 0 ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
}
Qt::CursorShape edgeCursor(int i) { return i % 2 == 0 ? Qt::SizeVerCursor : Qt::SizeHorCursor; }

// Equal but for the last of twelve digits.
bool fuzzyEqual(double a, double b) {
  // The tolerance is relative, so a zero on either side matches nothing but another zero.
  return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

// A zero sign counts as positive: withSignOf(5, 0) is 5, withSignOf(5, -2) is -5.
double withSignOf(double magnitude, double sign) { return sign < 0 ? -magnitude : magnitude; }

}  // namespace

ImageView::ImageView(std::shared_ptr<Settings> settings, const PageId& pageId, const QImage& image,
                     const QImage& downscaledImage,
                     const imageproc::BinaryContentImage& contentImage,
                     const ImageTransformation& xform, const QRectF& adaptedContentRect,
                     const OptionsWidget& optionsWidget)
    : ImageViewBase(image, downscaledImage,
                    ImagePresentation(xform.transform(), xform.resultingPreCropArea()),
                    Margins(5.0, 5.0, 5.0, 5.0)),
      m_dragHandler(*this),
      m_zoomHandler(*this),
      m_settings(std::move(settings)),
      m_pageId(pageId),
      m_pixelsToMM(pixelsToMM(xform)),
      m_mmToPixels(m_pixelsToMM.inverted()),
      m_xform(xform),
      m_innerRect(adaptedContentRect),
      m_aggregateHardSizeMM(m_settings->getAggregateHardSizeMM()),
      m_committedAggregateHardSizeMM(m_aggregateHardSizeMM),
      m_alignment(optionsWidget.alignment()),
      m_leftRightLinked(optionsWidget.leftRightLinked()),
      m_topBottomLinked(optionsWidget.topBottomLinked()),
      m_contextMenu(new QMenu(this)),
      m_noContent(adaptedContentRect.width() < 1.0 && adaptedContentRect.height() < 1.0),
      m_contentImage(contentImage) {
  setupHandles();
  rootInteractionHandler().makeLastFollower(*this);
  rootInteractionHandler().makeLastFollower(m_dragHandler);
  rootInteractionHandler().makeLastFollower(m_zoomHandler);
  interactionState().setDefaultStatusTip(tr("Resize margins by dragging any of the solid lines."));
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setupContextMenu();
  // The guides are loaded before the boxes are computed, because recalcBoxesAndFit ends by
  // clamping them to the outer box; loaded later, they would stay unclamped until the next
  // recalculation.
  setupGuides();
  recalcBoxesAndFit(optionsWidget.hardMarginsMM());
}

ImageView::~ImageView() = default;

// Wires the corners and edges of both boxes, and the content area, to the shared drag methods. The
// priorities fall from 4 for the inner corners to 0 for the content, which ranks handles that lie
// equally close, as when a zero margin makes the two boxes coincide.
void ImageView::setupHandles() {
  const auto bind = [this](Handle& handle, int priority, Qt::CursorShape cursor) {
    handle.object.setProximityPriorityDelegate([priority] { return priority; });
    handle.object.setDragInitiatedDelegate([this](const QPointF& mouse) { dragInitiated(mouse); });
    handle.object.setDragFinishedDelegate([this](const QPointF&) { dragFinished(); });
    handle.handler.setObject(&handle.object);
    handle.handler.setProximityCursor(cursor);
    handle.handler.setInteractionCursor(cursor);
  };
  for (int i = 0; i < 4; ++i) {
    // The delegates capture these copies by value, since they run long after the loop has ended.
    const int corner = kCornerMasks[i];
    const int edge = kEdgeMasks[i];
    bind(m_innerCorners[i], 4, cornerCursor(i));
    m_innerCorners[i].object.setProximityDelegate(
        [this, corner](const QPointF& m) { return cornerProximity(corner, m_innerRect, m); });
    m_innerCorners[i].object.setDragContinuationDelegate(
        [this, corner](const QPointF& m, Qt::KeyboardModifiers) {
          innerRectDragContinuation(corner, m);
        });
    bind(m_innerEdges[i], 3, edgeCursor(i));
    m_innerEdges[i].object.setProximityDelegate(
        [this, edge](const QPointF& m) { return edgeProximity(edge, m_innerRect, m); });
    m_innerEdges[i].object.setDragContinuationDelegate(
        [this, edge](const QPointF& m, Qt::KeyboardModifiers) {
          innerRectDragContinuation(edge, m);
        });
    bind(m_middleCorners[i], 2, cornerCursor(i));
    m_middleCorners[i].object.setProximityDelegate(
        [this, corner](const QPointF& m) { return cornerProximity(corner, m_middleRect, m); });
    m_middleCorners[i].object.setDragContinuationDelegate(
        [this, corner](const QPointF& m, Qt::KeyboardModifiers) {
          middleRectDragContinuation(corner, m);
        });
    bind(m_middleEdges[i], 1, edgeCursor(i));
    m_middleEdges[i].object.setProximityDelegate(
        [this, edge](const QPointF& m) { return edgeProximity(edge, m_middleRect, m); });
    m_middleEdges[i].object.setDragContinuationDelegate(
        [this, edge](const QPointF& m, Qt::KeyboardModifiers) {
          middleRectDragContinuation(edge, m);
        });
  }
  bind(m_content, 0, Qt::DragMoveCursor);
  m_content.object.setProximityDelegate([this](const QPointF& m) { return contentProximity(m); });
  m_content.object.setDragContinuationDelegate(
      [this](const QPointF& m, Qt::KeyboardModifiers modifiers) {
        contentDragContinuation(m, modifiers);
      });
  m_content.handler.setProximityStatusTip(tr("Hold left mouse button to drag the page content."));
  m_content.handler.setInteractionStatusTip(tr("Release left mouse button to finish dragging."));
  m_content.handler.setKeyboardModifiers(
      {Qt::ControlModifier, Qt::ShiftModifier, Qt::ControlModifier | Qt::ShiftModifier});

  // Handlers are linked only for boxes that can be dragged now. The middle ones can be linked and
  // unlinked later by enableMiddleRectInteraction; the inner ones depend on m_noContent and are
  // settled here.
  const bool showMiddle = isShowingMiddleRect();
  for (int i = 0; i < 4; ++i) {
    if (showMiddle) {
      makeLastFollower(m_middleCorners[i].handler);
      makeLastFollower(m_middleEdges[i].handler);
    }
    if (!m_noContent) {
      makeLastFollower(m_innerCorners[i].handler);
      makeLastFollower(m_innerEdges[i].handler);
    }
  }
  makeLastFollower(m_content.handler);
}

void ImageView::setupContextMenu() {
  m_addHorizontalGuideAction = m_contextMenu->addAction(tr("Add a horizontal guide"));
  connect(m_addHorizontalGuideAction, &QAction::triggered, this,
          [this] { addGuide(Qt::Horizontal); });
  m_addVerticalGuideAction = m_contextMenu->addAction(tr("Add a vertical guide"));
  connect(m_addVerticalGuideAction, &QAction::triggered, this, [this] { addGuide(Qt::Vertical); });
  m_removeAllGuidesAction = m_contextMenu->addAction(tr("Remove all the guides"));
  connect(m_removeAllGuidesAction, &QAction::triggered, this, &ImageView::removeAllGuides);
  m_removeGuideAction = m_contextMenu->addAction(tr("Remove this guide"));
  // The index is read when the action fires, so it is the one onContextMenu stored for the menu
  // being shown.
  connect(m_removeGuideAction, &QAction::triggered, this,
          [this] { removeGuide(m_guideUnderMouse); });
  m_separator = m_contextMenu->addSeparator();
  m_showMiddleRectAction = m_contextMenu->addAction(tr("Show hard margins rectangle"));
  m_showMiddleRectAction->setCheckable(true);
  m_showMiddleRectAction->setChecked(m_settings->isShowingMiddleRectEnabled());
  // Connected after setChecked, so that setting the initial state does not run
  // showMiddleRectToggled.
  connect(m_showMiddleRectAction, &QAction::toggled, this, &ImageView::showMiddleRectToggled);
}

// Qt applies the left factor first: virtual coordinates to image pixels, then pixels to
// millimetres. mmToVirtual is the same chain reversed.
QTransform ImageView::virtualToMM() const { return m_xform.inverseTransform() * m_pixelsToMM; }

QTransform ImageView::mmToVirtual() const { return m_mmToPixels * m_xform.transform(); }

// Measures two mapped sides rather than a mapped bounding box, which would come out too large if
// the transform rotates.
QSizeF ImageView::hardSizeMM(const QRectF& rect) const {
  const QTransform toMM = virtualToMM();
  const QLineF top = toMM.map(QLineF(rect.topLeft(), rect.topRight()));
  const QLineF left = toMM.map(QLineF(rect.topLeft(), rect.bottomLeft()));
  return QSizeF(top.length(), left.length());
}

// Measures each margin along the axis through the content's centre, from the middle box's side to
// the content's side. A length has no sign, so the result is right only while m_middleRect
// encloses m_innerRect, which forceNonNegativeHardMargins ensures during drags.
Margins ImageView::calcHardMarginsMM() const {
  const QPointF c = m_innerRect.center();
  const QTransform toMM = virtualToMM();
  const auto length = [&toMM](const QPointF& a, const QPointF& b) {
    return toMM.map(QLineF(a, b)).length();
  };
  return Margins(
      length(QPointF(m_middleRect.left(), c.y()), QPointF(m_innerRect.left(), c.y())),
      length(QPointF(c.x(), m_middleRect.top()), QPointF(c.x(), m_innerRect.top())),
      length(QPointF(m_innerRect.right(), c.y()), QPointF(m_middleRect.right(), c.y())),
      length(QPointF(c.x(), m_innerRect.bottom()), QPointF(c.x(), m_middleRect.bottom())));
}

ImagePresentation ImageView::presentation() const {
  return ImagePresentation(m_xform.transform(),
                           QPolygonF(m_outerRect).intersected(m_xform.resultingPreCropArea()),
                           m_outerRect);
}

QRectF ImageView::outerRectOf(const QRectF& middleRect) const {
  QPolygonF polygon = virtualToMM().map(QPolygonF(middleRect));
  // A polygon made from a rectangle starts at the top left and runs through top right, bottom
  // right and bottom left, so points 0 and 1 span the width and points 0 and 3 the height.
  const QSizeF hardSize(QLineF(polygon[0], polygon[1]).length(),
                        QLineF(polygon[0], polygon[3]).length());
  const std::optional<Params> params = m_settings->getPageParams(m_pageId);
  // A page without a record passes empty content and page rectangles, and its alignment margins
  // then rest on the sizes and the alignment alone.
  const Margins alignmentMargins =
      params
          ? alignmentMarginsMM(hardSize, m_aggregateHardSizeMM, m_alignment, params->contentRect(),
                               params->contentSizeMM(), params->pageRect())
          : alignmentMarginsMM(hardSize, m_aggregateHardSizeMM, m_alignment, QRectF(), QSizeF(),
                               QRectF());
  growPolygon(polygon, alignmentMargins);
  return mmToVirtual().map(polygon).boundingRect();
}

// Rebuilds the boxes from the inside out: content plus margins gives the middle box, and that
// gives the outer one. It reads m_aggregateHardSizeMM but does not refresh it, so callers that
// change margins run commitHardMargins first.
void ImageView::recalcBoxesAndFit(const Margins& hardMarginsMM) {
  QPolygonF polygon = virtualToMM().map(QPolygonF(m_innerRect));
  growPolygon(polygon, hardMarginsMM);
  m_middleRect = mmToVirtual().map(polygon).boundingRect();
  m_outerRect = outerRectOf(m_middleRect);
  updateTransformAndFixFocalPoint(presentation(), CENTER_IF_FITS);
  updatePhysSize();
  clampGuidesToOuterRect();
}

// Leaves the middle box and the presentation alone; callers follow it with
// updatePresentationTransform, which shows the new outer box.
void ImageView::recalcOuterRect() {
  m_outerRect = outerRectOf(m_middleRect);
  updatePhysSize();
  clampGuidesToOuterRect();
}

// Stores the margins and tells whether the aggregate size differs from the last committed one. The
// comparison needs its own field because a drag overwrites m_aggregateHardSizeMM with prospective
// values: if a drag widens the aggregate from 200 to 210, that field already holds 210 here, while
// the committed one still holds 200.
bool ImageView::commitHardMargins(const Margins& marginsMM) {
  m_settings->setHardMarginsMM(m_pageId, marginsMM);
  const QSizeF aggregate = m_settings->getAggregateHardSizeMM();
  m_aggregateHardSizeMM = aggregate;
  const bool changed = !(fuzzyEqual(aggregate.width(), m_committedAggregateHardSizeMM.width()) &&
                         fuzzyEqual(aggregate.height(), m_committedAggregateHardSizeMM.height()));
  m_committedAggregateHardSizeMM = aggregate;
  return changed;
}

void ImageView::updatePresentationTransform(FitMode mode) {
  if (mode == FitMode::KEEP_SCALE) {
    updateTransformPreservingScale(presentation());
  } else {
    setZoomLevel(1.0);
    updateTransformAndFixFocalPoint(presentation(), CENTER_IF_FITS);
  }
}

// Moves out any side that has crossed into the content, without shifting the other sides. A side
// at 50 with the content's left at 40 goes back to 40, which makes that margin zero.
void ImageView::forceNonNegativeHardMargins(QRectF& middleRect) const {
  middleRect.setLeft(std::min(middleRect.left(), m_innerRect.left()));
  middleRect.setRight(std::max(middleRect.right(), m_innerRect.right()));
  middleRect.setTop(std::min(middleRect.top(), m_innerRect.top()));
  middleRect.setBottom(std::max(middleRect.bottom(), m_innerRect.bottom()));
}

// The aggregate size enters the alignment margins of other pages too, so a change to it makes
// their thumbnails stale as well as this page's.
void ImageView::reportThumbnails(bool aggregateChanged) {
  if (aggregateChanged) {
    emit invalidateAllThumbnails();
  } else {
    emit invalidateThumbnail(m_pageId);
  }
}

void ImageView::updatePhysSize() {
  // An outer rectangle with no positive width or height has no size worth reporting, so the base
  // class decides then.
  if (m_outerRect.isValid()) {
    infoProvider().setPhysSize(m_outerRect.size());
  } else {
    ImageViewBase::updatePhysSize();
  }
}

// Works in widget coordinates, like the mouse position, so the distance is in screen pixels
// whatever the zoom.
Proximity ImageView::cornerProximity(int mask, const QRectF& rect, const QPointF& mouse) const {
  const QRectF r = virtualToWidget().mapRect(rect);
  const QPointF corner(mask & LEFT ? r.left() : r.right(), mask & TOP ? r.top() : r.bottom());
  return Proximity(corner, mouse);
}

// Expects a mask with a single side. Any other value takes the default branch and leaves a null
// line at the widget's origin.
Proximity ImageView::edgeProximity(int mask, const QRectF& rect, const QPointF& mouse) const {
  const QRectF r = virtualToWidget().mapRect(rect);
  QLineF side;
  switch (mask) {
    case LEFT:
      side = QLineF(r.topLeft(), r.bottomLeft());
      break;
    case RIGHT:
      side = QLineF(r.topRight(), r.bottomRight());
      break;
    case TOP:
      side = QLineF(r.topLeft(), r.topRight());
      break;
    case BOTTOM:
      side = QLineF(r.bottomLeft(), r.bottomRight());
      break;
    default:
      break;
  }
  return Proximity::pointAndLineSegment(mouse, side);
}

// The whole content area acts as one handle: the distance is zero anywhere inside and the largest
// double outside, with nothing in between.
Proximity ImageView::contentProximity(const QPointF& mouse) const {
  return virtualToWidget().mapRect(m_innerRect).contains(mouse)
             ? Proximity::fromSqDist(0)
             : Proximity::fromSqDist(std::numeric_limits<double>::max());
}

// Records the state that the continuation methods and dragFinished read, so it has to run before
// them. Both transforms are saved because the live ones change as the boxes do; each move is
// computed from this fixed start, and rounding or clamping in one move does not carry over to the
// next.
void ImageView::dragInitiated(const QPointF& mouse) {
  m_snapshot.virtToWidget = virtualToWidget();
  m_snapshot.widgetToVirt = widgetToVirtual();
  m_snapshot.middleWidgetRect = virtualToWidget().mapRect(m_middleRect);
  m_snapshot.mousePos = mouse;
  m_snapshot.focalPoint = widgetFocalPoint();
}

// Turns a pull on the content's side into a change of the middle box, since the content is fixed
// in virtual coordinates. Pulling the left side 10 pixels to the right moves the middle box's left
// side 10 to the left, so the margin grows by 10; with the link on, the right side moves 10 to the
// right.
void ImageView::innerRectDragContinuation(int mask, const QPointF& mouse) {
  const QPointF delta = mouse - m_snapshot.mousePos;
  double left = 0, top = 0, right = 0, bottom = 0;
  if (mask & LEFT) {
    left = delta.x();
    if (m_leftRightLinked) right = -delta.x();
  } else if (mask & RIGHT) {
    right = delta.x();
    if (m_leftRightLinked) left = -delta.x();
  }
  if (mask & TOP) {
    top = delta.y();
    if (m_topBottomLinked) bottom = -delta.y();
  } else if (mask & BOTTOM) {
    bottom = delta.y();
    if (m_topBottomLinked) top = -delta.y();
  }
  const QRectF& s = m_snapshot.middleWidgetRect;
  m_middleRect = m_snapshot.widgetToVirt.mapRect(s.adjusted(-left, -top, -right, -bottom));
  forceNonNegativeHardMargins(m_middleRect);
  // The middle box's dragged side stays where it was on screen; the content follows the mouse.
  const QRectF w = m_snapshot.virtToWidget.mapRect(m_middleRect);
  // Uses the clamped box rather than the mouse delta. With a 30-pixel left margin and a pull of 50
  // to the left, the box's left side moves in by 30 and stops, so fx is -30 and the content halts
  // at the box instead of following the mouse.
  const double fx = mask & LEFT ? s.left() - w.left() : mask & RIGHT ? s.right() - w.right() : 0;
  const double fy = mask & TOP ? s.top() - w.top() : mask & BOTTOM ? s.bottom() - w.bottom() : 0;
  setWidgetFocalPoint(m_snapshot.focalPoint + QPointF(fx, fy));
  afterMiddleRectChanged();
}

// Here the middle box's side follows the mouse and the focal point stays as it is. Movement of the
// dragged side stops at the viewport's edge, and a linked side mirrors the limited value.
void ImageView::middleRectDragContinuation(int mask, const QPointF& mouse) {
  const QPointF delta = mouse - m_snapshot.mousePos;
  const QRectF v = maxViewportRect();
  const QRectF& s = m_snapshot.middleWidgetRect;
  double left = 0, top = 0, right = 0, bottom = 0;
  if (mask & LEFT) {
    // With the side at 40, the viewport's edge at 10 and a delta of -50, the side would land at
    // -10, so left becomes 10 - 40 = -30.
    left = s.left() + delta.x() < v.left() ? v.left() - s.left() : delta.x();
    if (m_leftRightLinked) right = -left;
  } else if (mask & RIGHT) {
    right = s.right() + delta.x() > v.right() ? v.right() - s.right() : delta.x();
    if (m_leftRightLinked) left = -right;
  }
  if (mask & TOP) {
    top = s.top() + delta.y() < v.top() ? v.top() - s.top() : delta.y();
    if (m_topBottomLinked) bottom = -top;
  } else if (mask & BOTTOM) {
    bottom = s.bottom() + delta.y() > v.bottom() ? v.bottom() - s.bottom() : delta.y();
    if (m_topBottomLinked) top = -bottom;
  }
  m_middleRect = m_snapshot.widgetToVirt.mapRect(s.adjusted(left, top, right, bottom));
  forceNonNegativeHardMargins(m_middleRect);
  afterMiddleRectChanged();
}

// Moves the middle box against the mouse and the focal point with it, so that the box holds its
// place on screen while the content appears to move. With margins of 20 pixels on both sides and a
// dx of 30, the left margin becomes 50; the right one would be -10, so it is raised to 0 and the
// box ends up 10 wider.
void ImageView::contentDragContinuation(const QPointF& mouse, Qt::KeyboardModifiers modifiers) {
  double dx = mouse.x() - m_snapshot.mousePos.x();
  double dy = mouse.y() - m_snapshot.mousePos.y();
  // The held modifiers have to equal the stored one exactly; it is not tested as a flag within a
  // combination.
  if (modifiers == m_verticalOnlyModifier) dx = 0;
  if (modifiers == m_horizontalOnlyModifier) dy = 0;
  m_middleRect = m_snapshot.widgetToVirt.mapRect(m_snapshot.middleWidgetRect.translated(-dx, -dy));
  forceNonNegativeHardMargins(m_middleRect);
  setWidgetFocalPoint(m_snapshot.focalPoint + QPointF(dx, dy));
  afterMiddleRectChanged();
}

// Common end of each drag step, run once m_middleRect is final.
void ImageView::afterMiddleRectChanged() {
  // Prospective only: the settings keep the old margins until the drag ends.
  m_aggregateHardSizeMM =
      m_settings->getAggregateHardSizeMM(m_pageId, hardSizeMM(m_middleRect), m_alignment);
  // The outer box is computed from the aggregate just set, and the presentation from the outer
  // box, so these calls cannot be swapped.
  recalcOuterRect();
  updatePresentationTransform(FitMode::KEEP_SCALE);
  emit marginsSetLocally(calcHardMarginsMM());
}

// Ends a drag by storing the margins measured from the boxes, which until now existed only in this
// view.
void ImageView::dragFinished() {
  const bool changed = commitHardMargins(calcHardMarginsMM());
  // Half a pixel of slack on each side absorbs rounding, so a box that just filled the viewport
  // still counts as fitting.
  const QRectF v = maxViewportRect().adjusted(-0.5, -0.5, 0.5, 0.5);
  // Judged by the box as it was when the drag began: if it was wholly in view, the page is fitted
  // again at zoom 1, and otherwise the scale is kept so that a zoomed-in view does not jump.
  updatePresentationTransform(v.contains(m_snapshot.middleWidgetRect) ? FitMode::FIT
                                                                      : FitMode::KEEP_SCALE);
  reportThumbnails(changed);
}

// Commits before rebuilding, because the outer box needs the new aggregate size. It does not emit
// marginsSetLocally, which reports changes that start in this view.
void ImageView::marginsSetExternally(const Margins& marginsMM) {
  const bool changed = commitHardMargins(marginsMM);
  recalcBoxesAndFit(marginsMM);
  reportThumbnails(changed);
}

// Linking makes unequal margins equal by taking the smaller one: left 10 and right 15 both become
// 10. Unlinking, or linking margins that already match, stores nothing and leaves the boxes alone.
void ImageView::leftRightLinkToggled(bool linked) {
  m_leftRightLinked = linked;
  if (!linked) return;
  const Margins current = calcHardMarginsMM();
  if (current.left() == current.right()) return;
  const double side = std::min(current.left(), current.right());
  const Margins margins(side, current.top(), side, current.bottom());
  const bool changed = commitHardMargins(margins);
  recalcBoxesAndFit(margins);
  emit marginsSetLocally(margins);
  reportThumbnails(changed);
}

// The vertical counterpart of leftRightLinkToggled: top 12 and bottom 8 both become 8.
void ImageView::topBottomLinkToggled(bool linked) {
  m_topBottomLinked = linked;
  if (!linked) return;
  const Margins current = calcHardMarginsMM();
  if (current.top() == current.bottom()) return;
  const double side = std::min(current.top(), current.bottom());
  const Margins margins(current.left(), side, current.right(), side);
  const bool changed = commitHardMargins(margins);
  recalcBoxesAndFit(margins);
  emit marginsSetLocally(margins);
  reportThumbnails(changed);
}

// Keeps the hard margins and changes only how the page sits in the outer box. m_alignment is set
// first because the box, guide and middle handle code below all read it.
void ImageView::alignmentChanged(const Alignment& alignment) {
  m_alignment = alignment;
  const bool changed = m_settings->setPageAlignment(m_pageId, alignment);
  recalcBoxesAndFit(calcHardMarginsMM());
  // Guides exist for the user only on an aligned page, so their handlers follow the alignment.
  setGuideHandlersLinked(!alignment.isNull());
  clampGuidesToOuterRect();
  enableMiddleRectInteraction(isShowingMiddleRect());
  reportThumbnails(changed);
}

void ImageView::aggregateHardSizeChanged() {
  m_aggregateHardSizeMM = m_settings->getAggregateHardSizeMM();
  // Taking the new size as committed too keeps the next commitHardMargins from reporting this
  // change a second time.
  m_committedAggregateHardSizeMM = m_aggregateHardSizeMM;
  recalcOuterRect();
  updatePresentationTransform(FitMode::FIT);
}

// With a null alignment the middle box is shown whatever the setting says, because onPaint then
// draws no outer box and this is the outermost one.
bool ImageView::isShowingMiddleRect() const {
  return (!m_noContent && m_settings->isShowingMiddleRectEnabled()) || m_alignment.isNull();
}

void ImageView::enableMiddleRectInteraction(bool on) {
  // One corner stands for all eight handlers, since they are linked and unlinked together; the
  // early return avoids linking them twice.
  if (on == m_middleCorners[0].handler.is_linked()) return;
  for (int i = 0; i < 4; ++i) {
    if (on) {
      makeLastFollower(m_middleCorners[i].handler);
      makeLastFollower(m_middleEdges[i].handler);
    } else {
      m_middleCorners[i].handler.unlink();
      m_middleEdges[i].handler.unlink();
    }
  }
  viewport()->update();
}

void ImageView::showMiddleRectToggled(bool on) {
  // In both cases isShowingMiddleRect does not depend on the setting, so the toggle changes
  // neither handlers nor settings.
  if (m_alignment.isNull() || m_noContent) return;
  enableMiddleRectInteraction(on);
  m_settings->enableShowingMiddleRect(on);
}

// Fills the space between the content and the outermost box in use, which is the outer box on an
// aligned page and the middle box otherwise. The cosmetic pens stay 2 pixels wide at any zoom.
void ImageView::onPaint(QPainter& painter, const InteractionState&) {
  const bool aligned = !m_alignment.isNull();
  const QColor fill = aligned ? QColor(187, 0, 255, 40) : QColor(88, 127, 244, 70);
  const QColor line = aligned ? QColor(190, 91, 236) : QColor(0, 82, 255);

  QPainterPath outerPath;
  outerPath.addPolygon(
      imageproc::PolygonUtils::round(QPolygonF(aligned ? m_outerRect : m_middleRect)));
  QPainterPath innerPath;
  innerPath.addPolygon(imageproc::PolygonUtils::round(QPolygonF(m_innerRect)));

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(m_noContent ? outerPath : outerPath.subtracted(innerPath));

  QPen pen(line);
  pen.setCosmetic(true);
  pen.setWidthF(2.0);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (isShowingMiddleRect()) painter.drawRect(m_middleRect);
  if (!m_noContent) painter.drawRect(m_innerRect);
  if (!aligned) return;

  pen.setStyle(Qt::DashLine);
  painter.setPen(pen);
  painter.drawRect(m_outerRect);
  if (m_guides.empty()) return;
  // guideUiLine returns widget coordinates, so the virtual-to-widget transform has to be dropped
  // before the guides are drawn.
  painter.setWorldTransform(QTransform());
  QPen guidePen(QColor(0, 157, 159));
  guidePen.setCosmetic(true);
  guidePen.setWidthF(2.0);
  guidePen.setStyle(Qt::DashLine);
  painter.setPen(guidePen);
  for (const auto& [index, guide] : m_guides) painter.drawLine(guideUiLine(index));
}

// Guides.

void ImageView::setupGuides() {
  for (const Guide& stored : m_settings->guides()) {
    // Stored guides are in millimetres and those in m_guides in virtual units, both from the
    // centre of the outer box, so a change of scale is enough and no offset is applied.
    m_guides[m_nextGuideIndex] = Guide(m_mmToPixels.map(stored.toLine()));
    setupGuideInteraction(m_nextGuideIndex);
    ++m_nextGuideIndex;
  }
}

// The guide must already be in m_guides: reading m_guides[index] for a missing key would insert a
// default horizontal guide at 0.
void ImageView::setupGuideInteraction(int index) {
  // Built in place in the map, because its handler is given the address of its segment.
  GuideHandle& handle = m_guideHandles.try_emplace(index).first->second;
  handle.segment.setProximityPriority(1);
  handle.segment.setPositionCallback([this, index] { return guideUiLine(index); });
  handle.segment.setMoveRequestCallback(
      [this, index](const QLineF& line, Qt::KeyboardModifiers) { guideMoveRequest(index, line); });
  // Moves change just m_guides; the settings are rewritten when the drag ends.
  handle.segment.setDragFinishedDelegate([this](const QPointF&) { syncGuidesSettings(); });
  const QCursor cursor(m_guides[index].orientation() == Qt::Horizontal ? Qt::SplitVCursor
                                                                       : Qt::SplitHCursor);
  handle.handler.setObject(&handle.segment);
  handle.handler.setProximityCursor(cursor);
  handle.handler.setInteractionCursor(cursor);
  handle.handler.setProximityStatusTip(tr("Drag the guide."));
  handle.handler.setKeyboardModifiers({Qt::ControlModifier | Qt::AltModifier});
  if (!m_alignment.isNull()) makeLastFollower(handle.handler);
}

// Unlinking keeps the handles and guides in memory, so they come back when the page is aligned
// again.
void ImageView::setGuideHandlersLinked(bool linked) {
  for (auto& [index, handle] : m_guideHandles) {
    if (linked) {
      makeLastFollower(handle.handler);
    } else {
      handle.handler.unlink();
    }
  }
}

// Maps widget to virtual coordinates and then shifts the origin to the outer box's centre. Guides
// therefore move with that box when the margins change.
QTransform ImageView::widgetToGuideCs() const {
  const QPointF centre = m_outerRect.center();
  return widgetToVirtual() * QTransform::fromTranslate(-centre.x(), -centre.y());
}

// Takes the guide's position from its mapped unit line and stretches the line across the whole
// viewport. An index with no guide gives a null line.
QLineF ImageView::guideUiLine(int index) const {
  const auto found = m_guides.find(index);
  if (found == m_guides.end()) return QLineF();
  const QLineF line = widgetToGuideCs().inverted().map(found->second.toLine());
  const QRectF viewportRect(viewport()->rect());
  if (found->second.orientation() == Qt::Horizontal) {
    return QLineF(viewportRect.left(), line.y1(), viewportRect.right(), line.y2());
  }
  return QLineF(line.x1(), viewportRect.top(), line.x2(), viewportRect.bottom());
}

void ImageView::guideMoveRequest(int index, QLineF line) {
  const QRectF o = virtualToWidget().mapRect(m_outerRect);
  if (m_guides[index].orientation() == Qt::Horizontal) {
    if (o.top() - line.y1() > 0) {
      // With the box's top at 50 and the line at 42, the line is moved down by 8 and lands on the
      // border.
      line.translate(0, o.top() - line.y1());
    } else if (line.y1() - o.bottom() > 0) {
      line.translate(0, o.bottom() - line.y1());
    }
  } else {
    if (o.left() - line.x1() > 0) {
      line.translate(o.left() - line.x1(), 0);
    } else if (line.x1() - o.right() > 0) {
      line.translate(o.right() - line.x1(), 0);
    }
  }
  m_guides[index] = Guide(widgetToGuideCs().map(line));
  viewport()->update();
}

// Rewrites the whole list through the reference that guides() returns, so the change reaches the
// settings that all pages share.
void ImageView::syncGuidesSettings() {
  QVector<Guide>& stored = m_settings->guides();
  stored.clear();
  for (const auto& [index, guide] : m_guides)
    stored.push_back(Guide(m_pixelsToMM.map(guide.toLine())));
}

void ImageView::clampGuidesToOuterRect() {
  if (m_alignment.isNull()) return;
  const double halfWidth = 0.5 * m_outerRect.width();
  const double halfHeight = 0.5 * m_outerRect.height();
  bool changed = false;
  for (auto& [index, guide] : m_guides) {
    // Positions count from the centre, so the limit is half the box's size. In a box 200 wide, a
    // vertical guide at -120 moves to -100.
    const double half = guide.orientation() == Qt::Vertical ? halfWidth : halfHeight;
    if (std::abs(guide.position()) > half) {
      guide = Guide(guide.orientation(), withSignOf(half, guide.position()));
      changed = true;
    }
  }
  // Writes only after a real change, since this runs on each step of a margin drag.
  if (changed) syncGuidesSettings();
}

void ImageView::addGuide(Qt::Orientation orientation) {
  if (m_alignment.isNull()) return;
  const QPointF q = widgetToGuideCs().map(m_lastContextMenuPos);
  // The position comes from the last context menu opened away from a guide. The entry has to exist
  // before setupGuideInteraction reads its orientation.
  m_guides[m_nextGuideIndex] = Guide(orientation, orientation == Qt::Horizontal ? q.y() : q.x());
  setupGuideInteraction(m_nextGuideIndex);
  ++m_nextGuideIndex;
  viewport()->update();
  syncGuidesSettings();
}

void ImageView::removeAllGuides() {
  if (m_alignment.isNull()) return;
  m_guideHandles.clear();
  m_guides.clear();
  // Restarting at 0 cannot clash, as no guide or handle with an old index is left.
  m_nextGuideIndex = 0;
  viewport()->update();
  syncGuidesSettings();
}

// The other guides keep their indices, which their callbacks have captured. An index of -1,
// meaning no guide under the mouse, is not in the map and is ignored.
void ImageView::removeGuide(int index) {
  if (m_alignment.isNull() || m_guides.count(index) == 0) return;
  m_guideHandles.erase(index);
  m_guides.erase(index);
  viewport()->update();
  syncGuidesSettings();
}

void ImageView::onContextMenu(QContextMenuEvent* event, InteractionState& interaction) {
  if (interaction.captured() || m_alignment.isNull()) return;
  // Half a pixel moves the integer event position to the pixel's centre.
  const QPointF p = QPointF(event->pos()) + QPointF(0.5, 0.5);
  if (!m_outerRect.contains(widgetToVirtual().map(p))) return;
  m_guideUnderMouse = -1;
  for (const auto& [index, guide] : m_guides) {
    // Takes the first guide found within the threshold, which need not be the nearest.
    if (Proximity::pointAndLineSegment(p, guideUiLine(index)) <= interaction.proximityThreshold()) {
      m_guideUnderMouse = index;
      break;
    }
  }
  const bool onGuide = m_guideUnderMouse != -1;
  m_addHorizontalGuideAction->setVisible(!onGuide);
  m_addVerticalGuideAction->setVisible(!onGuide);
  m_removeAllGuidesAction->setVisible(!onGuide && !m_guides.empty());
  m_removeGuideAction->setVisible(onGuide);
  m_separator->setVisible(!onGuide && !m_noContent);
  m_showMiddleRectAction->setVisible(!onGuide && !m_noContent);
  // Kept for addGuide, whose actions are hidden when the menu opens on a guide.
  if (!onGuide) m_lastContextMenuPos = p;
  m_contextMenu->popup(event->globalPos());
}

void ImageView::onMouseDoubleClick(QMouseEvent* event, InteractionState&) {
  if (event->button() != Qt::LeftButton || m_alignment.isNull() || m_guides.empty()) return;
  attachContentToNearestGuide(QPointF(event->pos()) + QPointF(0.5, 0.5), event->modifiers());
}

// Finds the piece of content around the clicked point and moves the page content so that this
// piece's nearer edge meets a guide. Ctrl limits the search to horizontal guides and Shift to
// vertical ones; both together pick the nearest of each kind. It gives up without changes if no
// content is found or no shift is needed.
void ImageView::attachContentToNearestGuide(const QPointF& widgetPos,
                                            Qt::KeyboardModifiers modifiers) {
  const QPointF b =
      m_contentImage.transform().map(virtualToImage().map(widgetToVirtual().map(widgetPos)));
  // A 30 by 30 square, in the content image's pixels, centred on the click.
  const QRect area((b - QPointF(15, 15)).toPoint(), QSize(30, 30));
  const QRect found = imageproc::locateContentInArea(m_contentImage.image(), area);
  if (found.isEmpty()) return;
  const QRectF f = imageToVirtual()
                       .map(m_contentImage.inverseTransform().map(QPolygonF(QRectF(found))))
                       .boundingRect()
                       .intersected(m_innerRect);
  if (f.isEmpty()) return;

  double bestX = 2147483647.0;
  double bestY = 2147483647.0;
  QPointF shift;
  // With a vertical guide 12 away and a horizontal one 7 away, no modifier gives the shift (0, 7),
  // because the nearer guide clears the other axis; both modifiers give (12, 7).
  const bool both = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
  const QPointF centre = m_outerRect.center();
  for (const auto& [index, guide] : m_guides) {
    if (guide.orientation() == Qt::Vertical) {
      if (modifiers == Qt::ControlModifier) continue;
      const double g = centre.x() + guide.position();
      const double dl = g - f.left();
      const double dr = g - f.right();
      // Picks the edge closer to the guide and keeps the sign. For content from 100 to 130 and a
      // guide at 135, dl is 35 and dr is 5, so the content moves right by 5. On a tie the left
      // edge wins.
      const double d = std::abs(dr) < std::abs(dl) ? dr : dl;
      if (std::abs(d) < (both ? bestX : std::min(bestX, bestY))) {
        shift.setX(d);
        bestX = std::abs(d);
        if (!both) shift.setY(0);
      }
    } else {
      if (modifiers == Qt::ShiftModifier) continue;
      const double g = centre.y() + guide.position();
      const double dt = g - f.top();
      const double db = g - f.bottom();
      const double d = std::abs(db) < std::abs(dt) ? db : dt;
      if (std::abs(d) < (both ? bestY : std::min(bestX, bestY))) {
        shift.setY(d);
        bestY = std::abs(d);
        if (!both) shift.setX(0);
      }
    }
  }
  if (shift.isNull()) return;

  // The content may push the hard box, and the hard box the outer one, no further than they
  // can follow.
  QRectF r = m_middleRect.translated(-shift).united(m_innerRect);
  // The amount by which the middle box would have to widen to keep the content inside. For a box
  // from 0 to 100, content from 20 to 80 and a shift of 30, the union runs from -30 to 80, so ex
  // is 10 and the shift becomes 40.
  const double ex = withSignOf(std::max(r.width() - m_middleRect.width(), 0.0), shift.x());
  const double ey = withSignOf(std::max(r.height() - m_middleRect.height(), 0.0), shift.y());
  shift += QPointF(ex, ey);
  r = r.translated(-ex, -ey).united(m_innerRect);
  // What exceeds the outer box is taken off again. Continuing the example, r now runs from -40 to
  // 80; in an outer box 115 wide, ox is 5 and the final shift 35.
  const double ox = withSignOf(std::max(r.width() - m_outerRect.width(), 0.0), shift.x());
  const double oy = withSignOf(std::max(r.height() - m_outerRect.height(), 0.0), shift.y());
  shift -= QPointF(ox, oy);

  // Replays the shift as a drag, so margins, boxes, settings and thumbnails are updated by the
  // same path. The start is the virtual origin and the end is the shift, which makes the mouse
  // delta the shift in widget pixels: 40 units at a scale of 0.5 give 20.
  dragInitiated(virtualToWidget().map(QPointF(0, 0)));
  contentDragContinuation(virtualToWidget().map(shift), Qt::NoModifier);
  dragFinished();
}

}  // namespace page_layout
