// Loading placeholders of an image list known by the item's id, not by its position: items
// removed or added while a file is being written would otherwise shift a remembered position
// onto another item. Each call tolerates a null list and an id that is gone.
#pragma once

#include <QImage>
#include <QString>

class ImageListViewModel;

namespace ImageListPlaceholders {

// Adds a loading item showing `image`; its id, or an empty string without a list.
QString add(ImageListViewModel* list, const QImage& image);
// The item's current position, or -1.
int indexOf(const ImageListViewModel* list, const QString& id);
// Turns the placeholder into the written file's item; a placeholder that is gone (or an empty
// id) is replaced by a new item, so a written file always shows in the list.
void finish(ImageListViewModel* list, const QString& id, const QImage& image,
            const QString& filePath);
void remove(ImageListViewModel* list, const QString& id);

}  // namespace ImageListPlaceholders
