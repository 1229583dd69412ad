// The page processor's flat path: every page that is not dewarped.

#include <new>

#include "core/TaskStatus.h"
#include "imaging/BackgroundColorCalculator.h"
#include "imaging/Brick.h"
#include "imaging/DrawOver.h"
#include "imaging/Morphology.h"
#include "imaging/PolygonRasterizer.h"
#include "imaging/RasterOp.h"
#include "output/FinishingOperations.h"
#include "output/OutputImage.h"
#include "output/OutputImageBuilder.h"
#include "output/OutputProcessor.h"
#include "zones/ZoneSet.h"

namespace output {

using imageproc::BinaryImage;
using imageproc::GrayImage;

namespace {

// The part `box` of a working-space image, copied to the box's place in an output-size image.
BinaryImage placedInOutput(const QSize& outputSize, imageproc::BWColor background,
                           const BinaryImage& working, const QRect& boxWorking,
                           const QRect& boxOutput) {
  BinaryImage placed(outputSize, background);
  imageproc::rasterOp<imageproc::RopSrc>(placed, boxOutput, working, boxWorking.topLeft());
  return placed;
}

// The pixels are uninitialized, so callers must fill the image before drawing. QImage reports a
// failed allocation as a null image, which is turned into an exception here. Indexed images need
// the source's palette, or their indices would mean nothing.
QImage blankLike(const QImage& image, const QSize& size) {
  QImage blank(size, image.format());
  if (blank.isNull()) throw std::bad_alloc();
  if (image.format() == QImage::Format_Indexed8) blank.setColorTable(image.colorTable());
  return blank;
}

}  // namespace

// Works on the page in working space and moves the content box into an output-sized image near the
// end. Purely black-and-white pages leave through the first branch; mixed, colour and grey pages
// run on to finishLayered().
std::unique_ptr<OutputImage> OutputProcessor::processPlain(ZoneSet& pictureZones,
                                                           const ZoneSet& fillZones,
                                                           BinaryImage* automask,
                                                           BinaryImage* speckles) {
  const QTransform& xform = m_geometry.xform().transform();
  const ZonePointMapper toOutput = [&xform](const QPointF& p) { return xform.map(p); };
  QImage e = transformedInput(m_flags.normalizeIllumination());
  addDebug(e, "maybeNormalized");
  // Measured on the evened-out page, since this colour is used later with that same page.
  if (m_flags.normalizeIllumination()) {
    m_backgroundColor =
        imageproc::BackgroundColorCalculator::dominantBackgroundColor(e, m_outputCropAreaWorking);
  }
  m_status.throwIfCancelled();

  if (m_flags.binarize() && !m_flags.mixedOutput()) {
    QImage c = smoothedForBinarization(e);
    // Only colour segmentation still needs the original colours after this.
    if (!m_flags.segmentColors()) e = QImage();
    BinaryImage s;
    // If the content polygon covers the whole image there is nothing to mask, and the plain
    // binarization will do.
    if (QPolygonF(QRectF(c.rect())).subtracted(m_contentAreaWorking).isEmpty()) {
      s = binarize(c);
    } else {
      BinaryImage mask(c.size(), imageproc::BLACK);
      imageproc::PolygonRasterizer::fillExcept(mask, imageproc::WHITE, m_contentAreaWorking,
                                               Qt::WindingFill);
      // Black marks content here, so the erosion pulls it in by one pixel and keeps the polygon's
      // border pixels out of the binarization.
      mask = imageproc::erodeBrick(mask, imageproc::Brick(QSize(3, 3)), imageproc::WHITE);
      s = binarizeWithMask(c, mask);
    }
    c = QImage();
    addDebug(s, "binarized_and_cropped");
    m_status.throwIfCancelled();
    if (m_flags.smoothEdges()) {
      smoothEdges(s);
      m_status.throwIfCancelled();
    }
    // Placed before despeckling, so the image and the speckle record share the output's
    // coordinates and the area passed is simply the whole page.
    BinaryImage r =
        placedInOutput(m_outputSize, imageproc::WHITE, s, m_contentBoxWorking, m_contentBox);
    s = BinaryImage();
    applyDespeckle(r, m_outputRect, m_outputRect, speckles);
    QImage canvas;
    if (m_flags.segmentColors()) {
      // The colours go to the same content box as the black-and-white image, because the segmenter
      // compares the two pixel by pixel.
      canvas = blankLike(e, m_outputSize);
      canvas.fill(Qt::white);
      imageproc::drawOver(canvas, m_contentBox, e, m_contentBoxWorking);
      e = QImage();
    }
    return finishBlackAndWhite(std::move(r), std::move(canvas), fillZones, toOutput);
  }

  BinaryImage maskLayer;
  BinaryImage foregroundLayer;
  if (m_flags.mixedOutput()) {
    BinaryImage q(m_workingRect.size(), imageproc::BLACK);
    detectPictures(q, pictureZones, GrayImage(e));
    addDebug(q, "bwMask");
    m_status.throwIfCancelled();
    // Saved before the zones are painted, so it holds the detected shapes alone; for rectangular
    // pictures it is all black.
    if (automask) {
      *automask =
          placedInOutput(m_outputSize, imageproc::BLACK, q, m_contentBoxWorking, m_contentBox);
    }
    m_status.throwIfCancelled();
    applyPictureZones(q, m_workingRect, pictureZones);
    // Follows the zones, so one that reaches into the margin cannot make a picture there.
    fillMarginsInPlace(q, m_contentAreaWorking, imageproc::BLACK);
    addDebug(q, "bwMask with zones");
    m_status.throwIfCancelled();
    if (m_flags.binarize()) {
      // The copy serves the binarization, where white means leave out: pictures are white already
      // and the margins join them. In q itself the margins stay black, as not being picture.
      BinaryImage contentMask = q;
      fillMarginsInPlace(contentMask, m_contentAreaWorking, imageproc::WHITE);
      const BinaryImage r = binarizeMixedContent(smoothedForBinarization(e), contentMask,
                                                 "binarized_and_cropped", m_workingRect, speckles);
      // The evened-out page was needed only for binarizing. The pictures must keep their source
      // colours, so the page is read again without normalization, and only after r has been made
      // from the old one.
      if (!m_flags.normalizeColor()) {
        m_backgroundColor = sourceBackgroundColor();
        e = transformedInput(false);
      }
      composeMixed(e, r, q);
      if (m_flags.originalBackground()) {
        foregroundLayer =
            placedInOutput(m_outputSize, imageproc::WHITE, r, m_contentBoxWorking, m_contentBox);
      }
    }
    // Everything outside the content box counts as not picture.
    maskLayer =
        placedInOutput(m_outputSize, imageproc::BLACK, q, m_contentBoxWorking, m_contentBox);
  }

  QImage output = blankLike(e, m_outputSize);
  const QColor fillColor = marginFillColor();
  // The content box is a rectangle and may hold corners outside the content polygon, so these are
  // painted with the margin colour before the box is copied.
  fillMarginsInPlace(e, m_contentAreaWorking, fillColor, true);
  output.fill(fillColor);
  // An indexed image is filled with a palette index, so the grey level is written directly; this
  // relies on entry n of the palette being level n.
  if (output.format() == QImage::Format_Indexed8) {
    output.fill(uint(qGray(fillColor.rgb())));
  }
  imageproc::drawOver(output, m_contentBox, e, m_contentBoxWorking);
  e = QImage();
  return finishLayered(output, fillZones, toOutput, maskLayer, foregroundLayer);
}

}  // namespace output
