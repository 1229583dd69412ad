/*
 * Decides whether a page is dark on light by comparing the dark pixel count with the area of a
 * mask. The quick test masks the crop polygon at full resolution; the detailed test scales the
 * page to 150 dpi, cleans it and builds the mask from fine detail. Both end in the same
 * comparison, and the detailed one runs only if the quick one fails.
 */
#include "imaging/BlackOnWhiteEstimator.h"

#include <QRectF>
#include <stdexcept>

#include "core/DebugImages.h"
#include "core/Dpi.h"
#include "core/ImageTransformation.h"
#include "core/TaskStatus.h"
#include "imaging/Binarize.h"
#include "imaging/BinaryImage.h"
#include "imaging/BinaryThreshold.h"
#include "imaging/Despeckle.h"
#include "imaging/GrayscaleHistogram.h"
#include "imaging/Morphology.h"
#include "imaging/PolygonRasterizer.h"
#include "imaging/RasterOp.h"
#include "imaging/Transform.h"

namespace imageproc {
namespace {

// Dark pixels (black in bw) cover at most half of the mask's black area.
bool darkAtMostHalf(const BinaryImage& mask, BinaryImage bw) {
  // bw is a by-value copy, so clipping it to the mask leaves the caller's image as it was.
  rasterOp<RopAnd<RopSrc, RopDst>>(bw, mask);
  // With 1000 mask pixels, up to 500 dark ones pass. An empty mask also passes, as 0 >= 0.
  return mask.countBlackPixels() >= 2 * bw.countBlackPixels();
}

bool maskedTest(const QImage& image, const BinaryImage& mask) {
  if (image.isNull()) {
    throw std::invalid_argument("BlackOnWhiteEstimator: image is null.");
  }
  if (image.size() != mask.size()) {
    throw std::invalid_argument("BlackOnWhiteEstimator: img and mask have different sizes");
  }
  // The histogram takes the mask too, so that the cut level is fitted to the masked area.
  const BinaryImage bw(image, BinaryThreshold::otsuThreshold(GrayscaleHistogram(image, mask)));
  return darkAtMostHalf(mask, bw);
}

}  // namespace

bool BlackOnWhiteEstimator::quickTest(const QImage& image, const QPolygonF& cropArea) {
  if (image.isNull()) {
    throw std::invalid_argument("BlackOnWhiteEstimator: image is null.");
  }
  const QPolygonF area = cropArea.intersected(QPolygonF(QRectF(image.rect())));
  if (area.isEmpty()) {
    throw std::invalid_argument("BlackOnWhiteEstimator: the cropping area is wrong.");
  }
  // The mask starts black and is whitened outside the polygon, which leaves black just the area to
  // be counted.
  BinaryImage mask(image.size(), BLACK);
  PolygonRasterizer::fillExcept(mask, WHITE, area, Qt::WindingFill);
  return maskedTest(image, mask);
}

bool BlackOnWhiteEstimator::detailedTest(const QImage& image, const ImageTransformation& xform,
                                         const TaskStatus& status, DebugImages* dbg) {
  ImageTransformation at150(xform);
  const Dpi dpi150(150, 150);
  at150.scaleToDpi(dpi150);
  const QRect target = at150.resultingRect().toRect();
  if (target.isEmpty()) {
    // With no pixels to judge, the normal case is assumed.
    return true;
  }
  const GrayImage gray = transformToGray(image, at150.transform(), target,
                                         OutsideFill(OutsideFill::Color, 0xffffffffu));
  // Both dark and light specks go.
  BinaryImage bw = binarizeOtsu(gray.toQImage());
  despeckleInPlace(bw, dpi150, DespeckleLevel::medium, status);
  // Inverting turns light specks black, so the same despeckling removes them; the second invert
  // restores the polarity that the dark count relies on.
  bw.invert();
  despeckleInPlace(bw, dpi150, DespeckleLevel::medium, status);
  bw.invert();
  if (dbg) dbg->add(bw, "bw150");
  status.throwIfCancelled();

  // Where dark or light detail smaller than 13 pixels lies, merged into content regions.
  BinaryImage mask = whiteTopHatTransform(bw, QSize(13, 13), WHITE);
  rasterOp<RopOr<RopSrc, RopDst>>(mask, blackTopHatTransform(bw, QSize(13, 13), WHITE));
  // At 150 dpi, 200 pixels are about 34 mm, enough to bridge gaps between letters and lines. The
  // paper between them thus joins the mask, and without it the strokes alone would look mostly
  // dark.
  mask = closeBrick(mask, QSize(200, 200), WHITE);
  mask = dilateBrick(mask, Brick(QSize(30, 30)), WHITE);
  if (dbg) dbg->add(mask, "content_mask");
  status.throwIfCancelled();
  return darkAtMostHalf(mask, bw);
}

bool BlackOnWhiteEstimator::isBlackOnWhite(const QImage& image, const ImageTransformation& xform,
                                           const TaskStatus& status, DebugImages* dbg) {
  // The order matters: a null image or a crop area outside the image throws in the quick test
  // before the detailed one is reached.
  return quickTest(image, xform.resultingPreCropArea()) || detailedTest(image, xform, status, dbg);
}

}  // namespace imageproc
