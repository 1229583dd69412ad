#pragma once

#include <memory>

#include "core/FilterData.h"
#include "core/FilterResult.h"
#include "core/PageId.h"
#include "core/StageUiUpdater.h"

class ImageSettings;
class TaskStatus;

namespace page_split {
class Task;
}

namespace fix_orientation {

class Filter;
class Settings;

// The fix-orientation step of a page chain: stores the page's threshold when it has none,
// turns the page by the image's quarter turn and hands it to the split step.
class Task {
 public:
  // The stage's own result when the chain ends here: the turned page, shown whole.
  class UiUpdater : public StageUiUpdater {
   public:
    UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId, const FilterData& data,
              bool batchProcessing);

    const FilterData& data() const { return m_data; }

   protected:
    void showOptionsPanel(FilterUiInterface* ui) override;
    // The source image under the applied turn, following the panel's turns.
    QWidget* createImageView() override;

   private:
    std::shared_ptr<Filter> m_orientationFilter;
    FilterData m_data;
  };

  Task(const PageId& pageId, std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
       std::shared_ptr<ImageSettings> imageSettings, std::shared_ptr<page_split::Task> next,
       bool batchProcessing);
  ~Task();

  FilterResult::Ptr process(const TaskStatus& status, const FilterData& data);

 private:
  PageId m_pageId;
  std::shared_ptr<Filter> m_filter;
  std::shared_ptr<Settings> m_settings;
  std::shared_ptr<ImageSettings> m_imageSettings;
  std::shared_ptr<page_split::Task> m_next;
  bool m_batchProcessing;
};

}  // namespace fix_orientation
