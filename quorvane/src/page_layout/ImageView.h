#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <map>
#include <memory>

#include "core/ImageTransformation.h"
#include "core/Margins.h"
#include "core/PageId.h"
#include "imaging/BinaryContentImage.h"
#include "interaction/DragHandler.h"
#include "interaction/DraggableLineSegment.h"
#include "interaction/DraggableObject.h"
#include "interaction/ImageViewBase.h"
#include "interaction/InteractionHandler.h"
#include "interaction/ObjectDragHandler.h"
#include "interaction/ZoomHandler.h"
#include "page_layout/Alignment.h"
#include "page_layout/Guide.h"

class QAction;
class QMenu;

namespace page_layout {

class OptionsWidget;
class Settings;

// The page with three nested boxes: the content box (inner), the content plus the hard margins
// (middle) and the middle box grown to the size the aligned pages share (outer). Dragging the
// inner or middle box's sides changes the hard margins, Ctrl or Shift drags the content within
// them, and guides common to all pages (dragged with Ctrl+Alt, made and removed from the
// context menu) pull the content onto them on a double click. Every change is stored at once.
class ImageView : public ImageViewBase, private InteractionHandler {
  Q_OBJECT

 public:
  ImageView(std::shared_ptr<Settings> settings, const PageId& pageId, const QImage& image,
            const QImage& downscaledImage, const imageproc::BinaryContentImage& contentImage,
            const ImageTransformation& xform, const QRectF& adaptedContentRect,
            const OptionsWidget& optionsWidget);
  ~ImageView() override;

  const QRectF& innerRect() const { return m_innerRect; }
  const QRectF& middleRect() const { return m_middleRect; }
  const QRectF& outerRect() const { return m_outerRect; }
  const std::map<int, Guide>& guides() const { return m_guides; }
  // The guide as drawn across the viewport, in widget coordinates.
  QLineF guideUiLine(int index) const;
  // The hard margins the boxes show now.
  Margins calcHardMarginsMM() const;

 signals:
  void invalidateThumbnail(const PageId& pageId);
  void invalidateAllThumbnails();
  void marginsSetLocally(const Margins& marginsMM);

 public slots:
  void marginsSetExternally(const Margins& marginsMM);
  void leftRightLinkToggled(bool linked);
  void topBottomLinkToggled(bool linked);
  void alignmentChanged(const page_layout::Alignment& alignment);
  void aggregateHardSizeChanged();

 protected:
  void updatePhysSize() override;

 private:
  enum Edge { LEFT = 1, RIGHT = 2, TOP = 4, BOTTOM = 8 };
  enum class FitMode { KEEP_SCALE, FIT };

  struct Handle {
    DraggableObject object;
    ObjectDragHandler handler;
  };
  struct GuideHandle {
    DraggableLineSegment segment;
    ObjectDragHandler handler;
  };
  // The state a drag starts from.
  struct DragSnapshot {
    QTransform virtToWidget;
    QTransform widgetToVirt;
    QRectF middleWidgetRect;
    QPointF mousePos;
    QPointF focalPoint;
  };

  void onPaint(QPainter& painter, const InteractionState& interaction) override;
  void onMouseDoubleClick(QMouseEvent* event, InteractionState& interaction) override;
  void onContextMenu(QContextMenuEvent* event, InteractionState& interaction) override;

  void setupHandles();
  void setupContextMenu();
  QTransform virtualToMM() const;
  QTransform mmToVirtual() const;
  QSizeF hardSizeMM(const QRectF& rect) const;
  ImagePresentation presentation() const;
  void recalcBoxesAndFit(const Margins& hardMarginsMM);
  void recalcOuterRect();
  QRectF outerRectOf(const QRectF& middleRect) const;
  bool commitHardMargins(const Margins& marginsMM);
  void updatePresentationTransform(FitMode mode);
  void forceNonNegativeHardMargins(QRectF& middleRect) const;
  void reportThumbnails(bool aggregateChanged);

  Proximity cornerProximity(int mask, const QRectF& rect, const QPointF& mouse) const;
  Proximity edgeProximity(int mask, const QRectF& rect, const QPointF& mouse) const;
  Proximity contentProximity(const QPointF& mouse) const;
  void dragInitiated(const QPointF& mouse);
  void innerRectDragContinuation(int mask, const QPointF& mouse);
  void middleRectDragContinuation(int mask, const QPointF& mouse);
  void contentDragContinuation(const QPointF& mouse, Qt::KeyboardModifiers modifiers);
  void afterMiddleRectChanged();
  void dragFinished();

  bool isShowingMiddleRect() const;
  void enableMiddleRectInteraction(bool on);
  void showMiddleRectToggled(bool on);

  void setupGuides();
  void setupGuideInteraction(int index);
  void setGuideHandlersLinked(bool linked);
  QTransform widgetToGuideCs() const;
  void guideMoveRequest(int index, QLineF line);
  void syncGuidesSettings();
  void clampGuidesToOuterRect();
  void addGuide(Qt::Orientation orientation);
  void removeAllGuides();
  void removeGuide(int index);
  void attachContentToNearestGuide(const QPointF& widgetPos, Qt::KeyboardModifiers modifiers);

  Handle m_innerCorners[4];
  Handle m_innerEdges[4];
  Handle m_middleCorners[4];
  Handle m_middleEdges[4];
  DragHandler m_dragHandler;
  ZoomHandler m_zoomHandler;
  std::shared_ptr<Settings> m_settings;
  PageId m_pageId;
  QTransform m_pixelsToMM;
  QTransform m_mmToPixels;
  ImageTransformation m_xform;
  QRectF m_innerRect;
  QRectF m_middleRect;
  QRectF m_outerRect;
  QSizeF m_aggregateHardSizeMM;
  QSizeF m_committedAggregateHardSizeMM;
  Alignment m_alignment;
  DragSnapshot m_snapshot;
  bool m_leftRightLinked;
  bool m_topBottomLinked;

  // Guides by index, in index order; indices grow while the view lives.
  std::map<int, Guide> m_guides;
  std::map<int, GuideHandle> m_guideHandles;
  int m_nextGuideIndex = 0;
  QMenu* m_contextMenu;
  QAction* m_addHorizontalGuideAction = nullptr;
  QAction* m_addVerticalGuideAction = nullptr;
  QAction* m_removeAllGuidesAction = nullptr;
  QAction* m_removeGuideAction = nullptr;
  QAction* m_separator = nullptr;
  QAction* m_showMiddleRectAction = nullptr;
  QPointF m_lastContextMenuPos;
  int m_guideUnderMouse = -1;

  Handle m_content;
  Qt::KeyboardModifiers m_verticalOnlyModifier = Qt::ControlModifier;
  Qt::KeyboardModifiers m_horizontalOnlyModifier = Qt::ShiftModifier;
  bool m_noContent;
  imageproc::BinaryContentImage m_contentImage;
};

}  // namespace page_layout
