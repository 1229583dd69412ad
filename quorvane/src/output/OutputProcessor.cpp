/*
 * Prepares a page for rendering and holds steps that the rendering paths draw on. Construction
 * fixes the geometry, then the paper's polarity, then loads the source images, inverted if the
 * paper is dark; a page without content stops after the geometry. process() measures the
 * background colour and hands over to the flat or the dewarped path, and the latter comes back
 * here for binarizing, margin colour and mixing. The free function at the end builds a processor,
 * runs it once and stamps the resolution on the result.
 */
#include "output/OutputProcessor.h"

#include <algorithm>

#include "core/ApplicationSettings.h"
#include "core/DebugImages.h"
#include "core/FilterData.h"
#include "core/TaskStatus.h"
#include "imaging/AdjustBrightness.h"
#include "imaging/BackgroundColorCalculator.h"
#include "imaging/Binarize.h"
#include "imaging/BinaryThreshold.h"
#include "imaging/GrayscaleHistogram.h"
#include "imaging/ImageCombination.h"
#include "imaging/PolygonUtils.h"
#include "imaging/RasterOp.h"
#include "imaging/SavGolFilter.h"
#include "imaging/Transform.h"
#include "output/FinishingOperations.h"
#include "output/OutputImage.h"
#include "output/OutputImageBuilder.h"
#include "output/Settings.h"
#include "zones/ZoneSet.h"

