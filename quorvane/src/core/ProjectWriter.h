#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "core/PageSequence.h"

class QDomDocument;
class QDomElement;

// Numbers the images and pages of a page sequence, so that stage settings XML can name them by
// number. Images and pages are numbered separately, from 1, in page order.
class ProjectWriter {
 public:
  explicit ProjectWriter(const PageSequence& pages);

  void enumImages(const std::function<void(const ImageId&, int)>& visitor) const;
  void enumPages(const std::function<void(const PageId&, int)>& visitor) const;

  // Appends to `parent` one element `tag` with "id" per image (or page) for which `content`
  // gives a non-null element, holding that element.
  void appendImageElements(QDomDocument& doc, QDomElement& parent, const QString& tag,
                           const std::function<QDomElement(const ImageId&)>& content) const;
  void appendPageElements(QDomDocument& doc, QDomElement& parent, const QString& tag,
                          const std::function<QDomElement(const PageId&)>& content) const;

  // The numbering itself, which a ProjectReader reads back.
  QDomElement toXml(QDomDocument& doc, const QString& name) const;

 private:
  std::vector<ImageId> m_images;  // image i has number i + 1
  std::vector<PageId> m_pages;    // page i has number i + 1
};
