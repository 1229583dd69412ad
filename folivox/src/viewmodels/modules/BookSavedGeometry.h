// Reading back what a processing record saved beside a book photo: its page geometry, checked
// as outside input, and the processing options of that run.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QPolygonF>
#include <QSize>
#include <optional>

#include "services/BookScanService.h"
#include "viewmodels/modules/BookScanParams.h"

// [[x, y], ...] with finite numbers; any other element makes the whole polyline empty.
QPolygonF polylineFromJson(const QJsonValue& value);

// The saved geometry of a photo of `imageSize`; nullopt when the record holds none that is
// sound for it (page count, sizes, quads, picture regions, inner edges, output sizes the page
// pipeline can take).
std::optional<BookScanService::PageSplitResult> savedBookGeometry(const QJsonObject& record,
                                                                  QSize imageSize);

// Overwrites `params` with the options of the saved run. Returns the record's
// "manual_confirmation" (true when missing).
bool applySavedBookOptions(const QJsonObject& record, BookScanParams& params);
