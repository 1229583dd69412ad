#pragma once

#include <QImage>
#include <QString>

#include "core/ImageId.h"

class QIODevice;

// Loading one page image of an input file, whatever its format. Every failure, a lack of
// memory included, gives a null image and, when `error` is given, says why there. Before a pixel
// is decoded, an image declaring more than 2^28 pixels, or more than its file's bytes can hold,
// is refused (with a warning), and so is a JPEG file cut short.

// The zero-based page of a TIFF device; other formats have only page 0.
QImage loadImage(QIODevice& device, int pageIndex, QString* error = nullptr);
// The image's page of its file (pages 0 and 1 are both the first image).
QImage loadImage(const ImageId& imageId);
QImage loadImage(const QString& filePath, int pageIndex, QString* error = nullptr);
