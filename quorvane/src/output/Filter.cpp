#include "output/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/OutputFileNamer.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "core/ThumbnailPixmapCache.h"
#include "output/Task.h"
#include "output/ZonePropFactories.h"

namespace output {

Filter::Filter(const PageSelectionAccessor& pageSelectionAccessor)
    : BasicStageFilter("output"),
      m_pageSelectionAccessor(pageSelectionAccessor),
      m_settings(std::make_shared<Settings>()) {}

void Filter::remapPaths(const PathRemapper& remapper) { m_settings->performRelinking(remapper); }

QDomElement Filter::writeSettings(const ProjectWriter& writer, QDomDocument& doc) const {
  QDomElement element = doc.createElement(settingsElementName());
  writer.enumPages([&](const PageId& page, int id) {
    QDomElement entry = doc.createElement("page");
    const ZoneSet pictureZones = m_settings->pictureZonesForPage(page);
    if (!pictureZones.empty()) entry.appendChild(pictureZones.toXml(doc, "zones"));
    const ZoneSet fillZones = m_settings->fillZonesForPage(page);
    if (!fillZones.empty()) entry.appendChild(fillZones.toXml(doc, "fill-zones"));
    if (!m_settings->isParamsNull(page)) {
      entry.appendChild(m_settings->getParams(page).toXml(doc, "params"));
    }
    if (const std::unique_ptr<OutputParams> output = m_settings->getOutputParams(page)) {
      entry.appendChild(output->toXml(doc, "output-params"));
    }
    // A page with nothing stored is left out; its processing flags alone are defaults.
    if (!entry.hasChildNodes()) return;
    entry.appendChild(m_settings->getProcessingParams(page).toXml(doc, "processing-params"));
    entry.setAttribute("id", id);
    element.appendChild(entry);
  });
  return element;
}

namespace {

// A page's params from a project file. A resolution no page could be rendered at (missing, zero,
// or large enough to overflow the page's pixel size) gives the default one.
Params readableParams(const QDomElement& element) {
  constexpr int kMaxOutputDpi = 9999;
  Params params(element);
  const Dpi& dpi = params.dpi;
  if (dpi.horizontal() < 2 || dpi.vertical() < 2 || dpi.horizontal() > kMaxOutputDpi ||
      dpi.vertical() > kMaxOutputDpi) {
    params.dpi = Params().dpi;
  }
  return params;
}

}  // namespace

void Filter::readSettings(const ProjectReader& reader, const QDomElement& filtersElement) {
  clearSettings();
  const QDomElement element = filtersElement.namedItem(settingsElementName()).toElement();
  reader.forEachPageElement(element, "page", [&](const PageId& page, const QDomElement& entry) {
    const QDomElement zones = entry.namedItem("zones").toElement();
    if (!zones.isNull())
      m_settings->setPictureZones(page, ZoneSet(zones, PictureZonePropFactory()));
    const QDomElement fillZones = entry.namedItem("fill-zones").toElement();
    if (!fillZones.isNull()) {
      m_settings->setFillZones(page, ZoneSet(fillZones, FillZonePropFactory()));
    }
    const QDomElement params = entry.namedItem("params").toElement();
    if (!params.isNull()) m_settings->setParams(page, readableParams(params));
    const QDomElement processing = entry.namedItem("processing-params").toElement();
    if (!processing.isNull()) m_settings->setProcessingParams(page, ProcessingParams(processing));
    const QDomElement output = entry.namedItem("output-params").toElement();
    if (!output.isNull()) m_settings->setOutputParams(page, OutputParams(output));
  });
}

std::shared_ptr<Task> Filter::createTask(const PageId& pageId,
                                         std::shared_ptr<ThumbnailPixmapCache> thumbnailCache,
                                         const OutputFileNamer& outputFileNamer,
                                         bool batchProcessing, bool debug) {
  return std::make_shared<Task>(std::static_pointer_cast<Filter>(shared_from_this()), settings(),
                                std::move(thumbnailCache), pageId, outputFileNamer, batchProcessing,
                                debug);
}

}  // namespace output
