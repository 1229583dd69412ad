/*
 * Settles the page layout of one image, then either hands the page on to the next stage or returns
 * an updater for the user interface. Settling reuses the stored layout where it still fits, adapts
 * it where the layout type is fixed, and otherwise detects a new one; a changed result goes back
 * to the shared settings in a single conditional step. The project's page count for the image is
 * brought in line before the next stage runs. The updater carries the settled layout to the
 * options panel and the image view, which then report changes to each other.
 */
#include "page_split/Task.h"

#include "core/FilterUiInterface.h"
#include "core/ProjectPages.h"
#include "core/TaskStatus.h"
#include "deskew/Task.h"
#include "page_split/Filter.h"
#include "page_split/ImageView.h"
#include "page_split/LayoutDetector.h"
#include "page_split/LayoutFitting.h"
#include "page_split/Settings.h"

namespace page_split {

Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, std::shared_ptr<ProjectPages> pages,
                           const PageId& pageId, std::unique_ptr<DebugImages> debugImages,
                           const FilterData& data, const OptionsWidget::UiData& uiData,
                           bool batchProcessing)
    : StageUiUpdater(filter, pageId, batchProcessing ? QImage() : data.origImage(),
                     std::move(debugImages), batchProcessing),
      m_splitFilter(std::move(filter)),
      m_pages(std::move(pages)),
      m_xform(data.xform()),
      m_uiData(uiData) {}

void Task::UiUpdater::showOptionsPanel(FilterUiInterface* ui) {
  m_splitFilter->optionsWidget()->postUpdateUI(m_uiData);
  // The panel belongs to the filter and is used again for other pages, hence KEEP_OWNERSHIP.
  ui->showOptionsPanel(m_splitFilter->optionsWidget(), FilterUiInterface::KEEP_OWNERSHIP);
}

QWidget* Task::UiUpdater::createImageView() {
  const ImageId& imageId = pageId().imageId();
  bool leftRemoved = false;
  bool rightRemoved = false;
  if (m_pages) {
    // Removed halves are recorded with the project's pages, not with the layout, so they are
    // looked up by image id. Without a project both count as present.
    for (const PageInfo& image : m_pages->pageSequence(ProjectPages::ImageView)) {
      if (image.id().imageId() != imageId) continue;
      leftRemoved = image.leftHalfDropped();
      rightRemoved = image.rightHalfDropped();
    }
  }
  auto* view = new ImageView(pageImage(), downscaledImage(), m_xform, m_uiData.layout, m_pages,
                             imageId, leftRemoved, rightRemoved);
  OptionsWidget* panel = m_splitFilter->optionsWidget();
  QObject::connect(view, &ImageView::invalidateThumbnail, panel,
                   qOverload<const PageInfo&>(&OptionsWidget::invalidateThumbnail));
  QObject::connect(view, &ImageView::pageLayoutSetLocally, panel,
                   &OptionsWidget::pageLayoutSetExternally);
  // The view and the panel each send local changes to the other's external slot, so an edit made
  // on one side appears on the other. Qt drops these connections when the view is destroyed.
  QObject::connect(panel, &OptionsWidget::pageLayoutSetLocally, view,
                   &ImageView::pageLayoutSetExternally);
  return view;
}

Task::Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
           std::shared_ptr<ProjectPages> pages, std::shared_ptr<deskew::Task> next,
           const PageId& pageId, bool batchProcessing, bool debug)
    : StageTask(std::move(filter), std::move(settings), std::move(next), pageId, batchProcessing,
                debug),
      m_pages(std::move(pages)) {}

Task::~Task() = default;

