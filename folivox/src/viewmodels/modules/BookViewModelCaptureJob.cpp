// The pool-thread half of a book capture: the original first, then processing under the run
// control, the record, the pages written, and one completion queued to the view model.
#include <QDebug>
#include <exception>

#include "services/OutputService.h"
#include "viewmodels/modules/BookCaptureJob.h"
#include "viewmodels/modules/BookRunMarker.h"
#include "viewmodels/modules/BookSideCarRecords.h"

namespace {

// Takes one capture from raw frame to saved pages. run() preserves the original, has
// processBookCapture make the pages, settles the race with a cancel request, lets savePages write
// the files and then saves the record. The ways out end in a queued step (notStarted, singleImage,
// failed, pagesSaved or aborted) that carries its own copy of the job, so nothing in it refers to
// the worker's stack. The sequence number starts from the job and travels back, advanced, with the
// saved pages.
constexpr int kCaptureTimeLimitMs = 120000;

template <typename Step>
void postToViewModel(BookViewModel* model, Step step) {
  // Queued even if the caller were already on the model's thread, so steps posted by one run
  // arrive in the order they were posted.
  QMetaObject::invokeMethod(model, std::move(step), Qt::QueuedConnection);
}

// The page written on its own: an OCR file of one page, or an image file.
QString writeOnePage(const BookCaptureJob& job, const QImage& page, int number) {
  const ImageProcessParams& out = job.outputParams;
  if (job.ocrOutput)
    return job.output->exportOcrToFile({page}, out.savePath, NamingRule(out.namingRule),
                                       OutputFormat(out.outputFormat), out.customPrefix,
                                       out.ocrLanguage, number);
  return job.output->saveImage(page, out, number);
}

}  // namespace

// Null pages are dropped before writing. `number` goes in as the first number to use and comes out
// as the next free one: two pages starting at 7 leave 9 as separate files, but 8 as one document.
// In cache mode, or without an output service, nothing is written, the paths stay empty and the
// number does not move.
QList<BookSavedPage> BookCaptureFlow::savePages(const BookCaptureJob& job,
                                                const QList<QImage>& pages, int* number) {
  QList<QImage> finished;
  for (const QImage& page : pages)
    if (!page.isNull()) finished << page;
  QList<BookSavedPage> saved;
  const bool twoPageOrder = job.pageMode == 1 || job.pageMode == 2;
  // Tests the pages delivered, not those that survived, so a spread with one null page still
  // becomes a single document.
  const bool oneDocument =
      !job.cacheMode && pages.size() >= 2 && twoPageOrder && (job.ocrOutput || job.pdfOutput);
  if (oneDocument) {
    if (finished.isEmpty()) return saved;
    QString documentPath;
    if (job.output != nullptr) {
      const ImageProcessParams& out = job.outputParams;
      if (job.ocrOutput) {
        documentPath = job.output->exportOcrToFile(
            finished, out.savePath, NamingRule(out.namingRule), OutputFormat(out.outputFormat),
            out.customPrefix, out.ocrLanguage, *number);
      } else {
        documentPath = job.output->generateFilePath(out.savePath, NamingRule(out.namingRule),
                                                    FormatPdf, out.customPrefix, *number);
        // An empty path stands for a document that was not written; the number is used up all the
        // same.
        if (!job.output->exportToPdf(finished, documentPath, out.jpegQuality)) documentPath.clear();
      }
      ++*number;
    }
    saved << BookSavedPage{finished.first(), documentPath};
    return saved;
  }
  for (const QImage& page : finished) {
    QString path;
    if (!job.cacheMode && job.output != nullptr) {
      path = writeOnePage(job, page, *number);
      ++*number;
    }
    saved << BookSavedPage{page, path};
  }
  return saved;
}

