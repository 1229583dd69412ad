/*
 * Sends one image through a chain of reads. For a single code the chain ends at the first read
 * that finds one; otherwise the thorough reads follow anyway and their codes are merged. The
 * passes share `combine`, which updates the results and the attempt count, and the request's
 * optional images decide whether the later ones can run.
 */
#include "viewmodels/modules/BarcodeStagedRecognition.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cmath>

QRect widenedBarcodeRect(const QPolygonF& polygon, const QSize& frameSize) {
  const QRect box = polygon.boundingRect().toAlignedRect();
  // Without this check the margins would turn an empty box into a small area of its own.
  if (box.isEmpty()) return QRect();
  // A box of 1000 x 100 gets margins of 40 and 8 (4 % of 100 is only 4), so it grows to 1080 x 116
  // before clipping.
  const int mx = std::max(16, static_cast<int>(std::lround(0.04 * box.width())));
  const int my = std::max(8, static_cast<int>(std::lround(0.04 * box.height())));
  return box.adjusted(-mx, -my, mx, my).intersected(QRect(QPoint(0, 0), frameSize));
}

QList<BarcodeResult> recognizeBarcodeStages(const BarcodeService* service,
                                            const BarcodeRecognitionRequest& request) {
  if (service == nullptr || request.image.isNull()) return {};
  const int limit = request.maxSymbols;
  QElapsedTimer timer;
  timer.start();
  // The stage and size logged at the end are those of the last pass run, which need not be the one
  // that found the codes.
  QString stage = QStringLiteral("fast");
  QSize recognitionSize = request.image.size();
  QList<BarcodeResult> results = service->recognize(request.image, false, limit);
  int attempts = 1;

  const auto combine = [&](const QList<BarcodeResult>& more) {
    // With a limit of 1 a further pass runs only while nothing has been found, so replacing the
    // list loses nothing.
    results = limit == 1 ? more : BarcodeService::mergeResults(results, more);
    ++attempts;
  };
  if (limit != 1 || results.isEmpty()) {
    stage = limit != 1 ? QStringLiteral("mergedTryHarder") : QStringLiteral("tryHarder");
    combine(service->recognize(request.image, true, limit));
  }
  const bool hasPolygon = request.selectionType != 0 && request.customPolygon.size() >= 3;
  if (request.customRectangle && (limit != 1 || results.isEmpty()) &&
      !request.sourceFrame.isNull() && hasPolygon) {
    // The polygon must be in the source frame's pixels, since it is clipped to that frame and cut
    // out of it.
    const QRect area = widenedBarcodeRect(request.customPolygon, request.sourceFrame.size());
    const QImage copy = area.isEmpty() ? QImage() : request.sourceFrame.copy(area);
    if (!copy.isNull()) {
      stage = QStringLiteral("expandedSourceTryHarder");
      combine(service->recognize(copy, true, limit));
      recognitionSize = copy.size();
    }
  }
  // The expanded pass read the frame as it came already.
  if (results.isEmpty() && !request.unprocessed.isNull() &&
      stage != QLatin1String("expandedSourceTryHarder")) {
    // Reached only with no code at all, even when several are wanted.
    stage = QStringLiteral("unprocessedTryHarder");
    combine(service->recognize(request.unprocessed, true, limit));
    recognitionSize = request.unprocessed.size();
  }
  qInfo() << "[Barcode] recognition completed"
          << "customRectangle=" << request.customRectangle << "sourceSize=" << request.image.size()
          << "recognitionSize=" << recognitionSize << "stage=" << stage << "attempts=" << attempts
          << "elapsedMs=" << timer.elapsed() << "maxSymbols=" << limit
          << "results=" << results.size();
  return results;
}
