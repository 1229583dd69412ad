#pragma once

#include <QString>

#include "core/ImageMetadata.h"
#include "core/PageInfo.h"

// The size and resolution of an input file as the page interface takes them: a resolution that
// cameras and editors write when they know none (72, 96 or 191 dpi both ways), or one below
// 2 dpi, is replaced by `fallbackDpi` both ways.
ImageMetadata readInputImageMetadata(const QString& filePath, int fallbackDpi);

// The one single page of an input file (image page 0).
PageInfo inputPage(const QString& filePath, const ImageMetadata& metadata);
