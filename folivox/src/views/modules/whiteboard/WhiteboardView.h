// The whiteboard's transparent drawing surface, laid over the live preview: scene coordinates
// are the pixels of the frame the preview shows, and the view borrows the preview's transform.
#pragma once

#include <QColor>
#include <QCursor>
#include <QGraphicsView>
#include <QImage>
#include <QList>
#include <QPointer>
#include <memory>

#include "views/modules/whiteboard/AnnotationTool.h"

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsTextItem;
class QPainterPath;
class SharedPreviewWidget;

class WhiteboardView : public QGraphicsView {
  Q_OBJECT

 public:
  explicit WhiteboardView(QWidget* parent = nullptr);
  ~WhiteboardView() override;

  AnnotationTool tool() const { return tool_; }
  QColor penColor() const { return penColor_; }
  int penWidth() const { return penWidth_; }
  QColor fillColor() const { return fillColor_; }
  bool canUndo() const { return historyIndex_ >= 0 && !history_.isEmpty(); }
  bool canRedo() const { return historyIndex_ < history_.size() - 1; }
  bool hasAnnotations() const;
  QGraphicsScene* annotationScene() const { return scene_; }

  void setPreviewWidget(SharedPreviewWidget* preview);
  SharedPreviewWidget* previewWidget() const;
  // The annotations at frame resolution (null when there are none), rendered only after a change.
  QImage annotationSnapshot();
  bool snapshotDirty() const { return snapshotDirty_; }
  // A copy of `frame` with the annotations on it.
  QImage composeWithFrame(const QImage& frame);

 public slots:
  void setTool(AnnotationTool tool);
  void setPenColor(const QColor& colour) { penColor_ = colour; }
  void setPenWidth(int width) { penWidth_ = std::clamp(width, 1, 50); }
  void setFillColor(const QColor& colour) { fillColor_ = colour; }
  void undo();
  void redo();
  void clearAnnotations();

 signals:
  void toolChanged(AnnotationTool tool);
  void annotationAdded();
  void annotationsCleared();
  // After undo and redo, so that the board's state shown elsewhere follows.
  void historyChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void beginItem(const QPointF& point);
  void updateItem(const QPointF& point);
  void finishItem(const QPointF& point);
  void finishTextEditing();
  void eraseAt(const QPointF& point);
  void recordState();
  void syncToPreview();
  void endPanning();
  void endGesture();
  // Drops a deleted item from every recorded state and from the gesture in progress.
  void forgetItem(QGraphicsItem* item);
  QPen strokePen() const;
  void addArrowHead(class QGraphicsLineItem* line);

  QGraphicsScene* scene_ = nullptr;
  QPointer<SharedPreviewWidget> preview_;
  AnnotationTool tool_ = AnnotationTool::Pencil;
  QColor penColor_{255, 50, 50, 255};
  int penWidth_ = 10;
  QColor fillColor_ = Qt::transparent;
  bool drawing_ = false;
  bool erasedInGesture_ = false;
  bool panning_ = false;
  QPointF lastPanPoint_;
  QCursor savedCursor_;
  QPointF pressPoint_;
  QGraphicsItem* currentItem_ = nullptr;
  std::unique_ptr<QPainterPath> currentPath_;
  QGraphicsTextItem* editingText_ = nullptr;
  QList<QList<QGraphicsItem*>> history_;
  int historyIndex_ = -1;
  QImage snapshot_;
  bool snapshotDirty_ = true;
};
