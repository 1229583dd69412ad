#pragma once

#include <QHash>
#include <functional>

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

  // Calls `visitor` for each child element of `parent` with the given tag whose "id" names a
  // known image (or page); the others are skipped.
  void forEachImageElement(
      const QDomElement& parent, const QString& tag,
      const std::function<void(const ImageId&, const QDomElement&)>& visitor) const;
  void forEachPageElement(
      const QDomElement& parent, const QString& tag,
      const std::function<void(const PageId&, const QDomElement&)>& visitor) const;

 private:
  QHash<int, ImageId> m_images;
  QHash<int, PageId> m_pages;
};
