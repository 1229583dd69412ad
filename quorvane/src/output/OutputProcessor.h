#pragma once

#include <QColor>
#include <QPolygonF>
#include <QRect>
#include <memory>

#include "core/PageId.h"
#include "imaging/BinaryImage.h"
#include "imaging/GrayImage.h"
#include "output/OutputGeometry.h"
#include "output/Params.h"
#include "output/ProcessingParams.h"
#include "output/RenderFlags.h"
#include "zones/ZoneSpline.h"

class DebugImages;
class FilterData;
class TaskStatus;
class ZoneSet;

namespace output {

class OutputImage;
class OutputImageBuilder;
class Settings;

// Renders one page into its output image, once: black and white, colour or grey, or mixed,
// flat or dewarped, by the page's parameters as the caller read them. All heavy work happens on
// images of the working rectangle (the content box and a margin, in output coordinates).
// Runs on the calling thread; only the store's calls lock.
class OutputProcessor {
 public:
  // Renders by `params` as the caller read them; the store gives the processing params and
  // takes back what the rendering finds.
  OutputProcessor(const OutputGeometry& geometry, const PageId& pageId, const Params& params,
                  std::shared_ptr<Settings> settings, const FilterData& data,
                  const TaskStatus& status, DebugImages* debugImages);

  // The picture zones gain or lose automatic zones; the model is replaced by the one an
  // automatic or marginal dewarping builds. The automask and speckles images are filled when
  // given.
  std::unique_ptr<OutputImage> process(ZoneSet& pictureZones, const ZoneSet& fillZones,
                                       dewarping::DistortionModel& distortionModel,
                                       double depthPerception, imageproc::BinaryImage* automask,
                                       imageproc::BinaryImage* speckles);
  std::unique_ptr<OutputImage> processPlain(ZoneSet& pictureZones, const ZoneSet& fillZones,
                                            imageproc::BinaryImage* automask,
                                            imageproc::BinaryImage* speckles);
  std::unique_ptr<OutputImage> processDewarped(ZoneSet& pictureZones, const ZoneSet& fillZones,
                                               dewarping::DistortionModel& distortionModel,
                                               double depthPerception,
                                               imageproc::BinaryImage* automask,
                                               imageproc::BinaryImage* speckles);

  // The source resampled into the working rectangle, normalised for illumination when asked.
  QImage transformedInput(bool normalize) const;
  // Otsu (with the threshold adjustment, kept within 30..225), Sauvola or Wolf.
  imageproc::BinaryImage binarize(const QImage& image) const;
  // Black only where the mask is black too.
  imageproc::BinaryImage binarizeWithMask(const QImage& image,
                                          const imageproc::BinaryImage& mask) const;
  // Savitzky-Golay smoothing with a window for the resolution.
  QImage savGolSmooth(const QImage& image) const;

  // Finishing steps.
  imageproc::GrayImage normalizeIlluminationGray(const imageproc::GrayImage& graySource,
                                                 const QPolygonF& areaSource,
                                                 const QTransform& xform,
                                                 const QRect& targetRect) const;
  void smoothEdges(imageproc::BinaryImage& image) const;
  void applyDespeckle(imageproc::BinaryImage& image, const QRect& imageRect,
                      const QRect& despeckleArea, imageproc::BinaryImage* speckles) const;
  QImage segmentColors(const imageproc::BinaryImage& content, const QImage& image) const;
  QImage posterize(const QImage& image, const QColor& reference) const;
  // The image to binarize: smoothed first when the options ask for it.
  QImage smoothedForBinarization(const QImage& image) const;
  // Mixed pages, both paths: the content of `image` (of `imageRect`) in black and white where
  // the mask is black, smoothed and despeckled as asked.
  imageproc::BinaryImage binarizeMixedContent(QImage image,
                                              const imageproc::BinaryImage& contentMask,
                                              const char* debugLabel, const QRect& imageRect,
                                              imageproc::BinaryImage* speckles) const;
  // Pure black-and-white pages, both paths' tail: the content with its colours segmented over
  // `colour` when asked (else `colour` is unused), inverted back for light content on dark
  // paper, the fill zones painted.
  std::unique_ptr<OutputImage> finishBlackAndWhite(imageproc::BinaryImage content, QImage colour,
                                                   const ZoneSet& fillZones,
                                                   const ZoneSpline::PointMapper& toOutput) const;
  // Every other page, both paths' tail: the page image inverted back, the fill zones painted
  // (mixed pages by their picture mask), the foreground layer cut to the fill zones and the
  // mask, and the layers assembled.
  std::unique_ptr<OutputImage> finishLayered(QImage& image, const ZoneSet& fillZones,
                                             const ZoneSpline::PointMapper& toOutput,
                                             const imageproc::BinaryImage& pictureMask,
                                             imageproc::BinaryImage& foregroundLayer) const;

