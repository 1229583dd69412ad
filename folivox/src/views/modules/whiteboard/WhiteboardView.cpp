/*
 * Turns mouse input into annotation items on a graphics scene and keeps undo history, panning and
 * zooming for the preview beneath. A drawing gesture runs from beginItem through updateItem to
 * finishItem, which records one state and announces it. A state is a list of the visible items, so
 * undo, redo and the eraser show or hide items rather than create or delete them, and code that
 * does delete an item must also take it out of the history. The tool, drawing_ and currentItem_
 * together decide which branch a mouse event takes. Changes set snapshotDirty_, which makes the
 * next annotationSnapshot render again.
 */
#include "views/modules/whiteboard/WhiteboardView.h"

#include <QFocusEvent>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextCursor>
#include <QWheelEvent>
#include <cmath>

#include "views/shared/SharedPreviewWidget.h"

namespace {

// Under these tools the mouse events go to QGraphicsView, whose own selecting and dragging does
// the work, and double-clicking a text reopens it.
bool isViewTool(AnnotationTool tool) {
  return tool == AnnotationTool::Move || tool == AnnotationTool::Select;
}

}  // namespace

WhiteboardView::WhiteboardView(QWidget* parent) : QGraphicsView(parent) {
  // Registration lets toolChanged carry its argument through queued connections.
  qRegisterMetaType<AnnotationTool>("AnnotationTool");
  scene_ = new QGraphicsScene(this);
  setScene(scene_);
  // Catches edits that bypass recordState, such as typing in a text or dragging an item.
  connect(scene_, &QGraphicsScene::changed, this, [this] { snapshotDirty_ = true; });
  setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The transform comes from the preview, so the view must not scroll by itself to hold some point
  // in place when it changes.
  setTransformationAnchor(QGraphicsView::NoAnchor);
  setAlignment(Qt::AlignCenter);
  setDragMode(QGraphicsView::NoDrag);
  setStyleSheet(QStringLiteral("background: transparent;"));
  setFrameShape(QFrame::NoFrame);
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  viewport()->setAttribute(Qt::WA_TranslucentBackground);
  viewport()->setAttribute(Qt::WA_NoSystemBackground);
  viewport()->setAutoFillBackground(false);
  setCursor(Qt::CrossCursor);
}

WhiteboardView::~WhiteboardView() = default;

bool WhiteboardView::hasAnnotations() const { return !scene_->items().isEmpty(); }

QPen WhiteboardView::strokePen() const {
  return QPen(QBrush(penColor_), penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The middle button pans the preview whatever tool is set; a left press starts an item only under
// a drawing tool, and other presses go to the base class.
void WhiteboardView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && preview_ && preview_->canPan()) {
    panning_ = true;
    lastPanPoint_ = event->localPos();
    // endPanning puts this cursor back, so it must be saved before the closed hand replaces it.
    savedCursor_ = cursor();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
    return;
  }
  if (isViewTool(tool_) || tool_ == AnnotationTool::None || event->button() != Qt::LeftButton) {
    QGraphicsView::mousePressEvent(event);
    return;
  }
  beginItem(mapToScene(event->pos()));
}

