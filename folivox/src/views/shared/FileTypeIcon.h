// The pictures of non-image output files (PDF, Excel, Word, text, video) in the image lists
// and cache lists: the file type's icon, or a coloured badge with the file's suffix.
#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// The icon resource of the file's type, or an empty string when it has none.
QString fileTypeIconPath(const QString& filePath);
// Draws the icon into `rect`, or the suffix badge when the file type has no icon.
void paintFileTypeIcon(QPainter& painter, const QString& filePath, const QRectF& rect);
