// The JSON records beside a processed or reviewed book photo P: the review record
// P + ".bookscan-review.json", the processing record P + ".bookscan.json" and the per-page
// artefacts in P + ".bookscan-artifacts". Every file is replaced only after a complete write.
// Any thread; the files are the only shared state.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QPolygonF>
#include <QString>

#include "services/BookScanService.h"
#include "viewmodels/modules/BookScanParams.h"

// [[x, y], ...] in photo pixels.
QJsonArray polylineJson(const QPolygonF& polyline);
// The SHA-256 of the file's bytes as 64 lower-case hexadecimal digits; empty when unreadable.
QString fileSha256Hex(const QString& path);
// The geometry object of both records. A spread keeps both page positions.
QJsonObject detectionJson(const BookScanService::PageSplitResult& geometry);

// Writes the review record once per photo (later reviews keep the first one) and, while the
// photo has no processing record, a copy of it as that record. False when the photo cannot be
// read, an existing review record belongs to another photo or kind, or a write fails.
bool saveBookReviewRecord(const QString& sourcePath, const BookScanParams& params,
                          const BookScanService::PageSplitResult& geometry,
                          const QString& modelDirectory, const QString& geometryOrigin);

// Writes the processing record and the page artefacts; a confirmed run updates the earlier
// record, so its automatic detection survives. Failures are only logged.
void saveBookProcessingRecord(const QString& sourcePath, const BookScanParams& params,
                              const BookScanService::BookProcessResult& result,
                              bool manualConfirmation);
