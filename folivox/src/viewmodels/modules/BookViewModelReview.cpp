// The geometry review: the photo is kept as an original and its pages detected off the GUI
// thread, the view is asked to show them, and the confirmed geometry goes to a capture. Every
// result carries the review generation of its start; a later review drops it.
#include <QDebug>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "viewmodels/modules/BookReviewGeometry.h"
#include "viewmodels/modules/BookSideCarRecords.h"
#include "viewmodels/modules/BookViewModel.h"

// The review's steps with access to the view model's state.
struct BookReviewFlow {
  // Everything the worker needs, copied in reviewImage before the task starts, so settings changed
  // while it runs cannot reach it. The two pointers are borrowed, and the task's future is tracked
  // by the view model.
  struct Task {
    BookViewModel* viewModel = nullptr;
    BookScanService* service = nullptr;
    QImage image;
    BookScanService::PageLayout layout = BookScanService::PageLayout::Auto;
    quint64 generation = 0;
    BookScanParams params;
    ImageProcessParams output;
    QString modelDirectory;
    QElapsedTimer elapsed;
    bool keepOriginals = false;
    quint64 retentionGeneration = 0;
  };

  static void prepare(const Task& task);
  // Both values must match. The generation drops results of a review since cancelled or replaced:
  // one started as 5 and cancelled, which makes the counter 6, is ignored when its result arrives.
  // The key ties the result to the photo under review.
  static bool isCurrent(BookViewModel* model, const QImage& image, quint64 generation) {
    return generation == model->reviewGeneration_ && image.cacheKey() == model->reviewImageKey_;
  }
  // Not guarded by isCurrent: the original is on disk even if its review was cancelled meanwhile,
  // so it is still tracked. Tracking is skipped when originals are kept or the retention
  // generation has moved on since the start.
  static void registerOriginal(BookViewModel* model, const QString& path, bool keepOriginals,
                               quint64 retentionGeneration) {
    if (!keepOriginals && model->retentionGeneration_ == retentionGeneration)
      model->retainedOriginals_.track(path);
  }
  static void failure(BookViewModel* model, const QImage& image, quint64 generation,
                      const QString& message);
  static void result(BookViewModel* model, const QImage& image,
                     const BookScanService::PageSplitResult& geometry, const QString& path,
                     quint64 generation);
  // Key 0 means that no review is open. The generation and the page index are left alone;
  // cancelGeometryReview changes those itself.
  static void clearReview(BookViewModel* model) {
    model->reviewImageKey_ = 0;
    model->reviewOriginalPath_.clear();
    model->reviewBaseGeometry_ = BookScanService::PageSplitResult();
    model->hasReviewBaseGeometry_ = false;
  }
};

namespace {

// The full detection, or the lighter preview pipeline's where the full one found no pages: the
// preview often sees the pages (at its smaller analysis size) where the full pipeline fell back
// to a box of the photo, and the review should start from the best of the two.
BookScanService::PageSplitResult detectForReview(BookScanService& service, const QImage& image,
                                                 BookScanService::PageLayout layout) {
  BookScanService::PageSplitResult full = service.detectPages(image, layout, false);
  if (full.valid) return full;
  BookScanService::PageSplitResult preview = service.detectPages(image, layout, true);
  // With both passes invalid the full result is returned, so its method and message are the ones
  // recorded.
  if (!preview.valid) return full;
  qInfo().noquote() << "Book review starts from the preview detection: method=" << preview.method
                    << "full detection method=" << full.method << "message=" << full.message;
  preview.needsReview = true;
  return preview;
}

}  // namespace

