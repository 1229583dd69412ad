#pragma once

#include <memory>

#include "core/DebugImages.h"
#include "core/FilterData.h"
#include "core/FilterResult.h"
#include "core/PageId.h"
#include "core/StageTask.h"
#include "core/StageUiUpdater.h"
#include "page_split/PageLayout.h"

class ProjectPages;
class TaskStatus;

namespace deskew {
class Task;
}

namespace page_split {

class Filter;
class Settings;

// The split step of a page chain: settles the image's page layout and hands the page's part of
// it on as the page area.
class Task : private StageTask<Filter, Settings, deskew::Task> {
 public:
  // The stage's own result when the chain ends here: the image and its layout for the view.
  class UiUpdater : public StageUiUpdater {
   public:
    UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
              std::unique_ptr<DebugImages> debugImages, const FilterData& data,
              const PageLayout& layout, bool batchProcessing);

    const PageLayout& layout() const { return m_layout; }

   private:
    PageLayout m_layout;
  };

  Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
       std::shared_ptr<ProjectPages> pages, std::shared_ptr<deskew::Task> next,
       const PageId& pageId, bool batchProcessing, bool debug);
  ~Task();

  FilterResult::Ptr process(const TaskStatus& status, const FilterData& data);

 private:
  // The stored layout while it still serves the image, else a new one, stored.
  PageLayout settleLayout(const TaskStatus& status, const FilterData& data);

  std::shared_ptr<ProjectPages> m_pages;
};

}  // namespace page_split
