/*
 * Applies the stored turn of an image to the page data on its way down the chain. process() makes
 * sure the page has a threshold, puts the turn into a copy of the transformation and passes the
 * result to the next task. Without a next task it returns a UiUpdater, which brings the options
 * panel into line with the applied turn and builds a view that follows later turns. In batch mode
 * that updater gets a null image in place of the source.
 */
#include "fix_orientation/Task.h"

#include "core/FilterUiInterface.h"
#include "core/ImageSettings.h"
#include "core/TaskStatus.h"
#include "fix_orientation/Filter.h"
#include "fix_orientation/ImageView.h"
#include "fix_orientation/OptionsWidget.h"
#include "fix_orientation/Settings.h"
#include "page_split/Task.h"

namespace fix_orientation {

// The image's thumbnail is the one of its whole-image page: one turn serves both halves.
Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
                           const FilterData& data, bool batchProcessing)
    : StageUiUpdater(filter, PageId(pageId.imageId(), PageId::Single),
                     batchProcessing ? QImage() : data.origImage(), nullptr, batchProcessing),
      m_orientationFilter(std::move(filter)),
      m_data(data) {}

// The panel is updated before it is shown, so it appears with the turn the task applied.
// KEEP_OWNERSHIP is passed because the panel is the filter's and serves later pages too.
void Task::UiUpdater::showOptionsPanel(FilterUiInterface* ui) {
  m_orientationFilter->optionsWidget()->postUpdateUI(m_data.xform().preRotation());
  ui->showOptionsPanel(m_orientationFilter->optionsWidget(), FilterUiInterface::KEEP_OWNERSHIP);
}

QWidget* Task::UiUpdater::createImageView() {
  auto* view = new ImageView(pageImage(), downscaledImage(), m_data.xform());
  // With the view as receiver, Qt drops the connection when the view is destroyed, so the
  // longer-lived panel cannot signal a dead view.
  QObject::connect(m_orientationFilter->optionsWidget(), &OptionsWidget::rotated, view,
                   &ImageView::setPreRotation);
  return view;
}

Task::Task(const PageId& pageId, std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
           std::shared_ptr<ImageSettings> imageSettings, std::shared_ptr<page_split::Task> next,
           bool batchProcessing)
    : m_pageId(pageId),
      m_filter(std::move(filter)),
      m_settings(std::move(settings)),
      m_imageSettings(std::move(imageSettings)),
      m_next(std::move(next)),
      m_batchProcessing(batchProcessing) {}

Task::~Task() = default;

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data) {
  status.throwIfCancelled();

  std::unique_ptr<ImageSettings::PageParams> params = m_imageSettings->getPageParams(m_pageId);
  // Computed just for a page with no stored parameters; existing ones are used untouched. The new
  // ones are stored before the next cancellation check, so a run cancelled there leaves them for
  // the next run.
  if (!params) {
    params = std::make_unique<ImageSettings::PageParams>(
        imageproc::BinaryThreshold::otsuThreshold(data.grayImage().toQImage()), true);
    m_imageSettings->setPageParams(m_pageId, *params);
  }

  // The caller's data is const and stays as it was: the turn goes into a copy. An image without a
  // stored turn gets the upright default from rotationOf().
  ImageTransformation xform = data.xform();
  xform.setOrthogonalTurn(m_settings->rotationOf(m_pageId.imageId()));
  status.throwIfCancelled();
  // Built in two steps: the inner FilterData adds the threshold parameters, the outer one replaces
  // the transformation.
  const FilterData turned(FilterData(data, *params), xform);
  if (m_next) {
    return m_next->process(status, turned);
  }
  return std::make_shared<UiUpdater>(m_filter, m_pageId, turned, m_batchProcessing);
}

}  // namespace fix_orientation