// Runs on a pool thread and changes the model's state only through queued calls. The order is
// original, detection, record, result: the view is asked to show pages only once both files are
// written. Either failed write falls through to the failure call at the end.
void BookReviewFlow::prepare(const Task& task) {
  BookViewModel* model = task.viewModel;
  auto post = [model](auto step) {
    QMetaObject::invokeMethod(model, std::move(step), Qt::QueuedConnection);
  };
  const QImage image = task.image;
  const quint64 generation = task.generation;
  const QString path = preserveBookOriginal(image, task.output, QString());
  QString message;
  if (path.isEmpty()) {
    message = BookViewModel::tr("无法保存原图，请检查保存目录或磁盘空间。");
  } else {
    const bool keep = task.keepOriginals;
    const quint64 retention = task.retentionGeneration;
    // Posted before the slow detection and before the result; queued calls to one object run in
    // posting order, so the path is registered by the time the result is handled.
    post([model, path, keep, retention] { registerOriginal(model, path, keep, retention); });
    BookScanService::PageSplitResult geometry;
    // Keeps the photo's size in the record even when no detection runs or detectPages throws.
    geometry.sourceSize = image.size();
    QString origin = QStringLiteral("fresh-detection");
    // During shutdown the slow detection is skipped, but the record is still written, with an
    // origin that tells it from a failed detection.
    if (model->isStopping()) {
      origin = QStringLiteral("capture-only-shutdown");
      geometry.method = QStringLiteral("review-capture-preserved");
      geometry.message =
          QStringLiteral("Capture preserved; detection not started during shutdown.");
    } else {
      try {
        geometry = detectForReview(*task.service, image, task.layout);
        task.service->detectPictureRegions(image, geometry);
      } catch (const std::exception& error) {
        // If detectPages threw, geometry is still the blank one from above. If
        // detectPictureRegions threw, the detected geometry is already assigned, and only its
        // method and message are replaced here.
        geometry.method = QStringLiteral("review-detection-exception");
        geometry.message = QString::fromUtf8(error.what());
      }
    }
    // Without valid pages the count follows the requested layout: 2 for a spread, 1 for automatic.
    if (!geometry.valid)
      geometry.pageCount = task.layout == BookScanService::PageLayout::Spread ? 2 : 1;
    if (saveBookReviewRecord(path, task.params, geometry, task.modelDirectory, origin)) {
      qInfo().noquote() << QStringLiteral(
                               "Book review preparation completed: duration_ms=%1 original=%2")
                               .arg(task.elapsed.elapsed())
                               .arg(path);
      post([model, image, geometry, path, generation] {
        result(model, image, geometry, path, generation);
      });
      return;
    }
    message = BookViewModel::tr("保存失败: %1").arg(path + QStringLiteral(".bookscan-review.json"));
  }
  qWarning().noquote() << "Book review archive failed:" << message;
  post([model, image, generation, message] { failure(model, image, generation, message); });
}

void BookReviewFlow::failure(BookViewModel* model, const QImage& image, quint64 generation,
                             const QString& message) {
  if (!isCurrent(model, image, generation)) return;
  // Cancelling first releases the busy state and emits the cancelled status; the error message is
  // set afterwards. An inactive or stopping module only gets the cancel.
  model->cancelGeometryReview();
  if (model->isActive() && !model->isStopping()) model->setErrorMessage(message);
}

