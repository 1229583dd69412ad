#pragma once

#include <QImage>
#include <QString>

#include "core/ImageId.h"

class QIODevice;

// Loading one page image of an input file, whatever its format. Every failure, a lack of
// memory included, gives a null image; so does an image declaring more than 2^28 pixels
// (with a warning).

// The zero-based page of a TIFF device; other formats have only page 0.
QImage loadImage(QIODevice& device, int pageIndex);
// The image's page of its file (pages 0 and 1 are both the first image).
QImage loadImage(const ImageId& imageId);
QImage loadImage(const QString& filePath, int pageIndex);
