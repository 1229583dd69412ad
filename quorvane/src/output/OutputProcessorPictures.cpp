// The picture mask of mixed pages: pictures found by their texture or as rectangles, and the
// user's picture zones painted over them.

#include <cmath>

#include "core/TaskStatus.h"
#include "imaging/BinaryThreshold.h"
#include "imaging/Brick.h"
#include "imaging/GrayMorphology.h"
#include "imaging/GrayRasterOp.h"
#include "imaging/Grayscale.h"
#include "imaging/PolygonRasterizer.h"
#include "imaging/ScaleToGray.h"
#include "imaging/SeedFill.h"
#include "output/OutputProcessor.h"
#include "output/PictureLayerProperty.h"
#include "output/PictureZones.h"
#include "output/Settings.h"
#include "zones/ZoneSet.h"

namespace output {

using imageproc::BinaryImage;
using imageproc::Brick;
using imageproc::GrayImage;

namespace {

// The texture analysis runs at about this resolution whatever the page's.
constexpr int kPictureAnalysisDpi = 300;
// Picture likelihoods below this are black-and-white content.
constexpr int kPictureLikelihoodThreshold = 48;

// At 600 dpi a length of 5000 becomes 2500. The lower bound keeps a tiny side alive: 1 pixel at
// 1200 dpi rounds to 0 and is raised to 1. dpi must not be 0, which the caller checks.
int scaledLength(int length, int dpi) {
  return std::max(1, int(std::lround(double(length) * kPictureAnalysisDpi / dpi)));
}

// Pixels stay light when their darkest and lightest neighbours differ little.
struct RopGradient {
  // Eroded 255 with dilated 0 gives 0, the strongest edge. Two equal values of 128 give 255 -
  // 16256 / 255 = 192, so flat mid grey does not come out fully white. The quotient never exceeds
  // 255, so the subtraction cannot wrap.
  static uint8_t transform(uint8_t eroded, uint8_t dilated) {
    return uint8_t(255 - unsigned(eroded) * unsigned(255 - dilated) / 255u);
  }
};

}  // namespace

// White in the mask means picture. Free shapes are returned in the mask itself, rectangles as
// zones in pictureZones with the mask black; applyPictureZones() must run afterwards to bring
// those back. With detection off the mask stays as passed in and the old automatic zones are
// removed.
void OutputProcessor::detectPictures(BinaryImage& mask, ZoneSet& pictureZones,
                                     const GrayImage& grayWorking) {
  const PictureShapeOptions::PictureShape shape = m_pictureShapeOptions.pictureShape;
  // Rectangles found on an earlier run are already among the zones, perhaps edited since;
  // detecting again would replace them.
  if (shape == PictureShapeOptions::Rectangular && m_processingParams.autoZonesFound) return;
  if (shape != PictureShapeOptions::Off) mask = estimatePictureMask(grayWorking);
  ZoneSet found;
  if (shape == PictureShapeOptions::Rectangular) {
    // Qt applies the left factor first: source to output coordinates, then the shift to the
    // working image's corner.
    const QTransform toWorking =
        m_geometry.xform().transform() *
        QTransform::fromTranslate(-m_workingRect.left(), -m_workingRect.top());
    // Zones are kept in source coordinates, so they stay on their picture when the page geometry
    // changes.
    const QTransform toSource = toWorking.inverted();
    for (const QRect& rect :
         findPictureRects(mask, imageproc::WHITE, m_pictureShapeOptions.sensitivity)) {
      // QRectF puts the right and bottom edges past the last pixel: for 10 pixels from x = 20 the
      // right edge is 30, where QRect::right() would give 29 and lose a column.
      const QRectF r(rect);
      const QPolygonF corners(
          QVector<QPointF>{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
      found.add(makeAutoPictureZone(toSource.map(corners)));
    }
  }
  removeAutoZones(pictureZones);
  for (const Zone& zone : found) pictureZones.add(zone);
  // Only the automatic zones and the one flag go back: the user may have edited the other
  // zones or params while the page rendered.
  m_settings->replaceAutoPictureZones(m_pageId, found);
  // Other shapes reset the flag, so a later return to rectangles starts a fresh detection.
  m_settings->setAutoZonesFound(m_pageId, shape == PictureShapeOptions::Rectangular);
  if (shape != PictureShapeOptions::Rectangular) return;
  // From now on the rectangles act through their zones, which the user may edit.
  mask.fill(imageproc::BLACK);
}

void OutputProcessor::applyPictureZones(BinaryImage& mask, const QRect& maskRect,
                                        const ZoneSet& pictureZones) const {
  const QTransform toMask =
      m_geometry.xform().transform() * QTransform::fromTranslate(-maskRect.left(), -maskRect.top());
  const struct {
    PictureLayerProperty::PictureLayer layer;
    imageproc::BWColor color;
  } passes[] = {{PictureLayerProperty::Eraser1, imageproc::BLACK},
                {PictureLayerProperty::Painter2, imageproc::WHITE},
                {PictureLayerProperty::Eraser3, imageproc::BLACK}};
  // Looping over layers first makes the result independent of zone order between layers. A
  // Painter2 zone inside an Eraser1 zone shows as picture, and an Eraser3 zone inside that painter
  // removes it again.
  for (const auto& pass : passes) {
    for (const Zone& zone : pictureZones) {
      if (zone.properties().findOrDefault<PictureLayerProperty>()->layer() != pass.layer) continue;
      imageproc::PolygonRasterizer::fill(mask, pass.color, toMask.map(zone.spline().toPolygon()),
                                         Qt::WindingFill);
    }
  }
}

// Analyses a rescaled copy and returns a mask of the input's size, white on pictures.
BinaryImage OutputProcessor::estimatePictureMask(const GrayImage& image) const {
  m_status.throwIfCancelled();
  // A damaged resolution (below 1) leaves the image at its own scale rather than divide by it.
  const bool rescale = m_dpi.horizontal() >= 1 && m_dpi.vertical() >= 1;
  // Each axis uses its own resolution: 4960 x 7016 at 600 dpi is analysed as 2480 x 3508.
  const QSize analysisSize = rescale ? QSize(scaledLength(image.width(), m_dpi.horizontal()),
                                             scaledLength(image.height(), m_dpi.vertical()))
                                     : image.size();
  const GrayImage scaled =
      analysisSize == image.size() ? image : imageproc::scaleToGray(image, analysisSize);
  m_status.throwIfCancelled();
  GrayImage likelihood = computePictureMask(scaled);
  m_status.throwIfCancelled();
  if (likelihood.size() != image.size())
    likelihood = imageproc::scaleToGray(likelihood, image.size());
  // A likelihood of 47 becomes black, 48 becomes white.
  return BinaryImage(likelihood.toQImage(),
                     imageproc::BinaryThreshold(kPictureLikelihoodThreshold));
}

// Takes the local contrast, removes what is smaller than a picture, then fills the holes. The
// result is a likelihood, high on pictures, which the caller thresholds.
GrayImage OutputProcessor::computePictureMask(const GrayImage& image) const {
  GrayImage stretched = imageproc::stretchLevels(image, 0.01, 0.01);
  addDebug(stretched.toQImage(), "stretched");
  m_status.throwIfCancelled();
  const GrayImage eroded =
      imageproc::erodeGray(stretched.toQImage(), Brick(QSize(3, 3)), uint8_t(0));
  addDebug(eroded.toQImage(), "eroded");
  m_status.throwIfCancelled();
  GrayImage dilated = imageproc::dilateGray(stretched.toQImage(), Brick(QSize(3, 3)), uint8_t(255));
  addDebug(dilated.toQImage(), "dilated");
  stretched = GrayImage();
  m_status.throwIfCancelled();
  QImage gradient = dilated.toQImage();
  imageproc::grayRasterOp<RopGradient>(gradient, eroded.toQImage());
  dilated = GrayImage();
  addDebug(gradient, "grayGradient");
  m_status.throwIfCancelled();
  // The brick decides what counts as too small for a picture: 35 pixels at 300 dpi are about 3 mm.
  QImage marker = imageproc::erodeGray(gradient, Brick(QSize(35, 35)), uint8_t(0)).toQImage();
  addDebug(marker, "marker");
  m_status.throwIfCancelled();
  // Grows the marker back within the limits set by the gradient; the erosion alone would leave
  // only coarse blocks without the pictures' outlines.
  imageproc::seedFillGrayInPlace(marker, gradient, imageproc::EightConnected);
  addDebug(marker, "reconstructed");
  m_status.throwIfCancelled();
  marker.invertPixels();
  addDebug(marker, "reconstructed_inverted");
  m_status.throwIfCancelled();
  // The fill starts from the frame, so areas enclosed by a picture and not reachable from the
  // border become part of it.
  QImage holes = imageproc::framedImage(marker.size(), 255, 0).toQImage();
  imageproc::seedFillGrayInPlace(holes, marker, imageproc::EightConnected);
  addDebug(holes, "holesFilled");
  if (!m_pictureShapeOptions.higherSearchSensitivity) return GrayImage(holes);
  // Stretching before the caller's fixed threshold changes which pixels pass it.
  GrayImage result = imageproc::stretchLevels(GrayImage(holes), 5.0, 0.01);
  addDebug(result.toQImage(), "stretched2");
  return result;
}

}  // namespace output
