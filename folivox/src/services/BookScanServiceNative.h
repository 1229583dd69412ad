// What the book scan service's sources share: its private state and the conversions between
// the application's records and the SDK's.
#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <opencv2/core.hpp>

#include "services/BookScanService.h"
#include "tavisk/tavisk_bookscan_pipeline.hpp"

struct BookScanService::NativeState {
  std::atomic<bool> cancelRequested{false};
  std::atomic<bool> available{false};
  std::mutex mutex;
  QString modelDir;
  bool experimental = false;

  // The cached pipeline for these arguments, built on first use and never rebuilt. Callers
  // hold the mutex.
  quendal::bookscan::BookPipeline& pipeline(bool preview, bool manualConfirmed);
  // A pipeline that never uses the experimental partition.
  quendal::bookscan::BookPipeline& stablePipeline(bool preview);
  void refreshExperimentalPartition();

 private:
  enum Slot { Standard, Preview, ManualConfirmed, Stable, StablePreview, SlotCount };
  quendal::bookscan::BookPipeline& slot(Slot which, bool preview, bool experimentalPartition);

  // Last member: the pipelines go first, before the folder text and the mutex.
  std::array<std::unique_ptr<quendal::bookscan::BookPipeline>, SlotCount> pipelines_;
};

namespace BookScanServiceNative {

// An owned BGR copy; empty for a null image.
cv::Mat imageToBgrMat(const QImage& image);
// A deep RGB888 copy; null for an empty matrix.
QImage bgrMatToImage(const cv::Mat& matrix);
quendal::bookscan::DetectionResult toDetection(const BookScanService::PageSplitResult& geometry);
QPolygonF polygonOf(const quendal::bookscan::Polyline& points);
quendal::bookscan::Polyline polylineOf(const QPolygonF& polygon);
QList<QPolygonF> polygonsOf(const std::vector<quendal::bookscan::Polyline>& lists);
std::vector<quendal::bookscan::Polyline> polylinesOf(const QList<QPolygonF>& polygons);
BookScanService::PageSplitResult fromDetection(const quendal::bookscan::DetectionResult& detection);

}  // namespace BookScanServiceNative
