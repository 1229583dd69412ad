// Processing a confirmed geometry through the pipeline itself, and the entry of automatic
// processing, which goes to the spread engine.
#include <opencv2/core/persistence.hpp>

#include "services/BookScanService.h"
#include "services/BookScanServiceNative.h"

namespace {

// creaseFillMask looks for this text in the page message, so it must match the pipeline's wording
// exactly; otherwise no mask is made.
constexpr const char* kVerifiedCreaseNote = "verified crease sampled from adjacent ink-free paper";

// 255 where a verified crease was filled from nearby paper: no source coverage, not blank.
QImage creaseFillMask(const quendal::bookscan::UVDocResult& page) {
  if (page.coverage.empty() || page.image.type() != CV_8UC3 ||
      page.message.find(kVerifiedCreaseNote) == std::string::npos)
    return {};
  // Both masks hold 255 or 0 per pixel. An uncovered pixel of colour (240, 238, 230) gives 255 &
  // ~0 = 255 and is marked as filled. An uncovered pure white one gives 255 & ~255 = 0 and counts
  // as blank.
  cv::Mat uncovered = page.coverage == 0;
  cv::Mat white;
  cv::inRange(page.image, cv::Scalar(255, 255, 255), cv::Scalar(255, 255, 255), white);
  cv::Mat mask = uncovered & ~white;
  return QImage(mask.data, mask.cols, mask.rows, static_cast<int>(mask.step),
                QImage::Format_Grayscale8)
      .copy();
}

QImage coverageImage(const cv::Mat& coverage) {
  if (coverage.empty()) return {};
  cv::Mat bytes;
  // Scales coverage from 0..1 to 0..255, so 0.4 becomes 102. Values outside that range are clamped
  // by the conversion. The copy below is needed because bytes is a local matrix.
  coverage.convertTo(bytes, CV_8U, 255.0);
  return QImage(bytes.data, bytes.cols, bytes.rows, static_cast<int>(bytes.step),
                QImage::Format_Grayscale8)
      .copy();
}

QByteArray gridYaml(const quendal::bookscan::UVDocResult& page, const QSize& source) {
  if (page.grid.empty()) return {};
  // MEMORY makes the storage write to a string instead of a file; the .yaml name only selects the
  // format.
  cv::FileStorage storage(".yaml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  storage << "grid" << page.grid;
  // Grid values are normalised, and what they refer to depends on whether the model was used. A
  // reader needs this entry and the source size to turn them back into pixels.
  storage << "coordinate_system"
          << (page.usedModel ? "normalized_page_analysis_align_corners_true"
                             : "normalized_source_image_align_corners_true");
  storage << "source_width" << source.width();
  storage << "source_height" << source.height();
  return QByteArray::fromStdString(storage.releaseAndGetString());
}

QString processingMessage(const BookScanService::BookProcessResult& result,
                          const quendal::bookscan::ProcessResult& processed) {
  const BookScanService::PageSplitResult& geometry = result.geometry;
  // The order sets the priority: a fallback result is reported first, then paper outside the
  // photo, then a review request. A result that is both partial and in need of review gets the
  // partial message.
  if (result.success) {
    if (result.usedFallback) return BookScanService::tr("已完成几何校正，曲面展平未完成，请检查结果。");
    if (geometry.partial)
      return BookScanService::tr(
          "已展平照片内可见书页。部分纸张超出画面，请检查页边及内容是否完整。");
    if (geometry.needsReview) return BookScanService::tr("展平完成，请检查页边与书脊附近的内容。");
    return BookScanService::tr("书页展平完成");
  }
  // Cancelling and the time limit are recognised by English phrases in the pipeline's message, so
  // a change of wording there would lead to one of the later messages. They come before the
  // content checks because a stopped run says little about the page edges.
  if (processed.message.find("processing cancelled") != std::string::npos)
    return BookScanService::tr("书页处理已取消，原图已保留。");
  if (processed.message.find("time limit exceeded") != std::string::npos)
    return BookScanService::tr("书页处理超过时限，已停止任务并保留原图。可调整书页范围后重试。");
  for (const BookScanService::PageQuality& quality : result.pageQuality)
    if (quality.contentRisk)
      return BookScanService::tr("当前页边可能裁到文字，已保留原图。请向外调整页边后重试。");
  if (processed.detection.partial)
    return BookScanService::tr(
        "书页靠近照片边缘，无法确认正文是否被截断，已保留原图。请将整本书移入画面，或调整当前书页"
        "范围后重试。");
  return BookScanService::tr("书页处理未完成，已保留原图。可检查并手动调整范围后重试。");
}

}  // namespace

BookScanService::BookProcessResult BookScanService::processBook(const QImage& image,
                                                                PageLayout layout,
                                                                const PageSplitResult* geometry) {
  // The last three flags have no effect when automatic is false; only the spread engine uses them.
  return processBookInternal(image, layout, geometry, false, false, false, false);
}

BookScanService::BookProcessResult BookScanService::processBookAutomatic(
    const QImage& image, PageLayout layout, bool bilevel, bool stamps, bool removeFingers) {
  return processBookInternal(image, layout, nullptr, true, bilevel, stamps, removeFingers);
}

BookScanService::BookProcessResult BookScanService::processBookInternal(
    const QImage& image, PageLayout layout, const PageSplitResult* geometry, bool automatic,
    bool bilevel, bool stamps, bool removeFingers) {
  BookProcessResult result;
  result.automaticProcessingRequested = automatic;
  if (image.isNull()) {
    result.message = tr("图像为空");
    return result;
  }
  // Held for the whole run, because the cached pipelines and processAcceptedNative both expect the
  // caller to own the mutex.
  std::lock_guard lock(native_->mutex);
  if (automatic) {
    ProcessingScope scope(this, 180000);
    return processAcceptedNative(image, bilevel, stamps, nullptr, removeFingers);
  }
  ProcessingScope scope(this, 120000);
  try {
    quendal::bookscan::DetectionResult given;
    // Lives outside the condition because the pipeline is given its address. Without a confirmed
    // geometry it stays unused and a null pointer is passed.
    if (geometry != nullptr) given = BookScanServiceNative::toDetection(*geometry);
    const cv::Mat photo = BookScanServiceNative::imageToBgrMat(image);
    auto& pipeline = native_->pipeline(false, geometry != nullptr);
    // The layout is cast by number, so PageLayout and the SDK's Layout must keep matching values.
    // detectPages maps them by name instead.
    const quendal::bookscan::ProcessResult processed =
        pipeline.process(photo, static_cast<quendal::bookscan::Layout>(layout),
                         geometry != nullptr ? &given : nullptr);
    result.geometry = BookScanServiceNative::fromDetection(processed.detection);
    // In experimental mode a confirmed geometry is also marked experimental and sent to review,
    // even if the detection itself did not use the partition.
    if (native_->experimental && (processed.detection.experimentalPartition || geometry != nullptr)) {
      result.geometry.experimentalPartition = true;
      result.geometry.needsReview = true;
    }
    result.success = processed.success;
    result.usedFallback = processed.usedFallback;
    result.elapsedMs = processed.elapsedMs;
    // Starts true if there are pages and is then combined with each page's usedModel. Two pages
    // with true and false give false, and no pages give false. Text refinement works the other
    // way: one corrected page is enough.
    result.usedNeuralDewarp = !processed.pages.empty();
    for (const quendal::bookscan::UVDocResult& page : processed.pages) {
      result.pages << BookScanServiceNative::bgrMatToImage(page.image);
      result.coverageImages << coverageImage(page.coverage);
      result.creaseFillMasks << creaseFillMask(page);
      result.gridYaml << gridYaml(page, image.size());
      PageQuality quality;
      quality.boundaryConstrained = page.boundaryConstrained;
      quality.contentRisk = page.contentRisk;
      quality.invalidFraction = page.invalidFraction;
      quality.sourceContentLossFraction = page.sourceContentLossFraction;
      quality.minJacobian = page.minJacobian;
      quality.priorWeight = page.priorWeight;
      quality.message = QString::fromStdString(page.message);
      result.pageQuality << quality;
      result.usedNeuralDewarp = result.usedNeuralDewarp && page.usedModel;
      const auto& text = page.textCorrection;
      result.usedTextRefinement = result.usedTextRefinement || text.applied;
      PageCorrection correction;
      correction.applied = text.applied;
      // Rows count as aligned only if the correction was applied, so a calculated but rejected
      // alignment is not reported.
      correction.alignedRows = text.applied && text.alignedRows;
      correction.textRows = text.textRows;
      correction.validationRows = text.validationRows;
      correction.reason = QString::fromStdString(text.reason);
      correction.localApplied = text.localApplied;
      correction.localCorrectedRows = text.localCorrectedRows;
      correction.localProtectedShortRows = text.localProtectedShortRows;
      correction.localWithheldPoints = text.localWithheldPoints;
      correction.localValidationMode = QString::fromStdString(text.localValidationMode);
      result.pageCorrections << correction;
      qInfo() << "Book page correction:" << result.pageCorrections.size()
              << "applied=" << correction.applied << "alignedRows=" << correction.alignedRows
              << "textRows=" << correction.textRows << "localApplied=" << correction.localApplied
              << "localCorrectedRows=" << correction.localCorrectedRows
              << "localProtectedShortRows=" << correction.localProtectedShortRows
              << "localWithheldPoints=" << correction.localWithheldPoints
              << "localValidationMode=" << correction.localValidationMode
              << "reason=" << correction.reason;
    }
    qInfo() << "Book processing:" << QString::fromStdString(processed.message)
            << "detector:" << result.geometry.method << "elapsed ms:" << result.elapsedMs
            << "experimental=" << native_->experimental << "modeldir=" << native_->modelDir
            << "manualConfirmed=" << (geometry != nullptr);
    // Must come after the loop, since the message depends on the success flags, the geometry and
    // the content risk of the pages.
    result.message = processingMessage(result, processed);
  } catch (const std::exception& failure) {
    qWarning() << "Book processing error:" << failure.what();
    result.usedFallback = true;
    // The untouched photo becomes the only page, so the caller still has an image to show;
    // usedFallback marks it as not flattened.
    result.pages = {image};
    result.message = tr("书页处理失败，已保留原图。");
  }
  return result;
}
