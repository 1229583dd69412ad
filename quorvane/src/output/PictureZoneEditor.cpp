/*
 * Shows the picture mask as a pulsing tint over the page and lets zones that alter it be edited. A
 * paint that finds no tint for the current view transform starts a timer; when that fires, a task
 * transforms the mask on a worker and its result brings the tint back to the GUI thread, which
 * repaints. The zones are drawn into the tint at each paint, so editing them needs no new mask.
 * Committed zones go to the settings, from which the constructor loaded them.
 */
#include "output/PictureZoneEditor.h"

#include <QPainter>
#include <QPointer>
#include <atomic>
#include <cmath>

#include "core/BackgroundExecutor.h"
#include "imaging/GrayImage.h"
#include "imaging/Transform.h"
#include "output/PictureLayerProperty.h"
#include "output/PictureZonePropDialog.h"
#include "output/Settings.h"
#include "zones/ZoneSet.h"

namespace output {

namespace {

const QRgb kMaskColor = 0xFF587FF4;

}  // namespace

// Delivered on the GUI thread; dropped once cancelled or when the editor is gone.
class PictureZoneEditor::MaskResult : public AbstractCommand<void> {
 public:
  explicit MaskResult(QPointer<PictureZoneEditor> owner) : m_owner(std::move(owner)) {}

  void operator()() override {
    if (!m_owner || isCancelled()) return;
    m_owner->screenMaskReady(m_image, m_origin);
  }

  void cancel() { m_cancelFlag.store(1); }
  bool isCancelled() const { return m_cancelFlag.load() != 0; }
  void setImage(const QImage& image, const QPoint& origin) {
    m_image = image;
    m_origin = origin;
  }

