#include "output/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/FilterOptionsWidget.h"
#include "core/FilterUiInterface.h"
#include "output/Settings.h"

namespace output {

Filter::Filter(const PageSelectionAccessor& pageSelectionAccessor)
    : m_pageSelectionAccessor(pageSelectionAccessor), m_settings(std::make_shared<Settings>()) {}

Filter::~Filter() = default;

QString Filter::name() const { return tr("Output"); }

QVector<AbstractFilter::PageOrderOption> Filter::pageOrderChoices() const {
  return {PageOrderOption(tr("Natural order"), nullptr)};
}

void Filter::remapPaths(const PathRemapper& remapper) { m_settings->remapPaths(remapper); }

void Filter::prepareUi(FilterUiInterface* ui, const PageId&) {
  ui->showOptionsPanel(new FilterOptionsWidget, FilterUiInterface::TRANSFER_OWNERSHIP);
}

QDomElement Filter::writeSettings(const ProjectWriter&, QDomDocument& doc) const {
  return doc.createElement("output");
}

void Filter::readSettings(const ProjectReader&, const QDomElement&) { m_settings->clear(); }

void Filter::applyDefaultSettings(const PageInfo&) {}

}  // namespace output