OptionsWidget::UiData Task::settleLayout(const TaskStatus& status, const FilterData& data) {
  const ImageId& imageId = m_pageId.imageId();
  Settings::Record record = m_settings->getPageRecord(imageId);
  // Taken once, before the loop, because the update below may give the record a layout type of its
  // own.
  const bool autoDetected = record.combinedLayoutType() == AUTO_LAYOUT_TYPE;
  Dependencies current(data.origImage().size(), data.xform().preRotation(),
                       record.combinedLayoutType());
  while (true) {
    const std::optional<Params>& stored = record.params;
    PageLayout layout;
    LayoutType layoutType;
    AutoManualMode mode = AutoManualMode::MODE_AUTO;
    if (stored && current.compatibleWith(stored->dependencies(), stored->mode())) {
      layout = stored->pageLayout();
      // This may change the kind of layout but leaves the cutters, so comparing the types is
      // enough to tell whether anything was dropped.
      layout.dropDegenerateCuts();
      if (layout.type() == stored->pageLayout().type()) {
        break;  // still serves as stored
      }
      // The type has to change along with the layout. A TWO_PAGES layout with its split line on an
      // edge becomes SINGLE_UNCUT, and under an unchanged TWO_PAGES type conditionalUpdate() would
      // refuse it.
      layoutType = layout.toLayoutType();
      mode = stored->mode();
    } else if (stored && record.combinedLayoutType() != AUTO_LAYOUT_TYPE) {
      // The layout type is fixed: the stored cutters follow the image's new rectangle.
      layout = fitLayoutToRect(stored->pageLayout(), data.xform().resultingRect());
      layoutType = layout.toLayoutType();
      mode = stored->mode();
    } else {
      layout = LayoutDetector::detectLayout(
          record.combinedLayoutType(), data.grayImage().toQImage(), data.xform(),
          imageproc::BinaryThreshold(data.bwThreshold()), m_debugImages.get());
      // Comes before the update, so a task cancelled during detection stores nothing.
      status.throwIfCancelled();
      layoutType = record.combinedLayoutType();
    }
    // The dependencies record the type being stored, so that a later run under the same conditions
    // finds them equal and reuses the layout.
    current.setLayoutType(layoutType);
    Settings::PageUpdate update;
    update.setLayoutType(layoutType);
    update.setParams(Params(layout, current, mode));
    bool conflict = false;
    record = m_settings->conditionalUpdate(imageId, update, &conflict);
    // The layout type changed meanwhile and took the params with it: settle again.
    if (!conflict || record.params) {
      break;
    }
  }
  // Each way out of the loop leaves params in the record: the reused ones, those just stored, or
  // those another thread's record came back with.
  return OptionsWidget::UiData{record.params->pageLayout(), current, record.params->mode(),
                               autoDetected};
}

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data) {
  status.throwIfCancelled();
  const OptionsWidget::UiData settled = settleLayout(status, data);
  const PageLayout& layout = settled.layout;
  if (m_pages) {
    // Done for reused layouts as well, so the page count agrees with the layout on every run. A
    // page with an offcut counts as one page.
    m_pages->applyLayoutType(m_pageId.imageId(), layout.type() == PageLayout::TWO_PAGES
                                                     ? ProjectPages::TwoPages
                                                     : ProjectPages::OnePage);
  }
  if (!m_next) {
    // The updater gets the data as it came in, without a page area; the view draws the cutters
    // from the settled layout.
    return std::make_shared<UiUpdater>(m_filter, m_pages, m_pageId, std::move(m_debugImages), data,
                                       settled, m_batchProcessing);
  }
  // A page the layout has no part for (the whole image asked for over two pages) keeps the
  // whole outline rather than an empty page area.
  QPolygonF area = layout.pageOutline(m_pageId.subPage());
  if (area.isEmpty()) area = layout.outline();
  // A copy, since the incoming data is const and the page area is meant for the next stage only.
  ImageTransformation xform = data.xform();
  // toPolygon() rounds the corners to whole numbers: a split at x = 412.6 bounds the area at 413.
  xform.setPageArea(QPolygonF(area.toPolygon()));
  return m_next->process(status, FilterData(data, xform));
}

}  // namespace page_split