// Most shapes start with no extent at the press point and grow in updateItem. Text and the eraser
// differ: text leaves the gesture at once and lives on through editingText_, while the eraser
// keeps drawing_ set with no currentItem_, which sends later moves to eraseAt.
void WhiteboardView::beginItem(const QPointF& point) {
  drawing_ = true;
  erasedInGesture_ = false;
  pressPoint_ = point;
  const QPen pen = strokePen();
  switch (tool_) {
    case AnnotationTool::Pencil:
    case AnnotationTool::Highlighter: {
      // The item holds its own copy of the path, so this one is kept to be extended and handed
      // over again on each move.
      currentPath_ = std::make_unique<QPainterPath>(point);
      QPen pathPen = pen;
      if (tool_ == AnnotationTool::Highlighter) {
        QColor translucent = penColor_;
        // At alpha 100 of 255 what lies under the stroke shows through; the stroke is also three
        // times as wide, 30 for a pen width of 10.
        translucent.setAlpha(100);
        pathPen.setColor(translucent);
        pathPen.setWidth(3 * penWidth_);
      }
      currentItem_ = scene_->addPath(*currentPath_, pathPen);
      break;
    }
    case AnnotationTool::Rect:
      currentItem_ = scene_->addRect(QRectF(point, QSizeF(0, 0)), pen, QBrush(fillColor_));
      break;
    case AnnotationTool::Ellipse:
      currentItem_ = scene_->addEllipse(QRectF(point, QSizeF(0, 0)), pen, QBrush(fillColor_));
      break;
    case AnnotationTool::Text: {
      // One text is edited at a time: the earlier one is recorded, or deleted if blank, before the
      // new one takes over.
      finishTextEditing();
      auto* text = new QGraphicsTextItem;
      text->setPos(point);
      text->setDefaultTextColor(penColor_);
      QFont font;
      // The size is in scene units and follows the pen: width 10 gives 50-pixel text.
      font.setPixelSize(5 * penWidth_);
      text->setFont(font);
      text->setTextInteractionFlags(Qt::TextEditorInteraction);
      scene_->addItem(text);
      text->setFocus();
      editingText_ = text;
      // The mouse release must not record the still empty text; finishTextEditing does so once
      // there is content.
      drawing_ = false;
      break;
    }
    case AnnotationTool::Eraser:
      eraseAt(point);
      break;
    case AnnotationTool::Arrow:
    case AnnotationTool::Line:
      currentItem_ = scene_->addLine(QLineF(point, point), pen);
      break;
    default:
      drawing_ = false;
      break;
  }
}

void WhiteboardView::mouseMoveEvent(QMouseEvent* event) {
  if (panning_) {
    if (event->buttons() & Qt::MiddleButton) {
      if (preview_) preview_->panBy(event->localPos() - lastPanPoint_);
      // Each move passes on just the step since the last one, so the reference point has to
      // advance every time.
      lastPanPoint_ = event->localPos();
      event->accept();
      return;
    }
    // The middle button is up although no release was handled here, so the pan ends and the move
    // is treated as an ordinary one.
    endPanning();
  }
  if (isViewTool(tool_) || !drawing_ || !(event->buttons() & Qt::LeftButton)) {
    QGraphicsView::mouseMoveEvent(event);
    return;
  }
  updateItem(mapToScene(event->pos()));
}

// Redraws the current item from the press point to the given point. With no current item, the
// eraser is the one tool that still acts.
void WhiteboardView::updateItem(const QPointF& point) {
  if (drawing_ && currentItem_ != nullptr) {
    switch (tool_) {
      case AnnotationTool::Arrow:
      case AnnotationTool::Line:
        if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(currentItem_)) {
          line->setLine(QLineF(pressPoint_, point));
        }
        break;
      case AnnotationTool::Rect:
        if (auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(currentItem_)) {
          // Dragging up or left would give a negative size; from (100, 80) to (40, 20) the
          // normalized rectangle starts at (40, 20) and measures 60 by 60.
          rect->setRect(QRectF(pressPoint_, point).normalized());
        }
        break;
      case AnnotationTool::Ellipse:
        if (auto* ellipse = qgraphicsitem_cast<QGraphicsEllipseItem*>(currentItem_)) {
          ellipse->setRect(QRectF(pressPoint_, point).normalized());
        }
        break;
      case AnnotationTool::Pencil:
      case AnnotationTool::Highlighter:
        if (currentPath_) {
          currentPath_->lineTo(point);
          if (auto* path = qgraphicsitem_cast<QGraphicsPathItem*>(currentItem_)) {
            path->setPath(*currentPath_);
          }
        }
        break;
      default:
        break;
    }
    return;
  }
  if (tool_ == AnnotationTool::Eraser) eraseAt(point);
}

