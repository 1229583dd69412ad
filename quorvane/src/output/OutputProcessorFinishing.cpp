// The finishing steps of the page processor: illumination, edge smoothing, despeckling,
// colour segmentation and posterization, and the tails the flat and the dewarped paths share.

#include <cmath>

#include "core/DebugImages.h"
#include "core/TaskStatus.h"
#include "imaging/BackgroundEstimation.h"
#include "imaging/ColorSegmenter.h"
#include "imaging/Despeckle.h"
#include "imaging/GrayRasterOp.h"
#include "imaging/Posterizer.h"
#include "imaging/RasterOp.h"
#include "imaging/Transform.h"
#include "output/FinishingOperations.h"
#include "output/OutputImage.h"
#include "output/OutputImageBuilder.h"
#include "output/OutputProcessor.h"

namespace output {

using imageproc::BinaryImage;
using imageproc::GrayImage;
using imageproc::OutsideFill;

namespace {

constexpr int kMinPosterizationLevel = 2;
constexpr int kMaxPosterizationLevel = 255;

// Each pattern is three pixels wide; 'X' black, ' ' white, '?' any, '-' black turned white,
// '+' white turned black. Bumps of one, two and three pixels go, notches of three, two and one
// pixels are filled.
struct EdgePattern {
  // Three characters per row, top row first, so the string holds rows x 3 characters. "XXX -    "
  // with 3 rows reads as XXX, " - " and three spaces: a black edge with one black pixel standing
  // on it, which turns white.
  const char* cells;
  int rows;
};
// Order matters, since a pattern works on what the ones before it left: bumps go from short to
// long, then notches from long to short. A new entry must keep the three-pixel width that
// smoothEdges() passes for the whole table.
constexpr EdgePattern kEdgeSmoothingPatterns[] = {
    {"XXX -    ", 3},
    {"X ?X  X- X- X  X ?", 6},
    {"X ?X ?X  X- X- X- X  X ?X ?", 9},
    {"XX?XX?XX X+ X+ X+ XX XX?XX?", 9},
    {"XX?XX X+ X+ XX XX?", 6},
    {"   X+XXXX", 3},
};

// v lifted by its background b: (v x 255 + b / 2) / b below the background, white above.
struct RopNormalizeByBackground {
  // With src 100 on background 200 the result is (25500 + 100) / 200 = 128. The first test also
  // catches a background of 0, so the division never meets a zero, and because src is then below
  // background the quotient stays under 255 and fits the byte.
  static uint8_t transform(uint8_t src, uint8_t background) {
    if (src >= background) return 255;
    return uint8_t((unsigned(src) * 255u + background / 2u) / background);
  }
};

}  // namespace

// Works in the pixels of targetRect: the source is transformed to grey, a smooth surface is fitted
// to its background, and each pixel is divided by that surface. areaSource is given in source
// coordinates and limits where the background is estimated.
GrayImage OutputProcessor::normalizeIlluminationGray(const GrayImage& graySource,
                                                     const QPolygonF& areaSource,
                                                     const QTransform& xform,
                                                     const QRect& targetRect) const {
  GrayImage image = imageproc::transformToGray(
      graySource.toQImage(), xform, targetRect,
      OutsideFill(OutsideFill::Nearest | OutsideFill::ExcludeOutside, 0xff000000));
  addDebug(image.toQImage(), "toBeNormalized");
  m_status.throwIfCancelled();
  // The polygon has to be in the image's own pixels, whose origin is the corner of targetRect.
  // With that corner at (100, 50), a vertex mapped to (130, 70) becomes (30, 20).
  const QPolygonF area = xform.map(areaSource).translated(-QPointF(targetRect.topLeft()));
  const imageproc::PolynomialSurface surface =
      imageproc::estimateBackground(image, area, m_status, m_debugImages);
  m_status.throwIfCancelled();
  GrayImage background = surface.render(image.size());
  addDebug(background.toQImage(), "background");
  m_status.throwIfCancelled();
  // The raster operation overwrites its destination and hands it over as the second argument of
  // transform(), so the destination must start as the background and the page must be the source.
  // Swapped, the background would be divided by the page.
  QImage result = background.toQImage();
  imageproc::grayRasterOp<RopNormalizeByBackground>(result, image.toQImage());
  GrayImage normalized(result);
  addDebug(normalized.toQImage(), "normalized_illumination");
  m_status.throwIfCancelled();
  return normalized;
}

// Edits the image in place, one table entry at a time.
void OutputProcessor::smoothEdges(BinaryImage& image) const {
  const int last = int(std::size(kEdgeSmoothingPatterns)) - 1;
  for (int i = 0; i <= last; ++i) {
    hitMissReplaceRotated(image, kEdgeSmoothingPatterns[i].cells, 3,
                          kEdgeSmoothingPatterns[i].rows);
    // No check after the last pattern, so the debug image of a finished run is still recorded; the
    // callers reach a cancellation check of their own soon after.
    if (i < last) m_status.throwIfCancelled();
  }
  addDebug(image, "edges_smoothed");
}

// imageRect says where the image lies in output coordinates, and despeckleArea is in those
// coordinates too. Despeckling runs over the whole image; the area only limits what is recorded in
// speckles, which is output-sized and white outside it. A null speckles skips the recording.
void OutputProcessor::applyDespeckle(BinaryImage& image, const QRect& imageRect,
                                     const QRect& despeckleArea, BinaryImage* speckles) const {
  // From output coordinates to the image's own pixels: with the image's corner at (-20, -10), an
  // area starting at (5, 5) starts at (25, 15) in the image.
  const QRect area = despeckleArea.translated(-imageRect.topLeft());
  // The copy must be taken before despeckling, which changes the image in place and keeps no
  // record of what it removed.
  if (speckles) {
    *speckles = BinaryImage(m_outputRect.size(), imageproc::WHITE);
    if (!area.isEmpty()) {
      imageproc::rasterOp<imageproc::RopSrc>(*speckles, despeckleArea, image, area.topLeft());
    }
  }
  // At level 0 the image stays as it is, so the comparison below finds no difference and speckles
  // ends up all white.
  if (m_despeckleLevel != 0) {
    imageproc::despeckleInPlace(image, m_dpi, m_despeckleLevel, m_status, m_debugImages);
    addDebug(image, "despeckled");
  }
  // Black counts as 1 here. A pixel black before and white after gives 1 and not 0 = 1 and is
  // kept; one black both times gives 1 and not 1 = 0 and is dropped.
  if (speckles && !area.isEmpty()) {
    // What was black and is no longer: the removed speckles.
    imageproc::rasterOp<
        imageproc::RopAnd<imageproc::RopComplement<imageproc::RopSrc>, imageproc::RopDst>>(
        *speckles, despeckleArea, image, area.topLeft());
  }
  m_status.throwIfCancelled();
}

// Combines the black-and-white shapes in content with the colours in image, so the two must line
// up pixel for pixel. Grey pages take the segmenter's grey overload, and the result is a QImage
// either way.
QImage OutputProcessor::segmentColors(const BinaryImage& content, const QImage& image) const {
  const ColorSegmenterOptions& options = m_colorParams.blackWhiteOptions.colorSegmenterOptions;
  const imageproc::ColorSegmenter segmenter(
      m_dpi, options.noiseReduction, options.redThresholdAdjustment,
      options.greenThresholdAdjustment, options.blueThresholdAdjustment);
  const QImage segmented = m_isColor ? segmenter.segment(content, image)
                                     : segmenter.segment(content, GrayImage(image)).toQImage();
  addDebug(segmented, "segmented");
  m_status.throwIfCancelled();
  return segmented;
}

QImage OutputProcessor::posterize(const QImage& image, const QColor& reference) const {
  const PosterizationOptions& options = m_colorParams.colorGrayscaleOptions.posterizationOptions;
  // A level no posterizer takes (a damaged record reads 0) leaves the page as it is rather
  // than fail it.
  if (options.level < kMinPosterizationLevel || options.level > kMaxPosterizationLevel) {
    return image;
  }
  // The reference colour enters only through its lightness, scaled from 0..1 to 0..255: a
  // lightness of 0.8 becomes 204.
  const imageproc::Posterizer posterizer(uint32_t(options.level), options.normalizationEnabled,
                                         options.forceBlackAndWhite, 0,
                                         int(std::lround(reference.lightnessF() * 255)));
  const QImage posterized = posterizer.posterize(image);
  addDebug(posterized, "posterized");
  m_status.throwIfCancelled();
  return posterized;
}

// Without the flag the input itself comes back, so callers can pass the page through here
// unconditionally.
QImage OutputProcessor::smoothedForBinarization(const QImage& image) const {
  if (!m_flags.smoothGray()) return image;
  QImage smoothed = savGolSmooth(image);
  addDebug(smoothed, "smoothed");
  m_status.throwIfCancelled();
  return smoothed;
}

BinaryImage OutputProcessor::binarizeMixedContent(QImage image, const BinaryImage& contentMask,
                                                  const char* debugLabel, const QRect& imageRect,
                                                  BinaryImage* speckles) const {
  BinaryImage content = binarizeWithMask(image, contentMask);
  // Gives up this method's hold on the page once it is binarized. The memory is freed only if the
  // caller kept no copy, as with a smoothed page made just for this call.
  image = QImage();
  addDebug(content, debugLabel);
  m_status.throwIfCancelled();
  // Smoothing comes first, so the despeckler judges shapes with their edges already cleaned and
  // the speckle record holds no pixels that smoothing removed.
  if (m_flags.smoothEdges()) smoothEdges(content);
  applyDespeckle(content, imageRect, m_contentBox, speckles);
  return content;
}

// Takes over both images. colour is read only when colour segmentation is on and may be null
// otherwise; the result is then the plain two-level image.
std::unique_ptr<OutputImage> OutputProcessor::finishBlackAndWhite(
    BinaryImage content, QImage colour, const ZoneSet& fillZones,
    const ZoneSpline::PointMapper& toOutput) const {
  QImage result;
  if (m_flags.segmentColors()) {
    result = segmentColors(content, colour);
    // Both inputs are dropped before posterizing makes another page-sized image, which keeps the
    // peak memory down.
    colour = QImage();
    content = BinaryImage();
    if (m_flags.posterize()) result = posterize(result, m_backgroundColor);
    // The steps so far work on dark content over light paper, so a light-on-dark page is turned
    // back here. Fill zones follow the inversion, or their colours would be inverted too.
    if (!m_blackOnWhite) result.invertPixels();
    applyFillZones(result, fillZones, toOutput, false);
    addDebug(result, "segmented_with_fill_zones");
    m_status.throwIfCancelled();
  } else {
    if (!m_blackOnWhite) content.invert();
    applyFillZones(content, fillZones, toOutput);
    result = content.toQImage();
  }
  return OutputImageBuilder().setImage(result).build();
}

// Changes image and foregroundLayer in place. With originalBackground set, the foreground and the
// picture mask must already be output-sized and aligned, because they are combined pixel by pixel.
std::unique_ptr<OutputImage> OutputProcessor::finishLayered(QImage& image, const ZoneSet& fillZones,
                                                            const ZoneSpline::PointMapper& toOutput,
                                                            const BinaryImage& pictureMask,
                                                            BinaryImage& foregroundLayer) const {
  if (!m_blackOnWhite) image.invertPixels();
  if (m_flags.mixedOutput() && m_flags.binarize()) {
    applyFillZonesMixed(image, fillZones, toOutput, pictureMask, !m_flags.segmentColors());
  } else {
    applyFillZones(image, fillZones, toOutput, true);
  }
  // In the mask pictures are white (0) and the rest black (1). The zones are painted black into
  // the foreground, then the AND clears whatever lies on a picture: a zone half over a picture
  // keeps only its other half.
  if (m_flags.originalBackground()) {
    fillAllZones(foregroundLayer, fillZones, toOutput, imageproc::BLACK);
    imageproc::rasterOp<imageproc::RopAnd<imageproc::RopSrc, imageproc::RopDst>>(foregroundLayer,
                                                                                 pictureMask);
  }
  addDebug(image, "fillZones");
  m_status.throwIfCancelled();
  OutputImageBuilder builder;
  return assembleOutput(builder, image, pictureMask, foregroundLayer);
}

}  // namespace output
