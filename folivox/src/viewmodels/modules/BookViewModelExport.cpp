// Export of the book cache: the ticked pages of a multi-page scan are written into the save
// folder as one file per page (BMP, PNG, JPG, TIF) or one file for all (PDF and the OCR
// formats), behind loading placeholders in the image list. Originals whose cached pages have
// all been written are released for deletion.
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent>

#include "services/OutputParams.h"
#include "services/OutputService.h"
#include "viewmodels/modules/BookViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"

struct BookViewModel::ExportJob {
  QList<QImage> images;  // the ticked pages that could be read, in cache order
  ImageProcessParams outputParams;
  bool combined = false;  // one reserved number and one placeholder for all pages
  bool ocr = false;
  int startNumber = 1;
  QList<int> placeholders;
  QMap<QString, QStringList> retentionSnapshot;
  QStringList exportedItemIds;  // paired with `images`
};

struct BookViewModel::ExportOutcome {
  QList<QImage> images;  // the image each written file shows, paired with `outputs`
  QStringList outputs;
  int expected = 0;  // the files a complete export writes
  QList<int> placeholders;
  QMap<QString, QStringList> retentionSnapshot;
  QStringList exportedItemIds;
};

namespace {

bool isBookOcrFormat(int format) { return format >= FormatTxt && format <= FormatDocx; }

}  // namespace

void BookViewModel::exportCache() {
  if (cache_ == nullptr || output_ == nullptr) return;
  emit exportStarted();
  ExportJob job;
  job.outputParams = bookImageProcessParams();
  const QList<CacheListViewModel::CacheItem> items = cache_->checkedItems();
  if (items.isEmpty()) return;
  job.retentionSnapshot = retainedOriginals_.awaitingExport();
  int unreadable = 0;
  for (const CacheListViewModel::CacheItem& item : items) {
    const QImage image = CacheListViewModel::loadItemImage(item);
    if (image.isNull()) {
      ++unreadable;
      continue;
    }
    job.images << image;
    job.exportedItemIds << item.id;
  }
  // A page that cannot be read is left out, with a message.
  if (unreadable > 0) setErrorMessage(tr("%1 个缓存书页无法读取，未导出。").arg(unreadable));
  if (job.images.isEmpty()) return;
  const int format = job.outputParams.outputFormat;
  if (isBookOcrFormat(format)) {
    if (!output_->validateOcrLanguages(job.outputParams.ocrLanguage)) return;
    job.ocr = true;
  }
  job.combined = job.ocr || format == FormatTif || format == FormatPdf;
  if (ImageListViewModel* list = imageList()) {
    if (job.combined) {
      job.placeholders << list->addLoadingPlaceholder(job.images.first());
    } else {
      for (const QImage& image : job.images) job.placeholders << list->addLoadingPlaceholder(image);
    }
  }
  // Reserved now, so a later export or capture never takes these numbers, even when this one
  // fails.
  job.startNumber = nextSequenceNumber_;
  nextSequenceNumber_ += job.combined ? 1 : int(job.images.size());
  if (isStopping()) return;
  OutputService* output = output_;
  trackFuture(QtConcurrent::run(QThreadPool::globalInstance(), [this, output, job] {
    const ImageProcessParams& p = job.outputParams;
    const auto rule = NamingRule(p.namingRule);
    ExportOutcome outcome;
    outcome.placeholders = job.placeholders;
    outcome.retentionSnapshot = job.retentionSnapshot;
    outcome.exportedItemIds = job.exportedItemIds;
    outcome.expected = job.combined ? 1 : int(job.images.size());
    if (job.ocr) {
      const QString path =
          output->exportOcrToFile(job.images, p.savePath, rule, OutputFormat(p.outputFormat),
                                  p.customPrefix, p.ocrLanguage, job.startNumber);
      if (!path.isEmpty()) outcome.outputs << path;
    } else if (p.outputFormat == FormatPdf) {
      const QString path =
          output->generateFilePath(p.savePath, rule, FormatPdf, p.customPrefix, job.startNumber);
      if (output->exportToPdf(job.images, path, p.jpegQuality)) outcome.outputs << path;
    } else if (p.outputFormat == FormatTif) {
      // The writer stores one file per page beside the requested name, which itself names no
      // file: the pages it reports are the outputs, one expected per page.
      const QString path =
          output->generateFilePath(p.savePath, rule, FormatTif, p.customPrefix, job.startNumber);
      output->exportToMultiPageTiff(job.images, path, &outcome.outputs);
      outcome.expected = int(job.images.size());
    } else {
      // One by one, so each written file stays paired with its own page.
      for (int i = 0; i < job.images.size(); ++i) {
        const QString path = output->saveImage(job.images[i], p, job.startNumber + i);
        if (!path.isEmpty()) outcome.outputs << path;
        if (!path.isEmpty()) outcome.images << job.images[i];
      }
    }
    if (job.combined) {
      for (int i = 0; i < outcome.outputs.size() && i < job.images.size(); ++i)
        outcome.images << job.images[p.outputFormat == FormatTif ? i : 0];
    }
    QMetaObject::invokeMethod(
        this, [this, outcome] { finishExport(outcome); }, Qt::QueuedConnection);
  }));
}

void BookViewModel::finishExport(const ExportOutcome& outcome) {
  bool complete = outcome.outputs.size() == outcome.expected;
  for (const QString& path : outcome.outputs) complete = complete && QFileInfo(path).isFile();
  if (complete)
    retainedOriginals_.releaseExported(outcome.retentionSnapshot, outcome.exportedItemIds);
  ImageListViewModel* list = imageList();
  if (list != nullptr) {
    int removed = 0;  // each removal moves the placeholders behind it one place forward
    for (int i = 0; i < outcome.placeholders.size(); ++i) {
      const int index = outcome.placeholders[i] - removed;
      if (i < outcome.outputs.size() && i < outcome.images.size()) {
        list->finishLoadingItem(index, outcome.images[i], outcome.outputs[i]);
      } else {
        list->removeAt(index);
        ++removed;
      }
    }
    // The further pages of a TIF export join the list as finished items.
    for (int i = outcome.placeholders.size(); i < outcome.outputs.size(); ++i) {
      if (i < outcome.images.size())
        list->finishLoadingItem(list->addLoadingPlaceholder(outcome.images[i]), outcome.images[i],
                                outcome.outputs[i]);
    }
  }
  if (!outcome.outputs.isEmpty()) emit exportCompleted(outcome.outputs.first());
}
