#pragma once

#include <QPolygonF>
#include <QRect>
#include <QSize>

#include "core/Dpi.h"
#include "dewarping/DistortionModel.h"
#include "output/ColorParams.h"
#include "output/DepthPerception.h"
#include "output/DewarpingOptions.h"
#include "output/PictureShapeOptions.h"
#include "output/ProcessingParams.h"
#include "output/SplittingOptions.h"

class ImageTransformation;

namespace output {

// What an output image was rendered from, to tell whether a stored file still stands for the
// page's current parameters.
class OutputImageParams {
 public:
  // The linear part of the page's transformation before the output scaling.
  struct TransformCoefficients {
    double m11 = 0;
    double m12 = 0;
    double m21 = 0;
    double m22 = 0;
  };

  // `xform` already scaled to the output resolution.
  OutputImageParams(const QSize& outputImageSize, const QRect& contentRect,
                    ImageTransformation xform, const Dpi& dpi, const ColorParams& colorParams,
                    const SplittingOptions& splittingOptions,
                    const DewarpingOptions& dewarpingOptions,
                    const dewarping::DistortionModel& distortionModel,
                    const DepthPerception& depthPerception, double despeckleLevel,
                    const PictureShapeOptions& pictureShapeOptions,
                    const ProcessingParams& processingParams, bool blackOnWhite);
  // Children and attributes by name, whatever their order; absent ones read as their
  // readers' empty values.
  explicit OutputImageParams(const QDomElement& element);

  QDomElement toXml(QDomDocument& doc, const QString& name) const;

  // This is the stored record, `candidate` the one of the current parameters.
  bool matches(const OutputImageParams& candidate) const;

  const QSize& outputImageSize() const { return m_outputImageSize; }
  const QRect& contentRect() const { return m_contentRect; }
  const QPolygonF& cropArea() const { return m_cropArea; }
  const TransformCoefficients& transformCoefficients() const { return m_coefficients; }
  const Dpi& dpi() const { return m_dpi; }
  const ColorParams& colorParams() const { return m_colorParams; }
  const SplittingOptions& splittingOptions() const { return m_splittingOptions; }
  const PictureShapeOptions& pictureShapeOptions() const { return m_pictureShapeOptions; }
  const dewarping::DistortionModel& distortionModel() const { return m_distortionModel; }
  void setDistortionModel(const dewarping::DistortionModel& model) { m_distortionModel = model; }
  const DepthPerception& depthPerception() const { return m_depthPerception; }
  const DewarpingOptions& dewarpingOptions() const { return m_dewarpingOptions; }
  double despeckleLevel() const { return m_despeckleLevel; }
  const ProcessingParams& processingParams() const { return m_processingParams; }
  void setProcessingParams(const ProcessingParams& params) { m_processingParams = params; }
  bool blackOnWhite() const { return m_blackOnWhite; }
  void setBlackOnWhite(bool blackOnWhite) { m_blackOnWhite = blackOnWhite; }

 private:
  bool colorOptionsMatch(const OutputImageParams& candidate) const;

  QSize m_outputImageSize;
  QRect m_contentRect;
  QPolygonF m_cropArea;
  TransformCoefficients m_coefficients;
  Dpi m_dpi;
  ColorParams m_colorParams;
  SplittingOptions m_splittingOptions;
  PictureShapeOptions m_pictureShapeOptions;
  dewarping::DistortionModel m_distortionModel;
  DepthPerception m_depthPerception;
  DewarpingOptions m_dewarpingOptions;
  double m_despeckleLevel = 0;
  ProcessingParams m_processingParams;
  bool m_blackOnWhite = true;
};

}  // namespace output
