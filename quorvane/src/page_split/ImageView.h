#pragma once

#include <QLineF>
#include <QPixmap>
#include <memory>

#include "core/ImageId.h"
#include "core/ImageTransformation.h"
#include "core/PageInfo.h"
#include "interaction/DragHandler.h"
#include "interaction/DraggableLineSegment.h"
#include "interaction/DraggablePoint.h"
#include "interaction/ImageViewBase.h"
#include "interaction/InteractionHandler.h"
#include "interaction/ObjectDragHandler.h"
#include "interaction/ZoomHandler.h"
#include "page_split/PageLayout.h"
#include "page_split/UnremoveButton.h"

class ProjectPages;

namespace page_split {

// The image with its page layout: pages tinted, cut lines with a handle at each end that the
// user drags by the line or by a handle, each line held between its neighbours and the image
// edges. A removed half of a spread is darkened under a button that restores it. The edited
// layout is reported once per finished drag.
class ImageView : public ImageViewBase, private InteractionHandler {
  Q_OBJECT

 public:
  ImageView(const QImage& image, const QImage& downscaledImage, const ImageTransformation& xform,
            const PageLayout& layout, std::shared_ptr<ProjectPages> pages, const ImageId& imageId,
            bool leftHalfRemoved, bool rightHalfRemoved);

  const PageLayout& pageLayout() const { return m_pageLayout; }
  // The part of an infinite line between a rectangle's top and bottom edges, its ends held
  // within the rectangle's sides; a horizontal line stands upright at the mean of its ends.
  static QLineF clipCutterLine(const QLineF& line, const QRectF& rect);
  // Cut line `index` as drawn, in widget coordinates.
  QLineF widgetCutterLine(int index) const;
  QPointF leftUnremoveButtonPosition() const;
  QPointF rightUnremoveButtonPosition() const;

 signals:
  void pageLayoutSetLocally(const PageLayout& layout);
  void invalidateThumbnail(const PageInfo& pageInfo);

 public slots:
  void pageLayoutSetExternally(const PageLayout& layout);

 private:
  struct NeighbourLimits {
    double topLeft, topRight, bottomLeft, bottomRight;
  };

  void onPaint(QPainter& painter, const InteractionState& interaction) override;

  void setupCuttersInteraction();
  QLineF virtualCutterLine(int index) const;
  QPointF handlePosition(int index, int end) const;
  void handleMoveRequest(int index, int end, const QPointF& widgetPos);
  QLineF linePosition(int index) const { return widgetCutterLine(index); }
  void lineMoveRequest(int index, QLineF widgetLine);
  void dragFinished();
  NeighbourLimits neighbourLimits(int index) const;
  void unremovePage(PageId::SubPage half);

  std::shared_ptr<ProjectPages> m_pages;
  ImageId m_imageId;
  DraggablePoint m_handles[4];
  ObjectDragHandler m_handleInteractors[4];
  DraggableLineSegment m_lineSegments[2];
  ObjectDragHandler m_lineInteractors[2];
  UnremoveButton m_leftUnremoveButton;
  UnremoveButton m_rightUnremoveButton;
  DragHandler m_dragHandler;
  ZoomHandler m_zoomHandler;
  QPixmap m_handlePixmap;
  PageLayout m_pageLayout;
  bool m_leftPageRemoved;
  bool m_rightPageRemoved;
};

}  // namespace page_split
