#include "select_content/ContentBoxDetector.h"

#include "core/DebugImages.h"
#include "core/FilterData.h"
#include "core/TaskStatus.h"
#include "imaging/BinaryImage.h"
#include "imaging/Despeckle.h"
#include "imaging/RasterOp.h"
#include "imaging/SeedFill.h"
#include "imaging/Transform.h"
#include "select_content/DetectionCopy.h"

namespace select_content {

QRectF ContentBoxDetector::detect(const TaskStatus& status, const FilterData& data,
                                  const QRectF& pageRect, DebugImages* debugImages) {
  const ImageTransformation& xform = data.xform();
  // The work is done on a copy at 150 dpi.
  const ImageTransformation copy = detectionCopyTransform(xform);
  const QTransform toStage = detectionCopyToStage(copy, xform);
  const QRect area = toStage.inverted()
                         .map(QPolygonF(pageRect))
                         .boundingRect()
                         .toRect()
                         .intersected(copy.resultingRect().toRect());
  if (area.isEmpty()) {
    return QRectF();
  }
  const imageproc::GrayImage gray =
      imageproc::transformToGray(data.grayForDarkInk().toQImage(), copy.transform(), area,
                                 imageproc::OutsideFill(imageproc::OutsideFill::Color, 0xffffffff));
  imageproc::BinaryImage bw(gray.toQImage(),
                            imageproc::BinaryThreshold(data.thresholdForDarkInk()));
  status.throwIfCancelled();
  // Dark desk or shadow left along the page box's edges is no content.
  imageproc::BinaryImage frame(bw.size(), imageproc::BLACK);
  frame.fill(bw.rect().adjusted(1, 1, -1, -1), imageproc::WHITE);
  const imageproc::BinaryImage edges = imageproc::seedFill(frame, bw, imageproc::EightConnected);
  using imageproc::RopAnd, imageproc::RopComplement, imageproc::RopDst, imageproc::RopSrc;
  imageproc::rasterOp<RopAnd<RopDst, RopComplement<RopSrc>>>(bw, edges);
  status.throwIfCancelled();
  // Dust and noise would stretch the box to the page's edges.
  const Dpi& dpi = copy.preScaledDpi();
  if (dpi.horizontal() >= 2 && dpi.vertical() >= 2) {
    imageproc::despeckleInPlace(bw, dpi, imageproc::DespeckleLevel::medium, status);
  }
  if (debugImages) debugImages->add(bw, "content");
  const QRect box = bw.contentBoundingBox();
  if (box.isEmpty()) return QRectF();
  const QRectF found = toStage.map(QPolygonF(QRectF(box.translated(area.topLeft()))))
                           .boundingRect()
                           .intersected(xform.resultingRect());
  return found.isEmpty() ? QRectF() : found;
}

}  // namespace select_content
