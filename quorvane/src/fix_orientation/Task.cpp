#include "fix_orientation/Task.h"

#include "core/ImageSettings.h"
#include "core/TaskStatus.h"
#include "fix_orientation/Filter.h"
#include "fix_orientation/Settings.h"
#include "page_split/Task.h"

namespace fix_orientation {

Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
                           const FilterData& data, bool batchProcessing)
    : StageUiUpdater(std::move(filter), pageId, data, nullptr, batchProcessing), m_data(data) {}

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
  if (!params) {
    params = std::make_unique<ImageSettings::PageParams>(
        imageproc::BinaryThreshold::otsuThreshold(data.grayImage().toQImage()), true);
    m_imageSettings->setPageParams(m_pageId, *params);
  }

  ImageTransformation xform = data.xform();
  xform.setOrthogonalTurn(m_settings->getRotationFor(m_pageId.imageId()));
  status.throwIfCancelled();
  const FilterData turned(FilterData(data, *params), xform);
  if (m_next) {
    return m_next->process(status, turned);
  }
  return std::make_shared<UiUpdater>(m_filter, m_pageId, turned, m_batchProcessing);
}

}  // namespace fix_orientation
