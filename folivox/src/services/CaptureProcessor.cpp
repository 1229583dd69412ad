/*
 * Runs a capture in two stages: crop, then effect. process() picks the crop by mode, each
 * perspective or rectangle crop passes through repairEdges, and renderEffect maps the effect to an
 * SDK colour mode. A null image is the failure signal all the way through: helpers return it and
 * process() turns it into a translated message, while a copy of the input means that there was
 * nothing to do. Several documents travel in result.images; the other modes use the single working
 * image.
 */
#include "services/CaptureProcessor.h"

#include <QDebug>
#include <algorithm>

#include "tavisk/tavisk_color_mode.h"
#include "tavisk/tavisk_imageops.h"

namespace {

// The detector's answer mapped from a reduced copy back to the frame.
void scaleBack(DetectionResult& result, double sx, double sy) {
  // Both factors are exactly 1.0 when the frame was not reduced, so the detection then keeps its
  // coordinates untouched.
  if (sx != 1.0 || sy != 1.0) result.scale(sx, sy);
}

int cleanPaperMode(CaptureProcessor::ImageEffect effect) {
  return effect == CaptureProcessor::EffectBinaryKeepStamps ? TAVISK_COLOR_MODE_BLACK_WHITE_STAMPS
         : effect == CaptureProcessor::EffectBleachGray     ? TAVISK_COLOR_MODE_CLEAN_GRAY
                                                            : TAVISK_COLOR_MODE_BLACK_WHITE;
}

}  // namespace

CaptureResult CaptureProcessor::process(const QImage& frame, const CaptureParams& params) {
  CaptureResult result;
  if (frame.isNull()) {
    result.errorMessage = tr("输入图像为空");
    return result;
  }
  emit progressChanged(0, tr("开始处理..."));
  // Starting from the whole frame makes it the result whenever a mode finds nothing to crop: no
  // quad, no detector or no usable custom region.
  QImage working = frame.copy();
  bool rejected = false;
  emit progressChanged(20, tr("裁剪处理..."));

  // Three points are enough here, but cropPerspective wants four: a custom polygon with five
  // corners passes this test and still yields the whole frame.
  const bool customRegion = params.hasCustomRegion && params.customRegion.size() > 2;
  switch (params.cropMode) {
    case AutoCropSingle:
      // A detection made earlier on this frame saves a second detector run.
      if (params.detection.hasQuad()) {
        working = cropPerspective(frame, params.detection.polygon);
      } else if (IDetector* detector = detector_.data()) {
        const DetectionResult found = detector->detect(frame, true);
        if (found.hasQuad()) working = found.croppedImage;
      }
      break;
    case AutoCropMulti:
      result.images = cropMultiple(frame, params, &rejected);
      // With no document found, result.images stays empty and the whole frame goes on as a single
      // image.
      if (!result.images.isEmpty()) working = result.images.first();
      break;
    case CustomPolygon:
      if (customRegion) working = cropPerspective(frame, params.customRegion);
      break;
    case CustomRectangle:
      if (customRegion) working = cropRect(frame, params.customRegion.boundingRect());
      break;
    default:
      break;
  }
  const auto anyNull = [&result] {
    return std::any_of(result.images.cbegin(), result.images.cend(),
                       [](const QImage& image) { return image.isNull(); });
  };
  // One refused or null crop fails the whole capture, even if other documents were cropped well,
  // so no document goes missing unnoticed.
  if (rejected || working.isNull() || anyNull()) {
    result.errorMessage = tr("裁剪边缘无法安全修正，请调整裁剪范围后重试。");
    return result;
  }

  emit progressChanged(60, tr("应用效果..."));
  // QImage shares its pixels, so this costs little; the loop below replaces its images and leaves
  // these crops as they are.
  result.unprocessedImages = result.images.isEmpty() ? QVector<QImage>{working} : result.images;
  int status = 0;
  int failedStatus = 0;
  if (result.images.isEmpty()) {
    working = renderEffect(working, params.effect, &failedStatus);
  } else {
    for (QImage& image : result.images) {
      image = renderEffect(image, params.effect, &status);
      // renderEffect resets the status for each image, so the first failure is kept for the
      // message.
      if (image.isNull() && failedStatus == 0) failedStatus = status;
    }
    working = result.images.first();
  }
  if (working.isNull() || anyNull()) {
    result.errorMessage = effectFailureText(params.effect, failedStatus);
    return result;
  }
  emit progressChanged(100, tr("处理完成"));
  result.success = true;
  result.image = working;
  return result;
}

