#include "viewmodels/shared/ImageListViewModel.h"

#include <QFileInfo>
#include <QUuid>
#include <algorithm>

#include "viewmodels/shared/CacheListViewModel.h"
#include "viewmodels/shared/MediaFiles.h"

namespace {
constexpr int kThumbnailSide = 150;
}  // namespace

ImageListViewModel::ImageItem ImageListViewModel::itemAt(int index) const {
  return isValid(index) ? items_.at(index) : ImageItem{};
}

QImage ImageListViewModel::makeThumbnail(const QImage& image) {
  if (image.isNull()) return {};
  return CacheListViewModel::makeThumbnail(image).scaled(
      kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void ImageListViewModel::storeThumbnailFile(ImageItem& item) {
  if (item.filePath.isEmpty() || item.thumbnail.isNull()) return;
  item.thumbnailPath = MediaFiles::thumbnailPathFor(item.filePath);
  MediaFiles::writeThumbnail(item.thumbnail, item.thumbnailPath);
}

ImageListViewModel::ImageItem ImageListViewModel::newItem(const QImage& image) {
  ImageItem item;
  item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  item.image = image;
  item.thumbnail = makeThumbnail(image);
  item.timestamp = QDateTime::currentDateTime();
  return item;
}

int ImageListViewModel::appendAndMakeCurrent(const ImageItem& item) {
  items_.append(item);
  const int index = count() - 1;
  emit imageAdded(index);
  emit countChanged();
  setCurrentIndex(index);
  return index;
}

int ImageListViewModel::addImage(const QImage& image, const QString& filePath) {
  ImageItem item = newItem(image);
  item.filePath = filePath;
  storeThumbnailFile(item);
  return appendAndMakeCurrent(item);
}

int ImageListViewModel::addLoadingPlaceholder(const QImage& rawFrame) {
  ImageItem item = newItem(rawFrame);
  item.loading = true;
  return appendAndMakeCurrent(item);
}

void ImageListViewModel::finishLoadingItem(int index, const QImage& image,
                                           const QString& filePath) {
  if (!isValid(index)) return;
  ImageItem& item = items_[index];
  item.image = image;
  item.filePath = filePath;
  item.loading = false;
  item.thumbnail = makeThumbnail(image);
  storeThumbnailFile(item);
  emit imageUpdated(index);
}

void ImageListViewModel::insertImage(int index, const QImage& image) {
  index = std::clamp(index, 0, count());
  items_.insert(index, newItem(image));
  for (int& selected : selected_) {
    if (selected >= index) ++selected;
  }
  if (currentIndex_ >= index) ++currentIndex_;
  emit imageAdded(index);
  emit countChanged();
}

void ImageListViewModel::updateImage(int index, const QImage& image) {
  if (!isValid(index)) return;
  ImageItem& item = items_[index];
  item.image = image;
  item.modified = true;
  item.thumbnail = makeThumbnail(image);
  emit imageUpdated(index);
}

void ImageListViewModel::updateFilePath(int index, const QString& filePath) {
  if (!isValid(index)) return;
  ImageItem& item = items_[index];
  item.filePath = filePath;
  storeThumbnailFile(item);
  emit imageUpdated(index);
}

void ImageListViewModel::removeAt(int index) {
  if (!isValid(index)) return;
  items_.removeAt(index);
  selected_.removeAll(index);
  for (int& selected : selected_) {
    if (selected > index) --selected;
  }
  if (currentIndex_ == index) {
    currentIndex_ = std::min(currentIndex_, count() - 1);
    emit currentIndexChanged();
  } else if (index < currentIndex_) {
    --currentIndex_;
    emit currentIndexChanged();
  }
  emit imageRemoved(index);
  emit countChanged();
  emit selectionChanged();
}

void ImageListViewModel::removeSelected() {
  QList<int> descending = selected_;
  std::sort(descending.begin(), descending.end(), std::greater<int>());
  for (const int index : std::as_const(descending)) removeAt(index);
}

void ImageListViewModel::clear() {
  if (items_.isEmpty()) return;
  items_.clear();
  selected_.clear();
  currentIndex_ = -1;
  emit imagesCleared();
  emit countChanged();
  emit currentIndexChanged();
  emit selectionChanged();
}

void ImageListViewModel::setCurrentIndex(int index) {
  index = std::clamp(index, -1, count() - 1);
  if (index == currentIndex_) return;
  currentIndex_ = index;
  emit currentIndexChanged();
}

void ImageListViewModel::setSelectedIndices(const QList<int>& indices) {
  QList<int> selection;
  for (const int index : indices) {
    if (isValid(index) && !selection.contains(index)) selection.append(index);
  }
  if (selection == selected_) return;
  for (int i = 0; i < count(); ++i) items_[i].selected = selection.contains(i);
  selected_ = selection;
  emit selectionChanged();
}

void ImageListViewModel::selectAll() {
  QList<int> all;
  for (int i = 0; i < count(); ++i) all.append(i);
  setSelectedIndices(all);
}

void ImageListViewModel::toggleSelection(int index) {
  if (!isValid(index)) return;
  QList<int> selection = selected_;
  if (!selection.removeOne(index)) selection.append(index);
  setSelectedIndices(selection);
}

void ImageListViewModel::moveImage(int fromIndex, int toIndex) {
  if (!isValid(fromIndex) || !isValid(toIndex) || fromIndex == toIndex) return;
  items_.move(fromIndex, toIndex);
  const auto mapIndex = [fromIndex, toIndex](int index) {
    if (index == fromIndex) return toIndex;
    if (fromIndex < toIndex && index > fromIndex && index <= toIndex) return index - 1;
    if (toIndex < fromIndex && index >= toIndex && index < fromIndex) return index + 1;
    return index;
  };
  for (int& selected : selected_) selected = mapIndex(selected);
  currentIndex_ = mapIndex(currentIndex_);
  emit imagesReloaded();
  emit currentIndexChanged();
  emit selectionChanged();
}

QList<QPair<QString, QString>> ImageListViewModel::listMediaFiles(const QString& folderPath) {
  QList<QPair<QString, QString>> files;
  for (const QFileInfo& info : MediaFiles::listOldestFirst(folderPath)) {
    const QString path = info.absoluteFilePath();
    files.append({path, MediaFiles::thumbnailPathFor(path)});
  }
  return files;
}

void ImageListViewModel::loadFromDirectory(const QString& folderPath) {
  const QList<QPair<QString, QString>> files = listMediaFiles(folderPath);
  items_.clear();
  selected_.clear();
  currentIndex_ = -1;
  for (const auto& [path, thumbnailPath] : files) {
    const QFileInfo info(path);
    if (!info.exists()) continue;
    ImageItem item;
    item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    item.filePath = info.absoluteFilePath();
    item.timestamp = info.lastModified();
    item.thumbnailPath =
        thumbnailPath.isEmpty() ? MediaFiles::thumbnailPathFor(path) : thumbnailPath;
    items_.append(item);
  }
  if (!items_.isEmpty()) currentIndex_ = count() - 1;
  emit imagesReloaded();
  emit countChanged();
  emit currentIndexChanged();
  emit selectionChanged();
}
