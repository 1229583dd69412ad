// The user's crop selection on the live frame, in image coordinates: a rectangle or a free
// four-point polygon, with the state of a running corner drag, edge drag or move. This holds
// the editing the preview drives from the mouse; creating and switching selections for the
// crop modes belongs here too.
#pragma once

#include <QMetaType>
#include <QPolygonF>
#include <QSize>

#include "viewmodels/BaseViewModel.h"

struct SelectionRegion {
  enum Type : qint32 { None = 0, Rectangle = 1, Polygon = 2 };
  Type type = None;
  // Top-left, top-right, bottom-right, bottom-left once normalised.
  QPolygonF polygon;
};
Q_DECLARE_METATYPE(SelectionRegion)

class SelectionViewModel : public BaseViewModel {
  Q_OBJECT
  Q_PROPERTY(QPolygonF currentPolygon READ currentPolygon NOTIFY selectionChanged)
  Q_PROPERTY(int activeCorner READ activeCorner NOTIFY activeCornerChanged)

 public:
  enum class DragMode : qint32 { None = 0, Move = 1, Resize = 2 };
  enum CursorType {
    CursorArrow,
    CursorTopLeft,
    CursorTopRight,
    CursorBottomLeft,
    CursorBottomRight,
    CursorHorizontalEdge,
    CursorVerticalEdge,
    CursorHandOpen
  };
  Q_ENUM(CursorType)

  explicit SelectionViewModel(QObject* parent = nullptr);

  SelectionRegion region() const { return region_; }
  QPolygonF currentPolygon() const { return region_.polygon; }
  int activeCorner() const { return activeCorner_; }
  int activeEdge() const { return activeEdge_; }
  DragMode dragMode() const { return dragMode_; }

 public slots:
  bool beginCornerDrag(const QPointF& imagePos, double hitRadius = 20);
  bool beginEdgeDrag(const QPointF& imagePos, double hitRadius = 20);
  CursorType detectCursor(const QPointF& imagePos, double hitRadius = 20) const;
  bool beginMove(const QPointF& imagePos);
  void moveSelection(const QPointF& imagePos);
  void endMove();
  void dragCorner(const QPointF& imagePos);
  void dragEdge(const QPointF& imagePos);
  void endCornerDrag();
  void endEdgeDrag();
  void createCenteredSelection(SelectionRegion::Type type, const QSize& imageSize);
  void setSelection(const SelectionRegion& region);
  // The frame size that edited points are clamped to; no clamping while it is empty.
  void setImageSize(const QSize& size) { imageSize_ = size; }

 signals:
  void selectionChanged();
  void activeCornerChanged();
  void dragModeChanged();
  void selectionCompleted(const SelectionRegion& region);

 private:
  int cornerAt(const QPointF& p, double radius) const;
  int edgeAt(const QPointF& p, double radius) const;
  QPointF clampToImage(const QPointF& p) const;
  void normalizeCorners();
  void resetEditing();

  SelectionRegion region_;
  QSize imageSize_{-1, -1};
  int activeCorner_ = -1;
  int activeEdge_ = -1;
  QPointF dragAnchor_;
  bool dragging_ = false;
  DragMode dragMode_ = DragMode::None;
};
