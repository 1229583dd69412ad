// What the image list shows for a file before and after its thumbnail is loaded, and the
// background loader of those thumbnails. Pure functions: the loader runs on pool threads and
// touches files only.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "viewmodels/shared/ImageListViewModel.h"

// True for the suffixes (any case) the list decodes as images.
bool isImageFile(const QString& path);

// The file-type icon of `path` on a transparent 256 x 256 image.
QImage makeFileTypeImage(const QString& path);

// The row's picture before any background load: the item's thumbnail, else its image fitted
// into 200 x 200, else null for image files (loaded later) and the file-type picture for others.
QImage initialThumbnail(const ImageListViewModel::ImageItem& item);

// Decodes the item's thumbnail at no more than twice `target` (reusing its thumbnail file when it
// is not older than the source) and writes a fresh thumbnail file; null when nothing decodes.
QImage loadThumbnailImage(const ImageListViewModel::ImageItem& item, const QSize& target);
