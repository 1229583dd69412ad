#include "deskew/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/ImageSettings.h"
#include "deskew/Task.h"
#include "select_content/Task.h"

namespace deskew {

Filter::Filter(const PageSelectionAccessor& pageSelectionAccessor)
    : PageParamsStageFilter("deskew", pageSelectionAccessor),
      m_imageSettings(std::make_shared<ImageSettings>()) {}

Filter::~Filter() = default;

void Filter::remapPaths(const PathRemapper& remapper) {
  PageParamsStageFilter::remapPaths(remapper);
  m_imageSettings->remapPaths(remapper);
}

void Filter::clearSettings() {
  PageParamsStageFilter::clearSettings();
  m_imageSettings->clear();
}

QDomElement Filter::writeSettings(const ProjectWriter& writer, QDomDocument& doc) const {
  QDomElement filterElement = PageParamsStageFilter::writeSettings(writer, doc);
  filterElement.appendChild(m_imageSettings->toXml(writer, doc));
  return filterElement;
}

void Filter::readSettings(const ProjectReader& reader, const QDomElement& filtersElement) {
  PageParamsStageFilter::readSettings(reader, filtersElement);
  m_imageSettings->readXml(
      reader,
      filtersElement.namedItem("deskew").toElement().namedItem("image-settings").toElement());
}

std::shared_ptr<Task> Filter::createTask(const PageId& pageId,
                                         std::shared_ptr<select_content::Task> next,
                                         bool batchProcessing, bool debug) {
  return std::make_shared<Task>(std::static_pointer_cast<Filter>(shared_from_this()), settings(),
                                m_imageSettings, std::move(next), pageId, batchProcessing, debug);
}

}  // namespace deskew
