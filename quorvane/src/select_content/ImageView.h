#pragma once

#include <QRectF>
#include <QSizeF>

#include "core/ImageTransformation.h"
#include "imaging/BinaryContentImage.h"
#include "interaction/DragHandler.h"
#include "interaction/DraggableLineSegment.h"
#include "interaction/DraggablePoint.h"
#include "interaction/DraggablePolygon.h"
#include "interaction/ImageViewBase.h"
#include "interaction/InteractionHandler.h"
#include "interaction/ObjectDragHandler.h"
#include "interaction/ZoomHandler.h"

class QMenu;

namespace select_content {

// The page with its content box (blue, filled) and, unless page detection is off, its page box
// (an orange frame). Corners and edges resize a box, Shift+drag moves it; the page box always
// holds the content box. The context menu (and Ins / Delete) creates or removes the content
// box; a double click moves the nearest side onto the content under the mouse. Edits are
// reported when a drag ends.
class ImageView : public ImageViewBase, private InteractionHandler {
  Q_OBJECT

 public:
  ImageView(const QImage& image, const QImage& downscaledImage,
            const imageproc::BinaryContentImage& contentImage, const ImageTransformation& xform,
            const QRectF& contentRect, const QRectF& pageRect, bool pageRectEnabled);
  ~ImageView() override;

  const QRectF& contentRect() const { return m_contentRect; }
  const QRectF& pageRect() const { return m_pageRect; }
  bool isPageRectEnabled() const { return m_pageRectEnabled; }

 signals:
  void manualContentRectSet(const QRectF& contentRect);
  void manualPageRectSet(const QRectF& pageRect);
  void pageRectSizeChanged(const QSizeF& size);

 public slots:
  void pageRectSetExternally(const QRectF& pageRect);
  void setPageRectEnabled(bool enabled);

 private slots:
  void createContentBox();
  void removeContentBox();

 private:
  enum Edge { LEFT = 1, RIGHT = 2, TOP = 4, BOTTOM = 8 };

  // The nine handles of one box.
  struct BoxHandles {
    DraggablePoint corners[4];
    ObjectDragHandler cornerHandlers[4];
    DraggableLineSegment edges[4];
    ObjectDragHandler edgeHandlers[4];
    DraggablePolygon box;
    ObjectDragHandler boxHandler;
  };

  void onPaint(QPainter& painter, const InteractionState& interaction) override;
  void onMouseDoubleClick(QMouseEvent* event, InteractionState& interaction) override;
  void onContextMenu(QContextMenuEvent* event, InteractionState& interaction) override;

  void setupBox(BoxHandles& handles, QRectF ImageView::*rect, bool isContent);
  static QPointF cornerPosition(const QRectF& widgetRect, int mask);
  static QLineF edgePosition(const QRectF& widgetRect, int mask);
  void contentCornerMoveRequest(int mask, const QPointF& widgetPos);
  void pageCornerMoveRequest(int mask, const QPointF& widgetPos);
  QRectF resizedWidgetRect(const QRectF& rect, int mask, const QPointF& widgetPos) const;
  void contentBoxMoveRequest(const QPolygonF& widgetPolygon);
  void pageBoxMoveRequest(const QPolygonF& widgetPolygon);
  void contentDragFinished();
  void pageDragFinished();
  void forceInsideImage(QRectF& widgetRect, int mask) const;
  void forcePageRectDescribeContent();
  void adjustContentBoxToContent(const QPointF& widgetPos, Qt::KeyboardModifiers modifiers);
  void setBoxInteractionEnabled(BoxHandles& handles, bool enabled);
  QRectF imageWidgetRect() const;

  BoxHandles m_content;
  BoxHandles m_page;
  DragHandler m_dragHandler;
  ZoomHandler m_zoomHandler;
  QMenu* m_createContentMenu;
  QMenu* m_removeContentMenu;
  QRectF m_contentRect;
  QRectF m_pageRect;
  bool m_pageRectEnabled;
  // Set when the page box grew with the content box, until that is reported.
  bool m_pageRectReloadRequested = false;
  QSizeF m_minBoxSize{10, 10};
  imageproc::BinaryContentImage m_contentImage;
  Qt::KeyboardModifiers m_adjustmentVerticalModifier = Qt::ControlModifier;
  Qt::KeyboardModifiers m_adjustmentHorizontalModifier = Qt::ShiftModifier;
};

}  // namespace select_content
