// Processing through the spread engine: the whole photo, the model files and, when the user
// confirmed one, the page geometry go in; pages, planes, masks and the used geometry come back.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <limits>
#include <memory>

#include "services/BookScanService.h"
#include "services/BookScanServiceNative.h"
#include "tavisk/tavisk_bookscan_spread.hpp"
#include "utils/TaviskImageBridge.h"

namespace {

constexpr size_t kSpreadErrorSize = 1024;
// Upper bound on the size fingerDiagnostics accepts from the engine before it allocates a buffer.
// 1048575 is one byte under 1 MiB; a larger reported size gives an empty object instead.
constexpr size_t kLargestFingerDiagnostics = 1048575;
// This status and the next only pick the failure message in processAcceptedNative. Other non-zero
// values end in the general refusal.
constexpr int kSpreadFailed = 3;
constexpr int kSpreadStopped = 4;
// Image kinds and curve kinds are numbered separately. These four go to spreadPlane, while
// spreadCurve takes 0 for the outline, 1 to 4 for the boundaries and 5 for the spine.
constexpr int kColourPlane = 0;
constexpr int kGrayPlane = 1;
constexpr int kBinaryPlane = 2;
constexpr int kCoveragePlane = 3;
constexpr int kSpineCurve = 5;

struct SpreadResultRelease {
  void operator()(qd_bookscan_result* result) const { tavisk_bookscan_release(result); }
};
using SpreadResult = std::unique_ptr<qd_bookscan_result, SpreadResultRelease>;

// Asks twice: the first call, without a buffer, gives the number of points, and the second fills
// the buffer. Points are x, y pairs, so 3 points need 6 floats and point 2 sits at indexes 4 and
// 5. A different count on the second call gives an empty curve rather than a partly filled one.
QPolygonF spreadCurve(const qd_bookscan_result* result, int page, int kind) {
  const size_t count = qd_bookscan_get_curve(result, page, kind, nullptr, 0);
  if (count == 0) return {};
  std::vector<float> points(count * 2);
  if (qd_bookscan_get_curve(result, page, kind, points.data(), count) != count) return {};
  QPolygonF curve;
  curve.reserve(static_cast<int>(count));
  for (size_t i = 0; i < count; ++i) curve << QPointF(points[2 * i], points[2 * i + 1]);
  return curve;
}

QImage spreadPlane(const qd_bookscan_result* result, int page, int kind) {
  tavisk_image* image = nullptr;
  if (qd_bookscan_get_image(result, page, kind, &image) != 0) {
    // A failing call may still have set the handle, so it is released here. On success the handle
    // goes on to imageFromTaviskImage and this function does not release it.
    if (image != nullptr) tavisk_image_release(image);
    return {};
  }
  return imageFromTaviskImage(image);
}

// An owned 8-bit grey copy of a mask; null for an empty one.
QImage grayMaskImage(const cv::Mat& mask) {
  if (mask.empty() || mask.type() != CV_8UC1) return {};
  // This QImage constructor only borrows the matrix's memory, so the copy must be made before the
  // mask goes away. The row step is passed because matrix rows may be padded beyond their width.
  return QImage(mask.data, mask.cols, mask.rows, static_cast<int>(mask.step),
                QImage::Format_Grayscale8)
      .copy();
}

bool isRegularFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

QJsonObject stampReport(const quendal::bookscan::StampSupport& support) {
  QJsonArray stamps;
  for (const auto& box : support.boxes)
    stamps.append(QJsonObject{{QStringLiteral("x"), box.x},
                              {QStringLiteral("y"), box.y},
                              {QStringLiteral("width"), box.width},
                              {QStringLiteral("height"), box.height},
                              {QStringLiteral("confidence"), double(box.confidence)},
                              {QStringLiteral("source_confidence"), double(box.source_confidence)},
                              {QStringLiteral("enhanced"), box.enhanced}});
  return {{QStringLiteral("detected_stamps"), stamps},
          {QStringLiteral("stamp_detection_ms"), support.elapsed_ms}};
}

QJsonObject fingerDiagnostics(const qd_bookscan_result* result) {
  // The reported size counts one closing byte after the JSON text, which is why chop(1) comes
  // before parsing. A size of 1 therefore means empty text. Text that does not parse as a JSON
  // object also ends as an empty object.
  const size_t size = qd_bookscan_finger_diagnostics_v1(result, nullptr, 0);
  if (size < 1 || size > kLargestFingerDiagnostics) return {};
  QByteArray text(static_cast<int>(size), '\0');
  if (qd_bookscan_finger_diagnostics_v1(result, text.data(), size) != size) return {};
  text.chop(1);
  return QJsonDocument::fromJson(text).object();
}

// Empties the lists that appendNativePage fills, since it can stop after adding to some of them
// and leave their lengths uneven. The used geometry, finger diagnostics and timing stay in the
// result. A new per-page list must be cleared here too.
void clearPageOutput(BookScanService::BookProcessResult& result) {
  result.pages.clear();
  result.grayPages.clear();
  result.binaryPages.clear();
  result.coverageImages.clear();
  result.pictureSupportImages.clear();
  result.outerPaperCellImages.clear();
  result.outerPaperCellCounts.clear();
  result.stampSupportImages.clear();
  result.stampReports.clear();
  result.creaseFillMasks.clear();
  result.gridYaml.clear();
  result.pageQuality.clear();
  result.pageCorrections.clear();
}

}  // namespace

