// The picture of a file that is not an image (PDF, spreadsheet, Word file, text, video, or any
// other type), as the image lists and the cache strip show it in place of a thumbnail.
#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// The icon resource for the file's suffix, or an empty string when there is none.
QString fileTypeIconPath(const QString& path);

// Paints the file's icon into `rect`: its SVG when it has one, else a coloured badge with the
// upper-cased suffix (at most 4 letters, "FILE" without a suffix). The painter's state is kept.
void paintFileTypeIcon(QPainter& painter, const QString& path, const QRectF& rect);
