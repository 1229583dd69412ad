#include "fix_orientation/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/ImageSettings.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "fix_orientation/Settings.h"
#include "fix_orientation/Task.h"
#include "page_split/Task.h"

namespace fix_orientation {

Filter::Filter(const PageSelectionAccessor& pageSelectionAccessor)
    : BasicStageFilter("fix-orientation"),
      m_pageSelectionAccessor(pageSelectionAccessor),
      m_settings(std::make_shared<Settings>()),
      m_imageSettings(std::make_shared<ImageSettings>()) {}

Filter::~Filter() = default;

QString Filter::name() const { return tr("Fix Orientation"); }

void Filter::remapPaths(const PathRemapper& remapper) {
  m_settings->remapPaths(remapper);
  m_imageSettings->remapPaths(remapper);
}

void Filter::clearSettings() {
  m_settings->clear();
  m_imageSettings->clear();
}

QDomElement Filter::writeSettings(const ProjectWriter& writer, QDomDocument& doc) const {
  QDomElement filterElement = doc.createElement("fix-orientation");
  const auto rotations = m_settings->rotations();
  writer.appendImageElements(doc, filterElement, "image", [&](const ImageId& imageId) {
    const auto it = rotations.find(imageId);
    return it == rotations.end() ? QDomElement() : it->second.toXml(doc, "rotation");
  });
  filterElement.appendChild(m_imageSettings->toXml(writer, doc));
  return filterElement;
}

void Filter::readSettings(const ProjectReader& reader, const QDomElement& filtersElement) {
  clearSettings();
  const QDomElement filterElement = filtersElement.namedItem("fix-orientation").toElement();
  reader.forEachImageElement(
      filterElement, "image", [&](const ImageId& imageId, const QDomElement& imageElement) {
        m_settings->applyRotation(
            imageId, OrthogonalRotation(imageElement.namedItem("rotation").toElement()));
      });
  m_imageSettings->readXml(reader, filterElement.namedItem("image-settings").toElement());
}

std::shared_ptr<Task> Filter::createTask(const PageId& pageId,
                                         std::shared_ptr<page_split::Task> next,
                                         bool batchProcessing) {
  return std::make_shared<Task>(pageId, std::static_pointer_cast<Filter>(shared_from_this()),
                                m_settings, m_imageSettings, std::move(next), batchProcessing);
}

}  // namespace fix_orientation