void WhiteboardView::mouseReleaseEvent(QMouseEvent* event) {
  if (panning_ && event->button() == Qt::MiddleButton) {
    endPanning();
    event->accept();
    return;
  }
  if (isViewTool(tool_) || event->button() != Qt::LeftButton || !drawing_) {
    QGraphicsView::mouseReleaseEvent(event);
    return;
  }
  finishItem(mapToScene(event->pos()));
}

// Brings the item to the release point, then records it. The arrow head is added before
// recordState, so shaft and head enter the same state and one undo removes both.
void WhiteboardView::finishItem(const QPointF& point) {
  if (drawing_ && currentItem_ != nullptr) {
    updateItem(point);
    if (tool_ == AnnotationTool::Arrow) {
      auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(currentItem_);
      // addArrowHead divides by the shaft's length, so a click without a real drag gets no head.
      if (line != nullptr && line->line().length() > 1) addArrowHead(line);
    }
    recordState();
    emit annotationAdded();
  } else if (erasedInGesture_) {
    // The erasure is a state of its own, so undo brings the erased items back.
    recordState();
    emit annotationAdded();
  }
  endGesture();
}

// Drops the pointers only; a finished item belongs to the scene and stays there.
void WhiteboardView::endGesture() {
  drawing_ = false;
  erasedInGesture_ = false;
  currentItem_ = nullptr;
  currentPath_.reset();
}

// Builds an equilateral head with its tip at the line's end. For pen width 10 and a line from (0,
// 0) to (100, 0), size is 30, the other corners are about (74, 15) and (74, -15), and the shaft is
// cut back to x = 74.
void WhiteboardView::addArrowHead(QGraphicsLineItem* line) {
  const QLineF shaft = line->line();
  const double x1 = shaft.x1(), y1 = shaft.y1(), x2 = shaft.x2(), y2 = shaft.y2();
  // Scene y grows downwards, hence the negated difference.
  const double theta = std::atan2(-(y2 - y1), x2 - x1);
  // Pens of width 4 or less share the minimum of 12, which keeps the head visible.
  const double size = std::max(12.0, 3.0 * penWidth_);
  const QPointF a(x2 + std::sin(theta - M_PI / 3) * size, y2 + std::cos(theta - M_PI / 3) * size);
  const QPointF b(x2 + std::sin(theta - M_PI + M_PI / 3) * size,
                  y2 + std::cos(theta - M_PI + M_PI / 3) * size);
  const QPointF tip(x2, y2);
  auto* head = scene_->addPolygon(
      QPolygonF({tip, a, b}),
      QPen(QBrush(penColor_), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin), QBrush(penColor_));
  Q_UNUSED(head);
  // The shaft stops at the head's base so that its rounded cap stays inside the head.
  const double length = shaft.length();
  // The head's height is size * sin(60°), and the unit vector along the shaft turns it into an
  // offset. The length must not be zero, which finishItem ensures.
  const QPointF end = tip - (tip - shaft.p1()) / length * (size * std::sin(M_PI / 3));
  line->setLine(QLineF(shaft.p1(), end));
}

void WhiteboardView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (isViewTool(tool_)) {
    QGraphicsItem* item = scene_->itemAt(mapToScene(event->pos()), transform());
    if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item)) {
      finishTextEditing();
      text->setTextInteractionFlags(Qt::TextEditorInteraction);
      text->setFocus();
      editingText_ = text;
      return;
    }
  }
  QGraphicsView::mouseDoubleClickEvent(event);
}

// Ends the open edit, if there is one: text with content becomes a new state, blank text is
// deleted.
void WhiteboardView::finishTextEditing() {
  if (editingText_ == nullptr) return;
  QGraphicsTextItem* text = editingText_;
  // Cleared first, so that a call arriving while this one runs returns at once.
  editingText_ = nullptr;
  text->setTextInteractionFlags(Qt::NoTextInteraction);
  text->clearFocus();
  if (!text->toPlainText().trimmed().isEmpty()) {
    recordState();
    emit annotationAdded();
    return;
  }
  scene_->removeItem(text);
  // A reopened text may already be listed in recorded states, so those entries must go before the
  // item is deleted. removeItem has handed its ownership to this method.
  forgetItem(text);
  delete text;
}

