/*
 * Renders a page in one pass from the source image to the finished picture, without zones or
 * layers. render() works out the page area and picks one of two paths by colour mode:
 * black-and-white pages are turned grey, evened out, thresholded and despeckled, the others are
 * evened out and posterized as their options ask. Both share the illumination step, which edits
 * the image in place. Cancellation is checked between steps and leaves by exception, so no partial
 * image is returned.
 */
#include "output/PageRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "core/DebugImages.h"
#include "core/FilterData.h"
#include "core/TaskStatus.h"
#include "imaging/BackgroundEstimation.h"
#include "imaging/Binarize.h"
#include "imaging/BinaryThreshold.h"
#include "imaging/Despeckle.h"
#include "imaging/Posterizer.h"
#include "imaging/ScaleToGray.h"
#include "imaging/Transform.h"

namespace output {

namespace {

constexpr QRgb kWhite = 0xffffffff;
// The paper's illumination is estimated on a copy at most this wide: it is a smooth surface.
constexpr int kIlluminationWidth = 600;

// Divides the page by its paper's illumination, so unevenly lit paper comes out evenly light.
void normalizeIllumination(QImage& image, const TaskStatus& status, DebugImages* debugImages) {
  const imageproc::GrayImage gray(image);
  const double scale = std::min(1.0, double(kIlluminationWidth) / gray.width());
  // A page of 2400 x 3600 has scale 0.25 and is estimated at 600 x 900; a page narrower than 600
  // is not enlarged. The lower bound of 1 keeps a very flat page from losing its height.
  const QSize small(std::max(1, int(gray.width() * scale)),
                    std::max(1, int(gray.height() * scale)));
  // The surface is rendered at full page size, so the loops below can look up the paper level
  // under each pixel.
  const imageproc::GrayImage background =
      imageproc::estimateBackground(imageproc::scaleToGray(gray, small), QPolygonF(), status,
                                    debugImages)
          .render(image.size());
  status.throwIfCancelled();
  // Grey pages as levels (an identity palette), everything else as 32-bit colour.
  const bool isGray = image.depth() <= 8 && image.isGrayscale();
  if (isGray) {
    image = gray.toQImage().copy();
  } else if (image.depth() != 32) {
    image = image.convertToFormat(QImage::Format_RGB32);
  }
  // 150 on paper of 200 becomes 191; 210 on the same paper would be 267 and is held at 255. Paper
  // of 0 counts as 1 to avoid dividing by zero.
  const auto lift = [](int value, int paper) {
    return std::min(255, value * 255 / std::max(paper, 1));
  };
  for (int y = 0; y < image.height(); ++y) {
    const uint8_t* paper = background.data() + y * background.stride();
    if (isGray) {
      uint8_t* line = image.scanLine(y);
      for (int x = 0; x < image.width(); ++x) line[x] = uint8_t(lift(line[x], paper[x]));
    } else {
      // The three channels are divided by the same grey level, so the hue is kept, apart from
      // rounding, until a channel reaches 255. Alpha is carried over.
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        line[x] = qRgba(lift(qRed(line[x]), paper[x]), lift(qGreen(line[x]), paper[x]),
                        lift(qBlue(line[x]), paper[x]), qAlpha(line[x]));
      }
    }
  }
}

imageproc::BinaryImage binarize(const QImage& gray, const BlackWhiteOptions& options) {
  // A window of 0 or less from the options is raised to one pixel.
  const int window = std::max(1, options.windowSize);
  switch (options.binarizationMethod) {
    case BlackWhiteOptions::Sauvola:
      return imageproc::binarizeSauvola(gray, QSize(window, window), options.sauvolaCoef);
    case BlackWhiteOptions::Wolf:
      // The bounds are clamped before the cast, which would otherwise wrap: 256 would become 0.
      return imageproc::binarizeWolf(
          gray, QSize(window, window), uint8_t(std::clamp(options.wolfLowerBound, 0, 255)),
          uint8_t(std::clamp(options.wolfUpperBound, 0, 255)), options.wolfCoef);
    // Any method but the two windowed ones uses the global threshold below.
    default:
      break;
  }
  // A positive adjustment lifts the threshold: more of the page turns black.
  const int threshold = std::clamp(
      int(imageproc::BinaryThreshold::otsuThreshold(gray)) + options.thresholdAdjustment, 0, 255);
  // With an Otsu threshold of 120 and an adjustment of 20, the page is cut at 140.
  return imageproc::BinaryImage(gray, imageproc::BinaryThreshold(threshold));
}

QImage renderBlackWhite(const TaskStatus& status, const FilterData& data,
                        const ImageTransformation& xform, const QRect& area, const Params& params,
                        DebugImages* debugImages) {
  QImage gray =
      imageproc::transformToGray(data.origImage(), xform.transform(), area,
                                 imageproc::OutsideFill(imageproc::OutsideFill::Color, kWhite))
          .toQImage();
  // Thresholding turns the darker side black, so light text on dark paper is inverted first.
  if (!params.blackOnWhite) gray.invertPixels();
  if (params.colorParams.blackWhiteOptions.normalizeIllumination) {
    normalizeIllumination(gray, status, debugImages);
  }
  imageproc::BinaryImage bw = binarize(gray, params.colorParams.blackWhiteOptions);
  status.throwIfCancelled();
  if (debugImages) debugImages->add(bw, "binarized");
  // Level 0, or a resolution below 2 on either axis, leaves the thresholded image as it is.
  if (params.despeckleLevel > 0 && params.dpi.horizontal() >= 2 && params.dpi.vertical() >= 2) {
    imageproc::despeckleInPlace(bw, params.dpi, params.despeckleLevel, status, debugImages);
  }
  return bw.toQImage();
}

QImage renderColor(const TaskStatus& status, const FilterData& data,
                   const ImageTransformation& xform, const QRect& area, const Params& params,
                   DebugImages* debugImages) {
  QImage image =
      imageproc::transform(data.origImage(), xform.transform(), area,
                           imageproc::OutsideFill(imageproc::OutsideFill::Color, kWhite));
  if (params.colorParams.colorGrayscaleOptions.normalizeIlluminationColor) {
    normalizeIllumination(image, status, debugImages);
  }
  const PosterizationOptions& posterization =
      params.colorParams.colorGrayscaleOptions.posterizationOptions;
  // Levels below two posterize nothing (a record read without its options has level 0).
  if (posterization.enabled && posterization.level >= 2 && posterization.level <= 255) {
    // The posterizer is given indexed or 32-bit images only; other formats are converted first.
    if (image.format() != QImage::Format_Indexed8 && image.depth() != 32) {
      image = image.convertToFormat(QImage::Format_RGB32);
    }
    image = imageproc::Posterizer(uint32_t(posterization.level), posterization.normalizationEnabled,
                                  posterization.forceBlackAndWhite, 0, 255)
                .posterize(image);
  }
  return image;
}

}  // namespace

// Throws if the area is empty or the task is cancelled; the caller gets a finished image or an
// exception.
QImage PageRenderer::render(const TaskStatus& status, const FilterData& data,
                            const ImageTransformation& xform, const Params& params,
                            DebugImages* debugImages) {
  // The area is rounded to whole pixels, so a sliver narrower than half a pixel can end up empty
  // and is refused below.
  const QRect area = xform.resultingRect().toRect();
  if (area.isEmpty()) {
    throw std::runtime_error("output: the page has no area to render");
  }
  QImage image = params.colorParams.colorMode == ColorParams::BlackWhite
                     ? renderBlackWhite(status, data, xform, area, params, debugImages)
                     : renderColor(status, data, xform, area, params, debugImages);
  status.throwIfCancelled();
  // Set last, because the steps before may replace the image and its resolution with it. 300 dpi
  // is stored as about 11811 dots per metre.
  const DotsPerMeter dpm(params.dpi);
  image.setDotsPerMeterX(dpm.horizontal());
  image.setDotsPerMeterY(dpm.vertical());
  return image;
}

}  // namespace output
