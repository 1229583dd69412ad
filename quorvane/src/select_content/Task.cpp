/*
 * Decides for one page whether its stored page and content boxes still hold, finds again what does
 * not, stores the result and passes both boxes on. process() compares the present dependencies
 * with the stored ones and leaves outdated boxes to findBoxes(), which settles the page box first
 * because the content box is searched for and clipped inside it. With a next stage the boxes go
 * straight there; without one the result is a UiUpdater, which fills the options panel and builds
 * the image view.
 */
#include "select_content/Task.h"

#include "core/FilterUiInterface.h"
#include "core/TaskStatus.h"
#include "page_layout/Task.h"
#include "select_content/ContentBoxDetector.h"
#include "select_content/Filter.h"
#include "select_content/FuzzyRectCompare.h"
#include "select_content/ImageView.h"
#include "select_content/PageBoxDetector.h"
#include "select_content/PhysicalSizeConverter.h"
#include "select_content/Settings.h"

namespace select_content {

// The base class is built before the members, so it receives its copy of filter before the move
// empties the parameter. A batch run passes on a null image instead of the page.
Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
                           std::unique_ptr<DebugImages> debugImages, const FilterData& data,
                           const imageproc::BinaryContentImage& contentImage,
                           const OptionsWidget::UiData& uiData, bool batchProcessing)
    : StageUiUpdater(filter, pageId, batchProcessing ? QImage() : data.origImage(),
                     std::move(debugImages), batchProcessing),
      m_contentFilter(std::move(filter)),
      m_xform(data.xform()),
      m_contentImage(contentImage),
      m_uiData(uiData) {}

void Task::UiUpdater::showOptionsPanel(FilterUiInterface* ui) {
  m_contentFilter->optionsWidget()->postUpdateUI(m_uiData);
  ui->showOptionsPanel(m_contentFilter->optionsWidget(), FilterUiInterface::KEEP_OWNERSHIP);
}

QWidget* Task::UiUpdater::createImageView() {
  OptionsWidget* panel = m_contentFilter->optionsWidget();
  auto* view =
      new ImageView(pageImage(), downscaledImage(), m_contentImage, m_xform, m_uiData.contentRect,
                    m_uiData.pageRect, m_uiData.pageDetectionMode != AutoManualMode::MODE_DISABLED);
  // Changes travel both ways: boxes set in the view reach the panel, and page box changes made in
  // the panel reach the view. Qt drops the connections when the view is destroyed, so views built
  // one after another for the same panel leave none behind.
  QObject::connect(view, &ImageView::manualContentRectSet, panel,
                   &OptionsWidget::manualContentRectSet);
  QObject::connect(view, &ImageView::manualPageRectSet, panel, &OptionsWidget::manualPageRectSet);
  QObject::connect(view, &ImageView::pageRectSizeChanged, panel,
                   &OptionsWidget::updatePageRectSize);
  QObject::connect(panel, &OptionsWidget::pageRectChangedLocally, view,
                   &ImageView::pageRectSetExternally);
  QObject::connect(panel, &OptionsWidget::pageRectStateChanged, view,
                   &ImageView::setPageRectEnabled);
  return view;
}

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
    if (params.pageDetectionMode == AutoManualMode::MODE_AUTO) {
      pageRect = PageBoxDetector::detect(status, data, params.fineTuneCorners,
                                         m_settings->pageDetectionBox(),
                                         m_settings->pageDetectionTolerance(), m_debugImages.get());
    } else if (params.pageDetectionMode == AutoManualMode::MODE_DISABLED) {
      pageRect = resultRect;
    }
    // A page box that misses the page altogether gives way to the whole page, while one that
    // overlaps it in part is kept unclipped. On a page spanning x 0 to 1000, a box from 900 to
    // 1200 stays and one from 1100 to 1200 is replaced.
    if (!resultRect.intersected(pageRect).isValid()) pageRect = resultRect;
    // A page box that no longer holds the content forces a new content box.
    if (params.contentRect.isValid() &&
        !fuzzyRectCompare(params.contentRect.intersected(pageRect), params.contentRect)) {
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
    // Manual boxes are clipped too: content from x 100 to 900 in a page box that ends at 850
    // becomes 100 to 850. An invalid box is left as it is.
    if (contentRect.isValid()) contentRect = contentRect.intersected(pageRect);
    params.contentRect = contentRect;
    params.contentSizeMM = PhysicalSizeConverter(data.xform()).sizeMM(contentRect);
  }
}

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data) {
  status.throwIfCancelled();
  // A page nobody gave params starts from the defaults, whose empty outline matches no real
  // one, so both boxes are found rather than passed on null.
  const Params stored =
      m_settings->getPageParams(m_pageId).value_or(Filter::defaultParams(data.xform().sourceDpi()));
  const Dependencies current(data.xform().resultingPreCropArea(), stored.contentDetectionMode,
                             stored.pageDetectionMode, stored.fineTuneCorners);
  Params params = stored;
  params.dependencies = current;

  bool contentChanged = false;
  bool pageChanged = false;
  // The modes in current come from the plain fields of stored, while stored.dependencies describes
  // what the boxes were found for, so a switch set since then shows up here as a difference.
  current.compatibleWith(stored.dependencies, &contentChanged, &pageChanged);
  if (contentChanged || pageChanged) {
    findBoxes(status, data, params, pageChanged, contentChanged);
  }
  // Stored before the next cancellation test, so that boxes already found are not lost to it. An
  // exception out of findBoxes() skips this and leaves the stored params as they were.
  m_settings->setPageParams(m_pageId, params);
  status.throwIfCancelled();

  if (!m_next) {
    const OptionsWidget::UiData uiData{params.contentRect,
                                       params.pageRect,
                                       PhysicalSizeConverter(data.xform()),
                                       current,
                                       params.contentDetectionMode,
                                       params.pageDetectionMode,
                                       params.fineTuneCorners};
    // The view adjusts the content box to the content around a double click.
    const imageproc::BinaryContentImage contentImage =
        m_batchProcessing
            ? imageproc::BinaryContentImage()
            : imageproc::BinaryContentImage(data.grayForDarkInk().toQImage(), data.xform(), status);
    // Gives the debug images away, so the task has none left afterwards.
    return std::make_shared<UiUpdater>(m_filter, m_pageId, std::move(m_debugImages), data,
                                       contentImage, uiData, m_batchProcessing);
  }
  return m_next->process(status, data, params.pageRect, params.contentRect);
}

}  // namespace select_content
