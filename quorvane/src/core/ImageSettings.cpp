#include "core/ImageSettings.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "core/RemapIds.h"

ImageSettings::PageParams::PageParams(const QDomElement& element)
    : m_bwThreshold(element.attribute("bwThreshold").toInt()),
      m_blackOnWhite(element.attribute("blackOnWhite") == QLatin1String("1")) {}

QDomElement ImageSettings::PageParams::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("bwThreshold", int(m_bwThreshold));
  element.setAttribute("blackOnWhite", m_blackOnWhite ? "1" : "0");
  return element;
}

void ImageSettings::clear() {
  const std::lock_guard lock(m_mutex);
  m_perPageParams.clear();
}

void ImageSettings::setPageParams(const PageId& page, const PageParams& params) {
  const std::lock_guard lock(m_mutex);
  m_perPageParams.insert_or_assign(page, params);
}

std::unique_ptr<ImageSettings::PageParams> ImageSettings::getPageParams(const PageId& page) const {
  const std::lock_guard lock(m_mutex);
  const auto it = m_perPageParams.find(page);
  if (it == m_perPageParams.end()) return nullptr;
  return std::make_unique<PageParams>(it->second);
}

void ImageSettings::remapPaths(const PathRemapper& remapper) {
  const std::lock_guard lock(m_mutex);
  std::unordered_map<PageId, PageParams, PageIdHash> remapped;
  for (const auto& [page, params] : m_perPageParams) {
    remapped.insert_or_assign(remapPageId(page, remapper), params);
  }
  m_perPageParams.swap(remapped);
}

QDomElement ImageSettings::toXml(const ProjectWriter& writer, QDomDocument& doc) const {
  QDomElement element = doc.createElement("image-settings");
  writer.appendPageElements(doc, element, "page", [&](const PageId& page) {
    const auto params = getPageParams(page);
    return params ? params->toXml(doc, "image-params") : QDomElement();
  });
  return element;
}

void ImageSettings::readXml(const ProjectReader& reader, const QDomElement& element) {
  clear();
  reader.forEachPageElement(element, "page", [&](const PageId& page, const QDomElement& entry) {
    const QDomElement params = entry.namedItem("image-params").toElement();
    if (!params.isNull()) setPageParams(page, PageParams(params));
  });
}