// Runs for the press and for each move, so a sweep may hide several items; erasedInGesture_ makes
// them one undo step.
void WhiteboardView::eraseAt(const QPointF& point) {
  // Erased items are hidden, not deleted: the states that list them stay valid, and the
  // gesture's end records the erasure.
  for (QGraphicsItem* item : scene_->items(point)) {
    if (!item->isVisible()) continue;
    item->hide();
    erasedInGesture_ = true;
  }
}

// Works by comparing pointers. States are kept even if they become empty, so historyIndex_ still
// points to the same one.
void WhiteboardView::forgetItem(QGraphicsItem* item) {
  for (QList<QGraphicsItem*>& state : history_) state.removeAll(item);
  if (currentItem_ == item) endGesture();
  if (editingText_ == item) editingText_ = nullptr;
}

// Discards the states after the current one, then appends what is visible now: with three states
// and index 0, two are dropped and the new one gets index 1. A state holds item pointers, not
// their text or position.
void WhiteboardView::recordState() {
  while (history_.size() > historyIndex_ + 1) history_.removeLast();
  QList<QGraphicsItem*> visible;
  for (QGraphicsItem* item : scene_->items()) {
    if (item->isVisible()) visible.append(item);
  }
  history_.append(visible);
  historyIndex_ = static_cast<int>(history_.size()) - 1;
  // The scene's own change report arrives only with the next event loop pass.
  snapshotDirty_ = true;
}

void WhiteboardView::undo() {
  if (!canUndo()) return;
  const QList<QGraphicsItem*>& current = history_.at(historyIndex_);
  // Before the first state the board is empty, so undoing it hides its items and leaves the index
  // at -1.
  const QList<QGraphicsItem*> previous =
      historyIndex_ > 0 ? history_.at(historyIndex_ - 1) : QList<QGraphicsItem*>();
  for (QGraphicsItem* item : current) {
    if (!previous.contains(item)) item->hide();
  }
  // Items the erasure of this state hid come back.
  for (QGraphicsItem* item : previous) item->show();
  --historyIndex_;
  snapshotDirty_ = true;
  emit historyChanged();
}

void WhiteboardView::redo() {
  if (!canRedo()) return;
  ++historyIndex_;
  const QList<QGraphicsItem*>& current = history_.at(historyIndex_);
  // Walks the whole scene, because the state being restored may be an erasure that hides items as
  // well as a drawing that shows them.
  for (QGraphicsItem* item : scene_->items()) item->setVisible(current.contains(item));
  snapshotDirty_ = true;
  emit historyChanged();
}

// The scene deletes its items here, so the gesture, the open text and the history must all let go
// of their pointers. Emptying the history also means that undo cannot bring the items back.
void WhiteboardView::clearAnnotations() {
  endGesture();
  editingText_ = nullptr;
  scene_->clear();
  history_.clear();
  historyIndex_ = -1;
  snapshotDirty_ = true;
  emit annotationsCleared();
}

void WhiteboardView::setTool(AnnotationTool tool) {
  if (tool == tool_) return;
  // Commits the open text while the old tool is still set; choosing the current tool again returns
  // earlier and leaves the text open.
  finishTextEditing();
  // The flags are taken back when leaving either view tool, then set anew below if the next one
  // needs them.
  if (isViewTool(tool_)) {
    setDragMode(QGraphicsView::NoDrag);
    for (QGraphicsItem* item : scene_->items()) {
      item->setFlag(QGraphicsItem::ItemIsMovable, false);
      item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    }
    scene_->clearSelection();
  }
  tool_ = tool;
  if (tool == AnnotationTool::None) {
    // With no tool, clicks pass through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setCursor(Qt::ArrowCursor);
  } else {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (tool == AnnotationTool::Eraser) {
      setCursor(Qt::PointingHandCursor);
    } else if (tool == AnnotationTool::Move) {
      setCursor(Qt::SizeAllCursor);
      for (QGraphicsItem* item : scene_->items()) item->setFlag(QGraphicsItem::ItemIsMovable);
    } else if (tool == AnnotationTool::Select) {
      setCursor(Qt::ArrowCursor);
      setDragMode(QGraphicsView::RubberBandDrag);
      // Hidden items get the flags too, so one that redo brings back can be moved at once.
      for (QGraphicsItem* item : scene_->items()) {
        item->setFlag(QGraphicsItem::ItemIsSelectable);
        item->setFlag(QGraphicsItem::ItemIsMovable);
      }
    } else {
      setCursor(Qt::CrossCursor);
    }
  }
  emit toolChanged(tool);
}

