#include "page_split/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/FilterOptionsWidget.h"
#include "core/FilterUiInterface.h"
#include "core/ProjectPages.h"
#include "page_split/Settings.h"

namespace page_split {

Filter::Filter(std::shared_ptr<ProjectPages> pages,
               const PageSelectionAccessor& pageSelectionAccessor)
    : m_pages(std::move(pages)),
      m_pageSelectionAccessor(pageSelectionAccessor),
      m_settings(std::make_shared<Settings>()) {}

Filter::~Filter() = default;

QString Filter::name() const { return tr("Split Pages"); }

QVector<AbstractFilter::PageOrderOption> Filter::pageOrderChoices() const {
  return {PageOrderOption(tr("Natural order"), nullptr)};
}

void Filter::remapPaths(const PathRemapper& remapper) { m_settings->remapPaths(remapper); }

void Filter::prepareUi(FilterUiInterface* ui, const PageId&) {
  ui->showOptionsPanel(new FilterOptionsWidget, FilterUiInterface::TRANSFER_OWNERSHIP);
}

QDomElement Filter::writeSettings(const ProjectWriter&, QDomDocument& doc) const {
  return doc.createElement("page-split");
}

void Filter::readSettings(const ProjectReader&, const QDomElement&) { m_settings->clear(); }

void Filter::applyDefaultSettings(const PageInfo&) {}

}  // namespace page_split
