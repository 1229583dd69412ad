#include "fix_orientation/Task.h"

#include "core/FilterOptionsWidget.h"
#include "core/FilterUiInterface.h"
#include "core/ImageSettings.h"
#include "core/TaskStatus.h"
#include "fix_orientation/Filter.h"
#include "fix_orientation/Settings.h"

namespace fix_orientation {

Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, const FilterData& data,
                           bool batchProcessing)
    : m_filter(std::move(filter)), m_data(data), m_batchProcessing(batchProcessing) {}

void Task::UiUpdater::updateUI(FilterUiInterface* ui) {
  if (!m_batchProcessing) {
    ui->showOptionsPanel(new FilterOptionsWidget, FilterUiInterface::TRANSFER_OWNERSHIP);
  }
}

std::shared_ptr<AbstractFilter> Task::UiUpdater::filter() { return m_filter; }

Task::Task(const PageId& pageId, std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
           std::shared_ptr<ImageSettings> imageSettings, bool batchProcessing)
    : m_pageId(pageId),
      m_filter(std::move(filter)),
      m_settings(std::move(settings)),
      m_imageSettings(std::move(imageSettings)),
      m_batchProcessing(batchProcessing) {}

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data) {
  status.throwIfCancelled();

  std::unique_ptr<ImageSettings::PageParams> params = m_imageSettings->getPageParams(m_pageId);
  if (!params) {
    params = std::make_unique<ImageSettings::PageParams>(
        imageproc::BinaryThreshold::otsuThreshold(data.grayImage().toQImage()), true);
    m_imageSettings->setPageParams(m_pageId, *params);
  }

  ImageTransformation xform = data.xform();
  xform.setOrthogonalTurn(m_settings->getRotationFor(m_pageId.imageId()));
  status.throwIfCancelled();
  return std::make_shared<UiUpdater>(m_filter, FilterData(FilterData(data, *params), xform),
                                     m_batchProcessing);
}

}  // namespace fix_orientation
