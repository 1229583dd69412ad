/*
 * Ties the splitting step to the project: it keeps the options panel, saves and loads the split
 * settings as XML, and creates the tasks that do the work. The panel, the ordering by split type
 * and the tasks are all given the filter's one settings object, so they work on the same records.
 * Those records are keyed by image and not by page, since both halves of a spread share one
 * layout.
 */
#include "page_split/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/DefaultParamsRegistry.h"
#include "core/FilterUiInterface.h"
#include "core/PageInfo.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "deskew/Task.h"
#include "page_split/OptionsWidget.h"
#include "page_split/OrderBySplitTypeProvider.h"
#include "page_split/Task.h"

namespace page_split {

// m_pages is declared before m_optionsWidget, so the pointer has already been moved in when the
// panel is built from it.
Filter::Filter(std::shared_ptr<ProjectPages> pages,
               const PageSelectionAccessor& pageSelectionAccessor)
    : SettingsStageFilter("page-split", pageSelectionAccessor),
      m_pages(std::move(pages)),
      m_optionsWidget(new OptionsWidget(settings(), m_pages, pageSelectionAccessor)),
      m_pageOrders({PageOrderOption(tr("Natural order"), nullptr),
                    PageOrderOption(tr("Order by split type"),
                                    std::make_shared<OrderBySplitTypeProvider>(settings()))}) {}

Filter::~Filter() = default;

void Filter::prepareUi(FilterUiInterface* ui, const PageId& pageId) {
  m_optionsWidget->preUpdateUI(pageId);
  ui->showOptionsPanel(m_optionsWidget.get(), FilterUiInterface::KEEP_OWNERSHIP);
}

// A record that holds anything is left alone, so a later change of the defaults does not touch
// images already set up.
void Filter::applyDefaultSettings(const PageInfo& pageInfo) {
  if (!settings()->getPageRecord(pageInfo.id().imageId()).isEmpty()) return;
  Settings::PageUpdate update;
  update.setLayoutType(DefaultParamsRegistry::getInstance().getParams().pageSplit.layoutType);
  settings()->updatePage(pageInfo.id().imageId(), update);
}

QDomElement Filter::writeSettings(const ProjectWriter& writer, QDomDocument& doc) const {
  QDomElement filterElement = doc.createElement("page-split");
  filterElement.setAttribute("defaultLayoutType",
                             layoutTypeToString(settings()->defaultLayoutType()));
  const auto records = settings()->records();
  // The numeric id from the writer stands for the image in the XML; an image the writer does not
  // list is not saved, even if it has a record.
  writer.enumImages([&](const ImageId& imageId, int numericId) {
    const auto it = records.find(imageId);
    // An image's own layout type is kept only together with its layout.
    if (it == records.end() || !it->second.params) {
      return;
    }
    QDomElement imageElement = doc.createElement("image");
    imageElement.setAttribute("id", numericId);
    // The attribute is left out for an image with no type of its own, and readSettings then sets
    // none.
    if (it->second.layoutType) {
      imageElement.setAttribute("layoutType", layoutTypeToString(*it->second.layoutType));
    }
    imageElement.appendChild(it->second.params->toXml(doc, "params"));
    filterElement.appendChild(imageElement);
  });
  return filterElement;
}

void Filter::readSettings(const ProjectReader& reader, const QDomElement& filtersElement) {
  // Old records go first, since the loop below only touches images named in the project.
  clearSettings();
  const QDomElement filterElement = filtersElement.namedItem("page-split").toElement();
  settings()->setDefaultLayoutType(parseLayoutType(filterElement.attribute("defaultLayoutType")));
  reader.forEachImageElement(
      filterElement, "image", [&](const ImageId& imageId, const QDomElement& imageElement) {
        // Type and layout are gathered into one update, so that a single call stores both.
        Settings::PageUpdate update;
        const QString layoutType = imageElement.attribute("layoutType");
        if (!layoutType.isEmpty()) update.setLayoutType(parseLayoutType(layoutType));
        const QDomElement paramsElement = imageElement.namedItem("params").toElement();
        if (!paramsElement.isNull()) update.setParams(Params(paramsElement));
        settings()->updatePage(imageId, update);
      });
}

std::shared_ptr<Task> Filter::createTask(const PageId& pageId, std::shared_ptr<deskew::Task> next,
                                         bool batchProcessing, bool debug) {
  // shared_from_this() yields a pointer to a base class, hence the cast; the task gets a share in
  // the filter through it.
  return std::make_shared<Task>(std::static_pointer_cast<Filter>(shared_from_this()), settings(),
                                m_pages, std::move(next), pageId, batchProcessing, debug);
}

}  // namespace page_split
