/*
 * Ties the output stage together: one Settings object is shared by the options panel, the tasks
 * and the code for the project file. Writing makes one element per page; reading clears the
 * settings first and then puts back what each element holds, so the element names in
 * writePageSettings and readSettings must stay the same. Profile defaults go to pages without
 * params, and a task takes the settings along with the tab the panel has at that moment.
 */
#include "output/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/DefaultParamsRegistry.h"
#include "core/FilterUiInterface.h"
#include "core/OrderByCompletenessProvider.h"
#include "core/OutputFileNamer.h"
#include "core/PageInfo.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "core/ThumbnailPixmapCache.h"
#include "output/OptionsWidget.h"
#include "output/Task.h"

namespace output {

// The panel is built from m_settings, so that member must stay declared before m_optionsWidget:
// members are initialised in the order of declaration, not of this list.
Filter::Filter(const PageSelectionAccessor& pageSelectionAccessor)
    : BasicStageFilter("output"),
      m_pageSelectionAccessor(pageSelectionAccessor),
      m_settings(std::make_shared<Settings>()),
      m_optionsWidget(new OptionsWidget(m_settings, pageSelectionAccessor)) {}

// Defined here, where OptionsWidget is a complete type; the header has just a forward declaration.
Filter::~Filter() = default;

QVector<AbstractFilter::PageOrderOption> Filter::pageOrderChoices() const {
  return {PageOrderOption(tr("Natural order"), nullptr),
          PageOrderOption(tr("Order by completeness"),
                          std::make_shared<OrderByCompletenessProvider>())};
}

void Filter::remapPaths(const PathRemapper& remapper) { m_settings->performRelinking(remapper); }

void Filter::prepareUi(FilterUiInterface* ui, const PageId& pageId) {
  m_optionsWidget->loadPage(pageId);
  ui->showOptionsPanel(m_optionsWidget.get(), FilterUiInterface::KEEP_OWNERSHIP);
}

void Filter::writePageSettings(QDomDocument& doc, QDomElement& element, const PageId& pageId,
                               int numericId) const {
  QDomElement entry = doc.createElement("page");
  entry.setAttribute("id", numericId);
  entry.appendChild(m_settings->pictureZonesForPage(pageId).toXml(doc, "zones"));
  entry.appendChild(m_settings->fillZonesForPage(pageId).toXml(doc, "fill-zones"));
  entry.appendChild(m_settings->getParams(pageId).toXml(doc, "params"));
  entry.appendChild(m_settings->getProcessingParams(pageId).toXml(doc, "processing-params"));
  // Null for a page with no stored output; it then gets no element, and readSettings leaves it
  // without output params again.
  if (const std::unique_ptr<OutputParams> output = m_settings->getOutputParams(pageId)) {
    entry.appendChild(output->toXml(doc, "output-params"));
  }
  element.appendChild(entry);
}

QDomElement Filter::writeSettings(const ProjectWriter& writer, QDomDocument& doc) const {
  QDomElement element = doc.createElement(settingsElementName());
  writer.enumPages([&](const PageId& page, int id) { writePageSettings(doc, element, page, id); });
  return element;
}

namespace {

// A page's params from a project file. A resolution no page could be rendered at (missing, zero,
// or large enough to overflow the page's pixel size) gives the default one.
Params readableParams(const QDomElement& element) {
  constexpr int kMaxOutputDpi = 9999;
  Params params(element);
  const Dpi& dpi = params.dpi;
  // One bad axis replaces both: 300 x 1 becomes the default resolution, while 9999 x 9999 is kept.
  // The other params stay as read.
  if (dpi.horizontal() < 2 || dpi.vertical() < 2 || dpi.horizontal() > kMaxOutputDpi ||
      dpi.vertical() > kMaxOutputDpi) {
    params.dpi = Params().dpi;
  }
  return params;
}

}  // namespace

void Filter::readSettings(const ProjectReader& reader, const QDomElement& filtersElement) {
  // Without this, pages set up earlier would keep their old settings wherever the file has no
  // entry for them.
  clearSettings();
  const QDomElement element = filtersElement.namedItem(settingsElementName()).toElement();
  reader.forEachPageElement(element, "page", [&](const PageId& page, const QDomElement& entry) {
    const ZoneSet pictureZones(entry.namedItem("zones").toElement(), m_pictureZonePropFactory);
    if (!pictureZones.empty()) m_settings->setPictureZones(page, pictureZones);
    const ZoneSet fillZones(entry.namedItem("fill-zones").toElement(), m_fillZonePropFactory);
    if (!fillZones.empty()) m_settings->setFillZones(page, fillZones);
    const QDomElement params = entry.namedItem("params").toElement();
    // A missing element is skipped rather than stored as defaults, so applyDefaultSettings can
    // still fill the page from the profile.
    if (!params.isNull()) m_settings->setParams(page, readableParams(params));
    const QDomElement processing = entry.namedItem("processing-params").toElement();
    if (!processing.isNull()) m_settings->setProcessingParams(page, ProcessingParams(processing));
    const QDomElement output = entry.namedItem("output-params").toElement();
    if (!output.isNull()) m_settings->setOutputParams(page, OutputParams(output));
  });
}

void Filter::applyDefaultSettings(const PageInfo& pageInfo) {
  // Params already stored, by the user or from a project file, are left alone.
  if (!m_settings->isParamsNull(pageInfo.id())) return;
  const DefaultParams::Output& defaults = DefaultParamsRegistry::getInstance().getParams().output;
  // The distortion model starts empty instead of coming from the profile.
  m_settings->setParams(
      pageInfo.id(),
      Params(defaults.dpi, defaults.colorParams, defaults.splittingOptions,
             defaults.pictureShapeOptions, dewarping::DistortionModel(), defaults.depthPerception,
             defaults.dewarpingOptions, defaults.despeckleLevel));
}

std::shared_ptr<Task> Filter::createTask(const PageId& pageId,
                                         std::shared_ptr<ThumbnailPixmapCache> thumbnailCache,
                                         const OutputFileNamer& outputFileNamer,
                                         bool batchProcessing, bool debug) {
  return std::make_shared<Task>(std::static_pointer_cast<Filter>(shared_from_this()), settings(),
                                std::move(thumbnailCache), pageId, outputFileNamer,
                                m_optionsWidget->currentTab(), batchProcessing, debug);
}

}  // namespace output
