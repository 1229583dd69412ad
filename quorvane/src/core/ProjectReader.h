#pragma once

#include <QHash>

#include "core/PageId.h"

class QDomElement;

// Maps the numbers of a ProjectWriter's element back to images and pages.
class ProjectReader {
 public:
  // Entries that are malformed, or name an unknown image or sub-page, are skipped.
  explicit ProjectReader(const QDomElement& element);

  // An empty identity (empty path, page 0) for a number never registered.
  ImageId imageId(int numericId) const { return m_images.value(numericId); }
  // A default page identity for a number never registered.
  PageId pageId(int numericId) const { return m_pages.value(numericId); }

 private:
  QHash<int, ImageId> m_images;
  QHash<int, PageId> m_pages;
};