void BookCaptureFlow::run(const BookCaptureJob& job) {
  BookViewModel* model = job.viewModel;
  // Declared outside the try so that both handlers can report whichever path was reached: the
  // planned one, or the one returned by preserveBookOriginal.
  QString path = job.originalPath;
  try {
    BookScanService::ProcessingScope scope(job.service, kCaptureTimeLimitMs);
    path = preserveBookOriginal(job.frame, job.outputParams, path);
    const BookRunMarker running(path);  // until the record and the pages are written
    // Posted before any closing step, so the original is already tracked when the outcome is
    // handled.
    if (!path.isEmpty()) postToViewModel(model, [job, path] { trackOriginal(job, path); });
    if (path.isEmpty() || !job.ocrLanguageOk) {
      postToViewModel(model, [job, path] { notStarted(job, path); });
      return;
    }

    // Without the scan service the whole photo gets the chosen look as one page, with no geometry,
    // masks or enhancement record.
    if (!job.serviceAvailable) {
      const BookScanParams& params = job.params;
      const QImage image = model->applyBookEffect(
          job.frame, int(params.outputEffect), QImage(), params.enhancement, nullptr, QImage(),
          int(params.binaryQuality),
          bookOutputEffect(int(params.outputEffect)) == BookOutputEffect::BlackWhiteKeepStamps,
          QImage(), QJsonObject());
      int number = job.sequenceNumber;
      BookSavedPage page{image, QString()};
      if (!image.isNull() && !job.cacheMode && job.imageListIndex >= 0 && job.output != nullptr) {
        page.filePath = writeOnePage(job, image, number);
        ++number;
      }
      postToViewModel(model, [job, page, number, path] { singleImage(job, page, number, path); });
      return;
    }

    // The geometry that was replaced is recorded before processing starts, marked as an
    // unsuccessful fallback.
    if (job.hasReplacedGeometry) {
      BookScanService::BookProcessResult automatic;
      automatic.geometry = job.replacedGeometry;
      automatic.success = false;
      automatic.usedFallback = true;
      automatic.message = job.replacedGeometry.message;
      saveBookProcessingRecord(path, job.params, automatic, false);
    }

    BookScanService::BookProcessResult result;
    QList<QImage> pages;
    // A standard exception here becomes an ordinary failed result, so it still passes the
    // cancellation check and gets a record. processBookCapture fills `result` only when it
    // returns, so after a throw it holds just the fields set below.
    try {
      pages = model->processBookCapture(
          job.frame, job.params, job.hasManualGeometry ? &job.manualGeometry : nullptr, &result);
    } catch (const std::exception& stop) {
      const QString text = QString::fromUtf8(stop.what());
      result.success = false;
      result.message = BookViewModel::tr("书页处理已停止：%1").arg(text);
      qWarning() << "Book worker stopped:" << text;
      pages.clear();
    }

    int expected = 0;
    // Swaps 0 for 2 in one atomic step, which closes the window for cancelling before any page is
    // written. If the state was already 1, the swap fails, `expected` becomes 1 and the run counts
    // as cancelled, even when the pages came out well.
    const bool swapped = job.cancellation->state.compare_exchange_strong(expected, 2);
    emit model->scanCancellationChanged();
    const bool cancelled = !swapped && expected == 1;
    if (cancelled) {
      result.success = false;
      result.message = BookViewModel::tr("书页处理已取消，原图已保留。");
    }
    if (!result.success) {
      saveBookProcessingRecord(path, job.params, result, job.hasManualGeometry);
      const QString message = result.message;
      postToViewModel(model,
                      [job, path, message, cancelled] { failed(job, path, message, cancelled); });
      return;
    }
    if (job.pageMode == 0 && result.selectedPageSide >= 0) {
      const int side = result.selectedPageSide;
      postToViewModel(model, [job, side] { holdSide(job, side); });
    }
    qInfo() << "Book output ready: pages=" << pages.size()
            << "neuralDewarp=" << result.usedNeuralDewarp
            << "textRefinement=" << result.usedTextRefinement;
    int number = job.sequenceNumber;
    const QList<BookSavedPage> saved = savePages(job, pages, &number);
    // The record follows the pages: it says success only for pages that are on disk.
    if (!job.cacheMode && !allWritten(saved)) {
      result.success = false;
      result.message = BookViewModel::tr("书页未能写入保存目录。");
    }
    saveBookProcessingRecord(path, job.params, result, job.hasManualGeometry);
    postToViewModel(model, [job, saved, number, path] { pagesSaved(job, saved, number, path); });
  } catch (const std::exception& failure) {
    const QString reason = QString::fromUtf8(failure.what());
    qWarning().noquote() << "Book scan processing failed:" << reason << "original=" << path;
    postToViewModel(model, [job, path, reason] { aborted(job, path, reason); });
  } catch (...) {
    // Covers exceptions that carry no text, so they too end in aborted() instead of leaving the
    // pool task.
    const QString reason = BookViewModel::tr("处理或保存图片时发生异常。");
    qWarning().noquote() << "Book scan processing failed:" << reason << "original=" << path;
    postToViewModel(model, [job, path, reason] { aborted(job, path, reason); });
  }
}
