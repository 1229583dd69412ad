/*
 * Builds tables from the numbers used in the project XML to images and pages, then resolves those
 * numbers for other parts of the project. Images are read first, since a page names its image by
 * number and is dropped if that number is unknown. The two visiting methods walk the children with
 * one tag and call the visitor for entries that resolve to an image with a file path. Entries that
 * don't fit are skipped without an error.
 */
#include "core/ProjectReader.h"

#include <QDomElement>

namespace {

bool readInt(const QDomElement& element, const QString& name, int& value) {
  bool ok = false;
  // A failed conversion stores 0, which could pass for a real number, so callers go by the
  // returned flag.
  value = element.attribute(name).toInt(&ok);
  return ok;
}

}  // namespace

ProjectReader::ProjectReader(const QDomElement& element) {
  const QDomElement images = element.firstChildElement("images");
  for (QDomElement image = images.firstChildElement("image"); !image.isNull();
       image = image.nextSiblingElement("image")) {
    int id = 0;
    int page = 0;
    if (!readInt(image, "id", id) || !readInt(image, "page", page)) continue;
    m_images.insert(id, ImageId(image.attribute("file"), page));
  }

  const QDomElement pages = element.firstChildElement("pages");
  for (QDomElement page = pages.firstChildElement("page"); !page.isNull();
       page = page.nextSiblingElement("page")) {
    int id = 0;
    int imageNumber = 0;
    int subPage = 0;
    if (!readInt(page, "id", id) || !readInt(page, "image", imageNumber) ||
        !readInt(page, "subPage", subPage)) {
      continue;
    }
    // The range is checked before the cast below, so a subPage of 3 or -1 never becomes an enum
    // value.
    if (!m_images.contains(imageNumber) || subPage < PageId::Single || subPage > PageId::Right) {
      continue;
    }
    m_pages.insert(id, PageId(m_images.value(imageNumber), PageId::SubPage(subPage)));
  }
}

void ProjectReader::forEachImageElement(
    const QDomElement& parent, const QString& tag,
    const std::function<void(const ImageId&, const QDomElement&)>& visitor) const {
  for (QDomElement child = parent.firstChildElement(tag); !child.isNull();
       child = child.nextSiblingElement(tag)) {
    int id = 0;
    if (!readInt(child, "id", id)) continue;
    const ImageId imageId = this->imageId(id);
    // The path decides, not the number: an image without one is passed over.
    if (!imageId.filePath().isEmpty()) visitor(imageId, child);
  }
}

void ProjectReader::forEachPageElement(
    const QDomElement& parent, const QString& tag,
    const std::function<void(const PageId&, const QDomElement&)>& visitor) const {
  for (QDomElement child = parent.firstChildElement(tag); !child.isNull();
       child = child.nextSiblingElement(tag)) {
    int id = 0;
    if (!readInt(child, "id", id)) continue;
    const PageId pageId = this->pageId(id);
    // A PageId has no empty state of its own, so the test goes through its image.
    if (!pageId.imageId().filePath().isEmpty()) visitor(pageId, child);
  }
}
