/*
 * Turns cached scans into files and reports them in the image list. exportCache runs on the GUI
 * thread: it loads the images, adds placeholders, reserves numbers and packs everything into a
 * DocumentExportTask. runDocumentExport works on that copy on the pool and returns images and
 * paths paired by position, which onExportFinished, back on the GUI thread, uses to fill or remove
 * the placeholders. The singleOutput flag ties the steps together: it sets how many placeholders
 * and how many numbers one export takes.
 */
#include "viewmodels/modules/DocumentCacheExport.h"

#include <QThreadPool>
#include <QtConcurrent>

#include "services/ImageProcessingService.h"
#include "services/OutputService.h"
#include "viewmodels/modules/DocumentViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"

namespace {

// The composed page of an ID card or a two-sided scan.
QImage mergedPage(const DocumentExportTask& task) {
  // Needs two images and a processing service, which runDocumentExport checks before it calls
  // here. Further images are not used.
  const QImage& first = task.images[0];
  const QImage& second = task.images[1];
  switch (task.scanMode) {
    case DocumentViewModel::IdCard:
      return task.processing->composeIdCard(first, second);
    case DocumentViewModel::TwoSidedLeftRight:
      return task.processing->mergeSideBySide(first, second, DocumentViewModel::kMergeSpacing);
    // Reached for TwoSidedTopBottom, since the caller lets only modes 2 to 4 through.
    default:
      return task.processing->mergeTopBottom(first, second, DocumentViewModel::kMergeSpacing);
  }
}

// Appends to both lists together, so that images[i] and paths[i] keep belonging to each other. An
// empty path is allowed and marks a failed page.
void addResult(DocumentExportResult& result, const QImage& image, const QString& path) {
  result.images << image;
  result.paths << path;
}

}  // namespace

bool isOcrOutputFormat(int outputFormat) { return outputFormat >= 5 && outputFormat <= 7; }

// The order of the branches matters: OCR comes first and takes the images as they are in any scan
// mode, so an ID card exported as text is not composed. When nothing is written the lists stay
// empty, and onExportFinished then removes the waiting placeholders.
DocumentExportResult runDocumentExport(const DocumentExportTask& task) {
  DocumentExportResult result;
  result.placeholders = task.placeholders;
  const ImageProcessParams& p = task.params;
  OutputService* output = task.output;
  const int n = task.firstNumber;
  if (task.ocr) {
    const QString path =
        output->exportOcrToFile(task.images, p.savePath, NamingRule(p.namingRule),
                                OutputFormat(p.outputFormat), p.customPrefix, p.ocrLanguage, n);
    if (!path.isEmpty()) addResult(result, task.images.first(), path);
  } else if (task.scanMode == DocumentViewModel::MultiPage && p.outputFormat == FormatPdf) {
    const QString path = output->generateFilePath(p.savePath, NamingRule(p.namingRule), FormatPdf,
                                                  p.customPrefix, n);
    if (output->exportToPdf(task.images, path, p.jpegQuality)) {
      addResult(result, task.images.first(), path);
    }
  } else if (task.scanMode == DocumentViewModel::MultiPage && p.outputFormat == FormatTif) {
    // A page series beside the path: each page file actually written is reported, never the
    // requested path, which names no file.
    const QString path = output->generateFilePath(p.savePath, NamingRule(p.namingRule), FormatTif,
                                                  p.customPrefix, n);
    QStringList pages;
    output->exportToMultiPageTiff(task.images, path, &pages);
    // Stops at the shorter list, so that neither a missing page file nor a surplus one is read out
    // of range.
    for (int i = 0; i < pages.size() && i < task.images.size(); ++i) {
      addResult(result, task.images[i], pages[i]);
    }
  } else if (task.scanMode == DocumentViewModel::MultiPage) {
    // Saved one by one, so that each image stays paired with its own file.
    for (int i = 0; i < task.images.size(); ++i) {
      // A failed page is added too, with its empty path. If the second of three pages fails, the
      // third still sits at position 2, where its placeholder is.
      addResult(result, task.images[i], output->saveImage(task.images[i], p, n + i));
    }
  } else if (task.scanMode >= DocumentViewModel::IdCard &&
             task.scanMode <= DocumentViewModel::TwoSidedTopBottom && task.images.size() >= 2 &&
             task.processing != nullptr) {
    const QImage page = mergedPage(task);
    const QString path = output->saveImage(page, p, n);
    if (!path.isEmpty()) addResult(result, page, path);
  }
  return result;
}