void BookReviewFlow::result(BookViewModel* model, const QImage& image,
                            const BookScanService::PageSplitResult& geometry, const QString& path,
                            quint64 generation) {
  if (!isCurrent(model, image, generation)) return;
  // The user left the module during detection: the review is dropped silently, and busy must still
  // be released or no later review could start.
  if (!model->isActive()) {
    clearReview(model);
    model->setBusy(false);
    return;
  }
  model->reviewOriginalPath_ = path;
  model->reviewBaseGeometry_ = geometry;
  model->hasReviewBaseGeometry_ = true;
  model->reviewPageIndex_ = -1;
  BookScanService::PageSplitResult shown = geometry;
  // In single-page mode the view gets only the chosen page, while reviewBaseGeometry_ keeps the
  // whole detection, so that scanCorrectedImage can put the edited page back into its spread.
  if (model->reviewScanParams_.pageMode == BookPageMode::SinglePage && geometry.valid) {
    const auto choice =
        BookScanService::selectSinglePage(geometry, model->reviewScanParams_.singlePageSide);
    if (choice.pageIndex < 0) {
      model->cancelGeometryReview();
      model->setErrorMessage(
          BookViewModel::tr("未检测到所选书页，请调整位置或重新选择自动取主页。"));
      return;
    }
    model->reviewPageIndex_ = choice.pageIndex;
    // The side found is stored in the review's own parameters only; params_ keeps the user's
    // choice.
    model->reviewScanParams_.singlePageSide = choice.side;
    shown = singlePageGeometry(geometry, choice.pageIndex);
  }
  // Busy stays set while the review is open; scanCorrectedImage or cancelGeometryReview releases
  // it.
  emit model->geometryReviewRequested(image, shown);
}

void BookViewModel::reviewCurrentFrame() {
  if (isBusy()) return;
  SharedCameraViewModel* camera = cameraViewModel();
  if (camera == nullptr) {
    setErrorMessage(tr("相机未初始化"));
    return;
  }
  reviewImage(camera->captureFrame());
}

// The checks come before any state changes, so a refused call leaves an earlier review's fields as
// they were. A null frame from reviewCurrentFrame is reported here.
void BookViewModel::reviewImage(const QImage& image) {
  if (isBusy()) return;
  if (image.isNull()) {
    setErrorMessage(tr("无法获取图像"));
    return;
  }
  if (bookScan_ == nullptr) {
    setErrorMessage(tr("书页识别不可用，无法调整书页范围。"));
    return;
  }
  stopAutoScan();
  retainedOriginals_.cleanup(QString());
  BookReviewFlow::Task task;
  // Started before the task is queued, so the logged duration includes the wait for a pool thread.
  task.elapsed.start();
  task.keepOriginals = keepOriginals_;
  task.retentionGeneration = retentionGeneration_;
  setBusy(true);
  // Parameters, output settings and sequence number are frozen here, and the confirmed capture
  // uses them even if the module's settings change during the review.
  reviewScanParams_ = currentScanParams();
  reviewProcessParams_ = bookImageProcessParams();
  reviewSequenceNumber_ = nextSequenceNumber_;
  // Copies of a QImage share this key until one is modified, which is how scanCorrectedImage
  // recognises the reviewed photo when the view hands it back.
  reviewImageKey_ = image.cacheKey();
  // Raised before task.generation is copied below; the other way round the task would carry the
  // old number and its result would be dropped.
  ++reviewGeneration_;
  reviewOriginalPath_.clear();
  reviewBaseGeometry_ = BookScanService::PageSplitResult();
  hasReviewBaseGeometry_ = false;
  emit processingStatusChanged(tr("正在识别书页范围…"));

  task.viewModel = this;
  task.service = bookScan_;
  task.image = image;
  task.layout = reviewScanParams_.pageMode != BookPageMode::SinglePage
                    ? BookScanService::PageLayout::Spread
                    : BookScanService::PageLayout::Auto;
  task.generation = reviewGeneration_;
  task.params = reviewScanParams_;
  task.output = reviewProcessParams_;
  task.modelDirectory = bookScan_->modelDirectory();
  if (isStopping()) return;
  trackFuture(
      QtConcurrent::run(QThreadPool::globalInstance(), [task] { BookReviewFlow::prepare(task); }));
}

// Fills in the enhancement and effect from the review's frozen parameters when this is the
// reviewed photo, otherwise from the current ones.
void BookViewModel::scanCorrectedImage(const QImage& image,
                                       const BookScanService::PageSplitResult& geometry) {
  const BookScanParams& source = image.cacheKey() == reviewImageKey_ ? reviewScanParams_ : params_;
  scanCorrectedImage(image, geometry, source.enhancement, source.outputEffect);
}

