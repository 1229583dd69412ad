#include "page_layout/Task.h"

#include "core/FilterUiInterface.h"
#include "core/TaskStatus.h"
#include "output/Task.h"
#include "page_layout/Filter.h"
#include "page_layout/MarginsGeometry.h"
#include "page_layout/OptionsWidget.h"
#include "page_layout/Settings.h"

namespace page_layout {

Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
                           const FilterData& data, const QRectF& adaptedContentRect,
                           const QRectF& outerRect, bool aggregateSizeChanged, bool batchProcessing)
    : StageUiUpdater(filter, pageId, data, nullptr, batchProcessing),
      m_marginsFilter(std::move(filter)),
      m_adaptedContentRect(adaptedContentRect),
      m_outerRect(outerRect),
      m_aggregateSizeChanged(aggregateSizeChanged) {}

void Task::UiUpdater::updateUI(FilterUiInterface* ui) {
  // A new aggregate size changes the layout of every aligned page.
  if (m_aggregateSizeChanged) ui->invalidateAllThumbnails();
  StageUiUpdater::updateUI(ui);
}

void Task::UiUpdater::showOptionsPanel(FilterUiInterface* ui) {
  m_marginsFilter->optionsWidget()->postUpdateUI();
  ui->showOptionsPanel(m_marginsFilter->optionsWidget(), FilterUiInterface::KEEP_OWNERSHIP);
}

Task::Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
           std::shared_ptr<output::Task> next, const PageId& pageId, bool batchProcessing,
           bool debug)
    : StageTask(std::move(filter), std::move(settings), std::move(next), pageId, batchProcessing,
                debug) {}

Task::~Task() = default;

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data,
                                const QRectF& pageRect, const QRectF& contentRect) {
  status.throwIfCancelled();
  const ImageTransformation& xform = data.xform();
  const QSizeF contentSizeMM = rectSizeMM(xform, contentRect);
  if (m_settings->isPageAutoMarginsEnabled(m_pageId)) {
    m_settings->setHardMarginsMM(m_pageId, autoMarginsMM(xform, pageRect, contentRect));
  }
  QSizeF aggregateBefore;
  QSizeF aggregateAfter;
  const Params params = m_settings->updateContentSizeAndGetParams(
      m_pageId, pageRect, contentRect, contentSizeMM, &aggregateBefore, &aggregateAfter);
  const QRectF adaptedRect = adaptContentRect(xform, contentRect);
  const QPolygonF contentPolygonPhys = xform.inverseTransform().map(QPolygonF(adaptedRect));
  const QPolygonF pagePolygon = shiftToRoundedOrigin(
      xform.transform().map(pageRectPhys(xform, contentPolygonPhys, params, aggregateAfter)));

  if (!m_next) {
    return std::make_shared<UiUpdater>(m_filter, m_pageId, data, adaptedRect,
                                       pagePolygon.boundingRect(),
                                       aggregateBefore != aggregateAfter, m_batchProcessing);
  }
  ImageTransformation cropped = xform;
  cropped.setContentArea(pagePolygon);
  return m_next->process(status, FilterData(data, cropped), contentPolygonPhys);
}

}  // namespace page_layout
