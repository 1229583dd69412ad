// One book capture after the GUI thread has prepared it: the job that keeps the photo as an
// original, processes it, writes its record and saves its pages on a pool thread, and the
// completions that bring the outcome back to the view model, queued, on the GUI thread.
#pragma once

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QString>
#include <algorithm>
#include <memory>

#include "services/BookScanService.h"
#include "services/OutputParams.h"
#include "viewmodels/modules/BookScanParams.h"
#include "viewmodels/modules/BookViewModel.h"

class OutputService;

// Everything a capture job needs; the worker never reads the view model's own state.
struct BookCaptureJob {
  BookViewModel* viewModel = nullptr;
  QImage frame;
  int imageListIndex = -1;
  int cacheListIndex = -1;
  ImageProcessParams outputParams;
  bool ocrOutput = false;
  bool pdfOutput = false;
  int pageMode = 0;
  int sequenceNumber = 1;
  bool cacheMode = false;
  BookScanParams params;
  bool serviceAvailable = false;
  bool hasManualGeometry = false;
  BookScanService::PageSplitResult manualGeometry;
  bool hasReplacedGeometry = false;
  BookScanService::PageSplitResult replacedGeometry;
  QString originalPath;
  bool ocrLanguageOk = true;
  quint64 sceneGeneration = 0;
  QElapsedTimer elapsed;
  bool keepOriginals = false;
  quint64 retentionGeneration = 0;
  std::shared_ptr<BookViewModel::CaptureCancellation> cancellation;
  // The services the worker calls, copied on the GUI thread.
  BookScanService* service = nullptr;
  OutputService* output = nullptr;
};

// One finished page, or one written document; `filePath` is empty when nothing was written.
struct BookSavedPage {
  QImage image;
  QString filePath;

  bool isWritten() const { return !filePath.isEmpty() && QFileInfo(filePath).isFile(); }
};

inline bool allWritten(const QList<BookSavedPage>& pages) {
  return std::all_of(pages.begin(), pages.end(),
                     [](const BookSavedPage& page) { return page.isWritten(); });
}

// The capture flow's steps with access to the view model's state.
struct BookCaptureFlow {
  // Pool thread.
  static void run(const BookCaptureJob& job);
  static QList<BookSavedPage> savePages(const BookCaptureJob& job, const QList<QImage>& pages,
                                        int* number);

  // GUI thread: the completions, exactly one per job.
  static void notStarted(const BookCaptureJob& job, const QString& path);
  static void failed(const BookCaptureJob& job, const QString& path, const QString& message,
                     bool cancelled);
  static void aborted(const BookCaptureJob& job, const QString& path, const QString& reason);
  static void pagesSaved(const BookCaptureJob& job, const QList<BookSavedPage>& pages,
                         int nextNumber, const QString& path);
  static void singleImage(const BookCaptureJob& job, const BookSavedPage& page, int nextNumber,
                          const QString& path);
  // GUI thread: the steps the job queues on its way.
  static void trackOriginal(const BookCaptureJob& job, const QString& path);
  static void holdSide(const BookCaptureJob& job, int side);

 private:
  static void removePlaceholders(const BookCaptureJob& job);
  // Says that `count` pages of the job are not on disk and not listed; the original stays.
  static void reportUnwritten(const BookCaptureJob& job, int count, const QString& path);
  static void advanceSequence(const BookCaptureJob& job, int nextNumber);
  static void finishScan(BookViewModel* model) { model->endScanProcessing(); }
};
