#include "core/ProjectWriter.h"

#include <QDomDocument>
#include <QDomElement>
#include <map>
#include <set>

ProjectWriter::ProjectWriter(const PageSequence& pages) {
  std::set<ImageId> seenImages;
  std::set<PageId> seenPages;
  for (const PageInfo& page : pages) {
    const PageId& id = page.id();
    if (seenImages.insert(id.imageId()).second) m_images.push_back(id.imageId());
    if (seenPages.insert(id).second) m_pages.push_back(id);
  }
}

void ProjectWriter::enumImages(const std::function<void(const ImageId&, int)>& visitor) const {
  for (size_t i = 0; i < m_images.size(); ++i) visitor(m_images[i], int(i + 1));
}

void ProjectWriter::enumPages(const std::function<void(const PageId&, int)>& visitor) const {
  for (size_t i = 0; i < m_pages.size(); ++i) visitor(m_pages[i], int(i + 1));
}

QDomElement ProjectWriter::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement root = doc.createElement(name);
  QDomElement images = doc.createElement("images");
  enumImages([&](const ImageId& image, int id) {
    QDomElement element = doc.createElement("image");
    element.setAttribute("id", id);
    element.setAttribute("file", image.filePath());
    element.setAttribute("page", image.page());
    images.appendChild(element);
  });
  root.appendChild(images);

  std::map<ImageId, int> imageNumbers;
  enumImages([&](const ImageId& image, int id) { imageNumbers[image] = id; });
  QDomElement pages = doc.createElement("pages");
  enumPages([&](const PageId& page, int id) {
    QDomElement element = doc.createElement("page");
    element.setAttribute("id", id);
    element.setAttribute("image", imageNumbers[page.imageId()]);
    element.setAttribute("subPage", int(page.subPage()));
    pages.appendChild(element);
  });
  root.appendChild(pages);
  return root;
}

void ProjectWriter::appendImageElements(
    QDomDocument& doc, QDomElement& parent, const QString& tag,
    const std::function<QDomElement(const ImageId&)>& content) const {
  enumImages([&](const ImageId& image, int id) {
    const QDomElement child = content(image);
    if (child.isNull()) return;
    QDomElement element = doc.createElement(tag);
    element.setAttribute("id", id);
    element.appendChild(child);
    parent.appendChild(element);
  });
}

void ProjectWriter::appendPageElements(
    QDomDocument& doc, QDomElement& parent, const QString& tag,
    const std::function<QDomElement(const PageId&)>& content) const {
  enumPages([&](const PageId& page, int id) {
    const QDomElement child = content(page);
    if (child.isNull()) return;
    QDomElement element = doc.createElement(tag);
    element.setAttribute("id", id);
    element.appendChild(child);
    parent.appendChild(element);
  });
}
