// The page processor's dewarped path: the page flattened through a cylindrical model of its
// top and bottom curves, then finished like a flat page.

#include <cmath>
#include <stdexcept>

#include "core/TaskStatus.h"
#include "dewarping/CylindricalMapper.h"
#include "dewarping/DewarpingPointMapper.h"
#include "dewarping/DistortionModelBuilder.h"
#include "dewarping/RasterDewarper.h"
#include "dewarping/TextLineFinder.h"
#include "dewarping/TopBottomEdgeFinder.h"
#include "imaging/AdjustBrightness.h"
#include "imaging/BackgroundColorCalculator.h"
#include "imaging/BinaryThreshold.h"
#include "imaging/Grayscale.h"
#include "imaging/GrayscaleHistogram.h"
#include "imaging/OrthogonalRotation.h"
#include "imaging/RasterOp.h"
#include "imaging/SkewFinder.h"
#include "imaging/Transform.h"
#include "math/XSpline.h"
#include "output/CurveEndAdjustments.h"
#include "output/FinishingOperations.h"
#include "output/OutputImage.h"
#include "output/OutputImageBuilder.h"
#include "output/OutputProcessor.h"
#include "output/RotationAboutCenter.h"
#include "output/Settings.h"
#include "zones/ZoneSet.h"

