#include "core/DebugImages.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryFile>

#include "imaging/BinaryImage.h"

void DebugImages::add(const imageproc::BinaryImage& image, const QString& label,
                      const ViewFactory& factory) {
  add(image.toQImage(), label, factory);
}

void DebugImagesImpl::add(const QImage& image, const QString& label, const ViewFactory& factory) {
  QTemporaryFile temp(QDir::tempPath() + "/velmora-dbg-XXXXXX.png");
  if (!temp.open()) {
    return;  // Debug output is optional: an image that cannot be stored is dropped.
  }
  QString path = temp.fileName();
  temp.setAutoRemove(false);
  OwnedTempFile file(path);
  QImageWriter writer(&temp, "png");
  writer.setCompression(2);
  if (!writer.write(image)) {
    return;  // The file goes with `file`.
  }
  m_items.push_back(std::make_shared<Item>(Item{std::move(file), label, factory}));
}

OwnedTempFile DebugImagesImpl::takeNext(QString* label, ViewFactory* factory) {
  if (m_items.empty()) {
    return OwnedTempFile();
  }
  const std::shared_ptr<Item> item = m_items.front();
  m_items.pop_front();
  if (label) *label = item->label;
  if (factory) factory->swap(item->factory);
  return std::move(item->file);
}
