#pragma once

#include <QString>
#include <optional>

#include "core/ImageMetadata.h"
#include "core/PageInfo.h"

// The resolution of a decoded input image, truncated to whole dots per inch; none when it is
// unusable: one that cameras and editors write when they know none (72, 96 or 191 dpi both
// ways), one below 2 dpi, or the one Qt gives a file that states none.
std::optional<Dpi> usableResolution(const QImage& image);

// The size and resolution of an input file as the page interface takes them: an unusable
// resolution is replaced by `fallbackDpi` both ways.
ImageMetadata readInputImageMetadata(const QString& filePath, int fallbackDpi);

// The one single page of an input file (image page 0).
PageInfo inputPage(const QString& filePath, const ImageMetadata& metadata);