// Returns the cached image, which shares its pixels with the caller until one side changes them.
QImage WhiteboardView::annotationSnapshot() {
  if (scene_->items().isEmpty()) {
    snapshot_ = QImage();
    snapshotDirty_ = false;
    return snapshot_;
  }
  if (snapshotDirty_ || snapshot_.isNull()) {
    const QSize size = scene_->sceneRect().size().toSize();
    if (snapshot_.size() != size) snapshot_ = QImage(size, QImage::Format_ARGB32);
    snapshot_.fill(Qt::transparent);  // detaches a copy held by the recording first
    QPainter painter(&snapshot_);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source and target have the same size, so one scene unit becomes one pixel.
    scene_->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), scene_->sceneRect(),
                   Qt::KeepAspectRatio);
    snapshotDirty_ = false;
  }
  return snapshot_;
}

QImage WhiteboardView::composeWithFrame(const QImage& frame) {
  if (frame.isNull()) return QImage();
  // A deep copy, so painting leaves the caller's frame untouched.
  QImage composite = frame.copy();
  const QImage layer = annotationSnapshot();
  if (!layer.isNull()) {
    QPainter painter(&composite);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Drawn unscaled from the corner, which fits a frame of the size the scene rectangle was set
    // to.
    painter.drawImage(QPointF(0, 0), layer);
  }
  return composite;
}

void WhiteboardView::setPreviewWidget(SharedPreviewWidget* preview) {
  // A pan belongs to the old preview and must end before that is replaced.
  endPanning();
  if (preview_) disconnect(preview_, nullptr, this, nullptr);
  preview_ = preview;
  if (preview == nullptr) return;
  connect(preview, &SharedPreviewWidget::transformChanged, this, &WhiteboardView::syncToPreview);
  connect(preview, &QObject::destroyed, this, [this] {
    endPanning();
    preview_ = nullptr;
  });
  syncToPreview();
}

SharedPreviewWidget* WhiteboardView::previewWidget() const { return preview_; }

// Runs on each preview transform change and on resize. While there is no frame, the previous
// mapping stays in place.
void WhiteboardView::syncToPreview() {
  if (!preview_) return;
  const QImage frame = preview_->displayedFrame();
  if (frame.isNull()) {
    endPanning();
    return;
  }
  scene_->setSceneRect(0, 0, frame.width(), frame.height());
  // Replaces the transform instead of multiplying it in; the scroll bars go to zero below because
  // any scroll offset would shift the drawing against the preview.
  setTransform(preview_->viewTransform(), false);
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
}

// The guard lets several paths call this freely: without it, a call outside a pan would restore an
// outdated cursor.
void WhiteboardView::endPanning() {
  if (!panning_) return;
  panning_ = false;
  setCursor(savedCursor_);
}

void WhiteboardView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  syncToPreview();
}

void WhiteboardView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (preview_ && delta != 0) {
    // One event is one step of 0.1, however large its delta, so a zoom of 1.0 becomes 1.1 or 0.9.
    preview_->zoomAt(preview_->zoom() + (delta > 0 ? 0.1f : -0.1f), event->position());
    event->accept();
    return;
  }
  // Left unaccepted, the event can travel on to the parent widget.
  event->ignore();
}

void WhiteboardView::focusOutEvent(QFocusEvent* event) {
  // After losing focus the release may not arrive here, which would leave the closed hand showing.
  endPanning();
  QGraphicsView::focusOutEvent(event);
}