void DocumentViewModel::exportCache() {
  if (!currentCache_ || !output_) return;
  emit exportStarted();
  const ImageProcessParams params = buildProcessParams();
  const bool multiPage = scanMode_ == MultiPage;
  // Only a multi-page scan respects the check marks; the merge modes take the cache as it is and
  // need two items.
  const QList<CacheListViewModel::CacheItem> items =
      multiPage ? currentCache_->checkedItems() : currentCache_->items();
  if (items.isEmpty() || (!multiPage && items.size() < 2)) return;
  DocumentExportTask task;
  for (const CacheListViewModel::CacheItem& item : items) {
    const QImage image = CacheListViewModel::loadItemImage(item);
    // An item whose image can't be loaded is left out, so there may be fewer images than items.
    // Placeholders and numbers are therefore counted from the images.
    if (!image.isNull()) task.images << image;
  }
  if (task.images.isEmpty()) return;
  task.ocr = isOcrOutputFormat(params.outputFormat);
  if (task.ocr && !output_->validateOcrLanguages(params.ocrLanguage)) return;
  // A TIFF series counts as one output here: it takes one number and one placeholder, and
  // onExportFinished adds its further pages.
  task.singleOutput = task.ocr || !multiPage || params.outputFormat == FormatTif ||
                      params.outputFormat == FormatPdf;
  if (ImageListViewModel* list = imageList()) {
    if (task.singleOutput) {
      task.placeholders << list->addLoadingPlaceholder(task.images.first());
    } else {
      for (const QImage& image : task.images)
        task.placeholders << list->addLoadingPlaceholder(image);
    }
  }
  // The numbers are reserved before the files exist.
  task.firstNumber = nextSequenceNumber_;
  // With the next number at 7, three JPG pages take 7, 8 and 9 and leave 10; a PDF of the same
  // pages takes 7 and leaves 8.
  nextSequenceNumber_ += task.singleOutput ? 1 : int(task.images.size());
  task.params = params;
  task.scanMode = scanMode_;
  task.processing = processing_;
  task.output = output_;
  runTask([this, task] {
    const DocumentExportResult result = runDocumentExport(task);
    QMetaObject::invokeMethod(
        this, [this, result] { onExportFinished(result); }, Qt::QueuedConnection);
  });
}

void DocumentViewModel::onExportFinished(const DocumentExportResult& result) {
  ImageListViewModel* list = imageList();
  QList<int> removed;
  QString firstPath;
  for (int i = 0; i < result.placeholders.size(); ++i) {
    // Each removal moves the placeholders behind it one place forward.
    int index = result.placeholders[i];
    // The stored positions date from before any removal. With placeholders 4, 5 and 6, if 4 and 5
    // fail, the last one is found at 6 - 2 = 4.
    for (int gone : removed) index -= gone < result.placeholders[i] ? 1 : 0;
    // value() gives an empty string past the end, so an export that returned no paths counts as
    // failed for each placeholder.
    const QString path = result.paths.value(i);
    if (!path.isEmpty() && i < result.images.size() && list != nullptr) {
      list->finishLoadingItem(index, result.images[i], path);
    } else if (list != nullptr) {
      list->removeAt(index);
      removed << result.placeholders[i];
    }
  }
  // The further pages of a TIFF series join the list as finished items.
  for (int i = result.placeholders.size(); i < result.paths.size() && list != nullptr; ++i) {
    if (!result.paths[i].isEmpty()) {
      list->finishLoadingItem(list->addLoadingPlaceholder(result.images[i]), result.images[i],
                              result.paths[i]);
    }
  }
  // One signal per export, carrying the first file that exists; earlier pages may have failed.
  for (const QString& path : result.paths) {
    if (!path.isEmpty()) {
      firstPath = path;
      break;
    }
  }
  if (!firstPath.isEmpty()) emit exportCompleted(firstPath);
}