 private:
  QPointer<PictureZoneEditor> m_owner;
  QImage m_image;
  QPoint m_origin;
  // Set on the GUI thread while the worker may be reading it, hence atomic.
  std::atomic<int> m_cancelFlag{0};
};

// Runs on the executor's worker with its own copies of the mask and transform.
class PictureZoneEditor::MaskTransformTask
    : public AbstractCommand<BackgroundExecutor::TaskResultPtr> {
 public:
  MaskTransformTask(std::shared_ptr<MaskResult> result, const imageproc::BinaryImage& mask,
                    const QTransform& xform, const QSize& viewportSize)
      : m_result(std::move(result)), m_mask(mask), m_xform(xform), m_viewportSize(viewportSize) {}

  BackgroundExecutor::TaskResultPtr operator()() override {
    if (m_result->isCancelled()) return nullptr;
    // The mask's bounds in widget pixels, rounded outwards and clipped to the viewport, so a large
    // zoom costs no more than the visible part.
    const QRect target = m_xform.mapRect(QRectF(m_mask.rect())).toAlignedRect().intersected(
        QRect(QPoint(0, 0), m_viewportSize));
    // With no part of the mask in view the result is still returned, with a null image, so that
    // the editor learns the build is done.
    if (target.isEmpty()) {
      m_result->setImage(QImage(), target.topLeft());
      return m_result;
    }
    // The grey level becomes the tint's alpha below: white picture areas turn opaque and black
    // ones transparent. The fill outside the mask is black for the same reason.
    const imageproc::GrayImage gray = imageproc::transformToGray(
        m_mask.toQImage(), m_xform, target,
        imageproc::OutsideFill(
            imageproc::OutsideFill::Color | imageproc::OutsideFill::ExcludeOutside, 0xff000000),
        QSizeF(0.0, 0.0));
    // Checked again because the view may have moved on during the transformation.
    if (m_result->isCancelled()) return nullptr;
    QImage image(gray.toQImage().size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(kMaskColor);
    image.setAlphaChannel(gray.toQImage());
    m_result->setImage(image, target.topLeft());
    return m_result;
  }

 private:
  std::shared_ptr<MaskResult> m_result;
  imageproc::BinaryImage m_mask;
  QTransform m_xform;
  QSize m_viewportSize;
};

PictureZoneEditor::PictureZoneEditor(const QImage& originalImage, const ImageOrPixmap& downscaled,
                                     const imageproc::BinaryImage& pictureMask,
                                     const QTransform& imageToVirtual,
                                     const QPolygonF& virtualDisplayArea, const PageId& pageId,
                                     std::shared_ptr<Settings> settings)
    : ZoneEditorBase(originalImage, downscaled,
                     ImagePresentation(imageToVirtual, virtualDisplayArea,
                                       virtualDisplayArea.boundingRect()),
                     Margins(10, 10, 10, 10)),
      m_dragHandler(*this),
      m_zoomHandler(*this),
      m_pictureMask(pictureMask),
      m_pageId(pageId),
      m_settings(std::move(settings)) {
  m_buildingTimer.setSingleShot(true);
  m_buildingTimer.setInterval(kBuildDelayMs);
  connect(&m_buildingTimer, &QTimer::timeout, this,
          &PictureZoneEditor::initiateBuildingScreenPictureMask);
  m_animationTimer.setSingleShot(true);
  m_animationTimer.setInterval(kAnimationStepMs);
  connect(&m_animationTimer, &QTimer::timeout, this,
          &PictureZoneEditor::advancePictureMaskAnimation);

  zones().setDefaultProperties(m_settings->defaultPictureZoneProperties());
  setMouseTracking(true);
  context().setShowPropertiesCommand(
      [this](const EditableZoneSet::Zone& zone) { showZoneProperties(zone); });
  connect(&zones(), &EditableZoneSet::committed, this, &PictureZoneEditor::commitZones);
  // Followers are appended, so the zone interaction is registered ahead of dragging and zooming;
  // keep this order when adding a handler.
  zoneInteractionHandler().makeLastFollower(*context().createDefaultInteraction());
  rootInteractionHandler().makeLastFollower(zoneInteractionHandler());
  rootInteractionHandler().makeLastFollower(m_dragHandler);
  rootInteractionHandler().makeLastFollower(m_zoomHandler);
  // The editor works on its own editable splines; changes reach the settings through
  // commitZones().
  for (const Zone& zone : m_settings->pictureZonesForPage(pageId)) {
    zones().addZone(std::make_shared<EditableSpline>(zone.spline()), zone.properties());
  }
}

// Cancelling only flags the result, so a task still running finishes on its own copies without
// touching the editor.
PictureZoneEditor::~PictureZoneEditor() {
  cancelMaskTask();
  m_settings->setDefaultPictureZoneProperties(zones().defaultProperties());
}

void PictureZoneEditor::onPaint(QPainter& painter, const InteractionState&) {
  painter.save();
  // The tint is built in widget pixels, so the view's transform must not be applied to it a second
  // time.
  painter.setWorldTransform(QTransform());
  painter.setRenderHint(QPainter::Antialiasing);
  paintMaskOverlay(painter);
  painter.restore();
}

void PictureZoneEditor::paintMaskOverlay(QPainter& painter) {
  const QTransform xform = virtualToWidget();
  if (m_screenMask.isNull() || m_screenMaskXform != xform) {
    // A new transform makes any running build useless, so it is cancelled. A repaint with the same
    // transform while the timer runs leaves the pending one as it is.
    if (!m_buildingTimer.isActive() || m_pendingXform != xform) {
      cancelMaskTask();
      m_pendingXform = xform;
    }
    // start() restarts a running timer, so the build begins only after 150 ms without another such
    // paint.
    m_buildingTimer.start();
    return;
  }
  const double w = std::sin(m_animationPhase * M_PI / 180.0);
  // Zones are combined with the tint in a separate pixmap because the erasers clear what lies
  // beneath them; painted directly, they would cut holes into the page image. It also lets one
  // opacity cover the combined result.
  QPixmap overlay(m_screenMask.size());
  overlay.fill(Qt::transparent);
  {
    QPainter overlayPainter(&overlay);
    overlayPainter.drawPixmap(0, 0, m_screenMask);
    // Zone coordinates end up in widget pixels, while the pixmap's corner lies at the tint's
    // origin; this shifts one to the other.
    overlayPainter.translate(-m_screenMaskOrigin);
    paintZoneLayers(overlayPainter);
  }
  // Opacity swings between 0.15 and 0.5. At phase 270 the sine is -1, giving 0.15; at phase 70 it
  // is about 0.94, giving about 0.49.
  painter.setOpacity((w + 1.0) * 0.5 * 0.35 + 0.15);
  painter.drawPixmap(m_screenMaskOrigin, overlay);
  painter.setOpacity(1.0);
  // The timer is single-shot and rearmed by painting, so the pulse stops by itself while nothing
  // is painted.
  if (!m_animationTimer.isActive()) m_animationTimer.start();
}

void PictureZoneEditor::paintZoneLayers(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  // Zones are in original-image coordinates, unlike the mask, so they pass through
  // imageToVirtual() first. Combining with the existing transform keeps the caller's shift.
  painter.setTransform(imageToVirtual() * virtualToWidget(), true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(kMaskColor));
  const auto pass = [&](QPainter::CompositionMode mode, PictureLayerProperty::PictureLayer layer) {
    painter.setCompositionMode(mode);
    for (const EditableZoneSet::Zone& zone : zones()) {
      const auto property = zone.properties()->find<PictureLayerProperty>();
      if ((property ? property->layer() : PictureLayerProperty::None) != layer) continue;
      painter.drawPolygon(zone.spline()->toPolygon(), Qt::WindingFill);
    }
  };
  // The order of the passes decides overlaps: Painter2 restores what Eraser1 removed, and Eraser3
  // removes from both the mask and the painted zones. Zones of layer None match no pass and leave
  // the tint unchanged.
  pass(QPainter::CompositionMode_Clear, PictureLayerProperty::Eraser1);
  pass(QPainter::CompositionMode_SourceOver, PictureLayerProperty::Painter2);
  pass(QPainter::CompositionMode_Clear, PictureLayerProperty::Eraser3);
}

void PictureZoneEditor::advancePictureMaskAnimation() {
  // Nine steps of 40 degrees make a full cycle, a little over a second at 120 ms each.
  m_animationPhase = (m_animationPhase + 40) % 360;
  viewport()->update();
}

void PictureZoneEditor::initiateBuildingScreenPictureMask() {
  const QTransform xform = virtualToWidget();
  // The view may have returned to the transform of the existing tint before the timer fired; that
  // tint is then kept.
  if (!m_screenMask.isNull() && m_screenMaskXform == xform) return;
  // The transform is recorded below before its tint exists, so the old pixmap has to go, or it
  // would pass as built for the new view.
  m_screenMask = QPixmap();
  cancelMaskTask();
  m_maskResult = std::make_shared<MaskResult>(QPointer<PictureZoneEditor>(this));
  backgroundExecutor().enqueueTask(std::make_shared<MaskTransformTask>(
      m_maskResult, m_pictureMask, xform, viewport()->size()));
  m_screenMaskXform = xform;
}

void PictureZoneEditor::cancelMaskTask() {
  if (m_maskResult) {
    m_maskResult->cancel();
    m_maskResult.reset();
  }
}

void PictureZoneEditor::screenMaskReady(const QImage& image, const QPoint& origin) {
  // An empty result becomes one transparent pixel; a null pixmap would count as missing and start
  // another build at the next paint.
  m_screenMask = image.isNull() ? QPixmap(1, 1) : QPixmap::fromImage(image);
  if (image.isNull()) m_screenMask.fill(Qt::transparent);
  m_screenMaskOrigin = origin;
  // Phase 270 is the faintest point, so a new tint fades in.
  m_animationPhase = 270;
  m_maskResult.reset();
  viewport()->update();
}

void PictureZoneEditor::updateRequested() { viewport()->update(); }

// Stores the page's whole set anew, so deleted zones vanish from the settings as well.
void PictureZoneEditor::commitZones() {
  ZoneSet stored;
  for (const EditableZoneSet::Zone& zone : zones()) {
    stored.add(Zone(ZoneSpline(*zone.spline()), *zone.properties()));
  }
  m_settings->setPictureZones(m_pageId, stored);
  emit invalidateThumbnail(m_pageId);
}

void PictureZoneEditor::showZoneProperties(const EditableZoneSet::Zone& zone) {
  // The old properties move to the backup and the zone's own set object is refilled from them. The
  // dialog edits that object in place, so changes show in the view at once and a rejected dialog
  // can swap the old ones back.
  PropertySet backup;
  backup.swap(*zone.properties());
  *zone.properties() = PropertySet(backup);
  PictureZonePropDialog dialog(zone.properties(), this);
  connect(&dialog, &PictureZonePropDialog::updated, this, &PictureZoneEditor::updateRequested);
  if (dialog.exec() == QDialog::Accepted) {
    // The accepted properties also become the defaults for later zones, in the editor and in the
    // settings.
    zones().setDefaultProperties(*zone.properties());
    zones().commit();
    m_settings->setDefaultPictureZoneProperties(zones().defaultProperties());
  } else {
    zone.properties()->swap(backup);
    viewport()->update();
  }
}

}  // namespace output
