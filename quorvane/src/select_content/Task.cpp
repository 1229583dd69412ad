#include "select_content/Task.h"

#include "core/TaskStatus.h"
#include "core/UnitsConverter.h"
#include "page_layout/Task.h"
#include "select_content/ContentBoxDetector.h"
#include "select_content/Filter.h"
#include "select_content/Settings.h"

namespace select_content {

namespace {

bool fuzzyEqual(const QRectF& a, const QRectF& b) {
  return qFuzzyCompare(a.left(), b.left()) && qFuzzyCompare(a.top(), b.top()) &&
         qFuzzyCompare(a.right(), b.right()) && qFuzzyCompare(a.bottom(), b.bottom());
}

// The box's size in millimetres at the resolution the page is worked at.
QSizeF sizeMM(const QRectF& rect, const Dpi& dpi) {
  if (rect.isNull()) return QSizeF(0, 0);
  double width = rect.width();
  double height = rect.height();
  UnitsConverter(dpi).convert(width, height, PIXELS, MILLIMETRES);
  return QSizeF(width, height);
}

}  // namespace

Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
                           std::unique_ptr<DebugImages> debugImages, const FilterData& data,
                           const QRectF& pageRect, const QRectF& contentRect, bool batchProcessing)
    : StageUiUpdater(std::move(filter), pageId, data, std::move(debugImages), batchProcessing),
      m_pageRect(pageRect),
      m_contentRect(contentRect) {}

Task::Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
           std::shared_ptr<page_layout::Task> next, const PageId& pageId, bool batchProcessing,
           bool debug)
    : StageTask(std::move(filter), std::move(settings), std::move(next), pageId, batchProcessing,
                debug) {}

Task::~Task() = default;

void Task::findBoxes(const TaskStatus& status, const FilterData& data, Params& params,
                     bool pageChanged, bool contentChanged) {
  const QRectF resultRect = data.xform().resultingRect();
  QRectF pageRect = params.pageRect;
  if (pageChanged) {
    // Automatic page detection has no detector of its own yet: the page is the whole image,
    // as with detection off.
    if (params.pageDetectionMode != AutoManualMode::MODE_MANUAL) pageRect = resultRect;
    if (!resultRect.intersected(pageRect).isValid()) pageRect = resultRect;
    // A page box that no longer holds the content forces a new content box.
    if (params.contentRect.isValid() &&
        !fuzzyEqual(params.contentRect.intersected(pageRect), params.contentRect)) {
      contentChanged = true;
    }
    params.pageRect = pageRect;
  }
  if (contentChanged) {
    QRectF contentRect = params.contentRect;
    if (params.contentDetectionMode == AutoManualMode::MODE_AUTO) {
      contentRect = ContentBoxDetector::detect(status, data, pageRect, m_debugImages.get());
    } else if (params.contentDetectionMode == AutoManualMode::MODE_DISABLED) {
      contentRect = pageRect;
    }
    if (contentRect.isValid()) contentRect = contentRect.intersected(pageRect);
    params.contentRect = contentRect;
    params.contentSizeMM = sizeMM(contentRect, data.xform().preScaledDpi());
  }
}

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data) {
  status.throwIfCancelled();
  const std::optional<Params> stored = m_settings->getPageParams(m_pageId);
  const Dependencies current =
      stored ? Dependencies(data.xform().resultingPreCropArea(), stored->contentDetectionMode,
                            stored->pageDetectionMode, stored->fineTuneCorners)
             : Dependencies(data.xform().resultingPreCropArea());
  Params params = stored ? *stored : Params(current);
  params.dependencies = current;

  // A page nobody gave params finds nothing; pages get them from the defaults or the caller
  // before they are processed.
  bool contentChanged = false;
  bool pageChanged = false;
  if (stored) current.compatibleWith(stored->dependencies, &contentChanged, &pageChanged);
  if (contentChanged || pageChanged) {
    findBoxes(status, data, params, pageChanged, contentChanged);
  }
  m_settings->setPageParams(m_pageId, params);
  status.throwIfCancelled();

  if (!m_next) {
    return std::make_shared<UiUpdater>(m_filter, m_pageId, std::move(m_debugImages), data,
                                       params.pageRect, params.contentRect, m_batchProcessing);
  }
  return m_next->process(status, data, params.pageRect, params.contentRect);
}

}  // namespace select_content
