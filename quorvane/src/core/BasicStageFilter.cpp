#include "core/BasicStageFilter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/FilterOptionsWidget.h"
#include "core/FilterUiInterface.h"

QVector<AbstractFilter::PageOrderOption> BasicStageFilter::pageOrderChoices() const {
  return {PageOrderOption(tr("Natural order"), nullptr)};
}

void BasicStageFilter::prepareUi(FilterUiInterface* ui, const PageId&) {
  ui->showOptionsPanel(new FilterOptionsWidget, FilterUiInterface::TRANSFER_OWNERSHIP);
}

QDomElement BasicStageFilter::writeSettings(const ProjectWriter&, QDomDocument& doc) const {
  return doc.createElement(m_settingsElementName);
}

void BasicStageFilter::readSettings(const ProjectReader&, const QDomElement&) { clearSettings(); }