namespace output {

using imageproc::BinaryImage;
using imageproc::BinaryThreshold;
using imageproc::GrayImage;
using imageproc::OutsideFill;

namespace {

// Otsu thresholds, adjusted, stay within these so a page never turns all black or all white.
constexpr int kMinOtsuThreshold = 30;
constexpr int kMaxOtsuThreshold = 225;

// Rounds to the nearest pixel, not outwards: a left edge at 9.6 becomes 10, leaving 0.4 of the
// polygon outside the box. layOutAreas() therefore clips the polygon to the box afterwards.
QRect roundedBoundingBox(const QPolygonF& polygon) { return polygon.boundingRect().toRect(); }

}  // namespace

// The geometry, its two rectangles and the status are held by reference and the debug images by
// pointer, so they must outlive the processor. The flags get a placeholder in the initializer
// list, since the options they derive from are copied only in the body.
OutputProcessor::OutputProcessor(const OutputGeometry& geometry, const PageId& pageId,
                                 const Params& params, std::shared_ptr<Settings> settings,
                                 const FilterData& data, const TaskStatus& status,
                                 DebugImages* debugImages)
    : m_geometry(geometry),
      m_outputRect(geometry.outputRect()),
      m_contentRect(geometry.contentRect()),
      m_pageId(pageId),
      m_settings(std::move(settings)),
      m_flags(ColorParams(), SplittingOptions()),
      m_status(status),
      m_debugImages(debugImages) {
  m_processingParams = m_settings->getProcessingParams(m_pageId);
  m_dpi = params.dpi;
  m_colorParams = params.colorParams;
  m_splittingOptions = params.splittingOptions;
  m_pictureShapeOptions = params.pictureShapeOptions;
  m_dewarpingOptions = params.dewarpingOptions;
  m_despeckleLevel = params.despeckleLevel;
  // Needs both option sets copied above, and must come before layOutAreas(), which reads the
  // offcut and margin flags.
  m_flags = RenderFlags(m_colorParams, m_splittingOptions);
  m_blackOnWhite = params.blackOnWhite;
  layOutAreas();
  // The source images stay null on a blank page; process() returns before it would touch them.
  if (m_blank) return;
  // Must run before the images are loaded, because the settled polarity decides whether they are
  // inverted.
  settleBlackOnWhite(data);
  m_graySource = data.grayImage();
  m_source = data.origImage();
  if (!m_blackOnWhite) {
    m_graySource = m_graySource.inverted();
    // A deep copy, so the inversion cannot reach the image held by the filter data.
    m_source = m_source.copy();
    m_source.invertPixels();
  }
  m_isColor = !m_source.allGray();
}

// Works from the output rectangle inwards to crop area, content area and working rectangle, then
// maps the areas back to the source. Each step uses the one before, so the order matters.
void OutputProcessor::layOutAreas() {
  const ImageTransformation& xform = m_geometry.xform();
  // At least one pixel each way, so that even a page of no size yields a valid blank image.
  m_outputSize = m_outputRect.size().expandedTo(QSize(1, 1));
  m_cropArea = m_flags.fillOffcut() ? xform.resultingPreCropArea()
                                    : xform.transform()
                                          .map(QPolygonF(xform.sourceRect()))
                                          .intersected(QPolygonF(QRectF(m_outputRect)));
  // With margins to be filled, content ends at the content rectangle; otherwise it may reach the
  // edge of the whole output.
  m_contentArea = m_cropArea.intersected(
      QPolygonF(QRectF(m_flags.fillMargins() ? m_contentRect : m_outputRect)));
  m_contentBox = roundedBoundingBox(m_contentArea);
  // Clipped to the rounded box before its corners are rounded, so the polygon and the box describe
  // the same pixels.
  m_contentArea =
      imageproc::PolygonUtils::round(m_contentArea.intersected(QPolygonF(QRectF(m_contentBox))));
  if (m_contentBox.isEmpty()) {
    m_blank = true;
    return;
  }
  m_outputCropArea = m_cropArea.intersected(QPolygonF(QRectF(m_outputRect)));
  // A margin of 20 pixels at 300 dpi around the content, in whole pixels.
  const int margin = m_dpi.vertical() * 20 / 300;
  // At 600 dpi the margin is 600 * 20 / 300 = 40 pixels, at 200 dpi 13, the fraction dropped. The
  // crop area cuts it off, so near the paper's edge it can be narrower.
  m_workingRect = m_cropArea.boundingRect()
                      .intersected(QRectF(m_contentBox).adjusted(-margin, -margin, margin, margin))
                      .toRect();
  const QPointF origin = m_workingRect.topLeft();
  // Relative to the working rectangle's corner: a content box at (100, 150) with a full margin of
  // 40 has its working rectangle at (60, 110) and lands at (40, 40).
  m_contentBoxWorking = m_contentBox.translated(-m_workingRect.topLeft());
  m_contentAreaWorking = m_contentArea.translated(-origin);
  m_outputCropAreaWorking = m_outputCropArea.translated(-origin);
  const QTransform& inverse = xform.inverseTransform();
  // Source versions of the areas, for steps that read the untransformed page, such as measuring
  // its background colour.
  m_cropAreaSource = inverse.map(m_cropArea);
  m_contentAreaSource = inverse.map(m_contentArea);
  m_outputCropAreaSource = inverse.map(m_outputCropArea);
}

// Takes over the detected polarity only if detection is on both in general and for output, and the
// user has not set the polarity by hand. The store is written only on a real change.
void OutputProcessor::settleBlackOnWhite(const FilterData& data) {
  const ApplicationSettings& app = ApplicationSettings::getInstance();
  if (!app.isBlackOnWhiteDetectionEnabled() || !app.isBlackOnWhiteDetectionOutputEnabled() ||
      m_processingParams.blackOnWhiteSetManually) {
    return;
  }
  if (data.isBlackOnWhite() == m_blackOnWhite) return;
  m_blackOnWhite = data.isBlackOnWhite();
  // The flag alone, so the user's changes made since the params were read stay.
  m_settings->setBlackOnWhite(m_pageId, m_blackOnWhite);
}

// Looks only inside the output crop area, so what lies beyond it cannot sway the result. The
// images may already be inverted, so for dark paper this is the inverted colour, matching the
// pixels it will be used with.
QColor OutputProcessor::sourceBackgroundColor() const {
  return imageproc::BackgroundColorCalculator::dominantBackgroundColor(
      m_isColor ? m_source : m_graySource.toQImage(), m_outputCropAreaSource);
}

std::unique_ptr<OutputImage> OutputProcessor::process(ZoneSet& pictureZones,
                                                      const ZoneSet& fillZones,
                                                      dewarping::DistortionModel& distortionModel,
                                                      double depthPerception, BinaryImage* automask,
                                                      BinaryImage* speckles) {
  // Zones, model, automask and speckles are left as the caller passed them.
  if (m_blank) {
    return OutputImageBuilder()
        .setImage(BinaryImage(m_outputSize, imageproc::WHITE).toQImage())
        .build();
  }
  // Set before either path starts, because both the resampling and the dewarping fill uncovered
  // areas with it.
  m_backgroundColor = sourceBackgroundColor();
  // Automatic and marginal modes build their own model, so the one passed in need not be valid.
  // Manual mode depends on it, and with an invalid one the page is rendered flat.
  const DewarpingOptions::Mode mode = m_dewarpingOptions.dewarpingMode();
  if (mode == DewarpingOptions::Auto || mode == DewarpingOptions::Marginal ||
      (mode == DewarpingOptions::Manual && distortionModel.isValid())) {
    return processDewarped(pictureZones, fillZones, distortionModel, depthPerception, automask,
                           speckles);
  }
  return processPlain(pictureZones, fillZones, automask, speckles);
}

QImage OutputProcessor::transformedInput(bool normalize) const {
  const QTransform& xform = m_geometry.xform().transform();
  const OutsideFill outside(OutsideFill::Color, m_backgroundColor.rgba());
  QImage result;
  if (normalize) {
    const GrayImage normalized =
        normalizeIlluminationGray(m_graySource, m_cropAreaSource, xform, m_workingRect);
    if (m_isColor) {
      result = imageproc::transform(m_source, xform, m_workingRect, outside);
      // The colour image was resampled with the same transform and rectangle as the normalized
      // grey one, so the pixels correspond; it keeps its colours and takes its brightness from the
      // grey.
      imageproc::adjustBrightnessGrayscale(result, normalized.toQImage());
    } else {
      result = normalized.toQImage();
    }
  } else if (m_isColor) {
    result = imageproc::transform(m_source, xform, m_workingRect, outside);
  } else {
    result = imageproc::transformToGray(m_graySource.toQImage(), xform, m_workingRect, outside)
                 .toQImage();
  }
  m_status.throwIfCancelled();
  return result;
}

BinaryImage OutputProcessor::binarize(const QImage& image) const {
  // An image that is already one bit deep has only two levels, so any middle threshold separates
  // them and the chosen method is skipped.
  if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
    return BinaryImage(image, BinaryThreshold(128));
  }
  const BlackWhiteOptions& bw = m_colorParams.blackWhiteOptions;
  const QSize window(bw.windowSize, bw.windowSize);
  switch (bw.binarizationMethod) {
    case BlackWhiteOptions::Sauvola:
      return imageproc::binarizeSauvola(image, window, bw.sauvolaCoef);
    case BlackWhiteOptions::Wolf:
      return imageproc::binarizeWolf(image, window, uint8_t(bw.wolfLowerBound),
                                     uint8_t(bw.wolfUpperBound), bw.wolfCoef);
    case BlackWhiteOptions::Otsu:
      break;
  }
  const int otsu = BinaryThreshold::otsuThreshold(imageproc::GrayscaleHistogram(image));
  // An Otsu value of 210 with an adjustment of 30 gives 240 and is held at 225; 35 with -20 gives
  // 15 and is raised to 30.
  const int threshold = std::clamp(otsu + bw.thresholdAdj, kMinOtsuThreshold, kMaxOtsuThreshold);
  return BinaryImage(image, BinaryThreshold(threshold));
}

