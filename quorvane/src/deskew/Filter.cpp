#include "deskew/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/FilterOptionsWidget.h"
#include "core/FilterUiInterface.h"
#include "deskew/Settings.h"

namespace deskew {

Filter::Filter(const PageSelectionAccessor& pageSelectionAccessor)
    : m_pageSelectionAccessor(pageSelectionAccessor), m_settings(std::make_shared<Settings>()) {}

Filter::~Filter() = default;

QString Filter::name() const { return tr("Deskew"); }

QVector<AbstractFilter::PageOrderOption> Filter::pageOrderChoices() const {
  return {PageOrderOption(tr("Natural order"), nullptr)};
}

void Filter::remapPaths(const PathRemapper& remapper) { m_settings->remapPaths(remapper); }

void Filter::prepareUi(FilterUiInterface* ui, const PageId&) {
  ui->showOptionsPanel(new FilterOptionsWidget, FilterUiInterface::TRANSFER_OWNERSHIP);
}

QDomElement Filter::writeSettings(const ProjectWriter&, QDomDocument& doc) const {
  return doc.createElement("deskew");
}

void Filter::readSettings(const ProjectReader&, const QDomElement&) { m_settings->clear(); }

void Filter::applyDefaultSettings(const PageInfo&) {}

}  // namespace deskew