void BookViewModel::scanCorrectedImage(const QImage& image,
                                       const BookScanService::PageSplitResult& geometry,
                                       const BookEnhancementSettings& settings) {
  const BookScanParams& source = image.cacheKey() == reviewImageKey_ ? reviewScanParams_ : params_;
  scanCorrectedImage(image, geometry, settings, source.outputEffect);
}

// The overloads above end here. The reviewed photo is captured with the review's frozen settings,
// original and number; another image uses the current ones and has no original or base geometry.
void BookViewModel::scanCorrectedImage(const QImage& image,
                                       const BookScanService::PageSplitResult& edited,
                                       const BookEnhancementSettings& settings,
                                       BookOutputEffect effect) {
  effect = bookOutputEffect(int(effect));
  // A null image has cache key 0, the same value as no open review, hence the test for a nonzero
  // key.
  const bool underReview = reviewImageKey_ != 0 && image.cacheKey() == reviewImageKey_;
  BookScanParams options = underReview ? reviewScanParams_ : currentScanParams();
  options.enhancement = settings;
  options.outputEffect = effect;
  // The confirmed settings also become the module's current ones, for later captures.
  params_.enhancement = settings;
  if (params_.outputEffect != effect) {
    params_.outputEffect = effect;
    emit outputEffectChanged();
  }
  const ImageProcessParams output = underReview ? reviewProcessParams_ : bookImageProcessParams();
  const QString originalPath = underReview ? reviewOriginalPath_ : QString();
  const int number = underReview ? reviewSequenceNumber_ : nextSequenceNumber_;
  const bool hasBase = underReview && hasReviewBaseGeometry_;
  // Copied because the member is reset below, before performScan receives the pointer to it.
  const BookScanService::PageSplitResult base = reviewBaseGeometry_;

  BookScanService::PageSplitResult processed = edited;
  if (underReview && options.pageMode == BookPageMode::SinglePage && reviewPageIndex_ >= 0 &&
      reviewBaseGeometry_.pageCount == 2) {
    // Puts a one-page edit back into its spread. With two pages detected and reviewPageIndex_ 1,
    // the edit's page 0 overwrites page 1 of the base and page 0 stays as detected; picture
    // regions come from the edit. An edit that already has two pages is used as it is.
    if (edited.pageCount != 2 && reviewBaseGeometry_.valid) {
      processed = reviewBaseGeometry_;
      copyPageGeometry(processed, reviewPageIndex_, edited, 0);
      processed.needsReview = true;
      processed.automaticPictureRegions = edited.automaticPictureRegions;
      processed.pictureRegions = edited.pictureRegions;
      processed.pictureRegionsKnown = edited.pictureRegionsKnown;
      processed.pictureRegionsManual = edited.pictureRegionsManual;
    }
  } else if (edited.pageCount != 2) {
    // Outside that case an edit without two pages is captured as a single page, even if the mode
    // was a spread.
    options.pageMode = BookPageMode::SinglePage;
  }

  // The review is closed before the capture starts: a late result fails isCurrent, and the busy
  // state held since reviewImage is released.
  reviewImageKey_ = 0;
  ++reviewGeneration_;
  reviewOriginalPath_.clear();
  reviewBaseGeometry_ = BookScanService::PageSplitResult();
  hasReviewBaseGeometry_ = false;
  setBusy(false);
  performScan(image, &processed, &options, &output, originalPath, number,
              hasBase ? &base : nullptr);
}

void BookViewModel::cancelGeometryReview() {
  // Must precede clearReview, which empties this path.
  retainedOriginals_.forget(reviewOriginalPath_);
  // Makes a detection still running on the pool stale, so its result cannot reopen the review.
  ++reviewGeneration_;
  reviewPageIndex_ = -1;
  BookReviewFlow::clearReview(this);
  setBusy(false);
  emit processingStatusChanged(tr("已取消，原图未修改"));
}