QVector<QImage> CaptureProcessor::cropMultiple(const QImage& frame, const CaptureParams& params,
                                               bool* rejected) {
  QVector<QImage> accepted;
  IDetector* detector = detector_.data();
  const auto takeCrop = [&](const DetectionResult& detection) {
    const QImage crop = cropPerspective(frame, detection.polygon);
    if (isCropAcceptable(frame, crop, detection))
      accepted << crop;
    else
      *rejected = true;
  };

  // Cheapest first: detection on a reduced copy, crops from the full frame.
  if (detector) {
    QImage reduced = frame;
    double sx = 1.0, sy = 1.0;
    if (frame.width() > kDetectionWidth) {
      // A 1000x333 frame becomes 640x213, the height being cut to a whole number. The factors are
      // then 1.5625 across and about 1.5634 down, which is why each axis has its own.
      reduced = frame.scaled(kDetectionWidth, frame.height() * kDetectionWidth / frame.width(),
                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
      sx = double(frame.width()) / reduced.width();
      sy = double(frame.height()) / reduced.height();
    }
    for (DetectionResult detection : detector->detectMultiple(reduced, false)) {
      scaleBack(detection, sx, sy);
      if (detection.hasQuad()) takeCrop(detection);
    }
  }
  // The detections handed in are tried only when the reduced copy gave no accepted crop. A
  // rejection noted before stays set.
  if (accepted.isEmpty()) {
    for (const DetectionResult& detection : params.multiDetection)
      if (detection.hasQuad()) takeCrop(detection);
  }
  // The last attempt detects at full size and takes the detector's own crops instead of cutting
  // them here.
  if (accepted.isEmpty() && detector) {
    for (const DetectionResult& detection : detector->detectMultiple(frame, true)) {
      if (!detection.hasQuad()) continue;
      if (!detection.croppedImage.isNull() &&
          isCropAcceptable(frame, detection.croppedImage, detection))
        accepted << detection.croppedImage;
      else
        *rejected = true;
    }
  }
  return accepted;
}

bool CaptureProcessor::isCropAcceptable(const QImage& source, const QImage& crop,
                                        const DetectionResult& detection) {
  if (crop.isNull()) return false;
  // A crop of another size was really cut; only one as large as the source might be the untouched
  // frame.
  if (crop.size() != source.size()) return true;
  const double sourceArea = double(source.width()) * source.height();
  if (sourceArea <= 0) return true;
  // For a 4000x3000 frame the limit is 10,200,000 pixels: a 3700x2800 box (10,360,000) passes, a
  // 3600x2800 box (10,080,000) does not.
  const double detectedArea = detection.boundingRect.width() * detection.boundingRect.height();
  return detectedArea >= 0.85 * sourceArea;
}

QImage CaptureProcessor::cropPerspective(const QImage& image, const QPolygonF& corners) {
  if (corners.size() != 4 || image.isNull()) return image.copy();
  const SharedTaviskImage sdkImage = toTaviskImage(image);
  if (!sdkImage) return QImage();
  tavisk_quad quad;
  for (int i = 0; i < 4; ++i) quad.points[i] = {float(corners[i].x()), float(corners[i].y())};
  tavisk_image* cropped = tavisk_crop_perspective(sdkImage.get(), &quad, 0, 0);
  // The shared pointer releases the SDK's crop when done; a null crop comes back from repairEdges
  // as a null image.
  return repairEdges(SharedTaviskImage(cropped, tavisk_image_release), image.format());
}

QImage CaptureProcessor::cropRect(const QImage& image, const QRectF& rect) {
  if (image.isNull() || rect.isEmpty()) return image.copy();
  // Parts outside the frame are cut off: x -10, y 20, 300x200 on a 1000x800 frame becomes x 0, y
  // 20, 290x200.
  const QRect area = rect.toRect().intersected(image.rect());
  // A rectangle wholly outside the frame counts as no crop and gives the whole image.
  if (area.isEmpty()) return image.copy();
  const SharedTaviskImage sdkImage = toTaviskImage(image);
  if (!sdkImage) return QImage();
  tavisk_image* cropped =
      tavisk_crop_rect(sdkImage.get(), area.x(), area.y(), area.width(), area.height());
  return repairEdges(SharedTaviskImage(cropped, tavisk_image_release), image.format());
}

QImage CaptureProcessor::repairEdges(SharedTaviskImage image, QImage::Format format) {
  if (!image) return QImage();
  return imageFromTaviskImage(tavisk_edge_repair(image.get()), format);
}

QImage CaptureProcessor::colourMode(const QImage& image, int mode, const char* failure,
                                    int* status) {
  const SharedTaviskImage sdkImage = toTaviskImage(image);
  tavisk_image* out = nullptr;
  *status = sdkImage ? tavisk_apply_color_mode(sdkImage.get(), tavisk_color_mode(mode), &out) : -1;
  // A failed conversion to the SDK's image is reported as -1, in the same way as a refusal by the
  // SDK.
  if (*status != 0) {
    qWarning() << failure << *status;
    return QImage();
  }
  return imageFromTaviskImage(out);
}

QImage CaptureProcessor::applyEffect(const QImage& image, int effect, int /*threshold*/) {
  int status = 0;
  return renderEffect(image, effect, &status);
}

QImage CaptureProcessor::renderEffect(const QImage& image, int effect, int* status) {
  *status = 0;
  // The original and the book-scan effects (6 to 8) come back unchanged with status 0;
  // renderBookPageEffect handles the latter.
  if (image.isNull() || effect < EffectGrayscale || effect > EffectBleachBinary)
    return image.copy();
  if (effect == EffectBinary)
    return colourMode(image, TAVISK_COLOR_MODE_BLACK_WHITE, "Document black-white failed:", status);
  // Plain grey is rendered as the bleached grey, so effects 1 and 4 give the same picture.
  const ImageEffect clean = effect == EffectGrayscale ? EffectBleachGray : ImageEffect(effect);
  return colourMode(image, cleanPaperMode(clean), "Document effect failed:", status);
}

QImage CaptureProcessor::applyCleanPaperEffect(const QImage& image, ImageEffect effect) {
  if (image.isNull()) return image.copy();
  int status = 0;
  // There is no range check here: an effect other than stamps or bleached grey ends up as black
  // and white.
  return colourMode(image, cleanPaperMode(effect), "Document effect failed:", &status);
}

QString CaptureProcessor::effectFailureText(int effect, int status) {
  // The SDK's answer for a missing picture-protection or stamp model.
  constexpr int kModelUnavailable = -402;
  if (status == kModelUnavailable) {
    return effect == EffectBinaryKeepStamps
               ? tr("“黑白（保留印章）”需要印章检测模型文件 seal_detector.onnx，未找到该文件，"
                    "图片未保存。")
               : tr("“灰度”需要图片保护模型文件 seal_detector.onnx，未找到该文件，图片未保存。");
  }
  return tr("图像效果处理失败，请检查模型文件后重试。");
}
