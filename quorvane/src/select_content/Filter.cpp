/*
 * Connects the content selection stage to the project file, the options panel and the processing
 * tasks. Per-page params are saved and loaded by the base class, while the settings shared by the
 * pages, the expected page box and its tolerance, are added here as extras on the same element.
 * Pages without params are filled from the current defaults profile, and each created task works
 * on the same settings object as the panel.
 */
#include "select_content/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/DefaultParamsRegistry.h"
#include "core/FilterUiInterface.h"
#include "core/PageInfo.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "core/UnitsConverter.h"
#include "core/XmlNodeReader.h"
#include "core/XmlNodeWriter.h"
#include "core/XmlNumber.h"
#include "page_layout/Task.h"
#include "select_content/OptionsWidget.h"
#include "select_content/Task.h"

namespace select_content {

QDomElement Filter::writeSettings(const ProjectWriter& writer, QDomDocument& doc) const {
  QDomElement element = PageParamsStageFilter::writeSettings(writer, doc);
  element.setAttribute("pageDetectionTolerance",
                       doubleToXmlString(settings()->pageDetectionTolerance()));
  const QSizeF box = settings()->pageDetectionBox();
  if (!box.isNull()) {
    // With a null reference node insertBefore puts the new child first, so the box precedes the
    // page elements.
    element.insertBefore(XmlNodeWriter(doc).sizeF(box, "page-detection-box"), QDomNode());
  }
  return element;
}

void Filter::readSettings(const ProjectReader& reader, const QDomElement& filtersElement) {
  PageParamsStageFilter::readSettings(reader, filtersElement);
  const QDomElement element = filtersElement.namedItem("select-content").toElement();
  const QDomElement box = element.namedItem("page-detection-box").toElement();
  // An absent box resets the setting to 0 x 0, the same value that writing leaves out, so the two
  // directions agree and no box from earlier settings survives a load.
  settings()->setPageDetectionBox(box.isNull() ? QSizeF(0, 0) : XmlNodeReader::sizeF(box));
  settings()->setPageDetectionTolerance(element.hasAttribute("pageDetectionTolerance")
                                            ? xmlDoubleAttribute(element, "pageDetectionTolerance")
                                            : 0.1);
}

// The base class is constructed before the members, so the settings and the page accessor exist by
// the time the panel is handed them.
Filter::Filter(const PageSelectionAccessor& pageSelectionAccessor)
    : PageParamsStageFilter("select-content", pageSelectionAccessor),
      m_optionsWidget(new OptionsWidget(settings(), this->pageSelectionAccessor())) {}

Filter::~Filter() = default;

void Filter::prepareUi(FilterUiInterface* ui, const PageId& pageId) {
  m_optionsWidget->preUpdateUI(pageId);
  ui->showOptionsPanel(m_optionsWidget.get(), FilterUiInterface::KEEP_OWNERSHIP);
}

void Filter::applyDefaultSettings(const PageInfo& pageInfo) {
  // Params a page already has are left alone, so calling this again does not undo the user's
  // choices.
  if (!settings()->isParamsNull(pageInfo.id())) return;
  settings()->setPageParams(pageInfo.id(), defaultParams(pageInfo.metadata().dpi()));
}

Params Filter::defaultParams(const Dpi& dpi) {
  const DefaultParams& defaults = DefaultParamsRegistry::getInstance().getParams();
  double width = defaults.selectContent.pageRectSize.width();
  double height = defaults.selectContent.pageRectSize.height();
  // Converts both numbers in place from the profile's units to pixels; the page's own dpi is
  // needed, as the same paper size gives different pixel counts.
  UnitsConverter(dpi).convert(width, height, defaults.units, PIXELS);
  Params params{Dependencies()};
  params.pageRect = QRectF(0, 0, width, height);
  params.contentDetectionMode = defaults.selectContent.contentDetectEnabled
                                    ? AutoManualMode::MODE_AUTO
                                    : AutoManualMode::MODE_DISABLED;
  params.pageDetectionMode = defaults.selectContent.pageDetectMode;
  params.fineTuneCorners = defaults.selectContent.fineTuneCorners;
  return params;
}

std::shared_ptr<Task> Filter::createTask(const PageId& pageId,
                                         std::shared_ptr<page_layout::Task> next,
                                         bool batchProcessing, bool debug) {
  return std::make_shared<Task>(std::static_pointer_cast<Filter>(shared_from_this()), settings(),
                                std::move(next), pageId, batchProcessing, debug);
}

}  // namespace select_content
