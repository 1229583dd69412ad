#pragma once

#include <memory>

#include "core/DebugImages.h"
#include "core/FilterData.h"
#include "core/FilterResult.h"
#include "core/PageId.h"
#include "core/StageTask.h"
#include "core/StageUiUpdater.h"
#include "page_split/OptionsWidget.h"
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
  // The stage's own result when the chain ends here: the image, and the layout for the panel.
  class UiUpdater : public StageUiUpdater {
   public:
    UiUpdater(std::shared_ptr<Filter> filter, std::shared_ptr<ProjectPages> pages,
              const PageId& pageId, std::unique_ptr<DebugImages> debugImages,
              const FilterData& data, const OptionsWidget::UiData& uiData, bool batchProcessing);

    const PageLayout& layout() const { return m_uiData.layout; }
    const OptionsWidget::UiData& uiData() const { return m_uiData; }

   protected:
    void showOptionsPanel(FilterUiInterface* ui) override;
    // The image with its layout, its removed halves darkened, wired to the panel.
    QWidget* createImageView() override;

   private:
    std::shared_ptr<Filter> m_splitFilter;
    std::shared_ptr<ProjectPages> m_pages;
    ImageTransformation m_xform;
    OptionsWidget::UiData m_uiData;
  };

  Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
       std::shared_ptr<ProjectPages> pages, std::shared_ptr<deskew::Task> next,
       const PageId& pageId, bool batchProcessing, bool debug);
  ~Task();

  FilterResult::Ptr process(const TaskStatus& status, const FilterData& data);

 private:
  // The stored layout while it still serves the image as it is, else a cleaned, fitted or
  // detected one, stored together with its layout type.
  OptionsWidget::UiData settleLayout(const TaskStatus& status, const FilterData& data);

  std::shared_ptr<ProjectPages> m_pages;
};

}  // namespace page_split
