#pragma once

#include <memory>

#include "core/FilterData.h"
#include "core/FilterResult.h"
#include "core/PageId.h"

class ImageSettings;
class TaskStatus;

namespace fix_orientation {

class Filter;
class Settings;

// The fix-orientation step of a page chain: stores the page's threshold when it has none and
// turns the page by the image's quarter turn.
class Task {
 public:
  // The stage's own result when the chain ends here; it holds the turned page for the view.
  class UiUpdater : public FilterResult {
   public:
    UiUpdater(std::shared_ptr<Filter> filter, const FilterData& data, bool batchProcessing);

    void updateUI(FilterUiInterface* ui) override;
    std::shared_ptr<AbstractFilter> filter() override;
    const FilterData& data() const { return m_data; }

   private:
    std::shared_ptr<Filter> m_filter;
    FilterData m_data;
    bool m_batchProcessing;
  };

  Task(const PageId& pageId, std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
       std::shared_ptr<ImageSettings> imageSettings, bool batchProcessing);

  FilterResult::Ptr process(const TaskStatus& status, const FilterData& data);

 private:
  PageId m_pageId;
  std::shared_ptr<Filter> m_filter;
  std::shared_ptr<Settings> m_settings;
  std::shared_ptr<ImageSettings> m_imageSettings;
  bool m_batchProcessing;
};

}  // namespace fix_orientation
