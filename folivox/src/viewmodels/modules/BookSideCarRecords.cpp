#include "viewmodels/modules/BookSideCarRecords.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonDocument>
#include <QSaveFile>
#include <optional>

#include "services/CaptureProcessor.h"
#include "utils/Sha256Digest.h"
#include "viewmodels/modules/BookResultEntry.h"

namespace {

constexpr qint64 kLargestReviewRecord = 4 * 1024 * 1024;
constexpr qint64 kLargestProcessingRecord = 2 * 1024 * 1024;
constexpr qint64 kLargestRuntimeFile = 1024 * 1024;
constexpr int kArtifactPngCompression = 15;
constexpr const char* kDefaultPipelineVersion =
    "boundary-selection-v8/rigid-row-v6/native-envelope-row-v1/source-row-selection-v1/"
    "joint-text-v1/local-text-v5/glyph-local-v8/row-recheck-v1/bottom-source-v6/"
    "native-paper-selection-v1/source-spine-hairline-v1/outer-layer-selection-v1/"
    "source-detail-v2/scan-ink-v2/ink-evidence-v5/visible-border-v2/four-effects-v1";

bool writeWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) return false;
  return file.commit();
}

bool writeRecord(const QString& path, const QJsonObject& record) {
  return writeWhole(path, QJsonDocument(record).toJson(QJsonDocument::Indented));
}

bool writePng(const QString& path, const QImage& image) {
  if (image.isNull()) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, "PNG");
  writer.setCompression(kArtifactPngCompression);
  return writer.write(image) && file.commit();
}

// The object of a small JSON file; nullopt when it does not open or is not below `limit`.
std::optional<QJsonObject> readSmallObject(const QString& path, qint64 limit, bool below) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  if (below ? file.size() >= limit : file.size() > limit) return std::nullopt;
  return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonArray polylinesJson(const QList<QPolygonF>& polylines) {
  QJsonArray array;
  for (const QPolygonF& polyline : polylines) array.append(polylineJson(polyline));
  return array;
}

QJsonObject pageJson(const BookScanService::PageSplitResult& geometry, int slot) {
  QJsonObject page{
      {QStringLiteral("quad"), polylineJson(geometry.quads[slot])},
      {QStringLiteral("outline"), polylineJson(geometry.outlines[slot])},
      {QStringLiteral("boundaries"), polylinesJson(geometry.boundaries[slot])},
      {QStringLiteral("output_width"), geometry.outputSizes[slot].width()},
      {QStringLiteral("output_height"), geometry.outputSizes[slot].height()},
  };
  if (!geometry.innerBoundaries[slot].isEmpty() || geometry.innerEdges[slot] != -1) {
    page.insert(QStringLiteral("analysis_inner_edge"), geometry.innerEdges[slot]);
    page.insert(QStringLiteral("analysis_inner_boundary"),
                polylineJson(geometry.innerBoundaries[slot]));
  }
  return page;
}

QJsonObject enhancementJson(const BookEnhancementSettings& enhancement) {
  return {{QStringLiteral("faint_ink_retention"), enhancement.faintInkRetention},
          {QStringLiteral("speckle_removal"), enhancement.speckleRemoval},
          {QStringLiteral("bleedthrough_suppression"), enhancement.bleedthroughSuppression},
          {QStringLiteral("repair_strokes"), enhancement.repairStrokes}};
}

bool keepsStampColours(const BookScanParams& params) {
  return bookOutputEffect(int(params.outputEffect)) == BookOutputEffect::BlackWhiteKeepStamps;
}

QJsonObject runtimeAtReview(const QString& modelDirectory) {
  QJsonObject runtime{{QStringLiteral("app_version"), QCoreApplication::applicationVersion()},
                      {QStringLiteral("model_directory_at_review"), modelDirectory}};
  const QDir programDir(QCoreApplication::applicationDirPath());
  if (const auto manifest =
          readSmallObject(programDir.filePath(QStringLiteral("current-test-version.json")),
                          kLargestRuntimeFile, true))
    runtime.insert(QStringLiteral("test_runtime_manifest"), *manifest);
  if (!modelDirectory.isEmpty()) {
    const QDir models(modelDirectory);
    runtime.insert(QStringLiteral("detector_sha256_at_review"),
                   fileSha256Hex(models.filePath(QStringLiteral("detector.onnx"))));
    const auto detector = readSmallObject(models.filePath(QStringLiteral("detector.json")),
                                          kLargestRuntimeFile, true);
    if (detector && detector->contains(QStringLiteral("version")))
      runtime.insert(QStringLiteral("detector_version_at_review"),
                     detector->value(QStringLiteral("version")));
  }
  return runtime;
}

