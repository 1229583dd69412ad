// The editing surface of the book geometry review: the photo with its page areas, spine,
// picture regions and draggable handles. Every change of the page geometry goes through the
// edit session (the SDK's editor); the canvas maps widget and photo pixels, keeps the undo
// history and draws. In picture-region mode it edits the picture regions itself.
#pragma once

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "services/BookScanService.h"
#include "views/modules/book/BookGeometryEditSession.h"

class BookGeometryCanvas : public QWidget {
 public:
  using PageSplitResult = BookScanService::PageSplitResult;

  BookGeometryCanvas(const QImage& photo, const PageSplitResult& geometry,
                     QWidget* parent = nullptr);
  ~BookGeometryCanvas() override;

  // Called after every change the user makes to the geometry or the picture regions.
  void setChangedCallback(std::function<void()> callback) {
    changedCallback_ = std::move(callback);
  }

  // The session's geometry with the canvas's picture regions; unconfirmable while they are not
  // valid.
  PageSplitResult result() const;
  const BookGeometryEditSession& session() const { return *session_; }
  // The current geometry becomes the target of Ctrl+R, with an empty geometry history.
  void makeCurrentInitial();

  QRectF imageRect() const;
  QTransform imageTransform() const;
  // Widget point to photo point, clamped into the photo.
  QPointF toImagePoint(const QPointF& widgetPoint) const;
  // The nearest handle closer than 14 widget pixels, the lower index on a tie; -1 none.
  int handleAt(const QPointF& widgetPoint) const;
  // Corners and spine points (circles) come below this index, the edge squares from it on.
  int dotHandleCount() const;
  double zoom() const { return zoom_; }
  QPointF pan() const { return pan_; }
  int undoDepth() const { return static_cast<int>(undoStack_.size()); }
  int redoDepth() const { return static_cast<int>(redoStack_.size()); }

  // Picture-region mode.
  void setPictureMode(bool on);
  bool pictureMode() const { return pictureMode_; }
  void removeSelectedPicture();
  void restoreAutomaticPictures();
  // At most 64 convex, non-degenerate quadrilaterals inside the photo.
  bool picturesValid(const QList<QPolygonF>& regions) const;
  const QList<QPolygonF>& pictureRegions() const { return pictureRegions_; }
  bool pictureRegionsManual() const { return pictureRegionsManual_; }
  int selectedPicture() const { return selectedPicture_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  using SessionPointer = std::unique_ptr<BookGeometryEditSession>;

  struct PictureSnapshot {
    QList<QPolygonF> regions;
    bool known = false;
    bool manual = false;
  };

  // The platform's Redo, and Ctrl+Y wherever that is another sequence (the help text names it).
  static bool isRedoKey(const QKeyEvent* event);
  void notifyChanged();
  void clampPan();
  void pushUndo(const BookGeometryEditSession& state);
  void paintPhoto(QPainter& painter);
  void paintPages(QPainter& painter, const QTransform& transform) const;
  void paintHandles(QPainter& painter, const QTransform& transform) const;

  // Picture-region mode (BookGeometryCanvasPictures.cpp).
  PictureSnapshot pictureSnapshot() const;
  void applyPictureSnapshot(const PictureSnapshot& snapshot);
  void pushPictureUndo();
  void pictureMousePress(QMouseEvent* event);
  void pictureMouseMove(QMouseEvent* event);
  void pictureMouseRelease(QMouseEvent* event);
  bool pictureKeyPress(QKeyEvent* event);
  void paintPictures(QPainter& painter, const QTransform& transform) const;

  QImage image_;
  std::function<void()> changedCallback_;
  bool pictureMode_ = false;
  int dragHandle_ = -1;
  bool handleMoved_ = false;
  bool panning_ = false;
  bool spaceHeld_ = false;
  double zoom_ = 1.0;
  QPointF pan_;
  QPointF lastPanPos_;
  SessionPointer session_;
  SessionPointer initialSession_;
  SessionPointer preDragSession_;
  std::vector<SessionPointer> undoStack_;
  std::vector<SessionPointer> redoStack_;
  // The whole photo scaled to the drawn size, or at high zoom the visible part of the photo
  // over the background as the widget shows it for `visiblePhotoRect_` (see paintPhoto).
  QImage scaledPhoto_;
  QImage visiblePhoto_;
  QRectF visiblePhotoRect_;

  QList<QPolygonF> pictureRegions_;
  QList<QPolygonF> automaticPictureRegions_;
  bool pictureRegionsKnown_ = false;
  bool pictureRegionsManual_ = false;
  std::vector<PictureSnapshot> pictureUndo_;
  std::vector<PictureSnapshot> pictureRedo_;
  PictureSnapshot dragStartPictures_;
  bool pictureDragActive_ = false;
  bool creatingPicture_ = false;
  bool pictureMoved_ = false;
  int selectedPicture_ = -1;
  int selectedCorner_ = -1;
  QPointF dragStartPoint_;
  QPointF dragCurrentPoint_;
};
