#include "fix_orientation/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/ImageSettings.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "fix_orientation/Settings.h"
#include "fix_orientation/Task.h"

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

void Filter::clearSettings() { m_settings->clear(); }

QDomElement Filter::writeSettings(const ProjectWriter& writer, QDomDocument& doc) const {
  QDomElement filterElement = doc.createElement("fix-orientation");
  const auto rotations = m_settings->rotations();
  writer.enumImages([&](const ImageId& imageId, int numericId) {
    const auto it = rotations.find(imageId);
    if (it == rotations.end()) {
      return;
    }
    QDomElement imageElement = doc.createElement("image");
    imageElement.setAttribute("id", numericId);
    imageElement.appendChild(it->second.toXml(doc, "rotation"));
    filterElement.appendChild(imageElement);
  });
  return filterElement;
}

void Filter::readSettings(const ProjectReader& reader, const QDomElement& filtersElement) {
  clearSettings();
  const QDomElement filterElement = filtersElement.namedItem("fix-orientation").toElement();
  for (QDomElement imageElement = filterElement.firstChildElement("image"); !imageElement.isNull();
       imageElement = imageElement.nextSiblingElement("image")) {
    bool ok = false;
    const int id = imageElement.attribute("id").toInt(&ok);
    const ImageId imageId = reader.imageId(id);
    if (!ok || imageId.filePath().isEmpty()) {
      continue;
    }
    m_settings->applyRotation(imageId,
                              OrthogonalRotation(imageElement.namedItem("rotation").toElement()));
  }
}

std::shared_ptr<Task> Filter::createTask(const PageId& pageId, bool batchProcessing) {
  return std::make_shared<Task>(pageId, std::static_pointer_cast<Filter>(shared_from_this()),
                                m_settings, m_imageSettings, batchProcessing);
}

}  // namespace fix_orientation