BinaryImage OutputProcessor::binarizeWithMask(const QImage& image, const BinaryImage& mask) const {
  BinaryImage result = binarize(image);
  imageproc::rasterOp<imageproc::RopAnd<imageproc::RopSrc, imageproc::RopDst>>(result, mask);
  return result;
}

QImage OutputProcessor::savGolSmooth(const QImage& image) const {
  // The coarser axis decides: 300 by 600 dpi counts as 300 and gets window 7, degree 4. Up to 200
  // dpi it is window 5, degree 3; above 400 up to 800 window 11, degree 4; beyond that window 11,
  // degree 2.
  const int dpi = std::min(m_dpi.horizontal(), m_dpi.vertical());
  int window = 11;
  int degree = 2;
  if (dpi <= 200) {
    window = 5;
    degree = 3;
  } else if (dpi <= 400) {
    window = 7;
    degree = 4;
  } else if (dpi <= 800) {
    degree = 4;
  }
  return imageproc::savGolFilter(image, QSize(window, window), degree, degree).toQImage();
}

QColor OutputProcessor::marginFillColor() const {
  if (m_flags.binarize() && !m_flags.originalBackground()) return Qt::white;
  if (m_colorParams.colorGrayscaleOptions.fillingColor == ColorGrayscaleOptions::White) {
    // Light content on dark paper is inverted back at the end: its margins end up white.
    return m_blackOnWhite ? Qt::white : Qt::black;
  }
  // In the same polarity as the working images, so inverting the page back at the end also
  // restores the paper's real colour.
  return m_backgroundColor;
}