QJsonObject qualityJson(const BookScanService::PageQuality& quality) {
  return {{QStringLiteral("boundary_constrained"), quality.boundaryConstrained},
          {QStringLiteral("content_risk"), quality.contentRisk},
          {QStringLiteral("invalid_fraction"), quality.invalidFraction},
          {QStringLiteral("source_content_loss_fraction"), quality.sourceContentLossFraction},
          {QStringLiteral("min_jacobian"), quality.minJacobian},
          {QStringLiteral("prior_weight"), quality.priorWeight},
          {QStringLiteral("message"), quality.message}};
}

QJsonObject correctionJson(const BookScanService::PageCorrection& correction) {
  return {{QStringLiteral("applied"), correction.applied},
          {QStringLiteral("aligned_rows"), correction.alignedRows},
          {QStringLiteral("text_rows"), correction.textRows},
          {QStringLiteral("validation_rows"), correction.validationRows},
          {QStringLiteral("reason"), correction.reason},
          {QStringLiteral("local_applied"), correction.localApplied},
          {QStringLiteral("local_corrected_rows"), correction.localCorrectedRows},
          {QStringLiteral("local_protected_short_rows"), correction.localProtectedShortRows},
          {QStringLiteral("local_withheld_points"), correction.localWithheldPoints},
          {QStringLiteral("local_validation_mode"), correction.localValidationMode}};
}

QString acceptedPipelineVersion(const BookScanParams& params) {
  const int effect = int(params.outputEffect);
  QString version =
      params.binaryQuality == BookBinaryQuality::Standard && (effect == 2 || effect == 3)
          ? QStringLiteral("native-gcs-v5-v3/accepted-tone/standard-binary-v1")
          : QStringLiteral("native-gcs-v5-v3/accepted-tone/faithful-dots8");
  if (effect == 3) version += QStringLiteral("/stamp-color-v1");
  return version;
}

QJsonArray pageArtifacts(const QString& sourcePath,
                         const BookScanService::BookProcessResult& result) {
  const QString folder = sourcePath + QStringLiteral(".bookscan-artifacts");
  QJsonArray entries;
  for (int i = 0; i < result.gridYaml.size(); ++i) {
    if (!QDir().mkpath(folder)) continue;
    const QString base = folder + QStringLiteral("/page-%1").arg(i + 1);
    QJsonObject entry;
    const QString grid = base + QStringLiteral("-grid.yml");
    if (!result.gridYaml[i].isEmpty() && writeWhole(grid, result.gridYaml[i]))
      entry.insert(QStringLiteral("grid"), grid);
    const std::pair<const char*, QImage> images[] = {
        {"coverage", entryOr(result.coverageImages, i)},
        {"picture_support", entryOr(result.pictureSupportImages, i)},
        {"stamp_support", entryOr(result.stampSupportImages, i)},
        {"sampled_gray", CaptureProcessor::toGrayscale(entryOr(result.pages, i))},
    };
    for (const auto& [key, image] : images) {
      const QString path =
          base + QStringLiteral("-%1.png").arg(QString::fromLatin1(key).replace('_', '-'));
      if (writePng(path, image)) entry.insert(QLatin1String(key), path);
    }
    entry.insert(QStringLiteral("quality"), qualityJson(entryOr(result.pageQuality, i)));
    entry.insert(QStringLiteral("enhancement"), entryOr(result.pageEnhancements, i));
    entries.append(entry);
  }
  return entries;
}

}  // namespace

QJsonArray polylineJson(const QPolygonF& polyline) {
  QJsonArray points;
  for (const QPointF& point : polyline) points.append(QJsonArray{point.x(), point.y()});
  return points;
}