  // Picture mask of mixed pages (black: black-and-white content, white: pictures).
  void detectPictures(imageproc::BinaryImage& mask, ZoneSet& pictureZones,
                      const imageproc::GrayImage& grayWorking);
  void applyPictureZones(imageproc::BinaryImage& mask, const QRect& maskRect,
                         const ZoneSet& pictureZones) const;
  imageproc::BinaryImage estimatePictureMask(const imageproc::GrayImage& image) const;
  imageproc::GrayImage computePictureMask(const imageproc::GrayImage& image) const;

  // Dewarping models in source coordinates.
  dewarping::DistortionModel buildAutoDistortionModel(const imageproc::GrayImage& grayWorking,
                                                      const QTransform& workingToSource) const;
  dewarping::DistortionModel buildMarginalDistortionModel() const;
  void setFlatDistortionModel(dewarping::DistortionModel& model) const;
  QImage dewarpImage(const QTransform& curveTransform, const QImage& image,
                     const QTransform& domainTransform, const dewarping::DistortionModel& model,
                     double depthPerception, const QColor& background) const;

  bool isBlank() const { return m_blank; }
  bool blackOnWhite() const { return m_blackOnWhite; }
  const RenderFlags& renderFlags() const { return m_flags; }
  const QRect& workingRect() const { return m_workingRect; }
  const QRect& contentBox() const { return m_contentBox; }

 private:
  void layOutAreas();
  void settleBlackOnWhite(const FilterData& data);
  QColor sourceBackgroundColor() const;
  // White for pure black-and-white content, else by the filling colour option.
  QColor marginFillColor() const;
  // Mixed pages: content r and picture mask q combined into the page image e.
  void composeMixed(QImage& image, const imageproc::BinaryImage& content,
                    const imageproc::BinaryImage& pictureMask) const;
  std::unique_ptr<OutputImage> assembleOutput(OutputImageBuilder& builder, const QImage& image,
                                              const imageproc::BinaryImage& pictureMask,
                                              const imageproc::BinaryImage& foregroundLayer) const;
  void addDebug(const QImage& image, const char* label) const;
  void addDebug(const imageproc::BinaryImage& image, const char* label) const;

  const OutputGeometry& m_geometry;
  const QRect& m_outputRect;
  const QRect& m_contentRect;
  PageId m_pageId;
  std::shared_ptr<Settings> m_settings;
  Dpi m_dpi;
  ColorParams m_colorParams;
  SplittingOptions m_splittingOptions;
  PictureShapeOptions m_pictureShapeOptions;
  DewarpingOptions m_dewarpingOptions;
  double m_despeckleLevel;
  ProcessingParams m_processingParams;
  RenderFlags m_flags;

  // Output coordinates unless named otherwise.
  QPolygonF m_cropArea;
  QPolygonF m_contentArea;
  QRect m_contentBox;
  QPolygonF m_outputCropArea;
  QSize m_outputSize;
  QRect m_workingRect;
  QRect m_contentBoxWorking;
  QPolygonF m_contentAreaWorking;
  QPolygonF m_outputCropAreaWorking;
  QPolygonF m_cropAreaSource;
  QPolygonF m_contentAreaSource;
  QPolygonF m_outputCropAreaSource;

  bool m_blank = false;
  bool m_blackOnWhite = true;
  // Both inverted for light content on dark paper, so everything after works on dark ink.
  QImage m_source;
  imageproc::GrayImage m_graySource;
  bool m_isColor = false;
  const TaskStatus& m_status;
  DebugImages* m_debugImages;
  QColor m_backgroundColor = Qt::white;
};

// The output task's one entry: renders the page and gives the result the output resolution.
std::unique_ptr<OutputImage> renderOutputPage(
    const OutputGeometry& geometry, const TaskStatus& status, const FilterData& data,
    ZoneSet& pictureZones, const ZoneSet& fillZones, dewarping::DistortionModel& distortionModel,
    double depthPerception, imageproc::BinaryImage* automask, imageproc::BinaryImage* speckles,
    DebugImages* debugImages, const PageId& pageId, const Params& params,
    std::shared_ptr<Settings> settings);

}  // namespace output