namespace output {

using dewarping::Curve;
using dewarping::DistortionModel;
using imageproc::BinaryImage;
using imageproc::BinaryThreshold;
using imageproc::GrayImage;
using imageproc::OutsideFill;

namespace {

// Skew below this confidence is not corrected after dewarping.
constexpr double kMinPostDeskewConfidence = 2.0;
constexpr int kMarginalDarkThreshold = 64;

// Moves copies of the model's curves by xform, leaving the model in source coordinates. The result
// must match the coordinates of the image to be dewarped: identity for the source,
// source-to-working for a working image.
dewarping::CylindricalMapper makeCylindricalMapper(const DistortionModel& model,
                                                   const QTransform& xform,
                                                   double depthPerception) {
  std::vector<QPointF> top = model.topCurve().polyline();
  std::vector<QPointF> bottom = model.bottomCurve().polyline();
  if (!xform.isIdentity()) {
    for (QPointF& p : top) p = xform.map(p);
    for (QPointF& p : bottom) p = xform.map(p);
  }
  return dewarping::CylindricalMapper(top, bottom, depthPerception);
}

}  // namespace

// Makes a model that bends nothing: two straight lines along the top and bottom of the content
// rectangle, mapped to the source. It is the fallback wherever no usable curves are found.
void OutputProcessor::setFlatDistortionModel(DistortionModel& model) const {
  QPolygonF corners;
  if (m_contentRect.isEmpty()) {
    const QPointF c = m_contentRect.topLeft();
    // An empty rectangle would give coinciding corners and lines of no length, so a one-pixel
    // square around its corner stands in: (100, 200) gives 99.5 to 100.5 by 199.5 to 200.5.
    corners = QPolygonF(QRectF(c - QPointF(0.5, 0.5), QSizeF(1, 1)));
  } else {
    corners = QPolygonF(QRectF(m_contentRect));
  }
  const QPolygonF source = m_geometry.xform().inverseTransform().map(corners);
  model.setTopCurve(Curve(std::vector<QPointF>{source[0], source[1]}));
  // A rectangle's corners run clockwise from the top left, so the bottom line goes from 3 to 2 to
  // run left to right like the top one.
  model.setBottomCurve(Curve(std::vector<QPointF>{source[3], source[2]}));
}

// curveTransform takes the model from source to image coordinates, and domainTransform goes on
// from there to the output. The result has the size of the output rectangle in either case.
QImage OutputProcessor::dewarpImage(const QTransform& curveTransform, const QImage& image,
                                    const QTransform& domainTransform, const DistortionModel& model,
                                    double depthPerception, const QColor& background) const {
  const dewarping::CylindricalMapper mapper =
      makeCylindricalMapper(model, curveTransform, depthPerception);
  const QRect domain =
      model.modelDomain(mapper, curveTransform * domainTransform, QRectF(m_outputRect)).toRect();
  // With no domain there is nothing to map, so the page comes out white, whatever background was
  // asked for.
  if (domain.isEmpty()) {
    QImage white(m_outputRect.size(), QImage::Format_Indexed8);
    white.setColorTable(imageproc::grayPalette());
    white.fill(255);
    return white;
  }
  return dewarping::RasterDewarper::dewarp(image, m_outputRect.size(), mapper, QRectF(domain),
                                           background);
}

DistortionModel OutputProcessor::buildAutoDistortionModel(const GrayImage& grayWorking,
                                                          const QTransform& workingToSource) const {
  dewarping::DistortionModelBuilder builder(QPointF(0, 1));
  dewarping::TextLineFinder::trace(grayWorking.toQImage(), m_dpi, m_contentBoxWorking, builder,
                                   m_status, m_debugImages);
  // The text lines were traced in working coordinates. They must be moved to the source before the
  // edge finder adds its curves, which come from the full source image.
  builder.transform(workingToSource);
  dewarping::TopBottomEdgeFinder::trace(m_graySource.toQImage(), builder.verticalBounds(), builder,
                                        m_status, m_debugImages);
  const QImage background = m_graySource.toQImage();
  DistortionModel model = builder.buildModel(m_debugImages, &background);
  if (!model.isValid()) setFlatDistortionModel(model);

  alignOuterCurveEnds(model,
                      m_geometry.xform().preRotation().transform(QSizeF(m_graySource.size())),
                      m_pageId.subPage() == PageId::Right);
  return model;
}

DistortionModel OutputProcessor::buildMarginalDistortionModel() const {
  // The source is split into dark and light so that the curves can be snapped to the border
  // between them.
  const BinaryImage dark(m_graySource.toQImage(), BinaryThreshold(kMarginalDarkThreshold));
  const QTransform upright = m_geometry.xform().preRotation().transform(QSizeF(dark.size()));
  const QTransform back = upright.inverted();
  const BinaryImage b =
      imageproc::orthogonalRotation(dark, m_geometry.xform().preRotation().toDegrees());
  DistortionModel model;
  // The straight content edges are the starting position; snapping then moves the splines built
  // from them.
  setFlatDistortionModel(model);
  const bool rightPage = m_pageId.subPage() == PageId::Right;
  const auto edgeSpline = [&](const Curve& curve, bool fromTop) {
    const QPointF p0 = upright.map(curve.polyline().front());
    const QPointF p1 = upright.map(curve.polyline().back());
    XSpline spline;
    spline.appendControlPoint(p0, 0);
    // The inner points crowd towards one end: on an edge 2900 pixels long they start at 100 to 500
    // on a right page, and at 2400 to 2800 on any other.
    for (int i = rightPage ? 1 : 24; i <= (rightPage ? 5 : 28); ++i) {
      spline.appendControlPoint(p0 + (p1 - p0) * (double(i) / 29), 1);
    }
    spline.appendControlPoint(p1, 0);
    snapToPaperEdge(spline, b, fromTop);
    return spline;
  };
  XSpline top = edgeSpline(model.topCurve(), true);
  XSpline bottom = edgeSpline(model.bottomCurve(), false);
  if (m_debugImages) {
    QImage marked = b.toQImage().convertToFormat(QImage::Format_RGB32);
    for (const XSpline* spline : {&top, &bottom}) {
      for (int i = 0; i < spline->numControlPoints(); ++i) {
        const QPoint p = spline->controlPointPosition(i).toPoint();
        // Marks each point with a red square of 20 by 20 pixels. Points may lie near or beyond the
        // border, hence the bounds check before each write.
        for (int y = p.y() - 10; y <= p.y() + 9; ++y) {
          for (int x = p.x() - 10; x <= p.x() + 9; ++x) {
            if (marked.rect().contains(x, y)) marked.setPixel(x, y, 0xffff0000);
          }
        }
      }
    }
    addDebug(marked, "marginal dewarping");
  }
  // The splines were fitted on the upright image, while the model is kept in source coordinates.
  // The marks above need the upright positions, so this comes after them.
  for (XSpline* spline : {&top, &bottom}) {
    for (int i = 0; i < spline->numControlPoints(); ++i) {
      spline->moveControlPoint(i, back.map(spline->controlPointPosition(i)));
    }
  }
  model.setTopCurve(Curve(top));
  model.setBottomCurve(Curve(bottom));
  if (!model.isValid()) setFlatDistortionModel(model);
  return model;
}

std::unique_ptr<OutputImage> OutputProcessor::processDewarped(
    ZoneSet& pictureZones, const ZoneSet& fillZones, DistortionModel& distortionModel,
    double depthPerception, BinaryImage* automask, BinaryImage* speckles) {
  const QTransform& xform = m_geometry.xform().transform();
  const QRect sourceRect = m_source.rect();
  const OutsideFill weakFill(OutsideFill::Color | OutsideFill::ExcludeOutside,
                             m_backgroundColor.rgba());
  // The flat, grey working image serves only to find pictures and to trace text lines; the
  // dewarping itself starts from the source.
  GrayImage h =
      m_flags.normalizeIllumination()
          ? normalizeIlluminationGray(m_graySource, m_cropAreaSource, xform, m_workingRect)
          : imageproc::transformToGray(m_graySource.toQImage(), xform, m_workingRect, weakFill);
  // Adds the working rectangle's offset first, then undoes the page transform: with the rectangle
  // at (60, 110), pixel (0, 0) is output point (60, 110) before it is mapped to the source.
  const QTransform workingToSource =
      QTransform::fromTranslate(m_workingRect.left(), m_workingRect.top()) *
      m_geometry.xform().inverseTransform();
  QImage t;
  if (m_flags.normalizeIllumination()) {
    // The illumination was evened out in working coordinates, but the dewarper reads source
    // coordinates, so the result is mapped back.
    const GrayImage back =
        imageproc::transformToGray(h.toQImage(), workingToSource, sourceRect, weakFill);
    if (m_isColor) {
      // m_source itself must keep its original colours: mixed pages whose colours are not to be
      // normalized are dewarped from it again further down.
      t = m_source.copy();
      imageproc::adjustBrightnessGrayscale(t, back.toQImage());
      addDebug(t, "norm_illum_color");
    } else {
      t = back.toQImage();
    }
    // Normalizing changes the paper's tone, so the fill colour is measured again to blend with the
    // new one.
    m_backgroundColor =
        imageproc::BackgroundColorCalculator::dominantBackgroundColor(t, m_outputCropAreaSource);
  } else {
    t = m_isColor ? m_source : m_graySource.toQImage();
  }
  m_status.throwIfCancelled();

  BinaryImage v;
  if (m_flags.mixedOutput()) {
    // Starts as all content; picture detection then clears the picture areas to white.
    v = BinaryImage(m_workingRect.size(), imageproc::BLACK);
    detectPictures(v, pictureZones, h);
    addDebug(v, "warpedBwMask");
    m_status.throwIfCancelled();
    // Taken before the picture zones are applied, so it shows the detection's own result. Outside
    // the content box it stays black.
    if (automask) {
      *automask = BinaryImage(m_outputSize, imageproc::BLACK);
      imageproc::rasterOp<imageproc::RopSrc>(*automask, m_contentBox, v,
                                             m_contentBoxWorking.topLeft());
    }
    m_status.throwIfCancelled();
    applyPictureZones(v, m_workingRect, pictureZones);
    addDebug(v, "warpedBwMask with zones");
    m_status.throwIfCancelled();
  }

  const DewarpingOptions::Mode mode = m_dewarpingOptions.dewarpingMode();
  if (mode == DewarpingOptions::Auto || mode == DewarpingOptions::Marginal) {
    const DistortionModel built = mode == DewarpingOptions::Auto
                                      ? buildAutoDistortionModel(h, workingToSource)
                                      : buildMarginalDistortionModel();
    distortionModel.setTopCurve(built.topCurve());
    distortionModel.setBottomCurve(built.bottomCurve());
  }
  h = GrayImage();

  QTransform postDeskew;
  QImage m;
  try {
    m = dewarpImage(QTransform(), t, xform, distortionModel, depthPerception, m_backgroundColor);
    double angle = 0;
    // In automatic mode the angle stays 0. Skew is measured on the already dewarped page, and a
    // weak finding is ignored.
    if (m_dewarpingOptions.needPostDeskew() &&
        (mode == DewarpingOptions::Manual || mode == DewarpingOptions::Marginal)) {
      const BinaryImage bw(m, BinaryThreshold::otsuThreshold(imageproc::GrayscaleHistogram(m)));
      const imageproc::Skew skew = imageproc::SkewFinder().findSkew(bw);
      if (skew.angle() != 0 && skew.confidence() >= kMinPostDeskewConfidence) angle = skew.angle();
    }
    // Turned by the opposite of the skew found: 1.5 degrees gives -1.5, which is also the value
    // stored.
    postDeskew = rotationAboutCenter(QRectF(m_outputRect), -angle);
    m_dewarpingOptions.setPostDeskewAngle(-angle);
  } catch (const std::runtime_error&) {
    // A model that cannot be dewarped is replaced by the flat one, also for the caller, and the
    // rotation is dropped. The second attempt is outside the try, so a failure there reaches the
    // caller.
    setFlatDistortionModel(distortionModel);
    m_dewarpingOptions.setPostDeskewAngle(0);
    postDeskew = QTransform();
    m = dewarpImage(QTransform(), t, xform, distortionModel, depthPerception, m_backgroundColor);
  }
  t = QImage();
  m_settings->setPostDeskewAngle(m_pageId, m_dewarpingOptions.postDeskewAngle());
  applyTransform(m, postDeskew, m_backgroundColor);
  addDebug(m, "dewarped");
  m_status.throwIfCancelled();

  // Built only now, from the final model and rotation, so that zones land where the page's pixels
  // did. Copies of the lambda share the one mapper and keep it alive.
  const auto pointMapper = std::make_shared<dewarping::DewarpingPointMapper>(
      distortionModel, depthPerception, xform, m_contentBox, postDeskew);
  const ZonePointMapper toOutput = [pointMapper](const QPointF& p) {
    return pointMapper->warpedToDewarped(p);
  };

  // Becomes the content mask of the dewarped page: black inside the content area, white outside.
  // It goes through the same dewarping and rotation as the page, and so lines up with it.
  BinaryImage u(m_graySource.size(), imageproc::BLACK);
  fillMarginsInPlace(u, m_contentAreaSource, imageproc::WHITE);
  u = BinaryImage(
      dewarpImage(QTransform(), u.toQImage(), xform, distortionModel, depthPerception, Qt::white),
      BinaryThreshold(128));
  applyTransform(u, postDeskew, imageproc::WHITE);

  if (m_flags.binarize() && !m_flags.mixedOutput()) {
    QImage e = smoothedForBinarization(m);
    // Only colour segmentation still needs the page image here; otherwise its memory is released
    // before binarizing.
    if (!m_flags.segmentColors()) m = QImage();
    BinaryImage p = binarizeWithMask(e, u);
    e = QImage();
    addDebug(p, "dewarpedBwContent");
    m_status.throwIfCancelled();
    if (m_flags.smoothEdges()) {
      smoothEdges(p);
      m_status.throwIfCancelled();
    }
    applyDespeckle(p, m_outputRect, m_outputRect, speckles);
    return finishBlackAndWhite(std::move(p), std::move(m), fillZones, toOutput);
  }

  BinaryImage s;
  BinaryImage r;
  if (m_flags.mixedOutput()) {
    // The picture mask lives in working coordinates, so the model's curves are shifted there, and
    // the second transform leads from there to the output.
    const QTransform sourceToWorking =
        xform * QTransform::fromTranslate(-m_workingRect.left(), -m_workingRect.top());
    const QTransform workingToOutput =
        QTransform::fromTranslate(m_workingRect.left(), m_workingRect.top());
    s = BinaryImage(dewarpImage(sourceToWorking, v.toQImage(), workingToOutput, distortionModel,
                                depthPerception, Qt::black),
                    BinaryThreshold(128));
    v = BinaryImage();
    applyTransform(s, postDeskew, imageproc::BLACK);
    // Outside the content the mask is made black, so margins never count as pictures. The copy
    // used for binarizing gets white there instead, which keeps ink out of the margins.
    fillMarginsInPlace(s, u, imageproc::BLACK);
    addDebug(s, "dewarpedBwMask");
    m_status.throwIfCancelled();
    if (m_flags.binarize()) {
      BinaryImage contentMask = s;
      fillMarginsInPlace(contentMask, u, imageproc::WHITE);
      r = binarizeMixedContent(smoothedForBinarization(m), contentMask, "dewarpedBwContent",
                               m_outputRect, speckles);
      if (!m_flags.normalizeColor()) {
        // The normalized image served for the binarizing only. The pictures are to keep their own
        // colours, so the page is dewarped again from the source, with a fill colour measured on
        // it.
        m_backgroundColor = sourceBackgroundColor();
        m = dewarpImage(QTransform(), m_isColor ? m_source : m_graySource.toQImage(), xform,
                        distortionModel, depthPerception, m_backgroundColor);
        applyTransform(m, postDeskew, m_backgroundColor);
        m_status.throwIfCancelled();
      }
      // Done before the mixing, which converts the segmented colours to this image's format.
      if (m.format() != QImage::Format_Indexed8 && m.format() != QImage::Format_RGB32 &&
          m.format() != QImage::Format_ARGB32) {
        m = m.convertToFormat(QImage::Format_RGB32);
      }
      composeMixed(m, r, s);
    }
  }
  if (m.format() != QImage::Format_Indexed8 && m.depth() != 32) {
    m = m.convertToFormat(QImage::Format_RGB32);
  }
  // Comes after the mixing, so the margin colour has the last word outside the content.
  fillMarginsInPlace(m, u, marginFillColor());
  // The picture mask and the foreground layer are still null where the branches that fill them
  // were not taken.
  return finishLayered(m, fillZones, toOutput, s, r);
}

}  // namespace output