QString fileSha256Hex(const QString& path) {
  if (!QFileInfo(path).isFile()) return {};
  return QString::fromLatin1(Sha256Digest::ofFile(path).toHex());
}

QJsonObject detectionJson(const BookScanService::PageSplitResult& geometry) {
  // Page positions are part of the record: with two pages both slots are written as they
  // are, so a reader refuses a malformed left page instead of taking the right page for it.
  QJsonArray pages;
  for (int slot = 0; slot < 2; ++slot) {
    const bool wanted = geometry.pageCount == 2 || (slot == 0 && geometry.quads[0].size() == 4);
    if (wanted) pages.append(pageJson(geometry, slot));
  }
  QJsonObject object{
      {QStringLiteral("source_width"), geometry.sourceSize.width()},
      {QStringLiteral("source_height"), geometry.sourceSize.height()},
      {QStringLiteral("valid"), geometry.valid ? 1 : 0},
      {QStringLiteral("partial"), geometry.partial ? 1 : 0},
      {QStringLiteral("method"), geometry.method},
      {QStringLiteral("needs_review"), geometry.needsReview},
      {QStringLiteral("experimental_partition"), geometry.experimentalPartition},
      {QStringLiteral("partition_candidate"), geometry.partitionCandidate},
      {QStringLiteral("partition_reason"), geometry.partitionReason},
      {QStringLiteral("boundary_risk"), geometry.boundaryRisk},
      {QStringLiteral("pages"), pages},
      {QStringLiteral("spine"), polylineJson(geometry.spine)},
      {QStringLiteral("automatic_picture_regions"),
       polylinesJson(geometry.automaticPictureRegions)},
      {QStringLiteral("picture_regions"), polylinesJson(geometry.pictureRegions)},
      {QStringLiteral("picture_regions_known"), geometry.pictureRegionsKnown},
      {QStringLiteral("picture_regions_manual"), geometry.pictureRegionsManual},
  };
  if (geometry.experimentalPartition)
    object.insert(QStringLiteral("automatic_crop_approved"), false);
  return object;
}

bool saveBookReviewRecord(const QString& sourcePath, const BookScanParams& params,
                          const BookScanService::PageSplitResult& geometry,
                          const QString& modelDirectory, const QString& geometryOrigin) {
  const QString digest = fileSha256Hex(sourcePath);
  if (digest.isEmpty()) return false;
  const QString reviewPath = sourcePath + QStringLiteral(".bookscan-review.json");
  QJsonObject record;
  if (QFileInfo::exists(reviewPath)) {
    const auto existing = readSmallObject(reviewPath, kLargestReviewRecord, false);
    if (!existing ||
        existing->value(QStringLiteral("record_type")).toString() !=
            QLatin1String("book-range-review") ||
        existing->value(QStringLiteral("source_sha256")).toString() != digest)
      return false;
    record = *existing;
  } else {
    const QJsonObject detection = detectionJson(geometry);
    record = QJsonObject{
        {QStringLiteral("schema_version"), 2},
        {QStringLiteral("record_type"), QStringLiteral("book-range-review")},
        {QStringLiteral("pipeline_version"), QStringLiteral("book-range-review-v1")},
        {QStringLiteral("created_utc"),
         QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("source"), sourcePath},
        {QStringLiteral("source_sha256"), digest},
        {QStringLiteral("geometry_origin"), geometryOrigin},
        {QStringLiteral("detection"), detection},
        {QStringLiteral("manual_confirmation"), false},
        {QStringLiteral("success"), false},
        {QStringLiteral("initial_detection_message"), geometry.message},
        {QStringLiteral("processing_started"), false},
        {QStringLiteral("training_approved"), false},
        {QStringLiteral("page_mode"), int(params.pageMode)},
        {QStringLiteral("effect"), int(params.outputEffect)},
        {QStringLiteral("binary_quality"), int(params.binaryQuality)},
        {QStringLiteral("preserve_picture_tone"), params.preservePictureTone},
        {QStringLiteral("preserve_stamp_colors"), keepsStampColours(params)},
        {QStringLiteral("remove_fingers"), params.removeFingers},
        {QStringLiteral("selected_page_side"), params.singlePageSide},
        {QStringLiteral("enhancement"), enhancementJson(params.enhancement)},
        {QStringLiteral("runtime_at_review"), runtimeAtReview(modelDirectory)},
    };
    if (geometryOrigin == QLatin1String("fresh-detection"))
      record.insert(QStringLiteral("automatic_detection"), detection);
    if (!writeRecord(reviewPath, record)) return false;
  }
  const QString processingPath = sourcePath + QStringLiteral(".bookscan.json");
  if (!QFileInfo::exists(processingPath) && !writeRecord(processingPath, record)) return false;
  qInfo() << "Book review archived:" << reviewPath << "origin=" << geometryOrigin;
  return true;
}

