/*
 * Supplies fallback behaviour for stage filters: a null provider stands for the natural order, and
 * the project element is created empty, so reading one back simply clears the settings.
 * PageParamsStageFilter overrides reading and writing and reuses the page order lists.
 */
#include "core/BasicStageFilter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/FilterOptionsWidget.h"
#include "core/FilterUiInterface.h"
#include "core/OrderByDeviationProvider.h"

QVector<AbstractFilter::PageOrderOption> BasicStageFilter::pageOrderChoices() const {
  return {PageOrderOption(tr("Natural order"), nullptr)};
}

QVector<AbstractFilter::PageOrderOption> BasicStageFilter::choicesWithDeviationOrder(
    std::function<double(const PageId&)> deviationOf) const {
  // The natural order stays first, because the selected order index starts at 0.
  return {PageOrderOption(tr("Natural order"), nullptr),
          PageOrderOption(tr("Order by decreasing deviation"),
                          std::make_shared<OrderByDeviationProvider>(std::move(deviationOf)))};
}

void BasicStageFilter::prepareUi(FilterUiInterface* ui, const PageId&) {
  ui->showOptionsPanel(new FilterOptionsWidget, FilterUiInterface::TRANSFER_OWNERSHIP);
}

QDomElement BasicStageFilter::writeSettings(const ProjectWriter&, QDomDocument& doc) const {
  return doc.createElement(m_settingsElementName);
}

void BasicStageFilter::readSettings(const ProjectReader&, const QDomElement&) { clearSettings(); }