void OutputProcessor::composeMixed(QImage& image, const BinaryImage& content,
                                   const BinaryImage& pictureMask) const {
  if (m_flags.segmentColors()) {
    QImage segmented = segmentColors(content, image);
    if (m_flags.posterize()) segmented = posterize(segmented, m_backgroundColor);
    // The segmented colours are brought to the page image's format before the two are combined.
    if (segmented.format() != image.format()) segmented = segmented.convertToFormat(image.format());
    // With the original background kept, the content is laid over the whole image without the
    // picture mask; otherwise the mask decides which parts the content replaces.
    if (m_flags.originalBackground()) {
      imageproc::combineImages(image, segmented);
    } else {
      imageproc::combineImages(image, segmented, pictureMask);
    }
  } else if (m_flags.originalBackground()) {
    imageproc::combineImages(image, content);
  } else {
    imageproc::combineImages(image, content, pictureMask);
  }
  addDebug(image, "combined");
  // Runs on the combined image. The mask is black everywhere but on the ink when the original
  // background is kept, and otherwise black over the pictures.
  reserveBlackAndWhite(image,
                       m_flags.originalBackground() ? content.inverted() : pictureMask.inverted());
  m_status.throwIfCancelled();
}

std::unique_ptr<OutputImage> OutputProcessor::assembleOutput(
    OutputImageBuilder& builder, const QImage& image, const BinaryImage& pictureMask,
    const BinaryImage& foregroundLayer) const {
  QImage result = image;
  // Binarized pages are left out here: composeMixed() posterizes their segmented colours before
  // they are combined.
  if (m_flags.posterize() && !m_flags.binarize()) result = posterize(result, Qt::white);
  if (m_flags.splitOutput()) {
    builder.setForegroundType(!m_flags.binarize()       ? ForegroundType::Color
                              : m_flags.segmentColors() ? ForegroundType::Indexed
                                                        : ForegroundType::BlackWhite);
    // With the original background kept, the ink itself is the foreground and the inverted picture
    // mask marks the background; otherwise the picture mask alone separates the layers.
    if (m_flags.originalBackground()) {
      builder.setForegroundMask(foregroundLayer);
      builder.setBackgroundMask(pictureMask.inverted());
    } else {
      builder.setForegroundMask(pictureMask);
    }
  }
  return builder.setImage(result).build();
}

void OutputProcessor::addDebug(const QImage& image, const char* label) const {
  if (m_debugImages) m_debugImages->add(image, label);
}

void OutputProcessor::addDebug(const BinaryImage& image, const char* label) const {
  if (m_debugImages) m_debugImages->add(image, label);
}

std::unique_ptr<OutputImage> renderOutputPage(
    const OutputGeometry& geometry, const TaskStatus& status, const FilterData& data,
    ZoneSet& pictureZones, const ZoneSet& fillZones, dewarping::DistortionModel& distortionModel,
    double depthPerception, BinaryImage* automask, BinaryImage* speckles, DebugImages* debugImages,
    const PageId& pageId, const Params& params, std::shared_ptr<Settings> settings) {
  OutputProcessor processor(geometry, pageId, params, std::move(settings), data, status,
                            debugImages);
  std::unique_ptr<OutputImage> image = processor.process(pictureZones, fillZones, distortionModel,
                                                         depthPerception, automask, speckles);
  // Set here, after both paths and the blank page have come together, so that no result leaves
  // without its resolution.
  image->setDpm(DotsPerMeter(params.dpi));
  return image;
}

}  // namespace output
