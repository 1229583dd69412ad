/*
 * Turns captured images into finished pages by rotation, crop, colour effect and watermark, and
 * also merges, compares, saves and sends them to OCR. processImage() chains the editing steps in
 * that order on a working copy, and cropByMode() picks the region that perspectiveCrop() cuts out.
 * Steps that use the SDK convert the QImage first and report through the progress and error
 * signals. OCR lives in one worker object on its own thread, started by the first request:
 * availability and languages come back as signals, while a batch export blocks its caller until it
 * has a result.
 */
#include "services/ImageProcessingService.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QPainter>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "services/CaptureProcessor.h"
#include "services/OcrWorker.h"
#include "tavisk/tavisk_color_mode.h"
#include "tavisk/tavisk_image_export.h"
#include "tavisk/tavisk_imageops.h"
#include "tavisk/tavisk_watermark.h"
#include "utils/BookPagePdfWriter.h"
#include "utils/StagedOutputFile.h"
#include "utils/TaviskImageBridge.h"

namespace {

// Angles this close to zero degrees count as no rotation and skip the SDK; 0.5 still rotates.
constexpr double kNoAngle = 1e-12;
constexpr int kFontPathBytes = 1024;

// An enabled watermark with neither text nor image path counts as none, so processImage() skips
// the step and addWatermark() hands back a plain copy.
bool isDrawable(const WatermarkConfig& config) {
  return config.enabled && (!config.text.isEmpty() || !config.imagePath.isEmpty());
}

// The SDK's writer for an output format.
int writerFormatFor(OutputFormat format) {
  switch (format) {
    case FormatPng:
      return TAVISK_FILE_PNG;
    case FormatBmp:
      return TAVISK_FILE_BMP;
    case FormatTif:
      return TAVISK_FILE_TIFF;
    // PDF never gets here from saveImage(), which writes it by another route; whatever else is not
    // listed becomes JPEG.
    default:
      return TAVISK_FILE_JPEG;
  }
}

// The image scaled to fit within the card, keeping its aspect ratio.
QImage fitCard(const QImage& side) {
  return side.scaled(ImageProcessingService::kIdCardWidth, ImageProcessingService::kIdCardHeight,
                     Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage whiteCanvas(int width, int height) {
  QImage canvas(width, height, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, so without the fill the gaps and margins around the
  // drawn images would show garbage.
  canvas.fill(Qt::white);
  return canvas;
}

}  // namespace

// The worker gets no parent because moveToThread() refuses an object that has one; the destructor
// therefore deletes it by hand. Its signals cross from the OCR thread to this object's thread as
// queued calls. The thread itself is not started here.
ImageProcessingService::ImageProcessingService(QObject* parent)
    : QObject(parent), ocrThread_(new QThread(this)), ocrWorker_(new OcrWorker) {
  registerOutputParamMetaTypes();
  qRegisterMetaType<QList<QImage>>("QList<QImage>");
  ocrThread_->setObjectName(QStringLiteral("ocr-worker"));
  ocrWorker_->moveToThread(ocrThread_);
  connect(ocrWorker_, &OcrWorker::availabilityChecked, this,
          &ImageProcessingService::ocrAvailabilityChecked);
  connect(ocrWorker_, &OcrWorker::languagesLoaded, this,
          &ImageProcessingService::ocrLanguagesLoaded);
}

ImageProcessingService::~ImageProcessingService() {
  // The order matters: quit() ends the event loop once the running call returns, wait() blocks
  // until the thread is gone, and only then can the worker be deleted without pulling it from
  // under a running export. Destruction can thus last as long as that export.
  ocrThread_->quit();
  ocrThread_->wait();
  delete ocrWorker_;
}

QString ImageProcessingService::expandWatermarkText(const QString& text) {
  // One clock reading serves all placeholders, so the parts cannot straddle a change of minute or
  // day. Month and minute need two letters, %mo and %mi, to stay apart: at 21:05:07 the text
  // "%h:%mi:%s" becomes "21:05:07". Other percent sequences stay as typed.
  const QDateTime now = QDateTime::currentDateTime();
  QString expanded = text;
  expanded.replace(QStringLiteral("%y"), now.toString(QStringLiteral("yyyy")));
  expanded.replace(QStringLiteral("%mo"), now.toString(QStringLiteral("MM")));
  expanded.replace(QStringLiteral("%d"), now.toString(QStringLiteral("dd")));
  expanded.replace(QStringLiteral("%h"), now.toString(QStringLiteral("hh")));
  expanded.replace(QStringLiteral("%mi"), now.toString(QStringLiteral("mm")));
  expanded.replace(QStringLiteral("%s"), now.toString(QStringLiteral("ss")));
  return expanded;
}

// Never gives back less than it got: when conversion or the SDK fails, the result is an unmarked
// copy of the input. An image path wins over text, so the text, font and colour settings count
// only without one.
QImage ImageProcessingService::addWatermark(const QImage& image, const WatermarkConfig& config) {
  if (image.isNull() || !isDrawable(config)) return image.copy();
  emit processingProgress(10, tr("正在添加水印..."));
  const SharedTaviskImage source = toTaviskImage(image);
  if (!source) {
    emit processingError(tr("图像转换失败"));
    return image.copy();
  }
  tavisk_watermark_config sdkConfig = tavisk_create_default_watermark_config(nullptr);
  sdkConfig.semiTransparent = config.semiTransparent ? 1 : 0;
  sdkConfig.position = config.position;
  sdkConfig.style = config.style;
  sdkConfig.margin = config.margin;
  // Kept alive until the SDK call returns: the record borrows them.
  QByteArray imagePath;
  QByteArray text;
  char fontPath[kFontPathBytes] = {};
  if (!config.imagePath.isEmpty()) {
    imagePath = config.imagePath.toUtf8();
    sdkConfig.kind = 1;
    sdkConfig.imagePath = imagePath.constData();
  } else {
    text = expandWatermarkText(config.text).toUtf8();
    sdkConfig.kind = 0;
    sdkConfig.text = text.constData();
    sdkConfig.fontSize = config.fontSize;
    sdkConfig.color = {
        static_cast<uint8_t>(config.color.red()), static_cast<uint8_t>(config.color.green()),
        static_cast<uint8_t>(config.color.blue()), static_cast<uint8_t>(config.color.alpha())};
    if (!config.fontName.isEmpty()) {
      const QByteArray name = config.fontName.toUtf8();
      // Here a non-zero answer means success, unlike most status codes in this class. If the font
      // name cannot be resolved, fontPath keeps the value from the default configuration.
      if (tavisk_resolve_font_path(name.constData(), fontPath, kFontPathBytes) != 0 &&
          fontPath[0] != '\0') {
        sdkConfig.fontPath = fontPath;
      }
    }
  }
  QImage result = image.copy();
  if (tavisk_image* marked = tavisk_watermark_image(source.get(), &sdkConfig)) {
    const QImage converted = imageFromTaviskImage(marked);
    if (!converted.isNull()) result = converted;
  } else {
    qWarning() << "[Watermark] TAVISK watermark failed, returning original";
  }
  emit processingProgress(100, tr("水印添加完成"));
  return result;
}

// Takes the effect as a plain number: 1 and 4 give grey, 2 and 5 black and white, 3 black and
// white with stamps, and other values an unchanged copy. A failed effect yields a null image, not
// the original.
QImage ImageProcessingService::applyOutputEffect(const QImage& image, int effect) {
  if (image.isNull()) return image.copy();
  switch (effect) {
    case 1:
    case 4:
      return toGrayscale(image);
    case 2:
    case 5:
      return toBlackWhite(image);
    case 3:
      return applyPaperEffect(image, OutputEffectBlackWhiteStamps);
    default:
      return image.copy();
  }
}

// Common path of all paper effects. An effect other than grey or stamps is treated as black and
// white. Failure is reported here by signal and returned as a null image, so callers need only
// test isNull().
QImage ImageProcessingService::applyPaperEffect(const QImage& image, OutputEffect effect) {
  if (image.isNull()) return QImage();
  const tavisk_color_mode mode = effect == OutputEffectGray ? TAVISK_COLOR_MODE_CLEAN_GRAY
                                 : effect == OutputEffectBlackWhiteStamps
                                     ? TAVISK_COLOR_MODE_BLACK_WHITE_STAMPS
                                     : TAVISK_COLOR_MODE_BLACK_WHITE;
  const SharedTaviskImage source = toTaviskImage(image);
  tavisk_image* out = nullptr;
  // A failed conversion takes the status -1 and so joins the same error path as a refusal by the
  // SDK.
  const int status = source ? tavisk_apply_color_mode(source.get(), mode, &out) : -1;
  QImage result = status == 0 ? imageFromTaviskImage(out) : QImage();
  if (result.isNull()) {
    qWarning() << "Document effect failed:" << status;
    emit processingError(tr("图像效果处理失败，请检查模型文件后重试。"));
  }
  return result;
}

QImage ImageProcessingService::toGrayscale(const QImage& image) {
  if (image.isNull()) return QImage();
  emit processingProgress(10, tr("正在转换灰度..."));
  QImage result = applyPaperEffect(image, OutputEffectGray);
  if (!result.isNull()) emit processingProgress(100, tr("灰度转换完成"));
  return result;
}

QImage ImageProcessingService::toBlackWhite(const QImage& image) {
  return applyPaperEffect(image, OutputEffectBlackWhite);
}

QImage ImageProcessingService::rotateImage(const QImage& image, double degrees) {
  if (image.isNull() || std::abs(degrees) <= kNoAngle) return image.copy();
  emit processingProgress(10, tr("正在旋转图像..."));
  const SharedTaviskImage source = toTaviskImage(image);
  if (!source) {
    emit processingError(tr("图像转换失败"));
    return image.copy();
  }
  // The copy is the fallback: if the SDK or the conversion back fails, the caller receives the
  // image unrotated.
  QImage result = image.copy();
  if (tavisk_image* rotated = tavisk_rotate_image(source.get(), degrees)) {
    const QImage converted = imageFromTaviskImage(rotated);
    if (!converted.isNull()) result = converted;
  } else {
    qWarning() << "tavisk_rotate_image failed";
  }
  emit processingProgress(100, tr("旋转完成"));
  return result;
}

// Two kinds of failure differ for the caller. Bad input or a failed conversion returns the
// uncropped copy, while a crop whose edges cannot be repaired returns a null image and an error
// signal, so test for null before using the result.
QImage ImageProcessingService::perspectiveCrop(const QImage& image, const QPolygonF& corners) {
  if (image.isNull() || corners.size() != 4) {
    qWarning() << "perspectiveCrop: invalid input, region points:" << corners.size();
    return image.copy();
  }
  emit processingProgress(10, tr("正在裁剪图像..."));
  const SharedTaviskImage source = toTaviskImage(image);
  if (!source) {
    emit processingError(tr("图像转换失败"));
    return image.copy();
  }
  tavisk_quad quad{};
  for (int i = 0; i < 4; ++i) {
    quad.points[i] = {static_cast<float>(corners[i].x()), static_cast<float>(corners[i].y())};
  }
  tavisk_image* cropped = tavisk_crop_perspective(source.get(), &quad, 0, 0);
  // The shared pointer takes over the SDK image together with its release function, so it is freed
  // on both the success and the failure path.
  QImage result = CaptureProcessor::repairEdges(SharedTaviskImage(cropped, tavisk_image_release),
                                                image.format());
  if (result.isNull()) {
    emit processingError(tr("裁剪边缘无法安全修正，请调整裁剪范围后重试。"));
    return QImage();
  }
  emit processingProgress(100, tr("裁剪完成"));
  return result;
}

// Asks for one quadrilateral and returns its corners in SDK order, or an empty polygon when
// nothing is found. Fewer than four corners are possible, so callers check the size before
// cropping.
QPolygonF ImageProcessingService::detectDocumentCorners(const QImage& image) {
  if (image.isNull()) return {};
  emit processingProgress(10, tr("正在检测文档边缘..."));
  const SharedTaviskImage source = toTaviskImage(image);
  if (!source) return {};
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  config.max_results = 1;
  config.refine_edges = 1;
  QPolygonF corners;
  if (tavisk_detection_result* found = tavisk_detect_rects(source.get(), &config)) {
    if (found->count > 0 && found->quads != nullptr) {
      const tavisk_detected_quad& quad = found->quads[0];
      const int count = std::clamp(quad.point_count, 0, 4);
      for (int i = 0; i < count; ++i) corners << QPointF(quad.corners[i].x, quad.corners[i].y);
    }
    tavisk_free_detection_result(found);
  }
  emit processingProgress(100, tr("检测完成"));
  return corners;
}

// Compares two frames by the thresholds in the options. A null image, a failed conversion or a
// failed SDK call leaves the result at its defaults, with no error signal.
FrameChangeResult ImageProcessingService::detectFrameChange(const QImage& first,
                                                            const QImage& second,
                                                            const FrameChangeOptions& options) {
  FrameChangeResult result;
  if (first.isNull() || second.isNull()) return result;
  const SharedTaviskImage a = toTaviskImage(first);
  const SharedTaviskImage b = toTaviskImage(second);
  if (!a || !b) return result;
  const tavisk_frame_change_config config{options.similarityThreshold, options.minChangedPixels,
                                          options.pixelThreshold};
  if (tavisk_frame_change_result* answer = tavisk_detect_frame_change(a.get(), b.get(), &config)) {
    result.changed = answer->changed != 0;
    result.similarity = answer->similarity;
    result.changedPixels = answer->changed_pixels;
    result.meanDifference = answer->mean_difference;
    tavisk_free_frame_change_result(answer);
  }
  return result;
}

// The canvas is as wide as both images plus the gap and as high as the taller one, with both
// aligned at the top. Images of 800x500 and 600x700 with a gap of 20 give 1420x700, the second
// starting at x = 820.
QImage ImageProcessingService::mergeSideBySide(const QImage& first, const QImage& second, int gap) {
  if (first.isNull() || second.isNull()) return QImage();
  QImage canvas =
      whiteCanvas(first.width() + gap + second.width(), std::max(first.height(), second.height()));
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawImage(0, 0, first);
  painter.drawImage(first.width() + gap, 0, second);
  return canvas;
}

// Stacks in the same way with left alignment: heights 500 and 700 with a gap of 20 give 1220, the
// second image starting at y = 520.
QImage ImageProcessingService::mergeTopBottom(const QImage& first, const QImage& second, int gap) {
  if (first.isNull() || second.isNull()) return QImage();
  QImage canvas =
      whiteCanvas(std::max(first.width(), second.width()), first.height() + gap + second.height());
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawImage(0, 0, first);
  painter.drawImage(0, first.height() + gap, second);
  return canvas;
}

// The front is required. Without a back the page is only one half high; with one it has two
// halves, front above and back below.
QImage ImageProcessingService::composeIdCard(const QImage& front, const QImage& back) {
  if (front.isNull()) return QImage();
  const int x = (kIdPageWidth - kIdCardWidth) / 2;
  const QImage frontCard = fitCard(front);
  if (back.isNull()) {
    QImage page = whiteCanvas(kIdPageWidth, kIdPageHalfHeight);
    QPainter painter(&page);
    painter.drawImage(x, (kIdPageHalfHeight - kIdCardHeight) / 2, frontCard);
    return page;
  }
  const QImage backCard = fitCard(back);
  QImage page = whiteCanvas(kIdPageWidth, 2 * kIdPageHalfHeight);
  QPainter painter(&page);
  // fitCard() keeps the aspect ratio, so a card can be lower than the nominal height; using its
  // real height centres it in its half.
  painter.drawImage(x, (kIdPageHalfHeight - frontCard.height()) / 2, frontCard);
  painter.drawImage(x, kIdPageHalfHeight + (kIdPageHalfHeight - backCard.height()) / 2, backCard);
  return page;
}

// Writes to a staged temporary file first and commits it to filePath only after the writer
// succeeded and left a file with content. On success the error string is not touched.
bool ImageProcessingService::saveImage(const QImage& image, const QString& filePath,
                                       OutputFormat format, int quality, QString* error) {
  // The caller's error string gets the specific reason if there is one, otherwise the general
  // message; the signal always carries the general message. Returning false lets each failure be a
  // single return statement.
  const auto failed = [&](const QString& message, const QString& reason) {
    if (error) *error = reason.isEmpty() ? message : reason;
    emit processingError(message);
    return false;
  };
  if (image.isNull() || filePath.isEmpty()) return failed(tr("无效的图像或路径"), QString());
  emit processingProgress(50, tr("正在保存图像..."));
  StagedOutputFile staged(filePath);
  int status = -1;
  QString reason;
  if (format == FormatPdf) {
    // A PDF name gets a PDF document, not PNG bytes.
    QString error;
    if (staged.isValid() &&
        BinaryImageEncoding::writePdf({image}, staged.temporaryPath(), &error, quality)) {
      status = 0;
    } else {
      qWarning() << "PDF page could not be written:" << error << staged.errorString();
    }
  } else {
    const int writer = writerFormatFor(format);
    // The SDK's JPEG writer refuses 1-bit images; as 8-bit grey they look the same.
    const bool bilevelJpeg = writer == TAVISK_FILE_JPEG && image.depth() == 1;
    const SharedTaviskImage source =
        toTaviskImage(bilevelJpeg ? image.convertToFormat(QImage::Format_Grayscale8) : image);
    if (!source) return failed(tr("图像转换失败"), QString());
    if (staged.isValid()) {
      const QByteArray path = QFile::encodeName(staged.temporaryPath());
      // Successful calls do not reset errno, so an old value would otherwise be reported as the
      // cause of this failure.
      errno = 0;
      status = tavisk_save_image(source.get(), path.constData(), writer, quality);
      // The writer's last system error tells a full disk from a refused image.
      if (status != 0 && errno != 0) reason = QString::fromLocal8Bit(std::strerror(errno));
    }
  }
  // An empty file counts as a failure even if the writer reported success, and the short-circuit
  // then skips the commit.
  if (status == 0 && (QFileInfo(staged.temporaryPath()).size() <= 0 || !staged.commitReplacing())) {
    status = -1;
    reason = staged.errorString();
  }
  if (status != 0) {
    if (reason.isEmpty()) reason = staged.errorString();
    qWarning().noquote() << "[ImageProcessing] cannot write" << filePath << "status" << status
                         << reason;
    return failed(tr("保存失败，错误码: %1").arg(status), reason);
  }
  emit processingProgress(100, tr("保存完成"));
  return true;
}

// Returns the image unchanged when the mode asks for no crop or the region is unusable. The
// progress value is advanced by 20 only when a crop is attempted, so that processImage() can go on
// counting from it.
QImage ImageProcessingService::cropByMode(const QImage& image, const ImageProcessParams& params,
                                          int& progress) {
  switch (params.cropMode) {
    case CropAutoSingle:
    case CropAutoMulti: {
      // One result image: automatic crops take the one document the detector finds.
      progress += 20;
      emit processingProgress(progress, tr("正在自动裁剪..."));
      const QPolygonF corners = detectDocumentCorners(image);
      return corners.size() == 4 ? perspectiveCrop(image, corners) : image;
    }
    case CropCustomPolygon:
      if (params.cropRegion.size() != 4) return image;
      progress += 20;
      emit processingProgress(progress, tr("正在裁剪..."));
      return perspectiveCrop(image, params.cropRegion);
    case CropCustomRectangle: {
      // Two opposite corners are enough: (10, 20) and (110, 70) give a box of 100 by 50. Points on
      // one horizontal or vertical line give an empty box and no crop. The box is passed clockwise
      // from the top left.
      const QRectF box = params.cropRegion.boundingRect();
      if (params.cropRegion.size() < 2 || box.isEmpty()) return image;
      progress += 20;
      emit processingProgress(progress, tr("正在裁剪..."));
      return perspectiveCrop(
          image, QPolygonF({box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}));
    }
    default:
      return image;
  }
}

// With every step active the progress set here runs 20 for rotation, 40 for the crop, 70 for the
// effect, 90 for the watermark and then 100. The order is significant: crop regions refer to the
// image after rotation, and the watermark comes last so that the colour effect does not alter it.
QImage ImageProcessingService::processImage(const QImage& image, const ImageProcessParams& params) {
  if (image.isNull()) {
    emit processingError(tr("输入图像为空"));
    return image;
  }
  QImage working = image.copy();
  int progress = 0;
  if (std::abs(params.rotation) > kNoAngle) {
    progress = 20;
    emit processingProgress(progress, tr("正在旋转..."));
    working = rotateImage(working, params.rotation);
  }
  working = cropByMode(working, params, progress);
  // A crop or effect that failed leaves a null image; the remaining steps are skipped and the
  // completion signal carries that null image, so receivers must check it.
  if (params.outputEffect != OutputEffectOriginal && !working.isNull()) {
    progress += 30;
    emit processingProgress(progress, tr("正在应用效果..."));
    working = applyOutputEffect(working, params.outputEffect);
  }
  if (isDrawable(params.watermark) && !working.isNull()) {
    emit processingProgress(progress + 20, tr("正在添加水印..."));
    working = addWatermark(working, params.watermark);
  }
  emit processingProgress(100, tr("处理完成"));
  emit processingCompleted(working);
  return working;
}

void ImageProcessingService::startOcrThread() {
  if (!ocrThread_->isRunning()) ocrThread_->start(QThread::InheritPriority);
}

void ImageProcessingService::checkOcrAvailability() {
  startOcrThread();
  // The method is looked up by name at run time, so renaming it in OcrWorker still compiles but
  // breaks this call. The queued call returns at once, and the answer arrives by signal.
  QMetaObject::invokeMethod(ocrWorker_, "checkAndLoadLanguages", Qt::QueuedConnection);
}

void ImageProcessingService::loadOcrLanguages() {
  startOcrThread();
  QMetaObject::invokeMethod(ocrWorker_, "loadLanguages", Qt::QueuedConnection);
}

// Synchronous: returns only when the worker has finished, including requests queued before this
// one. An empty list is refused without starting the thread.
bool ImageProcessingService::ocrBatchToFile(const QList<QImage>& images, const QString& outputPath,
                                            int format, const QString& language) {
  qInfo() << "[OCR][ImageProcessingService] request thread=" << QThread::currentThread()
          << "ocrThread=" << ocrThread_ << "running=" << ocrThread_->isRunning()
          << "images=" << images.size() << "format=" << format << "language=" << language
          << "path=" << outputPath;
  if (images.isEmpty()) {
    qWarning() << "[OCR][ImageProcessingService] empty images";
    return false;
  }
  if (ocrWorker_ == nullptr || ocrThread_ == nullptr) {
    qWarning() << "[OCR][ImageProcessingService] OCR worker/thread missing";
    return false;
  }
  startOcrThread();
  // A blocking queued call to the thread it is made from would wait for itself forever, so on the
  // OCR thread the worker is called directly.
  if (QThread::currentThread() == ocrThread_) {
    return ocrWorker_->exportBatch(images, outputPath, format, language);
  }
  bool result = false;
  // Capturing by reference is sound only because this call blocks: the arguments and result
  // outlive the lambda. A plain queued connection would leave them dangling.
  QMetaObject::invokeMethod(
      ocrWorker_, [&] { result = ocrWorker_->exportBatch(images, outputPath, format, language); },
      Qt::BlockingQueuedConnection);
  return result;
}
