// The GUI-thread half of a book capture: the triggers, preparing and starting the one capture
// job, cancelling it, and the completions that list its pages and settle its original.
#include <QDebug>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "services/ConfigService.h"
#include "services/OutputService.h"
#include "services/SoundService.h"
#include "viewmodels/modules/BookCaptureJob.h"
#include "viewmodels/modules/DocumentCacheExport.h"
#include "views/shared/ToastWidget.h"

namespace {

// Panel order of the formats → the output service's formats.
int outputFormatOfBook(BookOutputFormat format) {
  // Indexed by the enum's integer value, so this order must follow BookOutputFormat: value 2 picks
  // FormatJpg, value 4 FormatPdf. Reordering one side alone would write files of another type.
  static constexpr int kFormats[] = {FormatBmp, FormatPng, FormatJpg,  FormatTif,
                                     FormatPdf, FormatTxt, FormatXlsx, FormatDocx};
  // A value outside 0 to 7 falls back to PNG instead of reading past the table; the bound has to
  // grow along with it.
  const int index = int(format);
  return index >= 0 && index < 8 ? kFormats[index] : FormatPng;
}

// Logs one duration in two units: 1534 ms prints as duration_ms=1534 and duration_seconds=1.534.
void logBookProcessingDuration(const QElapsedTimer& elapsed) {
  const qint64 ms = elapsed.elapsed();
  qInfo().noquote() << QStringLiteral(
                           "Book scan processing completed: duration_ms=%1 "
                           "duration_seconds=%2")
                           .arg(ms)
                           .arg(double(ms) / 1000.0, 0, 'f', 3);
}

}  // namespace

// Reads the settings as they are at the call. performScan() stores the result in the job, and
// advanceSequence() calls this again later to see whether the settings have changed since.
ImageProcessParams BookViewModel::bookImageProcessParams() const {
  ImageProcessParams out;
  out.savePath = savePath();
  out.outputFormat = outputFormatOfBook(params_.outputFormat);
  out.ocrLanguage = params_.ocrLanguage;
  const int naming = int(params_.namingMethod);
  // A naming method outside 0 to 2 leaves the rule at its ImageProcessParams default.
  if (naming >= 0 && naming <= 2) out.namingRule = naming;
  out.customPrefix = params_.namePrefix;
  // JPG and PDF share the one quality field but take it from separate settings. Other formats, or
  // a model without a settings store, keep the default quality.
  if (config_ != nullptr) {
    if (out.outputFormat == FormatJpg) out.jpegQuality = config_->jpegQuality();
    if (out.outputFormat == FormatPdf) out.jpegQuality = config_->pdfImageQuality();
  }
  return out;
}

// True only while the token is still 0, so a second cancel request or a job that has already
// finished gives false. The null test has to come before the load, because a capture without a
// scan service has no token.
bool BookViewModel::canCancelScan() const {
  return params_.photoMode == BookPhotoMode::Manual && scanProcessingCount() > 0 && !isStopping() &&
         captureCancellation_ != nullptr && captureCancellation_->state.load() == 0;
}

QString BookViewModel::singlePageStatusText() const {
  // Before the preview has shown any pages nothing can be missing yet.
  if (!previewGeometry_.valid) return tr("当前取页：等待识别书页");
  // A negative index means the preview shows pages, but not the chosen one.
  if (singlePageChoice_.pageIndex < 0) return tr("当前取页：未检测到所选书页");
  // With any page count other than two there is no left or right to name.
  if (previewGeometry_.pageCount != 2) return tr("当前取页：唯一书页");
  const QString side = singlePageChoice_.side != 0 ? tr("右页") : tr("左页");
  // A side set by the user (0 or 1) wins over a held side, and a held side over the automatic
  // choice. With singlePageSide -1, heldPageSide_ 1 and a chosen side of 1, the line names the
  // right page as held.
  const QString how = params_.singlePageSide == 0 || params_.singlePageSide == 1 ? tr("（手动）")
                      : heldPageSide_ >= 0 ? tr("（已保持）")
                                           : tr("（自动）");
  return tr("当前取页：%1%2").arg(side, how);
}

