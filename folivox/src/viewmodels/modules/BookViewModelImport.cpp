// Importing a book photo from a file: when the processing record beside it belongs to this
// very file and its geometry is sound, the review opens at once on the saved pages and
// options; otherwise the photo goes through a fresh review. All on the GUI thread.
#include <QFile>
#include <QImageReader>
#include <QJsonDocument>

#include "viewmodels/modules/BookReviewGeometry.h"
#include "viewmodels/modules/BookSavedGeometry.h"
#include "viewmodels/modules/BookSideCarRecords.h"
#include "viewmodels/modules/BookViewModel.h"

namespace {

constexpr qint64 kLargestSavedRecord = 2 * 1024 * 1024;

// The record beside the photo; nullopt when it does not open or is too large to read.
std::optional<QJsonObject> readSavedRecord(const QString& photoPath) {
  QFile file(photoPath + QStringLiteral(".bookscan.json"));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestSavedRecord) return std::nullopt;
  return QJsonDocument::fromJson(file.readAll()).object();
}

}  // namespace

void BookViewModel::reviewImageFile(const QString& path) {
  if (isBusy()) return;
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  if (image.isNull()) {
    setErrorMessage(tr("无法打开书籍照片：%1").arg(reader.errorString()));
    return;
  }
  const std::optional<QJsonObject> record = readSavedRecord(path);
  std::optional<BookScanService::PageSplitResult> saved;
  if (record) saved = savedBookGeometry(*record, image.size());
  if (saved) {
    const QString digest = record->value(QStringLiteral("source_sha256")).toString();
    if (!digest.isEmpty() && fileSha256Hex(path) != digest) saved.reset();
  }
  if (!saved || bookScan_ == nullptr) {
    reviewImage(image);
    return;
  }

  ++reviewGeneration_;
  stopAutoScan();
  setBusy(true);
  reviewScanParams_ = currentScanParams();
  reviewProcessParams_ = bookImageProcessParams();
  reviewSequenceNumber_ = nextSequenceNumber_;
  const bool confirmed = applySavedBookOptions(*record, reviewScanParams_);
  retainedOriginals_.markInUse(path);
  reviewImageKey_ = image.cacheKey();
  reviewOriginalPath_ = path;
  reviewBaseGeometry_ = BookScanService::PageSplitResult();
  hasReviewBaseGeometry_ = false;

  const BookScanService::PageSplitResult prepared =
      bookScan_->prepareGeometry(image, *saved, !confirmed);
  if (!saveBookReviewRecord(path, reviewScanParams_, prepared, bookScan_->modelDirectory(),
                            QStringLiteral("saved-geometry"))) {
    cancelGeometryReview();
    setErrorMessage(tr("保存失败: %1").arg(path + QStringLiteral(".bookscan-review.json")));
    return;
  }
  reviewPageIndex_ = -1;
  BookScanService::PageSplitResult shown = prepared;
  if (reviewScanParams_.pageMode == BookPageMode::SinglePage && prepared.valid) {
    const auto choice =
        BookScanService::selectSinglePage(prepared, reviewScanParams_.singlePageSide);
    if (choice.pageIndex < 0) {
      cancelGeometryReview();
      setErrorMessage(tr("未检测到所选书页，请调整位置或重新选择自动取主页。"));
      return;
    }
    reviewBaseGeometry_ = prepared;
    hasReviewBaseGeometry_ = true;
    reviewPageIndex_ = choice.pageIndex;
    reviewScanParams_.singlePageSide = choice.side;
    shown = singlePageGeometry(prepared, choice.pageIndex);
  }
  emit processingStatusChanged(tr("已载入保存的页边和处理参数，可调整后重新生成。"));
  emit geometryReviewRequested(image, shown);
}
