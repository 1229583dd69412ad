/*
 * Ties the deskew stage together by holding two per-page stores, the angles and the image
 * settings, plus one options panel. Remapping, clearing, writing and reading go to the base class
 * for the angles and then to the image settings, so the two stores stay in step. Tasks made here
 * share both stores, so an angle a task stores is the one the panel later reads.
 */
#include "deskew/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/DefaultParamsRegistry.h"
#include "core/FilterUiInterface.h"
#include "core/ImageSettings.h"
#include "core/PageInfo.h"
#include "deskew/OptionsWidget.h"
#include "deskew/Task.h"
#include "select_content/Task.h"

namespace deskew {

Filter::Filter(const PageSelectionAccessor& pageSelectionAccessor)
    : PageParamsStageFilter("deskew", pageSelectionAccessor),
      m_imageSettings(std::make_shared<ImageSettings>()),
      m_optionsWidget(new OptionsWidget(settings(), pageSelectionAccessor)) {}

Filter::~Filter() = default;

void Filter::remapPaths(const PathRemapper& remapper) {
  PageParamsStageFilter::remapPaths(remapper);
  m_imageSettings->remapPaths(remapper);
}

void Filter::prepareUi(FilterUiInterface* ui, const PageId& pageId) {
  m_optionsWidget->preUpdateUI(pageId);
  ui->showOptionsPanel(m_optionsWidget.get(), FilterUiInterface::KEEP_OWNERSHIP);
}

void Filter::applyDefaultSettings(const PageInfo& pageInfo) {
  if (!settings()->isParamsNull(pageInfo.id())) return;
  const DefaultParams::Deskew& defaults = DefaultParamsRegistry::getInstance().getParams().deskew;
  // The default is stored with empty dependencies, which do not match a real page outline. An
  // automatic default is therefore measured when the page is processed, while a manual one is
  // kept.
  settings()->setPageParams(pageInfo.id(),
                            Params(defaults.angleDegrees, Dependencies(), defaults.mode));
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
  // A null next makes the task end the chain and report to the user interface.
  return std::make_shared<Task>(std::static_pointer_cast<Filter>(shared_from_this()), settings(),
                                m_imageSettings, std::move(next), pageId, batchProcessing, debug);
}

}  // namespace deskew
