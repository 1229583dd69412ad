#include "interaction/ImageViewHqTransformTask.h"

#include "imaging/Transform.h"

ImageViewBase::HqTransformTask::HqTransformTask(ImageViewBase* view, const QImage& image,
                                                const QTransform& xform, const QSize& targetSize)
    : m_result(std::make_shared<Result>(view)),
      m_image(image),
      m_xform(xform),
      m_targetSize(targetSize) {}

std::shared_ptr<AbstractCommand<void>> ImageViewBase::HqTransformTask::operator()() {
  if (isCancelled()) return nullptr;
  QPoint origin;
  const QImage part = rescaleVisiblePart(m_image, m_xform, m_targetSize, &origin);
  m_result->setData(origin, part);
  return m_result;
}

QImage ImageViewBase::HqTransformTask::rescaleVisiblePart(const QImage& image,
                                                          const QTransform& xform,
                                                          const QSize& targetSize,
                                                          QPoint* origin) {
  const QRect dst =
      xform.mapRect(QRectF(image.rect())).toRect().intersected(QRect(QPoint(0, 0), targetSize));
  *origin = dst.topLeft();
  if (dst.isEmpty()) return QImage();
  // Pixels on the page's edge are not blended with the white around it.
  const QImage part = imageproc::transform(
      image, xform, dst,
      imageproc::OutsideFill(
          imageproc::OutsideFill::Color | imageproc::OutsideFill::ExcludeOutside, 0xffffffff),
      QSizeF(0.0, 0.0));
  return part.convertToFormat(part.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                     : QImage::Format_RGB32);
}

void ImageViewBase::HqTransformTask::Result::operator()() {
  if (m_view.isNull() || isCancelled()) return;
  ImageViewBase& view = *m_view;
  view.m_hqPixmap = QPixmap::fromImage(m_image);
  view.m_hqPixmapPos = m_origin;
  view.m_hqTask.reset();
  view.viewport()->update();
}
