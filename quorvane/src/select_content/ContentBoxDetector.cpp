#include "select_content/ContentBoxDetector.h"

#include "core/DebugImages.h"
#include "core/FilterData.h"
#include "core/TaskStatus.h"
#include "imaging/BinaryImage.h"
#include "imaging/Despeckle.h"
#include "imaging/Transform.h"

namespace select_content {

QRectF ContentBoxDetector::detect(const TaskStatus& status, const FilterData& data,
                                  const QRectF& pageRect, DebugImages* debugImages) {
  const ImageTransformation& xform = data.xform();
  const QRect area = pageRect.toRect().intersected(xform.resultingRect().toRect());
  if (area.isEmpty()) {
    return QRectF();
  }
  const imageproc::GrayImage gray =
      imageproc::transformToGray(data.grayForDarkInk().toQImage(), xform.transform(), area,
                                 imageproc::OutsideFill(imageproc::OutsideFill::Color, 0xffffffff));
  imageproc::BinaryImage bw(gray.toQImage(),
                            imageproc::BinaryThreshold(data.thresholdForDarkInk()));
  status.throwIfCancelled();
  // Dust and noise would stretch the box to the page's edges.
  const Dpi& dpi = xform.preScaledDpi();
  if (dpi.horizontal() >= 2 && dpi.vertical() >= 2) {
    imageproc::despeckleInPlace(bw, dpi, imageproc::DespeckleLevel::medium, status);
  }
  if (debugImages) debugImages->add(bw, "content");
  const QRect box = bw.contentBoundingBox();
  return box.isEmpty() ? QRectF() : QRectF(box.translated(area.topLeft()));
}

}  // namespace select_content
