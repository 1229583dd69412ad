#include "page_split/Task.h"

#include "core/ProjectPages.h"
#include "core/TaskStatus.h"
#include "deskew/Task.h"
#include "page_split/Filter.h"
#include "page_split/LayoutDetector.h"
#include "page_split/Settings.h"

namespace page_split {

Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
                           std::unique_ptr<DebugImages> debugImages, const FilterData& data,
                           const PageLayout& layout, bool batchProcessing)
    : StageUiUpdater(std::move(filter), pageId, data, std::move(debugImages), batchProcessing),
      m_layout(layout) {}

Task::Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
           std::shared_ptr<ProjectPages> pages, std::shared_ptr<deskew::Task> next,
           const PageId& pageId, bool batchProcessing, bool debug)
    : StageTask(std::move(filter), std::move(settings), std::move(next), pageId, batchProcessing,
                debug),
      m_pages(std::move(pages)) {}

Task::~Task() = default;

PageLayout Task::settleLayout(const TaskStatus& status, const FilterData& data) {
  const Settings::Record record = m_settings->getPageRecord(m_pageId.imageId());
  const LayoutType requested = record.combinedLayoutType();
  const Dependencies current(data.origImage().size(), data.xform().preRotation(), requested);
  if (record.params &&
      current.compatibleWith(record.params->dependencies(), record.params->mode())) {
    return record.params->pageLayout();
  }
  const PageLayout layout = LayoutDetector::detectLayout(
      requested, data.grayImage().toQImage(), data.xform(),
      imageproc::BinaryThreshold(data.bwThreshold()), m_debugImages.get());
  status.throwIfCancelled();
  Settings::PageUpdate update;
  update.setLayoutType(requested);
  update.setParams(Params(layout, current, AutoManualMode::MODE_AUTO));
  m_settings->updatePage(m_pageId.imageId(), update);
  return layout;
}

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data) {
  status.throwIfCancelled();
  const PageLayout layout = settleLayout(status, data);
  if (m_pages) {
    m_pages->applyLayoutType(m_pageId.imageId(), layout.type() == PageLayout::TWO_PAGES
                                                     ? ProjectPages::TwoPages
                                                     : ProjectPages::OnePage);
  }
  if (!m_next) {
    return std::make_shared<UiUpdater>(m_filter, m_pageId, std::move(m_debugImages), data, layout,
                                       m_batchProcessing);
  }
  // A page the layout has no part for (the whole image asked for over two pages) keeps the
  // whole outline rather than an empty page area.
  QPolygonF area = layout.pageOutline(m_pageId.subPage());
  if (area.isEmpty()) area = layout.outline();
  ImageTransformation xform = data.xform();
  xform.setPageArea(QPolygonF(area.toPolygon()));
  return m_next->process(status, FilterData(data, xform));
}

}  // namespace page_split
