/*
 * The worker call rescales and returns a Result, whose own call installs the pixmap; one cancel
 * flag in the Result serves both.
 */
#include "interaction/ImageViewHqTransformTask.h"

#include "interaction/VisiblePartRescale.h"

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

void ImageViewBase::HqTransformTask::Result::operator()() {
  // The view may have died or cancelled since the worker's check.
  if (m_view.isNull() || isCancelled()) return;
  ImageViewBase& view = *m_view;
  // Converted here and not on the worker, as QPixmap belongs to the GUI thread.
  view.m_hqPixmap = QPixmap::fromImage(m_image);
  view.m_hqPixmapPos = m_origin;
  view.m_hqTask.reset();
  view.viewport()->update();
}