BookScanService::BookProcessResult BookScanService::processAccepted(const QImage& image,
                                                                    const PageSplitResult& geometry,
                                                                    bool bilevel, bool stamps,
                                                                    bool removeFingers) {
  // Checked before the lock, so a geometry with another page count is turned away without waiting
  // for a running job.
  if (geometry.pageCount != 1 && geometry.pageCount != 2) {
    BookProcessResult result;
    result.message = tr("图文页面请使用双页范围调整，原图已保留。");
    return result;
  }
  // processAcceptedNative takes no lock itself and relies on its callers for it. std::mutex is not
  // recursive, so locking again further down would be an error. The scope is declared after the
  // lock and so ends before the mutex is released.
  std::lock_guard lock(native_->mutex);
  ProcessingScope scope(this, 180000);
  return processAcceptedNative(image, bilevel, stamps, &geometry, removeFingers);
}

namespace {

// The recogniser and, for finger removal, the three finger models.
bool nativeModelsPresent(const QString& modelFolder, bool removeFingers, QString& recogniser,
                         QString& fingerFolder) {
  const QDir modelDir(modelFolder);
  recogniser = modelDir.filePath(QStringLiteral("bookscan_ctc.onnx"));
  // An empty folder has to be refused explicitly, because QDir treats an empty path as the current
  // directory and a file of that name there would be accepted. Both output paths are meaningful
  // only when the function returns true.
  if (modelFolder.isEmpty() || !QFileInfo::exists(recogniser)) return false;
  fingerFolder = modelDir.filePath(QStringLiteral("finger-removal"));
  if (removeFingers) {
    for (const char* model :
         {"finger-research.onnx", "mobile_sam.encoder.onnx", "mobile_sam.decoder.onnx"}) {
      if (!isRegularFile(QDir(fingerFolder).filePath(QString::fromLatin1(model)))) return false;
    }
  }
  return true;
}

// The photo as the SDK's source image; null when it cannot be read.
SharedTaviskImage nativeSourceImage(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  // The product is computed in 64 bits because it can exceed an int. For example, 30000 x 24000
  // pixels take 90000 bytes a row and 2,160,000,000 bytes in all, above the limit of
  // 2,147,483,647, so the result is null.
  if (rgb.isNull() ||
      qint64(rgb.height()) * rgb.bytesPerLine() > std::numeric_limits<int32_t>::max())
    return nullptr;
  // The view only points into rgb, which is destroyed when this function returns, so it is the
  // copy made from the view that is handed back.
  tavisk_image_view view{};
  view.data = rgb.constBits();
  view.size = static_cast<size_t>(rgb.height()) * static_cast<size_t>(rgb.bytesPerLine());
  view.stride = static_cast<size_t>(rgb.bytesPerLine());
  view.width = rgb.width();
  view.height = rgb.height();
  view.format = TAVISK_IMAGE_RGB;
  return copyTaviskImage(&view);
}

// The used geometry read from the engine's result, with each page's information.
void readNativeGeometry(const qd_bookscan_result* spread, const QImage& image, int pageCount,
                        BookScanService::PageSplitResult& used,
                        std::array<qd_bookscan_page_info, 2>& info) {
  // Starts zeroed, so if the call writes nothing, valid stays false and processAcceptedNative
  // refuses the result.
  qd_bookscan_detection detection{};
  qd_bookscan_get_detection(spread, &detection);
  used.sourceSize = image.size();
  used.pageCount = pageCount;
  used.valid = detection.valid != 0;
  used.needsReview = detection.needs_review != 0;
  used.partial = detection.partial != 0;
  used.method = QStringLiteral("native-gcs-v5-v3/") +
                QString::fromUtf8(detection.method != nullptr ? detection.method : "");
  used.message = QString::fromUtf8(detection.message != nullptr ? detection.message : "");
  used.spine = spreadCurve(spread, 0, kSpineCurve);
  for (int page = 0; page < pageCount; ++page) {
    qd_bookscan_get_page_info(spread, page, &info[page]);
    used.outlines[page] = spreadCurve(spread, page, 0);
    QPolygonF quad;
    // Corners are stored as x, y pairs: corner 2 is read from indexes 4 and 5.
    for (int corner = 0; corner < 4; ++corner)
      quad << QPointF(info[page].corners[2 * corner], info[page].corners[2 * corner + 1]);
    used.quads[page] = quad;
    QList<QPolygonF> curves;
    // A curve that cannot be read is still added, as an empty polygon, so kind k stays at list
    // position k - 1.
    for (int kind = 1; kind <= 4; ++kind) curves << spreadCurve(spread, page, kind);
    used.boundaries[page] = curves;
    used.outputSizes[page] = QSize(info[page].output_width, info[page].output_height);
  }
}

// One page's planes, masks, quality and correction appended; false at the first problem.
bool appendNativePage(const qd_bookscan_result* spread, int page, const qd_bookscan_page_info& info,
                      bool bilevel, bool stamps, const BookScanService::PageSplitResult* geometry,
                      const QString& pageNotes, BookScanService::BookProcessResult& result) {
  BookScanService::PageSplitResult& used = result.geometry;
  const QImage colour = spreadPlane(spread, page, kColourPlane);
  const QImage coverage = spreadPlane(spread, page, kCoveragePlane);
  const QImage gray = spreadPlane(spread, page, kGrayPlane);
  const QImage binary = bilevel ? spreadPlane(spread, page, kBinaryPlane) : QImage();
  // The binary plane must be exactly eight times the colour page each way: a 1000 x 1400 page
  // needs 8000 x 11200. The factor has to agree with binaryScale in processAcceptedNative,
  // otherwise bilevel pages are refused.
  const QSize binarySize(int(std::lrint(colour.width() * 8.0)),
                         int(std::lrint(colour.height() * 8.0)));
  // These checks come before anything is appended. Without bilevel the null binary image is
  // accepted, and it is appended later so that list positions still match page numbers.
  if (colour.isNull() || coverage.size() != colour.size() || gray.size() != colour.size() ||
      (bilevel &&
       (binary.isNull() || binary.format() != QImage::Format_Mono || binary.size() != binarySize)))
    return false;
  result.pages << colour;

  cv::Mat cells;
  int32_t cellCount = 0;
  // Paper cells are optional: a page without them gets a null image and a count of 0 instead of
  // failing, which keeps both lists in step with the pages.
  const bool haveCells =
      qd_bookscan_get_outer_paper_cells(spread, page, &cells, &cellCount) == 1 && !cells.empty();
  result.outerPaperCellImages << (haveCells ? grayMaskImage(cells) : QImage());
  result.outerPaperCellCounts << (haveCells ? int(cellCount) : 0);

  cv::Mat support;
  std::vector<quendal::bookscan::Polyline> regions;
  // Unlike the cells, picture support is required. Returning here leaves this page half appended,
  // and the caller then clears the lists.
  if (qd_bookscan_get_picture_support(spread, page, &support, &regions) != 1) return false;
  result.pictureSupportImages << grayMaskImage(support);
  // The regions are recorded once, from page 0; page 1 adds only its support mask. With a
  // confirmed geometry the manual flag and the automatic regions come from it, otherwise the
  // regions just found also count as the automatic ones.
  if (page == 0) {
    used.pictureRegionsKnown = true;
    used.pictureRegionsManual = geometry != nullptr && geometry->pictureRegionsManual;
    used.pictureRegions << BookScanServiceNative::polygonsOf(regions);
    used.automaticPictureRegions =
        geometry != nullptr ? geometry->automaticPictureRegions : used.pictureRegions;
  }
  result.coverageImages << coverage;

  if (stamps) {
    quendal::bookscan::StampSupport stampSupport;
    // The stamp mask must have the same pixel size as the colour page. The two stamp lists grow
    // only when stamps were requested and are otherwise empty, so check their size before indexing
    // them by page.
    if (qd_bookscan_get_stamp_support(spread, page, &stampSupport) != 1 ||
        stampSupport.mask.cols != colour.width() || stampSupport.mask.rows != colour.height())
      return false;
    result.stampSupportImages << grayMaskImage(stampSupport.mask);
    result.stampReports << stampReport(stampSupport);
  }
  result.grayPages << gray;
  result.binaryPages << binary;
  // This path has no crease mask or grid. Empty entries keep the lists as long as the page list,
  // as they are on the path through processBookInternal.
  result.creaseFillMasks << QImage();
  result.gridYaml << QByteArray();

  const QString status = QString::fromUtf8(info.method != nullptr ? info.method : "");
  BookScanService::PageQuality quality;
  quality.boundaryConstrained = true;
  // NaN marks the loss as not measured, in line with the page notes. Comparisons such as < or >
  // with NaN are false, so a threshold test alone cannot detect this case.
  quality.sourceContentLossFraction = std::numeric_limits<double>::quiet_NaN();
  quality.minJacobian = info.minimum_jacobian;
  quality.message = pageNotes;
  if (status.startsWith(QLatin1String("gcs-picture-boundary-v2")))
    quality.message += QStringLiteral("; ") + status;
  result.pageQuality << quality;

  BookScanService::PageCorrection correction;
  correction.textRows = info.text_rows;
  // Both flags follow from the row count: 12 text rows set them to true, 0 rows to false.
  correction.applied = correction.alignedRows = correction.textRows > 0;
  correction.reason = QStringLiteral("native-gcs-v5-v3");
  result.pageCorrections << correction;
  return true;
}

// Whether the live preview's detection finds the pages of an open book in the photo; true when
// it cannot tell.
bool previewFindsABook(quendal::bookscan::BookPipeline& preview, const QImage& image) {
  // A failed detection counts as a book found, so the caller falls back to the general refusal
  // instead of telling the user that no book is in the photo.
  try {
    return preview
        .detect(BookScanServiceNative::imageToBgrMat(image),
                quendal::bookscan::Layout::TwoPageSpread)
        .valid;
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace

BookScanService::BookProcessResult BookScanService::processAcceptedNative(
    const QImage& image, bool bilevel, bool stamps, const PageSplitResult* geometry,
    bool removeFingers) {
  QElapsedTimer timer;
  timer.start();
  BookProcessResult result;
  result.automaticProcessingRequested = true;
  result.acceptedNative = true;
  const QString unavailable = tr("书扫模型不可用，原图已保留。");
  const QString unreadable = tr("无法读取书页图像，原图已保留。");
  const QString refused = tr("书页处理未通过，原图已保留。请检查书页范围或版式。");

  QString recogniser, fingerFolder;
  if (!nativeModelsPresent(native_->modelDir, removeFingers, recogniser, fingerFolder)) {
    result.message = unavailable;
    return result;
  }
  const SharedTaviskImage source = nativeSourceImage(image);
  if (source == nullptr) {
    result.message = unreadable;
    return result;
  }
  emit processingProgress(tr("正在检测并展平书页…"));

  const QString sealModel = sealModelPath();
  // Stamp detection and finger removal both require the seal model file, so a missing one ends the
  // run before the engine starts.
  if ((stamps || removeFingers) && !isRegularFile(sealModel)) {
    result.message = unavailable;
    return result;
  }
  // The engine receives raw pointers into these byte arrays. They are named locals because a
  // temporary from toUtf8() would be gone before the engine call.
  const QByteArray sealModelUtf8 = sealModel.toUtf8();
  const QByteArray modelDirUtf8 = native_->modelDir.toUtf8();
  const QByteArray recogniserUtf8 = recogniser.toUtf8();
  const QByteArray fingerFolderUtf8 = fingerFolder.toUtf8();
  // Declared outside the block below because pictures.detection points to it, and fingers points
  // to pictures in turn. All three must live until the engine call returns.
  quendal::bookscan::DetectionResult confirmed;
  qd_bookscan_picture_options pictures;
  pictures.detector_model = sealModelUtf8.toStdString();
  if (geometry != nullptr) {
    confirmed = BookScanServiceNative::toDetection(*geometry);
    pictures.regions = BookScanServiceNative::polylinesOf(geometry->pictureRegions);
    pictures.use_regions = geometry->pictureRegionsKnown;
    pictures.detection = &confirmed;
  }
  qd_bookscan_finger_options fingers{24, 1, &pictures, fingerFolderUtf8.constData()};
  const int binaryScale = bilevel ? 8 : 0;

  char error[kSpreadErrorSize] = {};
  qd_bookscan_result* handle = nullptr;
  // Both calls fill the same handle and error buffer. The finger variant is given the seal model
  // whether or not stamps were asked for; the other one gets it only for stamps and a null pointer
  // otherwise.
  const int status =
      removeFingers
          ? qd_bookscan_process_finger_spread_v1(
                source.get(), modelDirUtf8.constData(), recogniserUtf8.constData(),
                sealModelUtf8.constData(), binaryScale, &fingers, &handle, error, sizeof error)
          : qd_bookscan_process_picture_spread(
                source.get(), modelDirUtf8.constData(), recogniserUtf8.constData(),
                stamps ? sealModelUtf8.constData() : nullptr, binaryScale, &pictures, &handle,
                error, sizeof error);
  // Takes ownership at once, whatever the status, so the returns below release the handle without
  // further code.
  const SpreadResult spread(handle);
  result.elapsedMs = double(timer.nsecsElapsed()) / 1e6;

  // Read before the status is checked, so a failed run that still produced a result keeps its
  // finger diagnostics.
  if (removeFingers && spread != nullptr) {
    result.fingerRemoval = fingerDiagnostics(spread.get());
    qInfo().noquote() << "Book finger removal:"
                      << QJsonDocument(result.fingerRemoval).toJson(QJsonDocument::Compact);
  }
  if (status != 0 || spread == nullptr) {
    // Cancelling and running out of time share one status; the cancel flag tells them apart. The
    // extra preview detection runs only for a failed automatic run, since a confirmed geometry
    // already says where the pages are. It uses a cached pipeline and so depends on the mutex the
    // caller holds.
    if (status == kSpreadStopped)
      result.message = native_->cancelRequested ? tr("书页处理已取消，原图已保留。")
                                                : tr("书页处理超时，原图已保留。");
    // An empty desk or a blank sheet: the pages were never there to check.
    else if (status == kSpreadFailed && geometry == nullptr &&
             !previewFindsABook(native_->pipeline(true, false), image))
      result.message = tr("照片中未找到打开的书本，原图已保留。请将打开的书本完整放入画面后重试。");
    else
      result.message = refused;
    qInfo() << "TAVISK book scan:" << status << error << "elapsed ms:" << result.elapsedMs;
    return result;
  }

  // Without a confirmed geometry two pages are expected, so an automatic run succeeds only if both
  // have an image.
  const int pageCount = geometry != nullptr && geometry->pageCount == 1 ? 1 : 2;
  PageSplitResult& used = result.geometry;
  // Zeroed so that the second entry has a null method after a one-page run; the closing log line
  // reads both entries.
  std::array<qd_bookscan_page_info, 2> info{};
  readNativeGeometry(spread.get(), image, pageCount, used, info);

  const QString pageNotes = bilevel ? QStringLiteral(
                                          "native-gcs-v5-v3; accepted-tone; faithful-dots8; "
                                          "final-source-ink-loss-unmeasured")
                                    : QStringLiteral(
                                          "native-gcs-v5-v3; accepted-tone; binary-omitted; "
                                          "final-source-ink-loss-unmeasured");
  result.success =
      used.valid && info[0].has_image != 0 && (pageCount == 1 || info[1].has_image != 0);
  for (int page = 0; result.success && page < pageCount; ++page)
    if (!appendNativePage(spread.get(), page, info[page], bilevel, stamps, geometry, pageNotes,
                          result))
      result.success = false;

  if (result.success) {
    for (const PageCorrection& correction : result.pageCorrections)
      result.usedTextRefinement = result.usedTextRefinement || correction.applied;
    result.message = tr("书页展平完成");
    // Picture regions force a review even when the engine did not ask for one, and they replace
    // the plain success message.
    if (!used.pictureRegions.isEmpty()) {
      used.needsReview = true;
      result.message = tr("书页展平完成，请检查图片区域与周围文字。");
    }
  } else {
    clearPageOutput(result);
    result.message = refused;
  }
  // Replaces the time taken right after the engine call, so the final figure also covers reading
  // the planes and masks.
  result.elapsedMs = double(timer.nsecsElapsed()) / 1e6;
  qInfo() << "TAVISK book scan: native-gcs-v5-v3"
          << "success=" << result.success << "elapsed ms:" << result.elapsedMs
          << (info[0].method != nullptr ? info[0].method : "")
          << (info[1].method != nullptr ? info[1].method : "");
  return result;
}
