// The user's crop selection on the live frame, with the state of a running corner drag, edge
// drag, move or rubber band. GUI thread only; every point is in frame pixels.
#pragma once

#include <QPointF>
#include <QSize>

#include "viewmodels/BaseViewModel.h"
#include "viewmodels/shared/SelectionRegion.h"

class SelectionViewModel : public BaseViewModel {
  Q_OBJECT
  Q_PROPERTY(SelectionRegion::Type selectionType READ selectionType WRITE setSelectionType NOTIFY
                 selectionTypeChanged)
  Q_PROPERTY(QPolygonF currentPolygon READ currentPolygon NOTIFY selectionChanged)
  Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
  Q_PROPERTY(int activeCorner READ activeCorner NOTIFY activeCornerChanged)
  Q_PROPERTY(DragMode dragMode READ dragMode NOTIFY dragModeChanged)

 public:
  enum class DragMode : qint32 { None = 0, Move = 1, Resize = 2 };
  Q_ENUM(DragMode)
  enum CursorType {
    CursorArrow = 0,
    CursorTopLeft = 1,
    CursorTopRight = 2,
    CursorBottomLeft = 3,
    CursorBottomRight = 4,
    CursorHorizontalEdge = 5,
    CursorVerticalEdge = 6,
    CursorHandOpen = 7,
  };
  Q_ENUM(CursorType)

  static constexpr double kDefaultHitRadius = 20.0;

  explicit SelectionViewModel(QObject* parent = nullptr);

  SelectionRegion::Type selectionType() const { return region_.type; }
  QPolygonF currentPolygon() const { return region_.polygon; }
  const SelectionRegion& region() const { return region_; }
  bool hasSelection() const;
  int activeCorner() const { return activeCorner_; }
  int activeEdge() const { return activeEdge_; }
  DragMode dragMode() const { return dragMode_; }
  bool isDragging() const { return dragging_; }
  QSize imageSize() const { return imageSize_; }

 signals:
  void selectionTypeChanged();
  void selectionChanged();
  void activeCornerChanged();
  void dragModeChanged();
  void selectionCompleted(const SelectionRegion& region);

 public slots:
  void setSelectionType(SelectionRegion::Type type);
  void beginSelection(const QPointF& imagePos);
  void updateSelection(const QPointF& imagePos);
  void endSelection(const QPointF& imagePos);
  bool beginCornerDrag(const QPointF& imagePos, double hitRadius);
  bool beginCornerDrag(const QPointF& imagePos) {
    return beginCornerDrag(imagePos, kDefaultHitRadius);
  }
  bool beginEdgeDrag(const QPointF& imagePos, double hitRadius);
  bool beginEdgeDrag(const QPointF& imagePos) { return beginEdgeDrag(imagePos, kDefaultHitRadius); }
  CursorType detectCursor(const QPointF& imagePos, double hitRadius) const;
  CursorType detectCursor(const QPointF& imagePos) const {
    return detectCursor(imagePos, kDefaultHitRadius);
  }
  bool beginMove(const QPointF& imagePos);
  void moveSelection(const QPointF& imagePos);
  void endMove();
  void dragCorner(const QPointF& imagePos);
  void dragEdge(const QPointF& imagePos);
  void endCornerDrag();
  void endEdgeDrag();
  void clearSelection();
  void createDefaultRectangle(const QPointF& center, double width, double height);
  void createCenteredSelection(SelectionRegion::Type type, const QSize& imageSize);
  void setSelection(const SelectionRegion& region);
  void setImageSize(const QSize& size) { imageSize_ = size; }

 private:
  int cornerAt(const QPointF& imagePos, double radius) const;
  int edgeAt(const QPointF& imagePos, double radius) const;
  QPointF clampToImage(const QPointF& point) const;
  void normalizeCorners();
  void resetEditing();
  void setRubberBand(const QPointF& corner);

  SelectionRegion region_;
  QSize imageSize_;
  int activeCorner_ = -1;
  int activeEdge_ = -1;
  QPointF dragAnchor_;
  bool dragging_ = false;
  DragMode dragMode_ = DragMode::None;
};
