#include "viewmodels/shared/ImageListPlaceholders.h"

#include "viewmodels/shared/ImageListViewModel.h"

namespace ImageListPlaceholders {

QString add(ImageListViewModel* list, const QImage& image) {
  if (list == nullptr) return QString();
  return list->itemAt(list->addLoadingPlaceholder(image)).id;
}

int indexOf(const ImageListViewModel* list, const QString& id) {
  if (list == nullptr || id.isEmpty()) return -1;
  for (int i = list->count() - 1; i >= 0; --i) {
    if (list->itemAt(i).id == id) return i;
  }
  return -1;
}

void finish(ImageListViewModel* list, const QString& id, const QImage& image,
            const QString& filePath) {
  if (list == nullptr) return;
  int index = indexOf(list, id);
  if (index < 0) index = list->addLoadingPlaceholder(image);
  list->finishLoadingItem(index, image, filePath);
}

void remove(ImageListViewModel* list, const QString& id) {
  const int index = indexOf(list, id);
  if (index >= 0) list->removeAt(index);
}

}  // namespace ImageListPlaceholders
