// What the book capture, review and import tests share: a book view model wired to a service
// whose SDK calls are scripted, an image list, a cache, an output service, a private save
// folder, and small scripted spreads.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "FakeBookScan.h"
#include "ModuleTestRig.h"
#include "services/BookScanService.h"
#include "services/OutputService.h"
#include "viewmodels/modules/BookViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "viewmodels/shared/ImageListViewModel.h"

namespace folivox::testing {

inline QImage bookPhoto(QSize size = QSize(320, 240)) {
  QImage photo(size, QImage::Format_RGB888);
  photo.fill(qRgb(200, 190, 180));
  return photo;
}

inline quendal::bookscan::PageGeometry bookPageAt(float left, float right) {
  quendal::bookscan::PageGeometry page;
  page.quad = {cv::Point2f(left, 10), cv::Point2f(right, 10), cv::Point2f(right, 230),
               cv::Point2f(left, 230)};
  page.outline = {page.quad.begin(), page.quad.end()};
  return page;
}

// A detection of the 320 × 240 photo with pages between these columns.
inline quendal::bookscan::DetectionResult bookDetection(
    std::vector<std::pair<float, float>> columns) {
  quendal::bookscan::DetectionResult detection;
  detection.valid = true;
  detection.sourceWidth = 320;
  detection.sourceHeight = 240;
  detection.method = "fake-detection";
  for (const auto& [left, right] : columns) detection.pages.push_back(bookPageAt(left, right));
  return detection;
}

// A spread-engine answer with `count` plain pages.
inline FakeSpreadRun bookSpread(int count) {
  FakeSpreadRun run;
  FakeSpreadPage page;
  page.colour = QImage(40, 60, QImage::Format_RGB888);
  page.colour.fill(qRgb(235, 235, 230));
  page.gray = page.colour.convertToFormat(QImage::Format_Grayscale8);
  page.coverage = QImage(40, 60, QImage::Format_Grayscale8);
  page.coverage.fill(255);
  for (int i = 0; i < count; ++i) run.pages.push_back(page);
  return run;
}

struct BookFlowRig {
  BookFlowRig() {
    FakeBookScan::instance().reset();
    QFile(QDir(models.path()).filePath("bookscan_ctc.onnx")).open(QIODevice::WriteOnly);
    qputenv("QUENDAL_BOOKSCAN_MODEL_DIR", models.path().toUtf8());
    service = std::make_unique<BookScanService>();
    qunsetenv("QUENDAL_BOOKSCAN_MODEL_DIR");
    cache.setCacheDirectory(cacheFolder.path());
    model.setCacheListViewModel(&cache);
    model.setImageListViewModel(&list);
    model.setBookScanService(service.get());
    model.setOutputService(&output);
    model.setSavePath(folder.path());
    model.setActive(true);
    holdTimers(model);
  }
  ~BookFlowRig() { finishPoolTasks(); }

  QStringList originals() const {
    return QDir(folder.filePath("Originals")).entryList({"*.png"}, QDir::Files);
  }
  QStringList savedFiles() const { return QDir(folder.path()).entryList(QDir::Files); }

  QTemporaryDir models;
  QTemporaryDir folder;
  QTemporaryDir cacheFolder;
  std::unique_ptr<BookScanService> service;
  ImageListViewModel list;
  CacheListViewModel cache;
  OutputService output{nullptr};
  BookViewModel model;
};

}  // namespace folivox::testing
