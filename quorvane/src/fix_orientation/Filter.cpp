/*
 * Ties the stage's two stores, the rotations and the image settings, to the panel, the project
 * file and the processing tasks. The panel shares the rotation store, and each task gets both
 * stores by shared pointer, so they work on the same objects as the filter. Operations on the
 * whole project, such as remapping, clearing, saving and loading, go through both stores.
 */
#include "fix_orientation/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/DefaultParamsRegistry.h"
#include "core/FilterUiInterface.h"
#include "core/ImageSettings.h"
#include "core/PageInfo.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "fix_orientation/OptionsWidget.h"
#include "fix_orientation/Settings.h"
#include "fix_orientation/Task.h"
#include "page_split/Task.h"

namespace fix_orientation {

// The panel is built from the settings and the accessor, so both must stay declared before it in
// the class.
Filter::Filter(const PageSelectionAccessor& pageSelectionAccessor)
    : BasicStageFilter("fix-orientation"),
      m_pageSelectionAccessor(pageSelectionAccessor),
      m_settings(std::make_shared<Settings>()),
      m_imageSettings(std::make_shared<ImageSettings>()),
      m_optionsWidget(new OptionsWidget(m_settings, m_pageSelectionAccessor)) {}

// Defaulted here, where the types that the header only forward-declares are complete.
Filter::~Filter() = default;

QString Filter::name() const { return tr("Fix Orientation"); }

void Filter::remapPaths(const PathRemapper& remapper) {
  m_settings->remapPaths(remapper);
  m_imageSettings->remapPaths(remapper);
}

void Filter::prepareUi(FilterUiInterface* ui, const PageId& pageId) {
  m_optionsWidget->preUpdateUI(pageId, m_settings->rotationOf(pageId.imageId()));
  ui->showOptionsPanel(m_optionsWidget.get(), FilterUiInterface::KEEP_OWNERSHIP);
}

// Only an image with no stored turn is touched, so a turn chosen earlier is not replaced by the
// profile's.
void Filter::applyDefaultSettings(const PageInfo& pageInfo) {
  const ImageId& imageId = pageInfo.id().imageId();
  if (m_settings->isRotationUnset(imageId)) {
    m_settings->setRotation(
        imageId, DefaultParamsRegistry::getInstance().getParams().fixOrientation.imageRotation);
  }
}

void Filter::clearSettings() {
  m_settings->clear();
  m_imageSettings->clear();
}

QDomElement Filter::writeSettings(const ProjectWriter& writer, QDomDocument& doc) const {
  QDomElement filterElement = doc.createElement("fix-orientation");
  // Looked up once per image below; a null element is returned for images with no turn to save.
  const auto rotations = m_settings->rotations();
  writer.appendImageElements(doc, filterElement, "image", [&](const ImageId& imageId) {
    const auto it = rotations.find(imageId);
    // Unturned images are not written, so a reloaded one takes the profile's turn.
    if (it == rotations.end() || it->second.toDegrees() == 0) return QDomElement();
    return it->second.toXml(doc, "rotation");
  });
  filterElement.appendChild(m_imageSettings->toXml(writer, doc));
  return filterElement;
}

// Clears both stores first, so nothing from a previously loaded project remains for images the new
// one does not list.
void Filter::readSettings(const ProjectReader& reader, const QDomElement& filtersElement) {
  clearSettings();
  const QDomElement filterElement = filtersElement.namedItem("fix-orientation").toElement();
  reader.forEachImageElement(
      filterElement, "image", [&](const ImageId& imageId, const QDomElement& imageElement) {
        m_settings->setRotation(imageId,
                                OrthogonalRotation(imageElement.namedItem("rotation").toElement()));
      });
  m_imageSettings->readXml(reader, filterElement.namedItem("image-settings").toElement());
}

std::shared_ptr<Task> Filter::createTask(const PageId& pageId,
                                         std::shared_ptr<page_split::Task> next,
                                         bool batchProcessing) {
  // shared_from_this() yields the base type, hence the cast; the task then shares ownership of the
  // filter.
  return std::make_shared<Task>(pageId, std::static_pointer_cast<Filter>(shared_from_this()),
                                m_settings, m_imageSettings, std::move(next), batchProcessing);
}

}  // namespace fix_orientation
