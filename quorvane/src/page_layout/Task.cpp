#include "page_layout/Task.h"

#include <algorithm>

#include "core/TaskStatus.h"
#include "core/UnitsConverter.h"
#include "output/Task.h"
#include "page_layout/Filter.h"
#include "page_layout/Settings.h"

namespace page_layout {

namespace {

QSizeF convert(const QSizeF& size, const Dpi& dpi, Units from, Units to) {
  double width = size.width();
  double height = size.height();
  UnitsConverter(dpi).convert(width, height, from, to);
  return QSizeF(width, height);
}

// Where the aligned box of `outerExtent` starts around a hard box, by the alignment mode (the
// automatic and the original placements centre).
double alignedStart(double hardStart, double outerExtent, double hardExtent, int mode) {
  const double room = outerExtent - hardExtent;
  switch (mode) {
    case 0:  // top or left: all extra space after the hard box
      return hardStart;
    case 2:  // bottom or right: all of it before
      return hardStart - room;
    default:
      return hardStart - room / 2;
  }
}

}  // namespace

Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
                           const FilterData& data, const QRectF& outerRect, bool batchProcessing)
    : StageUiUpdater(std::move(filter), pageId, data, nullptr, batchProcessing),
      m_outerRect(outerRect) {}

Task::Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
           std::shared_ptr<output::Task> next, const PageId& pageId, bool batchProcessing,
           bool debug)
    : StageTask(std::move(filter), std::move(settings), std::move(next), pageId, batchProcessing,
                debug) {}

Task::~Task() = default;

QRectF Task::outerRect(const FilterData& data, const QRectF& pageRect, const QRectF& contentRect) {
  const Dpi& dpi = data.xform().preScaledDpi();
  // A page the content stage gave no boxes is the whole page; a page without content keeps
  // its whole page box.
  const QRectF page = pageRect.isValid() ? pageRect : data.xform().resultingRect();
  const QRectF content = contentRect.isValid() ? contentRect : page;
  const std::optional<Params> stored = m_settings->getPageParams(m_pageId);
  const Alignment alignment = stored ? stored->alignment() : Alignment();
  const bool autoMargins = stored && stored->isAutoMarginsEnabled();

  Margins margins = stored ? stored->hardMarginsMM() : Margins();
  if (autoMargins) {
    // The hard box follows the page box.
    const QSizeF topLeft = convert(QSizeF(std::max(0.0, content.left() - page.left()),
                                          std::max(0.0, content.top() - page.top())),
                                   dpi, PIXELS, MILLIMETRES);
    const QSizeF bottomRight = convert(QSizeF(std::max(0.0, page.right() - content.right()),
                                              std::max(0.0, page.bottom() - content.bottom())),
                                       dpi, PIXELS, MILLIMETRES);
    margins = Margins(topLeft.width(), topLeft.height(), bottomRight.width(), bottomRight.height());
  }
  const QSizeF contentSizeMM = convert(content.size(), dpi, PIXELS, MILLIMETRES);
  m_settings->setPageParams(
      m_pageId, Params(margins, pageRect, contentRect, contentSizeMM, alignment, autoMargins));

  const QSizeF before = convert(QSizeF(margins.left(), margins.top()), dpi, MILLIMETRES, PIXELS);
  const QSizeF after = convert(QSizeF(margins.right(), margins.bottom()), dpi, MILLIMETRES, PIXELS);
  QRectF hard = content.adjusted(-before.width(), -before.height(), after.width(), after.height());
  if (alignment.isNull()) {
    return hard;
  }
  const QSizeF aggregate =
      convert(m_settings->aggregateHardSizeMM(), dpi, MILLIMETRES, PIXELS).expandedTo(hard.size());
  return QRectF(alignedStart(hard.left(), aggregate.width(), hard.width(), alignment.horizontal()),
                alignedStart(hard.top(), aggregate.height(), hard.height(), alignment.vertical()),
                aggregate.width(), aggregate.height());
}

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data,
                                const QRectF& pageRect, const QRectF& contentRect) {
  status.throwIfCancelled();
  const QRectF outer = outerRect(data, pageRect, contentRect);
  ImageTransformation xform = data.xform();
  xform.setContentArea(QPolygonF(outer));
  status.throwIfCancelled();
  if (!m_next) {
    return std::make_shared<UiUpdater>(m_filter, m_pageId, FilterData(data, xform), outer,
                                       m_batchProcessing);
  }
  return m_next->process(status, FilterData(data, xform));
}

}  // namespace page_layout
