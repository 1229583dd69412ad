#include "viewmodels/shared/ImageListViewModel.h"

#include "viewmodels/shared/MediaFiles.h"

void ImageListViewModel::loadFromDirectory(const QString& folder) {
  items_ = MediaFiles::listNewestFirst(folder);
  emit itemsChanged();
}