void BookViewModel::scan() {
  performScan(QImage(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
}

void BookViewModel::capture() {
  if (SoundService* sound = SoundService::instance()) sound->playCaptureSound();
  scan();
}

void BookViewModel::cancelCurrentScan() {
  if (!canCancelScan()) return;
  int expected = 0;
  // The job may finish between the check above and this line. The swap succeeds only from 0, so a
  // job that has already moved to 2 wins and the service never gets a late cancel request.
  if (!captureCancellation_->state.compare_exchange_strong(expected, 1)) return;
  if (bookScan_ != nullptr) bookScan_->requestCancel();
  stopAutoScan();
  emit scanCancellationChanged();
}

void BookViewModel::performScan(const QImage& image,
                                const BookScanService::PageSplitResult* manualGeometry,
                                const BookScanParams* params,
                                const ImageProcessParams* outputParams, const QString& originalPath,
                                int startNumber,
                                const BookScanService::PageSplitResult* replacedGeometry) {
  if (!canStartScan()) return;  // one capture at a time, none while a review or export runs
  SharedCameraViewModel* camera = cameraViewModel();
  if (image.isNull() && camera == nullptr) {
    setErrorMessage(tr("相机未初始化"));
    return;
  }
  // Emitted before the frame is known to exist: a failed grab below ends with an error message and
  // no scanCompleted.
  emit scanStarted();
  setBusy(true);
  const QImage frame = image.isNull() ? camera->captureFrame() : image;
  if (frame.isNull()) {
    setErrorMessage(tr("无法获取图像"));
    setBusy(false);
    return;
  }
  // When a stored photo is scanned again, it is marked as in use before the clean-up of retained
  // originals runs. The path is empty for a new capture.
  retainedOriginals_.markInUse(originalPath);
  retainedOriginals_.cleanup(originalPath);
  beginScanProcessing();  // counts the capture and announces the frame
  // Busy covers only the frame grab. From here on the processing count, which canCancelScan()
  // reads, stands for the running job; each completion below calls finishScan().
  setBusy(false);

  // The job is a snapshot filled on the GUI thread, so settings changed while it runs do not alter
  // its pages. The completions compare some of these values with the current ones.
  BookCaptureJob job;
  job.viewModel = this;
  job.frame = frame;
  // Started after the frame is taken, so the logged duration leaves out the camera grab.
  job.elapsed.start();
  job.params = params != nullptr ? *params : currentScanParams();
  job.sceneGeneration = sceneGeneration_;
  job.cacheMode = job.params.scanMode == BookScanMode::MultiPageScan;
  // A capture reserves a row in either the image list or the cache, never both.
  if (!job.cacheMode && imageList() != nullptr)
    job.imageListIndex = imageList()->addLoadingPlaceholder(frame);
  if (job.cacheMode && cache_ != nullptr) job.cacheListIndex = cache_->addLoadingPlaceholder(frame);
  // A cancel request left from an earlier capture would stop this one, so it is cleared first. The
  // new token keeps a swap on an old job's token from touching this capture. Without a service the
  // token is null and the scan cannot be cancelled.
  if (bookScan_ != nullptr) {
    bookScan_->clearCancel();
    captureCancellation_ = std::make_shared<CaptureCancellation>();
  } else {
    captureCancellation_.reset();
  }
  // Sent once the token is in place, so that listeners asking canCancelScan() see this capture's
  // state.
  emit scanCancellationChanged();
  job.cancellation = captureCancellation_;
  job.outputParams = outputParams != nullptr ? *outputParams : bookImageProcessParams();
  job.ocrOutput = isOcrOutputFormat(job.outputParams.outputFormat);
  job.pdfOutput = job.outputParams.outputFormat == FormatPdf;
  // Only a negative number means "next": with the counter at 12, -1 gives 12, while 5 gives 5 and
  // 0 stays 0.
  job.sequenceNumber = startNumber < 0 ? nextSequenceNumber_ : startNumber;
  job.pageMode = int(job.params.pageMode);
  qInfo() << "Book capture requested: pageMode=" << job.pageMode
          << "effect=" << int(job.params.outputEffect)
          << "manualGeometry=" << (manualGeometry != nullptr);
  // Stays true when no OCR is wanted or there is no output service to ask.
  job.ocrLanguageOk = !job.ocrOutput || output_ == nullptr ||
                      output_->validateOcrLanguages(job.outputParams.ocrLanguage);
  job.serviceAvailable = bookScan_ != nullptr;
  job.service = bookScan_;
  job.output = output_;
  // The geometries are copied because the caller's pointers need not outlive this call, while the
  // job does.
  job.hasManualGeometry = manualGeometry != nullptr;
  if (manualGeometry != nullptr) job.manualGeometry = *manualGeometry;
  // A replaced geometry counts only together with a manual one; the flag, not the copied value,
  // tells whether to use it.
  job.hasReplacedGeometry = manualGeometry != nullptr && replacedGeometry != nullptr;
  if (replacedGeometry != nullptr) job.replacedGeometry = *replacedGeometry;
  job.originalPath = originalPath;
  job.keepOriginals = keepOriginals_;
  // Lets trackOriginal() recognise a job started under an earlier retention generation.
  job.retentionGeneration = retentionGeneration_;
  // The job is captured by value, since this function's locals are gone by the time the pool
  // thread runs it.
  trackFuture(
      QtConcurrent::run(QThreadPool::globalInstance(), [job] { BookCaptureFlow::run(job); }));
}

// A negative index means that no row was reserved. The lists are tested again because they may
// have gone while the job ran.
void BookCaptureFlow::removePlaceholders(const BookCaptureJob& job) {
  BookViewModel* model = job.viewModel;
  if (job.imageListIndex >= 0 && model->imageList() != nullptr)
    model->imageList()->removeAt(job.imageListIndex);
  if (job.cacheListIndex >= 0 && model->cache_ != nullptr)
    model->cache_->removeAt(job.cacheListIndex);
}

// Moves the counter past the numbers a job used, unless folder, naming rule or prefix changed
// meanwhile: those numbers then belong to another series. The counter never goes back: at 9, a job
// ending with 7 leaves 9, one ending with 12 sets 12. Cache captures leave it alone.
void BookCaptureFlow::advanceSequence(const BookCaptureJob& job, int nextNumber) {
  if (job.cacheMode) return;
  BookViewModel* model = job.viewModel;
  const ImageProcessParams now = model->bookImageProcessParams();
  const ImageProcessParams& then = job.outputParams;
  if (now.savePath == then.savePath && now.namingRule == then.namingRule &&
      now.customPrefix == then.customPrefix)
    model->nextSequenceNumber_ = std::max(model->nextSequenceNumber_, nextNumber);
}

void BookCaptureFlow::trackOriginal(const BookCaptureJob& job, const QString& path) {
  BookViewModel* model = job.viewModel;
  // Only a photo newly written by this capture is tracked. An original that was passed in, a job
  // told to keep originals, or one from an older retention generation is left out.
  if (job.originalPath.isEmpty() && !job.keepOriginals &&
      model->retentionGeneration_ == job.retentionGeneration)
    model->retainedOriginals_.track(path);
}

// Keeps later automatic choices on the side this capture used. It applies only if the scene is
// still the one captured, single-page mode is still on and the user has set no side.
void BookCaptureFlow::holdSide(const BookCaptureJob& job, int side) {
  BookViewModel* model = job.viewModel;
  if (model->sceneGeneration_ != job.sceneGeneration ||
      model->params_.pageMode != BookPageMode::SinglePage || model->params_.singlePageSide >= 0)
    return;
  // The side is stored and the choice refreshed before the signal, because singlePageStatusText()
  // reads both.
  model->heldPageSide_ = side;
  model->updateSinglePageChoice(model->previewGeometry_);
  emit model->singlePageSelectionChanged();
}

void BookCaptureFlow::notStarted(const BookCaptureJob& job, const QString& path) {
  BookViewModel* model = job.viewModel;
  removePlaceholders(job);
  model->stopAutoScan();
  // During shutdown a pending cancel request is left standing; otherwise it is withdrawn now that
  // the job is over.
  if (!model->isStopping() && model->bookScan_ != nullptr) model->bookScan_->clearCancel();
  // An empty path means the original could not be written; with a path the job ends without a
  // message.
  if (path.isEmpty())
    model->setErrorMessage(BookViewModel::tr("无法保存原图，请检查保存目录或磁盘空间。"));
  finishScan(model);
}

void BookCaptureFlow::failed(const BookCaptureJob& job, const QString& path, const QString& message,
                             bool cancelled) {
  BookViewModel* model = job.viewModel;
  removePlaceholders(job);
  model->stopAutoScan();
  if (cancelled) {
    // The notice below promises the user that the photo is kept, so the retention list gives it
    // up.
    model->retainedOriginals_.forget(path);
    if (!model->isStopping() && model->bookScan_ != nullptr) model->bookScan_->clearCancel();
  }
  finishScan(model);
  // The rows and the processing state are settled even during shutdown; only the signals and
  // messages are skipped.
  if (model->isStopping()) return;
  if (cancelled) {
    qInfo() << "Book scan cancelled; original retained:" << path;
    emit model->scanCancelled(path);
    emit model->noticeRequested(BookViewModel::tr("扫描已停止，原图已保留：%1").arg(path),
                                ToastWidget::Info);
    return;
  }
  model->setErrorMessage(
      BookViewModel::tr(
          "书页处理失败，未生成扫描结果。%1\n原图保存在：%2；可点击“调整当前书页范围”手动处理。")
          .arg(message, path));
}

// Ends a job that broke off with a reason. Unlike a cancelled one, its original stays with the
// retention list.
void BookCaptureFlow::aborted(const BookCaptureJob& job, const QString& path,
                              const QString& reason) {
  BookViewModel* model = job.viewModel;
  removePlaceholders(job);
  model->stopAutoScan();
  if (!model->isStopping() && model->bookScan_ != nullptr) model->bookScan_->clearCancel();
  finishScan(model);
  if (!model->isStopping())
    model->setErrorMessage(BookViewModel::tr("书页处理未完成：%1\n原图路径：%2").arg(reason, path));
}

void BookCaptureFlow::pagesSaved(const BookCaptureJob& job, const QList<BookSavedPage>& pages,
                                 int nextNumber, const QString& path) {
  BookViewModel* model = job.viewModel;
  advanceSequence(job, nextNumber);
  if (pages.isEmpty()) {
    removePlaceholders(job);
    // The null image tells listeners that the scan ended without a page.
    emit model->scanCompleted(QImage());
    finishScan(model);
    return;
  }
  ImageListViewModel* list = model->imageList();
  CacheListViewModel* cache = model->cache_;
  QStringList cacheIds;
  int unwritten = 0;
  for (int i = 0; i < pages.size(); ++i) {
    const BookSavedPage& page = pages[i];
    if (job.cacheMode) {
      if (cache == nullptr) continue;
      // Only the first page can take the row reserved at the start; later pages add their own.
      // With row 4 reserved and two pages, page 0 fills row 4 and page 1 gets a new one.
      int index = i == 0 ? job.cacheListIndex : -1;
      if (index < 0) index = cache->addLoadingPlaceholder(page.image);
      cache->finishLoadingItem(index, page.image);
      const QString id = cache->itemAt(index).id;
      if (!id.isEmpty()) cacheIds << id;
    } else if (list != nullptr) {
      const int placeholder = i == 0 ? job.imageListIndex : -1;
      // The list shows only files that exist.
      if (!page.isWritten()) {
        ++unwritten;
        // Safe for the pages that follow, as none of them uses the reserved index.
        if (placeholder >= 0) list->removeAt(placeholder);
        continue;
      }
      const int index = placeholder >= 0 ? placeholder : list->addLoadingPlaceholder(page.image);
      list->finishLoadingItem(index, page.image, page.filePath);
    }
  }
  const bool written = allWritten(pages);
  if (job.cacheMode && !cacheIds.isEmpty()) model->retainedOriginals_.markCached(path, cacheIds);
  // One unwritten page is enough to keep the original from being marked as saved: of three pages
  // with one failure, two are listed, one is reported and the mark is not set.
  if (!job.cacheMode && written) model->retainedOriginals_.markSaved(path);
  emit model->scanCompleted(pages.first().image);
  finishScan(model);
  if (unwritten > 0) reportUnwritten(job, unwritten, path);
  if (!model->isStopping() && (job.cacheMode || written)) logBookProcessingDuration(job.elapsed);
}

void BookCaptureFlow::reportUnwritten(const BookCaptureJob& job, int count, const QString& path) {
  BookViewModel* model = job.viewModel;
  qWarning().noquote() << "Book pages not written, not listed:" << count
                       << "original kept:" << path;
  // The log entry above is written even during shutdown, the message is not.
  if (model->isStopping()) return;
  model->setErrorMessage(
      BookViewModel::tr("%1 个书页未能写入保存目录，未加入列表：%2\n请检查磁盘空间和写入权限；"
                        "原图保存在：%3")
          .arg(count)
          .arg(job.outputParams.savePath, path));
}

// Completes a job that yields a single image. The branches run from no image, through a reserved
// row whose file is missing or present, to a page still to be saved here, and last to the cache.
void BookCaptureFlow::singleImage(const BookCaptureJob& job, const BookSavedPage& page,
                                  int nextNumber, const QString& path) {
  BookViewModel* model = job.viewModel;
  advanceSequence(job, nextNumber);
  ImageListViewModel* list = model->imageList();
  CacheListViewModel* cache = model->cache_;
  QString cacheId;
  if (page.image.isNull()) {
    removePlaceholders(job);
  } else if (!job.cacheMode && job.imageListIndex >= 0 && list != nullptr && !page.isWritten()) {
    removePlaceholders(job);
    reportUnwritten(job, 1, path);
  } else if (!job.cacheMode && job.imageListIndex >= 0 && list != nullptr) {
    list->finishLoadingItem(job.imageListIndex, page.image, page.filePath);
  } else if (!job.cacheMode && list != nullptr) {
    // Saved on the GUI thread with the settings of now.
    const int index = list->addLoadingPlaceholder(page.image);
    QPointer<ImageListViewModel> guardedList = list;
    const QImage image = page.image;
    // Runs after the current event, hence after scanCompleted and finishScan() below. The model is
    // the timer's context, so its destruction drops the call; the list is guarded separately
    // because it may go first.
    QTimer::singleShot(0, model, [job, path, model, guardedList, index, image] {
      if (guardedList == nullptr) return;
      const ImageProcessParams out = model->bookImageProcessParams();
      QString written;
      if (model->output_ != nullptr) {
        // Read only when the save runs, so it already includes what advanceSequence() added above.
        const int number = model->nextSequenceNumber_++;
        written =
            isOcrOutputFormat(out.outputFormat)
                ? model->output_->exportOcrToFile({image}, out.savePath, NamingRule(out.namingRule),
                                                  OutputFormat(out.outputFormat), out.customPrefix,
                                                  out.ocrLanguage, number)
                : model->output_->saveImage(image, out, number);
      }
      if (BookSavedPage{image, written}.isWritten()) {
        guardedList->finishLoadingItem(index, image, written);
      } else {
        guardedList->removeAt(index);
        reportUnwritten(job, 1, path);
      }
    });
  } else if (job.cacheMode && cache != nullptr) {
    int index = job.cacheListIndex;
    if (index >= 0) {
      cache->finishLoadingItem(index, page.image);
    } else {
      cache->addImage(page.image);
      // addImage() is followed by taking the last row as the new one, which relies on the cache
      // appending.
      index = cache->count() - 1;
    }
    cacheId = cache->itemAt(index).id;
  }
  if (!page.image.isNull()) {
    if (job.cacheMode && !cacheId.isEmpty()) model->retainedOriginals_.markCached(path, {cacheId});
    // A path alone is not enough: the original is marked as saved only if the file is really on
    // disk.
    const bool written = !page.filePath.isEmpty() && QFileInfo(page.filePath).isFile();
    if (!job.cacheMode && written) model->retainedOriginals_.markSaved(path);
  }
  emit model->scanCompleted(page.image);
  finishScan(model);
  if (!model->isStopping() && !page.image.isNull() && (job.cacheMode || !page.filePath.isEmpty()))
    logBookProcessingDuration(job.elapsed);
}