void saveBookProcessingRecord(const QString& sourcePath, const BookScanParams& params,
                              const BookScanService::BookProcessResult& result,
                              bool manualConfirmation) {
  if (sourcePath.isEmpty()) return;
  QJsonObject detection = detectionJson(result.geometry);
  if (result.geometry.experimentalPartition)
    detection.insert(QStringLiteral("automatic_crop_approved"),
                     result.automaticProcessingRequested && result.success);
  const QString recordPath = sourcePath + QStringLiteral(".bookscan.json");
  QJsonObject record;
  if (manualConfirmation)
    record = readSmallObject(recordPath, kLargestProcessingRecord, true).value_or(QJsonObject());
  record.insert(QStringLiteral("schema_version"), 2);
  record.remove(QStringLiteral("record_type"));
  record.remove(QStringLiteral("processing_started"));
  record.insert(QStringLiteral("pipeline_version"), QLatin1String(kDefaultPipelineVersion));
  record.insert(QStringLiteral("processing_backend"), QStringLiteral("tavisk"));
  if (result.acceptedNative) {
    record.insert(QStringLiteral("pipeline_version"), acceptedPipelineVersion(params));
    record.remove(QStringLiteral("tone_cleanup"));
  }
  record.insert(QStringLiteral("automatic_processing_requested"),
                result.automaticProcessingRequested);
  record.insert(QStringLiteral("remove_fingers"), params.removeFingers);
  if (params.removeFingers)
    record.insert(QStringLiteral("finger_removal"), result.fingerRemoval);
  else
    record.remove(QStringLiteral("finger_removal"));
  record.insert(QStringLiteral("enhancement"), enhancementJson(params.enhancement));
  record.insert(QStringLiteral("page_artifacts"), pageArtifacts(sourcePath, result));
  record.insert(QStringLiteral("source"), sourcePath);
  const QString digest = fileSha256Hex(sourcePath);
  if (!digest.isEmpty()) record.insert(QStringLiteral("source_sha256"), digest);
  record.insert(QStringLiteral("detection"), detection);
  if (!manualConfirmation) record.insert(QStringLiteral("automatic_detection"), detection);
  record.insert(QStringLiteral("manual_confirmation"), manualConfirmation);
  record.insert(QStringLiteral("page_mode"), int(params.pageMode));
  if (params.pageMode == BookPageMode::SinglePage) {
    record.insert(QStringLiteral("selected_page_index"), result.selectedPageIndex);
    record.insert(QStringLiteral("selected_page_side"), result.selectedPageSide);
  }
  record.insert(QStringLiteral("effect"), int(params.outputEffect));
  record.insert(QStringLiteral("binary_quality"), int(params.binaryQuality));
  record.insert(QStringLiteral("preserve_picture_tone"), params.preservePictureTone);
  record.insert(QStringLiteral("preserve_stamp_colors"), keepsStampColours(params));
  record.insert(QStringLiteral("success"), result.success);
  record.insert(QStringLiteral("used_neural_dewarp"), result.usedNeuralDewarp);
  record.insert(QStringLiteral("used_text_refinement"), result.usedTextRefinement);
  QJsonArray corrections;
  for (const auto& correction : result.pageCorrections)
    corrections.append(correctionJson(correction));
  record.insert(QStringLiteral("page_corrections"), corrections);
  record.insert(QStringLiteral("used_fallback"), result.usedFallback);
  record.insert(QStringLiteral("message"), result.message);
  if (!writeRecord(recordPath, record))
    qWarning() << "Could not preserve book processing geometry:" << recordPath;
}
