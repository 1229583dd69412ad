/*
 * Ties the page layout stage together: it shows the options panel, offers page orders, saves and
 * loads the stage's settings, fills in defaults and creates the page tasks. The methods all work
 * on the one Settings object that the panel, the order providers and the tasks are also given, so
 * a change made through one is there for the others. Margins are kept in millimetres, whatever
 * unit the defaults use.
 */
#include "page_layout/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/DefaultParamsRegistry.h"
#include "core/FilterUiInterface.h"
#include "core/OrderByDeviationProvider.h"
#include "core/ProjectPages.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "core/UnitsConverter.h"
#include "output/Task.h"
#include "page_layout/OptionsWidget.h"
#include "page_layout/OrderByHeightProvider.h"
#include "page_layout/OrderByWidthProvider.h"
#include "page_layout/Task.h"

namespace page_layout {

// The base is initialised first, which is why settings() can already be called for the panel. The
// parameter hides the method of the same name, hence the explicit this->.
Filter::Filter(std::shared_ptr<ProjectPages> pages,
               const PageSelectionAccessor& pageSelectionAccessor)
    : SettingsStageFilter("page-layout", pageSelectionAccessor),
      m_pages(std::move(pages)),
      m_optionsWidget(new OptionsWidget(settings(), this->pageSelectionAccessor())) {}

Filter::~Filter() = default;

void Filter::prepareUi(FilterUiInterface* ui, const PageId& pageId) {
  // One panel serves all pages, so it is loaded with this page's margins and alignment before
  // being shown, and the filter keeps owning it.
  m_optionsWidget->preUpdateUI(pageSelectionAccessor().allPages().pageInfoOf(pageId),
                               settings()->getHardMarginsMM(pageId),
                               settings()->getPageAlignment(pageId));
  ui->showOptionsPanel(m_optionsWidget.get(), FilterUiInterface::KEEP_OWNERSHIP);
}

void Filter::onStageSelected() {
  // Drops the settings of pages that are no longer in the project's sequence; without a page list
  // nothing is dropped.
  if (m_pages) settings()->removePagesMissingFrom(m_pages->pageSequence(ProjectPages::PageView));
}

QVector<AbstractFilter::PageOrderOption> Filter::pageOrderChoices() const {
  const std::shared_ptr<Settings> stageSettings = settings();
  return {
      PageOrderOption(tr("Natural order"), nullptr),
      PageOrderOption(tr("Order by increasing width"),
                      std::make_shared<OrderByWidthProvider>(stageSettings)),
      PageOrderOption(tr("Order by increasing height"),
                      std::make_shared<OrderByHeightProvider>(stageSettings)),
      PageOrderOption(
          tr("Order by decreasing deviation"),
          std::make_shared<OrderByDeviationProvider>(
              // Holding the settings too: a host may keep the order longer than the filter.
              [stageSettings, deviations = stageSettings->deviationMap()](const PageId& page) {
                return deviations(page);
              })),
  };
}

QDomElement Filter::writeSettings(const ProjectWriter& writer, QDomDocument& doc) const {
  QDomElement element = doc.createElement("page-layout");
  element.setAttribute("showMiddleRect", settings()->isShowingMiddleRectEnabled() ? "1" : "0");
  // The element is left out when there are no guides; reading then finds no "guide" children and
  // ends with an empty list.
  if (!settings()->guides().isEmpty()) {
    QDomElement guides = doc.createElement("guides");
    for (const Guide& guide : settings()->guides()) {
      guides.appendChild(guide.toXml(doc, "guide"));
    }
    element.appendChild(guides);
  }
  writer.appendPageElements(doc, element, "page", [&](const PageId& page) {
    // A page without stored parameters yields a null element.
    const std::optional<Params> params = settings()->getPageParams(page);
    return params ? params->toXml(doc, "params") : QDomElement();
  });
  return element;
}

void Filter::readSettings(const ProjectReader& reader, const QDomElement& filtersElement) {
  // Comes before any reading, so that nothing from the previous project survives for pages the new
  // one doesn't mention.
  clearSettings();
  // A project brings its own guides.
  settings()->guides().clear();
  // If the project has no such element, this is a null element: its attributes read as empty and
  // it has no children, so the middle rectangle is switched off and no guides are added.
  const QDomElement element = filtersElement.namedItem("page-layout").toElement();
  settings()->enableShowingMiddleRect(element.attribute("showMiddleRect") == "1");
  const QDomElement guides = element.namedItem("guides").toElement();
  for (QDomElement guide = guides.firstChildElement("guide"); !guide.isNull();
       guide = guide.nextSiblingElement("guide")) {
    settings()->guides().push_back(Guide(guide));
  }
  reader.forEachPageElement(element, "page", [&](const PageId& page, const QDomElement& entry) {
    const QDomElement params = entry.namedItem("params").toElement();
    // An entry without "params" is skipped, which leaves the page unset rather than storing
    // parameters made from nothing.
    if (!params.isNull()) settings()->setPageParams(page, Params(params));
  });
}

void Filter::applyDefaultSettings(const PageInfo& pageInfo) {
  // Only a page without parameters gets the defaults, so calling this again never overwrites what
  // the page already holds.
  if (!settings()->isParamsNull(pageInfo.id())) return;
  const DefaultParams& defaults = DefaultParamsRegistry::getInstance().getParams();
  const Margins& margins = defaults.pageLayout.hardMargins;
  const UnitsConverter converter(pageInfo.metadata().dpi());
  double left = margins.left();
  double top = margins.top();
  double right = margins.right();
  double bottom = margins.bottom();
  // Converts in place, one horizontal and one vertical margin per call, which is why the margins
  // were copied into locals. With defaults in inches, 0.5 would become 12.7.
  converter.convert(left, top, defaults.units, MILLIMETRES);
  converter.convert(right, bottom, defaults.units, MILLIMETRES);
  // The defaults supply only margins, alignment and the auto margins setting; the rectangles and
  // the size start out empty.
  settings()->setPageParams(pageInfo.id(),
                            Params(Margins(left, top, right, bottom), QRectF(), QRectF(), QSizeF(),
                                   defaults.pageLayout.alignment, defaults.pageLayout.autoMargins));
}

std::shared_ptr<Task> Filter::createTask(const PageId& pageId, std::shared_ptr<output::Task> next,
                                         bool batchProcessing, bool debug) {
  // shared_from_this() needs the filter to be owned by a shared_ptr already, so a filter built on
  // the stack cannot create tasks.
  return std::make_shared<Task>(std::static_pointer_cast<Filter>(shared_from_this()), settings(),
                                std::move(next), pageId, batchProcessing, debug);
}

}  // namespace page_layout
